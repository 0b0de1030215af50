// Reading and saving large model type repositories, each beside the bare Boost.JSON parse and
// serialize of the same bytes: the ratio is the overhead of our own data model.
// Arguments: model types, object types per model type, properties per object type.

#include "BenchModelTypes.h"
#include "JsonFile.h"
#include "ProtoModelRepository.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

namespace {

struct Sample {
    std::unique_ptr<CLProtoModelRepository> Repository;
    std::string Text;
    boost::json::value Parsed;
};

// Generated once per size and kept for all the cases of that size.
const Sample& sample(const benchmark::State& state)
{
    static std::map<std::tuple<long, long, long>, std::unique_ptr<Sample>> cache;
    const auto key = std::make_tuple(static_cast<long>(state.range(0)), static_cast<long>(state.range(1)),
                                     static_cast<long>(state.range(2)));
    std::unique_ptr<Sample>& s = cache[key];
    if (!s) {
        s.reset(new Sample);
        s->Repository.reset(generateRepository(std::get<0>(key), std::get<1>(key), std::get<2>(key)));
        std::ostringstream out;
        s->Repository->save(out);
        s->Text = out.str();
        boost::system::error_code ec;
        s->Parsed = boost::json::parse(s->Text, ec);
    }
    return *s;
}

void BM_ReadRepository(benchmark::State& state)
{
    const Sample& s = sample(state);
    for (auto _ : state) {
        std::istringstream in(s.Text);
        CLProtoModelRepository rep(in, "/repositories", nullptr);
        benchmark::DoNotOptimize(rep.areThereModelTypes());
        if (!rep.readError().empty())
            state.SkipWithError(rep.readError().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.Text.size()));
}

void BM_ParseBare(benchmark::State& state)
{
    const Sample& s = sample(state);
    for (auto _ : state) {
        std::istringstream in(s.Text);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        boost::system::error_code ec;
        boost::json::value v = boost::json::parse(text, ec);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.Text.size()));
}

void BM_SaveRepository(benchmark::State& state)
{
    const Sample& s = sample(state);
    for (auto _ : state) {
        std::ostringstream out;
        s.Repository->save(out);
        benchmark::DoNotOptimize(out.tellp());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.Text.size()));
}

void BM_SerializeBare(benchmark::State& state)
{
    const Sample& s = sample(state);
    for (auto _ : state) {
        std::ostringstream out;
        out << boost::json::serialize(s.Parsed);
        benchmark::DoNotOptimize(out.tellp());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.Text.size()));
}

// The shared pretty printer alone on the same document: what of the save is not ours.
void BM_PrettyPrintBare(benchmark::State& state)
{
    const Sample& s = sample(state);
    for (auto _ : state) {
        std::ostringstream out;
        OrvaneNamespace::writePrettyJson(out, s.Parsed);
        benchmark::DoNotOptimize(out.tellp());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.Text.size()));
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Args({10, 50, 20})->Args({40, 50, 20})->Args({160, 50, 20})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_ReadRepository)->Apply(sizes);
BENCHMARK(BM_ParseBare)->Apply(sizes);
BENCHMARK(BM_SaveRepository)->Apply(sizes);
BENCHMARK(BM_SerializeBare)->Apply(sizes);
BENCHMARK(BM_PrettyPrintBare)->Apply(sizes);

BENCHMARK_MAIN();
