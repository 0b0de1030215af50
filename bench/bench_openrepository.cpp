// File > Open of a large model type repository as a user meets it: the main window's own open
// path (the reader, the repositories it reads with it, the dock's model type list) from the file
// on disk up to the filled list, beside the bare work of the same file: a Boost.JSON parse of its
// bytes read from disk, and a bare QStandardItemModel filled with the list's cells.
// Arguments: the file's size in MB.

#include "BenchSupport.h"
#include "FitStatisticRepository.h"
#include "KalderMainWindow.h"
#include "ModelTypeView.h"
#include "UnicodeUnits.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <boost/json.hpp>
#include <boost/nowide/fstream.hpp>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Model types of this many object types with this many property types each: about 14 kB per
// model type in the file, so that a 10 MB file lists some 700 of them.
const long ObjectTypes = 8;
const long PropertyTypes = 6;
const int GroupCount = 20;

// Settings and the generated files live in a temporary folder of the bench's own.
QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<CLProtoModelRepository> largeRepository(int megabytes)
{
    // The size of one model type in the file tells how many make the size asked for.
    std::unique_ptr<CLProtoModelRepository> one(generateRepository(1, ObjectTypes, PropertyTypes));
    std::ostringstream probe;
    one->save(probe);
    const long perModel = static_cast<long>(probe.tellp());
    const long models = std::max(1L, static_cast<long>(megabytes) * 1000000L / perModel);
    std::unique_ptr<CLProtoModelRepository> rep(generateRepository(models, ObjectTypes, PropertyTypes));
    // Every seventh is a main model type, every eleventh out of date, and each belongs to a group.
    std::vector<std::list<std::string>> members(GroupCount);
    for (long m = 0; m < models; ++m) {
        const std::string name = "Model" + std::to_string(m);
        members[static_cast<size_t>(m % GroupCount)].push_back(name);
        if (m % 7 == 0)
            rep->letBeMainModelType(name);
        if (m % 11 == 0)
            rep->setAsOutDatedModelType(name, true);
    }
    for (int g = 0; g < GroupCount; ++g)
        rep->addModelTypeGroup("group" + std::to_string(g), members[static_cast<size_t>(g)]);
    return rep;
}

// The repository of that size saved into the scratch folder, once.
QString fileOf(int megabytes)
{
    const QString path = scratch().path() + QStringLiteral("/Large%1.mrp").arg(megabytes);
    if (!QFile::exists(path)) {
        boost::nowide::ofstream out(path.toUtf8().constData());
        repositoryOf(megabytes)->save(out);
    }
    return path;
}

// A main window whose repositories can be closed without the question that opening another asks.
class CLOpenBenchWindow : public CLKalderMainWindow {
public:
    void closeRepositories()
    {
        closeAllForms();
        delete ModRep;
        ModRep = nullptr;
        delete MUnitsRep;
        MUnitsRep = nullptr;
        delete MStatRep;
        MStatRep = nullptr;
        fillModelTypeChoiceWind();
    }
    const CLProtoModelRepository* modelTypes() const { return ModRep; }
};

void BM_OpenThroughMainWindow(benchmark::State& state)
{
    const int megabytes = static_cast<int>(state.range(0));
    const QString file = fileOf(megabytes);
    const long expected = static_cast<long>(repositoryOf(megabytes)->ModelTypeMap.size());
    CLOpenBenchWindow window;
    window.show();
    for (auto _ : state) {
        window.fModelTypeRepositoryOpen(file);
        state.PauseTiming();
        const CLModelTypeView* list = window.modelTypeView();
        if (!window.modelTypes() || !list || list->model()->rowCount() != expected) {
            state.SkipWithError("the repository was not opened into the list");
            break;
        }
        window.closeRepositories();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * QFileInfo(file).size());
}

void BM_BareParseOfFile(benchmark::State& state)
{
    const std::string file = fileOf(static_cast<int>(state.range(0))).toStdString();
    for (auto _ : state) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        boost::system::error_code ec;
        boost::json::value v = boost::json::parse(text, ec);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            QFileInfo(QString::fromStdString(file)).size());
}

void BM_BareListFillOfFile(benchmark::State& state)
{
    measureBareListFill(state, *repositoryOf(static_cast<int>(state.range(0))));
}

} // namespace

BENCHMARK(BM_OpenThroughMainWindow)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParseOfFile)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListFillOfFile)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The main window writes its default settings at every start: into the scratch folder.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch().path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, scratch().path() + QStringLiteral("/system"));
    return runBenchmarks(argc, argv);
}
