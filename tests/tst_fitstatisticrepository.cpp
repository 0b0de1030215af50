/*
 * Exercises a fit statistic repository through its public interface with Qt Test: reading and
 * writing JSON text, edits, references between entries, ownership and the consistency report. Most
 * tests start from the same small repository built by fill(), change either the object or its
 * saved text, and compare the outcome with an expected error code, message or state. saved() and
 * fromText() carry a repository to text and back in memory, so no test touches the disk. Each test
 * builds its own repositories and shares no state with another, but the tables rely on the exact
 * names, values and order that fill() produces.
 */
#include "CoreEditCheck.h"
#include "FitStatisticRepository.h"
#include "JsonFile.h"

#include <QtTest>
#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
typedef CLFitStatisticRepository Rep;

// Columns and QFETCH below use std::string, which Qt Test keeps by metatype. The declaration has
// to stand at global scope, before the first addColumn<std::string>, or the tables do not compile.
Q_DECLARE_METATYPE(std::string)

namespace {

// Two results are compared byte for byte in roundTrip(), and damagedFiles_data() searches the text
// for exact fragments. Spacing and key order of the writer therefore matter to the tests, not only
// the content.
std::string saved(const Rep& rep)
{
    std::ostringstream out;
    rep.save(out);
    return out.str();
}

// A failed read still yields a repository, not a null pointer, so a caller has to look at
// readError(). The stream is gone when this returns, which means the constructor must have read
// everything it needs. The second argument comes back from repositoriesFolder().
std::unique_ptr<Rep> fromText(const std::string& text)
{
    std::istringstream in(text);
    return std::unique_ptr<Rep>(new Rep(in, "/repositories"));
}

// The name is set before the add because the repository refuses an empty, illegal or taken one.
// Null means refused, with the object already freed; otherwise the pointer belongs to rep and must
// not be deleted by the caller.
CLFitStatistic* addStatistic(Rep& rep, const std::string& name, const std::string& function)
{
    auto* s = new CLFitStatistic;
    s->setName(name);
    // Ownership passes only with ewOk. After any other answer the object is still ours, so it is
    // deleted here.
    if (rep.addFitStatistic(s) != ewOk) {
        delete s;
        return nullptr;
    }
    // The function can be set only once the statistic is in the list, since the setter looks it up
    // by name. The answer is dropped: a function name that rep refuses leaves the statistic in
    // place without it.
    rep.setFitStatisticFunctionName(name, function);
    return s;
}

// Unlike addStatistic(), the function name is set on the object first, so addSDGenerator() itself
// judges it. A function already used by a statistic makes the whole add fail and gives null.
CLSyntheticDataGenerator* addGenerator(Rep& rep, const std::string& name, const std::string& function)
{
    auto* g = new CLSyntheticDataGenerator;
    g->setName(name);
    g->setGeneratorName(function);
    if (rep.addSDGenerator(g) != ewOk) {
        delete g;
        return nullptr;
    }
    return g;
}

// A statistic made outside any repository, so that a test can put together what the edits refuse.
CLFitStatistic* looseStatistic(const std::string& name, CLFitStatistic::EnFunctionKind kind, const std::string& function)
{
    Rep scratch;
    // The add needs a usable name and the function setters find the statistic by it, so "loose"
    // stands in until the function is set. The wanted name, such as "bad name", goes in afterwards
    // through setName(), which does not check it.
    CLFitStatistic* s = addStatistic(scratch, "loose", "");
    if (!function.empty())
        scratch.setStatisticFunctionName("loose", kind, function);
    s->setName(name);
    // Emptying the list drops the pointer without freeing the statistic. Without this the
    // destructor of scratch would take it along and the caller would get a dangling pointer; now
    // the caller owns it.
    scratch.FitStatisticList.clear();
    return s;
}

// Two statistics, two generators and two distributions, consistent.
void fill(Rep& rep)
{
    // The order of the adds is part of the fixture. chi2 is saved as fitStatistics[0] and cash as
    // fitStatistics[1], poisson and gauss as generators 0 and 1, and the error paths expected in
    // damagedFiles_data() name these indexes.
    CLFitStatistic* chi = addStatistic(rep, "chi2", "chiSquare");
    rep.setDFitStatisticFunctionName("chi2", "dChiSquare");
    rep.setSquareRootVectorFunctionName("chi2", "chiSquareSqrt");
    // The second argument lets the setter enter the statistic's own name as goodness of fit
    // statistic when none is set, so chi2 refers to itself. The next line does the same for the
    // parameter error statistic. Renames must follow these references to itself too.
    chi->setHasChiSquareDistributionAtLeastAsymptotically(true, true);
    chi->setMayBeParameterErrorStatistic(true, true);
    chi->setNormalizationEffect(CLFitStatistic::NORMScalarMultiplicationFactor);
    chi->setHelpPrefix("chiHelp");
    // The text mixes non-ASCII letters, quotes, a line break, a tab and a final backslash, all of
    // which the JSON writer and reader must carry through unchanged.
    chi->setNotes(u8"<b>\u03c7\u00b2</b> \"quoted\"\n\ttabbed\\");
    // JSON has no number for infinity, so these limits test the writer's own way of spelling it.
    // The next parameter adds the smallest positive double, 5e-324, which becomes 0 if precision
    // is lost, and the largest finite limits.
    chi->addRealParameter("scale", 1, -INFINITY, INFINITY);
    chi->addRealParameter("tiny", 5e-324, -DBL_MAX, DBL_MAX);
    // The saved maximum is searched for as 9223372036854775807 in damagedFiles_data(), so the
    // fixture counts on a 64-bit long. The default 0 is the only one of that value here, which
    // lets a replacement of "default": 0 hit this parameter.
    chi->addIntegerParameter("count", 0, -LONG_MAX, LONG_MAX);
    CLFitStatistic* cash = addStatistic(rep, "cash", "cashStatistic");
    // cash leans on chi2 for both roles. That gives the rename test a reference from another
    // statistic, and the consistency tests a valid link they can break.
    cash->setGoodnessOfFitStatisticName("chi2");
    cash->setParameterErrorStatisticName("chi2");
    cash->setNormalizationEffect(CLFitStatistic::NORMStatisticParameter);
    addGenerator(rep, "poisson", "poissonData");
    addGenerator(rep, "gauss", "gaussData");
    // The first new distribution is called noname0. Renaming it to Poisson frees that name, so the
    // second add gets noname0 again and the fixture ends with Poisson and noname0. Uppercase sorts
    // first, which makes Poisson distributions[0] in the saved text.
    const std::string a = rep.addNewDistribution();
    rep.renameDistribution(a, "Poisson");
    rep.addNewDistribution();
    // The order of recommendation is data: the list must read cash, chi2, and the tests search for
    // it in that form. gauss stays without a recommendation, so that tests have a generator left
    // to recommend.
    rep.recommendAdditionalStatisticForDistribution("cash", "Poisson");
    rep.recommendAdditionalStatisticForDistribution("chi2", "Poisson");
    rep.recommendAdditionalSDGeneratorForDistribution("poisson", "Poisson");
    rep.setDefaultStatisticName("chi2");
}

// Returns a copy, in which an absent distribution, a null list and an empty list look alike. A
// test that has to tell them apart must look in the map itself.
std::list<std::string> listOf(const Rep::RecommendationMap& map, const std::string& d)
{
    auto it = map.find(d);
    return it == map.end() || !it->second ? std::list<std::string>() : *it->second;
}

} // namespace

// Qt Test calls each private slot as a test. Where a slot with the suffix _data exists it runs
// first, and the test of that name then runs once for every row it made, so the two names must
// stay in step.
class TestFitStatisticRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip();
    void copiesShareNothing();
    void readerIgnoresUnknownAndDefaultsOptional();
    void damagedFiles_data();
    void damagedFiles();
    void oneFunctionServesOneKind();
    void repositoryEdits_data();
    void repositoryEdits();
    void parameterEdits_data();
    void parameterEdits();
    void identityAndReferencesAcrossRenames();
    void removalsDropRecommendations();
    void ownership();
    void flagsAdjustRelatedNames();
    void recommendations();
    void distributions();
    void consistencyCheck_data();
    void consistencyCheck();
    void consistencyCheckNamesEveryProblemInOrder();
    void consistencyReportIsBounded_data();
    void consistencyReportIsBounded();
    void parameterAdditions_data();
    void parameterAdditions();
    void removedObjectsAreRetired();
};

// Checks the cycle object, text, object, text. Equal objects show that the reader restores what
// was written, and equal texts show that a second save adds no drift, for instance in the order of
// entries or the digits of numbers.
void TestFitStatisticRepository::roundTrip()
{
    Rep rep;
    fill(rep);
    // A null list pointer is written as an empty list and read back as one.
    delete rep.RecommendedSyntheticDataGeneratorsForDistribution["noname0"];
    // The slot must be reset right after the delete, because the map still holds the old pointer
    // and the repository frees its lists itself.
    rep.RecommendedSyntheticDataGeneratorsForDistribution["noname0"] = nullptr;
    const std::string first = saved(rep);
    std::unique_ptr<Rep> again = fromText(first);
    // Comparing the error text first makes a failure print the reader's reason, which a mere
    // inequality of two repositories would hide.
    QCOMPARE(QString::fromStdString(again->readError()), QString());
    // rep holds a null list for noname0 while the reread one holds an empty list, so this also
    // requires that the comparison treats the two as equal.
    QVERIFY(*again == rep);
    // Text from a stream brings no file name, so the repository carries the name for an unsaved
    // one.
    QCOMPARE(again->RepositoryPathAndFileName, std::string("Untitled"));
    QCOMPARE(again->repositoriesFolder(), std::string("/repositories"));
    QCOMPARE(saved(*again), first);
    const CLFitStatistic* chi = again->fitStatistic("chi2");
    QVERIFY(chi);
    QCOMPARE(chi->StatRealParametersLimitsDefaults.at("scale").minValue, -INFINITY);
    QCOMPARE(chi->StatRealParametersLimitsDefaults.at("tiny").defValue, 5e-324);
    QCOMPARE(chi->StatRealParametersLimitsDefaults.at("tiny").maxValue, DBL_MAX);
    QCOMPARE(chi->StatIntegerParametersLimitsDefaults.at("count").minValue, -LONG_MAX);
    QCOMPARE(chi->notes(), rep.fitStatistic("chi2")->notes());
    QCOMPARE(chi->normalizationEffect(), CLFitStatistic::NORMScalarMultiplicationFactor);
    QCOMPARE(again->fitStatistic("cash")->normalizationEffect(), CLFitStatistic::NORMStatisticParameter);
    QCOMPARE(listOf(again->RecommendedStatisticsForDistribution, "Poisson"), (std::list<std::string>{"cash", "chi2"}));
    // Null entries are skipped by the writer.
    rep.FitStatisticList.push_front(nullptr);
    rep.SyntheticDataGeneratorList.push_back(nullptr);
    QCOMPARE(saved(rep), first);
    // An empty repository survives too.
    Rep empty;
    std::unique_ptr<Rep> emptyAgain = fromText(saved(empty));
    QVERIFY(emptyAgain->readError().empty());
    QVERIFY(*emptyAgain == empty);
}

// Copy construction and assignment must both duplicate the statistics and lists behind the
// pointers. With shared pointers an edit in one repository would show in the other, and both
// destructors would free the same objects.
void TestFitStatisticRepository::copiesShareNothing()
{
    Rep rep;
    fill(rep);
    Rep copy(rep);
    QVERIFY(copy == rep);
    // Equal content is not enough, as a shallow copy would pass that too. The addresses of the
    // statistic and, below, of the recommendation list must differ.
    QVERIFY(copy.fitStatistic("chi2") != rep.fitStatistic("chi2"));
    QVERIFY(copy.RecommendedStatisticsForDistribution.at("Poisson") !=
            rep.RecommendedStatisticsForDistribution.at("Poisson"));
    copy.fitStatistic("chi2")->setNotes("changed");
    copy.recommendAdditionalSDGeneratorForDistribution("gauss", "Poisson");
    QCOMPARE(rep.fitStatistic("chi2")->notes(), std::string(u8"<b>\u03c7\u00b2</b> \"quoted\"\n\ttabbed\\"));
    // The copy now recommends poisson and gauss, so a count of 1 here shows that the list of the
    // source was not touched.
    QCOMPARE(listOf(rep.RecommendedSyntheticDataGeneratorsForDistribution, "Poisson").size(), std::size_t(1));
    Rep assigned;
    assigned = rep;
    // An assignment that emptied its target before copying would lose everything here. The
    // comparison below shows that the content survives.
    assigned = assigned;
    QVERIFY(assigned == rep);

    // A statistic copied by assignment, renamed and added, as the editor clones.
    auto* clone = new CLFitStatistic;
    *clone = *rep.fitStatistic("chi2");
    // The clone has to be renamed before the add, because chi2 is taken and the repository would
    // refuse it. The parameter added afterwards shows that the limits map was copied and is not
    // shared.
    clone->setName("chi2_Clone0");
    QCOMPARE(rep.addFitStatistic(clone), ewOk);
    clone->addRealParameter("extra", 0, 0, 0);
    QVERIFY(!rep.fitStatistic("chi2")->StatRealParametersLimitsDefaults.count("extra"));
}

// Fixes what the reader lets pass: unknown keys at any depth met here are skipped, and entries
// that hold just a name get defaults. Together with the "missing" rows of damagedFiles_data() this
// marks the line between optional and required keys.
void TestFitStatisticRepository::readerIgnoresUnknownAndDefaultsOptional()
{
    const std::string text = R"({"format": "OrvaneFitStatisticRepository", "version": 1, "future": [1, {"x": 2}],
        "fitStatistics": [{"name": "s", "newField": true}],
        "syntheticDataGenerators": [{"name": "g"}],
        "distributions": [{"name": "D"}]})";
    std::unique_ptr<Rep> rep = fromText(text);
    QCOMPARE(QString::fromStdString(rep->readError()), QString());
    QVERIFY(rep->fitStatistic("s"));
    QCOMPARE(rep->fitStatistic("s")->normalizationEffect(), CLFitStatistic::NORMNoEffect);
    QVERIFY(rep->syntheticDataGenerator("g"));
    // The lists exist as objects although the text leaves them out, so code that looks up a
    // distribution after a read finds a non-null pointer here.
    QVERIFY(rep->RecommendedStatisticsForDistribution.at("D"));
    QVERIFY(rep->RecommendedSyntheticDataGeneratorsForDistribution.at("D"));
    QCOMPARE(rep->DefaultStatisticName, std::string());
}

// Each row pairs a broken text with a part of the message the reader must give. Most rows change
// one fragment of a valid save, so only that defect can cause the error, and the expected path
// shows that the reader points at the right element.
void TestFitStatisticRepository::damagedFiles_data()
{
    Rep full;
    fill(full);
    const std::string good = saved(full);
    // An opened object with a valid format and version. Rows append their own members and the
    // closing brace, so the reader gets past the header and fails at the part under test.
    const std::string head = R"({"format": "OrvaneFitStatisticRepository", "version": 1, )";
    // Only the first occurrence is replaced, so the fragment must first appear at the place meant:
    // "chiSquareDistributed": true, for example, hits chi2, which is saved before cash. A fragment
    // that is gone, say after a change in the writer's spacing, stops the run with its text.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        const std::size_t at = s.find(from);
        if (at == std::string::npos)
            qFatal("fixture text not found: %s", from.c_str());
        return s.replace(at, from.size(), to);
    };
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("empty") << std::string() << "line 1";
    QTest::newRow("truncated") << good.substr(0, good.size() / 2) << "line";
    QTest::newRow("truncated near end") << good.substr(0, good.size() - 3) << "line";
    QTest::newRow("garbage") << std::string("\x01\xff garbage") << "line 1";
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it.
    // The string must be refused and not patched up.
    QTest::newRow("invalid utf-8 in a string") << replaced("\"cash\"", "\"ca\xc3\x28sh\"") << "line";
    QTest::newRow("other format") << std::string(R"({"format": "OrvaneRepositoryInventory", "version": 1})")
                                  << "format";
    // A file of a later version is refused even if the rest could be read, since saving it again
    // would drop what this version does not know.
    QTest::newRow("newer version") << replaced("\"version\": 1", "\"version\": 2") << "version: 2 is newer";
    // The number has 20 digits and exceeds even an unsigned 64-bit integer, whose maximum is
    // 18446744073709551615. It must be reported, not wrapped to some smaller version.
    QTest::newRow("huge version") << replaced("\"version\": 1", "\"version\": 99999999999999999999")
                                  << "version";
    QTest::newRow("missing statistics") << head + R"("syntheticDataGenerators": [], "distributions": []})"
                                        << "fitStatistics: missing";
    QTest::newRow("missing generators") << head + R"("fitStatistics": [], "distributions": []})"
                                        << "syntheticDataGenerators: missing";
    QTest::newRow("missing distributions") << head + R"("fitStatistics": [], "syntheticDataGenerators": []})"
                                           << "distributions: missing";
    QTest::newRow("missing name") << replaced("\"name\": \"cash\",", "") << "fitStatistics[1].name: missing";
    QTest::newRow("statistics not an array") << head + R"("fitStatistics": {}})" << "fitStatistics: expected an array";
    QTest::newRow("statistic not an object") << head + R"("fitStatistics": [7]})" << "fitStatistics[0]: expected";
    QTest::newRow("name wrong type") << replaced("\"name\": \"cash\"", "\"name\": 5")
                                     << "fitStatistics[1].name: expected a string";
    // There is no conversion between types: 1 does not pass as true, just as 5 does not pass as a
    // name and null not as an empty function name.
    QTest::newRow("flag wrong type") << replaced("\"chiSquareDistributed\": true", "\"chiSquareDistributed\": 1")
                                     << "fitStatistics[0].chiSquareDistributed";
    QTest::newRow("function wrong type") << replaced("\"statistic\": \"chiSquare\"", "\"statistic\": null")
                                         << "fitStatistics[0].functions.statistic";
    QTest::newRow("unknown normalization") << replaced("\"multiplicationFactor\"", "\"sometimes\"")
                                           << "fitStatistics[0].normalizationEffect";
    QTest::newRow("integer parameter not integer") << replaced("\"default\": 0,", "\"default\": 0.5,")
                                                   << "integerParameters[0].default";
    // This is 2 to the 64th minus 1, which fits an unsigned 64-bit integer but not a long. Read
    // carelessly it would turn into -1.
    QTest::newRow("integer parameter too large") << replaced("\"default\": 0,", "\"default\": 18446744073709551615,")
                                                 << "integerParameters[0].default";
    // With the maximum at -1 the default 0 lies above it. The message names the parameter as a
    // whole, because the fault is in how its values relate and not in one of them.
    QTest::newRow("limits crossed") << replaced("\"maximum\": 9223372036854775807", "\"maximum\": -1")
                                    << "integerParameters[0]: the limits";
    QTest::newRow("illegal statistic name") << replaced("\"name\": \"cash\"", "\"name\": \"ca sh\"")
                                            << "fitStatistics[1].name: \"ca sh\" is not a usable name";
    QTest::newRow("duplicate statistic") << replaced("\"name\": \"cash\"", "\"name\": \"chi2\"")
                                         << "fitStatistics[1].name: \"chi2\" is used twice";
    QTest::newRow("duplicate generator") << replaced("\"name\": \"gauss\"", "\"name\": \"poisson\"")
                                         << "syntheticDataGenerators[1].name";
    QTest::newRow("duplicate parameter") << replaced("\"name\": \"tiny\"", "\"name\": \"scale\"")
                                         << "realParameters[1].name";
    QTest::newRow("duplicate recommendation") << replaced("[\"cash\", \"chi2\"]", "[\"cash\", \"cash\"]")
                                              << "distributions[0].statistics[1]";
    QTest::newRow("recommendation not a string") << replaced("[\"cash\", \"chi2\"]", "[\"cash\", []]")
                                                 << "distributions[0].statistics[1]";
    // A function name may serve one kind only, and this holds within a single statistic as well.
    // The message names the kind that claimed it first.
    QTest::newRow("one function for two kinds") << replaced("\"derivative\": \"dChiSquare\"", "\"derivative\": \"chiSquare\"")
                                                << "fitStatistics[0].functions.derivative: \"chiSquare\" is already "
                                                   "the name of a statistic function";
    QTest::newRow("generator function as a statistic's")
        << replaced("\"function\": \"gaussData\"", "\"function\": \"chiSquareSqrt\"")
        << "syntheticDataGenerators[1].function: \"chiSquareSqrt\" is already the name of a square root vector function";
    // 4000 letters and a space make 4001 bytes, still under the limit of 4096, so the space is the
    // reason for the refusal. The message quotes 80 characters and an ellipsis, which keeps it
    // short.
    QTest::newRow("long name cut") << replaced("\"name\": \"cash\"", "\"name\": \"" + std::string(4000, 'c') + " \"")
                                   << "fitStatistics[1].name: \"" + QString(80, 'c') + QChar(0x2026) +
                                          "\" is not a usable name";
    // Names beyond the limit are refused with the reason, wherever the file holds one.
    const std::string huge(10 << 20, 'n');
    // 10 << 20 is 10485760, the length the message must give. The length is reported in full while
    // the name itself is cut to 80 characters.
    const QString hugeReason = "\"" + QString(80, 'n') + QChar(0x2026) + "\" is a name of 10485760 bytes, more than "
                                                                         "the 4096 a name may have";
    QTest::newRow("huge statistic name") << replaced("\"name\": \"cash\"", "\"name\": \"" + huge + "\"")
                                         << "fitStatistics[1].name: " + hugeReason;
    QTest::newRow("huge default statistic") << replaced("\"defaultStatistic\": \"chi2\"",
                                                        "\"defaultStatistic\": \"" + huge + "\"")
                                            << "defaultStatistic: " + hugeReason;
    QTest::newRow("huge goodness of fit statistic")
        << replaced("\"goodnessOfFitStatistic\": \"chi2\"", "\"goodnessOfFitStatistic\": \"" + huge + "\"")
        << "fitStatistics[0].goodnessOfFitStatistic: " + hugeReason;
    QTest::newRow("huge function name") << replaced("\"statistic\": \"chiSquare\"", "\"statistic\": \"" + huge + "\"")
                                        << "fitStatistics[0].functions.statistic: " + hugeReason;
    QTest::newRow("huge recommendation") << replaced("[\"cash\", \"chi2\"]", "[\"cash\", \"" + huge + "\"]")
                                         << "distributions[0].statistics[1]: " + hugeReason;
    // The array holds a single number of 400000 digits, beyond the range of any integer type or
    // double. The reader must answer with an error for element 0.
    QTest::newRow("huge array of numbers") << head + "\"fitStatistics\": [" + std::string(400000, '1') + "]}"
                                           << "fitStatistics[0]";
    // Builds 200001 elements of the wrong type. The expected message names element 0, so the first
    // error must be reported whatever follows.
    std::string many = head + "\"fitStatistics\": [";
    for (int i = 0; i < 200000; ++i)
        many += "0,";
    many += "0]}";
    QTest::newRow("huge array of wrong elements") << many << "fitStatistics[0]: expected an object";
    QTest::newRow("deep nesting") << head + "\"fitStatistics\": " + std::string(100000, '[') << "line 1";
}

// The counterpart to the two clash rows of damagedFiles_data(): sharing a function within one kind
// must not be taken for a clash.
void TestFitStatisticRepository::oneFunctionServesOneKind()
{
    Rep full;
    fill(full);
    std::string text = saved(full);
    // Two generators, or two statistics, may share a function of one kind, as the editors allow.
    const std::string from = "\"function\": \"gaussData\"";
    // gauss now names the same function as poisson, and the text must still be read without error.
    text.replace(text.find(from), from.size(), "\"function\": \"poissonData\"");
    std::unique_ptr<Rep> rep = fromText(text);
    QCOMPARE(QString::fromStdString(rep->readError()), QString());
    // chiSquare already serves chi2 as statistic function, so a generator may not have it. The
    // setter and the reader have to apply the same rule, or an edit could produce a file that
    // cannot be read back.
    QCOMPARE(rep->setSyntheticDataGeneratorFunctionName("gauss", "chiSquare"), ewFunctionWithSameNameDifferentTypeExists);
}

// Runs every row of the table twice over, so to speak: the message must contain the expected part,
// and the repository left behind must be an empty one.
void TestFitStatisticRepository::damagedFiles()
{
    QFETCH(std::string, bytes);
    QFETCH(QString, errorPart);
    std::unique_ptr<Rep> rep = fromText(bytes);
    QVERIFY2(QString::fromStdString(rep->readError()).contains(errorPart), rep->readError().c_str());
    // Nothing of a damaged file is kept, so no half-read repository can be saved over it.
    QVERIFY(rep->FitStatisticList.empty());
    QVERIFY(rep->SyntheticDataGeneratorList.empty());
    QVERIFY(rep->RecommendedStatisticsForDistribution.empty());
    QVERIFY(rep->RecommendedSyntheticDataGeneratorsForDistribution.empty());
    QCOMPARE(rep->DefaultStatisticName, std::string());
    QCOMPARE(rep->RepositoryPathAndFileName, std::string("Untitled"));
    std::string message;
    // checkRepository() answers true when it finds problems. An empty repository without a default
    // statistic has none, so what remains after a failed read is consistent.
    QVERIFY(!rep->checkRepository(message));
}

// Rows name an operation, up to two arguments and the expected answer as a plain number, where 0
// is success. Since the numbers are written out, a shifted enumerator value makes rows fail. 195
// is the answer to a function name already used for another kind.
void TestFitStatisticRepository::repositoryEdits_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<std::string>("first");
    QTest::addColumn<std::string>("second");
    QTest::addColumn<int>("code");
    QTest::newRow("rename statistic") << "renameStat" << std::string("cash") << std::string("cstat") << 0;
    // Renaming to the current name must succeed, although a plain search for the new name would
    // find it taken. repositoryEdits() also requires that nothing changes.
    QTest::newRow("rename statistic to itself") << "renameStat" << std::string("cash") << std::string("cash") << 0;
    QTest::newRow("rename statistic taken") << "renameStat" << std::string("cash") << std::string("chi2") << 197;
    QTest::newRow("rename statistic illegal") << "renameStat" << std::string("cash") << std::string("a b") << 32;
    QTest::newRow("rename statistic empty") << "renameStat" << std::string("cash") << std::string() << 32;
    QTest::newRow("rename missing statistic") << "renameStat" << std::string("nope") << std::string("x") << 198;
    QTest::newRow("function") << "setFunction" << std::string("cash") << std::string("cashNew") << 0;
    QTest::newRow("function cleared") << "setFunction" << std::string("cash") << std::string() << 0;
    QTest::newRow("function shared, same kind") << "setFunction" << std::string("cash") << std::string("chiSquare")
                                                << 0;
    QTest::newRow("function of another kind") << "setFunction" << std::string("cash") << std::string("dChiSquare")
                                              << 195;
    QTest::newRow("function of a generator") << "setFunction" << std::string("cash") << std::string("gaussData")
                                             << 195;
    QTest::newRow("function illegal") << "setFunction" << std::string("cash") << std::string("f(x)") << 32;
    QTest::newRow("function of missing statistic") << "setFunction" << std::string("nope") << std::string("f")
                                                   << 198;
    QTest::newRow("derivative as statistic's own kind") << "setDFunction" << std::string("cash")
                                                        << std::string("dChiSquare") << 0;
    QTest::newRow("derivative of another kind") << "setDFunction" << std::string("cash")
                                                << std::string("chiSquare") << 195;
    // cashStatistic belongs to cash itself. The clash counts all the same, so the check may not
    // leave out the statistic being edited.
    QTest::newRow("derivative named as the own statistic function") << "setDFunction" << std::string("cash")
                                                                    << std::string("cashStatistic") << 195;
    QTest::newRow("sqrt vector of another kind") << "setSqrtFunction" << std::string("cash")
                                                 << std::string("chiSquare") << 195;
    QTest::newRow("remove statistic") << "removeStat" << std::string("cash") << std::string() << 0;
    QTest::newRow("remove missing statistic") << "removeStat" << std::string("nope") << std::string() << 198;
    QTest::newRow("rename generator") << "renameGen" << std::string("gauss") << std::string("normal") << 0;
    QTest::newRow("rename generator taken") << "renameGen" << std::string("gauss") << std::string("poisson") << 197;
    // Statistics and generators have separate sets of names; only function names are compared
    // across both.
    QTest::newRow("rename generator to a statistic's name") << "renameGen" << std::string("gauss")
                                                            << std::string("chi2") << 0;
    QTest::newRow("rename generator illegal") << "renameGen" << std::string("gauss") << std::string("g.h") << 32;
    // The answers for a missing object differ: 198 for a statistic, 3 for renaming or removing a
    // generator or distribution, but 198 again for setting the function of a missing generator.
    // Callers that show these codes depend on the difference.
    QTest::newRow("rename missing generator") << "renameGen" << std::string("nope") << std::string("x") << 3;
    QTest::newRow("generator function") << "setGenFunction" << std::string("gauss") << std::string("normalData")
                                        << 0;
    QTest::newRow("generator function shared") << "setGenFunction" << std::string("gauss")
                                               << std::string("poissonData") << 0;
    QTest::newRow("generator function of a statistic") << "setGenFunction" << std::string("gauss")
                                                       << std::string("chiSquare") << 195;
    QTest::newRow("generator function of missing generator") << "setGenFunction" << std::string("nope")
                                                             << std::string("f") << 198;
    QTest::newRow("remove generator") << "removeGen" << std::string("gauss") << std::string() << 0;
    QTest::newRow("remove missing generator") << "removeGen" << std::string("nope") << std::string() << 3;
    QTest::newRow("rename distribution") << "renameDist" << std::string("Poisson") << std::string("Counts") << 0;
    QTest::newRow("rename distribution taken") << "renameDist" << std::string("Poisson")
                                               << std::string("noname0") << 197;
    QTest::newRow("rename distribution illegal") << "renameDist" << std::string("Poisson") << std::string("P P")
                                                 << 32;
    QTest::newRow("rename missing distribution") << "renameDist" << std::string("nope") << std::string("x") << 3;
    QTest::newRow("remove distribution") << "removeDist" << std::string("Poisson") << std::string() << 0;
    QTest::newRow("remove missing distribution") << "removeDist" << std::string("nope") << std::string() << 3;
}

// Runs one edit on a fresh fixture and checks it from three sides: the code, whether the
// repository changed exactly when it should, and whether the result can be saved and read again.
void TestFitStatisticRepository::repositoryEdits()
{
    QFETCH(QString, operation);
    QFETCH(std::string, first);
    QFETCH(std::string, second);
    QFETCH(int, code);
    Rep rep;
    fill(rep);
    // A deep copy is needed here, since it serves as the state to compare with after rep has been
    // edited in place.
    const Rep before(rep);
    EnErrorWarning answer = ewNotOk;
    if (operation == "renameStat")
        answer = rep.renameFitStatistic(first, second);
    else if (operation == "setFunction")
        answer = rep.setFitStatisticFunctionName(first, second);
    else if (operation == "setDFunction")
        answer = rep.setDFitStatisticFunctionName(first, second);
    else if (operation == "setSqrtFunction")
        answer = rep.setSquareRootVectorFunctionName(first, second);
    else if (operation == "removeStat")
        answer = rep.removeFitStatistic(first);
    else if (operation == "renameGen")
        answer = rep.renameSDGenerator(first, second);
    else if (operation == "setGenFunction")
        answer = rep.setSyntheticDataGeneratorFunctionName(first, second);
    else if (operation == "removeGen")
        answer = rep.removeSDGenerator(first);
    else if (operation == "renameDist")
        answer = rep.renameDistribution(first, second);
    else if (operation == "removeDist")
        answer = rep.removeDistribution(first);
    else
        QFAIL("unknown operation");
    QCOMPARE(int(answer), code);
    // A refused edit must leave no trace, not even a half-done rename, and so must a rename to the
    // same name. Every other accepted row has to make a visible difference, so a setter that
    // answers ewOk without acting is caught.
    if (code != ewOk || first == second)
        QVERIFY(rep == before);
    else
        QVERIFY(!(rep == before));
    // A distribution is a key in both maps, so a rename or removal must treat them alike. Unequal
    // sizes would mean that one map was forgotten.
    QCOMPARE(rep.RecommendedStatisticsForDistribution.size(),
             rep.RecommendedSyntheticDataGeneratorsForDistribution.size());
    // Whatever was accepted survives a save and a read.
    std::unique_ptr<Rep> reread = fromText(saved(rep));
    QVERIFY(reread->readError().empty());
    // After a removal rep still keeps the retired object while the reread repository has none, so
    // the comparison has to leave retired objects out.
    QVERIFY(*reread == rep);
}

// One table serves real and integer parameters. The text column is used by renames alone and the
// value column by the limit and default setters, with integer values given as doubles.
void TestFitStatisticRepository::parameterEdits_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<std::string>("name");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("code");
    QTest::newRow("rename real") << "renameReal" << std::string("scale") << std::string("factor") << 0.0 << 0;
    QTest::newRow("rename real to itself") << "renameReal" << std::string("scale") << std::string("scale") << 0.0
                                           << 0;
    QTest::newRow("rename real taken") << "renameReal" << std::string("scale") << std::string("tiny") << 0.0 << 142;
    // count exists as an integer parameter, yet the rename is accepted, because real and integer
    // parameters keep separate names. For the same reason an integer rename of scale, below, finds
    // nothing and gives 90.
    QTest::newRow("rename real to an integer's name") << "renameReal" << std::string("scale")
                                                      << std::string("count") << 0.0 << 0;
    QTest::newRow("rename real illegal") << "renameReal" << std::string("scale") << std::string("a=b") << 0.0 << 32;
    QTest::newRow("rename missing real") << "renameReal" << std::string("nope") << std::string("x") << 0.0 << 90;
    QTest::newRow("rename integer") << "renameInt" << std::string("count") << std::string("n") << 0.0 << 0;
    QTest::newRow("rename integer illegal") << "renameInt" << std::string("count") << std::string("") << 0.0 << 32;
    QTest::newRow("rename missing integer") << "renameInt" << std::string("scale") << std::string("x") << 0.0 << 90;
    QTest::newRow("real default") << "realDef" << std::string("scale") << std::string() << 2.5 << 0;
    // Every comparison with NaN is false, so a check written as "below the minimum or above the
    // maximum" would let it through. The setter must refuse it.
    QTest::newRow("real default NaN") << "realDef" << std::string("scale") << std::string() << double(NAN) << 3;
    QTest::newRow("real default of missing") << "realDef" << std::string("nope") << std::string() << 1.0 << 90;
    QTest::newRow("real min") << "realMin" << std::string("tiny") << std::string() << -1.0 << 0;
    // tiny has the default 5e-324, so a minimum of 1 would shut the default out. The setters
    // refuse such a limit and do not move the default to fit.
    QTest::newRow("real min above default") << "realMin" << std::string("tiny") << std::string() << 1.0 << 3;
    QTest::newRow("real max below default") << "realMax" << std::string("scale") << std::string() << 0.5 << 3;
    // scale has the default 1. A maximum of 0.5 was refused in the row above, but exactly 1 is
    // accepted, so the limits include their end points.
    QTest::newRow("real max equal default") << "realMax" << std::string("scale") << std::string() << 1.0 << 0;
    QTest::newRow("integer default") << "intDef" << std::string("count") << std::string() << 7.0 << 0;
    QTest::newRow("integer min above default") << "intMin" << std::string("count") << std::string() << 1.0 << 3;
    QTest::newRow("integer max") << "intMax" << std::string("count") << std::string() << 10.0 << 0;
    QTest::newRow("integer max of missing") << "intMax" << std::string("scale") << std::string() << 10.0 << 90;
}

// Works on the statistic itself, without the repository in between, and holds each edit to the
// same rule as repositoryEdits(): a refusal changes nothing and an accepted edit changes
// something.
void TestFitStatisticRepository::parameterEdits()
{
    QFETCH(QString, operation);
    QFETCH(std::string, name);
    QFETCH(std::string, text);
    QFETCH(double, value);
    QFETCH(int, code);
    Rep rep;
    fill(rep);
    CLFitStatistic* s = rep.fitStatistic("chi2");
    const CLFitStatistic before(*s);
    // Rows for real parameters may hold a value no integer can (nan); they do not use this one.
    const long longValue = value >= -1e18 && value <= 1e18 ? static_cast<long>(value) : 0;
    // The conversion above needs its range test because casting NaN, or a double beyond the range
    // of long, to an integer is undefined in C++. NaN fails both comparisons and becomes 0.
    EnErrorWarning answer = ewNotOk;
    if (operation == "renameReal")
        answer = s->renameRealParameter(name, text);
    else if (operation == "renameInt")
        answer = s->renameIntegerParameter(name, text);
    else if (operation == "realDef")
        answer = s->setRealParameterDefaultValue(name, value);
    else if (operation == "realMin")
        answer = s->setRealParameterMinValue(name, value);
    else if (operation == "realMax")
        answer = s->setRealParameterMaxValue(name, value);
    else if (operation == "intDef")
        answer = s->setIntegerParameterDefaultValue(name, longValue);
    else if (operation == "intMin")
        answer = s->setIntegerParameterMinValue(name, longValue);
    else if (operation == "intMax")
        answer = s->setIntegerParameterMaxValue(name, longValue);
    QCOMPARE(int(answer), code);
    // Rows for limits and defaults leave text empty, so name == text is true just for a rename to
    // the same name.
    if (code != ewOk || name == text)
        QVERIFY(*s == before);
    else
        QVERIFY(!(*s == before));
    if (operation == "renameReal" && code == ewOk && name != text) {
        // The limits travel with the name.
        QVERIFY(!s->StatRealParametersLimitsDefaults.count(name));
        QVERIFY(s->StatRealParametersLimitsDefaults.at(text) == before.StatRealParametersLimitsDefaults.at(name));
    }
}

// Renames must keep the objects and change only what names them. Code holding a pointer to a
// statistic, generator or list from before a rename goes on working, and every place that refers
// to the old name is brought up to date.
void TestFitStatisticRepository::identityAndReferencesAcrossRenames()
{
    Rep rep;
    fill(rep);
    CLFitStatistic* chi = rep.fitStatistic("chi2");
    CLSyntheticDataGenerator* poisson = rep.syntheticDataGenerator("poisson");
    std::list<std::string>* recommended = rep.RecommendedStatisticsForDistribution.at("Poisson");
    // chiSquare is also the function name of this very statistic. Names of statistics and of
    // functions are not compared with each other, so the rename is accepted.
    QCOMPARE(rep.renameFitStatistic("chi2", "chiSquare"), ewOk);
    QCOMPARE(rep.renameSDGenerator("poisson", "counts"), ewOk);
    QCOMPARE(rep.renameDistribution("Poisson", "Counting"), ewOk);
    QCOMPARE(rep.fitStatistic("chiSquare"), chi);
    QVERIFY(!rep.fitStatistic("chi2"));
    QCOMPARE(rep.syntheticDataGenerator("counts"), poisson);
    QVERIFY(!rep.syntheticDataGenerator("poisson"));
    // The list itself moves to the new key. A rename that made a new list would leave the pointer
    // taken above dangling or orphaned.
    QCOMPARE(rep.RecommendedStatisticsForDistribution.at("Counting"), recommended);
    QVERIFY(!rep.RecommendedStatisticsForDistribution.count("Poisson"));
    QVERIFY(!rep.RecommendedSyntheticDataGeneratorsForDistribution.count("Poisson"));
    // The references follow the new names.
    QCOMPARE(rep.DefaultStatisticName, std::string("chiSquare"));
    // chi2 named itself as goodness of fit statistic, so the rename has to update the renamed
    // statistic as well as the others.
    QCOMPARE(chi->goodnessOfFitStatisticName(), std::string("chiSquare"));
    QCOMPARE(rep.fitStatistic("cash")->parameterErrorStatisticName(), std::string("chiSquare"));
    // The new name takes the place of the old one in the list, since the order of recommendations
    // carries meaning.
    QCOMPARE(*recommended, (std::list<std::string>{"cash", "chiSquare"}));
    QCOMPARE(listOf(rep.RecommendedSyntheticDataGeneratorsForDistribution, "Counting"),
             std::list<std::string>{"counts"});
    std::string message;
    QVERIFY2(!rep.checkRepository(message), message.c_str());
}

// Follows the recommendations and the default through a series of removals and additions. The
// steps build on each other: each default expected here results from the lines before it.
void TestFitStatisticRepository::removalsDropRecommendations()
{
    Rep rep;
    fill(rep);
    QCOMPARE(rep.removeFitStatistic("cash"), ewOk);
    QCOMPARE(rep.removeSDGenerator("poisson"), ewOk);
    QVERIFY(!rep.fitStatistic("cash"));
    QCOMPARE(listOf(rep.RecommendedStatisticsForDistribution, "Poisson"), std::list<std::string>{"chi2"});
    QVERIFY(listOf(rep.RecommendedSyntheticDataGeneratorsForDistribution, "Poisson").empty());
    std::string message;
    QVERIFY2(!rep.checkRepository(message), message.c_str());
    // A removed default passes to the first statistic left, or to none.
    addStatistic(rep, "later", "laterStatistic");
    QCOMPARE(rep.DefaultStatisticName, std::string("chi2"));
    // The new default must be the first real statistic. With a null entry at the front, taking the
    // first element blindly would dereference null.
    rep.FitStatisticList.push_front(nullptr);
    QCOMPARE(rep.removeFitStatistic("chi2"), ewOk);
    QCOMPARE(rep.DefaultStatisticName, std::string("later"));
    QCOMPARE(rep.removeFitStatistic("later"), ewOk);
    QCOMPARE(rep.DefaultStatisticName, std::string());
    // With no statistic left an empty default is no problem; consistencyCheck() shows that the
    // same empty default is one when statistics exist.
    QVERIFY(!rep.checkRepository(message));
    // The first statistic added, or one added while the default names none, becomes the default.
    addStatistic(rep, "first", "firstStatistic");
    QCOMPARE(rep.DefaultStatisticName, std::string("first"));
    addStatistic(rep, "second", "secondStatistic");
    QCOMPARE(rep.DefaultStatisticName, std::string("first"));
    // The setter accepts a name that no statistic has. The next addition must notice that the
    // default leads nowhere and take its place, whereas adding "second" above left a valid default
    // alone.
    rep.setDefaultStatisticName("gone");
    addStatistic(rep, "third", "thirdStatistic");
    QCOMPARE(rep.DefaultStatisticName, std::string("third"));
    QVERIFY2(!rep.checkRepository(message), message.c_str());
}

// An add passes ownership only when it answers ewOk. The test goes through the refusals and one
// success for statistics, then for generators, and frees by hand exactly those objects that were
// refused.
void TestFitStatisticRepository::ownership()
{
    Rep rep;
    fill(rep);
    // Refused additions stay the caller's (the sanitizer sees a leak or a double free otherwise).
    auto refuse = [&rep](CLFitStatistic* s, EnErrorWarning expected) {
        const EnErrorWarning answer = rep.addFitStatistic(s);
        // This is right only after a refusal. Had the repository taken the statistic, the
        // destructor of rep would free it a second time.
        delete s;
        return answer == expected;
    };
    // Function names are set through a scratch repository, then the statistic is copied out.
    auto named = [](const std::string& name, const std::string& f, const std::string& d) {
        Rep scratch;
        // A scratch statistic needs a usable name to be added, so "x" replaces an empty one. The
        // requested name, even an empty one, is put on the copy afterwards, which lets the add
        // under test judge it.
        addStatistic(scratch, name.empty() ? "x" : name, f);
        scratch.setDFitStatisticFunctionName(name.empty() ? "x" : name, d);
        auto* s = new CLFitStatistic;
        *s = *scratch.FitStatisticList.front();
        s->setName(name);
        return s;
    };
    QVERIFY(rep.addFitStatistic(nullptr) == ewNotOk);
    QVERIFY(refuse(named("chi2", "", ""), ewThereIsAlreadySuchAStatistic));
    QVERIFY(refuse(named("", "", ""), ewIllegalName));
    // dChiSquare is the derivative function of chi2, so it cannot be a statistic function here.
    // The new name "other" is fine, which leaves the function as the sole reason for the refusal.
    QVERIFY(refuse(named("other", "dChiSquare", ""), ewFunctionWithSameNameDifferentTypeExists));
    QCOMPARE(rep.FitStatisticList.size(), std::size_t(2));
    CLFitStatistic* taken = named("other", "chiSquare", "dChiSquare");
    QCOMPARE(rep.addFitStatistic(taken), ewOk);
    QCOMPARE(rep.fitStatistic("other"), taken);
    // The same pointer is offered twice, and the answer is ewNotOk instead of the one for a taken
    // name. The difference matters: a caller that deletes a refused duplicate would here free an
    // object the repository owns.
    QCOMPARE(rep.addFitStatistic(taken), ewNotOk);

    auto gen = [](const std::string& name, const std::string& f) {
        auto* g = new CLSyntheticDataGenerator;
        g->setName(name);
        g->setGeneratorName(f);
        return g;
    };
    auto refuseGen = [&rep](CLSyntheticDataGenerator* g, EnErrorWarning expected) {
        const EnErrorWarning answer = rep.addSDGenerator(g);
        delete g;
        return answer == expected;
    };
    QVERIFY(rep.addSDGenerator(nullptr) == ewNotOk);
    // Generators answer a taken name with the same code as statistics do.
    QVERIFY(refuseGen(gen("gauss", "x"), ewThereIsAlreadySuchAStatistic));
    QVERIFY(refuseGen(gen("a b", "x"), ewIllegalName));
    QVERIFY(refuseGen(gen("g2", "chiSquare"), ewFunctionWithSameNameDifferentTypeExists));
    CLSyntheticDataGenerator* g = gen("g2", "gaussData");
    QCOMPARE(rep.addSDGenerator(g), ewOk);
    QCOMPARE(rep.syntheticDataGenerator("g2"), g);
    // New generators go to the end of the list, so the saved order follows the order of adding.
    QCOMPARE(rep.SyntheticDataGeneratorList.back(), g);
    // Lookups of absent names answer null, also with null entries in the lists.
    rep.FitStatisticList.push_front(nullptr);
    rep.SyntheticDataGeneratorList.push_front(nullptr);
    QVERIFY(!rep.fitStatistic("absent"));
    QVERIFY(!rep.syntheticDataGenerator("absent"));
    QVERIFY(rep.fitStatistic("cash"));
}

// Uses a statistic outside any repository, as these setters need none. The second argument of the
// two flag setters decides whether the related name is adjusted along with the flag.
void TestFitStatisticRepository::flagsAdjustRelatedNames()
{
    CLFitStatistic s;
    s.setName("own");
    s.setMayBeParameterErrorStatistic(true, true);
    QCOMPARE(s.parameterErrorStatisticName(), std::string("own"));
    // The own name is withdrawn together with the flag, since a statistic that may not serve as
    // parameter error statistic cannot point to itself as one. A foreign name, as the next lines
    // show, stays in both directions.
    s.setMayBeParameterErrorStatistic(false, true);
    QCOMPARE(s.parameterErrorStatisticName(), std::string());
    s.setParameterErrorStatisticName("other");
    s.setMayBeParameterErrorStatistic(true, true);
    QCOMPARE(s.parameterErrorStatisticName(), std::string("other"));
    s.setMayBeParameterErrorStatistic(false, true);
    QCOMPARE(s.parameterErrorStatisticName(), std::string("other"));
    QVERIFY(!s.mayBeParameterErrorStatistic());
    // With false as second argument only the flag changes and the goodness of fit name stays
    // empty. The repeated call with true fills it in, although the flag was already set.
    s.setHasChiSquareDistributionAtLeastAsymptotically(true, false);
    QVERIFY(s.hasChiSquareDistributionAtLeastAsymptotically());
    QCOMPARE(s.goodnessOfFitStatisticName(), std::string());
    s.setHasChiSquareDistributionAtLeastAsymptotically(true, true);
    QCOMPARE(s.goodnessOfFitStatisticName(), std::string("own"));
    s.setNormalizationEffect(static_cast<CLFitStatistic::EnEffectOfNormalization>(2));
    QCOMPARE(s.normalizationEffect(), CLFitStatistic::NORMNoEffect);
    // New parameters with illegal names or crossed limits are not taken.
    s.addRealParameter("ok", 0, -DBL_MAX, DBL_MAX);
    s.addRealParameter("ok", 5, 5, 5);
    s.addRealParameter("crossed", 2, 0, 1);
    s.addRealParameter("not a name", 0, 0, 0);
    s.addIntegerParameter("n", 0, -LONG_MAX, LONG_MAX);
    // The list starts with a foreign entry to show that the call replaces the content and does not
    // append to it.
    std::list<std::string> names{"stale"};
    s.obtainRealParametersNameList(names);
    QCOMPARE(names, std::list<std::string>{"ok"});
    QCOMPARE(s.StatRealParametersLimitsDefaults.at("ok").defValue, 0.0);
    s.obtainIntegerParametersNameList(names);
    QCOMPARE(names, std::list<std::string>{"n"});
    s.removeIntegerParameter("n");
    // Removing a parameter that is already gone does nothing, so callers need no test beforehand.
    s.removeIntegerParameter("n");
    s.obtainIntegerParametersNameList(names);
    QVERIFY(names.empty());
}

// Takes one list through every operation in sequence, so each expected order is the start of the
// next step. In this family of calls the distribution comes first and the name second, while the
// recommend calls have it the other way round.
void TestFitStatisticRepository::recommendations()
{
    Rep rep;
    fill(rep);
    addStatistic(rep, "third", "thirdStatistic");
    rep.recommendAdditionalStatisticForDistribution("third", "Poisson");
    rep.recommendAdditionalStatisticForDistribution("third", "Poisson");   // already there
    rep.recommendAdditionalStatisticForDistribution("absent", "Poisson");  // no such statistic
    rep.recommendAdditionalStatisticForDistribution("chi2", "absent");     // no such distribution
    // Looking up a map with the index operator creates the key. A recommendation for an unknown
    // distribution must not do that, as the key would then exist in one map only.
    QVERIFY(!rep.RecommendedStatisticsForDistribution.count("absent"));
    typedef std::list<std::string> L;
    auto stats = [&rep] { return listOf(rep.RecommendedStatisticsForDistribution, "Poisson"); };
    QCOMPARE(stats(), (L{"cash", "chi2", "third"}));
    rep.moveToFrontRecommendStatisticSDGForDistribution("Poisson", "third", true);
    QCOMPARE(stats(), (L{"third", "cash", "chi2"}));
    rep.moveToEndRecommendStatisticSDGForDistribution("Poisson", "third", true);
    QCOMPARE(stats(), (L{"cash", "chi2", "third"}));
    rep.moveUpRecommendStatisticSDGForDistribution("Poisson", "chi2", true);
    QCOMPARE(stats(), (L{"chi2", "cash", "third"}));
    // chi2 already stands first, so moving it up again changes nothing. The same holds below for
    // moving the last entry, third, down; neither wraps round.
    rep.moveUpRecommendStatisticSDGForDistribution("Poisson", "chi2", true);
    QCOMPARE(stats(), (L{"chi2", "cash", "third"}));
    rep.moveDownRecommendStatisticSDGForDistribution("Poisson", "chi2", true);
    QCOMPARE(stats(), (L{"cash", "chi2", "third"}));
    rep.moveDownRecommendStatisticSDGForDistribution("Poisson", "third", true);
    QCOMPARE(stats(), (L{"cash", "chi2", "third"}));
    rep.moveDownRecommendStatisticSDGForDistribution("Poisson", "absent", true);
    // The bool chooses the list: the generator list has no "chi2" and stays as it was.
    rep.moveToFrontRecommendStatisticSDGForDistribution("Poisson", "chi2", false);
    QCOMPARE(stats(), (L{"cash", "chi2", "third"}));
    rep.doNotRecommendStatisticSDGForDistribution("Poisson", "chi2", true);
    QCOMPARE(stats(), (L{"cash", "third"}));
    rep.doNotRecommendStatisticSDGForDistribution("Poisson", "poisson", false);
    QVERIFY(listOf(rep.RecommendedSyntheticDataGeneratorsForDistribution, "Poisson").empty());
    // A null list is made when something is recommended.
    delete rep.RecommendedSyntheticDataGeneratorsForDistribution["noname0"];
    rep.RecommendedSyntheticDataGeneratorsForDistribution["noname0"] = nullptr;
    // Moving and withdrawing must cope with a null list as well as with a name that is not in it.
    // Only the recommendation below makes the list.
    rep.moveUpRecommendStatisticSDGForDistribution("noname0", "gauss", false);
    rep.doNotRecommendStatisticSDGForDistribution("noname0", "gauss", false);
    rep.recommendAdditionalSDGeneratorForDistribution("gauss", "noname0");
    QCOMPARE(listOf(rep.RecommendedSyntheticDataGeneratorsForDistribution, "noname0"), L{"gauss"});
}

// Shows how names for new distributions are made and that both maps follow each rename and
// removal.
void TestFitStatisticRepository::distributions()
{
    Rep rep;
    // The caller owns the returned list, hence the unique_ptr. Without any distribution the answer
    // is null and not an empty list.
    std::unique_ptr<std::list<std::string>> none(rep.possibleDistributions());
    QVERIFY(!none);
    QCOMPARE(rep.addNewDistribution(), std::string("noname0"));
    QCOMPARE(rep.addNewDistribution(), std::string("noname1"));
    QCOMPARE(rep.renameDistribution("noname0", "alpha"), ewOk);
    // noname0 became free through the rename to alpha, so the lowest free number is used again:
    // the name is noname0 although noname1 exists.
    QCOMPARE(rep.addNewDistribution(), std::string("noname0"));
    QCOMPARE(rep.renameDistribution("noname0", "Zeta"), ewOk);
    std::unique_ptr<std::list<std::string>> names(rep.possibleDistributions());
    QVERIFY(names);
    // The order is that of the map, by byte value: "Z" comes before "a", so Zeta precedes alpha.
    QCOMPARE(*names, (std::list<std::string>{"Zeta", "alpha", "noname1"}));
    QCOMPARE(rep.removeDistribution("alpha"), ewOk);
    QVERIFY(!rep.RecommendedStatisticsForDistribution.count("alpha"));
    QVERIFY(!rep.RecommendedSyntheticDataGeneratorsForDistribution.count("alpha"));
    QCOMPARE(rep.RecommendedStatisticsForDistribution.size(), std::size_t(2));
    QCOMPARE(rep.RecommendedSyntheticDataGeneratorsForDistribution.size(), std::size_t(2));
}

// Each row names one way to break the fixture and a part of the message it must cause. Messages
// are HTML with names in bold, so a name containing markup characters has to appear escaped.
void TestFitStatisticRepository::consistencyCheck_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("no function") << "noFunction" << "<b>cash</b> has no function name";
    QTest::newRow("generator without function") << "noGeneratorFunction"
                                                << "generator <b>gauss</b> has no function name";
    QTest::newRow("missing goodness of fit statistic") << "goodness" << "statistic <b>gone</b> of <b>cash</b> does not exist";
    QTest::newRow("goodness of fit not chi-square") << "goodnessNotChi" << "is not chi-square distributed";
    QTest::newRow("parameter error statistic not allowed") << "errorNotAllowed"
                                                           << "may not be used as parameter error statistic";
    QTest::newRow("default missing") << "default" << "default fit statistic <b>gone</b> does not exist";
    QTest::newRow("no default") << "noDefault" << "No default fit statistic";
    QTest::newRow("duplicate names") << "duplicate" << "several fit statistics named <b>chi2</b>";
    QTest::newRow("function kinds clash") << "clash"
                                         << "<b>cashStatistic</b> of <b>gauss</b> is used as synthetic data "
                                            "generator function and by <b>cash</b> as statistic function";
    QTest::newRow("recommendation missing") << "recommendation" << "<b>ghost</b> recommended for <b>Poisson</b>";
    QTest::newRow("distribution in one map only") << "oneMap" << "<b>lonely</b> is missing";
    QTest::newRow("names are escaped") << "escaped" << "&lt;x&amp;y&gt;";
}

void TestFitStatisticRepository::consistencyCheck()
{
    QFETCH(QString, breakage);
    QFETCH(QString, messagePart);
    Rep rep;
    fill(rep);
    std::string message;
    // The fixture must pass first, or a row could succeed through a problem that was there before
    // the breakage. The message must also stay untouched when nothing is found.
    QVERIFY2(!rep.checkRepository(message), message.c_str());
    QCOMPARE(message, std::string());
    CLFitStatistic* cash = rep.fitStatistic("cash");
    // Several branches go round the repository on purpose. Calling setName() or setGeneratorName()
    // on the object, or writing to the maps, skips the checks by which the repository refuses
    // duplicates, clashes and one-sided distributions.
    if (breakage == "noFunction")
        rep.setFitStatisticFunctionName("cash", "");
    else if (breakage == "noGeneratorFunction")
        rep.setSyntheticDataGeneratorFunctionName("gauss", "");
    else if (breakage == "goodness")
        cash->setGoodnessOfFitStatisticName("gone");
    else if (breakage == "goodnessNotChi")
        cash->setGoodnessOfFitStatisticName("cash");
    else if (breakage == "errorNotAllowed")
        cash->setParameterErrorStatisticName("cash");
    else if (breakage == "default")
        rep.setDefaultStatisticName("gone");
    else if (breakage == "noDefault")
        rep.setDefaultStatisticName("");
    else if (breakage == "duplicate")
        cash->setName("chi2");
    else if (breakage == "clash")
        rep.syntheticDataGenerator("gauss")->setGeneratorName("cashStatistic");
    else if (breakage == "recommendation")
        rep.RecommendedStatisticsForDistribution.at("Poisson")->push_back("ghost");
    else if (breakage == "oneMap")
        rep.RecommendedStatisticsForDistribution["lonely"] = nullptr;
    else if (breakage == "escaped")
        rep.setDefaultStatisticName("<x&y>");
    QVERIFY(rep.checkRepository(message));
    QVERIFY2(QString::fromStdString(message).contains(messagePart), message.c_str());
    // A second call appends to what the caller passes.
    std::string more = "before";
    // The report adds to the caller's string with a line break tag in between, so reports can be
    // collected in one text. A caller that reuses a string has to empty it first.
    QVERIFY(rep.checkRepository(more));
    QVERIFY(QString::fromStdString(more).startsWith("before<br>"));
}


// Pins the full report of a repository with many faults, including the order: statistics as
// listed, then generators, clashes of function kinds, the default, and the distributions. The
// statistics map is walked before the generators map, so Omega comes ahead of Beta.
void TestFitStatisticRepository::consistencyCheckNamesEveryProblemInOrder()
{
    Rep rep;
    auto statistic = [&rep](const std::string& name, CLFitStatistic::EnFunctionKind kind, const std::string& function) {
        // The statistic is put straight into the list because addFitStatistic() would refuse bad
        // and repeated names. The repository owns it from here on.
        rep.FitStatisticList.push_back(looseStatistic(name, kind, function));
        return rep.FitStatisticList.back();
    };
    CLFitStatistic* chi = statistic("chi2", CLFitStatistic::fkStatistic, "chiSquare");
    chi->setHasChiSquareDistributionAtLeastAsymptotically(true, false);
    // The default 5 lies above the maximum 1, which addRealParameter() would not accept, so the
    // entry is written to the map directly.
    chi->StatRealParametersLimitsDefaults["scale"] = {5, 0, 1};
    statistic("bad name", CLFitStatistic::fkStatistic, "badStatistic");
    // One statistic with several faults: it repeats the name chi2, has a derivative function but
    // no statistic function, and uses for that derivative the name chiSquare, which the first chi2
    // has as statistic function. The next line adds a default below its minimum.
    CLFitStatistic* twin = statistic("chi2", CLFitStatistic::fkDerivative, "chiSquare");
    twin->StatIntegerParametersLimitsDefaults["count"] = {-1, 0, 10};
    CLFitStatistic* cash = statistic("cash", CLFitStatistic::fkStatistic, "cashStatistic");
    cash->setGoodnessOfFitStatisticName("gone");
    cash->setParameterErrorStatisticName("cash");
    CLFitStatistic* poor = statistic("poor", CLFitStatistic::fkStatistic, "poorStatistic");
    poor->setGoodnessOfFitStatisticName("cash");
    poor->setParameterErrorStatisticName("ghost");
    auto generator = [&rep](const std::string& name, const std::string& function) {
        auto* g = new CLSyntheticDataGenerator;
        g->setName(name);
        g->setGeneratorName(function);
        rep.SyntheticDataGeneratorList.push_back(g);
    };
    generator("gauss", "gaussData");
    generator("bad/generator", "badData");
    generator("gauss", "");
    generator("poisson", "cashStatistic");
    // The same function for the same kind is no clash.
    generator("gamma", "gaussData");
    rep.DefaultStatisticName = "gone";
    auto recommend = [](Rep::RecommendationMap& map, const std::string& distribution,
                        std::list<std::string>* names) { map[distribution] = names; };
    // Alpha and Omega are keys of the statistics map alone, Beta and Zeta of the generators map
    // alone, and Mid of both. Mid therefore draws no complaint about a missing distribution, only
    // about the unknown generator. The lists pass to the repository.
    recommend(rep.RecommendedStatisticsForDistribution, "Alpha", new std::list<std::string>{"chi2", "nobody"});
    recommend(rep.RecommendedStatisticsForDistribution, "Mid", new std::list<std::string>{"cash"});
    recommend(rep.RecommendedStatisticsForDistribution, "Omega", nullptr);
    recommend(rep.RecommendedSyntheticDataGeneratorsForDistribution, "Beta", new std::list<std::string>{"gauss"});
    recommend(rep.RecommendedSyntheticDataGeneratorsForDistribution, "Mid", new std::list<std::string>{"nothing"});
    recommend(rep.RecommendedSyntheticDataGeneratorsForDistribution, "Zeta", new std::list<std::string>);

    const QStringList expected = {
        "The real parameter <b>scale</b> of <b>chi2</b> has a default value outside its limits.",
        "The fit statistic name <b>bad name</b> is not a usable name.",
        "There are several fit statistics named <b>chi2</b>.",
        "The fit statistic <b>chi2</b> has no function name.",
        "The integer parameter <b>count</b> of <b>chi2</b> has a default value outside its limits.",
        "The goodness of fit statistic <b>gone</b> of <b>cash</b> does not exist.",
        "The parameter error statistic <b>cash</b> of <b>cash</b> may not be used as parameter error statistic.",
        "The goodness of fit statistic <b>cash</b> of <b>poor</b> is not chi-square distributed.",
        "The parameter error statistic <b>ghost</b> of <b>poor</b> does not exist.",
        "The synthetic data generator name <b>bad/generator</b> is not a usable name.",
        "There are several synthetic data generators named <b>gauss</b>.",
        "The synthetic data generator <b>gauss</b> has no function name.",
        "The function <b>chiSquare</b> of <b>chi2</b> is used as derivative function and by <b>chi2</b> as "
        "statistic function.",
        "The function <b>cashStatistic</b> of <b>poisson</b> is used as synthetic data generator function and by "
        "<b>cash</b> as statistic function.",
        "The default fit statistic <b>gone</b> does not exist.",
        "The distribution <b>Alpha</b> is missing from one of the recommendation lists.",
        "The fit statistic <b>nobody</b> recommended for <b>Alpha</b> does not exist.",
        "The distribution <b>Omega</b> is missing from one of the recommendation lists.",
        "The distribution <b>Beta</b> is missing from one of the recommendation lists.",
        "The synthetic data generator <b>nothing</b> recommended for <b>Mid</b> does not exist.",
        "The distribution <b>Zeta</b> is missing from one of the recommendation lists."};
    std::string message;
    QVERIFY(rep.checkRepository(message));
    // Splitting at the separator and comparing whole lists also fails on an extra, missing or
    // misplaced message, which a search for parts would overlook.
    QCOMPARE(QString::fromStdString(message).split("<br>"), expected);
}

// The report may not grow with the input. The rows try very long names and very many problems,
// with the counts around the limit of 50 checked one by one.
void TestFitStatisticRepository::consistencyReportIsBounded_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<int>("unknownNames"); // how many unknown statistics are recommended besides
    QTest::addColumn<QString>("messagePart");
    const QString cut = QString(80, 'z') + QChar(0x2026);
    QTest::newRow("huge default statistic") << "default" << 0
                                            << "The default fit statistic <b>" + cut + "</b> does not exist.";
    QTest::newRow("goodness of fit statistic at the name limit")
        << "goodness" << 0 << "The goodness of fit statistic <b>" + cut + "</b> of <b>cash</b> does not exist.";
    QTest::newRow("huge recommended name") << "recommended" << 0
                                           << "The fit statistic <b>" + cut + "</b> recommended for";
    // 79 letters and "<" make 80 characters, so the cut falls right after the "<", which is then
    // written as "&lt;". Cutting after the escaping would leave a broken entity at the end.
    QTest::newRow("names cut before they are escaped") << "escaped" << 0 << "<b>" + QString(79, 'z') + "&lt;" + QChar(0x2026) + "</b>";
    // Of 10000 problems 50 are listed, which leaves 9950 for the closing line. With 51 the rest is
    // 1 and the singular is used; with exactly 50 there is no closing line and unknown49 is still
    // listed.
    QTest::newRow("many problems") << "" << 10000 << QString(QChar(0x2026)) + " and 9950 more problems.";
    QTest::newRow("one problem past the list") << "" << 51 << QString(QChar(0x2026)) + " and 1 more problem.";
    QTest::newRow("a full list has no tail") << "" << 50 << "<b>unknown49</b> recommended";
}

void TestFitStatisticRepository::consistencyReportIsBounded()
{
    QFETCH(QString, breakage);
    QFETCH(int, unknownNames);
    QFETCH(QString, messagePart);
    Rep rep;
    fill(rep);
    if (breakage == "default") // as no reader or setter lets it in, but a report must cope with it
        rep.DefaultStatisticName = std::string(10 << 20, 'z');
    else if (breakage == "goodness")
        rep.fitStatistic("cash")->setGoodnessOfFitStatisticName(std::string(csMaxNameLength, 'z'));
    else if (breakage == "recommended")
        rep.RecommendedStatisticsForDistribution.at("Poisson")->push_back(std::string(10 << 20, 'z'));
    else if (breakage == "escaped")
        rep.DefaultStatisticName = std::string(79, 'z') + "<" + std::string(4000, 'z');
    // The names go into the list directly, since a recommendation for an unknown statistic would
    // be ignored. Each of them gives one problem, so without another breakage unknownNames is the
    // total.
    for (int i = 0; i < unknownNames; ++i)
        rep.RecommendedStatisticsForDistribution.at("Poisson")->push_back("unknown" + std::to_string(i));
    std::string message;
    QVERIFY(rep.checkRepository(message));
    const QString text = QString::fromStdString(message);
    QVERIFY2(text.contains(messagePart), qPrintable(text.left(2000)));
    // At most 50 problems and a closing line, each name cut to about 80 bytes.
    QVERIFY2(text.split("<br>").size() <= 51, qPrintable(QString::number(text.split("<br>").size())));
    // A name of 10485760 bytes printed even once would exceed this by far, so the bound shows that
    // names are cut everywhere they appear.
    QVERIFY2(message.size() < 20000, qPrintable(QString::number(message.size())));
    // The closing line must be there exactly when more than 50 problems exist; both a missing and
    // a needless one fail.
    QCOMPARE(text.endsWith("more problems.") || text.endsWith("more problem."), unknownNames > 50);
}

// Limits are given as doubles for both kinds of parameter, and the answers through the
// enumerators. The rows cover a taken name, unusable names, a default outside the limits on either
// side, and NaN.
void TestFitStatisticRepository::parameterAdditions_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<std::string>("name");
    QTest::addColumn<double>("def");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("code");
    QTest::newRow("real") << true << std::string("noname0") << 0.0 << -DBL_MAX << DBL_MAX << int(ewOk);
    QTest::newRow("real taken") << true << std::string("scale") << 0.0 << -1.0 << 1.0 << int(ewThereIsAlreadySuchParameter);
    QTest::newRow("real illegal") << true << std::string("a b") << 0.0 << -1.0 << 1.0 << int(ewIllegalName);
    QTest::newRow("real empty name") << true << std::string() << 0.0 << -1.0 << 1.0 << int(ewIllegalName);
    QTest::newRow("real crossed") << true << std::string("x") << 2.0 << 0.0 << 1.0 << int(ewNotOk);
    QTest::newRow("real NaN") << true << std::string("x") << double(NAN) << 0.0 << 1.0 << int(ewNotOk);
    QTest::newRow("real named as an integer") << true << std::string("count") << 0.0 << 0.0 << 0.0 << int(ewOk);
    QTest::newRow("integer") << false << std::string("noname0") << 0.0 << -double(LONG_MAX) << double(LONG_MAX)
                             << int(ewOk);
    QTest::newRow("integer taken") << false << std::string("count") << 0.0 << 0.0 << 0.0
                                   << int(ewThereIsAlreadySuchParameter);
    QTest::newRow("integer illegal") << false << std::string("n=1") << 0.0 << 0.0 << 0.0 << int(ewIllegalName);
    QTest::newRow("integer crossed") << false << std::string("n") << 0.0 << 1.0 << 5.0 << int(ewNotOk);
}

void TestFitStatisticRepository::parameterAdditions()
{
    QFETCH(bool, real);
    QFETCH(std::string, name);
    QFETCH(double, def);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, code);
    Rep rep;
    fill(rep);
    CLFitStatistic* s = rep.fitStatistic("chi2");
    // The edit is handed over as a function together with the code it must answer, so the check
    // can look at the repository around the call. The codes are passed as int.
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(
        rep,
        [&] {
            if (real)
                return int(s->addRealParameter(name, def, low, high));
            // Integer limits at the extremes of long go through a double only when they fit it.
            const long l = low <= -double(LONG_MAX) ? -LONG_MAX : long(low);
            // With a 64-bit long, double(LONG_MAX) rounds up to 2 to the 63rd, one more than a
            // long can hold, and converting it back would be undefined. The comparison with >=
            // catches that value and uses LONG_MAX itself; the line above does the same at the
            // lower end.
            const long h = high >= double(LONG_MAX) ? LONG_MAX : long(high);
            return int(s->addIntegerParameter(name, long(def), l, h));
        },
        code));
    if (code == ewOk)
        QVERIFY((real ? s->StatRealParametersLimitsDefaults.count(name) : s->StatIntegerParametersLimitsDefaults.count(name)));
}

// Removed statistics and generators are kept by the repository instead of being freed, so pointers
// taken before the removal can still be read as long as the repository lives.
void TestFitStatisticRepository::removedObjectsAreRetired()
{
    Rep rep;
    fill(rep);
    CLFitStatistic* cash = rep.fitStatistic("cash");
    CLSyntheticDataGenerator* gauss = rep.syntheticDataGenerator("gauss");
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(rep, [&] { return int(rep.removeFitStatistic("cash")); }, ewOk));
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(rep, [&] { return int(rep.removeSDGenerator("gauss")); }, ewOk));
    QCOMPARE(rep.retiredObjects().size(), std::size_t(2));
    // Still readable by an editor bound to them (the sanitizer sees a use after free otherwise),
    // neither found nor saved, and their names are free again.
    QCOMPARE(cash->name(), std::string("cash"));
    QCOMPARE(gauss->name(), std::string("gauss"));
    QVERIFY(!rep.fitStatistic("cash"));
    // The quotes are part of the search, so only the exact name counts. It must be gone from every
    // place in the text, the recommendations included.
    QVERIFY(saved(rep).find("\"cash\"") == std::string::npos);
    QVERIFY(addStatistic(rep, "cash", "cashAgain"));
    // The old object still occupies its memory, so the new cash must have another address and
    // cannot be mistaken for it.
    QVERIFY(rep.fitStatistic("cash") != cash);
    // An assignment replaces every statistic: the old ones are retired too.
    CLFitStatistic* chi = rep.fitStatistic("chi2");
    Rep other;
    rep = other;
    QCOMPARE(chi->name(), std::string("chi2"));
    // Two objects were retired by the removals. The assignment adds the three that were left,
    // chi2, the new cash and poisson, which makes at least 5.
    QVERIFY(rep.retiredObjects().size() >= std::size_t(5));
    QVERIFY(rep.FitStatisticList.empty());
}

// Supplies main() with a core application and no GUI, so the tests run without a display. The moc
// output has to be included after the class because the class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_GUILESS_MAIN(TestFitStatisticRepository)
#include "tst_fitstatisticrepository.moc"
