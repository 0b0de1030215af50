// The model type list's requests to the main window: new, clone, rename, remove, export, groups
// and marks, and the routing of model types to their one form each.
#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
#include "ModelKalderForm.h"
#include "PartitionTreeView.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNot.h"
#include "TestSettings.h"
#include "stringConstants.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>
#include <memory>

using namespace QOrvaneNamespace;

// Stands in for the model type list: records what the main window asks of it.
class CLListStandIn : public QWidget {
    Q_OBJECT
public:
    // Kept in order of arrival and compared as a whole list, so a doubled or unexpected request
    // fails a test just as a lost one does.
    QStringList Calls;
public Q_SLOTS:
    void fRemoveModelType(std::string thisOne) { Calls << "remove " + fromStdString(thisOne); }
    void updateOutDatedInformation(std::string thisOne, bool on)
    {
        // The flag is written as a number: true gives "outdated Pendulum 1" and false gives
        // "outdated Pendulum 0", the texts marks() compares with.
        Calls << QString("outdated %1 %2").arg(fromStdString(thisOne)).arg(on);
    }
};

namespace {

// The titles come in the order of modelTypeForms(), and the tests compare that order as well: the
// form opened first is expected first.
QStringList formTitles(const CLOpenSaveWindow& w)
{
    QStringList titles;
    for (CLModelKalderForm* f : w.modelTypeForms())
        titles << f->windowTitle();
    return titles;
}

// "group:member,member" for every group, in name order.
QString groupsOf(const CLProtoModelRepository* rep)
{
    QStringList out;
    for (const auto& g : rep->ModelTypeGroups) {
        QStringList members;
        // Members stay in their stored order, so a member appended to a group is expected at the
        // end of its list.
        for (const std::string& m : g.second->Members)
            members << fromStdString(m);
        out << fromStdString(g.first) + ":" + members.join(",");
    }
    // A repository without groups gives an empty string, which is what the "ungroup" row expects.
    return out.join(";");
}

std::unique_ptr<CLOpenSaveWindow> openWindow(CLListStandIn** list = nullptr)
{
    std::unique_ptr<CLOpenSaveWindow> w(new CLOpenSaveWindow);
    w->fModelTypeRepositoryOpen(w->modelTypeRepositoryFile());
    CLListStandIn* standIn = new CLListStandIn;
    w->setModelTypeListForTest(standIn);
    if (list)
        *list = standIn;
    return w;
}

} // namespace

// Qt Test runs initTestCase() first and then the slots in declared order, calling a test once for
// each row of its _data() function. Each call makes its own window, so no row sees the model
// types, forms or counter of another.
class TestModelTypeCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void oneFormPerModelType();
    void newAndClone_data();
    void newAndClone();
    void rename_data();
    void rename();
    void remove_data();
    void remove();
    void exportThenImport();
    void groups_data();
    void groups();
    void groupingWithoutRepository();
    void marks();
    void formSignalsReachTheWindow();
    void formShowsTheModelTypeSettings();

private:
    // Held by the test object, so the settings made in initTestCase() stay in place until the last
    // test has run.
    std::unique_ptr<CLTestSettings> Settings;
};

void TestModelTypeCommands::initTestCase()
{
    Settings.reset(new CLTestSettings);
    // By default Qt asks the application to quit when its last visible window closes, and these
    // tests show, close and destroy windows between rows.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Checks the lookup behind showProtoModel(): a bound form is reused, also when minimized, while
// closed and unbound forms do not count as a model type's form.
void TestModelTypeCommands::oneFormPerModelType()
{
    auto w = openWindow();
    w->show();
    w->showProtoModel("Pendulum");
    w->showProtoModel("Pendulum");
    QCOMPARE(w->modelTypeForms().size(), 1);
    CLModelKalderForm* form = w->modelTypeForms().first();
    // Pointers are compared, so the form has to edit the repository's own model type and not a
    // copy of it.
    QCOMPARE(form->definedProtoModel(), w->modRep()->modelType("Pendulum"));
    QCOMPARE(form->windowTitle(), QString("Pendulum - Model Type Editor"));
    QCOMPARE(form->windowIcon().isNull(), false);
    // This attribute is what turns the close() further down into a deletion of the form.
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    form->showMinimized();
    w->showProtoModel("Pendulum");
    QCOMPARE(w->modelTypeForms().size(), 1);
    QVERIFY(!form->isMinimized());
    w->showProtoModel("DecayChain");
    // An unknown name has to leave no form behind, which the list of exactly two titles below
    // confirms.
    w->showProtoModel("NoSuchModelType");
    QCOMPARE(formTitles(*w), QStringList({"Pendulum - Model Type Editor", "DecayChain - Model Type Editor"}));

    // A closed form is looked for no more; showing again makes a new one.
    QPointer<CLModelKalderForm> closed = form;
    form->close();
    // A form that deletes itself on close does so through a deferred delete event. No event loop
    // runs here, so the event has to be delivered by hand before the guarded pointer can turn
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    w->showProtoModel("Pendulum");
    // The DecayChain form that stayed open and the new Pendulum form make two.
    QCOMPARE(w->modelTypeForms().size(), 2);

    // An unbound form is no model type's form.
    CLModelKalderForm* unbound = w->newModelTypeEditor();
    QVERIFY(!unbound->definedProtoModel());
    QVERIFY(unbound->VirtualClassComboBox->count() == 0);
    w->showProtoModel("DecayChain");
    // Two bound forms and the unbound one make three. A fourth would mean that the DecayChain form
    // was not found again past the unbound form.
    QCOMPARE(w->modelTypeForms().size(), 3);

    // No repository was opened in this window, so there is nothing to look the name up in and no
    // form may appear.
    CLOpenSaveWindow empty;
    empty.showProtoModel("Pendulum");
    QVERIFY(empty.forms().isEmpty());
}

void TestModelTypeCommands::newAndClone_data()
{
    QTest::addColumn<QString>("source"); // empty: a new model type
    QTest::addColumn<bool>("added");
    QTest::newRow("new") << "" << true;
    QTest::newRow("clone") << "Pendulum" << true;
    QTest::newRow("clone of an unknown model type") << "Nope" << false;
}

// Runs each command twice, because the second round shows that the counter moves on and that the
// second automatic name differs from the first.
void TestModelTypeCommands::newAndClone()
{
    QFETCH(QString, source);
    QFETCH(bool, added);
    auto w = openWindow();
    QSignalSpy changed(w.get(), &CLKalderMainWindow::modelTypesMayBeChanged);
    const size_t before = w->modRep()->ModelTypeMap.size();
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        // The expected name is worked out beforehand on a local copy of the counter. The call
        // receives the counter's address, and the window's own counter must not move before the
        // command itself runs.
        long counter = w->modelTypeCounter();
        const std::string automatic = w->modRep()->giveAutomaticModelTypeName(&counter);
        if (source.isEmpty())
            w->addNewProtoModel();
        else
            w->cloneProtoModel(toUtf8StdString(source));
        if (!added)
            break;
        names << fromStdString(automatic);
        CLProtoModel* stored = w->modRep()->modelType(automatic);
        QVERIFY2(stored, automatic.c_str());
        // One step for each model type made: the counter reads 1 after the first round and 2 after
        // the second.
        QCOMPARE(w->modelTypeCounter(), long(i + 1));
        // The newest form is the last in the list, and it has to be bound to the model type just
        // stored.
        QCOMPARE(w->modelTypeForms().last()->definedProtoModel(), stored);
        if (source.isEmpty()) {
            QVERIFY(stored->treeRoot());
            QCOMPARE(stored->treeRoot()->name(), std::string("scheme"));
            // Both partitions with their rest category, shown by the form's trees.
            CLModelKalderForm* form = w->modelTypeForms().last();
            // Pairs each tree with its partition: PartitionTreeView with the real one,
            // IntegerPartitionTreeView with the one for which isReal() is false.
            for (CLPartitionTreeView* tree : {form->PartitionTreeView, form->IntegerPartitionTreeView}) {
                const CLPartition* p = tree == form->PartitionTreeView ? stored->Partition : stored->intPartition;
                QVERIFY(p && p->isReal() == (tree == form->PartitionTreeView));
                QVERIFY(p->Categories.empty() && p->TheRest);
                // With no categories the rest category is the only row, shown as "UnCategorized".
                QCOMPARE(tree->model()->rowCount(), 1);
                QCOMPARE(tree->model()->index(0, 0).data().toString(), QString("UnCategorized"));
            }
        } else {
            // The expectation is a copy of the source with only the name changed, so the
            // comparison fails if the clone lost or altered anything that operator== looks at.
            CLProtoModel expected;
            expected.copyProtoModel(*w->modRep()->modelType(toUtf8StdString(source)));
            expected.setName(automatic);
            QVERIFY(*stored == expected);
        }
    }
    QCOMPARE(w->modRep()->ModelTypeMap.size(), before + (added ? 2 : 0));
    // The change signal has to come once for each model type made and not at all for the refused
    // clone.
    QCOMPARE(changed.size(), added ? 2 : 0);
    QCOMPARE(w->modelTypeForms().size(), added ? 2 : 0);
    if (added) {
        QCOMPARE(names.size(), 2);
        QVERIFY(names.at(0) != names.at(1));
        QCOMPARE(formTitles(*w), QStringList({names.at(0) + " - Model Type Editor", names.at(1) + " - Model Type Editor"}));
    } else {
        // A refused clone uses up no number, so the next automatic name is not affected by it.
        QCOMPARE(w->modelTypeCounter(), 0L);
    }

    // Without a model type repository nothing is made.
    CLOpenSaveWindow empty;
    empty.addNewProtoModel();
    empty.cloneProtoModel("Pendulum");
    QCOMPARE(empty.modelTypeCounter(), 0L);
    QVERIFY(empty.forms().isEmpty());
}

void TestModelTypeCommands::rename_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << "Pendulum" << "Pendel" << true;
    QTest::newRow("name taken") << "Pendulum" << "DecayChain" << false;
    // The name begins with a digit and also holds a space.
    QTest::newRow("illegal name") << "Pendulum" << "1 Pendel" << false;
    QTest::newRow("unknown model type") << "Nope" << "Pendel" << false;
}

void TestModelTypeCommands::rename()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, accepted);
    CLListStandIn* list = nullptr;
    auto w = openWindow(&list);
    w->showProtoModel("Pendulum");
    w->showProtoModel("DecayChain");
    // Taken before the rename, so the checks below can tell that the same object is kept under its
    // new name and was not replaced by a copy.
    CLProtoModel* model = w->modRep()->modelType("Pendulum");
    // Disabled by hand so that the window's answer can be seen: an accepted rename enables the
    // list again, a refused one leaves it disabled.
    list->setEnabled(false);
    w->changeModelTypeName(toUtf8StdString(from), toUtf8StdString(to));
    if (accepted) {
        QCOMPARE(w->modRep()->modelType(toUtf8StdString(to)), model);
        QVERIFY(!w->modRep()->modelType("Pendulum"));
        QCOMPARE(formTitles(*w), QStringList({to + " - Model Type Editor", "DecayChain - Model Type Editor"}));
        QVERIFY(list->isEnabled());
    } else {
        QCOMPARE(w->modRep()->modelType("Pendulum"), model);
        QCOMPARE(formTitles(*w), QStringList({"Pendulum - Model Type Editor", "DecayChain - Model Type Editor"}));
        QVERIFY(!list->isEnabled());
    }
    // The form is still found by the model type's current name.
    w->showProtoModel(toUtf8StdString(accepted ? to : from));
    // A form that kept its old name would not be found, and a third would open. In the unknown row
    // the name asked for is "Nope", which opens nothing, so two is right there too.
    QCOMPARE(w->modelTypeForms().size(), 2);
}

void TestModelTypeCommands::remove_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("with an open form") << "Pendulum" << true;
    QTest::newRow("unknown model type") << "Nope" << false;
}

void TestModelTypeCommands::remove()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    CLListStandIn* list = nullptr;
    auto w = openWindow(&list);
    w->showProtoModel("Pendulum");
    w->showProtoModel("DecayChain");
    // A guarded pointer turns null when the form is deleted, so the test can ask about the form
    // without touching a dead object.
    QPointer<CLModelKalderForm> pendulumForm = w->modelTypeForms().first();
    const size_t before = w->modRep()->ModelTypeMap.size();
    list->setEnabled(false);
    w->removeProtoModel(toUtf8StdString(name));
    // The form went before its model type, at once.
    QCOMPARE(pendulumForm.isNull(), removed);
    QCOMPARE(w->modRep()->ModelTypeMap.size(), before - (removed ? 1 : 0));
    QCOMPARE(list->Calls, removed ? QStringList({"remove " + name}) : QStringList());
    // Unlike after a rename, the list is enabled again whether or not something was removed.
    QVERIFY(list->isEnabled());
    QCOMPARE(formTitles(*w).last(), QString("DecayChain - Model Type Editor"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w->modelTypeForms().size(), removed ? 1 : 2);
}

void TestModelTypeCommands::exportThenImport()
{
    CLModalAnswerer answerer;
    auto w = openWindow();
    const QString file = w->folder() + "exported.mdt";
    // The name is given without its ending while the file is looked for as "exported.mdt", so
    // saving has to append the ending.
    answerer.fillFileName(w->folder() + "exported");
    w->saveProtoModel("Pendulum");
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Title, QString("Please give a name for the model type file."));
    QCOMPARE(answerer.seen().first().Text, QString("model type file (*.mdt)"));
    QVERIFY(QFile::exists(file));

    w->fProtoModelOpen(file);
    // The name "Pendulum" is still taken by the original, so the imported model type is stored
    // with "_Loaded" appended.
    const CLProtoModel* imported = w->modRep()->modelType("Pendulum_Loaded");
    QVERIFY(imported);
    CLProtoModel expected;
    expected.copyProtoModel(*w->modRep()->modelType("Pendulum"));
    expected.setName("Pendulum_Loaded");
    QVERIFY(*imported == expected);

    // Cancelled, or an unknown model type: nothing is written.
    answerer.clear();
    answerer.cancelFileDialog();
    w->saveProtoModel("DecayChain");
    QCOMPARE(answerer.seen().size(), 1);
    w->saveProtoModel("Nope");
    // The count stays at one: an unknown model type is turned away before a file name is asked
    // for.
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(QDir(w->folder()).entryList({"*.mdt"}), QStringList({"exported.mdt"}));
}

// What args holds depends on the command: group takes the group name and then its members, add and
// remove take the model type and then the group, rename takes the old and then the new group name.
void TestModelTypeCommands::groups_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    const QString start = "Spectroscopy:HarmonicOscillator,DecayChain";
    // DecayChain is expected in both groups afterwards: grouping it under G does not take it out
    // of Spectroscopy.
    QTest::newRow("group") << "group" << QStringList({"G", "Pendulum", "DecayChain"})
                           << "G:Pendulum,DecayChain;" + start;
    // A group without a name is given one, here "A".
    QTest::newRow("group with empty name") << "group" << QStringList({"", "Pendulum"}) << "A:Pendulum;" + start;
    QTest::newRow("group without model types") << "group" << QStringList({"G"}) << start;
    QTest::newRow("empty group list") << "group" << QStringList() << start;
    QTest::newRow("add to group") << "add" << QStringList({"Pendulum", "Spectroscopy"})
                                  << start + ",Pendulum";
    QTest::newRow("add to a new group") << "add" << QStringList({"Pendulum", "New"}) << "New:Pendulum;" + start;
    QTest::newRow("remove from group") << "remove" << QStringList({"DecayChain", "Spectroscopy"})
                                       << "Spectroscopy:HarmonicOscillator";
    QTest::newRow("ungroup") << "ungroup" << QStringList({"Spectroscopy"}) << "";
    QTest::newRow("rename group") << "rename" << QStringList({"Spectroscopy", "Optics"})
                                  << "Optics:HarmonicOscillator,DecayChain";
}

void TestModelTypeCommands::groups()
{
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    auto w = openWindow();
    // Every expected text is built on this starting state, so a changed sample file is reported
    // here and not as a failed command.
    QCOMPARE(groupsOf(w->modRep()), QString("Spectroscopy:HarmonicOscillator,DecayChain"));
    // value() gives an empty string for an index past the end, so a row with a short argument list
    // cannot read out of range.
    auto a = [&](int i) { return toUtf8StdString(args.value(i)); };
    if (command == "group") {
        // Ownership passes to the window; the leak checker sees a list left behind.
        auto* list = new std::list<std::string>;
        for (const QString& s : args)
            list->push_back(toUtf8StdString(s));
        w->groupModelTypes(list);
    } else if (command == "add") {
        w->addModelTypeToGroup(a(0), a(1));
    } else if (command == "remove") {
        w->removeModelTypeFromGroup(a(0), a(1));
    } else if (command == "ungroup") {
        w->ungroupModelTypes(a(0));
    } else {
        w->renameModelTypeGroup(a(0), a(1));
    }
    QCOMPARE(groupsOf(w->modRep()), expected);
}

// Each command has to return without effect when no repository is open, and groupModelTypes() has
// to accept a null list as well.
void TestModelTypeCommands::groupingWithoutRepository()
{
    CLOpenSaveWindow w;
    w.groupModelTypes(new std::list<std::string>{"G", "Pendulum"});
    w.groupModelTypes(nullptr);
    w.addModelTypeToGroup("Pendulum", "G");
    w.removeModelTypeFromGroup("Pendulum", "G");
    w.ungroupModelTypes("G");
    w.renameModelTypeGroup("G", "H");
    w.changeMainModelState("Pendulum", true);
    w.changeOutDatedModelState("Pendulum", true);
    // None of the commands may create a repository on the way.
    QVERIFY(!w.modRep());
}

// Follows the marks both ways: from a window command into the repository and the open form, and
// from the form's check box back to the repository and the list.
void TestModelTypeCommands::marks()
{
    CLListStandIn* list = nullptr;
    auto w = openWindow(&list);
    CLProtoModelRepository* rep = w->modRep();
    w->changeMainModelState("Pendulum", true);
    QVERIFY(rep->isMainModelType("Pendulum"));
    w->changeMainModelState("Pendulum", false);
    QVERIFY(!rep->isMainModelType("Pendulum"));

    // From the list to the open form's check box.
    w->showProtoModel("Pendulum");
    CLModelKalderForm* form = w->modelTypeForms().first();
    QVERIFY(!form->IsOutdatedCheckBox->isChecked());
    w->changeOutDatedModelState("Pendulum", true);
    QVERIFY(rep->isOutDatedModelType("Pendulum"));
    QVERIFY(form->IsOutdatedCheckBox->isChecked());
    // The form tells the list once more that the model type is out of date.
    QCOMPARE(list->Calls, QStringList({"outdated Pendulum 1"}));
    // DecayChain has no open form, so this shows that the mark reaches the repository without one.
    w->changeOutDatedModelState("DecayChain", true);
    QVERIFY(rep->isOutDatedModelType("DecayChain"));

    // From the form's check box to the list.
    list->Calls.clear();
    form->IsOutdatedCheckBox->setChecked(false);
    QVERIFY(!rep->isOutDatedModelType("Pendulum"));
    // Exactly one report: the change must not come back to the list a second time.
    QCOMPARE(list->Calls, QStringList({"outdated Pendulum 0"}));
}

void TestModelTypeCommands::formSignalsReachTheWindow()
{
    auto w = openWindow();
    w->showProtoModel("Pendulum");
    CLModelKalderForm* form = w->modelTypeForms().first();
    Q_EMIT form->invalidMemo("not a number");
    QCOMPARE(w->statusBar()->currentMessage(), QString("not a number"));
    Q_EMIT form->pleaseShowModelType("DecayChain");
    QCOMPARE(formTitles(*w), QStringList({"Pendulum - Model Type Editor", "DecayChain - Model Type Editor"}));
    Q_EMIT form->pleaseShowModelType("Pendulum");
    // Pendulum already has its form, so the second request brings no third one.
    QCOMPARE(w->modelTypeForms().size(), 2);
}

void TestModelTypeCommands::formShowsTheModelTypeSettings()
{
    auto w = openWindow();
    CLProtoModel* model = w->modRep()->modelType("Pendulum");
    // Set before the form exists, so the values can only reach the widgets through the binding.
    model->setHelpPrefix("pend");
    model->xdim = 3;
    w->showProtoModel("Pendulum");
    CLModelKalderForm* form = w->modelTypeForms().first();
    QCOMPARE(form->HelpPrefixLineEdit->text(), QString("pend"));
    QCOMPARE(form->XDimSpinBox->value(), 3);
    QStringList entries;
    for (int i = 0; i < form->VirtualClassComboBox->count(); ++i)
        entries << form->VirtualClassComboBox->itemText(i);
    // The first entry is empty and stands for no virtual model type; the others follow in the
    // order of VirtModelMap.
    QStringList expected{""};
    for (const auto& vm : w->modRep()->VirtModelMap)
        expected << fromStdString(vm.first);
    QCOMPARE(entries, expected);
    QCOMPARE(form->VirtualClassComboBox->currentText(), fromStdString(model->virtualModelName()));
    // Makes sure that choosing the empty entry below is a real change.
    QVERIFY(!model->virtualModelName().empty());

    // Binding wrote nothing; the widgets write from now on.
    form->XDimSpinBox->setValue(5);
    QCOMPARE(model->xdim, 5L);
    QSignalSpy virtualChanged(form, &CLModelKalderForm::pleaseUpdateVirtualModelTypeEditor);
    form->VirtualClassComboBox->setCurrentIndex(0);
    QVERIFY(model->virtualModelName().empty());
    // One report for one choice, although the form may refresh its own selector on the way.
    QCOMPARE(virtualChanged.size(), 1);
    QCOMPARE(form->VirtualClassComboBox->currentIndex(), 0);
}

QTEST_MAIN(TestModelTypeCommands)
#include "tst_modeltypecommands.moc"
