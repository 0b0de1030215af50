// Reading and saving large model type repositories, each beside the bare Boost.JSON parse and
// serialize of the same bytes: the ratio is the overhead of our own data model. The saves to a
// file compare with a bare serialize written, flushed and renamed as a save does, in a folder of
// TMPDIR (else /tmp), so that their ratio holds the disk's cost on both sides.
// Arguments: model types, object types per model type, properties per object type.

#include "BenchModelTypes.h"
#include "JsonFile.h"
#include "ProtoModelRepository.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>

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

// A folder of the benchmark's own for the saved files, removed at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_save.XXXXXX";
        if (::mkdtemp(&pattern[0]))
            Path = pattern;
    }
    ~BenchFolder()
    {
        if (!Path.empty()) {
            std::remove((Path + "/saved.mrp").c_str());
            ::rmdir(Path.c_str());
        }
    }
    const std::string& path() const { return Path; }

private:
    std::string Path;
};

const BenchFolder& benchFolder()
{
    static BenchFolder folder;
    return folder;
}

void BM_SaveRepositoryToFile(benchmark::State& state)
{
    const Sample& s = sample(state);
    const std::string file = benchFolder().path() + "/saved.mrp";
    for (auto _ : state) {
        std::string error;
        if (!OrvaneNamespace::saveFileAtomically(
                file, [&s](std::ostream& out) { return s.Repository->save(out); }, &error))
            state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.Text.size()));
}

// The bare serialize written as a save writes: a temporary beside the target, its data flushed,
// renamed over the target, the folder flushed.
void BM_SerializeBareToFile(benchmark::State& state)
{
    const Sample& s = sample(state);
    const std::string folder = benchFolder().path();
    const std::string file = folder + "/saved.mrp";
    const std::string temporary = folder + "/.saved.tmp";
    for (auto _ : state) {
        const std::string text = boost::json::serialize(s.Parsed);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                  ::fsync(fd) == 0;
        ok = fd >= 0 && ::close(fd) == 0 && ok && std::rename(temporary.c_str(), file.c_str()) == 0;
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0)
            ::close(dir);
        if (!ok)
            state.SkipWithError("the bare save failed");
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
BENCHMARK(BM_SaveRepositoryToFile)->Apply(sizes)->UseRealTime();
BENCHMARK(BM_SerializeBareToFile)->Apply(sizes)->UseRealTime();
BENCHMARK(BM_PrettyPrintBare)->Apply(sizes);

BENCHMARK_MAIN();
