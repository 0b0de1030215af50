// Builds the sample unit repository "StandardUnits" with the program's own writer and checks that
// the file shipped in Repositories/vendor is exactly that. After changing the table below, run this
// test once with ORVANE_WRITE_STANDARD_UNITS=1 to rewrite the file.

#include "JsonFile.h"
#include "StandardUnits.h"
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"

#include <QtTest>
#include <boost/nowide/fstream.hpp>
#include <cmath>
#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
// Two tables, one of units and one of groups with their conversions, are turned into a repository
// and serialised to memory, and the bytes are compared with the file on disk. The remaining tests
// leave the tables aside and load the file itself, checking that it survives a round trip and
// gives the right groups, conversions and Unicode texts. Qt Test runs the slots in the order of
// declaration, so in rewrite mode the first test has replaced the file before the others read it.
// Units must be in the repository before the groups, which look them up by name.
typedef CLProtoUnitPUGroupRepositoryUnicoded Repo;

namespace {

struct UnitRow {
    // The ASCII name is the key by which the group table and the tests look the unit up.
    const char* name;
    const char* symbol;     // ASCII
    const char* uname;      // Unicode, UTF-8
    const char* usymbol;
    // Whether the unit may carry an SI prefix, as in mm for metre; minute and hour, for example,
    // may not.
    bool prefix;
    // The power to which the prefix factor is raised. For squareMetre it is 2, so a milli prefix
    // counts as (1e-3)^2 = 1e-6. For reciprocalMetre it is -1, so centi counts as (1e-2)^-1 = 100.
    int dimension;
    // Differs from noPrefix only for gram, with kilo, and reciprocalMetre, with centi.
    EnSIPrefixes preferred;
    EnUnitUseInSI usage;
};

struct ConversionRow {
    const char* unit;
    // Selects the formula that uses a and s. The rows with 1 convert by a/s, those with 2 by a
    // alone, and those with 4 and 6 add s as an offset. For degreeOfArc, type 1, 180 gives 180 *
    // 2π / 360 = π.
    long type;
    // The factor a leads to the default unit without its prefix. A tonne has 1e6 because it is
    // counted in grams, although the group's default is the kilogram; the conversion then yields
    // 1000. Rows of type 2 leave s at 0.
    double a, s;
};

struct GroupRow {
    const char* name;
    const char* defaultUnit;
    // The prefix belongs to the group, not to the unit: Mass has kilo with gram, so values in the
    // default unit are kilograms. Wavenumber uses noPrefix although its unit prefers centi.
    EnSIPrefixes defaultPrefix;
    std::vector<ConversionRow> others;
};

// Short names that keep the table rows narrow.
const EnUnitUseInSI SI = SIUnit, Accepted = NotSIButAcceptedUnit, NotSI = NotSIUnit;
const double Pi = 3.14159265358979323846;
// Used twice below, since the size of an electronvolt in joules and of the elementary charge in
// coulombs is the same number.
const double ElementaryCharge = 1.602176634e-19;

// Units are added in this order, and the shipped file is compared byte for byte, so treat a
// reordering like any other change to the data. The non-ASCII texts are UTF-8 and are decoded with
// fromUtf8 when the units are built.
const std::vector<UnitRow> Units = {
    {"metre", "m", "metre", "m", true, 1, noPrefix, SI},
    {"angstrom", "Ang", "ångström", "Å", false, 1, noPrefix, NotSI},
    {"astronomicalUnit", "au", "astronomical unit", "au", false, 1, noPrefix, Accepted},
    {"lightYear", "ly", "light year", "ly", false, 1, noPrefix, NotSI},
    {"parsec", "pc", "parsec", "pc", true, 1, noPrefix, NotSI},
    {"squareMetre", "m2", "square metre", "m²", true, 2, noPrefix, SI},
    {"hectare", "ha", "hectare", "ha", false, 1, noPrefix, Accepted},
    {"barn", "b", "barn", "b", true, 1, noPrefix, NotSI},
    {"cubicMetre", "m3", "cubic metre", "m³", true, 3, noPrefix, SI},
    {"litre", "L", "litre", "L", true, 1, noPrefix, Accepted},
    {"gram", "g", "gram", "g", true, 1, kilo, SI},
    {"tonne", "t", "tonne", "t", true, 1, noPrefix, Accepted},
    {"dalton", "Da", "dalton", "Da", true, 1, noPrefix, Accepted},
    {"second", "s", "second", "s", true, 1, noPrefix, SI},
    {"minute", "min", "minute", "min", false, 1, noPrefix, Accepted},
    {"hour", "h", "hour", "h", false, 1, noPrefix, Accepted},
    {"day", "d", "day", "d", false, 1, noPrefix, Accepted},
    {"year", "a", "year", "a", true, 1, noPrefix, NotSI},
    {"hertz", "Hz", "hertz", "Hz", true, 1, noPrefix, SI},
    {"ampere", "A", "ampere", "A", true, 1, noPrefix, SI},
    {"kelvin", "K", "kelvin", "K", true, 1, noPrefix, SI},
    {"degreeCelsius", "degC", "degree Celsius", "°C", false, 1, noPrefix, SI},
    {"degreeFahrenheit", "degF", "degree Fahrenheit", "°F", false, 1, noPrefix, NotSI},
    {"mole", "mol", "mole", "mol", true, 1, noPrefix, SI},
    {"candela", "cd", "candela", "cd", true, 1, noPrefix, SI},
    {"lumen", "lm", "lumen", "lm", true, 1, noPrefix, SI},
    {"lux", "lx", "lux", "lx", true, 1, noPrefix, SI},
    {"radian", "rad", "radian", "rad", true, 1, noPrefix, SI},
    {"degreeOfArc", "deg", "degree", "°", false, 1, noPrefix, Accepted},
    {"arcminute", "arcmin", "minute of arc", "′", false, 1, noPrefix, Accepted},
    {"arcsecond", "arcsec", "second of arc", "″", true, 1, noPrefix, Accepted},
    {"steradian", "sr", "steradian", "sr", false, 1, noPrefix, SI},
    {"one", "1", "one", "1", false, 1, noPrefix, SI},
    {"percent", "%", "percent", "%", false, 1, noPrefix, NotSI},
    {"permille", "permille", "per mille", "‰", false, 1, noPrefix, NotSI},
    {"partsPerMillion", "ppm", "parts per million", "ppm", false, 1, noPrefix, NotSI},
    {"newton", "N", "newton", "N", true, 1, noPrefix, SI},
    {"dyne", "dyn", "dyne", "dyn", false, 1, noPrefix, NotSI},
    {"pascal", "Pa", "pascal", "Pa", true, 1, noPrefix, SI},
    {"bar", "bar", "bar", "bar", true, 1, noPrefix, NotSI},
    {"atmosphere", "atm", "standard atmosphere", "atm", false, 1, noPrefix, NotSI},
    {"torr", "Torr", "torr", "Torr", true, 1, noPrefix, NotSI},
    {"joule", "J", "joule", "J", true, 1, noPrefix, SI},
    {"electronvolt", "eV", "electronvolt", "eV", true, 1, noPrefix, Accepted},
    {"calorie", "cal", "calorie", "cal", true, 1, noPrefix, NotSI},
    {"erg", "erg", "erg", "erg", false, 1, noPrefix, NotSI},
    {"wattHour", "Wh", "watt hour", "Wh", true, 1, noPrefix, NotSI},
    {"watt", "W", "watt", "W", true, 1, noPrefix, SI},
    {"coulomb", "C", "coulomb", "C", true, 1, noPrefix, SI},
    {"elementaryCharge", "e", "elementary charge", "e", false, 1, noPrefix, NotSI},
    {"volt", "V", "volt", "V", true, 1, noPrefix, SI},
    {"ohm", "Ohm", "ohm", "Ω", true, 1, noPrefix, SI},
    {"farad", "F", "farad", "F", true, 1, noPrefix, SI},
    {"henry", "H", "henry", "H", true, 1, noPrefix, SI},
    {"weber", "Wb", "weber", "Wb", true, 1, noPrefix, SI},
    {"tesla", "T", "tesla", "T", true, 1, noPrefix, SI},
    {"gauss", "G", "gauss", "G", false, 1, noPrefix, NotSI},
    {"becquerel", "Bq", "becquerel", "Bq", true, 1, noPrefix, SI},
    {"curie", "Ci", "curie", "Ci", true, 1, noPrefix, NotSI},
    {"gray", "Gy", "gray", "Gy", true, 1, noPrefix, SI},
    {"sievert", "Sv", "sievert", "Sv", true, 1, noPrefix, SI},
    {"katal", "kat", "katal", "kat", true, 1, noPrefix, SI},
    {"reciprocalMetre", "m-1", "reciprocal metre", "mˉ¹", true, -1, centi, SI},
    {"metrePerSecond", "m/s", "metre per second", "m/s", true, 1, noPrefix, SI},
    {"kilometrePerHour", "km/h", "kilometre per hour", "km/h", false, 1, noPrefix, NotSI},
};

// Both the default unit and the others must be names from the unit table; a name that isn't there
// makes the build fail with a message. Derived factors are written as expressions to keep full
// double precision: torr is 101325 / 760, about 133.322, and the Fahrenheit offset is 459.67 * 5 /
// 9, about 255.372. The year is 365.25 days of 86400 seconds.
const std::vector<GroupRow> Groups = {
    {"Length", "metre", noPrefix,
     {{"angstrom", 2, 1e-10, 0}, {"astronomicalUnit", 2, 149597870700.0, 0},
      {"lightYear", 2, 9460730472580800.0, 0}, {"parsec", 2, 3.0856775814913673e16, 0}}},
    {"Area", "squareMetre", noPrefix, {{"hectare", 2, 1e4, 0}, {"barn", 2, 1e-28, 0}}},
    {"Volume", "cubicMetre", noPrefix, {{"litre", 2, 1e-3, 0}}},
    {"Mass", "gram", kilo, {{"tonne", 2, 1e6, 0}, {"dalton", 2, 1.66053906660e-24, 0}}},
    {"Time", "second", noPrefix,
     {{"minute", 2, 60, 0}, {"hour", 2, 3600, 0}, {"day", 2, 86400, 0}, {"year", 2, 31557600, 0}}},
    {"Frequency", "hertz", noPrefix, {}},
    {"Electric current", "ampere", noPrefix, {}},
    {"Temperature", "kelvin", noPrefix,
     {{"degreeCelsius", 4, 1, 273.15}, {"degreeFahrenheit", 6, 5.0 / 9.0, 459.67 * 5.0 / 9.0}}},
    {"Amount of substance", "mole", noPrefix, {}},
    {"Luminous intensity", "candela", noPrefix, {}},
    {"Luminous flux", "lumen", noPrefix, {}},
    {"Illuminance", "lux", noPrefix, {}},
    {"Angle", "radian", noPrefix,
     {{"degreeOfArc", 1, 2 * Pi, 360}, {"arcminute", 1, 2 * Pi, 21600}, {"arcsecond", 1, 2 * Pi, 1296000}}},
    {"Solid angle", "steradian", noPrefix, {}},
    {"Dimensionless", "one", noPrefix,
     {{"percent", 2, 1e-2, 0}, {"permille", 2, 1e-3, 0}, {"partsPerMillion", 2, 1e-6, 0}}},
    {"Force", "newton", noPrefix, {{"dyne", 2, 1e-5, 0}}},
    {"Pressure", "pascal", noPrefix,
     {{"bar", 2, 1e5, 0}, {"atmosphere", 2, 101325, 0}, {"torr", 2, 101325.0 / 760.0, 0}}},
    {"Energy", "joule", noPrefix,
     {{"electronvolt", 2, ElementaryCharge, 0}, {"calorie", 2, 4.184, 0}, {"erg", 2, 1e-7, 0},
      {"wattHour", 2, 3600, 0}}},
    {"Power", "watt", noPrefix, {}},
    {"Charge", "coulomb", noPrefix, {{"elementaryCharge", 2, ElementaryCharge, 0}}},
    {"Voltage", "volt", noPrefix, {}},
    {"Resistance", "ohm", noPrefix, {}},
    {"Capacitance", "farad", noPrefix, {}},
    {"Inductance", "henry", noPrefix, {}},
    {"Magnetic flux", "weber", noPrefix, {}},
    {"Magnetic field", "tesla", noPrefix, {{"gauss", 2, 1e-4, 0}}},
    {"Activity", "becquerel", noPrefix, {{"curie", 2, 3.7e10, 0}}},
    {"Absorbed dose", "gray", noPrefix, {}},
    {"Dose equivalent", "sievert", noPrefix, {}},
    {"Catalytic activity", "katal", noPrefix, {}},
    {"Wavenumber", "reciprocalMetre", noPrefix, {}},
    {"Velocity", "metrePerSecond", noPrefix, {{"kilometrePerHour", 2, 1.0 / 3.6, 0}}},
};

// Null with a message when a row of the tables does not fit the repository.
std::unique_ptr<Repo> buildStandardUnits(QString& problem)
{
    // This name is stored in the file, and the read-back test expects it there.
    auto repo = std::make_unique<Repo>("StandardUnits");
    for (const UnitRow& u : Units) {
        auto* unit = new CLProtoUnitUnicoded(u.name, u.symbol, u.prefix, u.dimension, QString::fromUtf8(u.uname),
                                             QString::fromUtf8(u.usymbol), u.preferred);
        // The constructor has no argument for the usage, so it is set separately, before the unit
        // is handed to the repository.
        unit->setUsageInSI(u.usage);
        repo->addUnit(unit);
    }
    // Units whose prefix stands inside: per kilometre (km⁻¹), kilometre per second (km/s).
    auto interfix = [&](const char* name, const char* nameBefore, const char* nameAfter, const char* symbolAfter,
                        const char* usymbolAfter) {
        // The static cast holds because every unit added above was created as this Unicode class.
        // The name must be one from the unit table, as the result is used without a null check.
        auto* u = static_cast<CLProtoUnitUnicoded*>(repo->protoUnit(name, false));
        u->enablePrefixAsInterfix(true);
        u->setNamePartPrecedingSIPrefix(nameBefore);
        u->setNamePartSucceedingSIPrefix(nameAfter);
        u->setUnitSymbolPartSucceedingSIPrefix(symbolAfter);
        // The Unicode texts are stored apart from the ASCII ones, so the split around the prefix
        // has to be given for both.
        u->setUnicodeNameParts(QString::fromUtf8(nameBefore), QString::fromUtf8(nameAfter), QString(),
                               QString::fromUtf8(usymbolAfter));
    };
    // With centi the name becomes "per " + "centi" + "metre". A prefix simply put in front would
    // give "centireciprocal metre".
    interfix("reciprocalMetre", "per ", "metre", "m-1", "mˉ¹");
    interfix("metrePerSecond", "", "metre per second", "m/s", "m/s");

    for (const GroupRow& g : Groups) {
        CLProtoUnit* defaultUnit = repo->protoUnit(g.defaultUnit, false);
        // A misspelt default unit ends the build here. Returning null discards the half-built
        // repository, and the caller shows the text in problem.
        if (!defaultUnit) {
            problem = QString("no default unit %1").arg(g.defaultUnit);
            return nullptr;
        }
        // The group has to exist before its conversions, because the calls below refer to it by
        // name.
        repo->addUnitGroup(new CLUnitGroupUnicoded(g.name, defaultUnit, g.defaultPrefix));
        for (const ConversionRow& c : g.others) {
            // The order matters: the unit joins the group first, then gets its conversion type,
            // then its factors. The chain stops at the first refusal, so a factor is never set for
            // a unit that was not added.
            if (!repo->tryToAddNonDefaultUnit(g.name, c.unit) || !repo->tryToChangeConversionType(g.name, c.unit, c.type) ||
                !repo->tryToChangeConversionFactorA(g.name, c.unit, c.a) ||
                !repo->tryToChangeConversionFactorS(g.name, c.unit, c.s)) {
                // Names the offending row, for instance "hectare in Area", but not which of the
                // four calls refused it.
                problem = QString("%1 in %2").arg(c.unit, g.name);
                return nullptr;
            }
        }
    }
    return repo;
}

// Serialises to memory, so a built and a loaded repository can both be compared with the file
// without touching the disk.
std::string saved(Repo& repo)
{
    std::ostringstream out;
    repo.save(out);
    return out.str();
}

} // namespace

class TestUnitStandard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shippedFileIsTheBuiltOne();
    void readsBackAndSavesTheSameBytes();
    void requiredGroupsAndUnits_data();
    void requiredGroupsAndUnits();
    void conversions_data();
    void conversions();
    void unicodeTexts();

private:
    std::unique_ptr<Repo> shipped();
};

// Loads the file anew on each call, so a test cannot affect the next one. Binary mode keeps line
// ends as they are on disk. Read errors are not checked here; readsBackAndSavesTheSameBytes does
// that.
std::unique_ptr<Repo> TestUnitStandard::shipped()
{
    boost::nowide::ifstream in(standardUnitsPath().c_str(), std::ios::binary);
    return std::make_unique<Repo>(in);
}

void TestUnitStandard::shippedFileIsTheBuiltOne()
{
    QString problem;
    auto built = buildStandardUnits(problem);
    QVERIFY2(built, qPrintable(problem));
    // Taken before any rewriting, so the comparison at the end holds the file against the table in
    // both modes.
    const std::string bytes = saved(*built);
    // Only the presence of the variable counts, not its value: setting it to 0 rewrites the file
    // as well.
    if (qEnvironmentVariableIsSet("ORVANE_WRITE_STANDARD_UNITS")) {
        std::string error;
        QVERIFY2(saveFileAtomically(standardUnitsPath(), [&](std::ostream& out) { return built->saveTo(out); }, &error),
                 error.c_str());
    }
    // The file is read again even after a rewrite, which confirms that the bytes arrived on disk.
    boost::nowide::ifstream in(standardUnitsPath().c_str(), std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QVERIFY(file == bytes);
}

void TestUnitStandard::readsBackAndSavesTheSameBytes()
{
    auto repo = shipped();
    // Compared as a QString so that a failure prints the reader's message.
    QCOMPARE(QString::fromStdString(repo->readError()), QString());
    QCOMPARE(repo->repositoryName(), std::string("StandardUnits"));
    boost::nowide::ifstream in(standardUnitsPath().c_str(), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading and writing must be inverse to each other: anything lost or reordered while loading
    // would change the bytes.
    QVERIFY(saved(*repo) == file);
}

void TestUnitStandard::requiredGroupsAndUnits_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("defaultUnit");
    // Each row holds group, unit and the group's default unit. The last two differ for Energy and
    // Pressure, which shows that non-default units are found too.
    const char* rows[][3] = {{"Length", "metre", "metre"},
                             {"Time", "second", "second"},
                             {"Energy", "electronvolt", "joule"},
                             {"Temperature", "kelvin", "kelvin"},
                             {"Angle", "radian", "radian"},
                             {"Dimensionless", "one", "one"},
                             {"Mass", "gram", "gram"},
                             {"Electric current", "ampere", "ampere"},
                             {"Amount of substance", "mole", "mole"},
                             {"Luminous intensity", "candela", "candela"},
                             {"Frequency", "hertz", "hertz"},
                             {"Force", "newton", "newton"},
                             {"Pressure", "bar", "pascal"},
                             {"Power", "watt", "watt"},
                             {"Charge", "coulomb", "coulomb"},
                             {"Voltage", "volt", "volt"},
                             {"Magnetic field", "tesla", "tesla"}};
    for (const auto& r : rows)
        QTest::addRow("%s/%s", r[0], r[1]) << r[0] << r[1] << r[2];
}

void TestUnitStandard::requiredGroupsAndUnits()
{
    QFETCH(QString, group);
    QFETCH(QString, unit);
    QFETCH(QString, defaultUnit);
    auto repo = shipped();
    CLUnitGroup* g = repo->unitGroup(group.toStdString());
    // A missing group fails here as well, since a dynamic cast of null gives null, so g can be
    // used below.
    QVERIFY(dynamic_cast<CLUnitGroupUnicoded*>(g));
    QCOMPARE(QString::fromStdString(g->defaultUnitName()), defaultUnit);
    QVERIFY(dynamic_cast<CLProtoUnitUnicoded*>(g->protoUnit(unit.toStdString())));
    // The unit must be in the repository's own list as well as in the group.
    QVERIFY(repo->protoUnit(unit.toStdString(), false));
}

void TestUnitStandard::conversions_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("unit");
    // Prefixes travel through the data table as int, which needs no metatype registration, and are
    // cast back to the enum in the test.
    QTest::addColumn<int>("prefix");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("inDefault");
    QTest::newRow("1 mm = 0.001 m") << "Length" << "metre" << int(milli) << 1.0 << 1e-3;
    QTest::newRow("1 A = 1e-10 m") << "Length" << "angstrom" << int(noPrefix) << 1.0 << 1e-10;
    QTest::newRow("1 h = 3600 s") << "Time" << "hour" << int(noPrefix) << 1.0 << 3600.0;
    // The default here is the kilogram, so a plain gram comes out as 0.001.
    QTest::newRow("1 g = 0.001 kg") << "Mass" << "gram" << int(noPrefix) << 1.0 << 1e-3;
    QTest::newRow("1 t = 1000 kg") << "Mass" << "tonne" << int(noPrefix) << 1.0 << 1000.0;
    QTest::newRow("0 degC = 273.15 K") << "Temperature" << "degreeCelsius" << int(noPrefix) << 0.0 << 273.15;
    // Multiplies and adds: 32 * 5/9 + 459.67 * 5/9 = 17.778 + 255.372 = 273.15.
    QTest::newRow("32 degF = 273.15 K") << "Temperature" << "degreeFahrenheit" << int(noPrefix) << 32.0 << 273.15;
    QTest::newRow("180 deg = pi rad") << "Angle" << "degreeOfArc" << int(noPrefix) << 180.0 << Pi;
    QTest::newRow("1 keV") << "Energy" << "electronvolt" << int(kilo) << 1.0 << 1e3 * ElementaryCharge;
    // Prefix and factor multiply: 1e-3 * 1e5 = 100.
    QTest::newRow("1 mbar = 100 Pa") << "Pressure" << "bar" << int(milli) << 1.0 << 100.0;
    QTest::newRow("5 % = 0.05") << "Dimensionless" << "percent" << int(noPrefix) << 5.0 << 0.05;
    // The exponent -1 turns centi round: (1e-2)^-1 = 100, not 0.01.
    QTest::newRow("1 cm-1 = 100 m-1") << "Wavenumber" << "reciprocalMetre" << int(centi) << 1.0 << 100.0;
    QTest::newRow("36 km/h = 10 m/s") << "Velocity" << "kilometrePerHour" << int(noPrefix) << 36.0 << 10.0;
}

void TestUnitStandard::conversions()
{
    QFETCH(QString, group);
    QFETCH(QString, unit);
    QFETCH(int, prefix);
    QFETCH(double, value);
    QFETCH(double, inDefault);
    auto repo = shipped();
    CLUnit u(repo->unitGroup(group.toStdString()), unit.toStdString(), EnSIPrefixes(prefix), false, true);
    const double got = u.convertCurrentToDefault(value);
    // The tolerance is relative, because expected values run from about 1e-16 to 3600 and a fixed
    // one would be useless at one end. The tiny constant keeps the bound above zero even for an
    // expected value of 0.
    QVERIFY2(std::fabs(got - inDefault) <= 1e-12 * std::fabs(inDefault) + 1e-300, qPrintable(QString::number(got, 'g', 17)));
    // Converts back and expects the input. The bound never falls below 1e-12, which the row for 0
    // °C needs: a relative bound would be zero there, while the way through 273.15 can leave a
    // rounding error.
    QVERIFY(std::fabs(u.convertDefaultToCurrent(got) - value) <= 1e-12 * std::max(1.0, std::fabs(value)));
}

void TestUnitStandard::unicodeTexts()
{
    auto repo = shipped();
    CLUnit micrometre(repo->unitGroup("Length"), "metre", micro, false, false);
    // The comparison is exact, so the micro sign must be the same character as the one the program
    // uses, not a lookalike Greek letter.
    QCOMPARE(QOrvaneNamespace::shortUnitNameBelongingToThis(&micrometre), QString::fromUtf8("µm"));
    CLUnit angstrom(repo->unitGroup("Length"), "angstrom", noPrefix, false, false);
    // The unit is looked up by its ASCII key but shown by its Unicode name.
    QCOMPARE(QOrvaneNamespace::unitNameBelongingToThis(&angstrom), QString::fromUtf8("ångström"));
    CLUnit celsius(repo->unitGroup("Temperature"), "degreeCelsius", noPrefix, false, false);
    QCOMPARE(QOrvaneNamespace::shortUnitNameBelongingToThis(&celsius), QString::fromUtf8("°C"));
    CLUnit perCentimetre(repo->unitGroup("Wavenumber"), "reciprocalMetre", centi, false, true);
    // The prefix lands inside the unit's own texts here, which depends on the interfix parts
    // having been stored in the file and read back.
    QCOMPARE(QOrvaneNamespace::shortUnitNameBelongingToThis(&perCentimetre), QString::fromUtf8("cmˉ¹"));
    QCOMPARE(QOrvaneNamespace::unitNameBelongingToThis(&perCentimetre), QString::fromUtf8("per centimetre"));
    CLUnit kilometrePerSecond(repo->unitGroup("Velocity"), "metrePerSecond", kilo, false, false);
    QCOMPARE(QOrvaneNamespace::shortUnitNameBelongingToThis(&kilometrePerSecond), QString::fromUtf8("km/s"));
    // An ordinary prefix goes in front of the Unicode symbol, so the ASCII symbol "Ohm" must not
    // show up.
    CLUnit ohm(repo->unitGroup("Resistance"), "ohm", mega, false, false);
    QCOMPARE(QOrvaneNamespace::shortUnitNameBelongingToThis(&ohm), QString::fromUtf8("MΩ"));
}

QTEST_GUILESS_MAIN(TestUnitStandard)
#include "tst_unitstandard.moc"
