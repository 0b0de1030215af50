// The object type editor's edits in the core: numbers, numerosities, parent order, allowed
// submodel types and count-together pairs, and a model type removal reaching the allowed lists.

#include "CoreEditCheck.h"
#include "CoreSamples.h"

#include <QtTest>

#include <memory>

using namespace OrvaneNamespace;

namespace {

// Reduces a list of object type pointers to their names, in list order, so that parentOrder can
// compare an order as plain text. The pointers are dereferenced unchecked, so the list must not
// hold null.
std::list<std::string> names(const std::list<CLProtoPhysObjNot*>& list)
{
    std::list<std::string> out;
    for (const CLProtoPhysObjNot* ob : list)
        out.push_back(ob->name());
    return out;
}

typedef CLProtoModelRepository R;

} // namespace

// A slot with a _data partner runs once per table row and builds a fresh repository from the
// sample each time, so rows cannot affect one another. Expected codes travel as int, since a plain
// int needs no metatype registration in a QTest column.
class TestCoreObjectTypeEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void numerosities_data();
    void numerosities();
    void parentOrder_data();
    void parentOrder();
    void submodelTypes_data();
    void submodelTypes();
    void countTogether();
    void removedModelTypeLeavesTheAllowedLists();
};

// The rows bracket the accepted ranges: MaximumGroupDepth itself passes and one more is refused,
// and for initial numbers -10000 passes while 10001 does not. A value the object type already has
// gives ewOkNothingChanged, here depth 1. An unknown model type has its own code, whereas an
// unknown object type gives the general ewNotOk.
void TestCoreObjectTypeEdits::numbers_data()
{
    QTest::addColumn<int>("field"); // 0 depth, 1 initial number, 2 initial group number
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("object");
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<int>("expected");
    const QString ho = QStringLiteral("HarmonicOscillator");
    QTest::newRow("depth") << 0 << ho << "Level" << 2LL << int(ewOk);
    QTest::newRow("depth, held") << 0 << ho << "Level" << 1LL << int(ewOkNothingChanged);
    QTest::newRow("depth, largest") << 0 << ho << "Level" << qlonglong(R::MaximumGroupDepth) << int(ewOk);
    QTest::newRow("depth, too large") << 0 << ho << "Level" << qlonglong(R::MaximumGroupDepth + 1) << int(ewNotOk);
    QTest::newRow("depth, negative") << 0 << ho << "Level" << -1LL << int(ewNotOk);
    QTest::newRow("no such object type") << 0 << ho << "Missing" << 1LL << int(ewNotOk);
    QTest::newRow("no such model type") << 0 << "Nope" << "Level" << 1LL << int(ewThereIsNoSuchModelType);
    QTest::newRow("initial number, lowest") << 1 << ho << "Level" << -10000LL << int(ewOk);
    QTest::newRow("initial number, too large") << 1 << ho << "Level" << 10001LL << int(ewNotOk);
    QTest::newRow("initial group number") << 2 << ho << "scheme" << 7LL << int(ewOk);
}

void TestCoreObjectTypeEdits::numbers()
{
    QFETCH(int, field);
    QFETCH(QString, model);
    QFETCH(QString, object);
    QFETCH(qlonglong, value);
    QFETCH(int, expected);
    std::unique_ptr<R> repo(CoreSamples::standardModelTypes());
    const std::string m = model.toStdString(), o = object.toStdString();
    // The three setters share one signature, so the field column indexes an array of member
    // pointers. The order here, in held below and in the column's comment must agree, or a value
    // would be set in one field and read from another.
    EnErrorWarning (R::*set[3])(const std::string&, const std::string&, long) = {
        &R::setGroupDepthOfProtoObject, &R::setInitialNumberOfProtoObject, &R::setInitialGroupNumberOfProtoObject};
    ORVANE_VERIFY_EDIT(
        checkModelRepositoryEdit(*repo, [&] { return int((repo.get()->*set[field])(m, o, long(value))); }, expected));
    // Reading back is limited to ewOk: the rows with Nope and Missing name things that the lookups
    // below could not dereference.
    if (expected == ewOk) {
        const CLProtoPhysObjNot* ob = repo->modelType(m)->objectType(o);
        const long held[3] = {ob->GroupDepth, ob->InitialNumber, ob->InitialGroupNumber};
        QCOMPARE(qlonglong(held[field]), value);
    }
}

// The minimum and maximum columns are the limits expected after the edit, so a refused or idle row
// repeats what the sample holds: 1 to 100 for Level under scheme, 0 to 4 for Transition under
// Level.
void TestCoreObjectTypeEdits::numerosities_data()
{
    QTest::addColumn<int>("edit"); // 0 minimum, 1 maximum, 2 may not be present
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("child");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("minimum") << 0 << "scheme" << "Level" << 50 << int(ewOk) << 50 << 100;
    // A limit that would cross the other one drags it along instead of being refused: minimum 200
    // against the held 1 to 100 lifts the maximum to 200, and maximum 0 in the next row pulls the
    // minimum from 1 to 0. The code reports the extra change.
    QTest::newRow("minimum above the maximum") << 0 << "scheme" << "Level" << 200
                                               << int(ewOkButThereWereAdditionalChanges) << 200 << 200;
    QTest::newRow("maximum below the minimum") << 1 << "scheme" << "Level" << 0
                                               << int(ewOkButThereWereAdditionalChanges) << 0 << 0;
    QTest::newRow("maximum, held") << 1 << "scheme" << "Level" << 100 << int(ewOkNothingChanged) << 1 << 100;
    QTest::newRow("negative minimum") << 0 << "scheme" << "Level" << -1 << int(ewNotOk) << 1 << 100;
    QTest::newRow("maximum too large") << 1 << "scheme" << "Level" << 100001 << int(ewNotOk) << 1 << 100;
    // The root type scheme is not a child of itself. The edit is refused, and asking for the
    // limits of a name that is no child answers 0 for both.
    QTest::newRow("not a child") << 1 << "scheme" << "scheme" << 3 << int(ewNotOk) << 0 << 0;
    QTest::newRow("child of a child") << 1 << "Level" << "Transition" << 10 << int(ewOk) << 0 << 10;
    // Permission to be absent is kept apart from the minimum: setting it leaves the limits at 1 to
    // 100.
    QTest::newRow("may be absent") << 2 << "scheme" << "Level" << 1 << int(ewOk) << 1 << 100;
    QTest::newRow("may be absent, held") << 2 << "Level" << "Transition" << 1 << int(ewOkNothingChanged) << 0 << 4;
}

void TestCoreObjectTypeEdits::numerosities()
{
    QFETCH(int, edit);
    QFETCH(QString, object);
    QFETCH(QString, child);
    QFETCH(int, value);
    QFETCH(int, expected);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    std::unique_ptr<R> repo(CoreSamples::standardModelTypes());
    const std::string m = "HarmonicOscillator", o = object.toStdString(), c = child.toStdString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        if (edit == 0)
            return int(repo->setMinimumNumerosityOfProtoObject(m, o, c, value));
        if (edit == 1)
            return int(repo->setMaximumNumerosityOfProtoObject(m, o, c, value));
        return int(repo->setChildMayNotBePresentOfProtoObject(m, o, c, value != 0));
    }, expected));
    const CLProtoPhysObjNot* ob = repo->modelType(m)->objectType(o);
    QCOMPARE(ob->childTypeMinimumNumerosity(c), long(minimum));
    QCOMPARE(ob->childTypeMaximumNumerosity(c), long(maximum));
    // Both rows for this edit pass value 1, so the flag must be on whether it was just set or
    // already held.
    if (edit == 2 && expected != ewNotOk)
        QVERIFY(ob->childTypeMayNotBePresent(c));
}

// All rows act on the parent list of Transition, which starts as scheme, Level. The order column
// is the full list after the edit, so idle and refused rows expect the starting order. An anchor
// that is the moved parent itself changes nothing; an anchor outside the list, such as Transition,
// is refused.
void TestCoreObjectTypeEdits::parentOrder_data()
{
    QTest::addColumn<int>("edit"); // 0 front, 1 end, 2 before
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("order");
    const QStringList held{"scheme", "Level"};
    QTest::newRow("to the front") << 0 << "Level" << "" << int(ewOk) << QStringList{"Level", "scheme"};
    QTest::newRow("front, already") << 0 << "scheme" << "" << int(ewOkNothingChanged) << held;
    QTest::newRow("to the end") << 1 << "scheme" << "" << int(ewOk) << QStringList{"Level", "scheme"};
    QTest::newRow("end, already") << 1 << "Level" << "" << int(ewOkNothingChanged) << held;
    QTest::newRow("before") << 2 << "Level" << "scheme" << int(ewOk) << QStringList{"Level", "scheme"};
    QTest::newRow("before itself") << 2 << "Level" << "Level" << int(ewOkNothingChanged) << held;
    QTest::newRow("before no parent") << 2 << "Level" << "Transition" << int(ewNotOk) << held;
    QTest::newRow("not a parent") << 0 << "Transition" << "" << int(ewNotOk) << held;
}

void TestCoreObjectTypeEdits::parentOrder()
{
    QFETCH(int, edit);
    QFETCH(QString, parent);
    QFETCH(QString, before);
    QFETCH(int, expected);
    QFETCH(QStringList, order);
    std::unique_ptr<R> repo(CoreSamples::standardModelTypes());
    const std::string m = "HarmonicOscillator", o = "Transition", p = parent.toStdString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        if (edit == 0)
            return int(repo->moveParentToFront(m, o, p));
        if (edit == 1)
            return int(repo->moveParentToEnd(m, o, p));
        return int(repo->moveParentBefore(m, o, p, before.toStdString()));
    }, expected));
    QStringList shown;
    for (const std::string& n : names(repo->modelType(m)->objectType(o)->ParentTypes))
        shown << QString::fromStdString(n);
    QCOMPARE(shown, order);
}

void TestCoreObjectTypeEdits::submodelTypes_data()
{
    QTest::addColumn<int>("edit"); // 0 add, 1 remove, 2 move before
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("allowed");
    // The starting list of DecayChain's scheme as the test body prepares it: the sample allows
    // HarmonicOscillator, and the body appends Pendulum before the edit. Nucleus starts with no
    // allowed types.
    const QStringList held{"HarmonicOscillator", "Pendulum"};
    QTest::newRow("add") << 0 << "DecayChain" << "Nucleus" << "Pendulum" << "" << int(ewOk) << QStringList{"Pendulum"};
    QTest::newRow("add, listed") << 0 << "DecayChain" << "scheme" << "Pendulum" << "" << int(ewNotOk) << held;
    QTest::newRow("add itself") << 0 << "DecayChain" << "scheme" << "DecayChain" << "" << int(ewNotOk) << held;
    // DecayChain's scheme already allows HarmonicOscillator, so allowing DecayChain inside
    // HarmonicOscillator would let the two nest in each other without end. The list stays empty.
    QTest::newRow("add a cycle") << 0 << "HarmonicOscillator" << "scheme" << "DecayChain" << "" << int(ewNotOk)
                                 << QStringList{};
    QTest::newRow("add a missing model type") << 0 << "DecayChain" << "Nucleus" << "Nope" << "" << int(ewNotOk)
                                              << QStringList{};
    QTest::newRow("remove") << 1 << "DecayChain" << "scheme" << "HarmonicOscillator" << "" << int(ewOk)
                            << QStringList{"Pendulum"};
    QTest::newRow("remove, not listed") << 1 << "DecayChain" << "Nucleus" << "Pendulum" << "" << int(ewNotOk)
                                        << QStringList{};
    // The last text before the code is the anchor: the moved name lands in front of it, and an
    // empty anchor, as in the final row, means the end of the list.
    QTest::newRow("to the front") << 2 << "DecayChain" << "scheme" << "Pendulum" << "HarmonicOscillator"
                                  << int(ewOk) << QStringList{"Pendulum", "HarmonicOscillator"};
    QTest::newRow("front with itself as anchor") << 2 << "DecayChain" << "scheme" << "HarmonicOscillator"
                                                 << "HarmonicOscillator" << int(ewOkNothingChanged) << held;
    QTest::newRow("to the end") << 2 << "DecayChain" << "scheme" << "HarmonicOscillator" << "" << int(ewOk)
                                << QStringList{"Pendulum", "HarmonicOscillator"};
}

void TestCoreObjectTypeEdits::submodelTypes()
{
    QFETCH(int, edit);
    QFETCH(QString, model);
    QFETCH(QString, object);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(int, expected);
    QFETCH(QStringList, allowed);
    std::unique_ptr<R> repo(CoreSamples::standardModelTypes());
    // Makes the list two names long; with one name the move rows would have nothing to reorder.
    QCOMPARE(repo->addToModelPossibilitiesOfProtoObject("DecayChain", "scheme", "Pendulum"), ewOk);
    const std::string m = model.toStdString(), o = object.toStdString(), n = name.toStdString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        if (edit == 0)
            return int(repo->addToModelPossibilitiesOfProtoObject(m, o, n));
        if (edit == 1)
            return int(repo->removeFromModelPossibilitiesOfProtoObject(m, o, n));
        return int(repo->moveInModelPossibilitiesListOfProtoObject(m, o, n, before.toStdString()));
    }, expected));
    QStringList shown;
    for (const std::string& s : repo->modelType(m)->objectType(o)->SubmodelTypeNames)
        shown << QString::fromStdString(s);
    QCOMPARE(shown, allowed);
}

// One repository runs through all steps, so their order matters: the pair is completed, asked for
// again, and finally dissolved. The reversed arguments in the second step change nothing, which
// shows that the pair has no direction.
void TestCoreObjectTypeEdits::countTogether()
{
    std::unique_ptr<R> repo(CoreSamples::standardModelTypes());
    const std::string m = "HarmonicOscillator";
    CLProtoPhysObjNot* root = repo->modelType(m)->treeRoot();
    // The fixture holds one direction only; counting together completes the pair.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->countTheseChildrenTogether(m, "scheme", "Transition", "Level")); }, ewOk));
    QCOMPARE(root->CountTogether.count("Level"), std::size_t(1));
    QCOMPARE(root->CountTogether.count("Transition"), std::size_t(1));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->countTheseChildrenTogether(m, "scheme", "Level", "Transition")); },
        ewOkNothingChanged));
    // A type cannot be paired with itself, and in the next step the pair fails because Level is
    // not a child of Level, though Transition is.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->countTheseChildrenTogether(m, "scheme", "Level", "Level")); }, ewNotOk));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->countTheseChildrenTogether(m, "Level", "Transition", "Level")); }, ewNotOk));
    // One call takes away both directions and leaves CountTogether empty, so a repeat finds no
    // pair and is refused. The method answers with a bool, which boolEdit turns into the codes.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, boolEdit([&] { return repo->doNotCountTheseChildrenTogether(m, "scheme", "Level", "Transition"); }),
        ewOk));
    QVERIFY(root->CountTogether.empty());
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, boolEdit([&] { return repo->doNotCountTheseChildrenTogether(m, "scheme", "Level", "Transition"); }),
        ewNotOk));
}

void TestCoreObjectTypeEdits::removedModelTypeLeavesTheAllowedLists()
{
    std::unique_ptr<R> repo(CoreSamples::standardModelTypes());
    // Fetched before the removal, since the repository no longer finds the type by name
    // afterwards. The object itself has to stay alive past the edit for the name check below.
    CLProtoModel* removed = repo->modelType("HarmonicOscillator");
    ORVANE_VERIFY_EDIT(
        checkModelRepositoryEdit(*repo, [&] { return int(repo->removeModelType("HarmonicOscillator")); }, ewOk));
    QVERIFY(repo->modelType("DecayChain")->treeRoot()->SubmodelTypeNames.empty());
    QVERIFY(!repo->modelType("HarmonicOscillator"));
    // A form may still show it until it is closed.
    QCOMPARE(removed->name(), std::string("HarmonicOscillator"));
    std::list<std::string> candidates;
    // DecayChain itself and the removed type are absent from the candidates, which leaves
    // Pendulum.
    repo->fillListWithPossibleSubmodelTypesForProtoObject("DecayChain", "scheme", candidates);
    QCOMPARE(candidates, std::list<std::string>{"Pendulum"});
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestCoreObjectTypeEdits)
#include "tst_core_objecttypeedits.moc"
