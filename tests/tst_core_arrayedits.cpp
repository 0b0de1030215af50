// The core's model array, size parameter and grid parameter edits: their codes, what they change,
// and that every accepted edit saves a file that reopens while the reader refuses what they refuse.

#include "ArrayFixture.h"
#include "CoreEditCheck.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
using ArrayFixture::arrays;
using ArrayFixture::strings;
// Frees the repository even when a failing QVERIFY or QCOMPARE returns from the middle of a test.
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;

namespace {

// The arrays of the model type "Arrays" before any edit, as kind number, name and size parameter;
// nothing after the slash means no size parameter. They are sorted by kind and, within a kind, by
// their place in its list. Rows with a refused edit expect exactly this list, which proves that
// nothing was changed.
const QStringList fixtureArrays{"0: in0/N", "0: inValues/N", "1: ou0/", "4: va0/N"};

} // namespace

// Each edit runs as a lambda inside checkModelRepositoryEdit(), together with the code it must
// answer, and the test then looks at the model type itself. Every data row gets a new repository,
// so rows do not depend on each other. The last test takes the opposite way: it changes the lists
// directly and expects the reader to complain.
class TestCoreArrayEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addNewModelArray_data();
    void addNewModelArray();
    void arrayEdits_data();
    void arrayEdits();
    void addSizeParameter_data();
    void addSizeParameter();
    void removeSizeParameter_data();
    void removeSizeParameter();
    void gridParameters_data();
    void gridParameters();
    void candidates();
    void readerRefusesWhatEditsRefuse_data();
    void readerRefusesWhatEditsRefuse();
};

// The codes are stored as int, here and in the other tables, because a test data column needs a
// type known to Qt's meta-object system.
void TestCoreArrayEdits::addNewModelArray_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("after");
    // in0 is taken and inValues does not count as a numbered name, so the new array is in1. It
    // goes to the end of kind 0, behind inValues, and has no size parameter yet.
    QTest::newRow("input, the first free number") << "Arrays" << "in" << int(ewOk) << "in1"
                                                  << QStringList{"0: in0/N", "0: inValues/N", "0: in1/", "1: ou0/",
                                                                 "4: va0/N"};
    // No array of this kind exists, so numbering starts at 0. The prefix alone decides the kind:
    // ca gives 2, ci 3 and va 4.
    QTest::newRow("constant auxiliary") << "Arrays" << "ca" << int(ewOk) << "ca0"
                                        << QStringList{"0: in0/N", "0: inValues/N", "1: ou0/", "2: ca0/",
                                                       "4: va0/N"};
    QTest::newRow("constant integer auxiliary") << "Arrays" << "ci" << int(ewOk) << "ci0"
                                                << QStringList{"0: in0/N", "0: inValues/N", "1: ou0/", "3: ci0/",
                                                               "4: va0/N"};
    // Each prefix is numbered by itself: va0 exists, so va1 follows, whatever the other kinds
    // hold.
    QTest::newRow("variable auxiliary") << "Arrays" << "va" << int(ewOk) << "va1"
                                        << QStringList{"0: in0/N", "0: inValues/N", "1: ou0/", "4: va0/N",
                                                       "4: va1/"};
    QTest::newRow("output") << "Arrays" << "ou" << int(ewOk) << "ou1"
                            << QStringList{"0: in0/N", "0: inValues/N", "1: ou0/", "1: ou1/", "4: va0/N"};
    QTest::newRow("a model type without arrays") << "Empty" << "ou" << int(ewOk) << "ou0" << QStringList{"1: ou0/"};
    // A refused edit must leave the name empty as well as the arrays unchanged.
    QTest::newRow("no prefix of a kind") << "Arrays" << "xx" << int(ewNotOk) << "" << fixtureArrays;
    QTest::newRow("no model type") << "Nothing" << "in" << int(ewThereIsNoSuchModelType) << "" << fixtureArrays;
}

void TestCoreArrayEdits::addNewModelArray()
{
    QFETCH(QString, model);
    QFETCH(QString, prefix);
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QStringList, after);
    RepPtr rep(ArrayFixture::repository());
    // Filled in by the edit. It starts empty, so the rows with a refused edit can expect an empty
    // name.
    std::string newName;
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] {
        return int(rep->addNewModelArray(model.toStdString(), prefix.toStdString(), newName));
    }, code));
    QCOMPARE(QString::fromStdString(newName), name);
    // "Nothing" has no model type to look at, so that row checks that "Arrays" was left alone.
    QCOMPARE(arrays(rep->modelType(model == "Empty" ? "Empty" : "Arrays")), after);
}

// One table serves four edits. The column op picks the edit, and value is the new name, the new
// kind number or the new size parameter; removing ignores it. The last column is the array name
// that the XexpArray role must hold afterwards.
void TestCoreArrayEdits::arrayEdits_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("array");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("xexpRole");

    // The role refers to its array by name, so renaming in0 has to change both places, or the role
    // would name an array that is gone.
    QTest::newRow("renamed, the role follows") << "rename" << "in0" << "inFirst" << int(ewOk)
                                               << QStringList{"0: inFirst/N", "0: inValues/N", "1: ou0/", "4: va0/N"}
                                               << "inFirst";
    // Its own name does not count as taken: this is accepted and changes nothing, where va0 in the
    // next row is a collision.
    QTest::newRow("renamed to itself") << "rename" << "in0" << "in0" << int(ewOk) << fixtureArrays << "in0";
    QTest::newRow("rename to a taken name") << "rename" << "in0" << "va0" << int(ewNameCollision) << fixtureArrays
                                            << "in0";
    QTest::newRow("rename to nothing") << "rename" << "in0" << "" << int(ewIllegalName) << fixtureArrays << "in0";
    QTest::newRow("rename to a name with a blank") << "rename" << "in0" << "in 1" << int(ewIllegalName)
                                                   << fixtureArrays << "in0";
    QTest::newRow("rename to a name with a dot") << "rename" << "in0" << "in.1" << int(ewIllegalName)
                                                 << fixtureArrays << "in0";
    QTest::newRow("rename an unknown array") << "rename" << "nope" << "x" << int(ewNotOk) << fixtureArrays << "in0";
    // in0 leaves kind 0 and is appended to kind 4 behind va0. It keeps its size parameter N, and
    // the role, which goes by name, is not affected.
    QTest::newRow("new kind: at the end of its list") << "kind" << "in0" << "4" << int(ewOk)
                                                      << QStringList{"0: inValues/N", "1: ou0/", "4: va0/N",
                                                                     "4: in0/N"}
                                                      << "in0";
    // Accepted without moving the array: in0 stays ahead of inValues instead of going to the end
    // of the list.
    QTest::newRow("same kind") << "kind" << "in0" << "0" << int(ewOk) << fixtureArrays << "in0";
    // The kinds run from 0 to 4, so this row and the next test the values just outside either end.
    QTest::newRow("kind 5") << "kind" << "in0" << "5" << int(ewNotOk) << fixtureArrays << "in0";
    QTest::newRow("kind -1") << "kind" << "in0" << "-1" << int(ewNotOk) << fixtureArrays << "in0";
    QTest::newRow("kind of an unknown array") << "kind" << "nope" << "1" << int(ewNotOk) << fixtureArrays << "in0";
    QTest::newRow("another size parameter") << "size" << "in0" << "M" << int(ewOk)
                                            << QStringList{"0: in0/M", "0: inValues/N", "1: ou0/", "4: va0/N"}
                                            << "in0";
    // An empty size parameter is a valid value and detaches the array from N.
    QTest::newRow("no size parameter") << "size" << "in0" << "" << int(ewOk)
                                       << QStringList{"0: in0/", "0: inValues/N", "1: ou0/", "4: va0/N"} << "in0";
    // L could become a size parameter, as addSizeParameter() shows, but it is not one yet. Only
    // names already in the model type's list are accepted here.
    QTest::newRow("a property that is no size parameter") << "size" << "in0" << "L" << int(ewNotOk)
                                                          << fixtureArrays << "in0";
    QTest::newRow("size of an unknown array") << "size" << "nope" << "N" << int(ewNotOk) << fixtureArrays << "in0";
    // Unlike renaming, removing does not touch the role: XexpArray still says in0 although no such
    // array is left.
    QTest::newRow("removed, the role keeps its name") << "remove" << "in0" << "" << int(ewOk)
                                                      << QStringList{"0: inValues/N", "1: ou0/", "4: va0/N"}
                                                      << "in0";
    QTest::newRow("remove an unknown array") << "remove" << "nope" << "" << int(ewNotOk) << fixtureArrays << "in0";
    QTest::newRow("no model type") << "remove" << "in0" << "" << int(ewThereIsNoSuchModelType) << fixtureArrays
                                   << "in0";
}

void TestCoreArrayEdits::arrayEdits()
{
    QFETCH(QString, op);
    QFETCH(QString, array);
    QFETCH(QString, value);
    QFETCH(int, code);
    QFETCH(QStringList, after);
    QFETCH(QString, xexpRole);
    RepPtr rep(ArrayFixture::repository());
    // The wanted code tells which model type to address, which saves a column that would differ in
    // a single row.
    const std::string model = code == ewThereIsNoSuchModelType ? "Nothing" : "Arrays";
    const std::string a = array.toStdString(), v = value.toStdString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] {
        // The calls share one lambda so that each of them goes through the same check. The kind
        // arrives as text and is converted here; whatever is not matched by name is a removal.
        if (op == "rename")
            return int(rep->renameModelArray(model, a, v));
        if (op == "kind")
            return int(rep->changeModelArrayType(model, a, value.toInt()));
        if (op == "size")
            return int(rep->changeModelArraySizeParameter(model, a, v));
        return int(rep->removeModelArray(model, a));
    }, code));
    const CLProtoModel* m = rep->modelType("Arrays");
    QCOMPARE(arrays(m), after);
    // The count covers all kinds together, so it must equal the length of the combined list: 4 at
    // first, 3 after a removal.
    QCOMPARE(m->numberOfModelArrays(), long(after.size()));
    QCOMPARE(QString::fromStdString(m->ArraySizeNames->XexpArray), xexpRole);
    // No row touches ou0, so the second role has to stay the same throughout.
    QCOMPARE(QString::fromStdString(m->ArraySizeNames->YexpArray), QStringLiteral("ou0"));
}

// A size parameter must be a scalar integer property of the model type's own object type. Most
// refusals have a code of their own; an undefined number type and a property already listed both
// answer ewNotOk.
void TestCoreArrayEdits::addSizeParameter_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("code");
    QTest::newRow("scalar integer, appended") << "L" << int(ewOk);
    QTest::newRow("a switch") << "Switch" << int(ewItIsASwitchProperty);
    QTest::newRow("real number based") << "X" << int(ewItIsRealNumberBasedProperty);
    QTest::newRow("not scalar") << "V" << int(ewItIsNotAScalarProperty);
    QTest::newRow("complex integer") << "C" << int(ewItIsComplexNumberBasedProperty);
    QTest::newRow("undefined number type") << "U" << int(ewNotOk);
    QTest::newRow("no such property") << "Nope" << int(ewThereIsNoSuchTypeOfProp);
    // Gets the same code as a name that does not exist, because a property of another object type
    // is out of reach for this model type.
    QTest::newRow("a property of another object type") << "K" << int(ewThereIsNoSuchTypeOfProp);
    QTest::newRow("a size parameter already") << "M" << int(ewNotOk);
}

void TestCoreArrayEdits::addSizeParameter()
{
    QFETCH(QString, property);
    QFETCH(int, code);
    RepPtr rep(ArrayFixture::repository());
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->addPropertyAsSizeParameterToModel("Arrays", property.toStdString())); }, code));
    // An accepted property goes to the end, giving N, M, L; after a refusal the list is still N,
    // M.
    QCOMPARE(strings(rep->modelType("Arrays")->ArraySizeParameters),
             code == ewOk ? (QStringList{"N", "M", property}) : (QStringList{"N", "M"}));
    // Repeated in every row, since an unknown model type must be refused whatever happened before.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->addPropertyAsSizeParameterToModel("Nothing", "L")); }, ewThereIsNoSuchModelType));
}

// The expected lists include L because the test adds it before the edit under test.
void TestCoreArrayEdits::removeSizeParameter_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("after");
    // in0, inValues and va0 are sized by N. Removing it would leave them pointing at a name that
    // is no longer in the list.
    QTest::newRow("used by arrays") << "N" << int(ewThereIsAtLeastOneArrayUsingThisAsSizeParameter)
                                    << QStringList{"N", "M", "L"};
    // No array uses M, but a role does, and that alone is enough to keep it.
    QTest::newRow("with a role") << "M" << int(ewSizeParameterHasARole) << QStringList{"N", "M", "L"};
    QTest::newRow("unused") << "L" << int(ewOk) << QStringList{"N", "M"};
    QTest::newRow("no size parameter") << "X" << int(ewNotOk) << QStringList{"N", "M", "L"};
}

void TestCoreArrayEdits::removeSizeParameter()
{
    QFETCH(QString, property);
    QFETCH(int, code);
    QFETCH(QStringList, after);
    RepPtr rep(ArrayFixture::repository());
    // Both size parameters of the fixture are in use, so neither could show a successful removal.
    // L has no array and no role and can be removed again.
    QCOMPARE(rep->addPropertyAsSizeParameterToModel("Arrays", "L"), ewOk);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removeSizeParameterFromModel("Arrays", property.toStdString())); }, code));
    QCOMPARE(strings(rep->modelType("Arrays")->ArraySizeParameters), after);
}

// The first column gives the direction: true makes the property a grid parameter, false stops it
// being one. The grid parameters are X and V at the start. Asking for the state a property already
// has is refused with ewNotOk, in both directions.
void TestCoreArrayEdits::gridParameters_data()
{
    QTest::addColumn<bool>("be");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("grid");
    // N comes out ahead of X and V although it was added last, so the order is not that of the
    // edits.
    QTest::newRow("becomes one") << true << "N" << int(ewOk) << QStringList{"N", "X", "V"};
    QTest::newRow("is one already") << true << "V" << int(ewNotOk) << QStringList{"X", "V"};
    QTest::newRow("no such property") << true << "Nope" << int(ewThereIsNoPropertyWithSuchAName)
                                      << QStringList{"X", "V"};
    QTest::newRow("a property of another object type") << true << "K" << int(ewThereIsNoPropertyWithSuchAName)
                                                       << QStringList{"X", "V"};
    QTest::newRow("stops being one") << false << "V" << int(ewOk) << QStringList{"X"};
    // A simulation point generator still needs X, so it stays a grid parameter.
    QTest::newRow("used by a generator") << false << "X" << int(ewPropertyIsUsedByAtLeastOneSimulationPointGenerator)
                                         << QStringList{"X", "V"};
    QTest::newRow("is none") << false << "N" << int(ewNotOk) << QStringList{"X", "V"};
}

void TestCoreArrayEdits::gridParameters()
{
    QFETCH(bool, be);
    QFETCH(QString, property);
    QFETCH(int, code);
    QFETCH(QStringList, grid);
    RepPtr rep(ArrayFixture::repository());
    const std::string p = property.toStdString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] {
        return int(be ? rep->letPropertyBeAGridParameter("Arrays", p) : rep->letPropertyNotBeAGridParameter("Arrays", p));
    }, code));
    // Read back through the model type's own collecting method, which fills a list that starts
    // empty.
    std::list<std::string> names;
    rep->modelType("Arrays")->collectGridParameters(names);
    QCOMPARE(strings(names), grid);
}

void TestCoreArrayEdits::candidates()
{
    RepPtr rep(ArrayFixture::repository());
    const CLProtoModel* m = rep->modelType("Arrays");
    std::list<std::string> sizes, grid;
    // Of all the properties only L is left: N and M are size parameters already, and the others
    // are refused for the reasons listed in addSizeParameter_data().
    m->collectPossibleUnusedSizeParameterNames(sizes);
    m->collectPossibleUnusedGridParameterNames(grid);
    // Every candidate is accepted by the edit.
    QCOMPARE(strings(sizes), QStringList{"L"});
    // Everything but X and V, which are grid parameters already. A switch, a complex and an
    // undefined property are among them, so this choice is much wider than the one for size
    // parameters.
    QCOMPARE(strings(grid), (QStringList{"N", "M", "Switch", "C", "U", "L"}));
    // The names were collected before the loop, so the edits cannot disturb it. They pile up in
    // one repository, and each must be accepted with the earlier ones in force.
    for (const std::string& name : grid)
        ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
            *rep, [&] { return int(rep->letPropertyBeAGridParameter("Arrays", name)); }, ewOk));
}

// The number is an index into the damages array of the test, so the rows and that array must keep
// the same order. The reason is a part of the reader's message, and two kinds of damage can share
// one.
void TestCoreArrayEdits::readerRefusesWhatEditsRefuse_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a real size parameter") << 0 << "no scalar integer property";
    QTest::newRow("a size parameter twice") << 1 << "listed twice";
    QTest::newRow("a size parameter of no property") << 2 << "no scalar integer property";
    QTest::newRow("an array without a name") << 3 << "is no name";
    QTest::newRow("two arrays of one name in two kinds") << 4 << "names another array";
    QTest::newRow("an array sized by no size parameter") << 5 << "no size parameter";
}

void TestCoreArrayEdits::readerRefusesWhatEditsRefuse()
{
    QFETCH(int, damage);
    QFETCH(QString, reason);
    RepPtr rep(ArrayFixture::repository());
    // Not const here: the test writes to the lists directly, since the edits would refuse every
    // one of these changes.
    CLProtoModel* m = rep->modelType("Arrays");
    // All the lambdas are built for each row, but just one runs. A pair holds the array's name and
    // its size parameter. Number 4 puts a second in0 into kind 3 while kind 0 has one; number 5
    // sizes a new ci0 by L, an integer property that is not in the list of size parameters.
    const std::function<void()> damages[] = {
        [&] { m->ArraySizeParameters.push_back("X"); },
        [&] { m->ArraySizeParameters.push_back("N"); },
        [&] { m->ArraySizeParameters.push_back("Nope"); },
        [&] { m->ModArrays[2].push_back(new std::pair<std::string, std::string>("", "")); },
        [&] { m->ModArrays[3].push_back(new std::pair<std::string, std::string>("in0", "")); },
        [&] { m->ModArrays[3].push_back(new std::pair<std::string, std::string>("ci0", "L")); },
    };
    damages[damage]();
    // Saving writes the damaged state out as it is, so it falls to the reader to notice it.
    const std::string text = savedBytes(*rep);
    std::istringstream in(text);
    CLProtoModelRepository read(in, "/nonexistent", nullptr);
    // Looks for a part of the message, so its other words may change; a failure prints the whole
    // message.
    QVERIFY2(QString::fromStdString(read.readError()).contains(reason), read.readError().c_str());
}

// Nothing here needs a widget, so the test runs with a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestCoreArrayEdits)
#include "tst_core_arrayedits.moc"
