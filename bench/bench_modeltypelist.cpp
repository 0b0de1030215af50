// Refilling the model type list from a large repository, as every edit of the list does,
// beside filling a bare QStandardItemModel with the same cells from texts made beforehand. The
// list keeps its items from one fill to the next; the bare model makes new ones each time.
// The first fill, into the emptied list that File > Open fills, makes every item as the bare
// model does; beside it bare fills that make the name and group texts from UTF-8 as they go, as
// the list must: one that frees the old items as it clears, and one into an emptied model.

#include "BenchSupport.h"
#include "ModelTypeView.h"
#include "ModelTypeViewDelegate.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNot.h"

#include <QApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

namespace {

const int GroupCount = 100;

std::string modelName(int i) { return "model" + std::to_string(i); }

// `count` model types; model type i belongs to group i % 100, every seventh one is a main
// model type and every eleventh one is out of date.
std::unique_ptr<CLProtoModelRepository> largeRepository(int count)
{
    std::unique_ptr<CLProtoModelRepository> rep(new CLProtoModelRepository("Bench", "", "Untitled"));
    CLProtoPhysObjNot root("scheme");
    std::vector<std::list<std::string>> members(GroupCount);
    for (int i = 0; i < count; ++i) {
        CLProtoModel model(&root, modelName(i));
        rep->addModelType(&model);
        members[static_cast<size_t>(i % GroupCount)].push_back(modelName(i));
        if (i % 7 == 0)
            rep->letBeMainModelType(modelName(i));
        if (i % 11 == 0)
            rep->setAsOutDatedModelType(modelName(i), true);
    }
    for (int g = 0; g < GroupCount; ++g)
        rep->addModelTypeGroup("group" + std::to_string(g), members[static_cast<size_t>(g)]);
    return rep;
}

void BM_FillModelTypeList(benchmark::State& state)
{
    CLProtoModelRepository* rep = repositoryOf(static_cast<int>(state.range(0)));
    CLModelTypeView view;
    for (auto _ : state) {
        view.addRepository(rep);
        benchmark::DoNotOptimize(view.model()->rowCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_FillBareItemModel(benchmark::State& state)
{
    measureBareListFill(state, *repositoryOf(static_cast<int>(state.range(0))));
    state.SetComplexityN(state.range(0));
}

void BM_FirstFillModelTypeList(benchmark::State& state)
{
    CLProtoModelRepository* rep = repositoryOf(static_cast<int>(state.range(0)));
    CLModelTypeView view;
    for (auto _ : state) {
        state.PauseTiming();
        view.addRepository(nullptr);
        state.ResumeTiming();
        view.addRepository(rep);
        benchmark::DoNotOptimize(view.model()->rowCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_FillBareItemModelConverting(benchmark::State& state)
{
    measureBareListFill(state, *repositoryOf(static_cast<int>(state.range(0))), true);
    state.SetComplexityN(state.range(0));
}

void BM_FirstFillBareItemModel(benchmark::State& state)
{
    const std::vector<CLListRowTexts> rows = listRowTexts(*repositoryOf(static_cast<int>(state.range(0))));
    QStandardItemModel model;
    for (auto _ : state) {
        state.PauseTiming();
        model.clear();
        state.ResumeTiming();
        fillBareList(model, rows, true);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_FillModelTypeList)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FillBareItemModel)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FirstFillModelTypeList)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FillBareItemModelConverting)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FirstFillBareItemModel)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
