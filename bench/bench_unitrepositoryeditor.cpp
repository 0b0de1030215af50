// Filling the two trees of the unit repository form from a large unit repository, and a unit
// rename with the group tree following it.

#include "BenchStart.h"
#include "ProtoUnitGroupItemModel.h"
#include "ProtoUnitGroupView.h"
#include "ProtoUnitView.h"
#include "UnicodeUnits.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace OrvaneNamespace;

namespace {

// Units are numbered straight through, so unit i belongs to group i / 10 at position i % 10: unit
// 23 is the fourth unit of group2, and its factor there is 4.
const int UnitsPerGroup = 10;

std::string unitName(int i) { return "unit" + std::to_string(i); }

// `count` units in groups of ten: the first of each group its default, the others 1 u = (k+1) d.
std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> largeRepository(int count)
{
    auto rep = std::make_unique<CLProtoUnitPUGroupRepositoryUnicoded>("Bench");
    // All units go in before the first group, because each group's default is looked up by name in
    // this same repository.
    for (int i = 0; i < count; ++i)
        rep->addUnit(new CLProtoUnitUnicoded(unitName(i), "u" + std::to_string(i), true, 1,
                                             QString::fromStdString(unitName(i)), QString("u%1").arg(i), noPrefix));
    // The condition rounds the number of groups up: 25 units give groups 0, 1 and 2, the last with
    // five units.
    for (int g = 0; g * UnitsPerGroup < count; ++g) {
        const std::string group = "group" + std::to_string(g);
        rep->addUnitGroup(new CLUnitGroupUnicoded(group, rep->protoUnit(unitName(g * UnitsPerGroup)), noPrefix));
        // Starts at 1 because position 0 is already the group's default; the second condition ends
        // a last group that is not full.
        for (int k = 1; k < UnitsPerGroup && g * UnitsPerGroup + k < count; ++k) {
            const std::string unit = unitName(g * UnitsPerGroup + k);
            // The unit has to join the group first, as the two calls after it find the conversion
            // by group and unit name.
            rep->tryToAddNonDefaultUnit(group, unit);
            rep->tryToChangeConversionType(group, unit, CLConversion::ctMultiplication);
            rep->tryToChangeConversionFactorA(group, unit, k + 1.0);
        }
    }
    return rep;
}

CLProtoUnitPUGroupRepositoryUnicoded* repositoryOf(int count)
{
    static std::map<int, std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded>> reps;
    // A size asked for the first time inserts a null pointer here, which is then filled through
    // the reference. Later runs of any benchmark with that size share the repository, so whatever
    // they change must be undone.
    std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded>& rep = reps[count];
    if (!rep)
        rep = largeRepository(count);
    return rep.get();
}

void BM_FillProtoUnitTree(benchmark::State& state)
{
    CLProtoUnitPUGroupRepositoryUnicoded* rep = repositoryOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The view is made and destroyed inside the loop, so both count in the measured time,
        // while building the repository does not.
        CLProtoUnitView view;
        view.setRepository(rep);
        benchmark::DoNotOptimize(view.model()->rowCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_FillUnitGroupTree(benchmark::State& state)
{
    CLProtoUnitPUGroupRepositoryUnicoded* rep = repositoryOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CLProtoUnitGroupView view;
        view.setRepository(rep);
        benchmark::DoNotOptimize(view.model()->rowCount());
    }
    state.SetComplexityN(state.range(0));
}

// A default unit renamed back and forth: the core renames the group copies, the group tree its rows.
void BM_RenameDefaultUnit(benchmark::State& state)
{
    CLProtoUnitPUGroupRepositoryUnicoded* rep = repositoryOf(static_cast<int>(state.range(0)));
    CLProtoUnitGroupView view;
    view.setRepository(rep);
    auto* model = qobject_cast<CLProtoUnitGroupItemModel*>(view.model());
    bool renamed = false;
    for (auto _ : state) {
        // The direction flips on each pass, so the old name is the one the previous pass left
        // behind.
        const std::string from = renamed ? "renamed" : unitName(0), to = renamed ? unitName(0) : "renamed";
        benchmark::DoNotOptimize(rep->tryToChangeProtoUnitName(from, to));
        model->onProtoUnitChanged(from, to);
        renamed = !renamed;
    }
    // An odd number of passes, such as 3, ends on "renamed". The cached repository outlives this
    // run, and the next one starts from unit0 again.
    if (renamed)
        rep->tryToChangeProtoUnitName("renamed", unitName(0));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_FillProtoUnitTree)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FillUnitGroupTree)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RenameDefaultUnit)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
