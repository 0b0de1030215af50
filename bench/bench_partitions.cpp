// Regenerating the partitions of a large model type, and filling the partition tree from them.
// Arguments: object types, properties per object type.

#include "PartitionTreeItemModel.h"
#include "ProtoModelRepository.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// Shortens the many enumerator references below, such as P::ntDouble and P::stScalar.
typedef CLProtoProperty P;

// Builds a two-level tree under the root "scheme": types 1 to 4 hang on the root, and later ones
// are spread over Object1 to Object4. Type 5 goes under Object2 (5 % 4 + 1) and type 8 under
// Object1, so a parent exists before its children. The caller owns the result.
CLProtoModelRepository* generateRepository(long objects, long properties)
{
    static const int numberTypes[] = {P::ntDouble, P::ntLong, P::ntFloat, P::ntInt, P::ntComplexDouble};
    auto* rep = new CLProtoModelRepository("Large", "Large/src/generated", "Large/Large.mrp");
    CLProtoModel model;
    model.setName("Large");
    for (long o = 0; o < objects; ++o) {
        CLProtoPhysObjNot* parent = o ? model.objectType(o < 5 ? "scheme" : "Object" + std::to_string(o % 4 + 1))
                                      : nullptr;
        CLProtoPhysObjNot* ob = model.addObjectType(o ? "Object" + std::to_string(o) : std::string("scheme"), parent);
        for (long p = 0; p < properties; ++p) {
            // Counts properties through the whole model, so the pattern repeats every ten. The
            // five number types alternate, and k == 7 gives a float vector of length 3 (7 % 5 =
            // 2). With 20 properties every object type gets the same mix, two vectors among them.
            const long k = (o * properties + p) % 10;
            auto* prop = new CLProtoProperty("Property" + std::to_string(p));
            prop->setLayout(numberTypes[k % 5], k == 7 ? P::stVector : P::stScalar,
                            k == 7 ? std::vector<long>{3} : std::vector<long>());
            ob->adoptProperty(prop);
        }
    }
    // The model is local to this function, so callers fetch theirs from the repository by name.
    rep->addModelType(&model);
    return rep;
}

void BM_RegeneratePartitions(benchmark::State& state)
{
    std::unique_ptr<CLProtoModelRepository> rep(generateRepository(state.range(0), state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rep->regeneratePartitions("Large"));
    // An item is one property: 200 object types of 20 count as 4000 per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_FillPartitionTree(benchmark::State& state)
{
    std::unique_ptr<CLProtoModelRepository> rep(generateRepository(state.range(0), state.range(1)));
    // Done once, outside the timed loop, so that only the filling is measured.
    rep->regeneratePartitions("Large");
    CLProtoModel* m = rep->modelType("Large");
    // One tree serves all iterations, so from the second pass on the call meets a tree that was
    // already given this model type.
    CLPartitionTreeItemModel tree;
    for (auto _ : state)
        tree.addRepositoryModelType(rep.get(), m, true);
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

} // namespace

// The pairs give 400, 4000 and 20000 properties: first ten times the object types, then five times
// the properties in each.
BENCHMARK(BM_RegeneratePartitions)->Args({20, 20})->Args({200, 20})->Args({200, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPartitionTree)->Args({20, 20})->Args({200, 20})->Args({200, 100})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
