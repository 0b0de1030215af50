// The unit preferences dialog: the two trees and their editing, the special and saved sets, the
// export, and the main window's Edit Unit Preferences.
#include "FreeTextEditLink.h"
#include "KalderMainWindow.h"
#include "ModalAnswerer.h"
#include "PhysicalQuantityBox.h"
#include "ProtoModelRepository.h"
#include "TestSettings.h"
#include "StandardUnits.h"
#include "UnicodeUnits.h"
#include "UnitPreferences.h"
#include "UnitPreferencesDialog.h"
#include "UnicodePhysicalQuantity.h"

#include <QAbstractItemModelTester>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <boost/nowide/fstream.hpp>
#include <memory>

using namespace OrvaneNamespace;
typedef CLUnitPreferences::Branch Branch;

namespace {

// The dialog with its named pieces, and testers on both trees' models.
class Dialog {
public:
    // The parts are found by object name, so these names are part of what the tests need from the
    // dialog: findChild() gives null for a name that was changed. Index 0 is the tree of ordinary
    // parameters and index 1 that of the correlation functions, in all helpers here.
    explicit Dialog(bool kalder) : D(new CLUnitPreferencesDialog(kalder))
    {
        Trees[0] = D->findChild<QTreeWidget*>("ParameterTypesTreeWidget");
        Trees[1] = D->findChild<QTreeWidget*>("CorrelationFunctionParameterTypesTreeWidget");
        // The tree widget's own model answers the children of column 0 for every column, which the
        // tester calls an error; it still checks everything else, reporting as warnings.
        for (QTreeWidget* t : Trees)
            Testers.emplace_back(
                new QAbstractItemModelTester(t->model(), QAbstractItemModelTester::FailureReportingMode::Warning));
        Special = D->findChild<QListWidget*>("SpecialPreferencesListWidget");
        Saved = D->findChild<QListWidget*>("SavedPreferencesListWidget");
    }
    // An arrow on the helper reaches the dialog itself, a dot the helper's own functions.
    CLUnitPreferencesDialog* operator->() const { return D.get(); }
    CLUnitPreferencesDialog* get() const { return D.get(); }
    template <class T> T* child(const char* name) const { return D->findChild<T*>(name); }
    void click(const char* button) const { child<QPushButton>(button)->click(); }
    QTreeWidget* tree(int i) const { return Trees[i]; }
    // Follows the path by the texts of column 0, one level for each entry: {"Length", "Wave"} is
    // the child "Wave" of the top item "Length". A step that is not found gives null. Among
    // siblings with equal text the last one wins.
    QTreeWidgetItem* item(int tree, const QStringList& path) const
    {
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < Trees[tree]->topLevelItemCount(); ++i)
            if (Trees[tree]->topLevelItem(i)->text(0) == path.first())
                found = Trees[tree]->topLevelItem(i);
        // Starts at 1 because the first entry has already chosen the top item; a null item ends
        // the walk.
        for (int k = 1; found && k < path.size(); ++k) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < found->childCount(); ++i)
                if (found->child(i)->text(0) == path[k])
                    next = found->child(i);
            found = next;
        }
        return found;
    }
    QStringList specialTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Special->count(); ++i)
            texts << Special->item(i)->text();
        return texts;
    }
    QString currentSpecial() const { return Special->currentItem() ? Special->currentItem()->text() : QString(); }
    QStringList savedTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Saved->count(); ++i)
            texts << Saved->item(i)->text();
        return texts;
    }
    // Opens the unit editor of the item, chooses the unit (and prefix) and ends the editing.
    CLPhysicalUnitComboBox* openEditor(QTreeWidgetItem* item) const
    {
        // The slot is called directly, with column 1 as the unit column. No editing is ended here:
        // the editor stays open until the caller finishes it. If the dialog opened none,
        // itemWidget() is null and so is the result, which tests use to show that an item cannot
        // be edited.
        D->onItemDoubleClicked(item, 1);
        return qobject_cast<CLPhysicalUnitComboBox*>(item->treeWidget()->itemWidget(item, 1));
    }
    // Chooses in an open editor and leaves it open; the change reaches the set when the caller
    // ends the editing, selects another item or presses OK. A failing QVERIFY in here returns from
    // this function alone, so the calling test runs on.
    static void choose(CLPhysicalUnitComboBox* editor, const char* unit, EnSIPrefixes prefix = noPrefix)
    {
        auto* box = editor->findChild<CLPrefixUnitComboBox*>("UnitBox");
        // Looks the unit up by its standard name, such as "degreeCelsius", and not by the symbol
        // that is displayed.
        const int i = box->findData(QString(unit), CLPhysicalUnitComboBox::StdUnitNameRole);
        QVERIFY(i >= 0);
        box->setCurrentIndex(i);
        // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the
        // slot is called by hand. The prefix follows once the unit is in place.
        editor->onUnitActivated(i);
        editor->setDisplayedPrefix(prefix);
    }

    QListWidget* Special;
    QListWidget* Saved;

private:
    // Declared before the testers on purpose of order: members are destroyed in reverse, so the
    // testers go before the dialog that owns the models they watch.
    std::unique_ptr<CLUnitPreferencesDialog> D;
    QTreeWidget* Trees[2];
    std::vector<std::unique_ptr<QAbstractItemModelTester>> Testers;
};

// The model tester's reports: the tree widget's known one is dropped, any other fails the test.
QStringList ModelTesterReports;
// Set when the handler below is installed. Messages that do not come from the model tester are
// passed on to it.
QtMessageHandler PreviousHandler = nullptr;
void modelTesterHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category pointer may be null, so it is tested before the comparison. Reports of the
    // tester are collected here and not printed; cleanup() turns them into a failure.
    if (context.category && QByteArray(context.category) == "qt.modeltest") {
        if (!message.contains("childIndex != childIndex1"))
            ModelTesterReports << message;
        return;
    }
    PreviousHandler(type, context, message);
}

// Hands the window a repository without going through a file dialog. The pointer is simply stored,
// so a repository that was set before would not be deleted here.
class CLWindowUnderTest : public CLKalderMainWindow {
public:
    void setRepository(CLProtoModelRepository* r) { ModRep = r; }
};

} // namespace

// The standard units are read once and shared, while settings and collected reports are renewed
// for each test. Most tests hand sets made by userSet() and internalSet() to a dialog, work on it
// through the Dialog helper, and then compare three things: what the trees show, what the dialog's
// working copy holds, and that the caller's set stayed as it was.
class TestUnitPreferences : public QObject {
    Q_OBJECT

    std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> Units;
    std::unique_ptr<CLTestSettings> Settings;

    // The unit is looked up in the shared repository, so initTestCase() must have read it. The
    // fourth value fixes the prefix and is what the tree shows in its "Fix SI prefix" column.
    CLUnit unit(const char* group, const char* name, EnSIPrefixes prefix = noPrefix, bool fixed = false) const
    {
        return CLUnit(Units->unitGroup(group), name, prefix, fixed, false);
    }
    // Length branches that disagree below the parameter type, a shared temperature, a parameter
    // type without branches and one correlation-function branch.
    CLUnitPreferences userSet() const
    {
        CLUnitPreferences set;
        set.setName("User set");
        set.setNotes("Kilometres for widths.");
        const CLUnit km = unit("Length", "metre", kilo, true);
        const CLUnit angstrom = unit("Length", "angstrom");
        const CLUnit kelvin = unit("Temperature", "kelvin");
        // The last argument chooses the side: false adds to the ordinary parameters, true to those
        // of the correlation functions. The order of these calls matters, because unitOf() counts
        // branches in it: for "Length" 0 and 1 are the two widths and 2 is the cell edge.
        set.addBranch("Length", {"Wave", "pulse", "width", "x"}, &km, false);
        set.addBranch("Length", {"Wave", "pulse", "width", "y"}, &km, false);
        set.addBranch("Length", {"Crystal", "cell", "edge", "a"}, &angstrom, false);
        set.addBranch("Temperature", {"Crystal", "bath", "T", "value"}, &kelvin, false);
        // Indexing the map is enough to create the entry, with an empty list of branches.
        set.ParameterTypeBranches["Unused"];
        const CLUnit ms = unit("Time", "second", milli);
        set.addBranch("Time", {"Wave", "corr", "tau", "c"}, &ms, true);
        return set;
    }
    // Has the ordinary branches of userSet(), but with the metre throughout "Length", so that its
    // item can show a unit. It has no correlation-function branch, which leaves the second tree
    // empty when this set is loaded.
    CLUnitPreferences internalSet() const
    {
        CLUnitPreferences set;
        set.setName("Internal");
        const CLUnit m = unit("Length", "metre");
        const CLUnit degC = unit("Temperature", "degreeCelsius");
        set.addBranch("Length", {"Wave", "pulse", "width", "x"}, &m, false);
        set.addBranch("Length", {"Wave", "pulse", "width", "y"}, &m, false);
        set.addBranch("Length", {"Crystal", "cell", "edge", "a"}, &m, false);
        set.addBranch("Temperature", {"Crystal", "bath", "T", "value"}, &degC, false);
        return set;
    }
    // Takes the branch at the given position in the type's list and uses it as the key into the
    // map of units. In userSet(), ("Length", 2) is the ångström of the cell edge. The type must
    // exist, as at() throws otherwise, and the position must be below the number of branches. The
    // unit still belongs to the set.
    static const CLUnit* unitOf(const CLUnitPreferences* set, const char* type, std::size_t branch, bool corr = false)
    {
        const auto& branches = corr ? set->CorrFuncParameterTypeBranches : set->ParameterTypeBranches;
        const auto& units = corr ? set->CorrFuncTypeNamesUnits : set->TypeNamesUnits;
        const auto& list = branches.at(type);
        auto it = list.begin();
        std::advance(it, branch);
        return units.at(*it);
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void kalderVariant();
    void treesFollowTheBranchRule();
    void editingAUnitCell();
    void cellEditorOnlyInTheUnitColumn();
    void checkBoxes();
    void acceptCommitsAnOpenEditor();
    void notesAndSIButtons();
    void switchingSpecialSets();
    void resetAndSavedSets();
    void exportReadsBackEqual();
    void exportCancelledOrRefused();
    void mainWindowEditsTheRepository_data();
    void mainWindowEditsTheRepository();
    void mainWindowNeedsARepository();
};

void TestUnitPreferences::initTestCase()
{
    // Installed before the first dialog is made, so that no report of a model tester is missed.
    PreviousHandler = qInstallMessageHandler(modelTesterHandler);
    Units = readStandardUnits();
    QVERIFY(Units);
}

void TestUnitPreferences::init()
{
    Settings = std::make_unique<CLTestSettings>();
    // The reports are global, so those of one test would otherwise count against the next.
    ModelTesterReports.clear();
}

// Runs after each test and each data row, when the test's local dialogs are gone, so a report is
// charged to the test that caused it.
void TestUnitPreferences::cleanup() { QCOMPARE(ModelTesterReports, QStringList()); }

void TestUnitPreferences::kalderVariant()
{
    // The flag selects the variant: with true there are two special sets and the export, with
    // false also a "Default" set and the list of saved ones.
    Dialog d(true);
    QCOMPARE(d->windowTitle(), QString("Choose prefered units of parameter types."));
    QCOMPARE(d.specialTexts(), QStringList({"Internal", "User"}));
    QCOMPARE(d.currentSpecial(), QString("User"));
    // isHidden() is asked and not isVisible(), because the dialog is not shown in this test and
    // nothing in it would be visible.
    for (const char* hidden : {"SavedPreferencesGroupBox", "SaveUsingNamePushButton", "NameLineEdit",
                               "ResetToDefaultButton"})
        QVERIFY2(d.child<QWidget>(hidden)->isHidden(), hidden);
    QVERIFY(!d.child<QWidget>("ExportPushButton")->isHidden());
    for (int t = 0; t < 2; ++t) {
        QCOMPARE(d.tree(t)->columnCount(), 4);
        QStringList headers;
        for (int c = 0; c < 4; ++c)
            headers << d.tree(t)->headerItem()->text(c);
        QCOMPARE(headers, QStringList({"Parameter types", "Unit", "Fix SI prefix", "Allow centi hecto"}));
    }
    auto* tabs = d.child<QTabWidget>("TabWidget");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("Units of `normal' &parameters"));
    QCOMPARE(tabs->tabText(2), QString("&Notes"));

    CLUnitPreferences user = userSet(), internal = internalSet();
    // The sets are passed as user, default and internal. This variant has no "Default" entry, so
    // the tests pass the user's set in its place.
    d->addPreferences(&user, &user, &internal, true);
    QCOMPARE(d.currentSpecial(), QString("User"));
    // A different object with equal contents: the dialog works on a copy, so the caller's set can
    // still be restored after changes.
    QVERIFY(d->preferences() != &user);
    QVERIFY(*d->preferences() == user);

    Dialog other(false);
    QCOMPARE(other.specialTexts(), QStringList({"Internal", "User", "Default"}));
    QVERIFY(other.child<QWidget>("ExportPushButton")->isHidden());
    QVERIFY(!other.child<QWidget>("SavedPreferencesGroupBox")->isHidden());
    QVERIFY(!other.child<QWidget>("ResetToDefaultButton")->isHidden());
}

void TestUnitPreferences::treesFollowTheBranchRule()
{
    Dialog d(true);
    CLUnitPreferences user = userSet(), internal = internalSet();
    d->addPreferences(&user, &user, &internal, true);

    // "Length", "Temperature" and the branchless "Unused"; "Time" has a correlation-function
    // branch and belongs to the other tree.
    QCOMPARE(d.tree(0)->topLevelItemCount(), 3);
    // The length branches prefer different units: the parameter type shows none and is expanded.
    QTreeWidgetItem* length = d.item(0, {"Length"});
    QVERIFY(length);
    QCOMPARE(length->text(1), QString());
    QCOMPARE(length->data(1, Qt::UserRole).toInt(), -1);
    // An invalid value means that no box is drawn at all. checkState() would answer Qt::Unchecked
    // here too, so it could not tell a missing box from an empty one.
    QVERIFY(!length->data(2, Qt::CheckStateRole).isValid());
    QVERIFY(length->isExpanded());
    // Below it, the model type whose branches agree shows their unit with its check boxes.
    QTreeWidgetItem* wave = d.item(0, {"Length", "Wave"});
    QCOMPARE(wave->text(1), QString("km"));
    QCOMPARE(wave->checkState(2), Qt::Checked);
    QCOMPARE(wave->checkState(3), Qt::Unchecked);
    QTreeWidgetItem* x = d.item(0, {"Length", "Wave", "pulse", "width", "x"});
    QVERIFY(x);
    QCOMPARE(x->text(1), QString("km"));
    // A leaf carries data in column 0, which ties it to its branch.
    QVERIFY(x->data(0, Qt::UserRole).isValid());
    // A unit without SI prefixes shows no check boxes.
    QTreeWidgetItem* crystal = d.item(0, {"Length", "Crystal"});
    QCOMPARE(crystal->text(1), QString("Å"));
    QVERIFY(!crystal->data(2, Qt::CheckStateRole).isValid());
    QVERIFY(!crystal->data(3, Qt::CheckStateRole).isValid());
    QCOMPARE(d.item(0, {"Temperature"})->text(1), QString("K"));
    // A parameter type without branches shows nothing and opens no editor.
    QTreeWidgetItem* unused = d.item(0, {"Unused"});
    QCOMPARE(unused->childCount(), 0);
    QCOMPARE(unused->text(1), QString());
    QVERIFY(!d.openEditor(unused));
    // The correlation-function tree has its own branches.
    QCOMPARE(d.tree(1)->topLevelItemCount(), 1);
    QCOMPARE(d.item(1, {"Time"})->text(1), QString("ms"));

    // A refresh keeps the structure and the rule.
    d->refreshItems();
    QCOMPARE(d.item(0, {"Length"})->text(1), QString());
    QCOMPARE(d.item(0, {"Length", "Wave"})->text(1), QString("km"));
    QCOMPARE(d.item(0, {"Length", "Crystal"})->text(1), QString("Å"));
}

void TestUnitPreferences::editingAUnitCell()
{
    Dialog d(true);
    CLUnitPreferences user = userSet(), internal = internalSet();
    d->addPreferences(&user, &user, &internal, true);
    QTreeWidgetItem* length = d.item(0, {"Length"});

    // The same unit again changes nothing: the set keeps its very unit objects.
    QTreeWidgetItem* wave = d.item(0, {"Length", "Wave"});
    // Pointers are compared later and not values, so replacing the unit by an equal one would be
    // noticed too.
    const CLUnit* before = unitOf(d->preferences(), "Length", 0);
    CLPhysicalUnitComboBox* editor = d.openEditor(wave);
    QVERIFY(editor);
    QCOMPARE(editor->currentUnit()->current(), std::string("metre"));
    QCOMPARE(editor->currentUnit()->currentSIPrefix(), kilo);
    // One editor at a time.
    d->onItemDoubleClicked(length, 1);
    QVERIFY(!d.tree(0)->itemWidget(length, 1));
    // Return pressed in the unit box closes the editor through the same path as a user would.
    QTest::keyClick(editor->findChild<CLPrefixUnitComboBox*>("UnitBox"), Qt::Key_Return);
    QVERIFY(!d.tree(0)->itemWidget(wave, 1));
    QCOMPARE(unitOf(d->preferences(), "Length", 0), before);

    // The disagreeing parameter type starts from its first leaf; the choice reaches every branch.
    editor = d.openEditor(length);
    QVERIFY(editor);
    QCOMPARE(editor->currentUnit()->current(), std::string("metre"));
    Dialog::choose(editor, "parsec", mega);
    editor->onEditingFinished();
    // Branch 2, the cell edge in ångström, is included: an edit of the parameter type overrides
    // branches that differed before.
    for (std::size_t b = 0; b < 3; ++b) {
        const CLUnit* u = unitOf(d->preferences(), "Length", b);
        QCOMPARE(u->current(), std::string("parsec"));
        QCOMPARE(u->currentSIPrefix(), mega);
    }
    QCOMPARE(length->text(1), QString("Mpc"));
    QCOMPARE(d.item(0, {"Length", "Crystal", "cell", "edge", "a"})->text(1), QString("Mpc"));
    // The branches agree again, so the item gets back the boxes it lacked while they differed.
    QVERIFY(length->data(2, Qt::CheckStateRole).isValid());
    // The caller's set is untouched, and so is the other parameter type.
    QCOMPARE(unitOf(&user, "Length", 0)->current(), std::string("metre"));
    QCOMPARE(d.item(0, {"Temperature"})->text(1), QString("K"));

    // Selecting another item commits the open editor.
    QTreeWidgetItem* bath = d.item(0, {"Temperature", "Crystal"});
    editor = d.openEditor(bath);
    Dialog::choose(editor, "degreeCelsius");
    // Any other item would do; what counts is that the current item changes while the editor is
    // open.
    d.tree(0)->setCurrentItem(d.item(0, {"Unused"}));
    QVERIFY(!d.tree(0)->itemWidget(bath, 1));
    QCOMPARE(unitOf(d->preferences(), "Temperature", 0)->current(), std::string("degreeCelsius"));
    QCOMPARE(d.item(0, {"Temperature"})->text(1), QString("°C"));
    // The degree Celsius takes no SI prefix, so the boxes that the kelvin allowed disappear.
    QVERIFY(!d.item(0, {"Temperature"})->data(2, Qt::CheckStateRole).isValid());

    // The correlation-function tree edits the correlation-function branches.
    editor = d.openEditor(d.item(1, {"Time"}));
    Dialog::choose(editor, "hour");
    editor->onEditingFinished();
    // The last argument makes unitOf() read the correlation-function side of the set.
    QCOMPARE(unitOf(d->preferences(), "Time", 0, true)->current(), std::string("hour"));
    QCOMPARE(d.item(1, {"Time"})->text(1), QString("h"));
}

void TestUnitPreferences::cellEditorOnlyInTheUnitColumn()
{
    Dialog d(true);
    CLUnitPreferences user = userSet(), internal = internalSet();
    d->addPreferences(&user, &user, &internal, true);
    QTreeWidgetItem* wave = d.item(0, {"Length", "Wave"});
    // Columns 0, 2 and 3 are the name and the two check boxes. All four cells are looked at each
    // time, so an editor in the wrong column would be found as well.
    for (int column : {0, 2, 3}) {
        d->onItemDoubleClicked(wave, column);
        for (int c = 0; c < 4; ++c)
            QVERIFY(!d.tree(0)->itemWidget(wave, c));
    }
    // A null item has to be ignored, and the next line shows that the refused clicks did not stop
    // the unit column from being edited.
    d->onItemDoubleClicked(nullptr, 1);
    QVERIFY(d.openEditor(wave));
}

void TestUnitPreferences::checkBoxes()
{
    Dialog d(true);
    CLUnitPreferences user = userSet(), internal = internalSet();
    d->addPreferences(&user, &user, &internal, true);
    QTreeWidgetItem* wave = d.item(0, {"Length", "Wave"});
    // Changing the state by code emits the tree's item change just as a click does. The box on
    // "Wave" stands for both width branches, so both lose the fixed prefix and the leaves below
    // are redrawn.
    wave->setCheckState(2, Qt::Unchecked);
    for (std::size_t b = 0; b < 2; ++b)
        QVERIFY(!unitOf(d->preferences(), "Length", b)->hasFixedPrefix());
    QCOMPARE(d.item(0, {"Length", "Wave", "pulse", "width", "y"})->checkState(2), Qt::Unchecked);
    // A leaf stands for a single branch, here number 1, so branch 0 must keep its setting.
    d.item(0, {"Length", "Wave", "pulse", "width", "y"})->setCheckState(3, Qt::Checked);
    QVERIFY(unitOf(d->preferences(), "Length", 1)->isCentiHectoAllowed());
    QVERIFY(!unitOf(d->preferences(), "Length", 0)->isCentiHectoAllowed());
    // The branches no longer agree, so their common item shows no unit and no check boxes.
    QCOMPARE(wave->text(1), QString());
    QVERIFY(!wave->data(3, Qt::CheckStateRole).isValid());
    QCOMPARE(unitOf(&user, "Length", 0)->hasFixedPrefix(), true);
}

void TestUnitPreferences::acceptCommitsAnOpenEditor()
{
    CLUnitPreferences user = userSet(), internal = internalSet();
    {
        Dialog d(true);
        d->addPreferences(&user, &user, &internal, true);
        // The editor is left open on purpose: pressing OK has to take over its choice before the
        // dialog closes.
        Dialog::choose(d.openEditor(d.item(0, {"Temperature"})), "degreeFahrenheit");
        d.click("OkButton");
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(unitOf(d->preferences(), "Temperature", 0)->current(), std::string("degreeFahrenheit"));
    }
    {
        Dialog d(true);
        d->addPreferences(&user, &user, &internal, true);
        // The same open editor with Cancel must not keep the dialog from being rejected.
        Dialog::choose(d.openEditor(d.item(0, {"Temperature"})), "degreeFahrenheit");
        d.click("CancelButton");
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }
}

void TestUnitPreferences::notesAndSIButtons()
{
    Dialog d(true);
    CLUnitPreferences user = userSet(), internal = internalSet();
    d->addPreferences(&user, &user, &internal, true);
    auto* notes = d.child<QTextEdit>("NotesTextEdit");
    QCOMPARE(notes->toPlainText(), QString("Kilometres for widths."));
    notes->setPlainText("Ångström units are welcome.");
    // The working copy follows the text box at once, with no button pressed, and holds the text as
    // UTF-8.
    QCOMPARE(d->preferences()->notes(), std::string("Ångström units are welcome."));
    QCOMPARE(user.notes(), std::string("Kilometres for widths."));

    // The ångström is no SI unit; the kelvin and the metre are, and stay.
    QVERIFY(!d->savedUnitPreferencesChanged());
    d.click("SIAcceptablePushButton");
    // Branch 2 is the cell edge in ångström. The kilometres of branch 0 keep even their prefix.
    QCOMPARE(unitOf(d->preferences(), "Length", 2)->current(), std::string("metre"));
    QCOMPARE(unitOf(d->preferences(), "Length", 0)->currentSIPrefix(), kilo);
    QCOMPARE(unitOf(d->preferences(), "Temperature", 0)->current(), std::string("kelvin"));
    QVERIFY(d->savedUnitPreferencesChanged());
    // Just the last letter is compared, since the prefix picked for the new unit does not matter
    // to this test.
    QCOMPARE(d.item(0, {"Length", "Crystal"})->text(1).right(1), QString("m"));

    CLUnitPreferences hours;
    const CLUnit h = unit("Time", "hour");
    hours.addBranch("Time", {"M", "o", "p", "c"}, &h, false);
    // The same dialog is given new sets; they replace the working copy along with the earlier
    // changes.
    d->addPreferences(&hours, &hours, &internal, true);
    d.click("UseSIPushButton");
    QCOMPARE(unitOf(d->preferences(), "Time", 0)->current(), std::string("second"));
    // Nothing left to change: nothing is refreshed or marked.
    d.click("SIUnsanctionedPushButton");
    // The hour became the second, shown with the prefix kilo: 1 h is 3600 s or 3.6 ks. The click
    // before found no unit to change and must leave that text as it is.
    QCOMPARE(d.item(0, {"Time"})->text(1), QString("ks"));
}

void TestUnitPreferences::switchingSpecialSets()
{
    Dialog d(true);
    CLUnitPreferences user = userSet(), internal = internalSet();
    d->addPreferences(&user, &user, &internal, true);
    Dialog::choose(d.openEditor(d.item(0, {"Temperature"})), "degreeFahrenheit");
    // Ends the open editor's choice without closing the dialog, so there is a change that the
    // switch below can discard.
    d->onUnitChanged();
    QCOMPARE(unitOf(d->preferences(), "Temperature", 0)->current(), std::string("degreeFahrenheit"));

    // Row 0 is "Internal" and row 1 "User", as kalderVariant() checks.
    d.Special->setCurrentRow(0);
    QCOMPARE(d.currentSpecial(), QString("Internal"));
    QVERIFY(*d->preferences() == internal);
    QCOMPARE(d.item(0, {"Length"})->text(1), QString("m"));
    // The internal set has no correlation-function branches, so items of the former set must not
    // stay behind.
    QCOMPARE(d.tree(1)->topLevelItemCount(), 0);
    // "User" brings back the caller's set, without the changes made meanwhile.
    d.Special->setCurrentRow(1);
    QVERIFY(*d->preferences() == user);
    QCOMPARE(d.item(0, {"Temperature"})->text(1), QString("K"));
    QCOMPARE(d.tree(1)->topLevelItemCount(), 1);
    QCOMPARE(d.child<QTextEdit>("NotesTextEdit")->toPlainText(), QString("Kilometres for widths."));
}

void TestUnitPreferences::resetAndSavedSets()
{
    // Message boxes block the click that opens them, so this object answers them and records each
    // one in seen().
    CLModalAnswerer answerer;
    Dialog d(false);
    CLUnitPreferences user = userSet(), internal = internalSet(), defaults = internalSet();
    defaults.setName("Default set");
    d->addPreferences(&user, &defaults, &internal, true);
    QCOMPARE(d.currentSpecial(), QString("User"));

    d.click("ResetToDefaultButton");
    QCOMPARE(d.currentSpecial(), QString("Default"));
    QVERIFY(*d->preferences() == defaults);
    d.Special->setCurrentRow(1);
    QVERIFY(*d->preferences() == user);

    auto* name = d.child<QLineEdit>("NameLineEdit");
    // The name field is still empty: the dialog explains this and saves nothing.
    d.click("SaveUsingNamePushButton");
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("information"));
    QCOMPARE(answerer.seen().first().Text,
             QString("<html>In order to save unit preferences,\n you should give a proper name. </html>"));
    QVERIFY(d->savedUnitPreferencesChanged() == false);

    name->setText("widths");
    d.click("SaveUsingNamePushButton");
    // Two blanks count as a name; it is the empty text that is refused.
    name->setText("  ");
    d.click("SaveUsingNamePushButton");
    QCOMPARE(d.savedTexts(), QStringList({"widths", "  "}));
    QVERIFY(d->savedUnitPreferencesChanged());
    QCOMPARE(d->savedUnitPreferences()->size(), std::size_t(2));
    QCOMPARE(d->savedUnitPreferences()->at("widths")->name(), std::string("widths"));
    QCOMPARE(d.Saved->item(0)->toolTip(), QString("<html>Kilometres for widths.</html>"));

    // Overwriting asks; No keeps the old set, Yes replaces it in its place.
    d.child<QTextEdit>("NotesTextEdit")->setPlainText("changed");
    name->setText("widths");
    answerer.clear();
    // The answer has to be given before the click, because the click returns only after the
    // question has been answered.
    answerer.pressButton(QMessageBox::No);
    d.click("SaveUsingNamePushButton");
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("question"));
    QCOMPARE(answerer.seen().first().Text, QString("<html>Do you want to overwrite widths?</html>"));
    QCOMPARE(d->savedUnitPreferences()->at("widths")->notes(), std::string("Kilometres for widths."));
    answerer.pressButton(QMessageBox::Yes);
    d.click("SaveUsingNamePushButton");
    QCOMPARE(d->savedUnitPreferences()->at("widths")->notes(), std::string("changed"));
    // The overwritten set keeps its row, and no second entry appears for the same name.
    QCOMPARE(d.savedTexts(), QStringList({"widths", "  "}));
    QCOMPARE(d.Saved->item(0)->toolTip(), QString("<html>changed</html>"));

    // Choosing a saved set loads it and leaves no special set current.
    d.Saved->setCurrentRow(1);
    QVERIFY(!d.Special->currentItem());
    QCOMPARE(d->preferences()->name(), std::string("  "));
    QCOMPARE(d->preferences()->notes(), std::string("Kilometres for widths."));

    // Saving over a chosen set keeps it under the name it was saved as.
    d.Special->setCurrentRow(0);
    QVERIFY(!d.Saved->currentItem());
    // Selecting an item does not make it the current one, so the saved set is not loaded and the
    // working copy stays the internal set. That is what gets written over "widths".
    d.Saved->item(0)->setSelected(true);
    d.click("SavePushButton");
    CLUnitPreferences* widths = d->savedUnitPreferences()->at("widths");
    QCOMPARE(widths->name(), std::string("widths"));
    // The saved set is the internal one in everything but its name, which must stay equal to its
    // key in the map.
    CLUnitPreferences expected = internal;
    expected.setName("widths");
    QVERIFY(*widths == expected);

    // Deleting the selected sets.
    d.Saved->clearSelection();
    d.Saved->item(1)->setSelected(true);
    d.click("DeletePushButton");
    QCOMPARE(d.savedTexts(), QStringList({"widths"}));
    // Deleting must take the set out of the map as well as out of the list, or it would come back
    // at the next filling.
    QCOMPARE(d->savedUnitPreferences()->count("  "), std::size_t(0));

    // Sets handed over by the owner fill the list by name; empty entries are dropped.
    (*d->savedUnitPreferences())["b"] = new CLUnitPreferences(user);
    (*d->savedUnitPreferences())["b"]->setName("b");
    (*d->savedUnitPreferences())["a"] = nullptr;
    d->setSavedPreferences();
    // The map is ordered by key, so "b" comes before "widths" although it was added later. The
    // null entry "a" is removed from the map itself.
    QCOMPARE(d.savedTexts(), QStringList({"b", "widths"}));
    QCOMPARE(d->savedUnitPreferences()->count("a"), std::size_t(0));

    // Notes of megabytes: the tool tip draws only their beginning, the set keeps them whole.
    const std::string line = "Kilometres for <b>widths</b> of every kind.\n";
    std::string notes;
    // Stops at the first size of at least 2097152 bytes. The line has 44 bytes, so that is 47663
    // lines or 2097172 bytes.
    while (notes.size() < (2u << 20))
        notes += line;
    (*d->savedUnitPreferences())["b"]->setNotes(notes);
    d->setSavedPreferences();
    const QString tip = d.Saved->item(0)->toolTip();
    QVERIFY(tip.startsWith("<html>Kilometres for <b>widths</b>"));
    QVERIFY(tip.endsWith(QString(QChar(0x2026)) + "</html>"));
    // The allowance of 20 covers what surrounds the cut text: 6 characters for the opening tag, 7
    // for the closing one and 1 for the ellipsis make 14.
    QVERIFY(tip.size() <= CLFreeTextEditLink::MostDrawnCharacters + 20);
    QCOMPARE((*d->savedUnitPreferences())["b"]->notes(), notes);
}

void TestUnitPreferences::exportReadsBackEqual()
{
    QTemporaryDir dir;
    CLModalAnswerer answerer;
    Dialog d(true);
    CLUnitPreferences user = userSet(), internal = internalSet();
    d->addPreferences(&user, &user, &internal, true);
    Dialog::choose(d.openEditor(d.item(0, {"Temperature"})), "degreeCelsius");
    // Commits the choice to the working copy; OK has not been pressed when the export runs.
    d->onUnitChanged();
    // The name is given without a suffix; the export has to add ".upr", as the file opened below
    // shows.
    answerer.fillFileName(dir.filePath("widths"));
    d.click("ExportPushButton");
    // No answer left over means that the file dialog really did appear and took the name.
    QCOMPARE(answerer.pendingAnswers(), 0);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("file"));
    boost::nowide::ifstream in(dir.filePath("widths.upr").toUtf8().constData());
    QVERIFY(in.good());
    // Reading needs the same unit repository, in which the names in the file are looked up.
    CLUnitPreferences read(in, Units.get());
    QCOMPARE(QString::fromStdString(read.readError()), QString());
    // The export writes the working copy as it stands, changes not yet accepted included.
    QVERIFY(read == *d->preferences());
    QCOMPARE(unitOf(&read, "Temperature", 0)->current(), std::string("degreeCelsius"));
    // The folder holds the exported file and nothing else, so no temporary file may be left
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"widths.upr"}));
}

void TestUnitPreferences::exportCancelledOrRefused()
{
    QTemporaryDir dir;
    CLModalAnswerer answerer;
    Dialog d(true);
    CLUnitPreferences user = userSet(), internal = internalSet();
    d->addPreferences(&user, &user, &internal, true);

    answerer.cancelFileDialog();
    d.click("ExportPushButton");
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());

    // A folder that passes the name checks but takes no new file, not even from root: the failed
    // write is told, not taken for success, and the name is asked again.
    if (!QFileInfo("/proc").isDir())
        QSKIP("needs /proc");
    const QString refused = "/proc/orvane-unit-preferences";
    answerer.clear();
    // Two answers are queued: the name that cannot be written, then a cancel for the dialog that
    // asks again. Without the second, the repeated question would have no answer.
    answerer.fillFileName(refused);
    answerer.cancelFileDialog();
    d.click("ExportPushButton");
    QCOMPARE(answerer.pendingAnswers(), 0);
    QStringList kinds;
    for (const auto& seen : answerer.seen())
        kinds << seen.Kind;
    // The order tells the whole course: name asked, failure reported, name asked again and
    // cancelled.
    QCOMPARE(kinds, QStringList({"file", "critical", "file"}));
    const QString told = answerer.seen()[1].Text;
    QVERIFY2(told.startsWith("<html>The unit preferences could not be written to <i>" + refused + ".upr</i>"),
             qPrintable(told));
    QVERIFY(!QFileInfo::exists(refused + ".upr"));

    // Without a working copy there is nothing to export.
    d->addPreferences(nullptr, nullptr, nullptr, false);
    QVERIFY(!d->preferences());
    answerer.clear();
    d.click("ExportPushButton");
    QCOMPARE(answerer.seen().size(), 0);
}

void TestUnitPreferences::mainWindowEditsTheRepository_data()
{
    QTest::addColumn<bool>("withDefaults");
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true << true;
    QTest::newRow("rejected") << true << false;
    // Here the repository has no preferences of its own, so the dialog has to start from those it
    // generates.
    QTest::newRow("built-in preferences accepted") << false << true;
}

void TestUnitPreferences::mainWindowEditsTheRepository()
{
    QFETCH(bool, withDefaults);
    QFETCH(bool, accept);

    boost::nowide::ifstream in(ORVANE_SOURCE_DIR "/Repositories/vendor/StandardModelTypes/StandardModelTypes.mrp");
    // A plain pointer, because the window takes the repository over further down.
    auto* rep = new CLProtoModelRepository(in, ORVANE_SOURCE_DIR "/Repositories", Units.get());
    QCOMPARE(QString::fromStdString(rep->readError()), QString());
    if (!withDefaults)
        rep->setDefaultUnitPreferences(nullptr);
    CLUnitPreferences builtIn;
    rep->generateInternalUnitPreferences(builtIn);
    QVERIFY(!builtIn.TypeNamesUnits.empty());
    // A copy taken before the edit, as accepting changes the repository's own set.
    const CLUnitPreferences before = withDefaults ? *rep->defaultUnitPreferences() : builtIn;

    std::unique_ptr<CLWindowUnderTest> w;
    {
        CLModalAnswerer answerer; // the test folder has no inventory
        w.reset(new CLWindowUnderTest());
    }
    w->setRepository(rep); // the window owns it now

    bool seen = false;
    CLUnitPreferences shown;
    // Waits for the dialog to be shown, then answers it.
    QTimer poll;
    // editUnitPreferences() blocks in the dialog's own event loop. The timer keeps firing inside
    // that loop, so it can find the dialog and press a button in it.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CLUnitPreferencesDialog* open = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<CLUnitPreferencesDialog*>(top); d && d->isVisible())
                open = d;
        if (!open)
            return;
        // Stopped before the answer, so that the timer does not act on the dialog a second time
        // while it closes.
        poll.stop();
        if (open != QApplication::activeModalWidget()) {
            // Not modal: end it anyway, so that the test fails instead of waiting.
            open->reject();
            return;
        }
        seen = true;
        // Copied before the notes are changed, since the dialog and its working copy are out of
        // reach once the edit has returned.
        shown = *open->preferences();
        QVERIFY(open->windowFlags() & Qt::WindowStaysOnTopHint);
        auto* notes = open->findChild<QTextEdit*>("NotesTextEdit");
        notes->setPlainText("Edited in the dialog.");
        open->findChild<QPushButton*>(accept ? "OkButton" : "CancelButton")->click();
    });
    poll.start();
    w->editUnitPreferences();
    // Without this flag the test could pass for a window that opened no dialog, as the set shown
    // would not have been looked at.
    QVERIFY(seen);
    QVERIFY(shown == before);
    if (accept) {
        QVERIFY(rep->defaultUnitPreferences());
        QCOMPARE(rep->defaultUnitPreferences()->notes(), std::string("Edited in the dialog."));
        // The notes are the one difference allowed; all units must come back as they were.
        CLUnitPreferences expected = before;
        expected.setNotes("Edited in the dialog.");
        QVERIFY(*rep->defaultUnitPreferences() == expected);
    } else {
        // Cancel has to discard the notes, which had already reached the working copy.
        QVERIFY(*rep->defaultUnitPreferences() == before);
    }
}

void TestUnitPreferences::mainWindowNeedsARepository()
{
    std::unique_ptr<CLWindowUnderTest> w;
    {
        CLModalAnswerer answerer;
        w.reset(new CLWindowUnderTest());
    }
    // A second object, so that seen() holds the message of the edit alone and not those that came
    // up while the window was being made.
    CLModalAnswerer answerer;
    w->editUnitPreferences();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("warning"));
    QCOMPARE(answerer.seen().first().Text,
             QString("<html>To edit the unit preferences you need to open a model type repository first.</html>"));
}

QTEST_MAIN(TestUnitPreferences)
#include "tst_unitpreferences.moc"
