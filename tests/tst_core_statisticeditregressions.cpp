// Faults that sequences of statistic repository edits found: each row is the smallest edit that broke a rule.

#include "CoreEditCheck.h"
#include "FitStatisticRepository.h"

#include <QtTest>

#include <boost/nowide/fstream.hpp>

#include <functional>
#include <memory>

using namespace OrvaneNamespace;

// Runs small edits against a repository read from the standard statistics file and compares the
// code each one gives with the expected one. The data function stores the edits as closures that
// take a repository and answer an int, so nothing runs while the table is built. The test function
// then reads a new repository for the row and hands it and the closure to
// checkStatisticRepositoryEdit. Edits through void setters are judged by reading the field back.
typedef std::function<int(CLFitStatisticRepository&)> StatisticEdit;
// QTest keeps column values in QVariant, which can hold a std::function only once it is declared
// as a metatype.
Q_DECLARE_METATYPE(StatisticEdit)

namespace {
// Gives null when the reader reports an error, so the caller has to test the pointer before it
// edits.
std::unique_ptr<CLFitStatisticRepository> readStandardStatistics()
{
    // Binary mode hands the reader the stored bytes, with no line end translation on Windows.
    boost::nowide::ifstream in(ORVANE_SOURCE_DIR "/Repositories/vendor/StandardFitStatistics.srp", std::ios::binary);
    auto repo = std::make_unique<CLFitStatisticRepository>(in, "/repositories");
    // The move is needed: the other branch is nullptr, so the result is a new unique_ptr, and a
    // plain repo would have to be copied into it.
    return repo->readError().empty() ? std::move(repo) : nullptr;
}

// The editors' setters answer nothing: the row answers ewOk when the text went in.
template <typename T> StatisticEdit textSetter(T* (CLFitStatisticRepository::*find)(const std::string&) const,
                                                const std::string& name, void (T::*set)(std::string),
                                                std::string (T::*get)() const, const std::string& text)
{
    // Captures by value, because name and text are references that are gone by the time the test
    // function calls the closure.
    return [=](CLFitStatisticRepository& r) {
        T* item = (r.*find)(name);
        if (!item)
            return int(ewThereIsNoSuchStatistic);
        (item->*set)(text);
        // Compares with the requested text, not with the old one, so a field that already held the
        // text would answer ewOk as well.
        return int((item->*get)() == text ? ewOk : ewOkNothingChanged);
    };
}
} // namespace

// Qt Test pairs the two slots by the _data suffix, so both have to be renamed together.
class TestCoreStatisticEditRegressions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textsTheFileCannotHoldAreRefused_data();
    void textsTheFileCannotHoldAreRefused();
};

void TestCoreStatisticEditRegressions::textsTheFileCannotHoldAreRefused_data()
{
    // The type and name of a column must match the QFETCH in the test function, or the fetch fails
    // at run time.
    QTest::addColumn<StatisticEdit>("edit");
    QTest::addColumn<int>("expected");
    // Not UTF-8: the saved file would not read back.
    const std::string bad = "\xFF\xFE";
    const auto statistic = &CLFitStatisticRepository::fitStatistic;
    const auto generator = &CLFitStatisticRepository::syntheticDataGenerator;
    // The lambda is wrapped in StatisticEdit because the stream operator checks the value's type
    // against the column's, and a bare lambda has a type of its own.
    QTest::newRow("default statistic name") << StatisticEdit([=](CLFitStatisticRepository& r) {
        r.setDefaultStatisticName(bad);
        return int(r.DefaultStatisticName == bad ? ewOk : ewOkNothingChanged);
    }) << int(ewOkNothingChanged);
    // Longer than the reader takes a name.
    const std::string huge(csMaxNameLength + 1, 'n');
    QTest::newRow("default statistic name too long") << StatisticEdit([=](CLFitStatisticRepository& r) {
        r.setDefaultStatisticName(huge);
        return int(r.DefaultStatisticName == huge ? ewOk : ewOkNothingChanged);
    }) << int(ewOkNothingChanged);
    QTest::newRow("goodness of fit statistic name too long")
        << textSetter(statistic, "ChiSquare", &CLFitStatistic::setGoodnessOfFitStatisticName,
                      &CLFitStatistic::goodnessOfFitStatisticName, huge)
        << int(ewOkNothingChanged);
    // A rename answers with its own code, so the row expects ewIllegalName and needs no reading
    // back.
    QTest::newRow("statistic renamed too long") << StatisticEdit([=](CLFitStatisticRepository& r) {
        return int(r.renameFitStatistic("ChiSquare", huge));
    }) << int(ewIllegalName);
    QTest::newRow("statistic notes") << textSetter(statistic, "ChiSquare", &CLFitStatistic::setNotes,
                                                   &CLFitStatistic::notes, bad)
                                     << int(ewOkNothingChanged);
    QTest::newRow("statistic help prefix") << textSetter(statistic, "ChiSquare", &CLFitStatistic::setHelpPrefix,
                                                         &CLFitStatistic::helpPrefix, bad)
                                           << int(ewOkNothingChanged);
    QTest::newRow("goodness of fit statistic name")
        << textSetter(statistic, "ChiSquare", &CLFitStatistic::setGoodnessOfFitStatisticName,
                      &CLFitStatistic::goodnessOfFitStatisticName, bad)
        << int(ewOkNothingChanged);
    QTest::newRow("parameter error statistic name")
        << textSetter(statistic, "ChiSquare", &CLFitStatistic::setParameterErrorStatisticName,
                      &CLFitStatistic::parameterErrorStatisticName, bad)
        << int(ewOkNothingChanged);
    QTest::newRow("generator notes") << textSetter(generator, "GaussianNoise", &CLSyntheticDataGenerator::setNotes,
                                                   &CLSyntheticDataGenerator::notes, bad)
                                     << int(ewOkNothingChanged);
    QTest::newRow("generator help prefix") << textSetter(generator, "GaussianNoise",
                                                         &CLSyntheticDataGenerator::setHelpPrefix,
                                                         &CLSyntheticDataGenerator::helpPrefix, bad)
                                           << int(ewOkNothingChanged);
    // Counterpart to the refusals: two-byte characters around a plain t, five bytes in all, so a
    // setter that refused everything outside ASCII would fail here.
    QTest::newRow("a valid text still goes in") << textSetter(statistic, "ChiSquare", &CLFitStatistic::setNotes,
                                                              &CLFitStatistic::notes, std::string("\xC3\xA9t\xC3\xA9"))
                                                << int(ewOk);
    QTest::newRow("new generator with a function name not UTF-8") << StatisticEdit([=](CLFitStatisticRepository& r) {
        auto* g = new CLSyntheticDataGenerator;
        g->setName("FreshNoise");
        g->setGeneratorName(bad);
        // An empty name means the setter did not take the bytes; the add is then skipped and the
        // row answers ewOkNothingChanged.
        const int code = g->generatorName().empty() ? int(ewOkNothingChanged) : int(r.addSDGenerator(g));
        // Only an accepted generator stays with the repository; on another code it is still ours
        // to delete.
        if (code != ewOk)
            delete g;
        return code;
    }) << int(ewOkNothingChanged);
}

void TestCoreStatisticEditRegressions::textsTheFileCannotHoldAreRefused()
{
    QFETCH(StatisticEdit, edit);
    QFETCH(int, expected);
    // Read anew for the row, so an edit that went in cannot influence the next one.
    std::unique_ptr<CLFitStatisticRepository> repo = readStandardStatistics();
    QVERIFY(repo);
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(*repo, [&] { return edit(*repo); }, expected));
}

QTEST_GUILESS_MAIN(TestCoreStatisticEditRegressions)
#include "tst_core_statisticeditregressions.moc"
