// The model type settings that the model type form edits: switch roles, array and size-parameter
// roles with their problem report, and the model functions.

#include "CoreEditCheck.h"
#include "CoreSamples.h"

#include <QtTest>

#include <memory>

using namespace OrvaneNamespace;

namespace {

// The sample repository, with two more root switches (one with Mode's values, one without) and a
// model type that has no object types.
std::unique_ptr<CLProtoModelRepository> fixture()
{
    // The caller owns the repository through this pointer. HarmonicOscillator has to be among the
    // sample model types, because the result of the lookup is dereferenced unchecked.
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    CLProtoPhysObjNot* root = repo->modelType("HarmonicOscillator")->treeRoot();
    // The states 0 and 1 let this switch replace the held one in the dependent and independent
    // roles, even while plot options or point generators exist.
    CoreSamples::addProperty(root, "Polarisation", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {})
        ->SwitchStates = {{"Horizontal", 0}, {"Vertical", 1}};
    // The third state, 2, makes this switch differ from the held ones. The dependent and
    // independent roles refuse it, while the calculate-at role accepts it.
    CoreSamples::addProperty(root, "Channel", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {})
        ->SwitchStates = {{"A", 0}, {"B", 1}, {"C", 2}};
    CLProtoModel empty;
    empty.setName("Empty");
    repo->addModelType(&empty);
    return repo;
}

// The test tables carry these as plain int, since the "role" column is declared as int and QtTest
// needs the streamed type to match the column type.
enum { Dependent, Independent, CalculateAt };

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Each test body builds its own repository with
// fixture(), so an edit in one row can't affect the next.
class TestCoreSettingsEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchRoles_data();
    void switchRoles();
    void arrayRoles_data();
    void arrayRoles();
    void roleRecordIsMadeOnFirstUse();
    void arrayProblems_data();
    void arrayProblems();
    void functions_data();
    void functions();
};

void TestCoreSettingsEdits::switchRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    const QString ho = QStringLiteral("HarmonicOscillator");
    QTest::newRow("no such model type") << int(Dependent) << "Nope" << "Mode" << int(ewThereIsNoSuchModelType);
    // A model type without a root object type gets the general ewNotOk, not the code for an
    // unknown property.
    QTest::newRow("no object types") << int(Dependent) << "Empty" << "Mode" << int(ewNotOk);
    QTest::newRow("the held switch") << int(Dependent) << ho << "Mode" << int(ewOkNothingChanged);
    QTest::newRow("not a switch") << int(Dependent) << ho << "Frequency" << int(ewIsNotSwitchProperty);
    // A property outside the root gets the same answer as one that doesn't exist at all, as the
    // next row shows.
    QTest::newRow("not a root property") << int(Dependent) << ho << "Energy" << int(ewThereIsNoPropertyWithSuchAName);
    QTest::newRow("no such property") << int(Dependent) << ho << "Missing" << int(ewThereIsNoPropertyWithSuchAName);
    // The empty name means "no switch". Clearing is refused while plot options exist, but the next
    // row shows that replacing the switch is still possible if the states agree: 0 and 1 for
    // Polarisation pass, 0, 1 and 2 for Channel don't.
    QTest::newRow("clear with options") << int(Dependent) << ho << "" << int(ewThereAreAlreadyDependentVariablePlotOptions);
    QTest::newRow("same states") << int(Dependent) << ho << "Polarisation" << int(ewOk);
    QTest::newRow("other states with options") << int(Dependent) << ho << "Channel" << int(ewDifferentSwitchValues);
    // The independent role follows the same pattern, with simulation point generators in place of
    // plot options.
    QTest::newRow("clear with generators") << int(Independent) << ho << "" << int(ewThereAreAlreadySimulationPointGenerators);
    QTest::newRow("other states with generators") << int(Independent) << ho << "Channel" << int(ewDifferentSwitchValues);
    QTest::newRow("independent, same states") << int(Independent) << ho << "Polarisation" << int(ewOk);
    // No switch is held in this role yet, so there are no earlier states that Channel's three
    // would have to match.
    QTest::newRow("calculate-at, first choice") << int(CalculateAt) << ho << "Channel" << int(ewOk);
    QTest::newRow("calculate-at, elsewhere") << int(CalculateAt) << "Pendulum" << "Mode" << int(ewThereIsNoPropertyWithSuchAName);
}

void TestCoreSettingsEdits::switchRoles()
{
    QFETCH(int, role);
    QFETCH(QString, model);
    QFETCH(QString, name);
    QFETCH(int, expected);
    auto repo = fixture();
    const std::string m = model.toStdString(), n = name.toStdString();
    // The setter is chosen inside the lambda, so the edit runs under the check's control. Every
    // branch converts its result to int, which gives the lambda one return type and matches the
    // int in the table.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        if (role == Dependent)
            return int(repo->setDependentVariableSwitch(m, n));
        if (role == Independent)
            return int(repo->setIndependentVariableSwitch(m, n));
        return int(repo->setCalculateAtExperimentalPointsSwitch(m, n));
    }, expected));
    // Refused and unchanged edits end here. This also protects the lookup below, which would have
    // nothing to dereference for the model name "Nope".
    if (expected != ewOk)
        return;
    CLProtoModel* pm = repo->modelType(m);
    const std::string held = role == Dependent     ? pm->dependentVariableSwitch()
                             : role == Independent ? pm->independentVariableSwitch()
                                                   : pm->calculateAtExperimentalPointsSwitch();
    QCOMPARE(held, n);
    if (role == CalculateAt)
        return;
    // The role flag moves with the choice.
    const std::string previous = role == Dependent ? "Mode" : "Scan";
    // Both names passed in must be root properties, since the lookup result isn't tested for null.
    auto flagged = [&](const std::string& property) {
        const CLProtoProperty* p = pm->treeRoot()->protoProperty(property);
        return role == Dependent ? p->isDependentVariableSwitch() : p->isIndependentVariableSwitch();
    };
    QVERIFY(flagged(n));
    QVERIFY(!flagged(previous));
}

void TestCoreSettingsEdits::arrayRoles_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    typedef CLArrayAndTheirSizeNames R;
    const QString ho = QStringLiteral("HarmonicOscillator");
    QTest::newRow("array") << ho << int(R::rXexp2) << "caNorm" << int(ewOk);
    // An array role isn't tied to one array list: vaWork is accepted although it stands in a
    // different list from caNorm.
    QTest::newRow("array of another list") << ho << int(R::rYtheoAtExp) << "vaWork" << int(ewOk);
    QTest::newRow("missing array") << ho << int(R::rXexp) << "nowhere" << int(ewNotOk);
    // Arrays and size parameters are separate sets of names. An existing name of the wrong kind is
    // refused with the same code as a missing one, here and in the next row.
    QTest::newRow("size parameter as array") << ho << int(R::rXtheo) << "NumberOfLevels" << int(ewNotOk);
    QTest::newRow("array as size parameter") << ho << int(R::rNexp) << "inEnergies" << int(ewNotOk);
    QTest::newRow("size parameter") << ho << int(R::rNtheo1) << "NumberOfLevels" << int(ewOk);
    // Unlike the dependent and independent switches, a filled size role can be emptied freely. The
    // result is ewOk because the role held a name before.
    QTest::newRow("clear") << ho << int(R::rNexp) << "" << int(ewOk);
    QTest::newRow("held name") << ho << int(R::rXexp) << "inEnergies" << int(ewOkNothingChanged);
    // Pendulum has no role record, so its roles already count as empty and clearing one changes
    // nothing.
    QTest::newRow("clear without record") << "Pendulum" << int(R::rXexp) << "" << int(ewOkNothingChanged);
    QTest::newRow("no arrays") << "Pendulum" << int(R::rYexp) << "inEnergies" << int(ewNotOk);
    QTest::newRow("no such model type") << "Nope" << int(R::rXexp) << "inEnergies" << int(ewThereIsNoSuchModelType);
}

void TestCoreSettingsEdits::arrayRoles()
{
    QFETCH(QString, model);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(int, expected);
    auto repo = fixture();
    const std::string m = model.toStdString(), n = name.toStdString();
    typedef EnErrorWarning (CLProtoModelRepository::*Setter)(const std::string&, const std::string&);
    // The role number is the index, so the order must follow the role enumeration in
    // CLArrayAndTheirSizeNames. With a new role and no new entry, the last element would be a null
    // member pointer. Two swapped entries show up in the comparison at the end, which reads the
    // role back by the same number.
    const Setter setters[CLArrayAndTheirSizeNames::RoleCount] = {
        &CLProtoModelRepository::setXexpArrayInModel,         &CLProtoModelRepository::setXexp2ArrayInModel,
        &CLProtoModelRepository::setYexpArrayInModel,         &CLProtoModelRepository::setXtheoArrayInModel,
        &CLProtoModelRepository::setXtheo2ArrayInModel,       &CLProtoModelRepository::setYtheoArrayInModel,
        &CLProtoModelRepository::setYtheoAtExpArrayInModel,   &CLProtoModelRepository::setNexpSizeParameterInModel,
        &CLProtoModelRepository::setNtheoSizeParameterInModel, &CLProtoModelRepository::setNtheo1SizeParameterInModel,
        &CLProtoModelRepository::setNtheo2SizeParameterInModel};
    // The raw pointer is needed because unique_ptr has no ->* operator, and the inner parentheses
    // because a call binds tighter than ->*.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] { return int((repo.get()->*setters[role])(m, n)); },
                                                expected));
    // The record is dereferenced unchecked, so a row expecting ewOk needs a model type that has
    // one afterwards. For the "clear" row this compares the role with an empty string.
    if (expected == ewOk)
        QCOMPARE(repo->modelType(m)->ArraySizeNames->role(role), n);
}

void TestCoreSettingsEdits::roleRecordIsMadeOnFirstUse()
{
    auto repo = fixture();
    CLProtoModel* m = repo->modelType("Pendulum");
    // Pendulum starts without arrays, so the test first gives it a size property, lists that as a
    // size parameter and adds an array sized by it.
    CoreSamples::addProperty(m->treeRoot(), "Swings", CLProtoProperty::ntLong, CLProtoProperty::stScalar, {});
    m->ArraySizeParameters.push_back("Swings");
    CoreSamples::addArray(m, 0, "inAngles", "Swings");
    // Without this precondition the test could pass on a record that existed all along.
    QVERIFY(!m->ArraySizeNames);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->setNexpSizeParameterInModel("Pendulum", "Swings")); }, ewOk));
    QVERIFY(m->ArraySizeNames);
    QCOMPARE(m->ArraySizeNames->NexpSizeParameter, std::string("Swings"));
    // Only the role that was set is filled. The array inAngles isn't put into a role by itself,
    // although Swings sizes it.
    QCOMPARE(m->ArraySizeNames->XexpArray, std::string());
}

void TestCoreSettingsEdits::arrayProblems_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    typedef CLArrayAndTheirSizeNames R;
    // Role -1 leaves the sample untouched, which must be free of problems.
    QTest::newRow("none") << -1 << "" << "";
    QTest::newRow("missing array") << int(R::rXexp) << "gone"
                                   << "The array gone in role Xexp does not exist.";
    QTest::newRow("missing size parameter") << int(R::rNtheo2) << "gone"
                                            << "The size parameter gone in role Ntheo2 does not exist.";
    // The array exists, but its size differs from the one the role demands: YtheoAtExp goes with
    // Nexp, which holds NumberOfLevels. The last row puts the same caNorm into Xtheo2, where it is
    // no problem.
    QTest::newRow("not sized by its size role")
        << int(R::rYtheoAtExp) << "caNorm"
        << "The array caNorm in role YtheoAtExp is not sized by NumberOfLevels, the size parameter in role Nexp.";
    QTest::newRow("second theoretical axis") << int(R::rXtheo2) << "caNorm" << "";
}

void TestCoreSettingsEdits::arrayProblems()
{
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    auto repo = fixture();
    CLProtoModel* m = repo->modelType("HarmonicOscillator");
    // The name is written straight into the record, because the setters refuse a missing array and
    // so couldn't produce these states.
    if (role >= 0)
        m->ArraySizeNames->role(role) = name.toStdString();
    // The starting text proves that the message is emptied when there is no problem: the "none"
    // row expects an empty string, not "stale".
    std::string message = "stale";
    QCOMPARE(repo->isThereAnyArrayProblem("HarmonicOscillator", message), !problem.isEmpty());
    QCOMPARE(QString::fromStdString(message), problem);
}

void TestCoreSettingsEdits::functions_data()
{
    QTest::addColumn<QString>("model");
    // The kind is 0 for simulation, 1 for size initialization and 2 for array initialization. It
    // indexes the setter and field tables in functions().
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("language"); // 0: the name setter
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    const QString ho = QStringLiteral("HarmonicOscillator");
    QTest::newRow("rename") << ho << 0 << 0 << "simulateOscillator_" << int(ewOk);
    QTest::newRow("held name") << ho << 0 << 0 << "simulateHarmonicOscillator" << int(ewOkNothingChanged);
    QTest::newRow("clear") << ho << 2 << 0 << "" << int(ewOk);
    QTest::newRow("illegal") << ho << 0 << 0 << "simulate it" << int(ewIllegalName);
    // One name can't serve two kinds of function, whether within a model type or across two.
    // Sharing it within the same kind is allowed, as the row "same kind, other model" shows.
    QTest::newRow("other kind, same model") << ho << 0 << 0 << "sizeHarmonicOscillator"
                                            << int(ewFunctionWithSameNameDifferentTypeExists);
    QTest::newRow("other kind, other model") << "Pendulum" << 1 << 0 << "simulateDecayChain"
                                             << int(ewFunctionWithSameNameDifferentTypeExists);
    QTest::newRow("same kind, other model") << "Pendulum" << 0 << 0 << "simulateDecayChain" << int(ewOk);
    QTest::newRow("language and name") << ho << 0 << int(enC_ProgLang) << "simulateHarmonicOscillator_" << int(ewOk);
    QTest::newRow("held language and name") << ho << 0 << int(enCPP_ProgLang) << "simulateHarmonicOscillator"
                                            << int(ewOkNothingChanged);
    // The unknown language alone causes the refusal in this row; 3 is passed as a plain number
    // because no enumerator is meant.
    QTest::newRow("no such language") << ho << 1 << 3 << "sizeHarmonicOscillator" << int(ewNotOk);
    QTest::newRow("language, other kind's name") << ho << 1 << int(enCPP_ProgLang) << "simulatePendulum"
                                                 << int(ewFunctionWithSameNameDifferentTypeExists);
    QTest::newRow("no such model type") << "Nope" << 0 << int(enC_ProgLang) << "f_" << int(ewThereIsNoSuchModelType);
}

void TestCoreSettingsEdits::functions()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(int, expected);
    auto repo = fixture();
    const std::string m = model.toStdString(), n = name.toStdString();
    typedef CLProtoModelRepository R;
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*repo, [&] {
        // Zero selects the setters that take only a name, so a row can't use 0 to test a language
        // value.
        if (language == 0) {
            EnErrorWarning (R::*set[3])(const std::string&, const std::string&) = {
                &R::setSimulationFunctionNameInModelType, &R::setSizeInitializationFunctionNameInModelType,
                &R::setArrayInitializationFunctionNameInModelType};
            return int((repo.get()->*set[kind])(m, n));
        }
        EnErrorWarning (R::*set[3])(const std::string&, int, const std::string&) = {
            &R::setSimulationFnIsDefinedInModelType, &R::setSizeInitializationFnIsDefinedInModelType,
            &R::setArrayInitializationFnIsDefinedInModelType};
        return int((repo.get()->*set[kind])(m, language, n));
    }, expected));
    if (expected != ewOk)
        return;
    CLProtoModel* pm = repo->modelType(m);
    // Both tables must keep the order of the setter tables above, or a row would read back the
    // field of another kind.
    const std::string* names[3] = {&pm->SimulationFunctionName, &pm->SizeInitializationFunctionName,
                                   &pm->ArrayInitializationFunctionName};
    const int* languages[3] = {&pm->SimulationFnIsDefinedIn, &pm->SizeInitializationFnIsDefinedIn,
                               &pm->ArrayInitializationFnIsDefinedIn};
    QCOMPARE(*names[kind], n);
    // Rows that set only the name have no language to compare.
    if (language)
        QCOMPARE(*languages[kind], language);
}

// The tests need no windows, so this main function creates no GUI application. The moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestCoreSettingsEdits)
#include "tst_core_settingsedits.moc"
