/*
 * Checks the arithmetic of unit conversions, the choice of SI prefixes and the editing rules of
 * the unit repository. Most tests get a small repository from groupWith, holding one group with
 * default unit "d" and a unit "u" whose conversion type and factors are given. They wrap the group
 * in a CLUnit and compare its results through near. The last test builds its own groups and
 * changes their default units, after which the remaining conversions must describe the same
 * quantities relative to the new default. The CLUnit objects refer to groups in the repository, so
 * it has to outlive them.
 */
#include "UnicodeUnits.h"

#include <QtTest>
#include <cmath>
#include <memory>

using namespace OrvaneNamespace;
typedef CLProtoUnitPUGroupRepositoryUnicoded Repo;

// One group "G" with default unit "d" and a unit "u" of the given conversion.
static std::unique_ptr<Repo> groupWith(long type, double a, double s, double z, int dimension = 1,
                                       EnSIPrefixes defaultPrefix = noPrefix)
{
    // Proto units come first, because the group and tryToAddNonDefaultUnit look them up by name.
    // The raw pointers are handed over and not deleted here.
    auto repo = std::make_unique<Repo>("R");
    repo->addUnit(new CLProtoUnitUnicoded("d", "d", true, dimension, "d", "d", noPrefix));
    repo->addUnit(new CLProtoUnitUnicoded("u", "u", true, dimension, "u", "u", noPrefix));
    repo->addUnitGroup(new CLUnitGroupUnicoded("G", repo->protoUnit("d", false), defaultPrefix));
    // The edits run in this order and stop at the first refusal, in which case the caller gets
    // null instead of a half-built group.
    if (!repo->tryToAddNonDefaultUnit("G", "u") || !repo->tryToChangeConversionType("G", "u", type) ||
        !repo->tryToChangeConversionFactorA("G", "u", a) || !repo->tryToChangeConversionFactorS("G", "u", s) ||
        !repo->tryToChangeConversionFactorZ("G", "u", z))
        return nullptr;
    return repo;
}

static bool near(double x, double y, double tolerance = 1e-12)
{
    // The tolerance is relative for large values and absolute below 1: 1e6 may be off by 1e-6,
    // while 0.001 may be off by 1e-12. A NaN result fails the comparison.
    return std::fabs(x - y) <= tolerance * std::max(1.0, std::fabs(y));
}

class TestUnitConversion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void conversions_data();
    void conversions();
    void defaultUnitAndMissingGroup();
    void properPrefix_data();
    void properPrefix();
    void probablePrefix();
    void refusedEdits();
    void changingTheDefaultUnitRebasesTheConversions();
};

// In these rows 2 multiplies by A, 4 adds S and 8 inverts and then adds Z, and the sums combine
// them. Type 1 computes x * A / S, while 0 and 16 leave x alone. Prefixes are raised to the
// dimension and applied to the value first.
void TestUnitConversion::conversions_data()
{
    QTest::addColumn<long>("type");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("dimension");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<int>("defaultPrefix");
    QTest::addColumn<double>("inUnit");
    QTest::addColumn<double>("inDefault");

    // The factors 5, 7 and 9 are set on purpose: an identity conversion must ignore them.
    QTest::newRow("identity") << 0L << 5.0 << 7.0 << 9.0 << 1 << int(noPrefix) << int(noPrefix) << 3.5 << 3.5;
    QTest::newRow("undefined is identity") << 16L << 5.0 << 7.0 << 9.0 << 1 << int(noPrefix) << int(noPrefix) << 3.5 << 3.5;
    QTest::newRow("1 mm = 0.001 m") << 0L << 1.0 << 0.0 << 0.0 << 1 << int(milli) << int(noPrefix) << 1.0 << 0.001;
    QTest::newRow("1 km2 = 1e6 m2") << 0L << 1.0 << 0.0 << 0.0 << 2 << int(kilo) << int(noPrefix) << 1.0 << 1e6;
    // With dimension -1 the prefix works in reverse: centi is 0.01, and 0.01^-1 gives 100.
    QTest::newRow("1 cm-1 = 100 m-1") << 0L << 1.0 << 0.0 << 0.0 << -1 << int(centi) << int(noPrefix) << 1.0 << 100.0;
    QTest::newRow("1 min = 60 s") << 2L << 60.0 << 0.0 << 0.0 << 1 << int(noPrefix) << int(noPrefix) << 1.0 << 60.0;
    QTest::newRow("1 keV = 1.602e-16 J") << 2L << 1.602176634e-19 << 0.0 << 0.0 << 1 << int(kilo) << int(noPrefix)
                                         << 1.0 << 1.602176634e-16;
    // One t is 1e6 g. The default unit carries kilo, so the result is divided by 1000.
    QTest::newRow("1 t = 1000 kg (default gram, kilo)") << 2L << 1e6 << 0.0 << 0.0 << 1 << int(noPrefix) << int(kilo)
                                                        << 1.0 << 1000.0;
    QTest::newRow("0 degC = 273.15 K") << 4L << 1.0 << 273.15 << 0.0 << 1 << int(noPrefix) << int(noPrefix) << 0.0
                                       << 273.15;
    // 212 * 5/9 + 459.67 * 5/9 = 671.67 * 5/9 = 373.15.
    QTest::newRow("212 degF = 373.15 K") << 6L << 5.0 / 9.0 << 459.67 * 5.0 / 9.0 << 0.0 << 1 << int(noPrefix)
                                         << int(noPrefix) << 212.0 << 373.15;
    QTest::newRow("180 deg = pi rad") << 1L << 2 * M_PI << 360.0 << 0.0 << 1 << int(noPrefix) << int(noPrefix) << 180.0
                                      << M_PI;
    QTest::newRow("inversion") << 8L << 1.0 << 0.0 << 0.0 << 1 << int(noPrefix) << int(noPrefix) << 4.0 << 0.25;
    QTest::newRow("multiplication and inversion") << 10L << 2.0 << 0.0 << 0.0 << 1 << int(noPrefix) << int(noPrefix)
                                                  << 4.0 << 0.125;
    // 1 / (3 + 1) + 3 = 3.25, so S is added before the inversion and Z after it.
    QTest::newRow("shift and inversion") << 12L << 1.0 << 1.0 << 3.0 << 1 << int(noPrefix) << int(noPrefix) << 3.0
                                         << 3.25;
    // 1 / (2 * 1 + 2) - 1 = -0.75. The next row reaches the same value, since 0.001 with kilo is 1
    // before the factors apply.
    QTest::newRow("all three") << 14L << 2.0 << 2.0 << -1.0 << 1 << int(noPrefix) << int(noPrefix) << 1.0 << -0.75;
    QTest::newRow("all three with prefix") << 14L << 2.0 << 2.0 << -1.0 << 1 << int(kilo) << int(noPrefix) << 0.001
                                           << -0.75;
}

// Each row is checked in both directions and then by round trips. The values used for the round
// trips avoid a zero denominator: types 12 and 14, for instance, would reach it at -1, or at
// -0.001 with kilo.
void TestUnitConversion::conversions()
{
    QFETCH(long, type);
    QFETCH(double, a);
    QFETCH(double, s);
    QFETCH(double, z);
    QFETCH(int, dimension);
    QFETCH(int, prefix);
    QFETCH(int, defaultPrefix);
    QFETCH(double, inUnit);
    QFETCH(double, inDefault);
    auto repo = groupWith(type, a, s, z, dimension, EnSIPrefixes(defaultPrefix));
    QVERIFY(repo);
    // The identity rows use the default unit itself, so that only the prefixes act.
    const std::string name = type == 0 || type == 16 ? (a == 5.0 ? "u" : "d") : "u";
    // Rows of type 0 or 16 with A equal to 5 use "u" to show that its factors are ignored, and the
    // other type 0 rows use "d".
    CLUnit unit(repo->unitGroup("G"), name, EnSIPrefixes(prefix), false, true);
    // Seventeen significant digits identify a double uniquely, so a failure message shows the
    // exact deviation.
    QVERIFY2(near(unit.convertCurrentToDefault(inUnit), inDefault),
             qPrintable(QString::number(unit.convertCurrentToDefault(inUnit), 'g', 17)));
    QVERIFY2(near(unit.convertDefaultToCurrent(inDefault), inUnit),
             qPrintable(QString::number(unit.convertDefaultToCurrent(inDefault), 'g', 17)));
    // The inverted types lose digits when 1/x is small against Z; a round trip stays close.
    for (double x : {-3.0, 0.5, 17.0, 1e3})
        QVERIFY(near(unit.convertDefaultToCurrent(unit.convertCurrentToDefault(x)), x, 1e-9));
}

void TestUnitConversion::defaultUnitAndMissingGroup()
{
    CLUnit none(nullptr, "", noPrefix, false, false);
    // Without a group there is no conversion, and just the prefix counts: mega turns 2.0 into 2e6
    // below.
    QCOMPARE(none.convertCurrentToDefault(2.5), 2.5);
    CLUnit prefixedOnly(nullptr, "x", mega, false, false);
    QCOMPARE(prefixedOnly.convertCurrentToDefault(2.0), 2e6);
    QCOMPARE(prefixedOnly.convertDefaultToCurrent(2e6), 2.0);
}

// The chosen prefix brings the magnitude to 1 or more where one exists. Past the end of the scale
// the smallest is kept: 1e-30 becomes 1e-6 with yocto.
void TestUnitConversion::properPrefix_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("centiHecto");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<double>("result");
    QTest::addColumn<int>("dimension");
    QTest::newRow("1500 -> 1.5 k") << 1500.0 << false << false << int(kilo) << 1.5 << 1;
    QTest::newRow("0.02 -> 20 m") << 0.02 << false << false << int(milli) << 20.0 << 1;
    QTest::newRow("0.02 -> 2 c") << 0.02 << true << false << int(centi) << 2.0 << 1;
    QTest::newRow("-3e-7 -> -300 n") << -3e-7 << false << false << int(nano) << -300.0 << 1;
    QTest::newRow("5 stays") << 5.0 << false << false << int(noPrefix) << 5.0 << 1;
    QTest::newRow("zero") << 0.0 << false << false << int(noPrefix) << 0.0 << 1;
    QTest::newRow("below yocto") << 1e-30 << false << false << int(yocto) << 1e-6 << 1;
    // For a square unit kilo stands for 1e6, so 3e6 becomes 3.
    QTest::newRow("m2: 3e6 -> 3 k") << 3e6 << false << false << int(kilo) << 3.0 << 2;
    QTest::newRow("m-1: 200 -> 2 c") << 200.0 << true << false << int(centi) << 2.0 << -1;
    // One mm-1 is 1000 m-1, so milli would give 0.2. With centi not allowed, the value stays
    // without a prefix.
    QTest::newRow("m-1: 200 stays (0.2 mm-1)") << 200.0 << false << false << int(noPrefix) << 200.0 << -1;
    QTest::newRow("m-1: 0.002 -> 2 k") << 0.002 << false << false << int(kilo) << 2.0 << -1;
    // A fixed prefix is kept however large the number gets: 1500 / 1e-6 = 1.5e9.
    QTest::newRow("fixed prefix") << 1500.0 << false << true << int(micro) << 1.5e9 << 1;
}

void TestUnitConversion::properPrefix()
{
    QFETCH(double, value);
    QFETCH(bool, centiHecto);
    QFETCH(bool, fixed);
    QFETCH(int, prefix);
    QFETCH(double, result);
    QFETCH(int, dimension);
    auto repo = groupWith(2, 60.0, 0.0, 0.0, dimension);
    CLUnit unit(repo->unitGroup("G"), "d", fixed ? micro : noPrefix, fixed, centiHecto);
    // Filled in by the call, so it has to be compared after the conversion has run.
    EnSIPrefixes chosen = noPrefix;
    const double got = unit.convertToProperPrefix(value, chosen);
    QCOMPARE(int(chosen), prefix);
    QVERIFY(near(got, result));
}

void TestUnitConversion::probablePrefix()
{
    // A of 1e-3 makes one u equal to 0.001 d, so 1000 d divided by 0.001 gives 1e6 u.
    auto repo = groupWith(2, 1e-3, 0.0, 0.0);
    // 1 kd = 1e6 u, so mega suits the unit u.
    CLUnit unit(repo->unitGroup("G"), "d", kilo, false, false);
    QCOMPARE(unit.probablePrefixOnConversion("u", false), mega);
}

void TestUnitConversion::refusedEdits()
{
    auto repo = groupWith(2, 60.0, 0.0, 0.0);
    // Zero would make the factor impossible to invert, and NaN or infinity would spoil every
    // result, so such values are turned down.
    QVERIFY(!repo->tryToChangeConversionFactorA("G", "u", 0.0));
    QVERIFY(!repo->tryToChangeConversionFactorA("G", "u", std::nan("")));
    QVERIFY(!repo->tryToChangeConversionFactorS("G", "u", INFINITY));
    QVERIFY(!repo->tryToChangeConversionType("G", "u", 3));
    QVERIFY(!repo->tryToChangeConversionType("G", "d", 2)); // the default unit has no conversion
    // "u" is already in the group, and the next call names a unit that the repository does not
    // have.
    QVERIFY(!repo->tryToAddNonDefaultUnit("G", "u"));
    QVERIFY(!repo->tryToAddNonDefaultUnit("G", "none"));
    QVERIFY(!repo->tryToChangeDefaultSIPrefix("nothing", kilo));
    QVERIFY(repo->tryToChangeConversionType("G", "u", 1));
    // Type 1 divides by S, so zero is refused now, although groupWith could set it under type 2.
    QVERIFY(!repo->tryToChangeConversionFactorS("G", "u", 0.0));
    // The refused edits must have left the old factor in place.
    QCOMPARE(repo->unitGroup("G")->conversion("u")->factorA(), 60.0);
    repo->addUnitGroup(new CLUnitGroupUnicoded("Empty", nullptr, noPrefix));
    // With no default unit there is nothing to convert to, so a default must be set before other
    // units can join.
    QVERIFY(!repo->tryToAddNonDefaultUnit("Empty", "u"));
    QVERIFY(repo->tryToChangeDefaultUnit("Empty", "u"));
    QCOMPARE(repo->unitGroup("Empty")->defaultUnitName(), std::string("u"));
    // A rename must not collide with an existing name. After the accepted rename, the unit is
    // found under the new name alone, and groups follow the same rule.
    QVERIFY(!repo->tryToChangeProtoUnitName("d", "u"));
    QVERIFY(repo->tryToChangeProtoUnitName("d", "e"));
    QVERIFY(repo->protoUnit("e", false) && !repo->protoUnit("d", false));
    QVERIFY(!repo->tryToChangeProtoUnitGroupName("G", "Empty"));
    QVERIFY(repo->tryToChangeProtoUnitGroupName("G", "H"));
    QVERIFY(repo->unitGroup("H") && !repo->unitGroup("G"));
}

void TestUnitConversion::changingTheDefaultUnitRebasesTheConversions()
{
    // Time: second default, minute (60 s) and hour (3600 s); then minute becomes the default.
    auto repo = std::make_unique<Repo>("R");
    for (const char* n : {"second", "minute", "hour", "kelvin", "celsius"})
        repo->addUnit(new CLProtoUnitUnicoded(n, n, false, 1, n, n, noPrefix));
    repo->addUnitGroup(new CLUnitGroupUnicoded("Time", repo->protoUnit("second", false), noPrefix));
    QVERIFY(repo->tryToAddNonDefaultUnit("Time", "minute") && repo->tryToAddNonDefaultUnit("Time", "hour"));
    repo->tryToChangeConversionType("Time", "minute", 2);
    repo->tryToChangeConversionFactorA("Time", "minute", 60);
    repo->tryToChangeConversionType("Time", "hour", 2);
    repo->tryToChangeConversionFactorA("Time", "hour", 3600);
    // The old default gets a conversion of its own and the others are divided by the new unit's
    // factor: hour goes from 3600 to 3600 / 60 = 60.
    QVERIFY(repo->tryToChangeDefaultUnit("Time", "minute"));
    // This pointer is used again after another change of default, so the group has to be altered
    // in place and not replaced.
    CLUnitGroup* time = repo->unitGroup("Time");
    QCOMPARE(time->defaultUnitName(), std::string("minute"));
    // The default unit has no conversion, so the one that minute had must be gone.
    QVERIFY(!time->conversion("minute"));
    QVERIFY(near(CLUnit(time, "hour").convertCurrentToDefault(1.0), 60.0));
    QVERIFY(near(CLUnit(time, "second").convertCurrentToDefault(120.0), 2.0));

    repo->addUnitGroup(new CLUnitGroupUnicoded("Temperature", repo->protoUnit("kelvin", false), noPrefix));
    repo->tryToAddNonDefaultUnit("Temperature", "celsius");
    repo->tryToChangeConversionType("Temperature", "celsius", 4);
    repo->tryToChangeConversionFactorS("Temperature", "celsius", 273.15);
    // Kelvin was Celsius plus 273.15, so the shift has to change sign: 273.15 K becomes 0.
    QVERIFY(repo->tryToChangeDefaultUnit("Temperature", "celsius"));
    QVERIFY(near(CLUnit(repo->unitGroup("Temperature"), "kelvin").convertCurrentToDefault(273.15), 0.0));

    // An inversion is re-expressed in an affine new default: [minute] = 1/[hour], [minute] = 2 [kelvin].
    repo->tryToChangeConversionType("Time", "hour", 8);
    repo->tryToAddNonDefaultUnit("Time", "kelvin");
    repo->tryToChangeConversionFactorA("Time", "kelvin", 2);
    repo->tryToChangeConversionType("Time", "kelvin", 2);
    QVERIFY(repo->tryToChangeDefaultUnit("Time", "kelvin"));
    QCOMPARE(time->defaultUnitName(), std::string("kelvin"));
    // From [minute] = 1/[hour] and [minute] = 2 [kelvin] follows [kelvin] = 1 / (2 [hour]). That
    // is multiplication with inversion, 2 + 8 = 10, and 4 gives 1/8 = 0.125.
    QCOMPARE(time->conversion("hour")->conversionType(), 10L);
    QVERIFY(near(CLUnit(time, "hour").convertCurrentToDefault(4.0), 0.125));
}

// A QCoreApplication is enough here because no widget is created, so the tests run without a
// display.
QTEST_GUILESS_MAIN(TestUnitConversion)
#include "tst_unitconversion.moc"
