// The object type tree of a large model type: filling it, beside filling a bare QStandardItemModel
// with the same rows from texts made beforehand (what the tree can reach at best); and one rename
// and one move of an object type's rows, whose cost must follow the rows they change, not the
// size of the tree.
//
// The model type: the root, (n-2)/10 first-level object types (each linking to the next), the
// other second-level ones spread over them, and "Shared", a child of the first 100 second-level
// object types, so that it stands on 100 rows. Every object type has 20 property types.

#include "BenchSupport.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjTreeItemModel.h"

#include <QApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

namespace {

const int PropertiesPerObjectType = 20;
const int RowsOfTheSharedObjectType = 100;

void addProperties(CLProtoPhysObjNot* o)
{
    for (int p = 0; p < PropertiesPerObjectType; ++p)
        o->adoptProperty(new CLProtoProperty(o->name() + "_p" + std::to_string(p)));
}

std::unique_ptr<CLProtoModelRepository> largeRepository(int count)
{
    std::unique_ptr<CLProtoModelRepository> rep(new CLProtoModelRepository("Bench", "", "Untitled"));
    CLProtoModel m;
    m.setName("Large");
    CLProtoPhysObjNot* root = m.addObjectType("scheme", nullptr);
    addProperties(root);
    const int first = (count - 2) / 10;
    std::vector<CLProtoPhysObjNot*> level1, level2;
    for (int i = 0; i < first; ++i)
        level1.push_back(m.addObjectType("First" + std::to_string(i), root));
    for (int i = 0; i < count - 2 - first; ++i)
        level2.push_back(m.addObjectType("Second" + std::to_string(i), level1[static_cast<size_t>(i % first)]));
    for (int i = 0; i + 1 < first; ++i)
        level1[static_cast<size_t>(i)]->Links.push_back(
            new CLProtoSymbPhysObjNot("next", level1[static_cast<size_t>(i + 1)]));
    CLProtoPhysObjNot* shared = m.addObjectType("Shared", level2.front());
    for (int i = 1; i < RowsOfTheSharedObjectType; ++i)
        level2[static_cast<size_t>(i)]->attachChild(shared);
    for (CLProtoPhysObjNot* o : level1)
        addProperties(o);
    for (CLProtoPhysObjNot* o : level2)
        addProperties(o);
    addProperties(shared);
    rep->addModelType(&m);
    return rep;
}

CLProtoModel* largeModel(int count) { return repositoryOf(count)->modelType("Large"); }

void BM_FillObjectTree(benchmark::State& state)
{
    CLProtoModelRepository* rep = repositoryOf(static_cast<int>(state.range(0)));
    CLProtoPhysObjTreeItemModel tree(0, 0, nullptr);
    for (auto _ : state) {
        tree.addRepositoryModelType(rep, rep->modelType("Large"));
        benchmark::DoNotOptimize(tree.rowCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_FillBareItemModel(benchmark::State& state)
{
    CLProtoModelRepository* rep = repositoryOf(static_cast<int>(state.range(0)));
    CLProtoPhysObjTreeItemModel tree(0, 0, nullptr);
    tree.addRepositoryModelType(rep, rep->modelType("Large"));
    const CLTreeRowTexts texts = textsOf(tree, tree.index(0, 0));
    QStandardItemModel model;
    for (auto _ : state) {
        model.clear();
        model.setColumnCount(2);
        model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Name"));
        model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Type"));
        model.invisibleRootItem()->appendRow(bareRow(texts));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetComplexityN(state.range(0));
}

QModelIndex firstRowOfShared(CLProtoPhysObjTreeItemModel& tree)
{
    QModelIndexList found;
    tree.findIndicesRec(found, QStringLiteral("Shared"), Qt::DisplayRole, 0, QModelIndex());
    return found.value(0);
}

void BM_RenameSharedObjectType(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CLProtoModelRepository* rep = repositoryOf(count);
    CLProtoPhysObjTreeItemModel tree(0, 0, nullptr);
    tree.addRepositoryModelType(rep, largeModel(count));
    // A rename changes the rows' texts in place: the index stays that row's.
    QModelIndex row = firstRowOfShared(tree);
    const std::string names[2] = {"Shared", "Common"};
    int now = 0;
    for (auto _ : state) {
        tree.renameObjectProperty(row, names[1 - now]);
        now = 1 - now;
    }
    if (now == 1)
        tree.renameObjectProperty(row, names[0]);
    state.counters["rows"] = static_cast<double>(RowsOfTheSharedObjectType);
}

void BM_MoveSharedObjectTypeProperty(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CLProtoModelRepository* rep = repositoryOf(count);
    CLProtoPhysObjTreeItemModel tree(0, 0, nullptr);
    tree.addRepositoryModelType(rep, largeModel(count));
    const QModelIndex shared = firstRowOfShared(tree);
    bool toFront = true;
    for (auto _ : state) {
        // The last property type goes to the front, then the first one to the end, on every row.
        QModelIndex row = tree.index(toFront ? PropertiesPerObjectType - 1 : 0, 0, shared);
        if (toFront)
            tree.movePropertyAtIndexToFront(row);
        else
            tree.movePropertyAtIndexToEnd(row);
        toFront = !toFront;
    }
}

} // namespace

BENCHMARK(BM_FillObjectTree)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FillBareItemModel)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RenameSharedObjectType)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveSharedObjectTypeProperty)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
