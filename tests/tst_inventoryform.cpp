// The inventory form over an inventory and repositories folder of the test's own: the tree and
// the details, renaming, other files, new entries of each kind, and Cancel taking it all back.
#include "KalderMainWindow.h"
#include "ModalAnswerer.h"
#include "RepoCmdsFixture.h"
#include "RepositoryInventory.h"
#include "RepositoryInventoryForm.h"
#include "TestSettings.h"
#include "VirtualModelsFixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Drives a CLRepositoryInventoryForm through its named child widgets and checks the outcome on the
// widgets and in the inventory object it edits. Each test gets a fresh folder, inventory, form and
// dialog answerer from init, and cleanup takes them down in a fixed order. A typical test selects
// a tree row or starts a new entry, queues answers for the modal dialogs, then finishes a name or
// clicks a button; the answers must be queued first because the dialogs run inside that call.
// Whole-inventory copies taken beforehand show whether anything changed. The later tests open the
// form through a main window instead, and some read the inventory file back from the folder.
typedef CLRepositoryInventory Inv;

namespace {

// Opening markup of the texts expected in the message label. The expected strings close the font
// tag themselves, and an empty string means no message at all.
const QString Red = QStringLiteral("<font color=\"red\">");

// Deriving from the main window gives the tests its MdiArea, InitialDirectory and Inventory, so
// they can look at the open forms and put another inventory in place.
class TestWindow : public CLKalderMainWindow {
public:
    // A first start shows the introductory window; the tests here count their own forms.
    TestWindow() { closeAllForms(); }
    QMdiArea* area() const { return MdiArea; }
    void useRepositoriesFolder(const CLRepoCmdsFolder& folder)
    {
        // The trailing separator matters because relative file paths are appended directly, as
        // mainWindowKeepsOneForm does with initialDirectory().
        InitialDirectory = folder.path().toStdString() + "//";
        // The window holds its inventory by plain pointer, so the old one is freed here before it
        // is replaced. Call this before editRepositories(): an open form works on the inventory
        // object it was given and would be left with a deleted one.
        delete Inventory;
        Inventory = new Inv(folder.readInventory());
    }
    // Null when no subwindow is open, since value(0) then yields a null pointer, and also when the
    // first subwindow is of another class. Only the first one is looked at, which relies on the
    // constructor having closed the introductory form.
    CLRepositoryInventoryForm* inventoryForm() const
    {
        return qobject_cast<CLRepositoryInventoryForm*>(MdiArea->subWindowList().value(0));
    }
};

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each run. A slot
// ending in _data fills a table, and the test of the same name then runs once per row with fresh
// objects.
class TestInventoryForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void treeAndDetails();
    void groupRowClearsAndDisablesTheDetails();
    void rename_data();
    void rename();
    void leavingForCancelDoesNotRename();
    void otherFile_data();
    void otherFile();
    void newEntry_data();
    void newEntry();
    void contextMenuOnlyBeforeANewEntry();
    void newEntryWithExistingDefaultFile();
    void newEntryEndsWhenTheDialogIsCancelled_data();
    void newEntryEndsWhenTheDialogIsCancelled();
    void takenNameIsAskedAgain();
    void cancelTakesEveryChangeBack();
    void okKeepsTheChanges();
    void savedInventoryIsNotTakenBack();
    void mainWindowKeepsOneForm();
    void okAndApplyWriteTheInventory_data();
    void okAndApplyWriteTheInventory();
    void failedWriteKeepsTheFormAndItsChanges();
    void closingAbandonsAPendingNewEntry_data();
    void closingAbandonsAPendingNewEntry();

private:
    // Searches the whole child tree for an object of this class and name. QVERIFY contains a plain
    // return and so does not fit a function that returns a value; qFatal ends the program instead
    // of handing a null pointer to the caller.
    template <class T> T* widget(const char* name) const
    {
        T* w = Form->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    QTreeWidget* tree() const { return widget<QTreeWidget>("RepositoryTreeWidget"); }
    QLineEdit* nameEdit() const { return widget<QLineEdit>("NameLineEdit"); }
    QLineEdit* pathEdit() const { return widget<QLineEdit>("FilePathNameLineEdit"); }
    QString message() const { return widget<QLabel>("MessageLabel")->text(); }
    QTreeWidgetItem* row(int group, const QString& name) const;
    void select(int group, const QString& name = QString());
    void finishName(const QString& name);
    void startCreation(int group);

    std::unique_ptr<CLRepoCmdsFolder> Folder;
    // Owned by the test. The form gets a bare pointer and edits this object in place, so it must
    // outlive the form.
    std::unique_ptr<Inv> Inventory;
    // The form deletes itself after closing, and QPointer then turns null. Tests use that to see
    // that it is gone, and cleanup can delete it in either case.
    QPointer<CLRepositoryInventoryForm> Form;
    std::unique_ptr<QAbstractItemModelTester> Tester;
    // Supplies queued answers to modal dialogs in order and records the dialogs it saw. A
    // pendingAnswers() of 0 proves that the expected dialogs really appeared.
    std::unique_ptr<CLModalAnswerer> Answerer;
};

// Group 0 holds the model types, 1 the units and 2 the fit statistics. An empty name gives the
// group row itself; otherwise the direct children are searched by the text of column 0, and an
// unknown name gives null, which the rename test uses to check that a row exists.
QTreeWidgetItem* TestInventoryForm::row(int group, const QString& name) const
{
    QTreeWidgetItem* root = tree()->topLevelItem(group);
    if (name.isEmpty())
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == name)
            return root->child(i);
    return nullptr;
}

// Changing the current item is what makes the form show other details. The name must belong to an
// existing row, or the tree is left without a current item.
void TestInventoryForm::select(int group, const QString& name)
{
    tree()->setCurrentItem(row(group, name));
}

// setText() does not emit editingFinished, so the signal is sent by hand in place of Enter or a
// loss of focus. It is sent even if the field is disabled, and the form's reaction is complete
// when this returns.
void TestInventoryForm::finishName(const QString& name)
{
    nameEdit()->setText(name);
    emit nameEdit()->editingFinished();
}

// "&New Repository" from the context menu of a group row.
static void startCreationIn(CLRepositoryInventoryForm* form, int group)
{
    // Indexed by group, so the order must match the tree's top-level rows.
    static const int types[] = {Inv::IsModelRepository, Inv::IsUnitRepository, Inv::IsFitStatisticRepository};
    // The right click that opens the menu makes its row current.
    auto* tree = form->findChild<QTreeWidget*>(QStringLiteral("RepositoryTreeWidget"));
    tree->setCurrentItem(tree->topLevelItem(group));
    QAction* act = form->findChild<QAction*>(QStringLiteral("NewRepositoryAct"));
    // The repository type travels in the action's data and has to be set before trigger(), which
    // runs the connected slot at once.
    act->setData(types[group]);
    act->trigger();
}

// Works on the fixture's own form. Tests with a main window call startCreationIn with that
// window's form.
void TestInventoryForm::startCreation(int group)
{
    startCreationIn(Form, group);
}

void TestInventoryForm::init()
{
    Folder.reset(new CLRepoCmdsFolder);
    QVERIFY(Folder->isValid());
    Inventory.reset(new Inv(Folder->readInventory()));
    // Adds a second contributor before the form reads the inventory. treeAndDetails therefore
    // expects two rows, with Zed in column 0 and the second string, fits, in column 2 of row 1.
    std::list<std::string> three{"Institute", "fits", "third is not shown"};
    Inventory->addNewModelTypeRepositoryContributorInformation("StandardModelTypes", "Zed", three);
    Form = new CLRepositoryInventoryForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    // Attached before setInventory fills the tree, so the model is also checked while its rows are
    // being inserted.
    Tester.reset(new QAbstractItemModelTester(tree()->model()));
    Form->setInventory(Inventory.get(), Folder->path() + QStringLiteral("//"));
    Answerer.reset(new CLModalAnswerer);
}

void TestInventoryForm::cleanup()
{
    // The order matters: the tester goes before the form whose model it watches, and the form
    // before the inventory it points to. The answerer is still present while the form is
    // destroyed. Deleting a null QPointer does nothing, which covers the tests where the form has
    // already gone.
    Tester.reset();
    delete Form.data();
    Answerer.reset();
    Inventory.reset();
    Folder.reset();
}

void TestInventoryForm::treeAndDetails()
{
    QCOMPARE(Form->windowTitle(), QStringLiteral("Repositories"));
    QCOMPARE(tree()->topLevelItemCount(), 3);
    QCOMPARE(tree()->topLevelItem(0)->text(0), QStringLiteral("Model Type Repositories"));
    QCOMPARE(tree()->topLevelItem(2)->text(0), QStringLiteral("Fit Statistic Repositories"));
    // The test has selected nothing yet: setInventory alone leaves this entry current, and the
    // details below must already match it.
    QCOMPARE(tree()->currentItem(), row(0, "StandardModelTypes"));
    QCOMPARE(row(0, "StandardModelTypes")->checkState(0), Qt::Checked);
    QCOMPARE(nameEdit()->text(), QStringLiteral("StandardModelTypes"));
    QCOMPARE(pathEdit()->text(), QStringLiteral("vendor/StandardModelTypes/StandardModelTypes.mrp"));
    // The form is never shown in this test, so isVisible() would be false for every child.
    // isVisibleTo(Form) tells whether the box would appear if the form were shown.
    QVERIFY(widget<QComboBox>("UnitRepositoryComboBox")->isVisibleTo(Form));
    QCOMPARE(widget<QComboBox>("UnitRepositoryComboBox")->currentText(), QStringLiteral("StandardUnits"));
    QCOMPARE(widget<QComboBox>("FitStatisticComboBox")->currentText(), QStringLiteral("StandardFitStatistics"));
    QVERIFY(widget<QCheckBox>("IsVendorCheckBox")->isChecked());
    QVERIFY(!widget<QCheckBox>("IsVendorCheckBox")->isEnabled());
    QCOMPARE(widget<QTextEdit>("NotesTextEdit")->toPlainText(), QStringLiteral("Sample model types of the Orvane suite"));
    QTableWidget* table = widget<QTableWidget>("ContributorTableWidget");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Orvane Kalder developers"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("sample data"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Zed"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("fits"));

    select(1, "StandardUnits");
    QCOMPARE(Form->currentType(), Inv::IsUnitRepository);
    QCOMPARE(pathEdit()->text(), QStringLiteral("vendor/StandardUnits.urp"));
    QVERIFY(!widget<QComboBox>("UnitRepositoryComboBox")->isVisibleTo(Form));
    // No contributors: the rows stay, empty.
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(!table->item(0, 0));
}

void TestInventoryForm::groupRowClearsAndDisablesTheDetails()
{
    select(1);
    QCOMPARE(Form->currentRepository(), std::string());
    // A group row has no repository name but still has a type, the one its entries share.
    QCOMPARE(Form->currentType(), Inv::IsUnitRepository);
    QCOMPARE(nameEdit()->text(), QString());
    QCOMPARE(pathEdit()->text(), QString());
    // The names belong to widgets of different classes, hence the lookup as plain QWidget. The
    // failure text names the widget that was still enabled.
    for (const char* name : {"NameLineEdit", "OpenToolButton", "SaveToolButton", "NotesTextEdit"})
        QVERIFY2(!widget<QWidget>(name)->isEnabled(), name);
    const Inv before = *Inventory;
    // The hand-sent signal gets past the disabled field, so this checks that the form itself
    // ignores a name when no repository is current.
    finishName(QStringLiteral("Whatever"));
    QVERIFY(*Inventory == before);
    select(1, "StandardUnits");
    QVERIFY(nameEdit()->isEnabled());
}

void TestInventoryForm::rename_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expectedMessage");
    QTest::newRow("model type") << 0 << "StandardModelTypes" << "Mine" << "";
    // Keeping the name counts as success: no message appears, and the rename that the test makes
    // on its own copy must return true as well.
    QTest::newRow("same name") << 0 << "StandardModelTypes" << "StandardModelTypes" << "";
    QTest::newRow("statistic") << 2 << "StandardFitStatistics" << "Fits" << "";
    QTest::newRow("Untitled") << 0 << "StandardModelTypes" << "Untitled"
                              << Red + "`<i>Untitled</i>' is illegal name. Please type another one.</font>";
    QTest::newRow("illegal") << 1 << "StandardUnits" << "a b"
                             << Red + "`<i>a b</i>' is already use or illegal name.</font>";
    // Of the 5000 letters the message keeps the first 80, followed by an ellipsis character.
    QTest::newRow("too long, cut in the message") << 1 << "StandardUnits" << QString(5000, 'u')
                                                  << Red + "`<i>" + QString(80, 'u') + QChar(0x2026) +
                                                         "</i>' is already use or illegal name.</font>";
    // The less-than sign is character 80, so the cut keeps it and drops the b and the rest; only
    // then is it escaped into its entity. Escaping first would make the cut fall inside the entity
    // and leave just its ampersand after the 79 letters.
    QTest::newRow("cut before it is escaped") << 1 << "StandardUnits" << QString(79, 'u') + "<b" + QString(5000, 'u')
                                              << Red + "`<i>" + QString(79, 'u') + "&lt;" + QChar(0x2026) +
                                                     "</i>' is already use or illegal name.</font>";
}

void TestInventoryForm::rename()
{
    QFETCH(int, group);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expectedMessage);
    static const Inv::EnRepositoryType types[] = {Inv::IsModelRepository, Inv::IsUnitRepository,
                                                  Inv::IsFitStatisticRepository};
    const Inv before = *Inventory;
    select(group, from);
    finishName(to);
    QCOMPARE(message(), expectedMessage);
    // A refused name must leave the inventory as it was and the row under its old name.
    if (!expectedMessage.isEmpty()) {
        QVERIFY(*Inventory == before);
        QVERIFY(row(group, from));
        return;
    }
    // The same rename is made on a copy and the two inventories are compared whole, so any further
    // change made by the form would show up too.
    Inv expected = before;
    QVERIFY(expected.rename(from.toStdString(), to.toStdString(), types[group]));
    QVERIFY(*Inventory == expected);
    QVERIFY(row(group, to));
    QCOMPARE(Form->currentRepository(), to.toStdString());
}

void TestInventoryForm::leavingForCancelDoesNotRename()
{
    Form->show();
    // Only a widget in the active window can hold the focus, and the test depends on the Cancel
    // button having it.
    QApplication::setActiveWindow(Form);
    QVERIFY(QTest::qWaitForWindowActive(Form));
    widget<QPushButton>("CancelButton")->setFocus();
    QVERIFY(widget<QPushButton>("CancelButton")->hasFocus());
    const Inv before = *Inventory;
    // Reproduces the moment when a user leaves an edited name by going to Cancel: editingFinished
    // arrives while the focus is already on the button. The form must not take that as a rename.
    finishName(QStringLiteral("Mine"));
    QVERIFY(*Inventory == before);
}

void TestInventoryForm::otherFile_data()
{
    // An empty path means that the choice must be refused. With a warning text the refusal comes
    // as a dialog, without one as a red message in the form.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("warning");
    QTest::newRow("open existing") << "OpenToolButton" << "user/other.mrp" << "user/other.mrp" << "";
    QTest::newRow("open another entry's file") << "OpenToolButton" << "vendor/StandardUnits.urp" << "" << "";
    // A marker that otherFile swaps for a real path, because the temporary folder exists only once
    // the test runs.
    QTest::newRow("open outside") << "OpenToolButton" << "<outside>" << "" << "";
    // The chosen name has no extension, so the one for the current entry's type is added:
    // user/fresh becomes user/fresh.mrp.
    QTest::newRow("new, extension added") << "SaveToolButton" << "user/fresh" << "user/fresh.mrp" << "";
    QTest::newRow("new with extension") << "SaveToolButton" << "fresh.mrp" << "fresh.mrp" << "";
    QTest::newRow("new but existing") << "SaveToolButton" << "vendor/StandardModelTypes/StandardModelTypes.mrp" << ""
                                      << "<html>You may not overwrite existing files here.</html>";
}

void TestInventoryForm::otherFile()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    QFETCH(QString, warning);
    // A file of a folder of its own beside the repositories folder.
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath("outside.mrp");
    QVERIFY(writeWholeFile(outsideFile, "x"));
    // The rows that choose something below user need this folder, and the open row also needs the
    // file to exist.
    QVERIFY(QDir().mkpath(Folder->file("user")));
    QVERIFY(writeWholeFile(Folder->file("user/other.mrp"), "x"));
    const Inv before = *Inventory;
    const QString oldPath = pathEdit()->text();
    // Queued before the click, because click() returns only after the dialog has been dealt with.
    Answerer->fillFileName(chosen == "<outside>" ? outsideFile : Folder->file(chosen));
    widget<QToolButton>(button.toLatin1().constData())->click();
    if (!warning.isEmpty())
        QCOMPARE(Answerer->texts().last(), warning);
    if (path.isEmpty()) {
        QVERIFY(*Inventory == before);
        QCOMPARE(pathEdit()->text(), oldPath);
        // Where a warning dialog was expected, the message label is left unchecked.
        if (warning.isEmpty())
            QVERIFY(message().startsWith(Red));
        return;
    }
    QCOMPARE(pathEdit()->text(), path);
    // The dialog delivered an absolute path, while the inventory must hold it relative to the
    // repositories folder, for example user/other.mrp.
    QCOMPARE(Inventory->modelTypeRepositoryFilePath("StandardModelTypes"), path.toStdString());
    QCOMPARE(message(), QString());
}

void TestInventoryForm::newEntry_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("info");
    QTest::newRow("model type") << 0 << ".mrp" << "empty model type repository";
    QTest::newRow("unit") << 1 << ".urp" << "empty unit repository";
    QTest::newRow("fit statistic") << 2 << ".srp" << "empty fit statistic repository";
}

void TestInventoryForm::newEntry()
{
    QFETCH(int, group);
    QFETCH(QString, extension);
    QFETCH(QString, info);
    startCreation(group);
    // The new entry starts under the provisional name Untitled with a matching file name, and it
    // stays in this phase until an acceptable name is given.
    QCOMPARE(Form->creationPhase(), CLRepositoryInventoryForm::phWaitingForName);
    QCOMPARE(nameEdit()->text(), QStringLiteral("Untitled"));
    QCOMPARE(pathEdit()->text(), "Untitled" + extension);
    QCOMPARE(message(), Red + "Please give the name of the new repository</font>");
    QVERIFY(nameEdit()->isEnabled());
    // With the tree and OK disabled, the user can only supply a name or cancel; no other row can
    // become current in the meantime.
    QVERIFY(!tree()->isEnabled());
    QVERIFY(widget<QPushButton>("CancelButton")->isEnabled());
    QVERIFY(!widget<QPushButton>("OkButton")->isEnabled());

    Answerer->pressButton(QMessageBox::Yes);
    finishName(QStringLiteral("Fresh"));
    // Comparing the full list also proves that this question was the only dialog. The proposed
    // file name follows the entered name: Fresh gives Fresh.mrp, Fresh.urp or Fresh.srp.
    QCOMPARE(Answerer->texts(), QStringList{"Is the file path and file name `Fresh" + extension + "' acceptable for you?"});
    QCOMPARE(Form->creationPhase(), CLRepositoryInventoryForm::phNothingCurrently);
    QVERIFY(Form->newRepositoryAdded());
    QCOMPARE(tree()->currentItem(), row(group, "Fresh"));
    QCOMPARE(nameEdit()->text(), QStringLiteral("Fresh"));
    QCOMPARE(pathEdit()->text(), "Fresh" + extension);
    QVERIFY(tree()->isEnabled());
    QVERIFY(nameEdit()->isEnabled());
    QCOMPARE(message(), QString());
    const std::string path = ("Fresh" + extension).toStdString();
    if (group == 0) {
        QCOMPARE(Inventory->modelTypeRepositoryFilePath("Fresh"), path);
        QCOMPARE(Inventory->modelTypeRepositoryInfo("Fresh"), info.toStdString());
        // The new model type repository is tied to a unit repository without the user having
        // chosen one.
        QCOMPARE(Inventory->unitRepositoryNameBelongingTo("Fresh"), std::string("StandardUnits"));
    } else if (group == 1) {
        QCOMPARE(Inventory->unitRepositoryFilePath("Fresh"), path);
        QCOMPARE(Inventory->unitRepositoryInfo("Fresh"), info.toStdString());
    } else {
        QCOMPARE(Inventory->fitStatisticRepositoryFilePath("Fresh"), path);
        QCOMPARE(Inventory->fitStatisticRepositoryInfo("Fresh"), info.toStdString());
    }
    // No file is made for the entry.
    QVERIFY(!QFileInfo::exists(Folder->file("Fresh" + extension)));
}

void TestInventoryForm::contextMenuOnlyBeforeANewEntry()
{
    // The slot takes a position in the tree, so the form is shown to give the rows real
    // rectangles.
    Form->show();
    // Calls the slot by its name with the centre of the row and returns the texts of the menu
    // entries; an empty list means that no menu was offered.
    auto menuOver = [&](QTreeWidgetItem* item) {
        return captureContextMenu([&] {
            QMetaObject::invokeMethod(Form, "showCustomContextMenuRequestedForTreeWidget",
                                      Q_ARG(QPoint, tree()->visualItemRect(item).center()));
        });
    };
    QCOMPARE(menuOver(row(1, "StandardUnits")), QStringList{"&New Repository"});
    Answerer->pressButton(QMessageBox::Yes);
    startCreation(1);
    finishName(QStringLiteral("Fresh"));
    QVERIFY(Form->newRepositoryAdded());
    QCOMPARE(menuOver(row(1, "StandardUnits")), QStringList());
}

void TestInventoryForm::newEntryWithExistingDefaultFile()
{
    // Fresh.urp would be the default file for the new entry. As it already exists, the form does
    // not ask whether the name is acceptable but goes straight to the file dialog.
    QVERIFY(writeWholeFile(Folder->file("Fresh.urp"), "someone's file"));
    startCreation(1);
    // The first choice is an existing file, refused by the dialog step; the default file
    // still exists, so the choice is asked for again.
    Answerer->fillFileName(Folder->file("vendor/StandardUnits.urp"));
    Answerer->fillFileName(Folder->file("brand"));
    finishName(QStringLiteral("Fresh"));
    QCOMPARE(Answerer->pendingAnswers(), 0);
    QStringList kinds;
    for (const CLModalAnswerer::Seen& s : Answerer->seen())
        kinds << s.Kind;
    // The order proves the loop: first choice, refusal, second choice. No question about the
    // default name appears among them.
    QCOMPARE(kinds, (QStringList{"file", "warning", "file"}));
    QCOMPARE(Answerer->seen().at(1).Text, QStringLiteral("<html>You may not overwrite existing files here.</html>"));
    // The second choice, brand, gets the unit extension, and the existing file must keep its
    // content.
    QCOMPARE(Inventory->unitRepositoryFilePath("Fresh"), std::string("brand.urp"));
    QCOMPARE(readWholeFile(Folder->file("Fresh.urp")), QByteArray("someone's file"));
    QCOMPARE(Form->creationPhase(), CLRepositoryInventoryForm::phNothingCurrently);
}

void TestInventoryForm::newEntryEndsWhenTheDialogIsCancelled_data()
{
    QTest::addColumn<bool>("defaultFileExists");
    QTest::newRow("default file exists") << true;
    QTest::newRow("default refused with No") << false;
}

void TestInventoryForm::newEntryEndsWhenTheDialogIsCancelled()
{
    QFETCH(bool, defaultFileExists);
    // Two ways lead to the same file dialog: an existing default file opens it directly, otherwise
    // answering No to the question does. The No has to be queued ahead of the cancellation because
    // answers are used in order.
    if (defaultFileExists)
        QVERIFY(writeWholeFile(Folder->file("Fresh.mrp"), "x"));
    else
        Answerer->pressButton(QMessageBox::No);
    Answerer->cancelFileDialog();
    const Inv before = *Inventory;
    // Starts from an entry with filled details, so the empty name field at the end can only come
    // from the group row being current.
    select(0, "StandardModelTypes");
    startCreation(0);
    finishName(QStringLiteral("Fresh"));
    QCOMPARE(Answerer->pendingAnswers(), 0);
    QVERIFY(*Inventory == before);
    QCOMPARE(Form->creationPhase(), CLRepositoryInventoryForm::phNothingCurrently);
    QVERIFY(!Form->newRepositoryAdded());
    // The group row that opened the menu is current again: its details are empty.
    QCOMPARE(nameEdit()->text(), QString());
    QVERIFY(tree()->isEnabled());
    // An abandoned entry must not count as a change, so there is nothing to apply.
    QVERIFY(!widget<QPushButton>("ApplyButton")->isEnabled());
    QCOMPARE(message(), QString());
}

void TestInventoryForm::takenNameIsAskedAgain()
{
    startCreation(1);
    finishName(QStringLiteral("StandardUnits"));
    // The name is checked before anything is asked: the form keeps waiting for a name and no
    // dialog has been opened.
    QCOMPARE(Form->creationPhase(), CLRepositoryInventoryForm::phWaitingForName);
    QCOMPARE(message(),
             Red + "`<i>StandardUnits</i>' is already available or illegal name. Please type another one.</font>");
    QVERIFY(Answerer->seen().isEmpty());
    // A model type repository may share a unit repository's name.
    QMetaObject::invokeMethod(Form, "onCancel");
    Answerer->pressButton(QMessageBox::Yes);
    startCreation(0);
    finishName(QStringLiteral("StandardUnits"));
    QCOMPARE(Inventory->modelTypeRepositoryFilePath("StandardUnits"), std::string("StandardUnits.mrp"));
}

void TestInventoryForm::cancelTakesEveryChangeBack()
{
    const Inv before = *Inventory;
    QSignalSpy cancelled(Form.data(), &CLRepositoryInventoryForm::pleaseCancelInventoryChanges);
    // One change of each kind, spread over the three groups: a rename, another file and a new
    // entry. A single Cancel has to undo them together.
    select(0, "StandardModelTypes");
    finishName(QStringLiteral("Mine"));
    select(1, "StandardUnits");
    Answerer->fillFileName(Folder->file("units2"));
    widget<QToolButton>("SaveToolButton")->click();
    QCOMPARE(Inventory->unitRepositoryFilePath("StandardUnits"), std::string("units2.urp"));
    Answerer->pressButton(QMessageBox::Yes);
    startCreation(2);
    finishName(QStringLiteral("Fresh"));
    // Without this check the comparison after Cancel would also pass if none of the changes had
    // been made.
    QVERIFY(!(*Inventory == before));

    widget<QPushButton>("CancelButton")->click();
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(*Inventory == before);
    // The tester must not watch the tree's model while it is torn down.
    Tester.reset();
    // Closing only schedules the deletion of the form. No event loop runs here, so the pending
    // deletions are delivered by hand before checking that the form is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Form);
}

void TestInventoryForm::okKeepsTheChanges()
{
    QSignalSpy saved(Form.data(), &CLRepositoryInventoryForm::pleaseSaveInventoryChanges);
    // No selection is needed, because StandardModelTypes is current from the start.
    finishName(QStringLiteral("Mine"));
    widget<QPushButton>("OkButton")->click();
    // The form does not hand back a copy: it asks its owner to save through this signal, and the
    // rename is already in the shared inventory.
    QCOMPARE(saved.count(), 1);
    QVERIFY(Inventory->ModelTypeRepositories.count("Mine"));
    // The tester must not watch the tree's model while it is torn down.
    Tester.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Form);
}

void TestInventoryForm::savedInventoryIsNotTakenBack()
{
    finishName(QStringLiteral("Mine"));
    const Inv written = *Inventory;
    // Moves the state that Cancel returns to. Here the test plays the part of the owner that has
    // written the inventory.
    Form->inventoryWasSaved();
    QCOMPARE(tree()->currentItem()->text(0), QStringLiteral("Mine"));
    select(1, "StandardUnits");
    finishName(QStringLiteral("SI"));
    widget<QPushButton>("CancelButton")->click();
    // Renaming StandardUnits to SI came after the save and is undone, while Mine came before it
    // and stays.
    QVERIFY(*Inventory == written);
}

void TestInventoryForm::mainWindowKeepsOneForm()
{
    TestWindow window;
    QVERIFY(window.programStartedSucessfully());
    window.editRepositories();
    QCOMPARE(window.area()->subWindowList().size(), 1);
    auto* form = qobject_cast<CLRepositoryInventoryForm*>(window.area()->subWindowList().first());
    QVERIFY(form);
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(form->currentRepository(), std::string("StandardModelTypes"));
    // The second editRepositories() call must bring the minimized form back instead of opening
    // another one.
    form->showMinimized();
    window.editRepositories();
    QCOMPARE(window.area()->subWindowList().size(), 1);
    QVERIFY(!form->isMinimized());
    // Its relative paths resolve against the folder the inventory was read from.
    QTreeWidget* t = form->findChild<QTreeWidget*>(QStringLiteral("RepositoryTreeWidget"));
    t->setCurrentItem(t->topLevelItem(1)->child(0));
    // Chooses the file the entry already uses. With a wrong base folder the path would be refused
    // or stored differently, so an unchanged relative path shows that the right one is used.
    Answerer->fillFileName(QString::fromStdString(window.initialDirectory()) + "vendor/StandardUnits.urp");
    form->findChild<QToolButton*>(QStringLiteral("OpenToolButton"))->click();
    QCOMPARE(window.inventory()->unitRepositoryFilePath("StandardUnits"), std::string("vendor/StandardUnits.urp"));
    // The path is the same before and after, so only the used-up answer proves that the dialog was
    // opened.
    QCOMPARE(Answerer->pendingAnswers(), 0);
}

void TestInventoryForm::okAndApplyWriteTheInventory_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << "OkButton";
    QTest::newRow("Apply") << "ApplyButton";
}

// The main window writes what the form changed; after Apply, Cancel goes back to what was written.
void TestInventoryForm::okAndApplyWriteTheInventory()
{
    QFETCH(QString, button);
    TestWindow window;
    QVERIFY(window.programStartedSucessfully());
    // Makes the window work on the test's own folder; it has to come before the form is opened.
    window.useRepositoriesFolder(*Folder);
    window.editRepositories();
    QPointer<CLRepositoryInventoryForm> form = window.inventoryForm();
    QVERIFY(form);
    Answerer->pressButton(QMessageBox::Yes);
    startCreationIn(form, 1);
    auto* name = form->findChild<QLineEdit*>(QStringLiteral("NameLineEdit"));
    name->setText(QStringLiteral("Fresh"));
    emit name->editingFinished();
    QVERIFY(window.inventory()->UnitRepositories.count("Fresh"));

    form->findChild<QPushButton*>(button)->click();
    QCOMPARE(Answerer->seen().size(), 1); // the question about the file name alone
    // Read anew from the folder, so the comparison is with what reached the file and not with the
    // window's memory.
    const Inv written = Folder->readInventory();
    QVERIFY(written == *window.inventory());
    QVERIFY(written.UnitRepositories.count("Fresh"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // OK closes the form and it is deleted here; Apply leaves it open.
    QCOMPARE(!form.isNull(), button == "ApplyButton");
    // The name field belonged to the form, so after OK its pointer must not be used any more.
    if (!form)
        return;
    // Right after the write there are no unsaved changes left to apply.
    QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("ApplyButton"))->isEnabled());
    QCOMPARE(form->currentRepository(), std::string("Fresh"));
    // A further change after Apply: Cancel must drop Fresher but keep Fresh, in memory as well as
    // in the file.
    name->setText(QStringLiteral("Fresher"));
    emit name->editingFinished();
    QVERIFY(window.inventory()->UnitRepositories.count("Fresher"));
    form->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    QVERIFY(*window.inventory() == written);
    QVERIFY(Folder->readInventory() == written);
}

// A write that fails is told with its reason; the form stays open with the change, which Cancel
// still takes back.
void TestInventoryForm::failedWriteKeepsTheFormAndItsChanges()
{
    TestWindow window;
    QVERIFY(window.programStartedSucessfully());
    window.useRepositoriesFolder(*Folder);
    const Inv before = *window.inventory();
    const QString file = Folder->file(QStringLiteral("Repositories.rpi"));
    // A folder under the file's name makes the write fail. This comes after useRepositoriesFolder,
    // which still needed the real file to read the inventory.
    QVERIFY(QFile::remove(file) && QDir().mkdir(file));
    window.editRepositories();
    QPointer<CLRepositoryInventoryForm> form = window.inventoryForm();
    QVERIFY(form);
    auto* name = form->findChild<QLineEdit*>(QStringLiteral("NameLineEdit"));
    name->setText(QStringLiteral("Mine"));
    emit name->editingFinished();
    // Answers the warning that reports the failed write, the only dialog expected here.
    Answerer->pressButton(QMessageBox::Ok);
    form->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
    QCOMPARE(Answerer->seen().size(), 1);
    QCOMPARE(Answerer->seen().first().Kind, QStringLiteral("warning"));
    QVERIFY2(Answerer->seen().first().Text.contains("could not be written") &&
                 Answerer->seen().first().Text.contains("is a folder"),
             qPrintable(Answerer->seen().first().Text));
    // If OK had closed the form in spite of the failure, this would delete it and the next check
    // would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form);
    QVERIFY(window.inventory()->ModelTypeRepositories.count("Mine"));
    QVERIFY(QFileInfo(file).isDir());
    form->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    QVERIFY(*window.inventory() == before);
}

void TestInventoryForm::closingAbandonsAPendingNewEntry_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("inventory form closed") << "form";
    QTest::newRow("main window closed") << "window";
    QTest::newRow("File > Exit") << "exit";
    QTest::newRow("main window deleted") << "delete";
}

// The name field holds the focus while a new entry waits for its name; losing it to the
// teardown must not propose the name.
void TestInventoryForm::closingAbandonsAPendingNewEntry()
{
    QFETCH(QString, how);
    // Created on the heap, because one row deletes the window without closing it first and the
    // others delete it at the end.
    QPointer<TestWindow> window = new TestWindow;
    QVERIFY(window->programStartedSucessfully());
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->editRepositories();
    QPointer<CLRepositoryInventoryForm> form =
        qobject_cast<CLRepositoryInventoryForm*>(window->area()->subWindowList().value(0));
    QVERIFY(form);
    const Inv before = *window->inventory();
    startCreationIn(form, 1);
    QCOMPARE(form->creationPhase(), CLRepositoryInventoryForm::phWaitingForName);
    // The focus may arrive only with later events, so this waits. Without the focus in the name
    // field, the teardown would not cause the loss of focus that the test is about.
    QTRY_VERIFY(form->findChild<QLineEdit*>(QStringLiteral("NameLineEdit"))->hasFocus());

    if (how == "form") {
        QVERIFY(form->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
    } else if (how == "window") {
        QVERIFY(window->close());
        // Waits until the window is no longer active, so that the loss of focus has been processed
        // before the dialogs are counted.
        QTRY_VERIFY(!window->isActiveWindow());
    } else if (how == "exit") {
        window->fileExit();
        QVERIFY(!window->isVisible());
    }
    // Had the name Untitled been proposed, a question or file dialog would have been recorded; the
    // failure text lists what was seen.
    QVERIFY2(Answerer->seen().isEmpty(), qPrintable(Answerer->texts().join('\n')));
    // For the delete row nothing has been torn down at this point, and afterwards the window is
    // gone, so that row is judged only by the absence of dialogs.
    if (how != "delete") {
        QVERIFY(*window->inventory() == before);
        QVERIFY(!window->inventory()->UnitRepositories.count("Untitled"));
    }
    // Runs for every row, so the destruction of an already closed window is also checked for
    // dialogs.
    delete window.data();
    QVERIFY(Answerer->seen().isEmpty());
}

int main(int argc, char** argv)
{
    // Made before the application object and, as locals are destroyed in reverse order, gone only
    // after it and the test object.
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestInventoryForm test;
    // qExec returns the number of failed tests, so the program exits with 0 only if none failed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_inventoryform.moc"
