// The model type form: its layout, its switch selectors, array roles, model functions and
// miscellaneous settings, and the routes between the editors it hosts.

#include "CoreEditCheck.h"
#include "CoreSamples.h"
#include "ItemRows.h"
#include "ModalAnswerer.h"
#include "ModelKalderForm.h"
#include "PropertyEditorFixture.h"
#include "ProtoPropertyView.h"
#include "TestSettings.h"

#include "FitStatisticRepository.h"
#include "ProtoModelRepository.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <sstream>

using namespace OrvaneNamespace;

// Lets a QVariant hold a std::string, which the tests need to read signal arguments with
// value<std::string>().
Q_DECLARE_METATYPE(std::string)

namespace {

// The sample repository with two more root switches: Polarisation with Mode's values, Channel
// with other values; a statistic repository that knows two distributions.
struct CLFormFixture {
    // The extra switches and the distributions are added before the form is bound, because binding
    // is what fills the selectors. A test that changes the model later has to trigger a refill
    // itself or send the signal that does.
    CLFormFixture()
    {
        Repo.reset(CoreSamples::standardModelTypes());
        // Borrowed from the repository, which has to outlive every use of it.
        Model = Repo->modelType("HarmonicOscillator");
        CLProtoPhysObjNot* root = Model->treeRoot();
        // The switch states are what make a property a switch. Two states with the values 0 and 1
        // let Polarisation take over from Mode, while Channel with 0, 1 and 2 cannot.
        CoreSamples::addProperty(root, "Polarisation", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {})
            ->SwitchStates = {{"Horizontal", 0}, {"Vertical", 1}};
        CoreSamples::addProperty(root, "Channel", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {})
            ->SwitchStates = {{"A", 0}, {"B", 1}, {"C", 2}};
        // The map holds plain pointers, so the lists made here are deleted in the fixture's
        // destructor.
        Stats.RecommendedStatisticsForDistribution["Gaussian"] = new std::list<std::string>;
        Stats.RecommendedStatisticsForDistribution["Poisson"] = new std::list<std::string>;
        Form.reset(new CLModelKalderForm(nullptr, nullptr, Qt::WA_DeleteOnClose));
        // The form belongs to the unique pointer. If it deleted itself on close, the pointer would
        // delete it a second time.
        Form->setAttribute(Qt::WA_DeleteOnClose, false);
        Form->addRepositoryModel(Repo.get(), Model, &Stats);
    }
    ~CLFormFixture()
    {
        // The form goes first, while the repository, the model type and the statistic lists it was
        // bound to still exist.
        Form.reset();
        for (auto& e : Stats.RecommendedStatisticsForDistribution)
            delete e.second;
        // Emptied so that the statistic repository's own destructor finds no pointers to the lists
        // just deleted.
        Stats.RecommendedStatisticsForDistribution.clear();
    }
    // The repository as saved and read back.
    std::unique_ptr<CLProtoModelRepository> reopened() const
    {
        // Goes through the saved bytes, so a test sees only what the file format keeps. The new
        // repository shares no model type with the old one but is given the same folder and units
        // repository.
        std::istringstream in(savedBytes(*Repo));
        return std::unique_ptr<CLProtoModelRepository>(
            new CLProtoModelRepository(in, Repo->repositoriesFolder(), Repo->unitsRepository()));
    }

    std::unique_ptr<CLProtoModelRepository> Repo;
    CLProtoModel* Model = nullptr;
    CLFitStatisticRepository Stats;
    // Declared last, so it would be destroyed before the members it refers to even without the
    // explicit reset.
    std::unique_ptr<CLModelKalderForm> Form;
};

QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Picks an entry by its text, as a user would, and lets the index change run the form's slot.
// Choosing the entry already shown emits no change and so runs nothing. An unknown text fails the
// test but returns only from this helper, so the caller goes on.
void choose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// Types a function name the way the user does: the field's text, then Return.
void typeFunctionName(QLineEdit* field, const QString& text)
{
    field->setFocus();
    // setText() does not emit editingFinished, which is why the signal is sent by hand on the next
    // line.
    field->setText(text);
    Q_EMIT field->editingFinished();
}

} // namespace

// Most tests build a fresh CLFormFixture, so each starts from the same sample model type with a
// bound form. Three ways of driving the form recur: working its widgets, calling its slots or fill
// methods directly, and emitting a hosted editor's signal as if the user had edited there.
class TestModelTypeForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void layoutObjects_data();
    void layoutObjects();
    void layoutSettings();
    void unboundFormChangesNothing();
    void bindingFillsTheSelectors();
    void switchSelectors_data();
    void switchSelectors();
    void arrayRoles_data();
    void arrayRoles();
    void arrayRolesFollowTheHostedLists();
    void functionNames_data();
    void functionNames();
    void functionLanguages_data();
    void functionLanguages();
    void functionNameRefused();
    void miscellaneous();
    void longDescription_data();
    void longDescription();
    void outdatedRefill();
    void virtualBaseClass();
    void usualDistribution();
    void settingsSurviveSaveAndReopen();
    void treeRoutes();
    void propertyRenameReachesTheOtherEditors();
    void objectTypeEditorRoutes();
    void relaysAreNotDoubled();
    void closingLeavesTheCoreAlone();

private:
    // Constructed with the test object, so the settings are in place before the first form;
    // initTestCase() only confirms that they have a path.
    CLTestSettings Settings;
};

void TestModelTypeForm::initTestCase()
{
    // Makes the type known by name at run time, so that a signal spy can copy arguments of this
    // type.
    qRegisterMetaType<std::string>("std::string");
    QVERIFY(!Settings.path().isEmpty());
}

// Each row gives an object name and the exact class expected under it. The name serves as the
// row's tag too, so a failure tells which widget is concerned.
void TestModelTypeForm::layoutObjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const char* const objects[][2] = {
        {"ModelPartitionTabWidget", "QTabWidget"},
        {"CurrentProblemsLabel", "QLabel"},
        {"ProtoPhysObjTreeView", "CLProtoPhysObjNotTreeView"},
        {"PhysObjViewFrame", "QFrame"},
        {"PropertyViewFrame", "QFrame"},
        {"ProtoPropertyView", "CLProtoPropertyView"},
        {"ProtoPhysObjNotView", "CLProtoPhysObjNotView"},
        {"SimulationPointGeneratorTreeView", "CLSimulationPointGeneratorTreeView"},
        {"RealIntegerPartitionTabWidget", "QTabWidget"},
        {"PartitionTreeView", "CLPartitionTreeView"},
        {"IntegerPartitionTreeView", "CLPartitionTreeView"},
        {"CategoryMatrixTableView", "CLCategoryMatrixTableView"},
        {"IntegerCategoryMatrixTableView", "CLIntegerCategoryMatrixTableView"},
        {"SizeParametersListView", "CLSizeParametersListView"},
        {"ArrayTableView", "CLArrayTableView"},
        {"xVerticalLabel_4", "CLVerticalLabel"},
        {"xVerticalLabel_3", "CLVerticalLabel"},
        {"ArRoleYTheoAtExpComboBox", "QComboBox"},
        {"SimFuncNameLineEdit", "QLineEdit"},
        {"ArrayIniFnDefinedInPrLangComboBox", "QComboBox"},
        {"PlotTypeListWidget", "QListWidget"},
        {"PlotTypeTreeView", "CLPlotTypeTreeView"},
        {"DependentVariableSwitchComboBox", "QComboBox"},
        {"DepVarPlotOptionsListWidget", "QListWidget"},
        {"DependentVarPlotOptTreeView", "CLDepVarPlotOptTreeView"},
        {"IndependentVariableSwitchComboBox", "QComboBox"},
        {"SimPointGeneratorsLabel", "CLVerticalLabel"},
        {"SimulationPointsGeneratorListWidget", "QListWidget"},
        {"GridParametersListView", "CLGridParametersListView"},
        {"SimulationPointsGeneratorDescriptionTextEdit", "QTextEdit"},
        {"UnusedIndepVarSwitchStateLabel", "QLabel"},
        {"IsOutdatedCheckBox", "QCheckBox"},
        {"XDimSpinBox", "QSpinBox"},
        {"UsualDistributionOfExpDataComboBox", "QComboBox"},
        {"ModelDescriptionTextEdit", "QPlainTextEdit"},
        {"ModelDescriptionHTMLView", "QTextEdit"},
    };
    for (const auto& o : objects)
        QTest::newRow(o[0]) << QString(o[0]) << QString(o[1]);
}

void TestModelTypeForm::layoutObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    CLModelKalderForm form(nullptr, nullptr, Qt::WA_DeleteOnClose);
    // The form lives on the stack here, so it must not delete itself when closed.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    // Searches the whole widget tree below the form's central widget and gives null when no object
    // has the name.
    QWidget* w = form.widget()->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    // Compares the exact class name. A plain Qt widget in the place of one of the custom views
    // fails, and so does a subclass.
    QCOMPARE(QString(w->metaObject()->className()), className);
}

// Pins down properties of the layout that would be lost without any compile error: tab order and
// position, ranges, label buddies, stretch factors, grid positions and the focus order.
void TestModelTypeForm::layoutSettings()
{
    CLModelKalderForm form(nullptr, "named", Qt::WA_DeleteOnClose);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(form.objectName(), QString("named"));
    QCOMPARE(form.widget()->objectName(), QString("ModelKalderFormBase"));
    QCOMPARE(form.windowTitle(), QString("Model Editor"));
    QCOMPARE(form.ModelPartitionTabWidget->count(), 6);
    const QStringList titles{"Tree", "Categories, matrices", "Arrays, functions", "Plot types, options",
                             "Simulation points generators", "Miscellaneous"};
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(form.ModelPartitionTabWidget->tabText(i), titles.at(i));
    // Tabs count from zero, so the form opens on "Arrays, functions".
    QCOMPARE(form.ModelPartitionTabWidget->currentIndex(), 2);
    QCOMPARE(form.ModelPartitionTabWidget->tabPosition(), QTabWidget::West);
    QCOMPARE(form.RealIntegerPartitionTabWidget->currentIndex(), 0);
    QCOMPARE(form.RealIntegerPartitionTabWidget->tabPosition(), QTabWidget::South);
    // The range to which an out-of-range stored dimension is limited for display; miscellaneous()
    // checks the effect with 0 and 150.
    QCOMPARE(form.XDimSpinBox->minimum(), 1);
    QCOMPARE(form.XDimSpinBox->maximum(), 99);
    QCOMPARE(form.XDimSpinBox->value(), 1);
    QVERIFY(!form.ModelDescriptionHTMLView->isEnabled());
    QVERIFY(!form.SimulationPointsGeneratorDescriptionHTMLView->isEnabled());
    QVERIFY(form.ModelDescriptionTextEdit->isEnabled() && !form.ModelDescriptionTextEdit->isReadOnly());
    QVERIFY(form.CurrentProblemsLabel->text().isEmpty());
    QCOMPARE(form.CurrentProblemsLabel->textFormat(), Qt::RichText);
    QCOMPARE(form.PhysObjViewFrame->minimumHeight(), 39);
    QCOMPARE(form.PropertyViewFrame->maximumHeight(), 50);
    // The buddy is the widget that gets the focus when the label's shortcut is used.
    QCOMPARE(form.ArRoleNExpLabel->buddy(), form.ArRoleNExpComboBox);
    QCOMPARE(form.ArRoleYTheoAtExpLabel->buddy(), form.ArRoleYTheoAtExpComboBox);
    QCOMPARE(form.SizeIniFunctionLabel->buddy(), form.SizeIniFuncNameLineEdit);
    QCOMPARE(form.XDimLabel->buddy(), form.XDimSpinBox);
    QCOMPARE(form.GridParameterLabel->buddy(), form.GridParametersListView);
    QCOMPARE(form.SimulationFunctionLabel->text(), QString("Simulation function name "));
    QCOMPARE(form.SimulationFnDefinedInPrLangLabel->text(), QString(" is defined in "));
    QCOMPARE(form.PlotTypeListWidget->sizePolicy().horizontalStretch(), 1);
    QCOMPARE(form.PlotTypeTreeView->sizePolicy().horizontalStretch(), 4);
    QCOMPARE(form.verticalLayout_13->stretch(1), 4);
    QCOMPARE(form.verticalLayout_13->stretch(2), 1);
    // Role grid: row 1 empty, the long y label spans two columns.
    int row, column, rowSpan, columnSpan;
    form.gridLayout->getItemPosition(form.gridLayout->indexOf(form.ArRoleYTheoAtExpLabel), &row, &column, &rowSpan,
                                     &columnSpan);
    // The label sits in row 3 from column 5 and covers columns 5 and 6.
    QCOMPARE(QList<int>({row, column, columnSpan}), QList<int>({3, 5, 2}));
    for (int c = 0; c < form.gridLayout->columnCount(); ++c)
        QVERIFY(!form.gridLayout->itemAtPosition(1, c));
    // Keyboard focus follows the creation order: the help prefix comes before its label's row's selector.
    QWidget* next = form.HelpPrefixLineEdit->nextInFocusChain();
    // The chain also holds labels and other widgets that take no focus, so these are passed over
    // until one is found that the Tab key could reach.
    while (next && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    QCOMPARE(next, static_cast<QWidget*>(form.VirtualClassComboBox));
}

// Calls the slots and fill methods on a form that was never bound. Each has to notice that there
// is no model type and return without filling a selector or reporting a problem.
void TestModelTypeForm::unboundFormChangesNothing()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    const std::string before = savedBytes(*repo);
    CLModelKalderForm form(nullptr, nullptr, Qt::WA_DeleteOnClose);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(!form.definedProtoModel());
    QVERIFY(!form.repository());
    form.fillDependentVariableSwitchComboBox();
    form.onDependentVariableSwitchComboChanged(0);
    form.onIndependentVariableSwitchComboChanged(1);
    form.onCalculateAtExperimentalPointsSwitchComboChanged(0);
    form.onVirtualClassComboBoxComboChanged(0);
    form.onUsualDistributionOfExpDataComboChanged(0);
    form.fillMiscellaneous();
    form.setXDim(7);
    form.changeHelpPrefix("x");
    form.outDateModelType(true);
    form.onArrayChanged();
    form.onSizeParametersListChanged();
    form.onModelDescriptionTextChanged();
    // A null property has to be accepted too, as there may be none to show.
    form.showProtoProperty(nullptr);
    QCOMPARE(form.DependentVariableSwitchComboBox->count(), 0);
    QVERIFY(form.CurrentProblemsLabel->text().isEmpty());
    QCOMPARE(savedBytes(*repo), before);
}

// Covers the state right after binding: which entries each selector offers, which one it shows and
// where the empty entry stands for no choice.
void TestModelTypeForm::bindingFillsTheSelectors()
{
    CLFormFixture f;
    QCOMPARE(f.Form->definedProtoModel(), f.Model);
    QCOMPARE(f.Form->repository(), f.Repo.get());
    QCOMPARE(f.Form->windowTitle(), QString("HarmonicOscillator - Model Type Editor"));
    // The empty entry comes first, then the switches of the sample and last the two added by the
    // fixture, in the order they were added.
    const QStringList switches{"", "Mode", "Scan", "Polarisation", "Channel"};
    QCOMPARE(entries(f.Form->DependentVariableSwitchComboBox), switches);
    QCOMPARE(f.Form->DependentVariableSwitchComboBox->currentText(), QString("Mode"));
    QCOMPARE(f.Form->IndependentVariableSwitchComboBox->currentText(), QString("Scan"));
    // Index 0 is the empty entry: the sample has no switch for this purpose, which the "first
    // choice" row of switchSelectors() relies on.
    QCOMPARE(f.Form->CalculateAtExperimentalPointsSwitchComboBox->currentIndex(), 0);
    QCOMPARE(entries(f.Form->ArRoleNExpComboBox), QStringList({"", "NumberOfLevels"}));
    QCOMPARE(f.Form->ArRoleNExpComboBox->currentText(), QString("NumberOfLevels"));
    QCOMPARE(f.Form->ArRoleNTheo1ComboBox->currentIndex(), 0);
    QCOMPARE(entries(f.Form->ArRoleXExpComboBox), QStringList({"", "inEnergies", "ouSpectrum", "caNorm", "vaWork"}));
    QCOMPARE(f.Form->ArRoleYTheoComboBox->currentText(), QString("ouSpectrum"));
    QVERIFY(!f.Form->ArRoleXExpComboBox->isEditable());
    QCOMPARE(f.Form->SimFuncNameLineEdit->text(), QString("simulateHarmonicOscillator"));
    QCOMPARE(entries(f.Form->SimulationFnDefinedInPrLangComboBox), QStringList({"Fortran", "C", "C++"}));
    // The language is read from the entry's data and not from its position, so the order of the
    // entries does not have to match the stored numbers.
    QCOMPARE(f.Form->SimulationFnDefinedInPrLangComboBox->currentData().toInt(), int(enCPP_ProgLang));
    QCOMPARE(f.Form->HelpPrefixLineEdit->text(), QString("hosc"));
    QCOMPARE(f.Form->ModelDescriptionTextEdit->toPlainText(),
             QString::fromStdString(f.Model->modelTypeDescription()));
    // The names after the empty entry are in alphabetical order.
    QCOMPARE(entries(f.Form->VirtualClassComboBox), QStringList({"", "DampedOscillators", "Nuclear", "Oscillators"}));
    QCOMPARE(f.Form->VirtualClassComboBox->currentText(), QString("Oscillators"));
    // This selector has no empty entry, so it always shows some distribution once it is filled,
    // even if the model type holds another one.
    QCOMPARE(entries(f.Form->UsualDistributionOfExpDataComboBox), QStringList({"Gaussian", "Poisson"}));
    QCOMPARE(f.Form->PlotTypeListWidget->count(), 2);
    QCOMPARE(f.Form->DepVarPlotOptionsListWidget->count(), 2);
    // Each tester checks its model when it is constructed and goes on watching it until the end of
    // this function; a broken model rule fails the test.
    QAbstractItemModelTester arrays(f.Form->ArrayTableView->model());
    QAbstractItemModelTester sizes(f.Form->SizeParametersListView->model());
    QAbstractItemModelTester grid(f.Form->GridParametersListView->model());
    QCOMPARE(f.Form->SizeParametersListView->model()->rowCount(), 1);
}

// The rows follow one rule. A switch that dependent settings already hang on can be replaced only
// by one with the same values and cannot be cleared: Mode may become Polarisation, but not Channel
// or nothing. The messages are compared word for word.
void TestModelTypeForm::switchSelectors_data()
{
    QTest::addColumn<int>("selector"); // 0 dependent, 1 independent, 2 calculate-at
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("stopBeingASwitch");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("message");
    QTest::newRow("dependent: same values") << 0 << "Polarisation" << false << "Polarisation" << "";
    QTest::newRow("dependent: other values")
        << 0 << "Channel" << false << "Mode"
        << "<html>The switches <b>Channel</b> and <b>Mode</b> have different switch values and there are already "
           "defined dependent variable plot options, therefore dependent variable switch can not changed. </html>";
    QTest::newRow("dependent: cleared with options")
        << 0 << "" << false << "Mode"
        << "<html>The dependent variable switch cannot <b>Mode</b> be cleared until we have defined dependent "
           "variable plot options.</html>";
    QTest::newRow("dependent: no longer a switch")
        << 0 << "Channel" << true << "Mode"
        << "<html>The property type <b>Channel</b> is not a switch, therefore dependent variable switch was not "
           "changed. </html>";
    QTest::newRow("independent: same values") << 1 << "Polarisation" << false << "Polarisation" << "";
    QTest::newRow("independent: cleared with generators")
        << 1 << "" << false << "Scan"
        << "<html>The independent variable switch cannot <b>Scan</b> be cleared until we have defined simulation "
           "point generators.</html>";
    QTest::newRow("independent: other values")
        << 1 << "Channel" << false << "Scan"
        << "<html>The switches <b>Channel</b> and <b>Scan</b> have different switch values and there are already "
           "defined simulation point generators, therefore independent variable switch can not changed. </html>";
    // No switch is held here at first, so Channel is accepted although its values differ from
    // those of Mode and Scan.
    QTest::newRow("calculate-at: first choice") << 2 << "Channel" << false << "Channel" << "";
    // The held switch was empty before, so a refusal has to bring back the empty entry.
    QTest::newRow("calculate-at: no longer a switch")
        << 2 << "Channel" << true << ""
        << "<html>The property type <b>Channel</b> is not a switch, therefore <c>calculate at experimental points "
           "switch</c> was not changed. </html>";
}

// Makes one choice in one of the three selectors and then checks that model, selector and message
// agree on the outcome.
void TestModelTypeForm::switchSelectors()
{
    QFETCH(int, selector);
    QFETCH(QString, choice);
    QFETCH(bool, stopBeingASwitch);
    QFETCH(QString, held);
    QFETCH(QString, message);
    CLFormFixture f;
    QComboBox* boxes[] = {f.Form->DependentVariableSwitchComboBox, f.Form->IndependentVariableSwitchComboBox,
                          f.Form->CalculateAtExperimentalPointsSwitchComboBox};
    QComboBox* box = boxes[selector];
    // Done after the form was filled, so the selector still offers Channel. The form has to ask
    // the model type again when the choice is made and cannot rely on its own list.
    if (stopBeingASwitch)
        f.Model->treeRoot()->protoProperty("Channel")->SwitchStates.clear();
    // Has to exist before the choice, because a refusal opens a modal message that would otherwise
    // wait for a user.
    CLModalAnswerer answerer;
    choose(box, choice);
    const std::string stored = selector == 0   ? f.Model->dependentVariableSwitch()
                               : selector == 1 ? f.Model->independentVariableSwitch()
                                               : f.Model->calculateAtExperimentalPointsSwitch();
    QCOMPARE(QString::fromStdString(stored), held);
    // After a refusal the selector has to go back to the switch the model type still holds. In the
    // "other values" row the user picks Channel and sees Mode again.
    QCOMPARE(box->currentText(), held);
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList(message));
    // Each refusal is shown as a critical message and not as a plain notice.
    if (!message.isEmpty())
        QCOMPARE(answerer.seen().front().Kind, QString("critical"));
    // A new dependent switch renames the plot option entries after its states.
    if (selector == 0 && held == "Polarisation")
        QCOMPARE(f.Form->DepVarPlotOptionsListWidget->item(0)->text(), QString("Horizontal"));
}

// Two outcomes are kept apart here. An array of another size is accepted and reported as a problem
// in the label, while a name that no longer exists is refused and the selector falls back to the
// empty entry.
void TestModelTypeForm::arrayRoles_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("dropTheCandidate");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("problem");
    QTest::newRow("xexp2 takes an array") << "ArRoleXExp2ComboBox" << "vaWork" << false << "vaWork" << false;
    // The choice stays in place although it causes a problem, so the user can go on and correct
    // the other roles.
    QTest::newRow("xexp takes another size") << "ArRoleXExpComboBox" << "caNorm" << false << "caNorm" << true;
    QTest::newRow("ytheo cleared") << "ArRoleYTheoComboBox" << "" << false << "" << false;
    QTest::newRow("missing array refused") << "ArRoleXTheo2ComboBox" << "vaWork" << true << "" << false;
    QTest::newRow("nexp cleared") << "ArRoleNExpComboBox" << "" << false << "" << false;
    QTest::newRow("missing size refused") << "ArRoleNTheo2ComboBox" << "NumberOfLevels" << true << "" << false;
}

void TestModelTypeForm::arrayRoles()
{
    QFETCH(QString, selector);
    QFETCH(QString, choice);
    QFETCH(bool, dropTheCandidate);
    QFETCH(QString, shown);
    QFETCH(bool, problem);
    CLFormFixture f;
    QVERIFY(f.Form->CurrentProblemsLabel->text().isEmpty());
    QComboBox* box = f.Form->widget()->findChild<QComboBox*>(selector);
    QVERIFY(box);
    // The prefix "ArRoleN" tells the size selectors from the array selectors. Size names are taken
    // away through ArraySizeParameters and vaWork by emptying ModArrays[4], so the stale entry is
    // refused in both kinds.
    if (dropTheCandidate) {
        // The selector still lists a name the model type no longer has.
        if (selector.startsWith("ArRoleN"))
            f.Model->ArraySizeParameters.clear();
        else
            f.Model->ModArrays[4].clearPairs();
    }
    CLModalAnswerer answerer;
    choose(box, choice);
    QCOMPARE(box->currentText(), shown);
    // The answerer is there only to show that no message box opens: array roles report through the
    // label or not at all.
    QVERIFY(answerer.texts().isEmpty());
    const QString label = f.Form->CurrentProblemsLabel->text();
    QCOMPARE(!label.isEmpty(), problem);
    if (problem) {
        std::string message;
        // The expected text comes from the repository's own check, so the test holds the form to
        // showing that verdict in red and does not repeat its wording.
        f.Repo->isThereAnyArrayProblem("HarmonicOscillator", message);
        QCOMPARE(label, "<font color=\"red\">" + QString::fromStdString(message) + "</font>");
    }
}

void TestModelTypeForm::arrayRolesFollowTheHostedLists()
{
    CLFormFixture f;
    // A size parameter added outside the form reaches the four size selectors through the list's
    // report, and only them.
    f.Model->ArraySizeParameters.push_back("Channel");
    // The array is added together with the size but is not reported yet, which lets the next
    // checks tell the two refill routes apart.
    CoreSamples::addArray(f.Model, 3, "exExtra", "Channel");
    QSignalSpy sizes(f.Form->SizeParametersListView, SIGNAL(pleaseUpdateSizeParameters()));
    Q_EMIT f.Form->SizeParametersListView->pleaseUpdateSizeParameters();
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(entries(f.Form->ArRoleNTheo2ComboBox), QStringList({"", "NumberOfLevels", "Channel"}));
    // The array selectors still show their old entries, because the size report must not refill
    // them.
    QVERIFY(!entries(f.Form->ArRoleXExpComboBox).contains("exExtra"));
    QVERIFY(f.Form->CurrentProblemsLabel->text().isEmpty());
    // The array table's report refills all eleven and renews the verdict.
    f.Model->ArraySizeNames->NexpSizeParameter = "Channel";
    QSignalSpy arrays(f.Form->ArrayTableView, SIGNAL(arrayChangedPleaseCheck()));
    Q_EMIT f.Form->ArrayTableView->arrayChangedPleaseCheck();
    QCOMPARE(arrays.count(), 1);
    // Only now does the array added at the start of the test appear.
    QVERIFY(entries(f.Form->ArRoleXExpComboBox).contains("exExtra"));
    QCOMPARE(f.Form->ArRoleNExpComboBox->currentText(), QString("Channel"));
    // The role now names Channel while the arrays in the other roles were set up with
    // NumberOfLevels, so the renewed check finds a problem.
    QVERIFY(f.Form->CurrentProblemsLabel->text().startsWith("<font color=\"red\">"));
}

// The rows show the ending each language demands: Fortran names carry no trailing underscore and C
// names exactly one, and a run of them after a C++ name shrinks to one. So "sim___" becomes "sim"
// in Fortran, and "sim____" becomes "sim_" in C++.
void TestModelTypeForm::functionNames_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("C gains an underscore") << int(enC_ProgLang) << "sim" << "sim_";
    QTest::newRow("Fortran loses underscores") << int(enFORTRAN_ProgLang) << "sim___" << "sim";
    // With the underscore taken off nothing is left, and an empty name is not given one.
    QTest::newRow("a lone underscore empties") << int(enC_ProgLang) << "_" << "";
    QTest::newRow("C++ keeps one") << int(enCPP_ProgLang) << "sim_" << "sim_";
    QTest::newRow("C++ shrinks a run") << int(enCPP_ProgLang) << "sim____" << "sim_";
    QTest::newRow("empty stays empty") << int(enFORTRAN_ProgLang) << "" << "";
}

void TestModelTypeForm::functionNames()
{
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    CLFormFixture f;
    f.Model->SimulationFnIsDefinedIn = language;
    // The language was written straight into the model type, so the form has to be refilled before
    // its language selector agrees with it.
    f.Form->fillFunctionsPart(f.Repo.get(), f.Model);
    typeFunctionName(f.Form->SimFuncNameLineEdit, typed);
    QCOMPARE(QString::fromStdString(f.Model->SimulationFunctionName), stored);
    // The field has to show the name as it was stored and not as it was typed.
    QCOMPARE(f.Form->SimFuncNameLineEdit->text(), stored);
    // The free normalisation agrees.
    std::string name = typed.toStdString();
    // Changes the string in place.
    checkNewFuncName(language, name);
    QCOMPARE(QString::fromStdString(name), stored);
}

// Changing the language also adapts the ending of the name already held: "sim" becomes "sim_" on
// the way from Fortran to C and loses the underscore again on the way back.
void TestModelTypeForm::functionLanguages_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("storedLanguage");
    QTest::addColumn<QString>("storedName");
    QTest::newRow("Fortran to C") << int(enFORTRAN_ProgLang) << "sim" << "C" << int(enC_ProgLang) << "sim_";
    QTest::newRow("C to Fortran") << int(enC_ProgLang) << "sim_" << "Fortran" << int(enFORTRAN_ProgLang) << "sim";
    QTest::newRow("C to C++") << int(enC_ProgLang) << "sim_" << "C++" << int(enCPP_ProgLang) << "sim_";
    // The entry is already the one shown, so no change is emitted and both the language and the
    // name have to stay as they are.
    QTest::newRow("held language") << int(enC_ProgLang) << "sim_" << "C" << int(enC_ProgLang) << "sim_";
    // With an empty name the selector shows Fortran whatever language is held, so picking C++ is a
    // real change of the selector although the model type holds C++ already.
    QTest::newRow("empty name shows Fortran, choosing C++ keeps it")
        << int(enCPP_ProgLang) << "" << "C++" << int(enCPP_ProgLang) << "";
}

void TestModelTypeForm::functionLanguages()
{
    QFETCH(int, held);
    QFETCH(QString, name);
    QFETCH(QString, chosen);
    QFETCH(int, storedLanguage);
    QFETCH(QString, storedName);
    CLFormFixture f;
    f.Model->ArrayInitializationFunctionName = name.toStdString();
    f.Model->ArrayInitializationFnIsDefinedIn = held;
    f.Form->fillFunctionsPart(f.Repo.get(), f.Model);
    if (name.isEmpty())
        QCOMPARE(f.Form->ArrayIniFnDefinedInPrLangComboBox->currentText(), QString("Fortran"));
    choose(f.Form->ArrayIniFnDefinedInPrLangComboBox, chosen);
    QCOMPARE(f.Model->ArrayInitializationFnIsDefinedIn, storedLanguage);
    QCOMPARE(QString::fromStdString(f.Model->ArrayInitializationFunctionName), storedName);
    QCOMPARE(f.Form->ArrayIniFuncNameLineEdit->text(), storedName);
}

void TestModelTypeForm::functionNameRefused()
{
    CLFormFixture f;
    // One name serves one kind of function: the size initialization name cannot simulate too.
    f.Model->SimulationFnIsDefinedIn = enFORTRAN_ProgLang;
    f.Form->fillFunctionsPart(f.Repo.get(), f.Model);
    CLModalAnswerer answerer;
    // The simulation function was set to Fortran for this. No underscore is added, so the typed
    // name meets the existing function's name exactly.
    typeFunctionName(f.Form->SimFuncNameLineEdit, "sizeHarmonicOscillator");
    QCOMPARE(answerer.texts(), QStringList("<html>There is already a function <b>sizeHarmonicOscillator</b>, but "
                                           "with different argumentation. C++ allows that, we do not.</html>"));
    QCOMPARE(f.Model->SimulationFunctionName, std::string("simulateHarmonicOscillator"));
    // The refused text must not stay in the field, or the form would show a name the model type
    // does not have.
    QCOMPARE(f.Form->SimFuncNameLineEdit->text(), QString("simulateHarmonicOscillator"));
    // The name fields refuse what a name cannot hold.
    int pos = 0;
    QString spaced("two words");
    // validate() takes its text and position by reference, which is why both are local variables.
    // Invalid means that the space cannot even be typed.
    QCOMPARE(f.Form->SimFuncNameLineEdit->validator()->validate(spaced, pos), QValidator::Invalid);
}

void TestModelTypeForm::miscellaneous()
{
    CLFormFixture f;
    QSignalSpy outdated(f.Form.get(), &CLModelKalderForm::pleaseUpdateOutDatedInformation);
    f.Form->IsOutdatedCheckBox->setChecked(true);
    QVERIFY(f.Model->isOutDated());
    QCOMPARE(outdated.count(), 1);
    // Reading the argument back works only because std::string was declared and registered as a
    // meta type.
    QCOMPARE(outdated.at(0).at(0).value<std::string>(), std::string("HarmonicOscillator"));
    QCOMPARE(outdated.at(0).at(1).toBool(), true);
    f.Form->IsOutdatedCheckBox->setChecked(false);
    QCOMPARE(outdated.count(), 2);
    QCOMPARE(outdated.at(1).at(1).toBool(), false);

    f.Form->XDimSpinBox->setValue(3);
    QCOMPARE(f.Model->xdim, 3L);
    // Out-of-range dimensions are shown within 1 to 99 and not written back by the binding.
    for (long stored : {0L, 150L}) {
        f.Model->xdim = stored;
        // A second form is bound for each value, because the behaviour in question is that of the
        // binding and the fixture's form is bound already.
        CLModelKalderForm other(nullptr, nullptr, Qt::WA_DeleteOnClose);
        other.setAttribute(Qt::WA_DeleteOnClose, false);
        other.addRepositoryModel(f.Repo.get(), f.Model, &f.Stats);
        // 0 is shown as 1 and 150 as 99, the nearest ends of the range.
        QCOMPARE(other.XDimSpinBox->value(), stored ? 99 : 1);
        // Limiting the value changes the spin box, and that change must not count as an edit:
        // merely opening a form would otherwise alter the model type.
        QCOMPARE(f.Model->xdim, stored);
    }

    f.Form->HelpPrefixLineEdit->setFocus();
    f.Form->HelpPrefixLineEdit->selectAll();
    // The keys go through the field's own input check, which drops the underscore, so "ab_c"
    // arrives as "abc". The old prefix was selected first and is therefore replaced.
    QTest::keyClicks(f.Form->HelpPrefixLineEdit, "ab_c");
    QCOMPARE(f.Model->helpPrefix(), std::string("abc"));

    f.Form->ModelDescriptionTextEdit->setPlainText("A <b>bold</b> word");
    QCOMPARE(f.Model->modelTypeDescription(), std::string("A <b>bold</b> word"));
    // Polled with a time limit, since the rendered view may follow the editor with a delay. The
    // tags are gone from its plain text, so they were interpreted and not shown.
    QTRY_COMPARE(f.Form->ModelDescriptionHTMLView->toPlainText(), QString("A bold word"));
    QVERIFY(f.Form->ModelDescriptionHTMLView->toHtml().contains("font-weight:600"));
}

// A description of megabytes: opening the tab changes none of its bytes, the editor holds all of
// it and a keystroke stores all of it, while the rendered view shows only its head.
void TestModelTypeForm::longDescription_data()
{
    QTest::addColumn<QByteArray>("text");
    // 2u << 20 is 2 times 1048576, or 2097152, the size asked for.
    const QByteArray lines = QByteArray::fromStdString(linesOfText(2u << 20, "<br>\n"));
    QTest::newRow("HTML lines") << lines;
    // What the editor shows otherwise than it is stored keeps its bytes through a keystroke.
    QTest::newRow("Windows line ends") << QByteArray::fromStdString(linesOfText(2u << 20, "<br>\r\n"));
    // The pieces of the literal are kept apart on purpose. A hexadecimal escape takes every
    // hexadecimal digit that follows, so the f of "few" would be read as part of the escape for
    // the second byte.
    QTest::newRow("no-break spaces") << QByteArray(lines).replace(" few ", "\xC2\xA0" "few" "\xC2\xA0");
    // The three bytes are the UTF-8 form of the line separator U+2028, which is no '\n' and so
    // must not add to the block count checked in longDescription().
    QTest::newRow("line separators") << QByteArray(lines).replace(" with ", " with\xE2\x80\xA8");
    // A zero byte, which a file may hold as \u0000, ends no conversion: what follows it stays.
    QTest::newRow("a zero byte") << QByteArray(lines).insert(1000, '\0');
}

// The description takes three paths: from the model type into the editor in full, into the
// rendered view shortened, and back from the editor after a keystroke. The test checks the length
// or the content on each of them.
void TestModelTypeForm::longDescription()
{
    QFETCH(QByteArray, text);
    CLFormFixture f;
    const std::string html = text.toStdString();
    f.Model->setModelTypeDescription(html);
    // The text was set behind the form's back, so the editor has to be told to read it again.
    f.Form->updateModelDescriptionTextEdit();
    f.Form->ModelPartitionTabWidget->setCurrentWidget(f.Form->MiscellaneousTab);
    f.Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
    // Compared with == inside the macro, so that a failure prints a truth value and not two texts
    // of megabytes. The checks of the full text below do the same.
    QCOMPARE(f.Model->modelTypeDescription() == html, true);
    auto* edit = f.Form->ModelDescriptionTextEdit;
    // Each '\n' ends one block and the text after the last one is a block of its own. A Windows
    // line end still counts once.
    QCOMPARE(edit->blockCount(), text.count('\n') + 1);
    QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // For the other rows the editor's plain text may differ from the stored text in these very
    // characters, so a direct comparison makes sense only without them.
    if (!text.contains('\r') && !text.contains("\xC2\xA0") && !text.contains("\xE2\x80\xA8"))
        QCOMPARE(edit->toPlainText() == QString::fromStdString(html), true);
    const QString rendered = f.Form->ModelDescriptionHTMLView->toPlainText();
    QVERIFY(rendered.startsWith("Line 0 of a text pasted"));
    // Far below the two million characters of the source, so the view cannot have rendered all of
    // it.
    QVERIFY2(rendered.size() < 300000, qPrintable(QString::number(rendered.size())));
    // The ellipsis U+2026 marks the place where the text was cut.
    QVERIFY(rendered.endsWith(QChar(0x2026)));

    edit->setFocus();
    // The edit is made at the very start because only the head of the text is rendered; further
    // down, its effect could lie outside the view.
    edit->moveCursor(QTextCursor::Start);
    QTest::keyClicks(edit, "<b>Bold</b> ");
    // The stored text has to be the old bytes with the typed ones in front. An edit that wrote
    // back the editor's plain text could change line ends or no-break spaces that nobody touched.
    QCOMPARE(f.Model->modelTypeDescription() == "<b>Bold</b> " + html, true);
    QTRY_VERIFY(f.Form->ModelDescriptionHTMLView->toPlainText().startsWith("Bold Line 0 of a text pasted"));
    QVERIFY(f.Form->ModelDescriptionHTMLView->toHtml().contains("font-weight:600"));
    QVERIFY(f.Form->ModelDescriptionHTMLView->toPlainText().size() < 300000);
}

void TestModelTypeForm::outdatedRefill()
{
    CLFormFixture f;
    QSignalSpy outdated(f.Form.get(), &CLModelKalderForm::pleaseUpdateOutDatedInformation);
    f.Form->fillMiscellaneous();
    // The check box already matches the model type, so a refill changes nothing and reports
    // nothing.
    QCOMPARE(outdated.count(), 0);
    f.Model->setIsOutDated(true);
    f.Form->fillMiscellaneous();
    // Here the refill does turn the check box, and that change is reported like one made by the
    // user.
    QCOMPARE(outdated.count(), 1);
    QCOMPARE(outdated.at(0).at(1).toBool(), true);
}

void TestModelTypeForm::virtualBaseClass()
{
    CLFormFixture f;
    QSignalSpy virt(f.Form.get(), &CLModelKalderForm::pleaseUpdateVirtualModelTypeEditor);
    choose(f.Form->VirtualClassComboBox, "Nuclear");
    QCOMPARE(f.Model->virtualModelName(), std::string("Nuclear"));
    QCOMPARE(virt.count(), 1);
    // Calls the slot again with the entry already stored: a choice that changes nothing must not
    // be reported.
    f.Form->onVirtualClassComboBoxComboChanged(f.Form->VirtualClassComboBox->currentIndex());
    QCOMPARE(virt.count(), 1);
    choose(f.Form->VirtualClassComboBox, "");
    QCOMPARE(f.Model->virtualModelName(), std::string());
    QCOMPARE(virt.count(), 2);
    // A virtual model type that went away meanwhile is refused with its message.
    f.Repo->addVirtModel("Gone");
    f.Form->fillVirtualModelTypeComboBox();
    // Removed after the selector was filled, so "Gone" is still on offer when it is chosen below.
    f.Repo->removeVirtModel("Gone");
    CLModalAnswerer answerer;
    choose(f.Form->VirtualClassComboBox, "Gone");
    QCOMPARE(answerer.texts(), QStringList("<html>Virtual model type <b>Gone</b> could not be found, therefore it "
                                           "could not be set as a new virtual model. </html>"));
    // A refused choice is not reported, so the count stays where clearing the name left it.
    QCOMPARE(virt.count(), 2);
    // The model type had no virtual base class before the refused choice, so the selector goes
    // back to the empty entry.
    QCOMPARE(f.Form->VirtualClassComboBox->currentIndex(), 0);
}

void TestModelTypeForm::usualDistribution()
{
    CLFormFixture f;
    QCOMPARE(f.Form->UsualDistributionOfExpDataComboBox->currentText(), QString("Gaussian"));
    choose(f.Form->UsualDistributionOfExpDataComboBox, "Poisson");
    QCOMPARE(f.Model->usualDistribution(), std::string("Poisson"));
    // One the statistic repository does not list shows the first, unstored.
    f.Model->setUsualDistribution("Cauchy");
    // Called directly because the distribution was changed in the model type and not through the
    // selector.
    f.Form->fillUsualDistributionOfExpDataComboBox();
    QCOMPARE(f.Form->UsualDistributionOfExpDataComboBox->currentText(), QString("Gaussian"));
    // Showing Gaussian in place of Cauchy must not overwrite what is stored; only a choice by the
    // user may do that.
    QCOMPARE(f.Model->usualDistribution(), std::string("Cauchy"));
    // Without a statistic repository the selector stays empty.
    CLModelKalderForm bare(nullptr, nullptr, Qt::WA_DeleteOnClose);
    bare.setAttribute(Qt::WA_DeleteOnClose, false);
    bare.addRepositoryModel(f.Repo.get(), f.Model, nullptr);
    QCOMPARE(bare.UsualDistributionOfExpDataComboBox->count(), 0);
}

// Sets the values through the widgets, saves, reads the bytes back and compares with the model
// type of the new repository. A setting that reached the model type but not the file is found
// here.
void TestModelTypeForm::settingsSurviveSaveAndReopen()
{
    CLFormFixture f;
    f.Form->IsOutdatedCheckBox->setChecked(true);
    f.Form->XDimSpinBox->setValue(4);
    f.Form->HelpPrefixLineEdit->setFocus();
    f.Form->HelpPrefixLineEdit->selectAll();
    QTest::keyClicks(f.Form->HelpPrefixLineEdit, "osc");
    choose(f.Form->VirtualClassComboBox, "Nuclear");
    choose(f.Form->UsualDistributionOfExpDataComboBox, "Poisson");
    // Holds a letter outside ASCII, so the conversion to UTF-8 and back is covered too.
    f.Form->ModelDescriptionTextEdit->setPlainText(QString::fromUtf8("<i>\xC3\xA9nergie</i> levels"));
    // Accepted without a message because no switch for this purpose is held yet.
    choose(f.Form->CalculateAtExperimentalPointsSwitchComboBox, "Polarisation");
    choose(f.Form->ArRoleXExp2ComboBox, "inEnergies");
    typeFunctionName(f.Form->SimFuncNameLineEdit, "simHO");
    std::unique_ptr<CLProtoModelRepository> back = f.reopened();
    // Compared with an empty text so that a failure prints the reader's message.
    QCOMPARE(QString::fromStdString(back->readError()), QString());
    CLProtoModel* m = back->modelType("HarmonicOscillator");
    QVERIFY(m);
    QVERIFY(m->isOutDated());
    QCOMPARE(m->xdim, 4L);
    QCOMPARE(m->helpPrefix(), std::string("osc"));
    QCOMPARE(m->virtualModelName(), std::string("Nuclear"));
    QCOMPARE(m->usualDistribution(), std::string("Poisson"));
    QCOMPARE(m->modelTypeDescription(), std::string("<i>\xC3\xA9nergie</i> levels"));
    QCOMPARE(m->calculateAtExperimentalPointsSwitch(), std::string("Polarisation"));
    QCOMPARE(m->ArraySizeNames->Xexp2Array, std::string("inEnergies"));
    // The fixture's simulation function is held as C++, so the typed "simHO" was stored with an
    // underscore added.
    QCOMPARE(m->SimulationFunctionName, std::string("simHO_"));
}

// Every change is written straight into the model type first, so that nothing in the form follows
// yet. Each signal of the tree is then sent alone, which shows exactly which lists it refreshes.
void TestModelTypeForm::treeRoutes()
{
    CLFormFixture f;
    // Binding has to leave a row selected in the tree.
    QVERIFY(f.Form->ProtoPhysObjTreeView->currentIndex().isValid());
    CLProtoPhysObjNot* root = f.Model->treeRoot();
    CoreSamples::addProperty(root, "Extra", CLProtoProperty::ntInt, CLProtoProperty::stScalar, {})->SwitchStates = {
        {"On", 0}, {"Off", 1}};
    root->protoProperty("Phase")->setFlag(CLProtoProperty::fGridParameter, true);
    f.Model->ArraySizeParameters.push_back("Channel");
    CoreSamples::addArray(f.Model, 3, "exExtra", "Channel");
    QAbstractItemModel* grid = f.Form->GridParametersListView->model();
    QAbstractItemModel* sizes = f.Form->SizeParametersListView->model();
    QAbstractItemModel* arrays = f.Form->ArrayTableView->model();
    // Taken before any signal is sent, so later counts can be compared with what the lists showed
    // at first.
    const int gridRows = grid->rowCount();
    const int arrayRows = arrays->rowCount();

    // A grid parameter change rebinds the grid list and nothing else.
    QSignalSpy gridSpy(f.Form->ProtoPhysObjTreeView, SIGNAL(gridParameterListChanged()));
    Q_EMIT f.Form->ProtoPhysObjTreeView->gridParameterListChanged();
    QCOMPARE(gridSpy.count(), 1);
    // One row more for Phase, which was flagged as a grid parameter above.
    QCOMPARE(grid->rowCount(), gridRows + 1);
    // The second size parameter is in the model type already, but this route must not bring it in.
    QCOMPARE(sizes->rowCount(), 1);
    QVERIFY(!entries(f.Form->DependentVariableSwitchComboBox).contains("Extra"));

    // A root switch change reaches the selectors, the size roles and lists and the array table.
    QSignalSpy rootSpy(f.Form->ProtoPhysObjTreeView, SIGNAL(rootSwitchListChanged()));
    Q_EMIT f.Form->ProtoPhysObjTreeView->rootSwitchListChanged();
    QCOMPARE(rootSpy.count(), 1);
    for (QComboBox* box : {f.Form->DependentVariableSwitchComboBox, f.Form->IndependentVariableSwitchComboBox,
                           f.Form->CalculateAtExperimentalPointsSwitchComboBox})
        QVERIFY2(entries(box).contains("Extra"), qPrintable(box->objectName()));
    QCOMPARE(f.Form->DependentVariableSwitchComboBox->currentText(), QString("Mode"));
    QCOMPARE(entries(f.Form->ArRoleNTheoComboBox), QStringList({"", "NumberOfLevels", "Channel"}));
    QCOMPARE(sizes->rowCount(), 2);
    // The array exExtra added above now has its row.
    QVERIFY(arrays->rowCount() > arrayRows);
    // Refilling a selector passes through other entries on the way, and none of them may be stored
    // as a choice.
    QCOMPARE(f.Model->dependentVariableSwitch(), std::string("Mode"));
}

// The rows of a model whose first column, at any depth, reads `text`.
int rowsReading(const QAbstractItemModel* model, const QString& text, const QModelIndex& parent = QModelIndex())
{
    int found = 0;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        // Each column is looked at, and a cell counts when it contains the text anywhere, so one
        // row can add more than one to the result. The callers therefore ask only for zero or for
        // more than zero.
        for (int c = 0; c < model->columnCount(parent); ++c)
            if (model->index(r, c, parent).data().toString().contains(text))
                ++found;
        // Children hang below the cell in column 0, so the search goes down from there only.
        found += rowsReading(model, text, model->index(r, 0, parent));
    }
    return found;
}

// Renames a property as a user does, in the property editor of a visible form, and then looks for
// the old and the new name in the views of the other tabs.
void TestModelTypeForm::propertyRenameReachesTheOtherEditors()
{
    CLFormFixture f;
    f.Form->resize(1100, 700);
    f.Form->show();
    // Editing in place needs a window that is really on the screen, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
    f.Form->ModelPartitionTabWidget->setCurrentWidget(f.Form->ModelStructureTab);
    QAbstractItemModel* tree = f.Form->ProtoPhysObjTreeView->model();
    // A reset would throw away the tree's selection and its expanded rows, so the spy is there to
    // show that none takes place.
    QSignalSpy treeResets(tree, &QAbstractItemModel::modelReset);
    f.Form->ProtoPhysObjTreeView->setCurrentIndex(rowNamed(tree, "NumberOfLevels"));
    CLProtoPropertyView* editor = f.Form->ProtoPropertyView;
    // The row's first cell holds the label "Name"; its buddy is the cell that is edited in its
    // place and holds the value.
    const QModelIndex name = editor->model()->buddy(rowNamed(editor->model(), "Name"));
    QCOMPARE(name.data().toString(), QString("NumberOfLevels"));
    QSignalSpy rootSwitches(editor, &CLProtoPropertyView::rootSwitchListChanged);
    QSignalSpy gridParameters(editor, &CLProtoPropertyView::gridParameterListChanged);
    QSignalSpy renames(editor, &CLProtoPropertyView::propertyNameChanged);

    editor->setCurrentIndex(name);
    editor->edit(name);
    // The line edit exists only while the cell is being edited, so it is looked up after edit()
    // and not kept.
    QLineEdit* field = editor->findChild<QLineEdit*>();
    QVERIFY(field);
    field->selectAll();
    QTest::keyClicks(field, "LevelCount");
    QTest::keyClick(field, Qt::Key_Return);
    // Waited for, as the name may be stored only after the key event has returned. The other two
    // signals are then expected once each as well.
    QTRY_COMPARE(renames.count(), 1);
    QCOMPARE(rootSwitches.count(), 1);
    QCOMPARE(gridParameters.count(), 1);

    // The tree renamed its rows in place; the size list, its roles, the array table, the grid
    // list and the generators show the new name.
    QCOMPARE(treeResets.count(), 0);
    QVERIFY(rowNamed(tree, "LevelCount").isValid());
    QCOMPARE(f.Form->SizeParametersListView->model()->index(0, 0).data().toString(), QString("LevelCount"));
    QCOMPARE(f.Form->ArRoleNExpComboBox->currentText(), QString("LevelCount"));
    QCOMPARE(rowsReading(f.Form->ArrayTableView->model(), "NumberOfLevels"), 0);
    QVERIFY(rowsReading(f.Form->ArrayTableView->model(), "LevelCount") > 0);
    QVERIFY(rowsReading(f.Form->GridParametersListView->model(), "LevelCount") > 0);
    // Both directions are checked: no cell may keep the old name and at least one has to show the
    // new one.
    QCOMPARE(rowsReading(f.Form->SimulationPointGeneratorTreeView->model(), "NumberOfLevels"), 0);
    QVERIFY(rowsReading(f.Form->SimulationPointGeneratorTreeView->model(), "LevelCount") > 0);
}

void TestModelTypeForm::objectTypeEditorRoutes()
{
    CLFormFixture f;
    // The tree's first row, the root object type, is in the object type editor; its tool bar
    // lives in the frame above it.
    QVERIFY(f.Form->ProtoPhysObjNotView->model());
    QVERIFY(f.Form->ProtoPhysObjNotView->model()->rowCount() > 0);
    QVERIFY(!f.Form->PhysObjViewFrame->findChildren<QWidget*>().isEmpty());
    // No property is selected while the tree stands on the root object type, so the frame for the
    // property tools is still empty.
    QVERIFY(f.Form->PropertyViewFrame->findChildren<QWidget*>().isEmpty());
    // A request to show an object type selects it in the tree.
    Q_EMIT f.Form->ProtoPhysObjNotView->pleaseShowObjectType("Transition");
    QCOMPARE(f.Form->ProtoPhysObjTreeView->currentIndex().data().toString(), QString("Transition"));
    // A request to show a model type goes to the main window, once.
    QSignalSpy shown(f.Form.get(), &CLModelKalderForm::pleaseShowModelType);
    // Bound a second time on purpose: if binding connected the signal again, the request below
    // would arrive twice.
    f.Form->addRepositoryModel(f.Repo.get(), f.Model, &f.Stats);
    Q_EMIT f.Form->ProtoPhysObjNotView->pleaseShowModelType("Pendulum");
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).value<std::string>(), std::string("Pendulum"));
}

// Binds the same form twice and then sends each hosted editor's signal once. Every relay has to
// pass it on once, so the counts would double if connections piled up.
void TestModelTypeForm::relaysAreNotDoubled()
{
    CLFormFixture f;
    f.Form->addRepositoryModel(f.Repo.get(), f.Model, &f.Stats);
    QSignalSpy memo(f.Form.get(), &CLModelKalderForm::invalidMemo);
    QSignalSpy format(f.Form.get(), &CLModelKalderForm::spinboxFormatUpdated);
    Q_EMIT f.Form->CategoryMatrixTableView->invalidMemo("bad");
    Q_EMIT f.Form->CategoryMatrixTableView->spinboxFormatUpdated(nullptr);
    // This table's memo is not passed on, which leaves three of the four sent: "bad", "property"
    // and "generator".
    Q_EMIT f.Form->IntegerCategoryMatrixTableView->invalidMemo("not relayed");
    Q_EMIT f.Form->ProtoPropertyView->invalidMemo("property");
    Q_EMIT f.Form->ProtoPropertyView->spinboxFormatUpdated(nullptr);
    Q_EMIT f.Form->SimulationPointGeneratorTreeView->invalidMemo("generator");
    Q_EMIT f.Form->SimulationPointGeneratorTreeView->spinboxFormatUpdated(nullptr);
    QCOMPARE(memo.count(), 3);
    QCOMPARE(memo.at(0).at(0).toString(), QString("bad"));
    QCOMPARE(memo.at(2).at(0).toString(), QString("generator"));
    QCOMPARE(format.count(), 3);
    // After a second binding a size list report still refills once: the selector keeps its choice.
    QSignalSpy changed(f.Form->ArRoleNExpComboBox, SIGNAL(currentIndexChanged(int)));
    Q_EMIT f.Form->SizeParametersListView->pleaseUpdateSizeParameters();
    QCOMPARE(f.Form->ArRoleNExpComboBox->currentText(), QString("NumberOfLevels"));
    QCOMPARE(changed.count(), 3); // one refill: cleared, the empty entry, the held name
}

void TestModelTypeForm::closingLeavesTheCoreAlone()
{
    CLFormFixture f;
    const std::string before = savedBytes(*f.Repo);
    // This form keeps its delete-on-close attribute and has no other owner, so closing it has to
    // destroy it.
    CLModelKalderForm* form = new CLModelKalderForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    form->addRepositoryModel(f.Repo.get(), f.Model, &f.Stats);
    QPointer<CLModelKalderForm> guard(form);
    form->show();
    QVERIFY(form->close());
    // The deletion is deferred to the event loop, so the guard turns null only after events have
    // been processed.
    QTRY_VERIFY(guard.isNull());
    // Neither binding, showing nor closing a form may write to the repository, down to the last
    // saved byte.
    QCOMPARE(savedBytes(*f.Repo), before);
    // The fixture's own form is bound to the same model type and has to keep it when the other
    // form goes.
    QCOMPARE(f.Form->definedProtoModel(), f.Model);
}

QTEST_MAIN(TestModelTypeForm)
#include "tst_modeltypeform.moc"
