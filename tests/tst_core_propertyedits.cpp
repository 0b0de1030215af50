// Property type edits of the model type repository: each answer, what it changes, and that the
// repository still saves a file that reopens (through the shared edit check).

#include "CoreEditCheck.h"
#include "CoreSamples.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace OrvaneNamespace;

namespace {

const std::string csModel = "HarmonicOscillator";
const std::string csRoot = "scheme";

CLProtoModel* oscillator(CLProtoModelRepository& repo) { return repo.modelType(csModel); }

} // namespace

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
};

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
    QTest::newRow("same name") << m << "scheme" << "Mode" << "Mode" << int(ewOk);
    QTest::newRow("non-ASCII") << m << "scheme" << "Phase" << "Phase\xCF\x86" << int(ewOk);
    QTest::newRow("taken in the object type") << m << "scheme" << "Mode" << "Scan"
                                              << int(ewThereIsAlreadyPropertyWithSuchAName);
    QTest::newRow("taken in another object type is fine") << m << "scheme" << "Mode" << "Energy" << int(ewOk);
    QTest::newRow("range suffix") << m << "scheme" << "Mode" << "Mode_Range"
                                  << int(ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix);
    QTest::newRow("range suffix alone") << m << "scheme" << "Mode" << "_Range"
                                        << int(ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix);
    QTest::newRow("inner blank") << m << "scheme" << "Mode" << "Mo de" << int(ewIllegalName);
    QTest::newRow("separator") << m << "scheme" << "Mode" << "Mo.de" << int(ewIllegalName);
    QTest::newRow("empty") << m << "scheme" << "Mode" << "" << int(ewIllegalName);
    QTest::newRow("no such model type") << "Nothing" << "scheme" << "Mode" << "Regime"
                                        << int(ewThereIsNoSuchModelType);
    QTest::newRow("no such object type") << m << "Nothing" << "Mode" << "Regime" << int(ewNotOk);
    QTest::newRow("no such property") << m << "scheme" << "Nothing" << "Regime"
                                      << int(ewThereIsNoPropertyWithSuchAName);
    QTest::newRow("property of another object type") << m << "Level" << "Mode" << "Regime"
                                                     << int(ewThereIsNoPropertyWithSuchAName);
}

void TestCorePropertyEdits::renameProperty()
{
    QFETCH(QString, model);
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, newName);
    QFETCH(int, expected);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = repo->modelType(model.toStdString());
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
        QCOMPARE(QString::fromStdString(before->name()), property);
    }
}

void TestCorePropertyEdits::renameReachesReferences()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    m->CalculateAtExperimentalPointsSwitch = "Mode";
    m->ArraySizeNames->Ntheo1SizeParameter = "NumberOfLevels";
    m->ArraySizeNames->Ntheo2SizeParameter = "NumberOfLevels";
    CLSimulationPointsGeneratorD* gen = m->SimulationPointGenerators.front();
    gen->range(0)->lastCompname = {"Frequency", ""};
    gen->range(0)->shiftCompname = {"Frequency", ""};
    m->treeRoot()->protoProperty("Counts")->DisabledIfSwitchIsInState.emplace("Mode", 1);
    m->treeRoot()->protoProperty("Counts")->DisabledIfSwitchIsInState.emplace("Mode", 0);

    const auto rename = [&](const std::string& from, const std::string& to) {
        return checkModelRepositoryEdit(*repo, [&] { return int(repo->renameProperty(csModel, csRoot, from, to)); },
                                        ewOk);
    };
    ORVANE_VERIFY_EDIT(rename("Mode", "Regime"));
    QCOMPARE(m->dependentVariableSwitch(), std::string("Regime"));
    QCOMPARE(m->calculateAtExperimentalPointsSwitch(), std::string("Regime"));
    const CLProtoProperty* energy = m->objectType("Level")->protoProperty("Energy");
    QCOMPARE(energy->DisabledIfRootSwitchIsInState.count("Regime"), std::size_t(1));
    QCOMPARE(energy->DisabledIfRootSwitchIsInState.count("Mode"), std::size_t(0));
    // The own-switch values keep their order.
    const auto& own = m->treeRoot()->protoProperty("Counts")->DisabledIfSwitchIsInState;
    QCOMPARE(own.count("Regime"), std::size_t(2));
    QCOMPARE(own.find("Regime")->second, 1L);
    QCOMPARE(std::next(own.find("Regime"))->second, 0L);

    ORVANE_VERIFY_EDIT(rename("Scan", "Sweep"));
    QCOMPARE(m->independentVariableSwitch(), std::string("Sweep"));
    QCOMPARE(gen->typeIdentifierPropertyName(), std::string("Sweep"));

    ORVANE_VERIFY_EDIT(rename("NumberOfLevels", "LevelCount"));
    QVERIFY(m->isArraySizeParameter("LevelCount"));
    QVERIFY(!m->isArraySizeParameter("NumberOfLevels"));
    QCOMPARE(m->ArraySizeNames->NexpSizeParameter, std::string("LevelCount"));
    QCOMPARE(m->ArraySizeNames->NtheoSizeParameter, std::string("LevelCount"));
    QCOMPARE(m->ArraySizeNames->Ntheo1SizeParameter, std::string("LevelCount"));
    QCOMPARE(m->ArraySizeNames->Ntheo2SizeParameter, std::string("LevelCount"));
    for (int kind : {0, 1, 4})
        QCOMPARE(m->modelArrays(kind)->front()->second, std::string("LevelCount"));
    QCOMPARE(m->modelArrays(2)->front()->second, std::string());
    QCOMPARE(m->treeRoot()->protoProperty("Spectrum")->SizePropertyName, std::string("LevelCount"));
    QCOMPARE(gen->range(0)->nCompname.first, std::string("LevelCount"));
    QCOMPARE(m->intPartition->category("Counting")->subcategoryList()->front()->name(), std::string("LevelCount"));

    ORVANE_VERIFY_EDIT(rename("Frequency", "Nu"));
    QCOMPARE(gen->range(0)->firstCompname.first, std::string("Nu"));
    QCOMPARE(gen->range(0)->lastCompname.first, std::string("Nu"));
    QCOMPARE(gen->range(0)->shiftCompname.first, std::string("Nu"));
    QCOMPARE(m->Partition->category("Energetics")->subcategoryList()->front()->name(), std::string("Nu"));

    ORVANE_VERIFY_EDIT(rename("Temperature", "T"));
    QCOMPARE(gen->relatedParameters().front().first, std::string("T"));
    ORVANE_VERIFY_EDIT(rename("Position", "Place"));
    QCOMPARE(m->Partition->TheRest->subcategoryList()->front()->name(), std::string("Place"));

    // The other model types of the repository are untouched by names they happen to share.
    QVERIFY(repo->modelType("Pendulum")->treeRoot()->protoProperty("Amplitude"));
}

void TestCorePropertyEdits::renameKeepsOtherObjectTypesReferences()
{
    // A non-root object type with a property named like a root switch: its rename must leave
    // the root's switch and the names that mean the root's property alone.
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    CLProtoPhysObjNot* transition = m->objectType("Transition");
    CoreSamples::addProperty(transition, "Mode", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {})
        ->SwitchStates = {{"Off", 0}, {"On", 1}};
    CLProtoProperty* width = transition->protoProperty("Width");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->renameProperty(csModel, "Transition", "Mode", "LocalMode")); }, ewOk));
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

void applySetup(CLProtoModel* m, int setup)
{
    CLProtoPhysObjNot* root = m->treeRoot();
    switch (setup) {
    case suSizeRoleOnly:
        m->SimulationPointGenerators.front()->range(0)->nCompname = {};
        // fall through
    case suSizeRoleWithoutArrays:
        for (int kind = 0; kind < 5; ++kind)
            m->modelArrays(kind)->clearPairs();
        break;
    case suCalculateSwitch:
        CoreSamples::addProperty(root, "AtPoints", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {})
            ->SwitchStates = {{"No", 0}, {"Yes", 1}};
        m->CalculateAtExperimentalPointsSwitch = "AtPoints";
        break;
    case suVectorSwitch:
        root->protoProperty("Mode")->setLayout(CLProtoProperty::ntInt, CLProtoProperty::stVector, {1});
        root->protoProperty("Mode")->SwitchStates = {{"Absorption", 0}, {"Emission", 1}};
        break;
    case suFreeSwitch:
        for (auto& o : m->DependentVariablePlotOptions)
            delete o.second;
        m->DependentVariablePlotOptions.clear();
        break;
    default:
        break;
    }
}

} // namespace

void TestCorePropertyEdits::layoutEdits_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("components"); // after the edit
    const auto row = [](const char* tag, const char* property, const char* edit, const char* argument, int setup,
                        int expected, int components) {
        QTest::newRow(tag) << property << edit << argument << setup << expected << components;
    };
    row("float", "Frequency", "type", "float", suNone, ewOk, 1);
    row("same type", "Frequency", "type", "double", suNone, ewOk, 1);
    row("complex drops a generator's component", "Frequency", "type", "complex double", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    row("integer changes a generator's number", "Frequency", "type", "int", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    row("related parameter, number type", "Temperature", "type", "int", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    row("complex vector", "Position", "type", "complex float", suNone, ewOk, 6);
    row("switch stays a switch", "Mode", "type", "long", suNone, ewOk, 1);
    row("dependent switch with plot options", "Mode", "type", "double", suNone,
        ewThereAreAlreadyDependentVariablePlotOptions, 1);
    row("dependent switch without plot options", "Mode", "type", "double", suFreeSwitch, ewOk, 1);
    row("independent switch with generators", "Scan", "type", "double", suNone,
        ewThereAreAlreadySimulationPointGenerators, 1);
    row("size parameter used by arrays", "NumberOfLevels", "type", "double", suNone,
        ewThereIsAtLeastOneArrayUsingThisAsSizeParameter, 1);
    row("size parameter with a role and a generator", "NumberOfLevels", "type", "double",
        suSizeRoleWithoutArrays, ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    row("size parameter with a role", "NumberOfLevels", "type", "double", suSizeRoleOnly, ewSizeParameterHasARole,
        1);
    row("size parameter stays an integer scalar", "NumberOfLevels", "type", "int", suNone, ewOk, 1);
    row("calculate switch", "AtPoints", "type", "float", suCalculateSwitch,
        ewItIsUsedAsCalculateAtExperimentalPointsSwitch, 1);
    row("unknown type", "Frequency", "type", "quad", suNone, ewNotOk, 1);
    row("type name differs in case", "Frequency", "type", "Float", suNone, ewNotOk, 1);

    row("vector to matrix", "Position", "structure", "matrix", suNone, ewOk, 3);
    row("scalar to array of vectors", "Phase", "structure", "arrayOfVector", suNone, ewOk, 1);
    row("same structure", "Position", "structure", "vector", suNone, ewOk, 3);
    row("generator range", "Frequency", "structure", "vector", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGenerator, 1);
    row("related parameter", "Temperature", "structure", "vector", suNone,
        ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter, 1);
    row("size parameter to vector", "NumberOfLevels", "structure", "vector", suNone,
        ewThereIsAtLeastOneArrayUsingThisAsSizeParameter, 1);
    row("size parameter role to vector", "NumberOfLevels", "structure", "vector", suSizeRoleWithoutArrays,
        ewSizeParameterHasARole, 1);
    row("single-element switch", "Mode", "structure", "vector", suNone, ewOk, 1);
    row("unknown structure", "Position", "structure", "tensor", suNone, ewNotOk, 3);

    row("longer vector", "Position", "range", "0=5", suNone, ewOk, 5);
    row("matrix column", "Coupling", "range", "1=3", suNone, ewOk, 12);
    row("same range", "Position", "range", "0=3", suNone, ewOk, 3);
    row("no such entry", "Position", "range", "1=2", suNone, ewNotOk, 3);
    row("negative entry", "Position", "range", "-1=2", suNone, ewNotOk, 3);
    row("zero length", "Position", "range", "0=0", suNone, ewNotOk, 3);
    row("huge length", "Position", "range", "0=2000000", suNone, ewNotOk, 3);
    row("switch grows", "Mode", "range", "0=2", suVectorSwitch, ewThereAreAlreadyDependentVariablePlotOptions, 1);
    row("scalar has no ranges", "Frequency", "range", "0=2", suNone, ewNotOk, 1);
}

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
    const CLProtoProperty before(*p);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        if (edit == "type")
            return int(repo->changePropertyNumberType(csModel, csRoot, name, argument.toStdString()));
        if (edit == "structure")
            return int(repo->changePropertyStructure(csModel, csRoot, name, argument.toStdString()));
        const QStringList ix = argument.split('=');
        return int(repo->changePropertyIndexRange(csModel, csRoot, name, ix[0].toLong(), ix[1].toLong()));
    }, expected));
    QCOMPARE(m->treeRoot()->protoProperty(name), p);
    QCOMPARE(p->componentCount(), long(components));
    QCOMPARE(long(p->ComponentNames.size()), long(components));
    QCOMPARE(p->size(), long(components));
    if (expected != ewOk)
        QVERIFY(*p == before);
    else if (edit == "type")
        QCOMPARE(QString(CLProtoProperty::NumberTypeNames[p->NumberType]), argument);
    else if (edit == "structure")
        QCOMPARE(QString(CLProtoProperty::StructureNames[p->Structure]), argument);
}

void TestCorePropertyEdits::layoutKeepsSurvivingComponents()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    CLProtoProperty* p = m->treeRoot()->protoProperty("Position");
    p->Real = {1.5, 2.5, 3.5};
    p->Maximum.Real[1] = 7.0;
    CLUnit* unit0 = p->unitOfComponent(0L);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyIndexRange(csModel, csRoot, "Position", 0, 4)); }, ewOk));
    QCOMPARE(p->componentNamesInOrder(), (std::vector<std::string>{"_0", "_1", "_2", "_3"}));
    QCOMPARE(p->Real, (std::vector<double>{1.5, 2.5, 3.5, 0.0}));
    QCOMPARE(p->Maximum.Real[1], 7.0);
    // The unit object of a surviving component is the same one; a new component gets a copy.
    QCOMPARE(p->unitOfComponent(0L), unit0);
    QVERIFY(p->unitOfComponent(3L) && *p->unitOfComponent(3L) == *unit0);

    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyNumberType(csModel, csRoot, "Position", "long")); }, ewOk));
    QVERIFY(p->isIntegerOrReal());
    QCOMPARE(p->Integer, (std::vector<long>{1, 2, 3, 0}));
    QVERIFY(p->Real.empty());

    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyNumberType(csModel, csRoot, "Position", "complex long")); },
        ewOk));
    QCOMPARE(p->componentNamesInOrder(),
             (std::vector<std::string>{"_0.re", "_0.im", "_1.re", "_1.im", "_2.re", "_2.im", "_3.re", "_3.im"}));
    QCOMPARE(p->ComponentLabels.size(), std::size_t(8));
}

void TestCorePropertyEdits::endedSwitchLeavesItsRoles()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoModel* m = oscillator(*repo);
    applySetup(m, suFreeSwitch);
    m->CalculateAtExperimentalPointsSwitch = "Mode";
    CLProtoProperty* mode = m->treeRoot()->protoProperty("Mode");
    // Still the calculate switch: refused, even without plot options.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyNumberType(csModel, csRoot, "Mode", "double")); },
        ewItIsUsedAsCalculateAtExperimentalPointsSwitch));
    m->CalculateAtExperimentalPointsSwitch.clear();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyNumberType(csModel, csRoot, "Mode", "double")); }, ewOk));
    QVERIFY(!mode->isSwitch());
    QVERIFY(!mode->isDependentVariableSwitch());
    QCOMPARE(m->dependentVariableSwitch(), std::string());

    applySetup(m, suSizeRoleOnly);
    m->ArraySizeNames->NexpSizeParameter.clear();
    m->ArraySizeNames->NtheoSizeParameter.clear();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->changePropertyStructure(csModel, csRoot, "NumberOfLevels", "vector")); },
        ewOk));
    QVERIFY(!m->isArraySizeParameter("NumberOfLevels"));
}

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
    QTest::newRow("real value at the maximum") << "Frequency" << 0 << 0 << 10.0 << int(ewOk);
    QTest::newRow("real value above the maximum") << "Frequency" << 0 << 0 << 10.5 << int(ewNotOk);
    QTest::newRow("real value below the minimum") << "Frequency" << 0 << 0 << -0.5 << int(ewNotOk);
    QTest::newRow("not a number") << "Frequency" << 0 << 0 << std::nan("") << int(ewNotOk);
    QTest::newRow("infinite magnitude") << "Frequency" << 3 << 0 << inf << int(ewNotOk);
    QTest::newRow("minimum below the value") << "Frequency" << 1 << 0 << -3.0 << int(ewOk);
    QTest::newRow("minimum above the value") << "Frequency" << 1 << 0 << 0.2 << int(ewNotOk);
    QTest::newRow("maximum below the value") << "Frequency" << 2 << 0 << 0.1 << int(ewNotOk);
    QTest::newRow("maximum raised") << "Frequency" << 2 << 0 << 1e300 << int(ewOk);
    QTest::newRow("magnitude") << "Frequency" << 3 << 0 << 3.0 << int(ewOk);
    QTest::newRow("resolution") << "Frequency" << 4 << 0 << 0.0 << int(ewOk);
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
    long integer = long(number);
    void* address = p->isIntegerOrReal() ? static_cast<void*>(&integer) : static_cast<void*>(&real);
    typedef EnErrorWarning (CLProtoModelRepository::*Setter)(const std::string&, const std::string&,
                                                             const std::string&, void*, long);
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
    const CLPropertyValueSet* sets[5] = {p, &p->Minimum, &p->Maximum, &p->Magnitude, &p->Resolution};
    std::vector<double> reals(std::size_t(p->componentCount()));
    std::vector<long> integers(std::size_t(p->componentCount()));
    sets[kind]->copyComponentValues(reals.data());
    sets[kind]->copyComponentValues(integers.data());
    if (p->isIntegerOrReal())
        QCOMPARE(integers[std::size_t(component)], integer);
    else
        QCOMPARE(reals[std::size_t(component)], real);
}

void TestCorePropertyEdits::renameComponent_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("component");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("expected");
    QTest::newRow("vector component") << "Position" << 1 << "y" << int(ewOk);
    QTest::newRow("unchanged name") << "Position" << 1 << "_1" << int(ewOk);
    QTest::newRow("complex part keeps its dot when unchanged") << "Coupling" << 1 << "_0_0.im" << int(ewOk);
    QTest::newRow("scalar's only component") << "Frequency" << 0 << "nu" << int(ewOk);
    QTest::newRow("range suffix") << "Position" << 1 << "y_Range"
                                  << int(ewPropertyAndPComponentNameMayNotEndWithDistributionRangeSuffix);
    QTest::newRow("taken") << "Position" << 1 << "_0" << int(ewThereIsAlreadyAComponentWithSuchAName);
    QTest::newRow("blank") << "Position" << 1 << "y z" << int(ewIllegalName);
    QTest::newRow("dot") << "Position" << 1 << "y.re" << int(ewIllegalName);
    QTest::newRow("empty") << "Position" << 1 << "" << int(ewIllegalName);
    QTest::newRow("no such component") << "Position" << 3 << "w" << int(ewNoSuchComponent);
}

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

QTEST_GUILESS_MAIN(TestCorePropertyEdits)
#include "tst_core_propertyedits.moc"
