// The unit repository's own edits: renames and changes that reach the groups' copies of a unit,
// additions and removals that retire instead of freeing, and the re-basing of a group's
// conversions on a new default unit.
#include "CoreEditCheck.h"
#include "StandardUnits.h"
#include "UnitRepositoryFixture.h"
#include "UnicodeUnits.h"

#include <QtTest>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

using namespace OrvaneNamespace;

namespace {
typedef CLProtoUnitPUGroupRepositoryUnicoded Repo;

// The result is a raw pointer because addUnit takes the object over, and keeps it even when it
// refuses the unit.
CLProtoUnitUnicoded* newUnit(const std::string& name, const std::string& symbol) { return newTestUnit(name, symbol); }

std::unique_ptr<Repo> smallRepository() { return smallUnitRepository(); }

// The value of one unit u expressed in unit v of the same group.
double inUnit(CLUnitGroup* group, const std::string& u, const std::string& v, double x)
{
    // The value goes through the group's default unit: u to default, then default to v. The result
    // should therefore not depend on which unit is the default, which is what the rebasing tests
    // rely on. With 1 k = 1000 d and [d] = [c] + 5, 42 k becomes 42000 d and then 41995 c.
    return CLUnit(group, v).convertDefaultToCurrent(CLUnit(group, u).convertCurrentToDefault(x));
}

bool near(double a, double b, double relative) { return std::fabs(a - b) <= relative * std::max(1.0, std::fabs(b)); }
} // namespace

// Each test function builds its own repository, so no edit carries over into another test or data
// row. A slot ending in _data supplies the rows for the slot of the same name. Edits under test
// mostly run inside checkUnitRepositoryEdit, which is given the expected outcome, ewOk or ewNotOk;
// plain QVERIFY calls are used for steps that only prepare or finish a scenario.
class TestUnitRepositoryEdits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void renameReachesTheGroupCopies();
    void renameRefusals_data();
    void renameRefusals();
    void changedFieldsReachTheGroupCopies();
    void removingUnits();
    void addingReplacesAndRetires();
    void addingRefusesWhatCannotBeSaved_data();
    void addingRefusesWhatCannotBeSaved();
    void groupsAreRetired();
    void rebasingKeepsThePhysicalMeaning_data();
    void rebasingKeepsThePhysicalMeaning();
    void rebasingTheStandardUnits();
    void rebasingRefusals_data();
    void rebasingRefusals();
};

void TestUnitRepositoryEdits::renameReachesTheGroupCopies()
{
    auto repo = smallRepository();
    CLUnitGroup* length = repo->unitGroup("Length");
    // Taken before the rename so that the test can show the group keeps this very object and only
    // its name changes.
    CLProtoUnit* copy = length->protoUnit("metre");
    // metre is the default unit of Length, so this rename also has to reach the name the group
    // reports as its default, not just its list of units.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->tryToChangeProtoUnitName("metre", "meter"); }), ewOk));
    QCOMPARE(length->defaultUnitName(), std::string("meter"));
    QCOMPARE(length->protoUnit("meter"), copy);
    QVERIFY(!length->protoUnit("metre"));
    // A unit held by two groups is renamed in both.
    QVERIFY(repo->tryToAddNonDefaultUnit("Mass", "inch"));
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->tryToChangeProtoUnitName("inch", "zoll"); }), ewOk));
    // The conversion is looked up by unit name, so it has to move to the new name together with
    // the unit. An entry left under the old name would no longer belong to any unit.
    QVERIFY(length->conversion("zoll") && !length->conversion("inch"));
    QVERIFY(repo->unitGroup("Mass")->protoUnit("zoll") && repo->unitGroup("Mass")->conversion("zoll"));
    QVERIFY(!repo->unitGroup("Mass")->protoUnit("inch"));
    // The rename must carry the existing conversion along, not replace it with a fresh one that
    // has lost its factor.
    QCOMPARE(length->conversion("zoll")->factorA(), 0.0254);
    std::list<std::string>* names = nullptr;
    length->possibilities(names);
    // The list comes back through the pointer reference and belongs to the caller, so it is put
    // into a unique_ptr before a failing check can leave the function.
    std::unique_ptr<std::list<std::string>> owned(names);
    // The comparison covers order as well as content. The parentheses around the list are needed
    // because the preprocessor would otherwise split the macro arguments at the commas inside the
    // braces.
    QCOMPARE(*names, (std::list<std::string>{"meter", "millimetre", "zoll"}));
    // What is saved reads back with the new names everywhere.
    std::istringstream in(savedBytes(*repo));
    Repo again(in);
    QVERIFY(again.readError().empty());
    QVERIFY(again.unitGroup("Length")->protoUnit("zoll") && again.unitGroup("Length")->conversion("zoll"));
    QCOMPARE(again.unitGroup("Length")->defaultUnitName(), std::string("meter"));
}

void TestUnitRepositoryEdits::renameRefusals_data()
{
    // Names are byte arrays, not QString, because some rows hold malformed UTF-8 that a conversion
    // to QString would not preserve.
    QTest::addColumn<QByteArray>("oldName");
    QTest::addColumn<QByteArray>("newName");
    QTest::addColumn<int>("expected");
    QTest::newRow("taken by a unit") << QByteArray("metre") << QByteArray("inch") << int(ewNotOk);
    QTest::newRow("empty") << QByteArray("metre") << QByteArray("") << int(ewNotOk);
    QTest::newRow("no such unit") << QByteArray("furlong") << QByteArray("f") << int(ewNotOk);
    // C3 starts a two-byte sequence, but the string ends before the second byte.
    QTest::newRow("not UTF-8") << QByteArray("metre") << QByteArray("m\xC3") << int(ewNotOk);
    // C0 AF would decode to 2F, the slash, which UTF-8 must write as the single byte 2F. The
    // longer form is invalid even though each byte looks like part of a two-byte sequence.
    QTest::newRow("overlong UTF-8") << QByteArray("metre") << QByteArray("\xC0\xAF") << int(ewNotOk);
    QTest::newRow("UTF-8") << QByteArray("metre") << QByteArray("m\xC3\xA8tre") << int(ewOk);
    // The name is in use, but by the unit itself, so unlike the row with inch this is no clash and
    // has to succeed.
    QTest::newRow("same name") << QByteArray("metre") << QByteArray("metre") << int(ewOk);
}

void TestUnitRepositoryEdits::renameRefusals()
{
    QFETCH(QByteArray, oldName);
    QFETCH(QByteArray, newName);
    QFETCH(int, expected);
    auto repo = smallRepository();
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(
        *repo, boolEdit([&] { return repo->tryToChangeProtoUnitName(oldName.toStdString(), newName.toStdString()); }),
        expected));
}

void TestUnitRepositoryEdits::changedFieldsReachTheGroupCopies()
{
    auto repo = smallRepository();
    auto* unit = static_cast<CLProtoUnitUnicoded*>(repo->protoUnit("millimetre", false));
    auto* copy = dynamic_cast<CLProtoUnitUnicoded*>(repo->unitGroup("Length")->protoUnit("millimetre"));
    // The group holds its own object, distinct from the repository's. Without this check the
    // comparisons below would pass trivially on a shared object.
    QVERIFY(copy && copy != unit);
    // The setters touch only the repository's unit. The group's copy follows when
    // spreadProtoUnitChange is called, so that call has to come after the last setter. The lambda
    // reports ewOk itself instead of going through boolEdit.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, [&] {
        unit->setUnitSymbolWithoutPrefix("mm");
        unit->setUnicodeSymbol(QString::fromUtf8("㎜"));
        unit->enablePrefixAsInterfix(true);
        unit->setUsageInSI(SIUnit);
        repo->spreadProtoUnitChange("millimetre");
        return int(ewOk);
    }, ewOk));
    QCOMPARE(copy->symbolWithoutPrefix(), std::string("mm"));
    QCOMPARE(copy->unicodeSymbol(), QString::fromUtf8("㎜"));
    QVERIFY(copy->hasNamePartPrecedingSIPrefix());
    QCOMPARE(copy->usageInSI(), SIUnit);
    // The copy is updated in place, so pointers to it that were fetched before the change stay
    // current.
    QCOMPARE(repo->unitGroup("Length")->protoUnit("millimetre"), copy);
}

void TestUnitRepositoryEdits::removingUnits()
{
    auto repo = smallRepository();
    CLUnitGroup* length = repo->unitGroup("Length");
    CLProtoUnit* unit = repo->protoUnit("inch", false);
    CLProtoUnit* copy = length->protoUnit("inch");
    const std::size_t retired = repo->retiredObjects().size();
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->removeUnit("inch"); }), ewOk));
    QVERIFY(!repo->protoUnit("inch", false) && !length->protoUnit("inch") && !length->conversion("inch"));
    // One removal retires two objects: the repository's unit and the copy held by Length.
    QCOMPARE(repo->retiredObjects().size(), retired + 2);
    // Pointers an editor may hold still lead to the unit as it was.
    QCOMPARE(unit->unitWithoutPrefix(), std::string("inch"));
    QCOMPARE(copy->symbolWithoutPrefix(), std::string("in"));
    QVERIFY(length->protoUnit("millimetre") && length->conversion("millimetre"));
    // A group's default unit stays until the group has another one.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->removeUnit("metre"); }), ewNotOk));
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->removeUnit("gram"); }), ewNotOk));
    // inch went with the first removal, so a second one finds nothing and is refused.
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->removeUnit("inch"); }), ewNotOk));
    // With millimetre as the default, metre becomes an ordinary unit of Length with a conversion
    // of its own, and the removal refused above now succeeds.
    QVERIFY(repo->tryToChangeDefaultUnit("Length", "millimetre"));
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->removeUnit("metre"); }), ewOk));
    QVERIFY(!length->protoUnit("metre") && !length->conversion("metre"));
}

void TestUnitRepositoryEdits::addingReplacesAndRetires()
{
    auto repo = smallRepository();
    CLProtoUnit* old = repo->protoUnit("inch", false);
    CLProtoUnit* copy = repo->unitGroup("Length")->protoUnit("inch");
    CLProtoUnitUnicoded* replacement = newUnit("inch", "\"");
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->addUnit(replacement); }), ewOk));
    // The repository takes the very object it was handed, in contrast to the group below, which
    // keeps its own.
    QCOMPARE(repo->protoUnit("inch", false), replacement);
    // The displaced unit is still readable and unchanged, because replacing retires it instead of
    // freeing it.
    QCOMPARE(old->symbolWithoutPrefix(), std::string("in"));
    // The group keeps its own object, which takes the new fields.
    QCOMPARE(repo->unitGroup("Length")->protoUnit("inch"), copy);
    QCOMPARE(copy->symbolWithoutPrefix(), std::string("\""));
}

void TestUnitRepositoryEdits::addingRefusesWhatCannotBeSaved_data()
{
    // The text is a key that selects the branch building the edit in the test function. An unknown
    // key would fall through to the last branch there, so a new row needs its own branch.
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("expected");
    QTest::newRow("unit without Unicode texts") << "plain unit" << int(ewNotOk);
    QTest::newRow("unit without a name") << "nameless unit" << int(ewNotOk);
    QTest::newRow("new unit") << "new unit" << int(ewOk);
    QTest::newRow("group with a unit the repository lacks") << "foreign group" << int(ewNotOk);
    QTest::newRow("group without a name") << "nameless group" << int(ewNotOk);
    QTest::newRow("group without units") << "empty group" << int(ewOk);
    QTest::newRow("group around a unit") << "group" << int(ewOk);
}

void TestUnitRepositoryEdits::addingRefusesWhatCannotBeSaved()
{
    QFETCH(QString, what);
    QFETCH(int, expected);
    auto repo = smallRepository();
    // This unit is never added to the repository, so a group built around it refers to a unit the
    // repository does not have.
    CLProtoUnitUnicoded foreign("furlong", "fur", false, 1, "furlong", "fur", noPrefix);
    const std::size_t retired = repo->retiredObjects().size();
    // The branches only store a lambda. The object is created when the edit runs, after the
    // retired count above was taken.
    std::function<bool()> edit;
    if (what == "plain unit")
        edit = [&] { return repo->addUnit(new CLProtoUnit("plain", "p", false, 1, noPrefix)); };
    else if (what == "nameless unit")
        edit = [&] { return repo->addUnit(newUnit("", "x")); };
    else if (what == "new unit")
        edit = [&] { return repo->addUnit(newUnit("furlong", "fur")); };
    else if (what == "foreign group")
        edit = [&] { return repo->addUnitGroup(new CLUnitGroupUnicoded("Far", &foreign, noPrefix)); };
    else if (what == "nameless group")
        edit = [&] { return repo->addUnitGroup(new CLUnitGroupUnicoded("", nullptr, noPrefix)); };
    else if (what == "empty group")
        edit = [&] { return repo->addUnitGroup(new CLUnitGroupUnicoded("Empty", nullptr, noPrefix)); };
    else
        edit = [&] { return repo->addUnitGroup(new CLUnitGroupUnicoded("Time", repo->protoUnit("second"), noPrefix)); };
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit(edit), expected));
    // A refused object is kept, not freed: its creator handed it over.
    QCOMPARE(repo->retiredObjects().size(), retired + (expected == ewOk ? 0 : 1));
}

void TestUnitRepositoryEdits::groupsAreRetired()
{
    auto repo = smallRepository();
    CLUnitGroup* length = repo->unitGroup("Length");
    // The new group has the same name but inch as its default, which lets the checks below tell it
    // apart from the old one.
    CLUnitGroup* replacement = new CLUnitGroupUnicoded("Length", repo->protoUnit("inch", false), noPrefix);
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->addUnitGroup(replacement); }), ewOk));
    QCOMPARE(repo->unitGroup("Length"), replacement);
    // The displaced group must stay intact, with its old default and its conversions, for anyone
    // still holding a pointer to it.
    QCOMPARE(length->defaultUnitName(), std::string("metre"));
    QVERIFY(length->conversion("inch"));
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->removeUnitGroup("Length"); }), ewOk));
    QCOMPARE(replacement->defaultUnitName(), std::string("inch"));
    QVERIFY(!repo->unitGroup("Length"));
    ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->removeUnitGroup("Length"); }), ewNotOk));
    // The name is free again.
    CLUnitGroupUnicoded* group = repo->createNewUnitGroupUnicodedUsingProtoUnit("metre");
    QVERIFY(group);
    // The group was created under a name of the repository's choosing. Renaming it to Length can
    // only succeed if the removal really released that name.
    QVERIFY(repo->tryToChangeProtoUnitGroupName(group->unitGroupName(), "Length"));
}

void TestUnitRepositoryEdits::rebasingKeepsThePhysicalMeaning_data()
{
    // The type is a sum of flags: 2 multiplies, 4 shifts and 8 inverts, so 14 = 2 + 4 + 8 is all
    // three. Types 1 and 16 stand by themselves. The factors a, s and z are given in every row,
    // also where the type has no use for them.
    QTest::addColumn<long>("type");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("z");
    QTest::newRow("identity") << 0L << 1.0 << 0.0 << 0.0;
    QTest::newRow("degree-radian like") << 1L << 6.283185307179586 << 360.0 << 0.0;
    QTest::newRow("multiplication") << 2L << 1000.0 << 0.0 << 0.0;
    QTest::newRow("shift") << 4L << 1.0 << 273.15 << 0.0;
    QTest::newRow("multiplication and shift") << 6L << 0.5555555555555556 << 255.3722222222222 << 0.0;
    QTest::newRow("inversion") << 8L << 1.0 << 0.0 << 0.0;
    QTest::newRow("multiplication and inversion") << 10L << 2.5 << 0.0 << 0.0;
    QTest::newRow("shift and inversion") << 12L << 1.0 << 3.0 << 0.25;
    QTest::newRow("all three") << 14L << 4.0 << -1.5 << 2.0;
    QTest::newRow("undefined") << 16L << 1.0 << 0.0 << 0.0;
}

void TestUnitRepositoryEdits::rebasingKeepsThePhysicalMeaning()
{
    // A group of every conversion type: d the default, u of the row's type, and k (1 k = 1000 d),
    // c ([d] = [c] + 5) and r ([d] = 1/(2 [r])) beside it. Every unit in turn becomes the default.
    QFETCH(long, type);
    QFETCH(double, a);
    QFETCH(double, s);
    QFETCH(double, z);
    auto repo = std::make_unique<Repo>("All");
    for (const char* n : {"d", "u", "k", "c", "r"})
        repo->addUnit(newUnit(n, n));
    // The units are added first because a group around a unit the repository lacks is refused. d
    // becomes the default simply by being the unit the group is built around.
    repo->addUnitGroup(new CLUnitGroupUnicoded("G", repo->protoUnit("d", false), noPrefix));
    auto set = [&](const char* unit, long t, double fa, double fs, double fz) {
        // The unit has to join the group before its conversion can be edited, and the && chain
        // stops at the first step that is refused.
        QVERIFY(repo->tryToAddNonDefaultUnit("G", unit) && repo->tryToChangeConversionType("G", unit, t) &&
                repo->tryToChangeConversionFactorA("G", unit, fa) && repo->tryToChangeConversionFactorS("G", unit, fs) &&
                repo->tryToChangeConversionFactorZ("G", unit, fz));
    };
    set("u", type, a, s, z);
    set("k", 2, 1000.0, 0.0, 0.0);
    set("c", 4, 1.0, 5.0, 0.0);
    set("r", 10, 2.0, 0.0, 0.0);
    CLUnitGroup* g = repo->unitGroup("G");
    const std::vector<std::string> units{"d", "u", "k", "c", "r"};
    // Zero is left out because an inverting conversion such as [d] = 1/(2 [r]) has no value there.
    const std::vector<double> samples{0.7, 3.0, 42.0};
    // Reference values from before any rebasing: 5 source units, 5 target units and 3 samples give
    // 75 entries, with keys such as "k c 42.000000". Later lookups must build the key in the same
    // way, or operator[] would silently insert a 0.
    std::map<std::string, double> before;
    for (const std::string& from : units)
        for (const std::string& to : units)
            for (double x : samples)
                before[from + " " + to + " " + std::to_string(x)] = inUnit(g, from, to, x);
    // Each step rebases the result of the previous one, so rounding errors can add up. d has to
    // come last, because the checks after the loop expect the original default to be back.
    for (const std::string next : {"u", "k", "c", "r", "d"}) {
        ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->tryToChangeDefaultUnit("G", next); }), ewOk));
        QCOMPARE(g->defaultUnitName(), std::string(next));
        // A default unit has no conversion, so the new default must lose its entry.
        QVERIFY(!g->conversion(next));
        for (const std::string& from : units)
            for (const std::string& to : units)
                for (double x : samples) {
                    const double expected = before[from + " " + to + " " + std::to_string(x)];
                    // The comparison is with the values from before the first rebase, not with the
                    // previous step, so the tolerance bounds the drift of the whole chain.
                    QVERIFY2(near(inUnit(g, from, to, x), expected, 1e-9),
                             qPrintable(QString("%1 %2 in %3 with default %4: %5, not %6")
                                            .arg(x).arg(from.c_str(), to.c_str(), next.c_str())
                                            .arg(inUnit(g, from, to, x)).arg(expected)));
                }
    }
    // Back to the first default: the conversions are those set, to rounding.
    const CLConversion* c = g->conversion("k");
    // The type must return to plain multiplication. A combined type with neutral extra factors
    // would give the same values but would not be the conversion that was set.
    QCOMPARE(c->conversionType(), 2L);
    QVERIFY(near(c->factorA(), 1000.0, 1e-12));
}

void TestUnitRepositoryEdits::rebasingTheStandardUnits()
{
    // Every unit of every group of the sample repository becomes the default and the first one
    // comes back: 1 km stays 1000 m, 0 degC stays 273.15 K whichever is the default.
    auto repo = readStandardUnits();
    QVERIFY(repo);
    std::list<std::string>* groups = nullptr;
    repo->fillWithUnitGroupNames(groups);
    std::unique_ptr<std::list<std::string>> ownedGroups(groups);
    for (const std::string& name : *groups) {
        CLUnitGroup* g = repo->unitGroup(name);
        std::list<std::string>* units = nullptr;
        g->possibilities(units);
        std::unique_ptr<std::list<std::string>> ownedUnits(units);
        // This is a copy, because the group's default changes inside the loop below while the
        // reference unit has to stay the same.
        const std::string first = g->defaultUnitName();
        std::map<std::string, double> inFirst;
        for (const std::string& u : *units)
            inFirst[u] = inUnit(g, u, first, 1.5);
        // The unit names were collected before the first change, so the loop does not depend on
        // how rebasing alters the group. They include the original default, and choosing that must
        // succeed as well.
        for (const std::string& next : *units) {
            ORVANE_VERIFY_EDIT(checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->tryToChangeDefaultUnit(name, next); }), ewOk));
            for (const std::string& u : *units)
                QVERIFY2(near(inUnit(g, u, first, 1.5), inFirst[u], 1e-9),
                         qPrintable(QString::fromStdString(name + ": " + u + " with default " + next)));
        }
        // The next group starts with this one restored, so the check at the end sees a repository
        // in which every group went through the full round trip.
        QVERIFY(repo->tryToChangeDefaultUnit(name, first));
    }
    // The tolerance here is about 2.7e-10, tight enough to show that the shift survived all the
    // rebasing.
    QVERIFY(near(inUnit(repo->unitGroup("Temperature"), "degreeCelsius", "kelvin", 0.0), 273.15, 1e-12));
}

void TestUnitRepositoryEdits::rebasingRefusals_data()
{
    QTest::addColumn<QString>("what");
    // With [m] = [mm] + 1 and [in] = [m] - 1e17, the new shift would be 1 - 1e17. Doubles of that
    // size are 16 apart, so the result rounds to -1e17 and the 1 is gone.
    QTest::newRow("new default loses the shift of another unit") << "precision";
    // Rebasing on inch divides the factor of millimetre by that of inch: 1e300 / 1e-300 = 1e600,
    // far beyond the largest double of about 1.8e308.
    QTest::newRow("factor overflows") << "overflow";
    QTest::newRow("unit outside the group") << "outside";
    QTest::newRow("no such group") << "no group";
}

void TestUnitRepositoryEdits::rebasingRefusals()
{
    QFETCH(QString, what);
    auto repo = smallRepository();
    // Each row starts from an acceptable request, inch as the default of Length, and spoils just
    // one thing: the conversions, the unit or the group.
    std::string group = "Length", unit = "inch";
    if (what == "precision") {
        // [m] = [mm] + 1 cannot be told through [in] = [m] - 1e17.
        repo->tryToChangeConversionType("Length", "millimetre", CLConversion::ctShift);
        repo->tryToChangeConversionFactorS("Length", "millimetre", 1.0);
        repo->tryToChangeConversionType("Length", "inch", CLConversion::ctShift);
        repo->tryToChangeConversionFactorS("Length", "inch", 1e17);
    } else if (what == "overflow") {
        repo->tryToChangeConversionFactorA("Length", "millimetre", 1e300);
        repo->tryToChangeConversionFactorA("Length", "inch", 1e-300);
    } else if (what == "outside") {
        // The repository has this unit, but Length does not hold it. Being known to the repository
        // is not enough to become a group's default.
        unit = "second";
    } else {
        group = "Time";
    }
    ORVANE_VERIFY_EDIT(
        checkUnitRepositoryEdit(*repo, boolEdit([&] { return repo->tryToChangeDefaultUnit(group, unit); }), ewNotOk));
    // A refused change must leave the old default in place, also in the row where the request
    // named a group that does not exist.
    QCOMPARE(repo->unitGroup("Length")->defaultUnitName(), std::string("metre"));
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc output
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUnitRepositoryEdits)
#include "tst_unitrepositoryedits.moc"
