#include "JsonFile.h"
#include "ProtoModelRepository.h"
#include "TestSettings.h"

#include <QtTest>
#include <charconv>
#include <sstream>

using namespace OrvaneNamespace;

static json::object readDocument(const std::string& text, std::string* error = nullptr)
{
    std::istringstream in(text);
    CLJsonReader r;
    r.parseDocument(in, "Test", 1);
    if (error)
        *error = r.error();
    return r.root();
}

class TestJsonFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbersReadExactly_data();
    void numbersReadExactly();
    void savedNumbersReadBackTheSame();
    void prettyPrintIsStable();
    void fuzzFoundRepositoryRoundTrips();
};

void TestJsonFile::numbersReadExactly_data()
{
    QTest::addColumn<QString>("text");
    // Texts on which a one-ulp error of a fast conversion shows.
    QTest::newRow("found by fuzzing") << "-1.797693134862315e+78";
    QTest::newRow("max") << "1.7976931348623157e308";
    QTest::newRow("min normal") << "2.2250738585072014e-308";
    QTest::newRow("subnormal") << "4.9406564584124654e-324";
    QTest::newRow("many digits") << "0.30000000000000004441";
    QTest::newRow("long mantissa") << "123456789012345678901234567890e-10";
}

void TestJsonFile::numbersReadExactly()
{
    QFETCH(QString, text);
    const std::string t = text.toStdString();
    std::string error;
    const json::object o = readDocument(R"({"format":"Test","version":1,"x":)" + t + "}", &error);
    QCOMPARE(QString::fromStdString(error), QString());
    double expected = 0;
    std::from_chars(t.data(), t.data() + t.size(), expected);
    QVERIFY(o.at("x").is_double());
    QCOMPARE(o.at("x").get_double(), expected);
}

void TestJsonFile::savedNumbersReadBackTheSame()
{
    // Every double the writer prints reads back as the same double.
    const double values[] = {0.1, 1.0 / 3.0, -1.797693134862315e+78, 6.02214076e23, 1e-300, -0.0, 5e-324};
    for (double v : values) {
        json::object doc = makeJsonDocument("Test", 1);
        doc["x"] = v;
        std::ostringstream out;
        writePrettyJson(out, doc);
        const json::object back = readDocument(out.str());
        QCOMPARE(back.at("x").as_double(), v);
    }
}

void TestJsonFile::prettyPrintIsStable()
{
    json::object doc = makeJsonDocument("Test", 1);
    doc["text"] = "quote \" backslash \\ tab \t nul " + std::string(1, '\0') + " \xC3\x85";
    doc["list"] = json::array{1, 2.5, "three", nullptr, true};
    doc["nested"] = json::object{{"empty", json::object()}, {"none", json::array()}};
    doc["inf"] = jsonFromDouble(HUGE_VAL);
    std::ostringstream first;
    writePrettyJson(first, doc);
    const json::object back = readDocument(first.str());
    QCOMPARE(json::value(back), json::value(doc));
    std::ostringstream second;
    writePrettyJson(second, back);
    QCOMPARE(second.str(), first.str());
    QVERIFY(first.str().find("\n  \"list\": [1, ") != std::string::npos);
}

void TestJsonFile::fuzzFoundRepositoryRoundTrips()
{
    const QByteArray bytes =
        readWholeFile(QString(ORVANE_SOURCE_DIR) + "/tests/fuzz/corpus/modelrepository/regression-inexact-number.mrp");
    QVERIFY(!bytes.isEmpty());
    std::istringstream in(bytes.toStdString());
    CLProtoModelRepository first(in, "/r", nullptr);
    QCOMPARE(QString::fromStdString(first.readError()), QString());
    std::ostringstream once;
    QVERIFY(first.save(once));
    std::istringstream again(once.str());
    CLProtoModelRepository second(again, "/r", nullptr);
    std::ostringstream twice;
    QVERIFY(second.save(twice));
    QCOMPARE(twice.str(), once.str());
}

QTEST_GUILESS_MAIN(TestJsonFile)
#include "tst_jsonfile.moc"
