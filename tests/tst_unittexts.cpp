/*
 * Tests the texts made from units and the way back from text to unit: superscript exponents, SI
 * prefix texts, unit names and symbols, conversion formulas and the search for a typed unit.
 * Functions ending in _data fill a table, and Qt Test runs the function of the same name once per
 * row. The unit tests build a fresh two-group repository through one helper, so no state passes
 * from one test to the next. A CLUnit names its proto unit by string, and the free functions
 * resolve that name within the unit's group before they compose a text.
 */
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"

#include <QtTest>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;
typedef CLProtoUnitPUGroupRepositoryUnicoded Repo;

// Builds a string from UTF-16 code units given by number: chars({0xB9, 0x2070}) is a superscript
// one followed by a superscript zero.
static QString chars(std::initializer_list<ushort> units)
{
    QString s;
    for (ushort u : units)
        s += QChar(u);
    return s;
}

// A Length group with metre and an interfix unit "reciprocal metre" (per ... metre, ...m⁻¹).
static std::unique_ptr<Repo> lengthRepository()
{
    auto repo = std::make_unique<Repo>("R");
    repo->addUnit(new CLProtoUnitUnicoded("metre", "m", true, 1, "metre", "m", noPrefix));
    auto* reciprocal = new CLProtoUnitUnicoded("reciprocalMetre", "m-1", true, -1, "reciprocal metre",
                                               QString("m") + chars({0x02C9, 0xB9}), noPrefix);
    // With the interfix enabled the prefix stands between the name parts set below, so kilo gives
    // "per " + "kilo" + "metre", the "per kilometre" that unitTexts() expects.
    reciprocal->enablePrefixAsInterfix(true);
    reciprocal->setNamePartPrecedingSIPrefix("per ");
    reciprocal->setNamePartSucceedingSIPrefix("metre");
    reciprocal->setUnitSymbolPartSucceedingSIPrefix("m-1");
    // The Unicode parts are separate from the ASCII ones above: with kilo the Unicode symbol ends
    // in superscript characters, while the ASCII symbol is "km-1".
    reciprocal->setUnicodeNameParts("per ", "metre", "", QString("m") + chars({0x02C9, 0xB9}));
    repo->addUnit(reciprocal);
    // The group gets its proto unit by a lookup in the repository, so metre has to be added before
    // this line.
    repo->addUnitGroup(new CLUnitGroupUnicoded("Length", repo->protoUnit("metre", false), noPrefix));
    repo->addUnitGroup(new CLUnitGroupUnicoded("Wavenumber", reciprocal, noPrefix));
    return repo;
}

class TestUnitTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void superScripts_data();
    void superScripts();
    void superScriptOfTheLowestLong();
    void prefixTexts();
    void unitTexts();
    void nonUnicodeGroupGivesNothing();
    void conversionFormulas_data();
    void conversionFormulas();
    void conversionTypeMap();
    void unitFromText_data();
    void unitFromText();
};

void TestUnitTexts::superScripts_data()
{
    // The column is a long, hence the L suffixes below: Qt Test wants the type of a value to match
    // its column exactly and does not convert an int.
    QTest::addColumn<long>("exponent");
    QTest::addColumn<QString>("super");
    QTest::addColumn<QString>("power");
    // Exponents 0 and 1 have no superscript; the power is then written out as "1" or plain "10".
    QTest::newRow("0") << 0L << QString() << QStringLiteral("1");
    QTest::newRow("1") << 1L << QString() << QStringLiteral("10");
    QTest::newRow("10") << 10L << chars({0xB9, 0x2070}) << QString("10") + chars({0xB9, 0x2070});
    // A negative exponent starts with the character 0x02C9 as its minus, followed by the digits of
    // the absolute value.
    QTest::newRow("-3") << -3L << chars({0x02C9, 0xB3}) << QString("10") + chars({0x02C9, 0xB3});
    QTest::newRow("-1") << -1L << chars({0x02C9, 0xB9}) << QString("10") + chars({0x02C9, 0xB9});
    QTest::newRow("123") << 123L << chars({0xB9, 0xB2, 0xB3}) << QString("10") + chars({0xB9, 0xB2, 0xB3});
    QTest::newRow("-6") << -6L << chars({0x02C9, 0x2076}) << QString("10") + chars({0x02C9, 0x2076});
    // Superscript 1, 2 and 3 are 0xB9, 0xB2 and 0xB3; the other digits are 0x2070 plus the digit.
    // This row goes through 4 to 9 and 0.
    QTest::newRow("4567890") << 4567890L << chars({0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079, 0x2070})
                             << QString("10") + chars({0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079, 0x2070});
}

void TestUnitTexts::superScripts()
{
    QFETCH(long, exponent);
    QFETCH(QString, super);
    QFETCH(QString, power);
    QCOMPARE(superScript(exponent), super);
    QCOMPARE(exponentialMultiplicator(exponent), power);
}

void TestUnitTexts::superScriptOfTheLowestLong()
{
    // The most negative exponent must not overflow: minus and the 19 digits of 2^63.
    const QString super = superScript(LONG_MIN);
    QCOMPARE(super.size(), 20);
    QCOMPARE(super.at(0), QChar(0x02C9));
    // With a 64-bit long the digits are 9223372036854775808, so the first one after the minus is
    // 9, which is 0x2079.
    QCOMPARE(super.at(1), QChar(0x2079));
}

void TestUnitTexts::prefixTexts()
{
    QCOMPARE(SIPrefixSymbol(micro), QString(QChar(0xB5)));
    QCOMPARE(SIPrefixSymbol(deka), QStringLiteral("da"));
    QCOMPARE(SIPrefixName(noPrefix), QString());
    QCOMPARE(SIPrefixHelpText(kilo), QString("kilo = 10") + QChar(0xB3));
    // The exponent of deka is 1, so no superscript follows the 10.
    QCOMPARE(SIPrefixHelpText(deka), QStringLiteral("deka = 10"));
    QCOMPARE(SIPrefixHelpText(centi), QString("centi = 10") + chars({0x02C9, 0xB2}));
    // The name of noPrefix is empty, so the text begins with the space before the equals sign, and
    // exponent 0 gives 1.
    QCOMPARE(SIPrefixHelpText(noPrefix), QStringLiteral(" = 1"));
}

void TestUnitTexts::unitTexts()
{
    auto repo = lengthRepository();
    CLUnit plain(repo->unitGroup("Length"), "metre", noPrefix, false, false);
    QVERIFY(protoUnitBelongingToThis(&plain));
    QCOMPARE(shortUnitNameBelongingToThis(&plain), QStringLiteral("m"));
    QCOMPARE(unitNameBelongingToThis(&plain), QStringLiteral("metre"));
    CLUnit micrometre(repo->unitGroup("Length"), "metre", micro, false, false);
    QCOMPARE(shortUnitNameBelongingToThis(&micrometre), QString(QChar(0xB5)) + "m");
    QCOMPARE(unitNameBelongingToThis(&micrometre), QStringLiteral("micrometre"));
    CLUnit perKilometre(repo->unitGroup("Wavenumber"), "reciprocalMetre", kilo, false, false);
    QCOMPARE(unitNameBelongingToThis(&perKilometre), QStringLiteral("per kilometre"));
    QCOMPARE(shortUnitNameBelongingToThis(&perKilometre), QString("km") + chars({0x02C9, 0xB9}));
    QCOMPARE(asciiUnitNameBelongingToThis(&perKilometre), std::string("per kilometre"));
    QCOMPARE(shortASCIIUnitNameBelongingToThis(&perKilometre), std::string("km-1"));
    // A unit can be built with a name its group does not have; the lookup then gives null and the
    // text functions an empty string, the same as for a null unit.
    CLUnit missing(repo->unitGroup("Length"), "foot", noPrefix, false, false);
    QVERIFY(!protoUnitBelongingToThis(&missing));
    QCOMPARE(unitNameBelongingToThis(&missing), QString());
    QVERIFY(!protoUnitBelongingToThis(nullptr));
    QCOMPARE(shortUnitNameBelongingToThis(nullptr), QString());
}

void TestUnitTexts::nonUnicodeGroupGivesNothing()
{
    // The three objects are declared in the order in which they point to each other, so each is
    // destroyed before the one it points to.
    CLProtoUnit metre("metre", "m", true, 1, noPrefix);
    CLUnitGroup group("Length", &metre, noPrefix);
    CLUnit unit(&group, "metre", kilo, false, false);
    QVERIFY(!protoUnitBelongingToThis(&unit));
    QCOMPARE(shortUnitNameBelongingToThis(&unit), QString());
    QCOMPARE(unitNameBelongingToThis(&unit), QString());
}

void TestUnitTexts::conversionFormulas_data()
{
    QTest::addColumn<long>("type");
    QTest::addColumn<QString>("formula");
    // The rows show the type as a sum of flags: 2 brings the factor a, 4 the shift s and 8 the
    // inversion. So 14 = 2 + 4 + 8 has all three, and z appears where shift and inversion meet.
    // The places %1 and %2 stay open for the unit names.
    const QString a = gre_alpha, s = gre_ksi, z = gre_dzeta, inv = chars({0x02C9, 0xB9});
    QTest::newRow("identity") << 0L << QStringLiteral("1 %1 = 1 %2");
    QTest::newRow("undefined") << 16L << QStringLiteral("1 %1 = 1 %2");
    QTest::newRow("degree-radian") << 1L << QString("[0, ") + s + " %1] " + QChar(0x2194) + " [0, " + a + " %2]";
    QTest::newRow("multiplication") << 2L << QString("1 %1 = ") + a + " %2";
    QTest::newRow("shift") << 4L << QString("[%2] = [%1]+") + s;
    QTest::newRow("6") << 6L << QString("[%2] = ") + a + QChar(0xB7) + "[%1]+" + s;
    QTest::newRow("8") << 8L << QString("[%2] = [%1]") + inv;
    QTest::newRow("10") << 10L << QString("[%2] = (") + a + QChar(0xB7) + "[%1])" + inv;
    QTest::newRow("12") << 12L << QString("[%2] = ([%1]+") + s + ")" + inv + "+" + z;
    QTest::newRow("14") << 14L << QString("[%2] = (") + a + QChar(0xB7) + "[%1]+" + s + ")" + inv + "+" + z;
}

void TestUnitTexts::conversionFormulas()
{
    QFETCH(long, type);
    QFETCH(QString, formula);
    const CLConversion c(type, 1, 1, 0);
    QCOMPARE(conversionType(&c, gre_alpha, gre_ksi, gre_dzeta, " ", " "), formula);
    QCOMPARE(conversionType(nullptr, gre_alpha, gre_ksi, gre_dzeta, " ", " "), QString());
}

void TestUnitTexts::conversionTypeMap()
{
    // The map starts with an entry of no known type, so the test fails if filling merely adds to
    // the old contents.
    std::map<long, QString> map{{99, "stale"}};
    fillConversionTypeMap("a", "s", "z", map, "", " ");
    // The size is compared before operator[] is used, because that operator would insert a missing
    // key. The ten types in the table above less the undefined 16 make nine.
    QCOMPARE(map.size(), std::size_t(9));
    QVERIFY(!map.count(16) && !map.count(99));
    // The last two arguments are the gaps before %1 and %2: an empty one and a space give "1%1 = 1
    // %2".
    QCOMPARE(map[0], QStringLiteral("1%1 = 1 %2"));
    QCOMPARE(map[2], QStringLiteral("1%1 = a %2"));
    QCOMPARE(map[6], QString("[%2] = a") + QChar(0xB7) + "[%1]+s");
    // The formula states what the arithmetic computes: 0 degC = 273.15 K.
    const CLConversion celsius(CLConversion::ctShift, 1, 273.15, 0);
    QCOMPARE(map[4].arg("°C", "K").replace("s", "273.15"), QStringLiteral("[K] = [°C]+273.15"));
    QCOMPARE(celsius.toDefault(0.0), 273.15);
}

void TestUnitTexts::unitFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("prefix");
    QTest::newRow("symbol") << QStringLiteral("m") << true << int(noPrefix);
    QTest::newRow("micro symbol") << (QString(QChar(0xB5)) + "m") << true << int(micro);
    QTest::newRow("micro with u") << QStringLiteral("um") << true << int(micro);
    QTest::newRow("name") << QStringLiteral("kilometre") << true << int(kilo);
    QTest::newRow("name in capitals") << QStringLiteral("KILOMETRE") << true << int(kilo);
    QTest::newRow("unknown") << QStringLiteral("furlong") << false << int(noPrefix);
}

void TestUnitTexts::unitFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(int, prefix);
    auto repo = lengthRepository();
    // The unit starts with a name and a prefix that no row expects, so a successful search must
    // overwrite both to pass. A null group must leave them alone.
    CLUnit unit(nullptr, "x", mega, true, true);
    QVERIFY(!unitCorrespondingToString(nullptr, text, unit));
    QCOMPARE(unit.current(), std::string("x"));
    QCOMPARE(unitCorrespondingToString(repo->unitGroup("Length"), text, unit), found);
    if (found) {
        QCOMPARE(unit.current(), std::string("metre"));
        QCOMPARE(int(unit.currentSIPrefix()), prefix);
    }
}

QTEST_GUILESS_MAIN(TestUnitTexts)
#include "tst_unittexts.moc"
