// The core's object tree edits: adding, inserting, removing, moving and renaming object types and
// property types, addressed by names, each through the shared check that an accepted edit saves a
// file that reopens and a refusal changes no byte.

#include "CoreEditCheck.h"
#include "CoreSamples.h"
#include "ObjectTreeFixture.h"

#include <QtTest>

#include <memory>

using namespace OrvaneNamespace;
// Owns the repository for the length of one test run. Pointers to model types, object types and
// properties taken from it are borrowed: no test deletes them, and none may be read after the
// RepPtr has gone out of scope.
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;

namespace {

// Hands over a raw pointer that the caller must own; the tests here put it straight into a RepPtr.
// Each run edits a repository of its own, so no row sees what an earlier one changed.
CLProtoModelRepository* sample() { return ObjectTreeFixture::sample(); }

// Joins the names in list order, so one string comparison checks membership, order and repeats at
// once: A followed by D gives "A,D", and an empty list gives "". A null entry shows up as "~" in
// the failure message instead of crashing the test.
QString names(const std::list<CLProtoPhysObjNot*>& list)
{
    QStringList out;
    for (const CLProtoPhysObjNot* o : list)
        out << QString::fromStdString(o ? o->name() : "~");
    return out.join(',');
}

// The property counterpart of the overload above, with the same "~" for a null entry, so children
// and properties can be compared in the same way.
QString names(const std::list<CLProtoProperty*>& list)
{
    QStringList out;
    for (const CLProtoProperty* p : list)
        out << QString::fromStdString(p ? p->name() : "~");
    return out.join(',');
}

std::string s(const QString& q) { return q.toStdString(); }

// One edit by its name and its arguments (model type first).
int runEdit(CLProtoModelRepository& rep, const QString& op, const QStringList& a)
{
    // QStringList::value() gives an empty string past the end of the list, so rows may leave out
    // trailing arguments: {"Web", "scheme", "D"} sets m, x and y and leaves z empty. Indexing with
    // at() would not allow these shorter rows.
    const std::string m = s(a.value(0)), x = s(a.value(1)), y = s(a.value(2)), z = s(a.value(3));
    // In the add edits and the "Before" moves z names the anchor, the entry that the added or
    // moved one goes in front of. The rows that add with an empty z expect the new entry at the
    // end of the list.
    if (op == "addNew")
        return rep.addProtoObjectToWithName(m, x, y, z);
    if (op == "addAvailable")
        return rep.addAvailableProtoObjectTo(m, x, y, z);
    if (op == "addProperty")
        return rep.addPropertyTo(m, x, y, z);
    if (op == "childToFront")
        return rep.moveChildToFront(m, x, y);
    if (op == "childToEnd")
        return rep.moveChildToEnd(m, x, y);
    if (op == "childBefore")
        return rep.moveChildBefore(m, x, y, z);
    if (op == "propertyToFront")
        return rep.movePropertyToFront(m, x, y);
    if (op == "propertyToEnd")
        return rep.movePropertyToEnd(m, x, y);
    if (op == "propertyBefore")
        return rep.movePropertyBefore(m, x, y, z);
    if (op == "removeChild")
        return rep.removeProtoObjectWithNameFrom(m, x, y);
    if (op == "removeProperty")
        return rep.removePropertyFrom(m, x, y);
    if (op == "rename")
        return rep.changeNameOfProtoObject(m, x, y);
    // Reached when a row spells an operation differently from the branches above; the repository
    // has not been touched by then.
    return -1;
}

} // namespace

// Exercises the edits through the repository's name-based calls, then looks at the live object
// tree for what the returned code can't tell: list order, parent links, limits and references held
// by name. The functions don't depend on each other or on their order, because each builds its own
// sample.
class TestCoreObjectTreeEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs slots by name: listEdits_data fills the table and listEdits then runs once per
    // row. Renaming one without the other breaks the pair. A slot without a _data partner runs
    // once.
    void listEdits_data();
    void listEdits();
    void newChildIsFoundWithItsParent();
    void automaticNames_data();
    void automaticNames();
    void removePropertyRefusals_data();
    void removePropertyRefusals();
    void removedPropertyIsRetiredAndForgotten();
    void removeChildKeepsWhatStillReachesTheRoot();
    void removeChildRetiresWhatNoLongerReachesTheRoot();
    void renameReachesEveryReference();
    void renameRefusals_data();
    void renameRefusals();
};

// Each row gives the complete lists expected after the edit, so a refused row repeats the lists of
// the untouched sample. In the "Web" sample scheme holds A and D, A holds B, and both B and D hold
// C. The rows rely on that shape, so a change to the sample has to be carried over here.
void TestCoreObjectTreeEdits::listEdits_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // Must name an object type that exists even when the edit itself names an unknown one, because
    // listEdits fails if it can't find it. The row with parent "Z" therefore looks at "scheme".
    QTest::addColumn<QString>("object"); // whose lists are checked afterwards
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("properties");

    // All properties of the HarmonicOscillator root in their order. The row that moves a child of
    // that root needs them to show that the property list stays as it was.
    const QString hoProps = "Frequency,NumberOfLevels,Mode,Scan,Position,Coupling,Temperature,Phase,Counts,Weights,"
                            "Spectrum,Undecided,Amplitude,Index,Damping";
    // The model type argument shared by the "Web" rows; each row appends its own arguments to a
    // copy.
    const QStringList w{"Web"};
    QTest::newRow("new child appended") << "addNew" << (w + QStringList{"scheme", "E", ""}) << 0 << "scheme"
                                        << "A,D,E" << "";
    QTest::newRow("new child before the first") << "addNew" << (w + QStringList{"scheme", "E", "A"}) << 0
                                                << "scheme" << "E,A,D" << "";
    // C hangs under both B and D but is one object type, so a child added to it is added once and
    // is seen from either parent.
    QTest::newRow("new child under a shared child") << "addNew" << (w + QStringList{"C", "E", ""}) << 0 << "C" << "E"
                                                    << "Pc";
    // C is no child of scheme, yet its name is refused: object type names have to be unique in the
    // whole model type, not just among the children of one parent.
    QTest::newRow("new child, name taken") << "addNew" << (w + QStringList{"scheme", "C", ""})
                                           << int(ewThereIsAlreadyAComponentWithSuchAName) << "scheme" << "A,D" << "";
    // The root's own name counts as taken too, even though the root is nobody's child.
    QTest::newRow("new child, root name taken") << "addNew" << (w + QStringList{"A", "scheme", ""})
                                                << int(ewThereIsAlreadyAComponentWithSuchAName) << "A" << "B" << "";
    QTest::newRow("new child, blank in name") << "addNew" << (w + QStringList{"scheme", "E F", ""})
                                              << int(ewIllegalName) << "scheme" << "A,D" << "";
    QTest::newRow("new child, empty name") << "addNew" << (w + QStringList{"scheme", "", ""}) << int(ewIllegalName)
                                           << "scheme" << "A,D" << "";
    // C exists in the model type but is not a child of scheme. An anchor has to be one of the
    // parent's own children, so the edit is refused rather than falling back to appending.
    QTest::newRow("new child, unknown anchor") << "addNew" << (w + QStringList{"scheme", "E", "C"}) << int(ewNotOk)
                                               << "scheme" << "A,D" << "";
    QTest::newRow("new child, unknown parent") << "addNew" << (w + QStringList{"Z", "E", ""}) << int(ewNotOk)
                                               << "scheme" << "A,D" << "";
    QTest::newRow("new child, unknown model type")
        << "addNew" << QStringList{"Nope", "scheme", "E", ""} << int(ewThereIsNoSuchModelType) << "scheme" << "A,D"
        << "";
    // Gives an object type that is already in the tree one more parent. C keeps its places under B
    // and D and also appears at the end of scheme's children.
    QTest::newRow("existing child appended") << "addAvailable" << (w + QStringList{"scheme", "C", ""}) << 0
                                             << "scheme" << "A,D,C" << "";
    QTest::newRow("existing child before an anchor") << "addAvailable" << (w + QStringList{"A", "D", "B"}) << 0
                                                     << "A" << "D,B" << "";
    QTest::newRow("existing child twice") << "addAvailable" << (w + QStringList{"D", "C", ""}) << int(ewForbidden)
                                          << "D" << "C" << "Pd";
    QTest::newRow("existing child, itself") << "addAvailable" << (w + QStringList{"D", "D", ""}) << int(ewForbidden)
                                            << "D" << "C" << "Pd";
    // A reaches C through B, so putting A under C would close the loop A, B, C, A. The tree must
    // stay free of cycles, or a walk from the root would never end.
    QTest::newRow("existing child, its ancestor") << "addAvailable" << (w + QStringList{"C", "A", ""})
                                                  << int(ewForbidden) << "C" << "" << "Pc";
    // The root is an ancestor of every object type in the tree, so it can't become a child of one.
    QTest::newRow("existing child, the root") << "addAvailable" << (w + QStringList{"D", "scheme", ""})
                                              << int(ewForbidden) << "D" << "C" << "Pd";
    QTest::newRow("existing child, unknown") << "addAvailable" << (w + QStringList{"D", "Z", ""}) << int(ewNotOk)
                                             << "D" << "C" << "Pd";
    QTest::newRow("existing child, unknown anchor") << "addAvailable" << (w + QStringList{"D", "B", "Z"})
                                                    << int(ewNotOk) << "D" << "C" << "Pd";

    QTest::newRow("child to front") << "childToFront" << (w + QStringList{"scheme", "D"}) << 0 << "scheme" << "D,A"
                                    << "";
    // A move to the place the child already has is accepted and leaves the order alone; it is not
    // reported as an error.
    QTest::newRow("first child to front") << "childToFront" << (w + QStringList{"scheme", "A"}) << 0 << "scheme"
                                          << "A,D" << "";
    QTest::newRow("child to end") << "childToEnd" << (w + QStringList{"scheme", "A"}) << 0 << "scheme" << "D,A" << "";
    // An empty anchor means the end of the list, so Level moves behind Transition and
    // "Level,Transition" becomes "Transition,Level".
    QTest::newRow("child before a later one")
        << "childBefore" << QStringList{"HarmonicOscillator", "scheme", "Level", ""} << 0 << "scheme"
        << "Transition,Level" << hoProps;
    // Here the anchor is the moved child itself. The edit has to succeed without losing the child,
    // which would happen if it were taken out first and the anchor looked up afterwards.
    QTest::newRow("child before itself") << "childBefore" << (w + QStringList{"scheme", "D", "D"}) << 0 << "scheme"
                                         << "A,D" << "";
    QTest::newRow("child before an earlier one") << "childBefore" << (w + QStringList{"scheme", "D", "A"}) << 0
                                                 << "scheme" << "D,A" << "";
    // C is in the model type but not directly under scheme; a move only concerns the parent's own
    // children.
    QTest::newRow("move of no child") << "childToFront" << (w + QStringList{"scheme", "C"}) << int(ewNotOk)
                                      << "scheme" << "A,D" << "";
    QTest::newRow("move before no child") << "childBefore" << (w + QStringList{"scheme", "A", "C"}) << int(ewNotOk)
                                          << "scheme" << "A,D" << "";
    QTest::newRow("move in an unknown parent") << "childToEnd" << (w + QStringList{"Z", "A"}) << int(ewNotOk)
                                               << "scheme" << "A,D" << "";

    const QStringList ho{"HarmonicOscillator"};
    QTest::newRow("new property appended") << "addProperty" << (ho + QStringList{"Level", "Spin", ""}) << 0
                                           << "Level" << "Transition" << "Energy,Degeneracy,Spin";
    QTest::newRow("new property before the first") << "addProperty" << (ho + QStringList{"Level", "Spin", "Energy"})
                                                   << 0 << "Level" << "Transition" << "Spin,Energy,Degeneracy";
    QTest::newRow("new property, name taken") << "addProperty" << (ho + QStringList{"Level", "Energy", ""})
                                              << int(ewThereIsAlreadyPropertyWithSuchAName) << "Level" << "Transition"
                                              << "Energy,Degeneracy";
    // Property names need to be unique only within their object type, unlike object type names, so
    // a name used by another object type's property is accepted here.
    QTest::newRow("new property, name of another object's property")
        << "addProperty" << (ho + QStringList{"Level", "Strength", ""}) << 0 << "Level" << "Transition"
        << "Energy,Degeneracy,Strength";
    // A name ending in "_Range" is refused with a code of its own, although its characters are
    // legal.
    QTest::newRow("new property, range suffix")
        << "addProperty" << (ho + QStringList{"Level", "Spin_Range", ""})
        << int(ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix) << "Level" << "Transition"
        << "Energy,Degeneracy";
    QTest::newRow("new property, illegal name") << "addProperty" << (ho + QStringList{"Level", "a.b", ""})
                                                << int(ewIllegalName) << "Level" << "Transition" << "Energy,Degeneracy";
    QTest::newRow("new property, unknown anchor") << "addProperty" << (ho + QStringList{"Level", "Spin", "Strength"})
                                                  << int(ewNotOk) << "Level" << "Transition" << "Energy,Degeneracy";
    QTest::newRow("new property, unknown object type")
        << "addProperty" << (ho + QStringList{"Lvl", "Spin", ""}) << int(ewNotOk) << "Level" << "Transition"
        << "Energy,Degeneracy";
    QTest::newRow("property to front") << "propertyToFront" << (ho + QStringList{"Level", "Degeneracy"}) << 0
                                       << "Level" << "Transition" << "Degeneracy,Energy";
    QTest::newRow("property to end") << "propertyToEnd" << (ho + QStringList{"Level", "Energy"}) << 0 << "Level"
                                     << "Transition" << "Degeneracy,Energy";
    QTest::newRow("last property to end") << "propertyToEnd" << (ho + QStringList{"Level", "Degeneracy"}) << 0
                                          << "Level" << "Transition" << "Energy,Degeneracy";
    QTest::newRow("property before an earlier one")
        << "propertyBefore" << (ho + QStringList{"Level", "Degeneracy", "Energy"}) << 0 << "Level" << "Transition"
        << "Degeneracy,Energy";
    QTest::newRow("property before itself") << "propertyBefore" << (ho + QStringList{"Level", "Energy", "Energy"})
                                            << 0 << "Level" << "Transition" << "Energy,Degeneracy";
    // A missing property to move and a missing anchor are told apart: this row expects the code
    // for no such property, while the next one, where only the anchor "Width" is missing, expects
    // ewNotOk.
    QTest::newRow("move of no property") << "propertyToFront" << (ho + QStringList{"Level", "Strength"})
                                         << int(ewThereIsNoPropertyWithSuchAName) << "Level" << "Transition"
                                         << "Energy,Degeneracy";
    QTest::newRow("property before no property")
        << "propertyBefore" << (ho + QStringList{"Level", "Energy", "Width"}) << int(ewNotOk) << "Level"
        << "Transition" << "Energy,Degeneracy";
    QTest::newRow("property move, unknown model type")
        << "propertyToEnd" << QStringList{"Nope", "D", "Pd"} << int(ewThereIsNoSuchModelType) << "D" << "C" << "Pd";
}

void TestCoreObjectTreeEdits::listEdits()
{
    QFETCH(QString, op);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, object);
    QFETCH(QString, children);
    QFETCH(QString, properties);
    RepPtr rep(sample());
    // The edit is passed as a callable so that the check can look at the repository both before
    // and after running it. The lambda captures by reference and therefore works on this test's
    // own rep.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*rep, [&] { return runEdit(*rep, op, args); }, code));
    // The model type "Nope" doesn't exist, so its rows have no lists to look up. They check an
    // object type of "Web" instead, to see that an edit aimed at an unknown model type leaves a
    // real one alone.
    const std::string model = args.first() == "Nope" ? "Web" : s(args.first());
    const CLProtoPhysObjNot* ob = rep->modelType(model)->objectType(s(object));
    QVERIFY(ob);
    QCOMPARE(names(ob->ChildTypes), children);
    QCOMPARE(names(ob->Properties), properties);
}

// Checks what the list comparison doesn't show: a new child knows its parents, gets a limit in its
// parent, and stays the same object when it is given a second parent.
void TestCoreObjectTreeEdits::newChildIsFoundWithItsParent()
{
    RepPtr rep(sample());
    CLProtoModel* web = rep->modelType("Web");
    CLProtoPhysObjNot* c = web->objectType("C");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->addProtoObjectToWithName("Web", "C", "E", "")); }, ewOk));
    // The search starts at the root, so finding E shows that it is really linked into the tree
    // through C.
    CLProtoPhysObjNot* e = web->treeRoot()->findProtoPhysObj("E");
    QVERIFY(e);
    QCOMPARE(names(e->ParentTypes), QString("C"));
    // Adding a child also creates its limit entry in the parent, with a maximum of 1.
    QCOMPARE(c->childTypeMaximumNumerosity("E"), 1L);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->addAvailableProtoObjectTo("Web", "scheme", "E", "D")); }, ewOk));
    // The parent list follows the order in which the links were made, not the tree: C came first,
    // scheme second.
    QCOMPARE(names(e->ParentTypes), QString("C,scheme"));
    QCOMPARE(names(web->treeRoot()->ChildTypes), QString("A,E,D"));
    // Compares pointers: the second add shares the existing E rather than making another object of
    // the same name.
    QCOMPARE(web->treeRoot()->findProtoPhysObj("E"), e);
}

// The counter is both input and output. The name is the stem followed by the first number, from
// the counter on, that is still free, and the counter is left at the number used, not at the one
// after it. In "Taken" ObjectType0 and ObjectType1 exist, so a counter of 0 gives "ObjectType2"
// and ends at 2.
void TestCoreObjectTreeEdits::automaticNames_data()
{
    QTest::addColumn<bool>("property");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("object");
    // Used by the property rows only; the object type call takes no stem, and the expected names
    // there begin with "ObjectType".
    QTest::addColumn<QString>("stem");
    // Qt Test compares the column type with the type of the streamed value and of the QFETCH
    // variable, so the literals below need their L suffix.
    QTest::addColumn<long>("counter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<long>("counterAfter");

    QTest::newRow("first object type name") << false << "Web" << "" << "" << 0L << "ObjectType0" << 0L;
    QTest::newRow("from the counter on") << false << "Web" << "" << "" << 7L << "ObjectType7" << 7L;
    QTest::newRow("taken names skipped") << false << "Taken" << "" << "" << 0L << "ObjectType2" << 2L;
    // A counter below zero is raised to 0 before the search, so no name gets a minus sign.
    QTest::newRow("negative counter") << false << "Web" << "" << "" << -4L << "ObjectType0" << 0L;
    // With no model type to search, the result is an empty name and the counter keeps its value, 3
    // here.
    QTest::newRow("no model type") << false << "Nope" << "" << "" << 3L << "" << 3L;
    QTest::newRow("first property type name") << true << "Web" << "D" << "Property" << 0L << "Property0" << 0L;
    QTest::newRow("property names taken") << true << "Taken" << "scheme" << "Property" << 0L << "Property1" << 1L;
    // Property0 is taken in scheme only. The search looks at the named object type's own
    // properties, so ObjectType0 can still use it.
    QTest::newRow("free in its own object type") << true << "Taken" << "ObjectType0" << "Property" << 0L
                                                 << "Property0" << 0L;
    QTest::newRow("no object type") << true << "Web" << "Z" << "Property" << 5L << "" << 5L;
    // No number can make a stem with a blank legal, so the call has to give up with an empty name
    // instead of counting on for ever.
    QTest::newRow("unusable stem") << true << "Web" << "D" << "Pro perty" << 0L << "" << 0L;
    // The suffix rule applies to the finished name: "x_Range0" ends in a digit and is allowed,
    // though the stem alone would be refused.
    QTest::newRow("stem ending as a range") << true << "Web" << "D" << "x_Range" << 0L << "x_Range0" << 0L;
}

void TestCoreObjectTreeEdits::automaticNames()
{
    QFETCH(bool, property);
    QFETCH(QString, model);
    QFETCH(QString, object);
    QFETCH(QString, stem);
    QFETCH(long, counter);
    QFETCH(QString, name);
    QFETCH(long, counterAfter);
    RepPtr rep(sample());
    // Builds a model type in which ObjectType0, ObjectType1 and the root's Property0 are occupied,
    // so that the search has names to skip. It is set up for each row, including those that only
    // use "Web".
    std::unique_ptr<CLProtoModel> taken(new CLProtoModel);
    taken->setName("Taken");
    CLProtoPhysObjNot* root = taken->addObjectType("scheme", nullptr);
    taken->addObjectType("ObjectType0", root);
    taken->addObjectType("ObjectType1", root);
    root->adoptProperty(new CLProtoProperty("Property0"));
    rep->addModelType(taken.get());
    const std::string got = property ? rep->giveAutomaticPropertyTypeName(s(model), s(object), &counter, s(stem))
                                     : rep->giveAutomaticObjectTypeName(s(model), &counter);
    QCOMPARE(QString::fromStdString(got), name);
    QCOMPARE(counter, counterAfter);
    // The rows that expect no name stop here, as there is nothing to add. For object type rows the
    // parent is "scheme", the root's name in both "Web" and "Taken".
    if (!got.empty()) {
        // The name is one the edits take.
        const std::string parent = property ? s(object) : std::string("scheme");
        ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
            *rep,
            [&] {
                return property ? int(rep->addPropertyTo(s(model), parent, got, ""))
                                : int(rep->addProtoObjectToWithName(s(model), parent, got, ""));
            },
            ewOk));
    }
}

// The prepare column names a change made to the sample before the removal; empty means none. It
// lets a pair of rows show that one particular obstacle causes the refusal: Mode is refused while
// plot options exist and removed once they are gone.
void TestCoreObjectTreeEdits::removePropertyRefusals_data()
{
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("code");

    QTest::newRow("dependent variable switch with plot options")
        << "" << "scheme" << "Mode" << int(ewThereAreAlreadyDependentVariablePlotOptions);
    QTest::newRow("dependent variable switch without plot options") << "noPlotOptions" << "scheme" << "Mode" << 0;
    QTest::newRow("independent variable switch with generators")
        << "" << "scheme" << "Scan" << int(ewThereAreAlreadySimulationPointGenerators);
    QTest::newRow("independent variable switch without generators") << "noGenerators" << "scheme" << "Scan" << 0;
    QTest::newRow("size parameter of arrays")
        << "" << "scheme" << "NumberOfLevels" << int(ewThereIsAtLeastOneArrayUsingThisAsSizeParameter);
    QTest::newRow("used by a generator range")
        << "" << "scheme" << "Frequency" << int(ewPropertyIsUsedByAtLeastOneSimulationPointGenerator);
    QTest::newRow("used by a generator as related parameter")
        << "" << "scheme" << "Temperature" << int(ewPropertyIsUsedByAtLeastOneSimulationPointGenerator);
    // Phase has no role in the sample, as the plain row below shows by removing it; the
    // preparation gives it one.
    QTest::newRow("size parameter with a role") << "roleOnPhase" << "scheme" << "Phase" << int(ewSizeParameterHasARole);
    QTest::newRow("calculate at experimental points switch")
        << "calculateOnPhase" << "scheme" << "Phase" << int(ewItIsUsedAsCalculateAtExperimentalPointsSwitch);
    // The calculate switch is kept as a bare name that refers to a root property. Asking for Phase
    // in Level must therefore report a missing property, not the switch refusal.
    QTest::newRow("same name in another object type") << "calculateOnPhase" << "Level" << "Phase"
                                                      << int(ewThereIsNoPropertyWithSuchAName);
    QTest::newRow("plain root property") << "" << "scheme" << "Phase" << 0;
    QTest::newRow("property of a child object type") << "" << "Level" << "Energy" << 0;
    QTest::newRow("unknown property") << "" << "Level" << "Strength" << int(ewThereIsNoPropertyWithSuchAName);
    QTest::newRow("unknown object type") << "" << "Lvl" << "Energy" << int(ewNotOk);
}

void TestCoreObjectTreeEdits::removePropertyRefusals()
{
    QFETCH(QString, prepare);
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(int, code);
    RepPtr rep(sample());
    CLProtoModel* m = rep->modelType("HarmonicOscillator");
    // The preparations change the model type directly, before the check starts, so they belong to
    // the state the edit is compared with. The map holds raw pointers, so the options are deleted
    // before clear() drops the only way to reach them.
    if (prepare == "noPlotOptions") {
        for (auto& o : m->DependentVariablePlotOptions)
            delete o.second;
        m->DependentVariablePlotOptions.clear();
    }
    if (prepare == "noGenerators") {
        for (CLSimulationPointsGeneratorD* g : m->SimulationPointGenerators)
            delete g;
        m->SimulationPointGenerators.clear();
    }
    if (prepare == "roleOnPhase")
        m->ArraySizeNames->Ntheo1SizeParameter = "Phase";
    if (prepare == "calculateOnPhase")
        m->CalculateAtExperimentalPointsSwitch = "Phase";
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removePropertyFrom("HarmonicOscillator", s(object), s(property))); }, code));
    // Null for the unknown object type "Lvl", which is why both checks below test ob first.
    const CLProtoPhysObjNot* ob = m->objectType(s(object));
    if (ob && code == ewOk)
        QVERIFY(!ob->protoProperty(s(property)));
    // After a refusal the property must still be there, except where the refusal was that it never
    // existed.
    if (ob && code != ewOk && code != ewThereIsNoPropertyWithSuchAName)
        QVERIFY(ob->protoProperty(s(property)));
}

// Follows one removed property: the object is kept in the repository's retired list so that held
// pointers stay readable, while the model type drops its references to it.
void TestCoreObjectTreeEdits::removedPropertyIsRetiredAndForgotten()
{
    RepPtr rep(sample());
    CLProtoModel* m = rep->modelType("HarmonicOscillator");
    // With plot options present the removal of Mode would be refused, so they go first.
    for (auto& o : m->DependentVariablePlotOptions)
        delete o.second;
    m->DependentVariablePlotOptions.clear();
    // Taken before the edit, so that the reads further down go through pointers an editor could
    // already be holding.
    CLProtoProperty* mode = m->treeRoot()->protoProperty("Mode");
    CLProtoProperty* energy = m->objectType("Level")->protoProperty("Energy");
    QVERIFY(mode && energy);
    // Makes sure the condition on Mode exists beforehand; without this, the count of 0 after the
    // removal would prove nothing.
    QCOMPARE(energy->DisabledIfRootSwitchIsInState.count("Mode"), std::size_t(1));
    const std::size_t retired = rep->retiredObjects().size();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removePropertyFrom("HarmonicOscillator", "scheme", "Mode")); }, ewOk));
    QCOMPARE(rep->retiredObjects().size(), retired + 1);
    // The editor's pointer still reads; the model type no longer knows it.
    QCOMPARE(QString::fromStdString(mode->name()), QString("Mode"));
    QVERIFY(mode->isSwitch());
    QVERIFY(!m->treeRoot()->protoProperty("Mode"));
    // Mode was the dependent variable switch, and the model type refers to that switch by name.
    // The name has to be cleared with the property, or it would point to nothing.
    QVERIFY(m->dependentVariableSwitch().empty());
    QCOMPARE(energy->DisabledIfRootSwitchIsInState.count("Mode"), std::size_t(0));
    // Conditions on a switch of its own object type in another object type are not on this one.
    QCOMPARE(m->objectType("Transition")->protoProperty("Width")->DisabledIfSwitchIsInState.count("Mode"),
             std::size_t(1));
    // Looks at the saved bytes as well as the live objects. The quotes are part of the search
    // text, so only the whole string counts as a match.
    QVERIFY(savedBytes(*rep).find("\"Absorption\"") == std::string::npos);
    // Its name is free again.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->addPropertyTo("HarmonicOscillator", "scheme", "Mode", "")); }, ewOk));
    // The retired property still occupies its memory, so a new one can't have the same address and
    // comparing the pointers is meaningful.
    QVERIFY(m->treeRoot()->protoProperty("Mode") != mode);

    // A size parameter no array uses leaves the model type's size parameter list.
    m->ArraySizeParameters.push_back("Phase");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removePropertyFrom("HarmonicOscillator", "scheme", "Phase")); }, ewOk));
    QVERIFY(!m->isArraySizeParameter("Phase"));
    // Only the removed name leaves the list; the other size parameter stays.
    QVERIFY(m->isArraySizeParameter("NumberOfLevels"));
}

// C has two parents, B and D. Taking it away from D only cuts that link, because C is still
// reached through A and B.
void TestCoreObjectTreeEdits::removeChildKeepsWhatStillReachesTheRoot()
{
    RepPtr rep(sample());
    CLProtoModel* m = rep->modelType("Web");
    CLProtoPhysObjNot* c = m->objectType("C");
    CLProtoPhysObjNot* d = m->objectType("D");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removeProtoObjectWithNameFrom("Web", "D", "C")); }, ewOk));
    QCOMPARE(names(d->ChildTypes), QString());
    QCOMPARE(names(c->ParentTypes), QString("B"));
    QCOMPARE(m->treeRoot()->findProtoPhysObj("C"), c);
    // The parent's limit entry goes with the link; a child type without an entry reads as 0.
    QCOMPARE(d->childTypeMaximumNumerosity("C"), 0L);
    // Nothing is retired while an object type can still be reached from the root.
    QCOMPARE(rep->retiredObjects().size(), std::size_t(0));
    // The parent's count-together entries for a child are the parent's own business.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->addAvailableProtoObjectTo("Web", "scheme", "C", "")); }, ewOk));
    // Set directly on the root, to see that the pair is dropped when C stops being a child of
    // scheme.
    m->treeRoot()->CountTogether.emplace("C", "D");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removeProtoObjectWithNameFrom("Web", "scheme", "C")); }, ewOk));
    // The pair keyed by C is gone, and the two pairs that don't start with C are left alone.
    QCOMPARE(m->treeRoot()->CountTogether.size(), std::size_t(2));
    QCOMPARE(m->treeRoot()->CountTogether.count("C"), std::size_t(0));

    // C still exists under B, but it is no longer a child of scheme, so a second removal is
    // refused. The next two checks do the same for an unknown parent and an unknown model type.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removeProtoObjectWithNameFrom("Web", "scheme", "C")); }, ewNotOk));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removeProtoObjectWithNameFrom("Web", "Z", "C")); }, ewNotOk));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removeProtoObjectWithNameFrom("Nope", "B", "C")); }, ewThereIsNoSuchModelType));
}

// Cutting one link can take out a whole branch: B hangs under A alone, so it leaves together with
// A, while C stays because D still holds it.
void TestCoreObjectTreeEdits::removeChildRetiresWhatNoLongerReachesTheRoot()
{
    RepPtr rep(sample());
    CLProtoModel* m = rep->modelType("Web");
    CLProtoPhysObjNot* root = m->treeRoot();
    CLProtoPhysObjNot* a = m->objectType("A");
    CLProtoPhysObjNot* b = m->objectType("B");
    CLProtoPhysObjNot* c = m->objectType("C");
    CLProtoPhysObjNot* d = m->objectType("D");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->removeProtoObjectWithNameFrom("Web", "scheme", "A")); }, ewOk));
    // A and B had no other way to the root: retired with B's property and the links to B.
    QCOMPARE(rep->retiredObjects().size(), std::size_t(4));
    QCOMPARE(names(root->ChildTypes), QString("D"));
    // The search from the root and the model type's own lookup are checked separately, since both
    // have to forget the removed names.
    QVERIFY(!root->findProtoPhysObj("A") && !root->findProtoPhysObj("B"));
    QVERIFY(!m->objectType("A") && !m->objectType("B"));
    QCOMPARE(root->findProtoPhysObj("C"), c);
    // C survives but loses B from its parents, so no live object type points back to a retired
    // one.
    QCOMPARE(names(c->ParentTypes), QString("D"));
    // C and D had links to B. Such links must go with their target, or they would lead to an
    // object type outside the tree.
    QVERIFY(c->Links.empty() && d->Links.empty());
    // A condition on a child type that remains is kept: C is still a child of D.
    QCOMPARE(d->protoProperty("Pd")->DisabledIfObjectHasChildOfType, std::list<std::string>{"C"});
    QVERIFY(root->CountTogether.empty());
    // Pointers an editor holds still read.
    QCOMPARE(QString::fromStdString(a->name()), QString("A"));
    QCOMPARE(QString::fromStdString(b->protoProperty("Pb")->name()), QString("Pb"));
    // Retired object types are also detached from each other, so a held pointer to A can be read
    // but no longer leads to B.
    QVERIFY(a->ChildTypes.empty() && b->ParentTypes.empty());
    const std::string saved = savedBytes(*rep);
    QVERIFY(saved.find("\"Pb\"") == std::string::npos);
    QVERIFY(saved.find("\"toB\"") == std::string::npos);
    // The names are free again.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->addProtoObjectToWithName("Web", "C", "B", "")); }, ewOk));
    // The old B is retired and still in memory, so a different address proves a new object. Its
    // empty property list shows that Pb doesn't return with the name.
    QVERIFY(m->objectType("B") != b);
    QVERIFY(m->objectType("B")->Properties.empty());
}

// A rename changes the object type in place, so pointers to it stay valid, whereas everything that
// refers to it by name has to be rewritten. The test goes through those places one after another,
// with a child, a parent and then the root.
void TestCoreObjectTreeEdits::renameReachesEveryReference()
{
    RepPtr rep(sample());
    CLProtoModel* m = rep->modelType("HarmonicOscillator");
    CLProtoPhysObjNot* root = m->treeRoot();
    CLProtoPhysObjNot* level = m->objectType("Level");
    CLProtoPhysObjNot* transition = m->objectType("Transition");
    // Copied by value, because the entry under "Transition" disappears with the rename and a
    // reference to it could dangle.
    const CLChildTypeLimits limits = level->ChildLimits.at("Transition");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->changeNameOfProtoObject("HarmonicOscillator", "Transition", "Jump")); }, ewOk));
    QCOMPARE(m->objectType("Jump"), transition);
    QCOMPARE(root->findProtoPhysObj("Jump"), transition);
    QVERIFY(!m->objectType("Transition"));
    QCOMPARE(names(root->ChildTypes), QString("Level,Jump"));
    // Limits are keyed by the child's name, so the entry has to move from "Transition" to "Jump"
    // with its values unchanged.
    QCOMPARE(level->ChildLimits.count("Transition"), std::size_t(0));
    QVERIFY(level->ChildLimits.at("Jump") == limits);
    // Count-together pairs hold names on both sides. This rename changes the second one, turning
    // Level and Transition into Level and Jump; the rename of Level below changes the key.
    QCOMPARE(root->CountTogether.count("Level"), std::size_t(1));
    QCOMPARE(QString::fromStdString(root->CountTogether.find("Level")->second), QString("Jump"));
    // Conditions on properties also name child types and have to follow the rename.
    QCOMPARE(level->protoProperty("Degeneracy")->DisabledIfObjectHasChildOfType, std::list<std::string>{"Jump"});

    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->changeNameOfProtoObject("HarmonicOscillator", "Level", "State")); }, ewOk));
    QCOMPARE(root->CountTogether.count("State"), std::size_t(1));
    // The root's limit for the child, a maximum of 100, is found under the new name.
    QCOMPARE(root->childTypeMaximumNumerosity("State"), 100L);
    // The link still leads to the same object, which now carries the name State.
    QCOMPARE(transition->Links.front()->objectType(), level);
    QCOMPARE(names(transition->ParentTypes), QString("scheme,State"));

    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->changeNameOfProtoObject("HarmonicOscillator", "scheme", "Root")); }, ewOk));
    QCOMPARE(QString::fromStdString(m->treeRoot()->name()), QString("Root"));
    // The partition stores object paths as lists of names, so renaming the root has to reach into
    // them as well: the branch's path must now read "Root".
    const CLCompBranch* branch = m->Partition->category("Energetics")->subcategoryList()->front()->BranchList.front();
    QCOMPARE(*branch->ObjectPaths.front(), std::list<std::string>{"Root"});
    // Other model types keep their own object type of the old name.
    QVERIFY(rep->modelType("Web")->objectType("scheme"));
}

void TestCoreObjectTreeEdits::renameRefusals_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("code");
    QTest::newRow("taken") << "HarmonicOscillator" << "Level" << "Transition"
                           << int(ewThereIsAlreadyAComponentWithSuchAName);
    QTest::newRow("taken by the root") << "HarmonicOscillator" << "Level" << "scheme"
                                       << int(ewThereIsAlreadyAComponentWithSuchAName);
    QTest::newRow("blank") << "HarmonicOscillator" << "Level" << "Le vel" << int(ewIllegalName);
    QTest::newRow("empty") << "HarmonicOscillator" << "Level" << "" << int(ewIllegalName);
    QTest::newRow("separator") << "HarmonicOscillator" << "Level" << "Le:vel" << int(ewIllegalName);
    QTest::newRow("unknown object type") << "HarmonicOscillator" << "Nucleus" << "Core" << int(ewNotOk);
    QTest::newRow("unknown model type") << "Nope" << "Level" << "State" << int(ewThereIsNoSuchModelType);
    // The object type's own name must not count as taken, so renaming it to itself is accepted.
    QTest::newRow("same name") << "HarmonicOscillator" << "Level" << "Level" << int(ewOk);
    // Names have to be unique within one model type only. Nucleus is unknown in
    // HarmonicOscillator, as the row that tries to rename it shows, so Level may take the name.
    QTest::newRow("name of another model type's object type") << "HarmonicOscillator" << "Level" << "Nucleus"
                                                              << int(ewOk);
}

void TestCoreObjectTreeEdits::renameRefusals()
{
    QFETCH(QString, model);
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(int, code);
    RepPtr rep(sample());
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *rep, [&] { return int(rep->changeNameOfProtoObject(s(model), s(oldName), s(newName))); }, code));
}

// Generates a main() with a QCoreApplication, so the test runs without a display. The moc output
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCoreObjectTreeEdits)
#include "tst_core_objecttreeedits.moc"
