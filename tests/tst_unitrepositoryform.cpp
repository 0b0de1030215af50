// The unit repository form in the main window: title and change mark, the two trees working
// together, saving and reopening, and the form going before its repository.
#include "FilePathAuxiliaryFunctions.h"
#include "JsonFile.h"
#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
#include "ProtoUnitGroupItemModel.h"
#include "ProtoUnitGroupView.h"
#include "ProtoUnitItemModel.h"
#include "ProtoUnitView.h"
#include "TestSettings.h"
#include "UnicodeUnits.h"
#include "UnitRepositoryForm.h"
#include "stringConstants.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QtTest>
#include <boost/nowide/fstream.hpp>
#include <memory>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;
// Drives the unit repository form inside a real main window and checks what the user would see.
// The tests edit cells through the tree's delegate or trigger context menu entries, then read the
// outcome from the group tree, the repository objects and the saved file. Each test opens its own
// window and looks the form up among the window's subwindows, so no repository state passes from
// one test to the next. The object that answers modal dialogs is created before the window, so it
// is in place when the first dialog could appear and is destroyed after the window.
typedef CLProtoUnitItemModel M;
typedef CLProtoUnitGroupItemModel GM;

namespace {
// Returns the first subwindow of the right type, or null when there is none. The result is a
// borrowed pointer that dangles once the form is closed, so tests that close the form hold it in a
// QPointer.
CLUnitRepositoryForm* unitForm(CLOpenSaveWindow& w)
{
    for (QMdiSubWindow* form : w.forms())
        if (auto* units = qobject_cast<CLUnitRepositoryForm*>(form))
            return units;
    return nullptr;
}

// Finds a row by the exact display text of column 0 and returns the first match. No match gives an
// invalid index, which the models take as the root when it is passed on as a parent, so a misspelt
// name can end up reading top-level cells.
QModelIndex topRow(const QAbstractItemModel* m, const QString& text, const QModelIndex& parent = QModelIndex())
{
    for (int r = 0; r < m->rowCount(parent); ++r)
        if (m->index(r, 0, parent).data().toString() == text)
            return m->index(r, 0, parent);
    return QModelIndex();
}

// Collects the column 0 texts in row order, so a caller can check position as well as presence.
QStringList childTexts(const QAbstractItemModel* m, const QModelIndex& parent)
{
    QStringList texts;
    for (int r = 0; r < m->rowCount(parent); ++r)
        texts << m->index(r, 0, parent).data().toString();
    return texts;
}

// Commits a text into a cell of the proto unit tree through its delegate.
void typeInto(CLProtoUnitView* view, const QModelIndex& cell, const QString& text)
{
    // The delegate is called directly, without opening an editor in the view, so neither focus nor
    // key events are needed. The unique_ptr deletes the editor when the function ends.
    std::unique_ptr<QWidget> editor(
        view->itemDelegate()->createEditor(view->viewport(), QStyleOptionViewItem(), cell));
    QLineEdit* line = qobject_cast<QLineEdit*>(editor.get());
    // A failed check leaves only this helper. The calling test goes on to its next line, although
    // the failure is recorded.
    QVERIFY(line);
    line->setText(text);
    // This is the step that writes the text to the model. Setting the text of the line edit alone
    // changes nothing in the repository.
    view->itemDelegate()->setModelData(line, view->model(), cell);
}

// The menu is requested for a position, not for an index, so the row has to be scrolled into view
// first: visualRect is empty for a row that isn't visible. The text must match the action's text
// including the ampersand. An unknown text triggers nothing and reports nothing, so callers check
// the effect.
void runMenuCommand(CLProtoUnitView* view, const QModelIndex& row, const QString& text)
{
    view->scrollTo(row);
    std::unique_ptr<QMenu> menu(view->contextMenuAt(view->visualRect(row).center()));
    for (QAction* action : menu->actions())
        if (action->text() == text)
            action->trigger();
}

// The sample unit repository opened in a main window, with its form.
struct CLOpenUnitForm {
    CLOpenUnitForm()
    {
        w.fUnitRepositoryOpen(w.unitRepositoryFile());
        form = unitForm(w);
    }
    // Members are destroyed in reverse order, so the window goes first and the answerer still
    // exists while it closes.
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    CLUnitRepositoryForm* form = nullptr;
};

// Parses the file into a repository independent of the one in the window, so the checks see what
// reached the disk. The path is converted to UTF-8 because boost::nowide expects file names in
// that encoding.
std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> reread(const QString& path)
{
    boost::nowide::ifstream in(toUtf8StdString(path).c_str());
    return std::make_unique<CLProtoUnitPUGroupRepositoryUnicoded>(in);
}
} // namespace

class TestUnitRepositoryForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the settings exist before any window is created, and the
    // member keeps them until the test object is destroyed.
    void initTestCase() { Settings = std::make_unique<CLTestSettings>(); }
    void layoutAndTitle();
    void renameReachesTheGroupTreeAndTheFile();
    void changesReachTheGroupTree();
    void newGroupAndRemovedUnit();
    void saveAsRenamesTheForm();
    void formGoesBeforeItsRepository();
    void numberEditorMessagesReachTheStatusBar();

private:
    std::unique_ptr<CLTestSettings> Settings;
};

void TestUnitRepositoryForm::layoutAndTitle()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.fUnitRepositoryOpen(w.unitRepositoryFile());
    CLUnitRepositoryForm* form = unitForm(w);
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("StandardUnits.urp - Unit Repository"));
    // Pointers are compared here and in the next line: the form, its unit tree and the window must
    // share one repository object, not equal copies.
    QCOMPARE(form->unitRepository(), w.eUnitsRep());
    QCOMPARE(form->ProtoUnitView->repository(), w.eUnitsRep());
    QCOMPARE(form->splitter->orientation(), Qt::Horizontal);
    QCOMPARE(form->splitter->widget(0)->objectName(), QString("layoutWidget"));
    QCOMPARE(form->ProtoUnitGroupView->parentWidget(), form->layoutWidget);
    QCOMPARE(form->ProtoUnitView->parentWidget(), form->layoutWidgetx);
    QCOMPARE(form->UnitGroupViewFrame->maximumHeight(), 50);
    QVERIFY(!form->repositoryChangedSinceTheLastSave());
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    // Closing asks nothing and leaves the repository open.
    QPointer<CLUnitRepositoryForm> closed(form);
    form->close();
    // Deletion on close is deferred to the event loop, so the check has to keep processing events
    // until the QPointer becomes null.
    QTRY_VERIFY(!closed);
    QVERIFY(w.eUnitsRep());
    QVERIFY(answerer.seen().isEmpty());
}

void TestUnitRepositoryForm::renameReachesTheGroupTreeAndTheFile()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    const QString file = w.unitRepositoryFile();
    w.fUnitRepositoryOpen(file);
    CLUnitRepositoryForm* form = unitForm(w);
    QVERIFY(form);
    const QAbstractItemModel* units = form->ProtoUnitView->model();
    const QAbstractItemModel* groups = form->ProtoUnitGroupView->model();
    // Taken before the first edit, because the change mark is recognised by the icon's cache key
    // no longer being this one.
    const QIcon unchanged = form->windowIcon();

    typeInto(form->ProtoUnitView, units->index(M::PrefixlessNameRow, 1, topRow(units, "metre")), "meter");
    typeInto(form->ProtoUnitView, units->index(M::PrefixlessNameRow, 1, topRow(units, "angstrom")), "angstroem");
    QVERIFY(form->repositoryChangedSinceTheLastSave());
    QVERIFY(form->windowIcon().cacheKey() != unchanged.cacheKey());
    const QModelIndex length = topRow(groups, "Length");
    QCOMPARE(groups->index(GM::DefaultUnitRow, 1, length).data().toString(), QString("meter"));
    const QModelIndex others = groups->index(GM::OtherUnitsRow, 0, length);
    // The renamed unit keeps its place at the head of the list.
    QCOMPARE(childTexts(groups, others).first(), QString("angstroem"));
    // The conversion text is made from symbols, so renaming both units leaves it as it was.
    QCOMPARE(groups->index(0, 1, groups->index(0, 0, others)).data().toString(), QString::fromUtf8("1 Å = α m"));
    // Every group holding the unit saw the rename (metre is in Length, Area, Velocity ...).
    CLUnitGroup* length_ = w.eUnitsRep()->unitGroup("Length");
    QVERIFY(length_->protoUnit("meter") && length_->conversion("angstroem") && !length_->protoUnit("metre"));

    // False saves to the file already open, with no file name asked for, and 0 means success. The
    // save also clears the change mark, which the next line checks.
    QCOMPARE(w.saveUnits(false), 0);
    QVERIFY(!form->repositoryChangedSinceTheLastSave());
    QVERIFY2(answerer.seen().isEmpty(), qPrintable(answerer.texts().join("|")));
    auto again = reread(file);
    QVERIFY(again->readError().empty());
    QCOMPARE(again->unitGroup("Length")->defaultUnitName(), std::string("meter"));
    QVERIFY(again->unitGroup("Length")->conversion("angstroem"));
    QVERIFY(!again->protoUnit("metre", false));
    // Saved again, the reopened repository gives the same bytes.
    const QString copy = w.folder() + "again.urp";
    QVERIFY(saveFileAtomically(toUtf8StdString(copy), [&](std::ostream& out) { return again->saveTo(out); }));
    QCOMPARE(readWholeFile(copy), readWholeFile(file));
}

void TestUnitRepositoryForm::changesReachTheGroupTree()
{
    CLOpenUnitForm f;
    CLOpenSaveWindow& w = f.w;
    CLUnitRepositoryForm* form = f.form;
    const QAbstractItemModel* units = form->ProtoUnitView->model();
    const QAbstractItemModel* groups = form->ProtoUnitGroupView->model();
    // The default unit's Unicode symbol shows in every conversion of its groups.
    typeInto(form->ProtoUnitView, units->index(M::PrefixlessSymbolRow, 2, topRow(units, "metre")), "mtr");
    const QModelIndex others = groups->index(GM::OtherUnitsRow, 0, topRow(groups, "Length"));
    // This index is kept across the second edit below, so the test also relies on a symbol change
    // leaving the rows of the group tree in place.
    const QModelIndex parsec = topRow(groups, "parsec", others);
    QCOMPARE(groups->index(0, 1, parsec).data().toString(), QString::fromUtf8("1 pc = α mtr"));
    QCOMPARE(groups->index(0, 1, topRow(groups, "angstrom", others)).data().toString(),
             QString::fromUtf8("1 Å = α mtr"));
    // A unit's own symbol shows in its conversion.
    typeInto(form->ProtoUnitView, units->index(M::PrefixlessSymbolRow, 2, topRow(units, "parsec")), "parsec");
    QCOMPARE(groups->index(0, 1, parsec).data().toString(), QString::fromUtf8("1 parsec = α mtr"));
    // The unit is fetched through the group, not from the repository's own list, to show that the
    // group's unit has the new symbol too. The cast is needed to reach the Unicode symbol.
    auto* copy =
        dynamic_cast<CLProtoUnitUnicoded*>(w.eUnitsRep()->unitGroup("Length")->protoUnit("parsec"));
    QCOMPARE(copy->unicodeSymbol(), QString("parsec"));
}

void TestUnitRepositoryForm::newGroupAndRemovedUnit()
{
    CLOpenUnitForm f;
    CLOpenSaveWindow& w = f.w;
    CLUnitRepositoryForm* form = f.form;
    const QAbstractItemModel* units = form->ProtoUnitView->model();
    const QAbstractItemModel* groups = form->ProtoUnitGroupView->model();
    const int groupRows = groups->rowCount();
    runMenuCommand(form->ProtoUnitView, topRow(units, "parsec"), "&Create Unit Group");
    QCOMPARE(groups->rowCount(), groupRows + 1);
    // A new group is appended, so the old row count is the index of the new row.
    const QModelIndex created = groups->index(groupRows, 0);
    QCOMPARE(groups->index(GM::DefaultUnitRow, 1, created).data().toString(), QString("parsec"));
    QVERIFY(form->ProtoUnitGroupView->isExpanded(created));
    QVERIFY(form->repositoryChangedSinceTheLastSave());

    // Removing a unit takes it out of the groups that hold it as another unit ...
    runMenuCommand(form->ProtoUnitView, topRow(units, "angstrom"), "&Remove Unit");
    QVERIFY(!topRow(units, "angstrom").isValid());
    const QModelIndex others = groups->index(GM::OtherUnitsRow, 0, topRow(groups, "Length"));
    QVERIFY(!childTexts(groups, others).contains("angstrom"));
    QVERIFY(!w.eUnitsRep()->unitGroup("Length")->protoUnit("angstrom"));
    // ... and a default unit stays, with its row.
    runMenuCommand(form->ProtoUnitView, topRow(units, "parsec"), "&Remove Unit");
    // The group created above made parsec a default unit, which is why the same command that
    // removed angstrom must leave it alone.
    QVERIFY(topRow(units, "parsec").isValid());
    QVERIFY(w.eUnitsRep()->protoUnit("parsec", false));
}

void TestUnitRepositoryForm::saveAsRenamesTheForm()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.fUnitRepositoryOpen(w.unitRepositoryFile());
    CLUnitRepositoryForm* form = unitForm(w);
    typeInto(form->ProtoUnitView,
             form->ProtoUnitView->model()->index(M::PrefixlessSymbolRow, 1, topRow(form->ProtoUnitView->model(), "bar")),
             "Bar");
    QVERIFY(form->repositoryChangedSinceTheLastSave());
    const QString target = w.folder() + "MyUnits.urp";
    // The answer has to be queued before the save, since the file dialog blocks inside that call.
    answerer.fillFileName(target);
    QCOMPARE(w.saveUnits(true), 0);
    QCOMPARE(form->windowTitle(), QString("MyUnits.urp - Unit Repository"));
    QVERIFY(!form->repositoryChangedSinceTheLastSave());
    auto again = reread(target);
    QVERIFY(again->readError().empty());
    QCOMPARE(again->protoUnit("bar", false)->symbolWithoutPrefix(), std::string("Bar"));
    // The edit has to be in the file twice over: in the repository's unit list and in the unit
    // held by the group.
    QCOMPARE(again->unitGroup("Pressure")->protoUnit("bar")->symbolWithoutPrefix(), std::string("Bar"));
}

void TestUnitRepositoryForm::formGoesBeforeItsRepository()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.fUnitRepositoryOpen(w.unitRepositoryFile());
    QPointer<CLUnitRepositoryForm> form(unitForm(w));
    QVERIFY(form);
    const QPointer<CLProtoUnitGroupView> view(form->ProtoUnitGroupView);
    // Opening another repository offers to save, then closes and deletes the form before the repository.
    answerer.pressButton(QMessageBox::No);
    w.fUnitRepositoryOpen(w.unitRepositoryFile());
    // There is no waiting for the event loop here: form and view must already be gone when the
    // call returns.
    QVERIFY(!form && !view);
    QVERIFY(unitForm(w));
    QCOMPARE(unitForm(w)->unitRepository(), w.eUnitsRep());
    QCOMPARE(answerer.seen().size(), 1);
}

void TestUnitRepositoryForm::numberEditorMessagesReachTheStatusBar()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.fUnitRepositoryOpen(w.unitRepositoryFile());
    CLUnitRepositoryForm* form = unitForm(w);
    auto* delegate = qobject_cast<CLProtoUnitGroupViewDelegate*>(form->ProtoUnitGroupView->itemDelegate());
    QVERIFY(delegate);
    // The signal is emitted by hand, so only its path to the status bar is tested, not the number
    // editor that would raise it.
    Q_EMIT delegate->invalidMemo("not a number");
    QCOMPARE(w.statusBar()->currentMessage(), QString("not a number"));
}

QTEST_MAIN(TestUnitRepositoryForm)
#include "tst_unitrepositoryform.moc"
