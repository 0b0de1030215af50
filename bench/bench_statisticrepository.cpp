// Reading and saving a large statistic repository, beside a bare Boost.JSON parse and
// serialize of the same bytes, which bound what the reader and the writer can reach.

#include "FitStatisticRepository.h"
#include "JsonFile.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <cfloat>
#include <map>
#include <sstream>

using namespace OrvaneNamespace;

namespace {

// The numbers in the generated names, all of one width, so that every size has names of the
// same length and the larger repositories only hold more of them.
std::string number(int i)
{
    std::string n = std::to_string(i);
    return std::string(n.size() < 6 ? 6 - n.size() : 0, '0') + n;
}

// `count` statistics with two real and one integer parameter, `count` generators, and
// count / 10 distributions recommending ten of each. Made as JSON directly (the edits check
// every function name against the whole repository), then put into the writer's own layout.
std::string largeRepositoryText(int count)
{
    json::object doc = makeJsonDocument("OrvaneFitStatisticRepository", CLFitStatisticRepository::FileVersion);
    doc["defaultStatistic"] = "statistic" + number(0);
    json::array stats, gens, dists;
    for (int i = 0; i < count; ++i) {
        const std::string n = number(i);
        json::object s;
        s["name"] = "statistic" + n;
        s["functions"] = json::object{{"statistic", "statisticFunction" + n}, {"derivative", "dStatisticFunction" + n}};
        s["helpPrefix"] = "help" + n;
        s["notes"] = "<p>Notes of statistic " + n + " with some text to carry.</p>";
        s["realParameters"] = json::array{
            json::object{{"name", "scale"}, {"default", 1.0}, {"minimum", 0.0}, {"maximum", DBL_MAX}},
            json::object{{"name", "offset"}, {"default", 0.125 * i}, {"minimum", -DBL_MAX}, {"maximum", DBL_MAX}}};
        s["integerParameters"] = json::array{
            json::object{{"name", "minimumCount"}, {"default", 1}, {"minimum", 0}, {"maximum", 1000000}}};
        stats.emplace_back(std::move(s));
        gens.emplace_back(json::object{{"name", "generator" + n},
                                       {"function", "generatorFunction" + n},
                                       {"notes", "<p>Notes of generator " + n + ".</p>"}});
    }
    for (int d = 0; d < count / 10; ++d) {
        json::array st, ge;
        for (int k = 0; k < 10; ++k) {
            st.emplace_back("statistic" + number(d * 10 + k));
            ge.emplace_back("generator" + number(d * 10 + k));
        }
        dists.emplace_back(json::object{{"name", "distribution" + number(d)},
                                        {"statistics", std::move(st)},
                                        {"syntheticDataGenerators", std::move(ge)}});
    }
    doc["fitStatistics"] = std::move(stats);
    doc["syntheticDataGenerators"] = std::move(gens);
    doc["distributions"] = std::move(dists);
    std::ostringstream raw;
    writePrettyJson(raw, doc);
    std::istringstream in(raw.str());
    const CLFitStatisticRepository rep(in, "");
    std::ostringstream out;
    rep.save(out);
    return out.str();
}

const std::string& text(int count)
{
    static std::map<int, std::string> cache;
    std::string& t = cache[count];
    if (t.empty())
        t = largeRepositoryText(count);
    return t;
}

void BM_ReadStatisticRepository(benchmark::State& state)
{
    const std::string& bytes = text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::istringstream in(bytes);
        CLFitStatisticRepository rep(in, "");
        benchmark::DoNotOptimize(rep.FitStatisticList.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_SaveStatisticRepository(benchmark::State& state)
{
    std::istringstream in(text(static_cast<int>(state.range(0))));
    const CLFitStatisticRepository rep(in, "");
    std::size_t size = 0;
    for (auto _ : state) {
        std::ostringstream out;
        rep.save(out);
        // tellp, not str().size(): a copy of the whole text is no part of saving.
        size = static_cast<std::size_t>(out.tellp());
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// The consistency check that the form runs after every change. Items are statistics, as for
// the bare parse below, so the two rates show whether the check keeps pace with the file's size.
void BM_CheckStatisticRepository(benchmark::State& state)
{
    std::istringstream in(text(static_cast<int>(state.range(0))));
    const CLFitStatisticRepository rep(in, "");
    // The generated repository is consistent: the check walks everything and reports nothing.
    std::string problems;
    if (rep.checkRepository(problems)) {
        state.SkipWithError(problems.substr(0, 200).c_str());
        return;
    }
    for (auto _ : state) {
        std::string message;
        benchmark::DoNotOptimize(rep.checkRepository(message));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_BareJsonParse(benchmark::State& state)
{
    const std::string& bytes = text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        boost::system::error_code ec;
        json::value v = json::parse(bytes, ec);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_BareJsonSerialize(benchmark::State& state)
{
    boost::system::error_code ec;
    const json::value v = json::parse(text(static_cast<int>(state.range(0))), ec);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string out = json::serialize(v);
        size = out.size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// The same into a stream, as a save writes: the fair bound for the save.
void BM_BareJsonSerializeToStream(benchmark::State& state)
{
    boost::system::error_code ec;
    const json::value v = json::parse(text(static_cast<int>(state.range(0))), ec);
    std::size_t size = 0;
    for (auto _ : state) {
        std::ostringstream out;
        out << json::serialize(v);
        size = static_cast<std::size_t>(out.tellp());
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// The writer's own layout of the same value: what the save adds to building its document.
void BM_PrettyJsonWrite(benchmark::State& state)
{
    boost::system::error_code ec;
    const json::value v = json::parse(text(static_cast<int>(state.range(0))), ec);
    std::size_t size = 0;
    for (auto _ : state) {
        std::ostringstream out;
        writePrettyJson(out, v);
        size = static_cast<std::size_t>(out.tellp());
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

} // namespace

BENCHMARK(BM_ReadStatisticRepository)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStatisticRepository)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// 20,000 beside 10,000: from 1,000, whose repository fits a core's own cache, the rate also shows
// the memory the walk has to wait for.
BENCHMARK(BM_CheckStatisticRepository)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonParse)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonSerialize)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonSerializeToStream)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrettyJsonWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);


BENCHMARK_MAIN();
