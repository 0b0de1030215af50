/*
 * Tests the string conversions, constant tables, name patterns and small numeric helpers that
 * other code builds on. Most tests are table driven: QtTest pairs a slot with the slot of the same
 * name ending in _data and runs it once for each row. The conversions come in two kinds with
 * different rules for a zero byte: the ordinary ones stop there, those for free texts keep it and
 * what follows. No state is shared between the tests, so their order doesn't matter.
 */
#include "ConstStrings.h"
#include "FitStatistics.h"
#include "NumericAuxiliary.h"
#include "PhysicalQuantity.h"
#include "stringConstants.h"

#include <QRegExp>
#include <QtTest>

using namespace QOrvaneNamespace;

class TestStringConstants : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void utf8RoundTrip_data();
    void utf8RoundTrip();
    void invalidUtf8GivesReplacementCharacters();
    void freeTextRoundTrip();
    void freeTextForDisplay_data();
    void freeTextForDisplay();
    void eliminateWhiteSpace_data();
    void eliminateWhiteSpace();
    void absz();
    void tables();
    void namePatterns_data();
    void namePatterns();
    void roundDouble_data();
    void roundDouble();
};

void TestStringConstants::utf8RoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << "Kelvin" << "Kelvin";
    QTest::newRow("greek and micro") << QString::fromUtf8("\xCE\xB1\xC2\xB5m") << QString::fromUtf8("\xCE\xB1\xC2\xB5m");
    // A character above U+FFFF takes two QChars in a QString and four bytes in UTF-8, so a
    // conversion that works on single QChars would break it.
    QTest::newRow("above BMP") << mat_doubleStruckDigitOne << mat_doubleStruckDigitOne;
    QTest::newRow("empty") << "" << "";
    // The text holds five characters, and only the two before the zero survive the way through
    // std::string.
    QTest::newRow("cut at NUL") << QString("ab") + QChar(0) + "cd" << "ab";
}

void TestStringConstants::utf8RoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Both ways back have to give the same result for the same bytes.
    QCOMPARE(fromStdString(toUtf8StdString(text)), expected);
    QCOMPARE(fromUtf8StdString(toUtf8StdString(text)), expected);
}

void TestStringConstants::invalidUtf8GivesReplacementCharacters()
{
    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one. The byte FF cannot occur in UTF-8, so it becomes one replacement character between "a"
    // and "b", three characters in all.
    const QString s = fromStdString(std::string("a\xFF" "b"));
    QCOMPARE(s.size(), 3);
    QCOMPARE(s.at(1), QChar(QChar::ReplacementCharacter));
    // The length is given because the constructor would otherwise stop at the zero byte itself and
    // the test would prove nothing.
    QCOMPARE(fromStdString(std::string("x\0y", 3)), QString("x"));
}

// Free texts keep every byte both ways, a zero byte and what follows it too.
void TestStringConstants::freeTextRoundTrip()
{
    // 37 counts the bytes, with the zero byte among them. As UTF-16 the two-byte alpha becomes one
    // unit and the four-byte character two, so the text has 37 - 1 - 2 = 34 units.
    const std::string bytes("Notes\0with a zero byte, \xCE\xB1 and \xF0\x9D\x9C\xB6\r\n", 37);
    const QString text = freeTextFromStdString(bytes);
    QCOMPARE(text.size(), 34);
    QCOMPARE(text.at(5), QChar(0));
    QCOMPARE(freeTextToStdString(text), bytes);
    QCOMPARE(freeTextToStdString(QString()), std::string());
}

// The display form is the first line, cut to 80 bytes of UTF-8, with an ellipsis if anything was
// left out. The rows lie on both sides of each limit.
void TestStringConstants::freeTextForDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString ellipsis(QChar(0x2026));
    const QString line80(80, QLatin1Char('x'));
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one short line") << "damped oscillator" << "damped oscillator";
    QTest::newRow("line of 80 bytes") << line80 << line80;
    QTest::newRow("line of 81 bytes") << line80 + "y" << line80 + ellipsis;
    QTest::newRow("second line left out") << "first\nsecond" << "first" + ellipsis;
    QTest::newRow("carriage return ends the line") << "first\r\nsecond" << "first" + ellipsis;
    QTest::newRow("starts with a line break") << "\nsecond" << ellipsis;
    QTest::newRow("a zero byte ends the line") << QString("first") + QChar(0) + "second" << "first" + ellipsis;
    // Two reasons to shorten, the length and the second line, still give a single ellipsis.
    QTest::newRow("long first line, then more") << line80 + "yz\nmore" << line80 + ellipsis;
    // Cut on a character boundary: 40 two-byte characters fill the 80 bytes exactly.
    const QString alphas(41, QChar(0x03B1));
    QTest::newRow("multibyte first line") << alphas + "\nmore" << alphas.left(40) + ellipsis;
    QTest::newRow("many megabytes") << QString(4 * 1024 * 1024, QLatin1Char('n')) << QString(80, QLatin1Char('n')) + ellipsis;
}

void TestStringConstants::freeTextForDisplay()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The qualifier is needed: inside the class the plain name means this test slot, which hides
    // the function. The same holds for eliminateWhiteSpace below.
    QCOMPARE(QOrvaneNamespace::freeTextForDisplay(text), expected);
}

void TestStringConstants::eliminateWhiteSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mixed") << " a b\tc\nd " << "abcd";
    QTest::newRow("only white") << " \t\n " << "";
    QTest::newRow("none") << "abc" << "abc";
}

void TestStringConstants::eliminateWhiteSpace()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(QOrvaneNamespace::eliminateWhiteSpace(text), expected);
}

void TestStringConstants::absz()
{
    QCOMPARE(OrvaneNamespace_Methods::Absz(-2.5), 2.5);
    QCOMPARE(OrvaneNamespace_Methods::Absz(0.0), 0.0);
    QCOMPARE(OrvaneNamespace_Methods::Absz(3L), 3L);
}

// The tables are indexed by enumerators, so an entry added to one side only would shift the rest.
// Entries from different places are compared to notice that.
void TestStringConstants::tables()
{
    using namespace OrvaneNamespace;
    // U+00B5 is the micro sign, not the Greek letter mu at U+03BC, which looks the same but
    // compares as different.
    QCOMPARE(fromStdString(SIPrefixSymbols[micro]), QString(QChar(0x00B5)));
    QCOMPARE(SIPrefixNames[noPrefix], std::string());
    QCOMPARE(SIPrefixExponents[yotta], 24);
    QCOMPARE(SIPrefixExponents[centi], -2);
    // The values for this table start at -1, so the index is the value plus one, and -1 finds
    // entry 0.
    QCOMPARE(QString(csEffectOfNormalization[-1 + 1]), QString("Is real parameter"));
    QCOMPARE(csPropertyComponent, std::string("property::component"));
    QCOMPARE(ModArrayPrefixes[4], std::string("va"));
    QCOMPARE(gre_sigma, QString(QChar(0x03C3)));
    QCOMPARE(gre_Omega, QString(QChar(0x03A9)));
    QCOMPARE(Chi_Square.size(), 2);
    QCOMPARE(mat_doubleStruckDigitOne.size(), 2);
    // The two units are joined into one code point. value(0) gives 0 for an empty result, where
    // at(0) would stop the program.
    QCOMPARE(mat_doubleStruckDigitOne.toUcs4().value(0), 0x1D7D9u);
}

// Each row gives a pattern, a text and whether it is accepted. The same text appears under several
// patterns where they differ: "a_b" is a name but not a help prefix.
void TestStringConstants::namePatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("name plain") << RegExpForNames << "Detector_1" << true;
    QTest::newRow("name unicode") << RegExpForNames << QString::fromUtf8("\xC3\x85ngstr\xC3\xB6m") << true;
    QTest::newRow("name blank") << RegExpForNames << "a b" << false;
    QTest::newRow("name dot") << RegExpForNames << "a.b" << false;
    QTest::newRow("name minus") << RegExpForNames << "a-b" << false;
    QTest::newRow("name backslash") << RegExpForNames << "a\\b" << false;
    QTest::newRow("name bracket") << RegExpForNames << "a[1]" << false;
    QTest::newRow("name dollar") << RegExpForNames << "a$" << false;
    QTest::newRow("name underscore") << RegExpForNames << "a_b" << true;
    QTest::newRow("help prefix underscore") << RegExpForHelpPrefix << "a_b" << false;
    QTest::newRow("unit name quote") << RegExpForUnitNames << "a\"b" << false;
    QTest::newRow("unit name equals") << RegExpForUnitNames << "a=b" << false;
    QTest::newRow("unit name blank") << RegExpForUnitNames << "a b" << false;
    QTest::newRow("unicode unit name blank") << RegExpForUnicodeUnitNames << "degree Celsius" << true;
    QTest::newRow("unicode unit name equals") << RegExpForUnicodeUnitNames << "a=b" << false;
}

void TestStringConstants::namePatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QRegExp re(pattern);
    // An invalid QRegExp matches nothing, so without this check the rows that expect a refusal
    // would pass with a broken pattern.
    QVERIFY(re.isValid());
    QCOMPARE(re.exactMatch(text), accepted);
}

void TestStringConstants::roundDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("expected");
    QTest::newRow("3 digits") << 1234.5 << 3 << 1230.0;
    QTest::newRow("negative") << -0.012345 << 2 << -0.012;
    QTest::newRow("zero digits unchanged") << 1.23456 << 0 << 1.23456;
    QTest::newRow("zero") << 0.0 << 5 << 0.0;
}

void TestStringConstants::roundDouble()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a tiny relative difference, so the last binary digit of a rounded
    // value doesn't matter.
    QCOMPARE(OrvaneNamespace::roundDouble(value, digits), expected);
}

// Nothing here needs a widget, so the guiless main is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestStringConstants)
#include "tst_stringconstants.moc"
