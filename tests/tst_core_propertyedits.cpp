// Property type edits of the model type repository: each answer, what it changes, and that the
// repository still saves a file that reopens (through the shared edit check).

#include "CoreEditCheck.h"
#include "CoreSamples.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace OrvaneNamespace;
typedef CLProtoProperty P;

namespace {

// The edit calls address a property by three names: model type, object type, property. csRoot is
// the object type name that goes with treeRoot(), so an edit made through csRoot is checked on the
// property found through treeRoot().
const std::string csModel = "HarmonicOscillator";
const std::string csRoot = "scheme";

// Looks the model up by name in the given repository. The pointers got from it are used only while
// that test's repository is alive.
CLProtoModel* oscillator(CLProtoModelRepository& repo) { return repo.modelType(csModel); }

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds. A slot builds its own
// repository from the samples, so no row or test sees the edits of another. The edit under test is
// passed as a lambda, with its expected answer, to checkModelRepositoryEdit. The slot then
// inspects the model in memory through pointers taken before the edit, which also shows that edits
// work on the existing objects. A refused edit must leave the property as it was.
class TestCorePropertyEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renameProperty_data();
    void renameProperty();
    void renameReachesReferences();
    void renameKeepsOtherObjectTypesReferences();
    void layoutEdits_data();
    void layoutEdits();
    void layoutKeepsSurvivingComponents();
    void endedSwitchLeavesItsRoles();
    void componentNumbers_data();
    void componentNumbers();
    void renameComponent_data();
    void renameComponent();
    void notesAndUrlFragment_data();
    void notesAndUrlFragment();
    void componentUnit();
    void flags_data();
    void flags();
    void switchRoles();
    void switchStates_data();
    void switchStates();
    void stateValueCarriesItsConditions();
    void lostStatesTakeTheirConditions_data();
    void lostStatesTakeTheirConditions();
    void stateNamesReopen_data();
    void stateNamesReopen();
    void disabledIf_data();
    void disabledIf();
};

// The expected answers travel as int, since a column of that type needs no metatype registration
// for the enum. The rows run from accepted names through refused names to wrong addresses, where
// model type, object type and property are unknown in turn.
void TestCorePropertyEdits::renameProperty_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("expected");
    const QString m = QString::fromStdString(csModel);
    QTest::newRow("root switch") << m << "scheme" << "Mode" << "Regime" << int(ewOk);
    QTest::newRow("non-root property") << m << "Level" << "Energy" << "LevelEnergy" << int(ewOk);
    // A property does not collide with itself: giving it the name it already has is accepted,
    // although that name is taken in the object type.
    QTest::newRow("same name") << m << "scheme" << "Mode" << "Mode" << int(ewOk);
    // The two escaped bytes are one UTF-8 letter. Qt Test reads the literal as UTF-8 and
    // toStdString() turns it back into the same bytes, so the core gets the name unaltered.
    QTest::newRow("non-ASCII") << m << "scheme" << "Phase" << "Phase\xCF\x86" << int(ewOk);
    QTest::newRow("taken in the object type") << m << "scheme" << "Mode" << "Scan"
                                              << int(ewThereIsAlreadyPropertyWithSuchAName);
    // Energy belongs to Level, not to the root. Names need to be unique within one object type, so
    // the root may take it too; compare the row before, where Scan is in the same object type.
    QTest::newRow("taken in another object type is fine") << m << "scheme" << "Mode" << "Energy" << int(ewOk);
    QTest::newRow("range suffix") << m << "scheme" << "Mode" << "Mode_Range"
                                  << int(ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix);
    // The suffix rule also covers a name that is nothing but the suffix, with no text before it.
    QTest::newRow("range suffix alone") << m << "scheme" << "Mode" << "_Range"
                                        << int(ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix);
    QTest::newRow("inner blank") << m << "scheme" << "Mode" << "Mo de" << int(ewIllegalName);
    QTest::newRow("separator") << m << "scheme" << "Mode" << "Mo.de" << int(ewIllegalName);
    QTest::newRow("empty") << m << "scheme" << "Mode" << "" << int(ewIllegalName);
    QTest::newRow("no such model type") << "Nothing" << "scheme" << "Mode" << "Regime"
                                        << int(ewThereIsNoSuchModelType);
    // An unknown object type has the general answer ewNotOk, while an unknown model type and an
    // unknown property have answers of their own.
    QTest::newRow("no such object type") << m << "Nothing" << "Mode" << "Regime" << int(ewNotOk);
    QTest::newRow("no such property") << m << "scheme" << "Nothing" << "Regime"
                                      << int(ewThereIsNoPropertyWithSuchAName);
    // Mode exists, but in the root. The lookup stays within the object type named by the caller
    // and does not fall back on the root.
    QTest::newRow("property of another object type") << m << "Level" << "Mode" << "Regime"
                                                     << int(ewThereIsNoPropertyWithSuchAName);
}

// Renames one property by its three names and compares the property object from before the edit
// with what the object type finds afterwards.
void TestCorePropertyEdits::renameProperty()
{
    QFETCH(QString, model);
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, newName);
    QFETCH(int, expected);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = repo->modelType(model.toStdString());
    // Rows with an unknown model type or object type end up with null pointers here. The edit
    // still runs, because it takes names and not pointers, and the checks after it skip a null
    // property.
    CLProtoPhysObjNot* ob = m ? m->objectType(object.toStdString()) : nullptr;
    CLProtoProperty* before = ob ? ob->protoProperty(property.toStdString()) : nullptr;
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        return int(repo->renameProperty(model.toStdString(), object.toStdString(), property.toStdString(),
                                        newName.toStdString()));
    }, expected));
    if (expected == ewOk) {
        // In place: the editor's pointer is the renamed property.
        QCOMPARE(ob->protoProperty(newName.toStdString()), before);
        QCOMPARE(QString::fromStdString(before->name()), newName);
    } else if (before) {
        // After a refusal the property must still carry its old name. Rows whose property was not
        // found have nothing to look at.
        QCOMPARE(QString::fromStdString(before->name()), property);
    }
}

// A property is referred to by name from many places, and a rename has to change them all or the
// model would point at a property that is gone. The renames run one after another on a single
// repository, so later steps work on a model that already holds the new names.
void TestCorePropertyEdits::renameReachesReferences()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    // Puts the names that are about to change into further places before the first rename. They
    // are set directly, outside the edit check, and so belong to the starting state of the edits.
    m->CalculateAtExperimentalPointsSwitch = "Mode";
    m->ArraySizeNames->Ntheo1SizeParameter = "NumberOfLevels";
    m->ArraySizeNames->Ntheo2SizeParameter = "NumberOfLevels";
    CLSimulationPointsGeneratorD* gen = m->SimulationPointGenerators.front();
    // In these pairs the first part is the property name and the second the component name. The
    // rename of Frequency has to change the first part.
    gen->range(0)->lastCompname = {"Frequency", ""};
    gen->range(0)->shiftCompname = {"Frequency", ""};
    // The value 1 goes in before 0 on purpose. A multimap keeps equal keys in the order of
    // insertion, so the entries read 1, 0, which sorting by value would turn round. The check
    // after the rename looks for that order.
    m->treeRoot()->protoProperty("Counts")->DisabledIfSwitchIsInState.emplace("Mode", 1);
    m->treeRoot()->protoProperty("Counts")->DisabledIfSwitchIsInState.emplace("Mode", 0);

    // Shortens the renames in the root that must succeed. It hands back the result of the shared
    // check, so that the macro at the place of the call reports a failure there.
    const auto rename = [&](const std::string& from, const std::string& to) {
        return checkModelRepositoryEdit(*repo, [&] { return int(repo->renameProperty(csModel, csRoot, from, to)); },
                                        ewOk);
    };
    ORVANE_VERIFY_EDIT(rename("Mode", "Regime"));
    QCOMPARE(m->dependentVariableSwitch(), std::string("Regime"));
    QCOMPARE(m->calculateAtExperimentalPointsSwitch(), std::string("Regime"));
    // Energy is in Level, yet its condition names a switch of the root. The rename therefore has
    // to visit the other object types as well, and must move the key: the new name is present once
    // and the old one not at all.
    const CLProtoProperty* energy = m->objectType("Level")->protoProperty("Energy");
    QCOMPARE(energy->DisabledIfRootSwitchIsInState.count("Regime"), std::size_t(1));
    QCOMPARE(energy->DisabledIfRootSwitchIsInState.count("Mode"), std::size_t(0));
    // The own-switch values keep their order.
    const auto& own = m->treeRoot()->protoProperty("Counts")->DisabledIfSwitchIsInState;
    QCOMPARE(own.count("Regime"), std::size_t(2));
    QCOMPARE(own.find("Regime")->second, 1L);
    QCOMPARE(std::next(own.find("Regime"))->second, 0L);

    // Scan is named twice: as the model's independent variable switch and in the generator as the
    // property that identifies its type. The two must agree after the rename.
    ORVANE_VERIFY_EDIT(rename("Scan", "Sweep"));
    QCOMPARE(m->independentVariableSwitch(), std::string("Sweep"));
    QCOMPARE(gen->typeIdentifierPropertyName(), std::string("Sweep"));

    // NumberOfLevels has the widest reach of the renames here: the size roles, the arrays of
    // several kinds, the size property of Spectrum, the generator's point count and the entry in
    // the integer partition.
    ORVANE_VERIFY_EDIT(rename("NumberOfLevels", "LevelCount"));
    QVERIFY(m->isArraySizeParameter("LevelCount"));
    QVERIFY(!m->isArraySizeParameter("NumberOfLevels"));
    QCOMPARE(m->ArraySizeNames->NexpSizeParameter, std::string("LevelCount"));
    QCOMPARE(m->ArraySizeNames->NtheoSizeParameter, std::string("LevelCount"));
    QCOMPARE(m->ArraySizeNames->Ntheo1SizeParameter, std::string("LevelCount"));
    QCOMPARE(m->ArraySizeNames->Ntheo2SizeParameter, std::string("LevelCount"));
    for (int kind : {0, 1, 4})
        QCOMPARE(m->modelArrays(kind)->front()->second, std::string("LevelCount"));
    // The first array of kind 2 must have an empty size name after the rename too. The rename
    // replaces matching names and does not fill in blank ones.
    QCOMPARE(m->modelArrays(2)->front()->second, std::string());
    QCOMPARE(m->treeRoot()->protoProperty("Spectrum")->SizePropertyName, std::string("LevelCount"));
    QCOMPARE(gen->range(0)->nCompname.first, std::string("LevelCount"));
    QCOMPARE(m->intPartition->category("Counting")->subcategoryList()->front()->name(), std::string("LevelCount"));

    // The range names Frequency as first, last and shift component. The last two were set at the
    // start of this test, so that the three places are checked separately.
    ORVANE_VERIFY_EDIT(rename("Frequency", "Nu"));
    QCOMPARE(gen->range(0)->firstCompname.first, std::string("Nu"));
    QCOMPARE(gen->range(0)->lastCompname.first, std::string("Nu"));
    QCOMPARE(gen->range(0)->shiftCompname.first, std::string("Nu"));
    QCOMPARE(m->Partition->category("Energetics")->subcategoryList()->front()->name(), std::string("Nu"));

    // The generator's related parameters are a list of their own, apart from its ranges, and are
    // checked on their own for that reason.
    ORVANE_VERIFY_EDIT(rename("Temperature", "T"));
    QCOMPARE(gen->relatedParameters().front().first, std::string("T"));
    // Position is listed under TheRest and not under a named category of the partition, so this
    // covers the entries that sit outside the categories.
    ORVANE_VERIFY_EDIT(rename("Position", "Place"));
    QCOMPARE(m->Partition->TheRest->subcategoryList()->front()->name(), std::string("Place"));

    // The other model types of the repository are untouched by names they happen to share.
    QVERIFY(repo->modelType("Pendulum")->treeRoot()->protoProperty("Amplitude"));
}

// The opposite of the test before: here the rename must stop at the border of the object type.
// Both Transition and the root have a Mode, and a plain search for the text would change the
// root's references as well.
void TestCorePropertyEdits::renameKeepsOtherObjectTypesReferences()
{
    // A non-root object type with a property named like a root switch: its rename must leave
    // the root's switch and the names that mean the root's property alone.
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    CLProtoPhysObjNot* transition = m->objectType("Transition");
    // Gives Transition a switch of its own with the root switch's name. Width already has a
    // condition on an own switch Mode, which this test did not add; it is the reference that
    // should follow the rename.
    CoreSamples::addProperty(transition, "Mode", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {})
        ->SwitchStates = {{"Off", 0}, {"On", 1}};
    CLProtoProperty* width = transition->protoProperty("Width");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->renameProperty(csModel, "Transition", "Mode", "LocalMode")); }, ewOk));
    // The names that mean the root's property stay: the model's dependent variable switch and the
    // condition of Energy, which is kept in the list for root switches.
    QCOMPARE(m->dependentVariableSwitch(), std::string("Mode"));
    QVERIFY(m->objectType("Level")->protoProperty("Energy")->DisabledIfRootSwitchIsInState.count("Mode"));
    // The own switch of Transition is now the renamed one.
    QCOMPARE(width->DisabledIfSwitchIsInState.count("LocalMode"), std::size_t(1));
    QVERIFY(!width->DisabledIfSwitchIsInState.count("Mode"));
    QVERIFY(m->treeRoot()->protoProperty("Mode"));
}

namespace {

// Fixture changes some layout cases need.
enum EnSetup { suNone, suSizeRoleWithoutArrays, suSizeRoleOnly, suCalculateSwitch, suVectorSwitch, suFreeSwitch };

// Brings the fresh sample into the state that a layout row needs. It changes the model directly
// and not through the repository's edits, so it must run before the state to compare with is
// copied. suNone leaves the sample as it is.
void applySetup(CLProtoModel* m, int setup)
{
    CLProtoPhysObjNot* root = m->treeRoot();
    switch (setup) {
    case suSizeRoleOnly:
        // Takes the size parameter out of the generator's range and then falls through, so that
        // the arrays are emptied too. What is left of its uses is the role in ArraySizeNames.
        // Without the fall through the arrays would still hold it and the rows would get another
        // answer.
        m->SimulationPointGenerators.front()->range(0)->nCompname = {};
        // fall through
    case suSizeRoleWithoutArrays:
        // Empties the array lists of the five kinds, 0 to 4. The role names in ArraySizeNames
        // stay, which is the difference that the size parameter rows are about.
        for (int kind = 0; kind < 5; ++kind)
            m->modelArrays(kind)->clearPairs();
        break;
    case suCalculateSwitch:
        // The switch has to exist before the model names it as its calculate switch. It is a new
        // property so that the answer comes from this role alone and not from the plot options
        // that belong to Mode.
        CoreSamples::addProperty(root, "AtPoints", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {})
            ->SwitchStates = {{"No", 0}, {"Yes", 1}};
        m->CalculateAtExperimentalPointsSwitch = "AtPoints";
        break;
    case suVectorSwitch:
        // A vector with one element, so that a range edit can make it longer. The states are set
        // after the layout, which makes the fixture independent of what a layout change does to
        // them.
        root->protoProperty("Mode")->setLayout(CLProtoProperty::ntInt, CLProtoProperty::stVector, {1});
        root->protoProperty("Mode")->SwitchStates = {{"Absorption", 0}, {"Emission", 1}};
        break;
    case suFreeSwitch:
        // The map holds plain pointers, and clearing it does not free what they point to, so the
        // options are deleted first. Afterwards no plot option stands in the way of changing the
        // dependent variable switch.
        for (auto& o : m->DependentVariablePlotOptions)
            delete o.second;
        m->DependentVariablePlotOptions.clear();
        break;
    default:
        break;
    }
}

} // namespace

// The column edit says which of three calls to make, and argument is read to suit: a number type
// name, a structure name, or "index=length" for a range. For a refused edit the component count is
// the one from before the edit.
void TestCorePropertyEdits::layoutEdits_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("components"); // after the edit
    // Lets the rows pass enum values for setup and expected. They turn into int at the call, which
    // is the type of the columns.
    const auto row = [](const char* tag, const char* property, const char* edit, const char* argument, int setup,
                        int expected, int components) {
        QTest::newRow(tag) << property << edit << argument << setup << expected << components;
    };
    row("float", "Frequency", "type", "float", suNone, ewOk, 1);
    row("same type", "Frequency", "type", "double", suNone, ewOk, 1);
    // A complex number has two components, a real and an imaginary part, so the component that the
    // generator's range names would no longer exist. The edit is refused and the count stays 1.
    row("complex drops a generator's component", "Frequency", "type", "complex double", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    row("integer changes a generator's number", "Frequency", "type", "int", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    row("related parameter, number type", "Temperature", "type", "int", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    // No generator stands in the way of Position. Its 3 elements become 3 * 2 = 6 components, as
    // each has a real and an imaginary part.
    row("complex vector", "Position", "type", "complex float", suNone, ewOk, 6);
    row("switch stays a switch", "Mode", "type", "long", suNone, ewOk, 1);
    // With a real type Mode would stop being a switch, and the plot options refer to its values.
    // The next row makes the same edit with the options removed and succeeds.
    row("dependent switch with plot options", "Mode", "type", "double", suNone,
        ewThereAreAlreadyDependentVariablePlotOptions, 1);
    row("dependent switch without plot options", "Mode", "type", "double", suFreeSwitch, ewOk, 1);
    row("independent switch with generators", "Scan", "type", "double", suNone,
        ewThereAreAlreadySimulationPointGenerators, 1);
    // This row and the two after it make the same edit and remove one obstacle at a time. They fix
    // the order of the answers for a type change: first the arrays, then the generator, then the
    // role in ArraySizeNames.
    row("size parameter used by arrays", "NumberOfLevels", "type", "double", suNone,
        ewThereIsAtLeastOneArrayUsingThisAsSizeParameter, 1);
    row("size parameter with a role and a generator", "NumberOfLevels", "type", "double",
        suSizeRoleWithoutArrays, ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    row("size parameter with a role", "NumberOfLevels", "type", "double", suSizeRoleOnly, ewSizeParameterHasARole,
        1);
    // An integer scalar still fits as a size, so the arrays, the generator and the role do not
    // matter here. The uses are an obstacle only when the new type would break them.
    row("size parameter stays an integer scalar", "NumberOfLevels", "type", "int", suNone, ewOk, 1);
    row("calculate switch", "AtPoints", "type", "float", suCalculateSwitch,
        ewItIsUsedAsCalculateAtExperimentalPointsSwitch, 1);
    row("unknown type", "Frequency", "type", "quad", suNone, ewNotOk, 1);
    // Type names are compared exactly. "float" is accepted in the first row, "Float" is not.
    row("type name differs in case", "Frequency", "type", "Float", suNone, ewNotOk, 1);

    // The 3 components survive the change of structure. In the same way the scalar in the next row
    // keeps its single component as an array of vectors.
    row("vector to matrix", "Position", "structure", "matrix", suNone, ewOk, 3);
    row("scalar to array of vectors", "Phase", "structure", "arrayOfVector", suNone, ewOk, 1);
    row("same structure", "Position", "structure", "vector", suNone, ewOk, 3);
    row("generator range", "Frequency", "structure", "vector", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    // A structure change has an answer of its own for related parameters. The type change of the
    // same property, above, gives the general generator answer.
    row("related parameter", "Temperature", "structure", "vector", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter, 1);
    row("size parameter to vector", "NumberOfLevels", "structure", "vector", suNone,
        ewThereIsAtLeastOneArrayUsingThisAsSizeParameter, 1);
    // The generator still names the parameter in this setup, yet the answer is the role. For a
    // structure change the role is reported ahead of the generator, for a type change it is the
    // other way round.
    row("size parameter role to vector", "NumberOfLevels", "structure", "vector", suSizeRoleWithoutArrays,
        ewSizeParameterHasARole, 1);
    // The vector has one element, as the scalar had, so the switch keeps a single value and its
    // plot options do not hinder the edit.
    row("single-element switch", "Mode", "structure", "vector", suNone, ewOk, 1);
    row("unknown structure", "Position", "structure", "tensor", suNone, ewNotOk, 3);

    row("longer vector", "Position", "range", "0=5", suNone, ewOk, 5);
    // Coupling is a complex matrix. With 3 columns it has 2 rows * 3 columns * 2 parts = 12
    // components.
    row("matrix column", "Coupling", "range", "1=3", suNone, ewOk, 12);
    row("same range", "Position", "range", "0=3", suNone, ewOk, 3);
    // A vector has one index, number 0, so index 1 does not exist. The row after it tries the
    // other side with -1.
    row("no such entry", "Position", "range", "1=2", suNone, ewNotOk, 3);
    row("negative entry", "Position", "range", "-1=2", suNone, ewNotOk, 3);
    // A length must be at least 1. The next row shows that there is an upper bound as well, so
    // that a mistyped length is refused instead of filling the property with components.
    row("zero length", "Position", "range", "0=0", suNone, ewNotOk, 3);
    row("huge length", "Position", "range", "0=2000000", suNone, ewNotOk, 3);
    // Growing the vector from 1 element to 2 would give the switch several values at once. As long
    // as plot options depend on it, that is refused.
    row("switch grows", "Mode", "range", "0=2", suVectorSwitch, ewThereAreAlreadyDependentVariablePlotOptions, 1);
    row("scalar has no ranges", "Frequency", "range", "0=2", suNone, ewNotOk, 1);
}

// Applies the setup, makes one edit and compares the property with a copy from before. The setup
// comes first, so that its changes count as the starting state.
void TestCorePropertyEdits::layoutEdits()
{
    QFETCH(QString, property);
    QFETCH(QString, edit);
    QFETCH(QString, argument);
    QFETCH(int, setup);
    QFETCH(int, expected);
    QFETCH(int, components);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    applySetup(m, setup);
    const std::string name = property.toStdString();
    CLProtoProperty* p = m->treeRoot()->protoProperty(name);
    QVERIFY(p);
    // A full copy and not a pointer, because the edit works on the property in place and the old
    // state would otherwise be lost.
    const CLProtoProperty before(*p);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        if (edit == "type")
            return int(repo->changePropertyNumberType(csModel, csRoot, name, argument.toStdString()));
        if (edit == "structure")
            return int(repo->changePropertyStructure(csModel, csRoot, name, argument.toStdString()));
        const QStringList ix = argument.split('=');
        return int(repo->changePropertyIndexRange(csModel, csRoot, name, ix[0].toLong(), ix[1].toLong()));
    }, expected));
    // The edit must change the existing property and not put a new one in its place, since the
    // pointer held from before is still in use.
    QCOMPARE(m->treeRoot()->protoProperty(name), p);
    // The component count, the list of names and the size have to agree after an edit, and also
    // after a refused one. If one of them lagged behind, code that walks the components by index
    // would leave the shorter list.
    QCOMPARE(p->componentCount(), long(components));
    QCOMPARE(long(p->ComponentNames.size()), long(components));
    QCOMPARE(p->size(), long(components));
    // A refusal has to leave the whole property equal to the copy, not just the part that the edit
    // is about. Type and structure are compared by the names in the property's own tables; a new
    // range is covered by the counts above.
    if (expected != ewOk)
        QVERIFY(*p == before);
    else if (edit == "type")
        QCOMPARE(QString(CLProtoProperty::NumberTypeNames[p->NumberType]), argument);
    else if (edit == "structure")
        QCOMPARE(QString(CLProtoProperty::StructureNames[p->Structure]), argument);
}

// Makes one property longer, then integer, then complex, and follows its values, limits and units
// through the three steps. Each step starts from the result of the one before.
void TestCorePropertyEdits::layoutKeepsSurvivingComponents()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    CLProtoProperty* p = m->treeRoot()->protoProperty("Position");
    // Halves are chosen so that the later change to an integer type shows how the numbers are
    // converted.
    p->Real = {1.5, 2.5, 3.5};
    p->Maximum.Real[1] = 7.0;
    // Kept to compare the address later: a component that survives must keep its unit object, not
    // get an equal one.
    CLUnit* unit0 = p->unitOfComponent(0L);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyIndexRange(csModel, csRoot, "Position", 0, 4)); }, ewOk));
    QCOMPARE(p->componentNamesInOrder(), (std::vector<std::string>{"_0", "_1", "_2", "_3"}));
    // The three old values stay in place and the new fourth component starts at 0. The limits go
    // the same way: the maximum 7 set for component 1 is still there.
    QCOMPARE(p->Real, (std::vector<double>{1.5, 2.5, 3.5, 0.0}));
    QCOMPARE(p->Maximum.Real[1], 7.0);
    // The unit object of a surviving component is the same one; a new component gets a copy.
    QCOMPARE(p->unitOfComponent(0L), unit0);
    QVERIFY(p->unitOfComponent(3L) && *p->unitOfComponent(3L) == *unit0);

    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyNumberType(csModel, csRoot, "Position", "long")); }, ewOk));
    QVERIFY(p->isIntegerOrReal());
    // The fractions are cut off: 1.5, 2.5 and 3.5 become 1, 2 and 3, where rounding would give 4
    // for the last. The numbers also move from one list to the other, so Real must be empty
    // afterwards.
    QCOMPARE(p->Integer, (std::vector<long>{1, 2, 3, 0}));
    QVERIFY(p->Real.empty());

    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyNumberType(csModel, csRoot, "Position", "complex long")); },
        ewOk));
    // The two parts of an element stand next to each other, real part first. Element 2 therefore
    // has the components 4 and 5, and the 4 elements give 8 names and 8 labels.
    QCOMPARE(p->componentNamesInOrder(),
             (std::vector<std::string>{"_0.re", "_0.im", "_1.re", "_1.im", "_2.re", "_2.im", "_3.re", "_3.im"}));
    QCOMPARE(p->ComponentLabels.size(), std::size_t(8));
}

// Roles that block an edit must be given up first, while a role that nothing depends on any more
// ends together with the switch. The first half shows this for Mode, the second for the size
// parameter.
void TestCorePropertyEdits::endedSwitchLeavesItsRoles()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    applySetup(m, suFreeSwitch);
    // Mode now has two roles, dependent variable switch and calculate switch. The plot options are
    // gone, so the refusal that follows can come only from the second one.
    m->CalculateAtExperimentalPointsSwitch = "Mode";
    CLProtoProperty* mode = m->treeRoot()->protoProperty("Mode");
    // Still the calculate switch: refused, even without plot options.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyNumberType(csModel, csRoot, "Mode", "double")); },
        ewItIsUsedAsCalculateAtExperimentalPointsSwitch));
    m->CalculateAtExperimentalPointsSwitch.clear();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyNumberType(csModel, csRoot, "Mode", "double")); }, ewOk));
    // With the states gone Mode is no switch, so the property must lose its role flag and the
    // model its switch name in the same edit. If one of the two stayed, they would contradict each
    // other.
    QVERIFY(!mode->isSwitch());
    QVERIFY(!mode->isDependentVariableSwitch());
    QCOMPARE(m->dependentVariableSwitch(), std::string());

    // Removes the arrays and the generator's use of NumberOfLevels. The two role names are cleared
    // by hand after it, and then nothing refuses the change to a vector.
    applySetup(m, suSizeRoleOnly);
    m->ArraySizeNames->NexpSizeParameter.clear();
    m->ArraySizeNames->NtheoSizeParameter.clear();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyStructure(csModel, csRoot, "NumberOfLevels", "vector")); },
        ewOk));
    QVERIFY(!m->isArraySizeParameter("NumberOfLevels"));
}

// The rows keep the order minimum <= value <= maximum from each side: a new value is held against
// the limits, and a new limit against the value. Component numbers start at 0.
void TestCorePropertyEdits::componentNumbers_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("kind"); // 0 value, 1 minimum, 2 maximum, 3 magnitude, 4 resolution
    QTest::addColumn<int>("component");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    // Frequency: 0.125 in [0, 10]; NumberOfLevels: 5 in [1, 1000].
    QTest::newRow("real value") << "Frequency" << 0 << 0 << 2.5 << int(ewOk);
    // The limits belong to the allowed range: 10.0 is accepted with a maximum of 10, while 10.5 is
    // not.
    QTest::newRow("real value at the maximum") << "Frequency" << 0 << 0 << 10.0 << int(ewOk);
    QTest::newRow("real value above the maximum") << "Frequency" << 0 << 0 << 10.5 << int(ewNotOk);
    QTest::newRow("real value below the minimum") << "Frequency" << 0 << 0 << -0.5 << int(ewNotOk);
    // Comparisons with NaN are false, so it is neither below the minimum nor above the maximum.
    // Range checks written that way would let it through, hence a row of its own.
    QTest::newRow("not a number") << "Frequency" << 0 << 0 << std::nan("") << int(ewNotOk);
    // The magnitude is not bound to the range of the value, so this refusal is about the number
    // being infinite. A large finite number is fine, as the raised maximum of 1e300 shows.
    QTest::newRow("infinite magnitude") << "Frequency" << 3 << 0 << inf << int(ewNotOk);
    QTest::newRow("minimum below the value") << "Frequency" << 1 << 0 << -3.0 << int(ewOk);
    // The value is 0.125. A minimum of 0.2 would leave it below its own range, and so would a
    // maximum of 0.1 leave it above; the value is not moved to fit.
    QTest::newRow("minimum above the value") << "Frequency" << 1 << 0 << 0.2 << int(ewNotOk);
    QTest::newRow("maximum below the value") << "Frequency" << 2 << 0 << 0.1 << int(ewNotOk);
    QTest::newRow("maximum raised") << "Frequency" << 2 << 0 << 1e300 << int(ewOk);
    QTest::newRow("magnitude") << "Frequency" << 3 << 0 << 3.0 << int(ewOk);
    QTest::newRow("resolution") << "Frequency" << 4 << 0 << 0.0 << int(ewOk);
    // Frequency is a scalar, so 0 is its one component number. Numbers on both sides of it, 1 and
    // -1, get the same answer.
    QTest::newRow("no such component") << "Frequency" << 0 << 1 << 1.0 << int(ewNoSuchComponent);
    QTest::newRow("negative component") << "Frequency" << 0 << -1 << 1.0 << int(ewNoSuchComponent);
    QTest::newRow("vector component") << "Position" << 0 << 2 << -7.25 << int(ewOk);
    QTest::newRow("integer value") << "NumberOfLevels" << 0 << 0 << 7.0 << int(ewOk);
    QTest::newRow("integer value below the minimum") << "NumberOfLevels" << 0 << 0 << 0.0 << int(ewNotOk);
    QTest::newRow("integer value above the maximum") << "NumberOfLevels" << 0 << 0 << 1001.0 << int(ewNotOk);
    QTest::newRow("integer maximum below the value") << "NumberOfLevels" << 2 << 0 << 4.0 << int(ewNotOk);
    QTest::newRow("integer minimum") << "NumberOfLevels" << 1 << 0 << -20.0 << int(ewOk);
    QTest::newRow("integer resolution") << "NumberOfLevels" << 4 << 0 << 2.0 << int(ewOk);
}

// Calls one of five setters, picked by kind, and reads the number back from the matching value
// set.
void TestCorePropertyEdits::componentNumbers()
{
    QFETCH(QString, property);
    QFETCH(int, kind);
    QFETCH(int, component);
    QFETCH(double, number);
    QFETCH(int, expected);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoProperty* p = oscillator(*repo)->treeRoot()->protoProperty(property.toStdString());
    const CLProtoProperty before(*p);
    double real = number;
    // Rows with a number no integer holds only go to real properties.
    long integer = std::fabs(number) < 1e18 ? long(number) : 0;
    // The setters take an untyped address, so the caller must point at the type that the property
    // stores: long where isIntegerOrReal() is true, double otherwise. With the wrong one the bytes
    // would be read as another number.
    void* address = p->isIntegerOrReal() ? static_cast<void*>(&integer) : static_cast<void*>(&real);
    // The five setters have the same signature, so a table of member pointers can stand in for
    // five branches.
    typedef EnErrorWarning (CLProtoModelRepository::*Setter)(const std::string&, const std::string&,
                                                             const std::string&, void*, long);
    // The order must follow the numbers in the column kind, and also the order of the value sets
    // below. Swapping two entries in one place would check a different set from the one that was
    // edited.
    const Setter setters[5] = {&CLProtoModelRepository::setPropertyComponentValue,
                               &CLProtoModelRepository::setPropertyComponentMinimum,
                               &CLProtoModelRepository::setPropertyComponentMaximum,
                               &CLProtoModelRepository::setPropertyComponentMagnitude,
                               &CLProtoModelRepository::setPropertyComponentResolution};
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        return int((repo.get()->*setters[kind])(csModel, csRoot, property.toStdString(), address, component));
    }, expected));
    if (expected != ewOk) {
        QVERIFY(*p == before);
        return;
    }
    // The property is itself the set of its values, and the limits, magnitude and resolution are
    // sets inside it. That is why the first entry is the property and the others are members.
    const CLPropertyValueSet* sets[5] = {p, &p->Minimum, &p->Maximum, &p->Magnitude, &p->Resolution};
    // The copy calls write into plain memory, so both buffers need room for as many numbers as
    // there are components. Just the one in the property's own number type is compared.
    std::vector<double> reals(std::size_t(p->componentCount()));
    std::vector<long> integers(std::size_t(p->componentCount()));
    sets[kind]->copyComponentValues(reals.data());
    sets[kind]->copyComponentValues(integers.data());
    if (p->isIntegerOrReal())
        QCOMPARE(integers[std::size_t(component)], integer);
    else
        QCOMPARE(reals[std::size_t(component)], real);
}

// Component names follow rules like those of property names, but have to be unique only within
// their property. Position has the components _0, _1 and _2.
void TestCorePropertyEdits::renameComponent_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("component");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("expected");
    QTest::newRow("vector component") << "Position" << 1 << "y" << int(ewOk);
    QTest::newRow("unchanged name") << "Position" << 1 << "_1" << int(ewOk);
    // A new name may not contain a dot, yet the name of a complex part has one. Keeping the name
    // as it is must therefore be accepted in spite of the rule on characters.
    QTest::newRow("complex part keeps its dot when unchanged") << "Coupling" << 1 << "_0_0.im" << int(ewOk);
    QTest::newRow("scalar's only component") << "Frequency" << 0 << "nu" << int(ewOk);
    QTest::newRow("range suffix") << "Position" << 1 << "y_Range"
                                  << int(ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix);
    QTest::newRow("taken") << "Position" << 1 << "_0" << int(ewThereIsAlreadyAComponentWithSuchAName);
    QTest::newRow("blank") << "Position" << 1 << "y z" << int(ewIllegalName);
    QTest::newRow("dot") << "Position" << 1 << "y.re" << int(ewIllegalName);
    QTest::newRow("empty") << "Position" << 1 << "" << int(ewIllegalName);
    // Position has the components 0 to 2, so 3 is the first number past the end.
    QTest::newRow("no such component") << "Position" << 3 << "w" << int(ewNoSuchComponent);
}

// Builds the expected list from the names before the edit, with one entry replaced on success.
// Comparing whole lists also shows that the neighbours and the order did not change.
void TestCorePropertyEdits::renameComponent()
{
    QFETCH(QString, property);
    QFETCH(int, component);
    QFETCH(QString, newName);
    QFETCH(int, expected);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    CLProtoProperty* p = m->treeRoot()->protoProperty(property.toStdString());
    const std::vector<std::string> before = p->componentNamesInOrder();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        return int(repo->renamePropertyComponent(csModel, csRoot, property.toStdString(), newName.toStdString(),
                                                 component));
    }, expected));
    std::vector<std::string> after = before;
    if (expected == ewOk)
        after[std::size_t(component)] = newName.toStdString();
    QCOMPARE(p->componentNamesInOrder(), after);
    if (expected == ewOk && property == "Frequency")
        // The generator's range names the component.
        QCOMPARE(m->SimulationPointGenerators.front()->ranges()[0].firstCompname.second, newName.toStdString());
}

// The texts are free, unlike names: blanks, quotes, line breaks and the empty text are accepted.
// They matter because the file must give them back unchanged.
void TestCorePropertyEdits::notesAndUrlFragment_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "Frequency" << "Some notes" << int(ewOk);
    QTest::newRow("multi-line, quotes, non-ASCII") << "Frequency" << "a \"b\"\n\xCE\xBD\tc" << int(ewOk);
    QTest::newRow("empty") << "Frequency" << "" << int(ewOk);
    QTest::newRow("no such property") << "Nothing" << "x" << int(ewThereIsNoPropertyWithSuchAName);
}

// Notes and URL fragment take the same text and give the same answer. Both are read after both
// edits, so one call overwriting the other's text would not go unnoticed in the rows where the
// sample's own texts differ.
void TestCorePropertyEdits::notesAndUrlFragment()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(int, expected);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    const std::string t = text.toStdString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->setPropertyNotes(csModel, csRoot, property.toStdString(), t)); }, expected));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->setPropertyUrlFragment(csModel, csRoot, property.toStdString(), t)); },
        expected));
    if (expected == ewOk) {
        const CLProtoProperty* p = oscillator(*repo)->treeRoot()->protoProperty(property.toStdString());
        QCOMPARE(p->notes(), t);
        QCOMPARE(p->urlFragment(), t);
    }
}

// Covers who owns the units: the repository copies what it is given and keeps what it replaces
// alive. The steps work on one repository, with component 1, then 0, 2 and 3 of Position.
void TestCorePropertyEdits::componentUnit()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoProperty* p = oscillator(*repo)->treeRoot()->protoProperty("Position");
    // Taken before the edit so that it can be read after it has been replaced.
    CLUnit* old = p->unitOfComponent(1L);
    const std::size_t retiredBefore = repo->retiredObjects().size();
    // Allocated on the heap so that it can be deleted in the middle of the test. The later edits
    // and their saves then run without the caller's object.
    CLUnit* mine = new CLUnit(nullptr, "centimetre", OrvaneNamespace::centi, true, true);
    mine->setUnitGroup(nullptr, "Length");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->setPropertyComponentUnit(csModel, csRoot, "Position", mine, 1)); }, ewOk));
    // A copy is kept; the caller's unit is its own, the replaced one is retired, not freed.
    QVERIFY(p->unitOfComponent(1L) != mine);
    QVERIFY(*p->unitOfComponent(1L) == *mine);
    delete mine;
    // One replaced unit gives one more retired object. Code that still holds the old pointer can
    // go on reading it, which the next line does.
    QCOMPARE(repo->retiredObjects().size(), retiredBefore + 1);
    QCOMPARE(old->current(), std::string("metre"));
    // A null unit is a valid argument: it removes the unit of that component, and the component
    // then answers with null.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->setPropertyComponentUnit(csModel, csRoot, "Position", nullptr, 0)); }, ewOk));
    QVERIFY(!p->unitOfComponent(0L));
    // It has the same unit name as the accepted one below, so the refusal is about the prefix
    // number. Component 2 exists, which rules out the index as the cause.
    CLUnit wrong(nullptr, "metre", static_cast<OrvaneNamespace::EnSIPrefixes>(21));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->setPropertyComponentUnit(csModel, csRoot, "Position", &wrong, 2)); },
        ewNotOk));
    const CLUnit fine(nullptr, "metre");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->setPropertyComponentUnit(csModel, csRoot, "Position", &fine, 3)); },
        ewNoSuchComponent));
    // A property without a unit list gets one.
    CLProtoProperty* counts = oscillator(*repo)->treeRoot()->protoProperty("Counts");
    // Empties the list to get a property without units. Setting the unit of component 4 must then
    // create a list for the whole property, so that its size equals the component count, and not
    // one with a single entry.
    counts->Units.clear();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->setPropertyComponentUnit(csModel, csRoot, "Counts", &fine, 4)); }, ewOk));
    QCOMPARE(counts->unitsSize(), counts->componentCount());
}

// The expected flags are the whole flag word after the edit, so a row also shows which other flags
// survive. For refused edits -1 stands for the value from before.
void TestCorePropertyEdits::flags_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("flagsAfter"); // -1: unchanged
    const long c = P::fConstant, cc = P::fCalibrationConstant;
    // Frequency starts as a grid parameter and calibration constant. Constant and calibration
    // constant exclude each other, so setting one clears the other, while the grid flag stays.
    QTest::newRow("constant clears calibration") << "scheme" << "Frequency" << "constant" << int(ewOk)
                                                 << int(P::fGridParameter | c);
    QTest::newRow("calibration clears constant") << "Nucleus" << "HalfLife" << "calibration" << int(ewOk)
                                                 << int(cc);
    QTest::newRow("internal") << "scheme" << "Frequency" << "internal" << int(ewOk)
                              << int(P::fGridParameter | cc | P::fInternal);
    // This call reverses a bit: NumberOfLevels has it set, so one call clears it and leaves the
    // grid flag. The rows for Phase go the other way and set a single flag.
    QTest::newRow("size property off") << "scheme" << "NumberOfLevels" << "size" << int(ewOk)
                                       << int(P::fGridParameter);
    QTest::newRow("free/fix") << "scheme" << "Phase" << "freefix" << int(ewOk)
                              << int(P::fSizeInfluencedByFreeFixState);
    QTest::newRow("future") << "scheme" << "Phase" << "future" << int(ewOk) << int(P::fAddedForFutureVersions);
    QTest::newRow("unit") << "scheme" << "Phase" << "unit" << int(ewOk) << int(P::fUnit);
    // The unit flag is for real scalars of the root. This row and the next three break one
    // condition each, and each has its own answer: not the root, not a scalar, complex, integer.
    QTest::newRow("unit outside the root") << "Level" << "Energy" << "unit" << int(ewItIsNotTheMain) << -1;
    QTest::newRow("unit of a vector") << "scheme" << "Position" << "unit" << int(ewItIsNotAScalarProperty) << -1;
    QTest::newRow("unit of a complex") << "scheme" << "Damping" << "unit" << int(ewItIsComplexNumberBasedProperty)
                                       << -1;
    QTest::newRow("unit of an integer") << "scheme" << "Mode" << "unit" << int(ewItIsIntegerNumberBasedProperty)
                                        << -1;
    QTest::newRow("grid on") << "scheme" << "Phase" << "grid" << int(ewOk) << int(P::fGridParameter);
    QTest::newRow("grid outside the root") << "Level" << "Energy" << "grid" << int(ewItIsNotTheMain) << -1;
    // Frequency is in the generator's range, so it must stay a grid parameter. Duration, two rows
    // on, is not used by a generator and can lose the flag, which leaves it with none.
    QTest::newRow("grid used by a generator") << "scheme" << "Frequency" << "grid"
                                              << int(ewPropertyIsUsedByAtLeastOneSimulationPointGenerator) << -1;
    QTest::newRow("grid of an unused parameter off") << "scheme" << "Duration" << "grid" << int(ewOk) << 0;
    QTest::newRow("no such property") << "scheme" << "Nothing" << "internal" << int(ewThereIsNoPropertyWithSuchAName)
                                      << -1;
}

// Makes the one call that belongs to the flag and compares the complete flag word. The two
// constant flags are set to true, the others are reversed.
void TestCorePropertyEdits::flags()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, flag);
    QFETCH(int, expected);
    QFETCH(int, flagsAfter);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    // Duration and HalfLife live in the decay chain.
    const bool decay = property == "Duration" || property == "HalfLife";
    const std::string m = decay ? "DecayChain" : csModel;
    const std::string o = object.toStdString(), name = property.toStdString();
    CLProtoPhysObjNot* ob = repo->modelType(m)->objectType(o);
    CLProtoProperty* p = ob->protoProperty(name);
    // The row with an unknown property has no object to read, so the flags are not looked at
    // there; the answer of the edit is the check.
    const long before = p ? p->Flags : 0;
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        if (flag == "constant")
            return int(repo->setPropertyIsConstant(m, o, name, true));
        if (flag == "calibration")
            return int(repo->setPropertyIsCalibrationConstant(m, o, name, true));
        if (flag == "internal")
            return int(repo->reversePropertyIsInternalBit(m, o, name));
        if (flag == "size")
            return int(repo->reversePropertyIsSizePropertyBit(m, o, name));
        if (flag == "freefix")
            return int(repo->reversePropertyIsSizeInfluencedByFreeFixStateBit(m, o, name));
        if (flag == "future")
            return int(repo->reversePropertyIsForFutureVersionsBit(m, o, name));
        if (flag == "unit")
            return int(repo->reversePropertyIsUnitBit(m, o, name));
        return int(repo->reversePropertyIsGridParameterBit(m, o, name));
    }, expected));
    if (p)
        QCOMPARE(p->Flags, flagsAfter < 0 ? before : long(flagsAfter));
}

// Follows the two switch roles through refusals, a takeover and the clearing. The order matters:
// the takeovers need the plot options and generators still in place, and the clearing at the end
// needs the options gone.
void TestCorePropertyEdits::switchRoles()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    CLProtoPhysObjNot* root = m->treeRoot();
    CLProtoProperty* mode = root->protoProperty("Mode");
    CLProtoProperty* scan = root->protoProperty("Scan");
    // The call reverses the role: it gives the role to a switch that lacks it and takes it from
    // the one that has it. The same lambda serves both directions below.
    const auto dep = [&](const std::string& p) { return int(repo->reversePropertyIsDependentVariableSwitchBit(csModel, csRoot, p)); };
    const auto indep = [&](const std::string& p) { return int(repo->reversePropertyIsIndependentVariableSwitchBit(csModel, csRoot, p)); };
    // Clearing while plot options or generators exist.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return dep("Mode"); },
                                                ewThereAreAlreadyDependentVariablePlotOptions));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return indep("Scan"); },
                                                ewThereAreAlreadySimulationPointGenerators));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return dep("Frequency"); }, ewIsNotSwitchProperty));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->reversePropertyIsDependentVariableSwitchBit(csModel, "Level", "Energy")); },
        ewItIsNotTheMain));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->reversePropertyIsDependentVariableSwitchBit("Nothing", csRoot, "Mode")); },
        ewThereIsNoSuchModelType));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->reversePropertyIsDependentVariableSwitchBit(csModel, "Nothing", "Mode")); },
        ewNotOk));
    // A switch with other values cannot take over while plot options exist.
    CLProtoProperty* other = CoreSamples::addProperty(root, "Other", P::ntInt, P::stScalar, {});
    // The existing plot options refer to the values 0 and 1 of Mode. A switch with 5 and 6 would
    // leave them without a state, so it cannot take the role.
    other->SwitchStates = {{"A", 5}, {"B", 6}};
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return dep("Other"); }, ewDifferentSwitchValues));
    // The same values: the role moves.
    CLProtoProperty* same = CoreSamples::addProperty(root, "Same", P::ntInt, P::stScalar, {});
    // The states have other names than those of Mode but the same values. Values decide, so this
    // switch may take the role.
    same->SwitchStates = {{"Low", 0}, {"High", 1}};
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return dep("Same"); }, ewOk));
    QCOMPARE(m->dependentVariableSwitch(), std::string("Same"));
    QVERIFY(same->isDependentVariableSwitch());
    // A model has one dependent variable switch, so the takeover must also clear the flag of the
    // former holder.
    QVERIFY(!mode->isDependentVariableSwitch());
    // One property can hold both roles. The generators move along: the name by which they find
    // their switch has to change with the role.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return indep("Same"); }, ewOk));
    QCOMPARE(m->independentVariableSwitch(), std::string("Same"));
    QVERIFY(!scan->isIndependentVariableSwitch());
    QCOMPARE(m->SimulationPointGenerators.front()->typeIdentifierPropertyName(), std::string("Same"));
    // Without plot options the role can be cleared.
    for (auto& o : m->DependentVariablePlotOptions)
        delete o.second;
    m->DependentVariablePlotOptions.clear();
    // Same holds the role at this point, so the call clears it. It is the call that was refused
    // for Mode at the start, now without plot options in the way.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return dep("Same"); }, ewOk));
    QCOMPARE(m->dependentVariableSwitch(), std::string());
    QVERIFY(!same->isDependentVariableSwitch());
}

// The expected states are listed by name, not by value, because that is the order of the map. Plot
// options use the two values of Mode, and a generator uses the value 0 of Scan, so edits that take
// these values away are refused.
void TestCorePropertyEdits::switchStates_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("statesAfter"); // name=value;...
    const QString mode = "Absorption=0;Emission=1";
    QTest::newRow("rename") << "Mode" << "rename" << "Emission" << "Stimulated emission" << int(ewOk)
                            << "Absorption=0;Stimulated emission=1";
    QTest::newRow("rename to itself") << "Mode" << "rename" << "Emission" << "Emission" << int(ewOk) << mode;
    QTest::newRow("rename to a taken name") << "Mode" << "rename" << "Emission" << "Absorption"
                                            << int(ewNameCollision) << mode;
    QTest::newRow("rename with an outer blank") << "Mode" << "rename" << "Emission" << " Emission" << int(ewIllegalName)
                                                << mode;
    QTest::newRow("rename with a tab") << "Mode" << "rename" << "Emission" << "Emi\tssion" << int(ewIllegalName)
                                       << mode;
    QTest::newRow("rename an unknown state") << "Mode" << "rename" << "Nothing" << "X"
                                             << int(ewThereIsNoSuchSwitchState) << mode;
    // A state in use may get a new name, as in the first row, but not a new value: the plot option
    // refers to it by number. Setting the value it already has is fine.
    QTest::newRow("value used by plot options") << "Mode" << "value" << "Emission" << "7"
                                                << int(ewSwitchValueIsUsedByDependentVariablePlotOption) << mode;
    QTest::newRow("value used by a generator") << "Scan" << "value" << "Energy" << "7"
                                               << int(ewSwitchValueIsUsedBySimulationPointGenerator)
                                               << "Energy=0;Temperature=1";
    QTest::newRow("value free") << "Scan" << "value" << "Temperature" << "-3" << int(ewOk)
                                << "Energy=0;Temperature=-3";
    QTest::newRow("value unchanged") << "Mode" << "value" << "Emission" << "1" << int(ewOk) << mode;
    // 0 already belongs to Energy. Two states with one value could not be told apart.
    QTest::newRow("value of another state") << "Scan" << "value" << "Temperature" << "0"
                                            << int(ewImpossibleSwitchValue) << "Energy=0;Temperature=1";
    // Switch values are ints everywhere: a wider one would be truncated to another state's.
    QTest::newRow("value 2^32") << "Scan" << "value" << "Temperature" << "4294967296" << int(ewNotOk)
                                << "Energy=0;Temperature=1";
    QTest::newRow("value 2^31") << "Scan" << "value" << "Temperature" << "2147483648" << int(ewNotOk)
                                << "Energy=0;Temperature=1";
    QTest::newRow("value -2^31 - 1") << "Scan" << "value" << "Temperature" << "-2147483649" << int(ewNotOk)
                                     << "Energy=0;Temperature=1";
    // The bounds themselves are allowed: the lowest int here and the highest in the map row below,
    // while a number one step outside is refused.
    QTest::newRow("lowest int value") << "Scan" << "value" << "Temperature" << "-2147483648" << int(ewOk)
                                      << "Energy=0;Temperature=-2147483648";
    // One value out of range refuses the whole map. Low is not added either, and the old states
    // stay.
    QTest::newRow("map with a value beyond int") << "Scan" << "map" << "" << "Low=0;High=4294967296" << int(ewNotOk)
                                                 << "Energy=0;Temperature=1";
    QTest::newRow("map with the highest int value") << "Scan" << "map" << "" << "Energy=0;High=2147483647"
                                                    << int(ewOk) << "Energy=0;High=2147483647";
    // Without a map one state is made up. The values 0 and 1 are taken, so it becomes State2 with
    // the value 2, and by its name it is listed between Energy and Temperature.
    QTest::newRow("add one state") << "Scan" << "add" << "" << "" << int(ewOk)
                                   << "Energy=0;State2=2;Temperature=1";
    // A property without states does not become a switch by the call that adds one state. It takes
    // a map to do that.
    QTest::newRow("first state of an integer") << "Counts" << "add" << "" << "" << int(ewNotOk) << "";
    QTest::newRow("first state of a real") << "Frequency" << "add" << "" << "" << int(ewNotOk) << "";
    // NumberOfLevels has no states either, but its use by the arrays is reported first.
    QTest::newRow("state of a size parameter with arrays") << "NumberOfLevels" << "add" << "" << ""
                                                          << int(ewThereIsAtLeastOneArrayUsingThisAsSizeParameter)
                                                          << "";
    // A map replaces the states and is not merged with them: Energy and Temperature are gone. The
    // value 0 that the generator uses is still there, now as No.
    QTest::newRow("no, yes replaces") << "Scan" << "noyes" << "" << "" << int(ewOk) << "No=0;Yes=1";
    // The new states bring back the values 0 and 1 under other names. The plot options go by value
    // and still find their states, so the edit is accepted.
    QTest::newRow("no, yes while plot options use other values") << "Mode" << "noyes" << "" << "" << int(ewOk)
                                                                 << "No=0;Yes=1";
    QTest::newRow("remove") << "Mode" << "remove" << "Absorption" << "" << int(ewSwitchValueIsUsedByDependentVariablePlotOption)
                            << mode;
    QTest::newRow("remove an unused state") << "Scan" << "remove" << "Temperature" << "" << int(ewOk) << "Energy=0";
    QTest::newRow("remove a generator's state") << "Scan" << "remove" << "Energy" << ""
                                                << int(ewSwitchValueIsUsedBySimulationPointGenerator)
                                                << "Energy=0;Temperature=1";
    QTest::newRow("remove an unknown state") << "Scan" << "remove" << "Nothing" << ""
                                             << int(ewThereIsNoSuchSwitchState) << "Energy=0;Temperature=1";
}

// Makes one edit of the states and then writes out the whole map as text, so that a row also shows
// that the other states did not change.
void TestCorePropertyEdits::switchStates()
{
    QFETCH(QString, property);
    QFETCH(QString, edit);
    QFETCH(QString, state);
    QFETCH(QString, argument);
    QFETCH(int, expected);
    QFETCH(QString, statesAfter);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    const std::string name = property.toStdString();
    CLProtoProperty* p = oscillator(*repo)->treeRoot()->protoProperty(name);
    const std::string arg = argument.toStdString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        if (edit == "rename")
            return int(repo->renamePropertySwitchState(csModel, csRoot, name, state.toStdString(), arg));
        if (edit == "value")
            return int(repo->setPropertySwitchStateValue(csModel, csRoot, name, state.toStdString(), argument.toLong()));
        // The null pointer asks for one made-up state, in contrast to the map in the branches
        // below.
        if (edit == "add")
            return int(repo->addNewPropertySwitch(csModel, csRoot, name, nullptr));
        if (edit == "noyes") {
            std::map<std::string, long> states{{"No", 0}, {"Yes", 1}};
            return int(repo->addNewPropertySwitch(csModel, csRoot, name, &states));
        }
        if (edit == "map") {
            std::map<std::string, long> states;
            for (const QString& s : argument.split(';')) {
                const QStringList pair = s.split('=');
                states[pair[0].toStdString()] = pair[1].toLong();
            }
            return int(repo->addNewPropertySwitch(csModel, csRoot, name, &states));
        }
        return int(repo->removePropertySwitchState(csModel, csRoot, name, state.toStdString()));
    }, expected));
    QStringList shown;
    // The map is sorted by name, which makes the text the same on each run and comparable with the
    // column.
    for (const auto& s : p->SwitchStates)
        shown << QString::fromStdString(s.first) + "=" + QString::number(s.second);
    QCOMPARE(shown.join(';'), statesAfter);
}

// Conditions store the number of a state, not its name. When the number changes, the conditions on
// it have to follow, or they would point at a value that no state has.
void TestCorePropertyEdits::stateValueCarriesItsConditions()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    CLProtoProperty* energy = m->objectType("Level")->protoProperty("Energy");
    energy->DisabledIfRootSwitchIsInState.emplace("Scan", 1);
    CLProtoProperty* counts = m->treeRoot()->protoProperty("Counts");
    // Enters the values as 1, 0, so that the check can see the first one change to 4 while the
    // second stays in its place.
    counts->DisabledIfSwitchIsInState.emplace("Scan", 1);
    counts->DisabledIfSwitchIsInState.emplace("Scan", 0);
    // Temperature goes from 1 to 4. That value is in a condition on a root switch in Level and in
    // a condition on an own switch in the root; both lists have to be searched.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->setPropertySwitchStateValue(csModel, csRoot, "Scan", "Temperature", 4)); },
        ewOk));
    QCOMPARE(energy->DisabledIfRootSwitchIsInState.find("Scan")->second, 4L);
    QCOMPARE(counts->DisabledIfSwitchIsInState.find("Scan")->second, 4L);
    QCOMPARE(std::next(counts->DisabledIfSwitchIsInState.find("Scan"))->second, 0L);
    // Another switch's conditions of the same value stay.
    QCOMPARE(energy->DisabledIfRootSwitchIsInState.find("Mode")->second, 1L);
}

namespace {

// The values of the conditions on `switchName` in one multimap, in their order: "0,1".
QString conditionValues(const std::multimap<std::string, long>& conditions, const std::string& switchName)
{
    QStringList values;
    // Entries with the same key keep the order in which they were inserted, so the text shows the
    // order too: "1,0" is not the same as "0,1". A switch without conditions gives an empty text.
    auto range = conditions.equal_range(switchName);
    for (auto it = range.first; it != range.second; ++it)
        values << QString::number(it->second);
    return values.join(',');
}

} // namespace

// At the start Energy has the condition Mode = 1, and Counts has Mode = 1 and Mode = 0, in this
// order. A state that disappears takes the conditions on its value along.
void TestCorePropertyEdits::lostStatesTakeTheirConditions_data()
{
    QTest::addColumn<QString>("edits"); // ";"-separated: "remove <state>", "map <name>=<value>,...", "type <name>"
    QTest::addColumn<QString>("rootConditions"); // Level.Energy's on Mode afterwards
    QTest::addColumn<QString>("ownConditions");  // Counts' (of the root) on Mode afterwards
    QTest::newRow("a removed state") << "remove Emission" << "" << "0";
    QTest::newRow("the other state") << "remove Absorption" << "1" << "1";
    // The second removal leaves Mode without states, so no condition on it can remain.
    QTest::newRow("the last state") << "remove Emission;remove Absorption" << "" << "";
    // The new map has the values 0 and 2. The value 1 is lost, so the condition of Energy goes and
    // Counts keeps just its 0.
    QTest::newRow("a state map without the value") << "map Absorption=0,Stimulated=2" << "" << "0";
    // Both names are new but the values 0 and 1 are still there, so the conditions stay. They
    // depend on the value, not on the name of the state.
    QTest::newRow("a state map with both values") << "map Off=0,On=1" << "1" << "1,0";
    QTest::newRow("a layout without states") << "type double" << "" << "";
    // A changed value is not a lost one: the conditions on 1 become conditions on 7 and keep their
    // place before 0.
    QTest::newRow("a value change keeps them") << "value Emission=7" << "7" << "7,0";
}

// Runs the edits of a row in order on one repository and then compares the conditions in three
// places: on the root's switch from another object type, within the root, and on an own switch of
// Transition.
void TestCorePropertyEdits::lostStatesTakeTheirConditions()
{
    QFETCH(QString, edits);
    QFETCH(QString, rootConditions);
    QFETCH(QString, ownConditions);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    // Energy (Level) is disabled if the root's Mode = 1; Width (Transition) names a Mode of its own
    // object type, which the root's states do not concern.
    CLProtoProperty* energy = m->objectType("Level")->protoProperty("Energy");
    // A condition on a second switch with the same value 1. It must survive the edits of Mode,
    // which shows that name and value are matched together.
    energy->DisabledIfRootSwitchIsInState.emplace("Scan", 1);
    CLProtoProperty* counts = m->treeRoot()->protoProperty("Counts");
    counts->DisabledIfSwitchIsInState.emplace("Mode", 1);
    counts->DisabledIfSwitchIsInState.emplace("Mode", 0);
    const CLProtoProperty* width = m->objectType("Transition")->protoProperty("Width");
    const auto widthBefore = width->DisabledIfSwitchIsInState;
    // The options index both states; they go first, as the editor asks.
    for (const char* state : {"Absorption", "Emission"})
        QCOMPARE(repo->removeDepVarPlotOptFromModel(csModel, state), ewOk);
    for (const QString& step : edits.split(';')) {
        // The first word is the kind of edit and the rest its argument. Commas separate the pairs
        // of a map, because semicolons already separate the edits.
        const QString what = step.section(' ', 0, 0);
        const QString argument = step.section(' ', 1);
        ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
            if (what == "remove")
                return int(repo->removePropertySwitchState(csModel, csRoot, "Mode", argument.toStdString()));
            if (what == "type")
                return int(repo->changePropertyNumberType(csModel, csRoot, "Mode", argument.toStdString()));
            std::map<std::string, long> states;
            for (const QString& s : argument.split(','))
                states[s.section('=', 0, 0).toStdString()] = s.section('=', 1).toLong();
            // A value change reuses the reading of maps: its argument is a map with one pair, the
            // state and its new value.
            if (what == "value")
                return int(repo->setPropertySwitchStateValue(csModel, csRoot, "Mode", states.begin()->first,
                                                             states.begin()->second));
            return int(repo->addNewPropertySwitch(csModel, csRoot, "Mode", &states));
        }, ewOk));
    }
    QCOMPARE(conditionValues(energy->DisabledIfRootSwitchIsInState, "Mode"), rootConditions);
    QCOMPARE(conditionValues(counts->DisabledIfSwitchIsInState, "Mode"), ownConditions);
    // Conditions on another switch stay, and so do those on another object type's own switch.
    QCOMPARE(conditionValues(energy->DisabledIfRootSwitchIsInState, "Scan"), QStringLiteral("1"));
    QVERIFY(width->DisabledIfSwitchIsInState == widthBefore);
    // Makes sure that the comparison before it means something: two empty lists would be equal as
    // well.
    QVERIFY(!widthBefore.empty());
}

void TestCorePropertyEdits::stateNamesReopen_data()
{
    // Bytes, so that texts which are not UTF-8 reach the core as they are.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("expected"); // of the rename; a state map with the name answers ewOk or ewNotOk
    QTest::newRow("inner blanks") << QByteArray("very high") << int(ewOk);
    // State names are freer than property names. Blanks, dots and separators are allowed inside,
    // so the file has to store them in a way that keeps them apart from its own syntax.
    QTest::newRow("separators inside") << QByteArray("a=b, c.d") << int(ewOk);
    QTest::newRow("non-ASCII") << QByteArray("\xCE\xBD state") << int(ewOk);
    QTest::newRow("one character") << QByteArray("x") << int(ewOk);
    QTest::newRow("trailing blank") << QByteArray("high ") << int(ewIllegalName);
    QTest::newRow("newline") << QByteArray("hi\ngh") << int(ewIllegalName);
    QTest::newRow("empty") << QByteArray("") << int(ewIllegalName);
    // The byte C3 opens a two-byte character and needs a byte from 80 to BF after it. The bracket
    // is not one, so the text is not valid UTF-8.
    QTest::newRow("not UTF-8") << QByteArray("high \xC3(") << int(ewIllegalName);
    // C0 AF would be the slash written in two bytes instead of one. UTF-8 demands the shortest
    // form, so decoders must not accept it.
    QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << int(ewIllegalName);
    // The three bytes would give U+D800, half of a surrogate pair, which UTF-8 does not allow as a
    // character.
    QTest::newRow("surrogate") << QByteArray("s\xED\xA0\x80") << int(ewIllegalName);
}

// A state name can arrive in two ways, by a rename or in a map of states. Both must accept the
// same names, or a name refused in one place could get in through the other.
void TestCorePropertyEdits::stateNamesReopen()
{
    QFETCH(QByteArray, name);
    QFETCH(int, expected);
    const std::string n = name.toStdString();
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    // Through the shared check: the file with such a state reads back the same.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        return int(repo->renamePropertySwitchState(csModel, csRoot, "Scan", "Temperature", n));
    }, expected));
    if (expected == ewOk)
        QVERIFY(oscillator(*repo)->treeRoot()->protoProperty("Scan")->SwitchStates.count(n));
    // A fresh repository, because a successful rename has already changed the states of Scan in
    // the first one.
    std::unique_ptr<CLProtoModelRepository> other(CoreSamples::standardModelTypes());
    // The map keeps the values 0 and 1, so the generator's value is still covered and the answer
    // depends on the name alone.
    std::map<std::string, long> states{{"Energy", 0}, {n, 1}};
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *other, [&] { return int(other->addNewPropertySwitch(csModel, csRoot, "Scan", &states)); },
        expected == ewOk ? int(ewOk) : int(ewNotOk)));
}

// The switch edits work on Energy in Level and on Counts in the root; the child type edits on
// Degeneracy and Counts. The last column counts the entries in the list that the edit is about.
void TestCorePropertyEdits::disabledIf_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("edit"); // add/remove + own/root, or child+/child-
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("entries"); // entries of that kind after the edit
    // Energy already has the condition Mode = 1. With Mode = 0 added there are two entries for the
    // same switch.
    QTest::newRow("root switch state") << "Level" << "add root" << "Mode" << 0 << int(ewOk) << 2;
    // Adding a condition that exists is accepted but adds nothing, although the multimap itself
    // would hold the pair twice.
    QTest::newRow("root switch state again") << "Level" << "add root" << "Mode" << 1 << int(ewOk) << 1;
    QTest::newRow("root switch, unknown value") << "Level" << "add root" << "Mode" << 9
                                                << int(ewImpossibleSwitchValue) << 1;
    // Frequency exists in the root but has no states. It gets the same answer as a property that
    // does not exist.
    QTest::newRow("not a switch") << "Level" << "add root" << "Frequency" << 0
                                  << int(ewThereIsNoPropertyWithSuchAName) << 1;
    QTest::newRow("own switch of the root") << "scheme" << "add own" << "Scan" << 1 << int(ewOk) << 1;
    // Mode belongs to the root. As an own switch it is looked for in Level, where there is none,
    // and the root is not searched in its place.
    QTest::newRow("own switch that the object type lacks") << "Level" << "add own" << "Mode" << 0
                                                          << int(ewThereIsNoPropertyWithSuchAName) << 0;
    QTest::newRow("remove root entry") << "Level" << "remove root" << "Mode" << 1 << int(ewOk) << 0;
    // Energy has a condition on the value 1 and none on 0. The value has to match too, so the
    // entry for 1 stays.
    QTest::newRow("remove an absent entry") << "Level" << "remove root" << "Mode" << 0 << int(ewNotOk) << 1;
    QTest::newRow("child type") << "scheme" << "child+" << "Transition" << 0 << int(ewOk) << 1;
    // Unlike a switch condition, a child type that is already listed is refused when it is added
    // again.
    QTest::newRow("child type twice") << "Level" << "child+" << "Transition" << 0 << int(ewNotOk) << 1;
    QTest::newRow("not a child type") << "Level" << "child+" << "scheme" << 0 << int(ewNotOk) << 1;
    QTest::newRow("remove child type") << "Level" << "child-" << "Transition" << 0 << int(ewOk) << 0;
    QTest::newRow("remove an absent child type") << "scheme" << "child-" << "Level" << 0 << int(ewNotOk) << 0;
}

// Chooses the property by object type and kind of edit, makes the edit and counts the entries of
// the list concerned.
void TestCorePropertyEdits::disabledIf()
{
    QFETCH(QString, object);
    QFETCH(QString, edit);
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(int, expected);
    QFETCH(int, entries);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    // Energy (Level) is disabled if Mode = 1, Degeneracy (Level) if it has a Transition child.
    const std::string o = object.toStdString();
    // Within Level the two kinds of condition sit on different properties: Energy has the one on a
    // switch, Degeneracy the one on a child type. In the root Counts serves for both.
    const std::string prop = edit.startsWith("child") ? (o == "Level" ? "Degeneracy" : "Counts")
                                                      : (o == "Level" ? "Energy" : "Counts");
    CLProtoProperty* p = oscillator(*repo)->objectType(o)->protoProperty(prop);
    const bool root = edit.endsWith("root");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        if (edit == "child+")
            return int(repo->addPropertyDisabledIfObjectHasChildOfType(csModel, o, prop, name.toStdString()));
        if (edit == "child-")
            return int(repo->removePropertyDisabledIfObjectHasChildOfType(csModel, o, prop, name.toStdString()));
        // One call adds and removes. The first flag asks for removal, the second selects the list
        // for root switches instead of the one for switches of the property's own object type.
        return int(repo->setPropertyDisabledIfSwitchIsInStateSpecMMap(csModel, o, prop, name.toStdString(), value,
                                                                      edit.startsWith("remove"), root));
    }, expected));
    // Counts the list that the edit was meant for, so an entry put into the wrong list shows up as
    // a wrong number.
    const long n = edit.startsWith("child") ? long(p->DisabledIfObjectHasChildOfType.size())
                   : root                   ? long(p->DisabledIfRootSwitchIsInState.size())
                                            : long(p->DisabledIfSwitchIsInState.size());
    QCOMPARE(n, long(entries));
}

// Runs the tests with a core application and without a GUI one, so they need no display. The moc
// file is included after it because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestCorePropertyEdits)
#include "tst_core_propertyedits.moc"
