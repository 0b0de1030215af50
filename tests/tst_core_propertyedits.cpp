// Property type edits of the model type repository: each answer, what it changes, and that the
// repository still saves a file that reopens (through the shared edit check).

#include "CoreEditCheck.h"
#include "CoreSamples.h"

#include <QtTest>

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

QTEST_GUILESS_MAIN(TestCorePropertyEdits)
#include "tst_core_propertyedits.moc"
