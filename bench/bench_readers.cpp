// How the readers grow with the file: a partition matrix of many rows and an object type of many
// children (each should cost about eight times as much at eight times the size), and a whole model
// type repository read beside the bare Boost.JSON parse of the same bytes.

#include "JsonFile.h"
#include "ProtoModelRepository.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace json = boost::json;

// A saved model type with a root and one child, as the frame the cases below fill.
json::value smallModelType()
{
    // Saving a real model and parsing the result gives a document in the writer's own form, so the
    // cases below replace only the part they grow.
    CLProtoModel model;
    model.setName("Grown");
    CLProtoPhysObjNot* root = model.addObjectType("scheme", nullptr);
    model.addObjectType("child", root);
    std::ostringstream out;
    model.save(out);
    return json::parse(out.str());
}

// The matrix is sparse: each row has one element, in column "x", and column "y" has none. So the
// rows and the elements grow together with the argument.
std::string modelTypeWithMatrixRows(long rows)
{
    json::value doc = smallModelType();
    json::object& m = doc.at("modelType").as_object();
    json::array rowNames, elements;
    // Holds the same names as rowNames, which stays in numeric order. From 11 rows on the two
    // orders differ: sorted as text, "row10" comes between "row1" and "row2".
    std::vector<std::string> sorted;
    for (long i = 0; i < rows; ++i) {
        sorted.push_back("row" + std::to_string(i));
        rowNames.emplace_back(sorted.back());
    }
    // The writer lists the elements by row name.
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& row : sorted)
        elements.emplace_back(json::array{json::value(row), json::value("x"), json::value(1.5)});
    json::object matrix{{"type", 0}, {"rows", std::move(rowNames)}, {"columns", json::array{"x", "y"}},
                        {"elements", std::move(elements)}};
    json::object category{{"name", "Big"},
                          {"subcategories", nullptr},
                          {"realMatrix", std::move(matrix)},
                          {"integerMatrix", nullptr}};
    // m refers into doc, so this assignment is what puts the matrix into the text serialized
    // below.
    m["partition"] = json::object{{"real", true}, {"categories", json::array{std::move(category)}}, {"rest", nullptr}};
    return json::serialize(doc);
}

// Each child appears twice in the format: as an entry in the root's "children" and as an object
// type of its own. For 3 children the text has 3 entries and 4 object types, the root first.
std::string modelTypeWithChildren(long children)
{
    json::value doc = smallModelType();
    json::object& m = doc.at("modelType").as_object();
    json::array& objects = m.at("objectTypes").as_array();
    // Root and child are copies, picked by their position in the saved list. They have to be,
    // since the list they come from is replaced at the end.
    json::object root = objects.at(0).as_object();
    json::object child = objects.at(1).as_object();
    json::array& childList = root.at("children").as_array();
    // Copied before the clear below, which destroys the entry it is taken from. childList itself
    // refers into the local root, not into doc.
    const json::object childEntry = childList.at(0).as_object();
    childList.clear();
    json::array all;
    for (long i = 0; i < children; ++i) {
        const std::string name = "child" + std::to_string(i);
        json::object entry = childEntry;
        entry["name"] = name;
        childList.emplace_back(std::move(entry));
    }
    // The root is copied here, so its child list must already be complete. Entries added later
    // would not reach the document.
    all.emplace_back(root);
    for (long i = 0; i < children; ++i) {
        json::object c = child;
        c["name"] = "child" + std::to_string(i);
        all.emplace_back(std::move(c));
    }
    objects = std::move(all);
    return json::serialize(doc);
}

// Makes the text for size n on first use and keeps it, since the library may call a benchmark
// function several times while it settles the iteration count. The key is the size alone, so each
// benchmark needs its own map: one shared by two makers would hand out the wrong text. The
// reference stays valid as the map grows, because std::map does not move its elements.
const std::string& cached(std::map<long, std::string>& cache, long n, std::string (*make)(long))
{
    std::string& text = cache[n];
    if (text.empty())
        text = make(n);
    return text;
}

// Reads `text` once per iteration with `read`, which answers the reader's refusal ("" when read).
template <typename Read> void measureReads(benchmark::State& state, const std::string& text, Read read)
{
    for (auto _ : state) {
        // A read uses up its stream, so every iteration needs a new one. Copying the text into it
        // is part of the measured time.
        std::istringstream in(text);
        const std::string error = read(in);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            // SkipWithError does not end the loop by itself.
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void readModelType(benchmark::State& state, const std::string& text)
{
    measureReads(state, text, [](std::istream& in) {
        // The constructor does the whole read, and its outcome is asked for afterwards. The model
        // is destroyed when the lambda returns, so freeing it is timed too.
        CLProtoModel model(in, nullptr);
        benchmark::DoNotOptimize(model.name());
        return model.readError();
    });
}

void BM_ReadMatrixRows(benchmark::State& state)
{
    static std::map<long, std::string> cache;
    readModelType(state, cached(cache, state.range(0), modelTypeWithMatrixRows));
}

// The same text through the bare parse: what of the growth is the parser's and the memory's.
void BM_ParseBareMatrixRows(benchmark::State& state)
{
    static std::map<long, std::string> cache;
    const std::string& text = cached(cache, state.range(0), modelTypeWithMatrixRows);
    for (auto _ : state) {
        boost::system::error_code ec;
        // The value is freed at the end of each iteration, as the model is in the read, so both
        // measurements include the release of memory.
        json::value v = json::parse(text, ec);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ReadObjectTypeChildren(benchmark::State& state)
{
    static std::map<long, std::string> cache;
    readModelType(state, cached(cache, state.range(0), modelTypeWithChildren));
}

// A repository of about `megabytes` MB: model types of 50 object types of 20 properties each.
std::string repositoryOfSize(long megabytes)
{
    CLProtoModelRepository rep("Large", "Large/src/generated", "Large/Large.mrp");
    std::string text;
    // Two model types are counted as one megabyte. An argument of 10 gives 20 of them, each with
    // 49 object types below an empty root and so 980 properties.
    const long models = megabytes * 2;
    for (long m = 0; m < models; ++m) {
        CLProtoModel model;
        model.setName("Model" + std::to_string(m));
        CLProtoPhysObjNot* root = model.addObjectType("scheme", nullptr);
        for (long o = 1; o < 50; ++o) {
            CLProtoPhysObjNot* ob = model.addObjectType("Object" + std::to_string(o), root);
            for (long p = 0; p < 20; ++p) {
                auto* prop = new CLProtoProperty("Property" + std::to_string(p));
                // p % 3 is zero for 7 of the 20 properties, which become long; the other 13 are
                // double.
                prop->setLayout(p % 3 ? CLProtoProperty::ntDouble : CLProtoProperty::ntLong,
                                CLProtoProperty::stScalar, std::vector<long>());
                ob->adoptProperty(prop);
            }
        }
        rep.addModelType(&model);
    }
    std::ostringstream out;
    rep.save(out);
    return out.str();
}

void BM_ReadRepositoryMB(benchmark::State& state)
{
    static std::map<long, std::string> cache;
    const std::string& text = cached(cache, state.range(0), repositoryOfSize);
    // The argument only approximates the size, so the real one is reported beside the times, in
    // units of a million bytes.
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    measureReads(state, text, [](std::istream& in) {
        CLProtoModelRepository rep(in, "/repositories", nullptr);
        benchmark::DoNotOptimize(rep.areThereModelTypes());
        return rep.readError();
    });
}

void BM_ParseBareMB(benchmark::State& state)
{
    static std::map<long, std::string> cache;
    const std::string& text = cached(cache, state.range(0), repositoryOfSize);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    for (auto _ : state) {
        std::istringstream in(text);
        // The repository reader is given a stream, so the bare parse also starts from one and pays
        // for getting the bytes out of it.
        std::string copy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        boost::system::error_code ec;
        json::value v = json::parse(copy, ec);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void counts(benchmark::internal::Benchmark* b)
{
    // Each size doubles the one before, so with linear growth the time about doubles from step to
    // step.
    b->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);
}

void megabytes(benchmark::internal::Benchmark* b)
{
    // The count is fixed at three because a single read of the larger texts is long; otherwise the
    // library would choose the number of iterations itself.
    b->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

// A reader and its bare parse get the same sizes through the same function, so their results can
// be compared line by line.
BENCHMARK(BM_ReadMatrixRows)->Apply(counts);
BENCHMARK(BM_ParseBareMatrixRows)->Apply(counts);
BENCHMARK(BM_ReadObjectTypeChildren)->Apply(counts);
BENCHMARK(BM_ReadRepositoryMB)->Apply(megabytes);
BENCHMARK(BM_ParseBareMB)->Apply(megabytes);

BENCHMARK_MAIN();
