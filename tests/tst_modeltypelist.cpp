// The model type list: filling from a repository, toggling the marks, renaming, the context
// menu with its group submenus, the group dialog and the removal question.
#include "ModalAnswerer.h"
#include "ModelGroupDialog.h"
#include "ModelTypeView.h"
#include "ModelTypeViewDelegate.h"
#include "ProtoModelRepository.h"
#include "NameRules.h"
#include "ProtoPhysObjNot.h"
#include "TestSettings.h"
#include "VirtualModelsFixture.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QValidator>
#include <QtTest>
#include <functional>
#include <memory>

// Fills a CLModelTypeView from a small in-memory repository and checks what its cells hold, what
// its menus and dialogs offer and which signals it emits. Many tests start from a ListFixture; the
// free helpers read cells, send mouse events, or answer a menu or dialog from inside the call that
// opens it. The view reports wishes by signal, and the tests read them with QSignalSpy, so
// initTestCase() registers the argument types before any spy exists. A change in the repository
// reaches the list through another addRepository(), which is why tests refill after editing it. No
// state is shared between tests: each builds its own view and repository.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::list<std::string>*)

// An edit between two fills: of the repository, or of the list's own cells.
typedef std::function<void(CLProtoModelRepository*& rep, QAbstractItemModel* list)> RefillEdit;
// Lets an edit travel as a column of test data. The repository pointer comes by reference so that
// an edit can set it to null, which refillMatchesANewList() takes as a request for a fill without
// a repository in between.
Q_DECLARE_METATYPE(RefillEdit)

typedef CLModelTypeViewDelegate D;

namespace {

// A, B, C, D; A is a main model type, C out of date; B in G1 and G2, C in G2, D in G3.
std::unique_ptr<CLProtoModelRepository> sampleRepository()
{
    // The names and groups below are added out of order on purpose: the list is expected to show
    // A, B, C, D and, for B, "G1, G2", so a list that merely kept the order of insertion would
    // fail.
    std::unique_ptr<CLProtoModelRepository> rep(new CLProtoModelRepository("T", "", "Untitled"));
    CLProtoPhysObjNot root("scheme");
    for (const char* name : {"C", "A", "D", "B"}) {
        CLProtoModel m(&root, name);
        rep->addModelType(&m);
    }
    // The marks and groups refer to model types by name, so they follow the loop that adds them.
    rep->letBeMainModelType("A");
    rep->setAsOutDatedModelType("C", true);
    rep->addModelTypeGroup("G2", {"B", "C"});
    rep->addModelTypeGroup("G1", {"B"});
    rep->addModelTypeGroup("G3", {"D"});
    return rep;
}

// An index outside the model or a role without a value yields an empty string, so this cannot tell
// a missing text from an empty one. Tests that need the difference ask the QVariant for isValid()
// instead.
QString cell(const QAbstractItemModel* m, int row, int column, int role = Qt::DisplayRole)
{
    return m->index(row, column).data(role).toString();
}

// A cell without a check state converts to 0, which equals Qt::Unchecked. A result of
// Qt::Unchecked therefore does not prove that the cell has a check box.
int checkState(const QAbstractItemModel* m, int row, int column)
{
    return m->index(row, column).data(Qt::CheckStateRole).toInt();
}

// As the window system delivers it: a click, then the second press as a double-click.
void doubleClick(QWidget* w, Qt::MouseButton button, const QPoint& at)
{
    // QAbstractItemView takes a double-click for a plain press unless the same cell was pressed
    // before, so the single click must come first and at the same point.
    QTest::mouseClick(w, button, Qt::NoModifier, at);
    QTest::mouseDClick(w, button, Qt::NoModifier, at);
}

// Entries with submenus marked by brackets.
QStringList entryTexts(const QMenu* menu)
{
    // The order of the menu is kept, and ampersands for the shortcut letters stay in the texts.
    // For example, a plain entry gives "&Show Model Type" and a submenu gives "[Add B to Group
    // ...]".
    QStringList result;
    for (const QAction* a : menu->actions())
        result << (a->menu() ? QStringLiteral("[%1]").arg(a->menu()->title()) : a->text());
    return result;
}

// Whether `open` shows a popup menu; `inspect` sees it before it is closed.
bool whileMenuOpen(const std::function<void()>& open, const std::function<void(QMenu*)>& inspect)
{
    // Stays false unless the callback runs, which is how contextMenu() shows that a click beneath
    // the last row opens nothing. Callers copy the texts they need inside `inspect` and compare
    // them afterwards.
    bool shown = false;
    captureContextMenu(open, [&](QMenu* menu) {
        shown = true;
        inspect(menu);
    });
    return shown;
}

// Answers the group dialog that `open` runs modally.
void whileGroupDialogOpen(QWidget* parent, const std::function<void()>& open,
                          const std::function<void(CLModelGroupDialog*)>& answer)
{
    // The dialog blocks inside open(), so the answer has to come from a timer that is already
    // running and fires in the dialog's own event loop. It looks for the dialog every 10 ms.
    // `answer` must close the dialog, or open() does not return.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        CLModelGroupDialog* dialog = parent->findChild<CLModelGroupDialog*>();
        // The dialog may not exist yet, or exist but not be on screen; in both cases the next tick
        // looks again.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before answering, so that events handled during the answer cannot start a second
        // one.
        timer.stop();
        answer(dialog);
    });
    timer.start();
    open();
}

// Makes inherited members public by using-declarations and overrides nothing, so the tests still
// run the view's own behaviour. With it groupSubmenus() and removeAndUpdateRows() can build the
// group menus for a chosen row without opening the context menu.
class CLListUnderTest : public CLModelTypeView {
public:
    using CLModelTypeView::AddToGroupMenu;
    using CLModelTypeView::rebuildGroupMenus;
    using CLModelTypeView::RemoveFromGroupMenu;
    using CLModelTypeView::UngroupModelMenu;
    using QTableView::sizeHintForColumn;
    using QTableView::sizeHintForRow;
};

// A shown list filled from the sample repository, with a tester on its model.
struct ListFixture {
    // The order of the members matters. The tester needs the view's model when it is initialised,
    // and since members are destroyed in reverse, the view goes before the repository it was
    // given.
    std::unique_ptr<CLProtoModelRepository> rep = sampleRepository();
    CLListUnderTest view;
    // Attached before the fill, so it also watches the inserts that addRepository() makes; an
    // inconsistent model is reported as a failure of the running test.
    QAbstractItemModelTester tester{view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest};

    ListFixture()
    {
        // High enough to leave empty space beneath the four rows, which contextMenu() needs for a
        // point that hits no cell.
        view.resize(500, 400);
        view.addRepository(rep.get());
        view.show();
        // Mouse events are aimed with visualRect(), which needs a window that is laid out and on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    QAbstractItemModel* model() const { return view.model(); }
    // Searches by the displayed name, so after a cell was edited the new text must be given. An
    // unknown name returns -1, and index() then yields an invalid index.
    int row(const QString& name) const
    {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (cell(model(), r, D::NameColumn) == name)
                return r;
        return -1;
    }
    QModelIndex index(const QString& name, int column) const { return model()->index(row(name), column); }
    // The commands take their model type from the current row, whichever column is current;
    // removal() uses the check box column for this, for instance.
    void makeCurrent(const QString& name, int column = D::NameColumn)
    {
        view.setCurrentIndex(index(name, column));
    }
    // The repository renames as the main window does.
    void renameInRepository()
    {
        // Without this connection a rename is announced but nobody carries it out. The lambda runs
        // directly inside the emit, so the repository has accepted or refused by the time the
        // delegate's setModelData() returns, and rename() relies on that when it reads the cell at
        // once.
        QObject::connect(&view, &CLModelTypeView::modelTypeNameChanged,
                         [this](std::string a, std::string b) { rep->renameModelType(a, b); });
    }
};

} // namespace

// Qt Test runs the private slots in the order of declaration, initTestCase() first, and feeds a
// test the rows of the slot with the same name plus "_data". Since Q_OBJECT stands in a source
// file, the moc output has to be included at the end.
class TestModelTypeList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fillFromRepository();
    void fillWithoutRepositoryOrGroups();
    void membershipsMatchTheGroups();
    void longTextsHaveShortTips_data();
    void longTextsHaveShortTips();
    void refillMatchesANewList_data();
    void refillMatchesANewList();
    void toggles_data();
    void toggles();
    void rename_data();
    void rename();
    void renameByTyping();
    void nameEditorAndValidator();
    void groupRename();
    void contextMenu();
    void commandsNameTheCurrentRow_data();
    void commandsNameTheCurrentRow();
    void groupSubmenus();
    void groupDialog_data();
    void groupDialog();
    void groupListWithoutReceiverIsFreed();
    void removal_data();
    void removal();
    void removeAndUpdateRows();
};

void TestModelTypeList::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant and needs their types registered. The pointer
    // type serves pleaseGroupModelTypes, which hands over a list on the heap.
    qRegisterMetaType<std::string>();
    qRegisterMetaType<std::list<std::string>*>();
}

void TestModelTypeList::fillFromRepository()
{
    ListFixture f;
    QAbstractItemModel* m = f.model();
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(m->columnCount(), 4);
    // The position in this list is the column number. The line breaks belong to the expected
    // header texts.
    const QStringList headers{"Main", "Out-\ndat-\ned", "Model Types", "model type\n group"};
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), headers[c]);
        QVERIFY(m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString().startsWith("<html>"));
    }
    const QStringList names{"A", "B", "C", "D"};
    const QStringList groupTexts{"", "G1, G2", "G2", "G3"};
    const QList<QStringList> groupLists{{}, {"G1", "G2"}, {"G2"}, {"G3"}};
    // Row 1 as an example: name "B", group text "G1, G2", and the same two groups as separate
    // strings under Qt::UserRole, with neither box checked. Only row 0 (A) is a main model type
    // and only row 2 (C) is out of date.
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(cell(m, r, D::NameColumn), names[r]);
        QCOMPARE(cell(m, r, D::NameColumn, Qt::ToolTipRole), names[r]);
        QCOMPARE(cell(m, r, D::GroupColumn), groupTexts[r]);
        QCOMPARE(cell(m, r, D::GroupColumn, Qt::ToolTipRole), groupTexts[r]);
        QCOMPARE(m->index(r, D::GroupColumn).data(Qt::UserRole).toStringList(), groupLists[r]);
        QCOMPARE(checkState(m, r, D::MainColumn), r == 0 ? int(Qt::Checked) : int(Qt::Unchecked));
        QCOMPARE(checkState(m, r, D::OutdatedColumn), r == 2 ? int(Qt::Checked) : int(Qt::Unchecked));
        // The check box cells carry no text of their own.
        QVERIFY(cell(m, r, D::MainColumn).isEmpty());
        // The marks change only through the delegate.
        QVERIFY(!(m->flags(m->index(r, D::MainColumn)) & Qt::ItemIsUserCheckable));
    }
    QVERIFY(!f.view.isColumnHidden(D::GroupColumn));
    QVERIFY(f.view.verticalHeader()->isHidden());
    QVERIFY(f.view.horizontalHeader()->stretchLastSection());
    // Rows and columns are sized as the toolkit sizes them to their contents.
    QList<int> heights, widths;
    // The sizes set by the fill are noted first, because the resize calls below overwrite them.
    for (int r = 0; r < 4; ++r)
        heights << f.view.rowHeight(r);
    // The last column is left out: it stretches to the edge of the view, so its width says nothing
    // about its contents.
    for (int c = 0; c < 3; ++c)
        widths << f.view.columnWidth(c);
    f.view.resizeRowsToContents();
    f.view.resizeColumnsToContents();
    for (int r = 0; r < 4; ++r)
        QCOMPARE(heights[r], f.view.rowHeight(r));
    for (int c = 0; c < 2; ++c)
        QCOMPARE(widths[c], f.view.columnWidth(c));
    // The name column may come out up to four pixels wider than the toolkit's own result, but not
    // narrower.
    QVERIFY(widths[2] >= f.view.columnWidth(2) && widths[2] <= f.view.columnWidth(2) + 4);

    // A refill replaces everything.
    f.rep->renameModelType("D", "E");
    // D was renamed to E and stays the last row. The row count tells a replaced list from one that
    // was appended to, which would have eight rows.
    f.view.addRepository(f.rep.get());
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(cell(m, 3, D::NameColumn), QString("E"));
}

void TestModelTypeList::fillWithoutRepositoryOrGroups()
{
    CLModelTypeView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Without a repository the list has no rows, yet it keeps its four columns and their headers.
    view.addRepository(nullptr);
    QCOMPARE(view.model()->rowCount(), 0);
    QCOMPARE(view.model()->columnCount(), 4);
    QCOMPARE(view.model()->headerData(1, Qt::Horizontal).toString(), QString("Out-\ndat-\ned"));
    QVERIFY(view.isColumnHidden(D::GroupColumn));

    std::unique_ptr<CLProtoModelRepository> rep = sampleRepository();
    // Now there are rows but no groups, and the group column is still hidden: it depends on the
    // groups, not on the rows.
    for (const char* g : {"G1", "G2", "G3"})
        rep->removeModelTypeGroup(g);
    view.addRepository(rep.get());
    QCOMPARE(view.model()->rowCount(), 4);
    QVERIFY(view.isColumnHidden(D::GroupColumn));
    // One group is enough to bring the column back, and going to a null repository afterwards must
    // empty the list and hide the column again.
    rep->addModelTypeGroup("X", {"A"});
    view.addRepository(rep.get());
    QVERIFY(!view.isColumnHidden(D::GroupColumn));
    QCOMPARE(cell(view.model(), 0, D::GroupColumn), QString("X"));
    view.addRepository(nullptr);
    QCOMPARE(view.model()->rowCount(), 0);
    QVERIFY(view.isColumnHidden(D::GroupColumn));
}

void TestModelTypeList::membershipsMatchTheGroups()
{
    // Many groups with overlapping members, members that are no model type and a member listed
    // twice: each row lists exactly the groups that answer that they contain it, in map order.
    std::unique_ptr<CLProtoModelRepository> rep(new CLProtoModelRepository("T", "", "Untitled"));
    CLProtoPhysObjNot root("scheme");
    for (int i = 0; i < 300; ++i) {
        CLProtoModel m(&root, "m" + std::to_string(i));
        rep->addModelType(&m);
    }
    // Group g starts at member g and advances by 7 + g, so the sizes run from 43 members in g0
    // (m0, m7 up to m294) down to 8 in g29. The sequences overlap: m7 is in g0 and in g7.
    for (int g = 0; g < 30; ++g) {
        std::list<std::string> members;
        for (int i = g; i < 300; i += 7 + g)
            members.push_back("m" + std::to_string(i));
        rep->addModelTypeGroup("g" + std::to_string(g), members);
        // Written straight into the member list, past addModelTypeGroup(). No row bears this name,
        // so it must not leave a trace in any cell.
        rep->ModelTypeGroups["g" + std::to_string(g)]->Members.push_back("missing");
    }
    // The members of g3 are m3, m13, m23 and so on, so m3 is now listed twice. Its row must still
    // name g3 once.
    rep->ModelTypeGroups["g3"]->Members.push_back("m3");
    CLModelTypeView view;
    view.addRepository(rep.get());
    int row = 0;
    // `row` advances together with the map, so the test also requires that the rows follow the
    // order of the map and not the numbers in the names.
    for (const auto& entry : rep->ModelTypeMap) {
        // The expected list is found the slow way, by asking all 30 groups about each of the 300
        // model types, independently of how the view gathers its memberships.
        QStringList expected;
        for (const auto& group : rep->ModelTypeGroups)
            if (group.second->containsModelType(*entry.second))
                expected << QString::fromStdString(group.second->name());
        QCOMPARE(view.model()->index(row, D::GroupColumn).data(Qt::UserRole).toStringList(), expected);
        QCOMPARE(cell(view.model(), row, D::GroupColumn), expected.join(", "));
        ++row;
    }
}

void TestModelTypeList::longTextsHaveShortTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    const QString longest(int(OrvaneNamespace::csMaxNameLength), QLatin1Char('n'));
    // This character takes two bytes in UTF-8, so half as many of them fill the same length in
    // bytes. A limit counted in characters would treat the two long names differently.
    const QString twoByte(int(OrvaneNamespace::csMaxNameLength / 2), QChar(0x00e9));
    QTest::newRow("short") << "A" << "G";
    QTest::newRow("longest name") << longest << "G";
    QTest::newRow("two-byte name") << twoByte << "G";
    QTest::newRow("longest group") << "A" << longest;
    QTest::newRow("both two-byte") << twoByte << twoByte;
}

// Cells keep the whole text; their tool tips are bounded and follow the text when it changes.
void TestModelTypeList::longTextsHaveShortTips()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    std::unique_ptr<CLProtoModelRepository> rep(new CLProtoModelRepository("T", "", "Untitled"));
    CLProtoPhysObjNot root("scheme");
    CLProtoModel m(&root, name.toStdString());
    // Makes sure that a name of the full length is accepted, since a refused one would leave
    // nothing to look at.
    QCOMPARE(rep->addModelType(&m), OrvaneNamespace::ewOk);
    rep->addModelTypeGroup(group.toStdString(), {name.toStdString()});
    CLModelTypeView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.addRepository(rep.get());
    const QAbstractItemModel* list = view.model();
    QCOMPARE(list->rowCount(), 1);
    // Counts UTF-8 bytes and not characters, and allows three bytes beyond csShortenedNameLength.
    const auto bounded = [](const QString& tip) {
        return tip.toUtf8().size() <= int(OrvaneNamespace::csShortenedNameLength) + 3;
    };
    for (const auto& expected : {std::make_pair(int(D::NameColumn), name), std::make_pair(int(D::GroupColumn), group)}) {
        const QModelIndex at = list->index(0, expected.first);
        QCOMPARE(at.data().toString(), expected.second);
        const QString tip = at.data(Qt::ToolTipRole).toString();
        // The tip is compared with the shared helper and then measured on its own, so a helper
        // that returned the whole text or nothing would be noticed as well.
        QCOMPARE(tip, QOrvaneNamespace::shortenedForDisplay(expected.second));
        QVERIFY(bounded(tip));
        QVERIFY(!tip.isEmpty());
    }
    const QModelIndex nameCell = list->index(0, D::NameColumn);
    // Only the display text is written. The tip must follow by itself, otherwise it would go on
    // showing the former name after a rename.
    QVERIFY(view.model()->setData(nameCell, name + name, Qt::DisplayRole));
    QCOMPARE(nameCell.data(Qt::ToolTipRole).toString(), QOrvaneNamespace::shortenedForDisplay(name + name));
    QVERIFY(bounded(nameCell.data(Qt::ToolTipRole).toString()));
    // isValid() is asked here because an empty string would not show that the check box cell has
    // no tip at all.
    QVERIFY(!list->index(0, D::MainColumn).data(Qt::ToolTipRole).isValid());
}

void TestModelTypeList::refillMatchesANewList_data()
{
    QTest::addColumn<RefillEdit>("edit");
    // Wraps edits that need nothing but the repository. `change` is captured by value because the
    // edit runs later, in the test, when the argument given here is gone.
    const auto repository = [](const std::function<void(CLProtoModelRepository*)>& change) {
        return RefillEdit([change](CLProtoModelRepository*& rep, QAbstractItemModel*) { change(rep); });
    };
    QTest::newRow("unchanged") << repository([](CLProtoModelRepository*) {});
    // "0" sorts before "A", so the last row becomes the first and the three others each move down
    // by one.
    QTest::newRow("renamed to the front") << repository([](CLProtoModelRepository* rep) {
        rep->renameModelType("D", "0");
    });
    // AA goes between A and B while E, F and Z go to the end, which makes eight rows. G4 gives A
    // its first group, so a row that stays must change too.
    QTest::newRow("model types added") << repository([](CLProtoModelRepository* rep) {
        CLProtoPhysObjNot root("scheme");
        for (const char* name : {"AA", "E", "F", "Z"}) {
            CLProtoModel m(&root, name);
            rep->addModelType(&m);
        }
        rep->addModelTypeGroup("G4", {"E", "A"});
    });
    // Takes away the first row and one from the middle, leaving B and D.
    QTest::newRow("model types removed") << repository([](CLProtoModelRepository* rep) {
        rep->removeModelType("A");
        rep->removeModelType("C");
    });
    // Leaves a repository without model types, which is a different path from having no
    // repository.
    QTest::newRow("all removed") << repository([](CLProtoModelRepository* rep) {
        for (const char* name : {"A", "B", "C", "D"})
            rep->removeModelType(name);
    });
    // The names and rows stay the same while their contents change. With only G1 left, B goes from
    // "G1, G2" to "G1", and C and D lose their group text.
    QTest::newRow("marks and groups changed") << repository([](CLProtoModelRepository* rep) {
        rep->letBeMainModelType("D");
        rep->setAsOutDatedModelType("C", false);
        rep->setAsOutDatedModelType("A", true);
        rep->removeModelTypeGroup("G2");
        rep->removeModelTypeGroup("G3");
    });
    QTest::newRow("no repository between") << RefillEdit([](CLProtoModelRepository*& rep, QAbstractItemModel*) {
        rep = nullptr;
    });
    // Whatever a cell was given after the fill, the refill leaves only what a new list has.
    QTest::newRow("cells changed in the list") << RefillEdit([](CLProtoModelRepository*&, QAbstractItemModel* list) {
        // The edits need the item interface for setFlags(). They touch a text, a check state, a
        // colour, the flags and a tool tip, so a refill that reuses items has to reset all of
        // these.
        QStandardItemModel* items = qobject_cast<QStandardItemModel*>(list);
        QVERIFY(items);
        items->setData(items->index(0, D::NameColumn), "edited");
        items->setData(items->index(1, D::MainColumn), Qt::Checked, Qt::CheckStateRole);
        items->setData(items->index(2, D::GroupColumn), QColor(Qt::red), Qt::BackgroundRole);
        items->item(3, D::OutdatedColumn)->setFlags(Qt::NoItemFlags);
        items->setData(items->index(3, D::NameColumn), QVariant(), Qt::ToolTipRole);
    });
}

void TestModelTypeList::refillMatchesANewList()
{
    QFETCH(RefillEdit, edit);
    std::unique_ptr<CLProtoModelRepository> owned = sampleRepository();
    CLModelTypeView refilled;
    QAbstractItemModelTester tester(refilled.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    refilled.addRepository(owned.get());
    // The edit gets a plain copy of the pointer while `owned` keeps the repository alive, so
    // setting the copy to null loses nothing and it can be restored below.
    CLProtoModelRepository* rep = owned.get();
    edit(rep, refilled.model());
    if (!rep) {
        refilled.addRepository(nullptr);
        rep = owned.get();
    }
    refilled.addRepository(rep);

    // A view that was filled just once from the same repository gives the expected result, so the
    // cases need no expected values of their own.
    CLModelTypeView fresh;
    fresh.addRepository(rep);
    const QAbstractItemModel* got = refilled.model();
    const QAbstractItemModel* expected = fresh.model();
    QCOMPARE(got->rowCount(), expected->rowCount());
    QCOMPARE(got->columnCount(), expected->columnCount());
    for (int r = 0; r < expected->rowCount(); ++r)
        QCOMPARE(refilled.rowHeight(r), fresh.rowHeight(r));
    for (int c = 0; c < expected->columnCount(); ++c) {
        QCOMPARE(refilled.isColumnHidden(c), fresh.isColumnHidden(c));
        QCOMPARE(refilled.columnWidth(c), fresh.columnWidth(c));
        for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
            QCOMPARE(got->headerData(c, Qt::Horizontal, role), expected->headerData(c, Qt::Horizontal, role));
        for (int r = 0; r < expected->rowCount(); ++r) {
            const QModelIndex at = got->index(r, c);
            // itemData() does not contain the flags, and a model may compute a tool tip without
            // listing it there, so both are compared separately.
            QCOMPARE(got->itemData(at), expected->itemData(expected->index(r, c)));
            QCOMPARE(got->data(at, Qt::ToolTipRole), expected->data(expected->index(r, c), Qt::ToolTipRole));
            QCOMPARE(got->flags(at), expected->flags(expected->index(r, c)));
        }
    }
}

void TestModelTypeList::toggles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("toggles");
    // Two columns with eight gestures each make sixteen rows. Upper-case "X" stands for the key
    // with shift, to keep it apart from plain "x".
    for (int column : {int(D::MainColumn), int(D::OutdatedColumn)}) {
        const QByteArray c = column == D::MainColumn ? "main: " : "out of date: ";
        QTest::newRow(c + "left double-click") << column << "left double-click" << true;
        QTest::newRow(c + "right double-click") << column << "right double-click" << false;
        QTest::newRow(c + "single click") << column << "click" << false;
        QTest::newRow(c + "space") << column << "space" << true;
        QTest::newRow(c + "x") << column << "x" << true;
        QTest::newRow(c + "shift+x") << column << "X" << true;
        QTest::newRow(c + "other key") << column << "a" << false;
        QTest::newRow(c + "edit key") << column << "F2" << false;
    }
}

void TestModelTypeList::toggles()
{
    QFETCH(int, column);
    QFETCH(QString, how);
    QFETCH(bool, toggles);
    ListFixture f;
    // Both signals are watched, so a gesture in one column that also changed the other mark would
    // be noticed.
    QSignalSpy mainSpy(&f.view, &CLModelTypeView::pleaseChangeMainModelState);
    QSignalSpy outSpy(&f.view, &CLModelTypeView::pleaseChangeOutDatedModelState);
    // A is a main model type and not out of date; B is neither.
    for (const QString& name : {QString("A"), QString("B")}) {
        const QModelIndex index = f.index(name, column);
        const int before = index.data(Qt::CheckStateRole).toInt();
        const QPoint at = f.view.visualRect(index).center();
        // Key presses go to the view and act on the current cell, so it has to be set before them;
        // the mouse gestures aim at the same cell.
        f.makeCurrent(name, column);
        if (how == "left double-click")
            doubleClick(f.view.viewport(), Qt::LeftButton, at);
        else if (how == "right double-click")
            doubleClick(f.view.viewport(), Qt::RightButton, at);
        else if (how == "click")
            QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        else if (how == "space")
            QTest::keyClick(&f.view, Qt::Key_Space);
        else if (how == "x")
            QTest::keyClick(&f.view, Qt::Key_X);
        else if (how == "X")
            QTest::keyClick(&f.view, Qt::Key_X, Qt::ShiftModifier);
        else if (how == "a")
            QTest::keyClick(&f.view, Qt::Key_A);
        else
            QTest::keyClick(&f.view, Qt::Key_F2);
        const int after = f.index(name, column).data(Qt::CheckStateRole).toInt();
        QCOMPARE(after != before, toggles);
        // None of the gestures may open a text editor in a check box column, not even the edit
        // key.
        QVERIFY(!f.view.findChild<QLineEdit*>());
    }
    QSignalSpy& spy = column == D::MainColumn ? mainSpy : outSpy;
    QCOMPARE((column == D::MainColumn ? outSpy : mainSpy).count(), 0);
    if (!toggles) {
        QCOMPARE(spy.count(), 0);
        return;
    }
    // One signal for each of the two rows, in the order of the loop.
    QCOMPARE(spy.count(), 2);
    // The signal carries the new state. In the main column A starts checked and reports false; in
    // the out-of-date column it starts unchecked and reports true. B is unchecked in both and
    // reports true either way.
    const bool aWasChecked = column == D::MainColumn;
    QCOMPARE(spy.at(0).at(0).value<std::string>(), std::string("A"));
    QCOMPARE(spy.at(0).at(1).toBool(), !aWasChecked);
    QCOMPARE(spy.at(1).at(0).value<std::string>(), std::string("B"));
    QCOMPARE(spy.at(1).at(1).toBool(), true);
    // Toggling again goes back and says so.
    f.view.modelTypeModel()->revertMainModelTypeState(f.index("B", D::MainColumn));
    // B's mark in the tested column was true after the gesture, so reverting it reports false. The
    // other column's signal goes to the other spy, whose count has been checked already.
    f.view.modelTypeModel()->revertOutDatedModelTypeState(f.index("B", D::OutdatedColumn));
    QCOMPARE(spy.last().at(1).toBool(), false);
}

void TestModelTypeList::rename_data()
{
    // `requested` tells whether the view asks for the rename at all. Some names are turned down in
    // the list and emit nothing; others are announced and then refused by the repository. In both
    // cases the row must end up with its former name.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("inRepository");
    QTest::newRow("accepted") << "A" << "Alpha" << true << "Alpha" << "Alpha";
    // Committing the same name is still announced, as A to A. The group editor differs here:
    // groupRename() expects no signal for an unchanged group.
    QTest::newRow("unchanged") << "A" << "A" << true << "A" << "A";
    // E is in the repository but not yet in the list: the repository refuses the clash, and
    // the row must keep naming the model type that exists.
    QTest::newRow("refused by the repository") << "A" << "E" << true << "A" << "A";
    QTest::newRow("illegal for the repository") << "A" << "x.y" << true << "A" << "A";
    QTest::newRow("name of another row") << "A" << "B" << false << "A" << "A";
    QTest::newRow("empty") << "A" << "" << false << "A" << "A";
    QTest::newRow("empty symbol") << "A" << "--" << false << "A" << "A";
}

void TestModelTypeList::rename()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, requested);
    QFETCH(QString, shown);
    QFETCH(QString, inRepository);
    ListFixture f;
    CLProtoPhysObjNot root("scheme");
    // Added after the fixture has filled the view, so the list has no row E and cannot foresee the
    // clash.
    CLProtoModel late(&root, "E");
    f.rep->addModelType(&late);
    f.renameInRepository();
    QSignalSpy spy(&f.view, &CLModelTypeView::modelTypeNameChanged);
    const QModelIndex index = f.index(from, D::NameColumn);
    const int row = index.row();
    QStyleOptionViewItem option;
    // The editor is driven through the delegate alone. setText() is not held back by the
    // validator, so even "x.y", which could not be typed, reaches setModelData().
    std::unique_ptr<QWidget> editor(f.view.itemDelegate()->createEditor(f.view.viewport(), option, index));
    QLineEdit* line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line);
    f.view.itemDelegate()->setEditorData(line, index);
    QCOMPARE(line->text(), from);
    line->setText(to);
    f.view.itemDelegate()->setModelData(line, f.model(), index);
    QCOMPARE(spy.count(), requested ? 1 : 0);
    if (requested) {
        QCOMPARE(spy.at(0).at(0).value<std::string>(), from.toStdString());
        QCOMPARE(spy.at(0).at(1).value<std::string>(), to.toStdString());
    }
    // For A to E the steps are: the signal carries ("A", "E"), the repository refuses, and when
    // setModelData() returns, both the text and the tip read "A".
    QCOMPARE(cell(f.model(), row, D::NameColumn), shown);
    QCOMPARE(cell(f.model(), row, D::NameColumn, Qt::ToolTipRole), shown);
    QVERIFY(f.rep->modelType(inRepository.toStdString()));
    // The row's commands name what the repository holds.
    f.makeCurrent(shown);
    QSignalSpy show(&f.view, &CLModelTypeView::pleaseShowProtoModel);
    f.view.showModelType();
    QCOMPARE(show.at(0).at(0).value<std::string>(), inRepository.toStdString());
}

void TestModelTypeList::renameByTyping()
{
    ListFixture f;
    f.renameInRepository();
    QSignalSpy spy(&f.view, &CLModelTypeView::modelTypeNameChanged);
    const QModelIndex index = f.index("B", D::NameColumn);
    // The double-click goes through the view, which then creates and owns the editor; it is looked
    // up among the children of the viewport.
    f.makeCurrent("B");
    doubleClick(f.view.viewport(), Qt::LeftButton, f.view.visualRect(index).center());
    QLineEdit* line = f.view.viewport()->findChild<QLineEdit*>();
    QVERIFY(line);
    // Selected as a whole so that the typed text replaces "B" instead of being added to it.
    line->selectAll();
    // The blank and the comma are refused as they are typed.
    QTest::keyClicks(line, "Be ta,2");
    QCOMPARE(line->text(), QString("Beta2"));
    QTest::keyClick(line, Qt::Key_Return);
    // The delegate commits after the key press has been handled.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).value<std::string>(), std::string("Beta2"));
    QVERIFY(f.rep->modelType("Beta2"));
    QCOMPARE(cell(f.model(), index.row(), D::NameColumn), QString("Beta2"));
}

void TestModelTypeList::nameEditorAndValidator()
{
    ListFixture f;
    QStyleOptionViewItem option;
    QAbstractItemDelegate* delegate = f.view.itemDelegate();
    // The view does not know this editor, so the test owns it. Declared after the fixture, it is
    // destroyed before the viewport that is its parent.
    std::unique_ptr<QWidget> editor(delegate->createEditor(f.view.viewport(), option, f.index("A", D::NameColumn)));
    QLineEdit* line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line && line->validator());
    for (QString bad : {"a b", "a,b", "a.b", "a\"b", "a-b"}) {
        int pos = 0;
        // validate() takes the text and the cursor position by reference, which is why both are
        // plain variables.
        QCOMPARE(line->validator()->validate(bad, pos), QValidator::Invalid);
    }
    QString good = "Good_name2";
    int pos = 0;
    // An intermediate result would do as well: what counts is that the characters may be typed.
    QVERIFY(line->validator()->validate(good, pos) != QValidator::Invalid);

    // No editor for the check columns, a "--" name, a group cell without groups, or read only.
    for (int c : {int(D::MainColumn), int(D::OutdatedColumn)})
        QVERIFY(!delegate->createEditor(f.view.viewport(), option, f.index("A", c)));
    QVERIFY(!delegate->createEditor(f.view.viewport(), option, f.index("A", D::GroupColumn)));
    f.model()->setData(f.index("D", D::NameColumn), "--");
    // Addressed by row number, because f.index("D") finds nothing once the cell reads "--".
    QVERIFY(!delegate->createEditor(f.view.viewport(), option, f.model()->index(3, D::NameColumn)));
    // Both cells of B do get an editor otherwise, as renameByTyping() and groupRename() show, so a
    // null result here comes from the read-only setting.
    f.view.modelTypeDelegate()->setReadOnly(true);
    QVERIFY(f.view.modelTypeDelegate()->readOnly());
    QVERIFY(!delegate->createEditor(f.view.viewport(), option, f.index("B", D::NameColumn)));
    QVERIFY(!delegate->createEditor(f.view.viewport(), option, f.index("B", D::GroupColumn)));
}

void TestModelTypeList::groupRename()
{
    ListFixture f;
    QSignalSpy spy(&f.view, &CLModelTypeView::pleaseRenameModelTypeGroup);
    const QModelIndex index = f.index("B", D::GroupColumn);
    QStyleOptionViewItem option;
    QAbstractItemDelegate* delegate = f.view.itemDelegate();
    std::unique_ptr<QWidget> editor(delegate->createEditor(f.view.viewport(), option, index));
    QComboBox* box = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(box && box->isEditable());
    // Fills the box with the groups of the cell, the first one current. Each entry also keeps its
    // group's name as item data, which survives when the visible text is edited.
    delegate->setEditorData(box, index);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentText(), QString("G1"));
    QCOMPARE(box->itemData(1).toString(), QString("G2"));
    QCOMPARE(box->insertPolicy(), QComboBox::InsertAtCurrent);
    QString bad = "a b";
    int pos = 0;
    QCOMPARE(box->lineEdit()->validator()->validate(bad, pos), QValidator::Invalid);

    // Committing without a change asks for nothing.
    delegate->setModelData(box, f.model(), index);
    QCOMPARE(spy.count(), 0);
    // The entry picked says which group is meant and the text gives the new name: choosing the
    // second entry and typing "G9" asks to rename G2 to G9.
    box->setCurrentIndex(1);
    box->setEditText("G9");
    delegate->setModelData(box, f.model(), index);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<std::string>(), std::string("G2"));
    QCOMPARE(spy.at(0).at(1).value<std::string>(), std::string("G9"));
    // The cell waits for the refill.
    QCOMPARE(cell(f.model(), index.row(), D::GroupColumn), QString("G1, G2"));
}

void TestModelTypeList::contextMenu()
{
    ListFixture f;
    // Below the last row there is no cell, so no menu.
    const QPoint below(5, f.view.viewport()->height() - 2);
    // Confirms the premise, since the check below would mean little if the point hit a row.
    QVERIFY(!f.view.indexAt(below).isValid());
    QVERIFY(!whileMenuOpen([&] { f.view.showCustomContextMenuRequested(below); }, [](QMenu*) {}));

    QStringList texts;
    QStringList ungroup, removeFrom, addTo;
    // The point lies on the check box, yet the menu has to be about the model type of that row.
    const QPoint onB = f.view.visualRect(f.index("B", D::MainColumn)).center();
    QVERIFY(whileMenuOpen([&] { f.view.showCustomContextMenuRequested(onB); },
                          [&](QMenu* menu) {
                              texts = entryTexts(menu);
                              // Six plain entries come first, at positions 0 to 5, so the three
                              // submenus are at 6, 7 and 8.
                              const QList<QAction*> acts = menu->actions();
                              ungroup = entryTexts(acts.at(6)->menu());
                              removeFrom = entryTexts(acts.at(7)->menu());
                              addTo = entryTexts(acts.at(8)->menu());
                          }));
    QCOMPARE(texts, QStringList({"Add New &Model Type", "&Show Model Type", "E&xport Model Type", "Clone",
                                 "Remove M&odel Type", "Group Model Type(s)", "[Remove Model Type Group ...]",
                                 "[Remove B from Group ...]", "[Add B to Group ...]"}));
    // B is in G1 and G2, which can be dissolved or left; G3 is the one group remaining to be
    // joined.
    QCOMPARE(ungroup, QStringList({"G1", "G2"}));
    QCOMPARE(removeFrom, QStringList({"G1", "G2"}));
    QCOMPARE(addTo, QStringList({"G3"}));

    // A belongs to no group: only the adding submenu, with every group in the order first met.
    const QPoint onA = f.view.visualRect(f.index("A", D::GroupColumn)).center();
    QVERIFY(whileMenuOpen([&] { f.view.showCustomContextMenuRequested(onA); },
                          [&](QMenu* menu) {
                              texts = entryTexts(menu);
                              addTo = entryTexts(menu->actions().last()->menu());
                          }));
    // The six plain entries and one submenu: those that would be empty are left out of the menu.
    QCOMPARE(texts.size(), 7);
    QCOMPARE(texts.last(), QString("[Add A to Group ...]"));
    QCOMPARE(addTo, QStringList({"G1", "G2", "G3"}));

    // Without any group, no submenu at all.
    for (const char* g : {"G1", "G2", "G3"})
        f.rep->removeModelTypeGroup(g);
    // The groups have gone from the repository, and the refill brings that to the list before the
    // menu is opened again.
    f.view.addRepository(f.rep.get());
    QVERIFY(whileMenuOpen([&] { f.view.showCustomContextMenuRequested(QPoint(5, 5)); },
                          [&](QMenu* menu) { texts = entryTexts(menu); }));
    QCOMPARE(texts.size(), 6);
}

void TestModelTypeList::commandsNameTheCurrentRow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("column");
    // The columns vary to show that a command names the model type of the row wherever the click
    // lands. The action texts must match the menu exactly, ampersands included.
    QTest::newRow("show, over the check box") << "&Show Model Type" << int(D::MainColumn);
    QTest::newRow("show, over the name") << "&Show Model Type" << int(D::NameColumn);
    QTest::newRow("show, over the groups") << "&Show Model Type" << int(D::GroupColumn);
    QTest::newRow("export") << "E&xport Model Type" << int(D::OutdatedColumn);
    QTest::newRow("clone") << "Clone" << int(D::NameColumn);
    QTest::newRow("add") << "Add New &Model Type" << int(D::NameColumn);
}

void TestModelTypeList::commandsNameTheCurrentRow()
{
    QFETCH(QString, action);
    QFETCH(int, column);
    ListFixture f;
    QSignalSpy show(&f.view, &CLModelTypeView::pleaseShowProtoModel);
    QSignalSpy save(&f.view, &CLModelTypeView::pleaseSaveProtoModel);
    QSignalSpy clone(&f.view, &CLModelTypeView::pleaseCloneProtoModel);
    QSignalSpy add(&f.view, &CLModelTypeView::pleaseAddProtoModel);
    const QPoint at = f.view.visualRect(f.index("B", column)).center();
    // The right-button press makes the pressed cell current before the menu opens.
    QTest::mousePress(f.view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(f.view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(f.view.currentIndex().row(), f.row("B"));
    // The action is triggered while the menu is open, as a user would do it.
    QVERIFY(whileMenuOpen([&] { f.view.showCustomContextMenuRequested(at); },
                          [&](QMenu* menu) {
                              for (QAction* a : menu->actions())
                                  if (a->text() == action)
                                      a->trigger();
                          }));
    // Picks the spy by the start of the text. "Add New &Model Type" matches none of them and gives
    // null, which below means that the signal for adding is expected instead.
    QSignalSpy* expected = action.startsWith("&S") ? &show : action.startsWith("E") ? &save
                           : action == "Clone"   ? &clone
                                                 : nullptr;
    for (QSignalSpy* spy : {&show, &save, &clone})
        QCOMPARE(spy->count(), spy == expected ? 1 : 0);
    QCOMPARE(add.count(), expected ? 0 : 1);
    if (expected)
        QCOMPARE(expected->at(0).at(0).value<std::string>(), std::string("B"));
}

void TestModelTypeList::groupSubmenus()
{
    std::unique_ptr<CLProtoModelRepository> rep = sampleRepository();
    CLListUnderTest view;
    view.addRepository(rep.get());
    QSignalSpy ungroup(&view, &CLModelTypeView::pleaseUngroupModelTypes);
    QSignalSpy removeFrom(&view, &CLModelTypeView::pleaseRemoveModelTypeFromGroup);
    QSignalSpy addTo(&view, &CLModelTypeView::pleaseAddModelTypeToGroup);
    // No window is needed, as the menus are filled directly for a row number.
    view.rebuildGroupMenus(1); // B
    QVERIFY(view.UngroupModelMenu->isEnabled() && view.RemoveFromGroupMenu->isEnabled());
    // B's entries are G1 and G2 for dissolving and leaving, and G3 for joining. Position 1 is
    // therefore G2, position 0 is G1, and the last menu has just G3. Nobody carries out the
    // requests, so the menus stay valid between the triggers.
    view.UngroupModelMenu->actions().at(1)->trigger();
    view.RemoveFromGroupMenu->actions().at(0)->trigger();
    view.AddToGroupMenu->actions().at(0)->trigger();
    QCOMPARE(ungroup.count(), 1);
    QCOMPARE(ungroup.at(0).at(0).value<std::string>(), std::string("G2"));
    QCOMPARE(removeFrom.count(), 1);
    QCOMPARE(removeFrom.at(0).at(0).value<std::string>(), std::string("B"));
    QCOMPARE(removeFrom.at(0).at(1).value<std::string>(), std::string("G1"));
    QCOMPARE(addTo.count(), 1);
    QCOMPARE(addTo.at(0).at(0).value<std::string>(), std::string("B"));
    QCOMPARE(addTo.at(0).at(1).value<std::string>(), std::string("G3"));

    // Rebuilding drops the previous entries; a row outside the list leaves every submenu empty.
    QPointer<QAction> old = view.UngroupModelMenu->actions().at(0);
    view.rebuildGroupMenus(0); // A: in no group
    // The entry is gone at once, with no event loop run in between, so pointers to entries must
    // not be kept across a rebuild.
    QVERIFY(old.isNull());
    QVERIFY(view.UngroupModelMenu->actions().isEmpty() && !view.UngroupModelMenu->isEnabled());
    QVERIFY(view.RemoveFromGroupMenu->actions().isEmpty() && !view.RemoveFromGroupMenu->isEnabled());
    QCOMPARE(view.AddToGroupMenu->actions().size(), 3);
    // The sample list has rows 0 to 3.
    view.rebuildGroupMenus(17);
    QVERIFY(view.AddToGroupMenu->actions().isEmpty() && !view.AddToGroupMenu->isEnabled());
}

void TestModelTypeList::groupDialog_data()
{
    // `choose` holds positions in the dialog's list, where 0 is A, 1 is B and 2 is C. `emitted` is
    // the list carried by the signal: the group name first, then the members. When it is empty, no
    // signal may come.
    QTest::addColumn<QList<int>>("choose");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("emitted");
    QTest::newRow("two chosen") << QList<int>{0, 2} << "G" << true << QStringList{"G", "A", "C"};
    // An empty group name is passed on as an empty first element and does not stop the request.
    QTest::newRow("empty name") << QList<int>{1} << "" << true << QStringList{"", "B"};
    // Accepting the dialog without members has the same outcome as cancelling it.
    QTest::newRow("nothing chosen") << QList<int>{} << "G" << true << QStringList{};
    QTest::newRow("cancelled") << QList<int>{0, 1} << "G" << false << QStringList{};
}

void TestModelTypeList::groupDialog()
{
    QFETCH(QList<int>, choose);
    QFETCH(QString, name);
    QFETCH(bool, accept);
    QFETCH(QStringList, emitted);
    ListFixture f;
    QSignalSpy spy(&f.view, &CLModelTypeView::pleaseGroupModelTypes);
    // Rows A, B and C are selected, by any of their cells.
    QItemSelectionModel* selection = f.view.selectionModel();
    // C is selected through two cells and B after C, yet the dialog must offer A, B, C: each row
    // once and in the order of the list.
    selection->select(f.index("A", D::MainColumn), QItemSelectionModel::Select);
    selection->select(f.index("C", D::GroupColumn), QItemSelectionModel::Select);
    selection->select(f.index("B", D::NameColumn), QItemSelectionModel::Select);
    selection->select(f.index("C", D::NameColumn), QItemSelectionModel::Select);
    QStringList candidates;
    QString title;
    whileGroupDialogOpen(
        &f.view, [&] { QMetaObject::invokeMethod(&f.view, "groupModelTypes"); },
        [&](CLModelGroupDialog* dialog) {
            title = dialog->windowTitle();
            QListWidget* choices = dialog->findChild<QListWidget*>("ChoicesListWidget");
            for (int i = 0; i < choices->count(); ++i)
                candidates << choices->item(i)->text();
            // Starts from an empty selection, so that the arrow moves just the positions in
            // `choose`.
            choices->clearSelection();
            for (int row : choose)
                choices->item(row)->setSelected(true);
            if (!choose.isEmpty())
                QMetaObject::invokeMethod(dialog, "onArrowLeft");
            dialog->findChild<QLineEdit*>("NameLineEdit")->setText(name);
            // Either call ends the modal loop, which lets groupModelTypes() return.
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
    QCOMPARE(title, QString("Choose the models to group and the name of the model group"));
    QCOMPARE(candidates, QStringList({"A", "B", "C"}));
    // The dialog must be gone when the command returns and not wait for the view's destruction.
    QVERIFY(!f.view.findChild<CLModelGroupDialog*>());
    QCOMPARE(spy.count(), emitted.isEmpty() ? 0 : 1);
    if (emitted.isEmpty())
        return;
    // Whoever receives the signal owns the list. The spy stored the bare pointer, so the test has
    // to free it.
    std::unique_ptr<std::list<std::string>> list(spy.at(0).at(0).value<std::list<std::string>*>());
    QStringList got;
    for (const std::string& s : *list)
        got << QString::fromStdString(s);
    QCOMPARE(got, emitted);
}

void TestModelTypeList::groupListWithoutReceiverIsFreed()
{
    // Nobody takes the list: it must not be lost (the leak checker watches this test).
    ListFixture f;
    // No spy is attached here on purpose: it would count as a receiver and so take over the list.
    f.view.selectAll();
    whileGroupDialogOpen(
        &f.view, [&] { QMetaObject::invokeMethod(&f.view, "groupModelTypes"); },
        [&](CLModelGroupDialog* dialog) {
            // Members are moved across as well, because without them no list would be handed out.
            dialog->findChild<QListWidget*>("ChoicesListWidget")->selectAll();
            QMetaObject::invokeMethod(dialog, "onArrowLeft");
            dialog->accept();
        });
    QVERIFY(!f.view.findChild<CLModelGroupDialog*>());
}

void TestModelTypeList::removal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    QTest::newRow("confirmed") << "B" << int(QMessageBox::Yes);
    QTest::newRow("declined") << "B" << int(QMessageBox::No);
    QTest::newRow("markup in the name") << "x<b>y&z" << int(QMessageBox::Yes);
}

void TestModelTypeList::removal()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    ListFixture f;
    // A name read from a file is shown as text, never as markup.
    f.model()->setData(f.index("B", D::NameColumn), name);
    CLModalAnswerer answerer;
    // Set up in advance, because the question is modal and removeModelType() returns only after it
    // has been answered.
    answerer.pressButton(QMessageBox::StandardButton(answer));
    QSignalSpy spy(&f.view, &CLModelTypeView::pleaseRemoveProtoModel);
    f.makeCurrent(name, D::MainColumn);
    f.view.removeModelType();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().at(0).Kind, QString("warning"));
    QCOMPARE(answerer.seen().at(0).Title, QApplication::applicationName());
    // In the third case the angle brackets and the ampersand must appear escaped in the question,
    // so the name cannot turn part of it bold.
    QCOMPARE(answerer.seen().at(0).Text,
             QString("<html>Do you really want to remove <i>%1</i></html>?").arg(name.toHtmlEscaped()));
    if (answer == QMessageBox::Yes) {
        QCOMPARE(spy.count(), 1);
        // The signal carries the name as it is in the cell and not the escaped form.
        QCOMPARE(spy.at(0).at(0).value<std::string>(), name.toStdString());
        // After a confirmed removal the view is disabled when the call returns; after a declined
        // one it stays usable.
        QVERIFY(!f.view.isEnabled());
    } else {
        QCOMPARE(spy.count(), 0);
        QVERIFY(f.view.isEnabled());
    }
}

void TestModelTypeList::removeAndUpdateRows()
{
    ListFixture f;
    QSignalSpy outSpy(&f.view, &CLModelTypeView::pleaseChangeOutDatedModelState);
    // Brings a state from outside into the list. It must not emit the signal that asks for a
    // change, as the count of zero below requires. A name that is not in the list is ignored.
    f.view.updateOutDatedInformation("B", true);
    QCOMPARE(checkState(f.model(), f.row("B"), D::OutdatedColumn), int(Qt::Checked));
    f.view.updateOutDatedInformation("C", false);
    QCOMPARE(checkState(f.model(), f.row("C"), D::OutdatedColumn), int(Qt::Unchecked));
    f.view.updateOutDatedInformation("nothing", true);
    QCOMPARE(outSpy.count(), 0);

    f.view.fRemoveModelType("nothing");
    QCOMPARE(f.model()->rowCount(), 4);
    // The rows beneath move up, so C is now at row 1, and row numbers taken earlier no longer fit.
    f.view.fRemoveModelType("B");
    QCOMPARE(f.model()->rowCount(), 3);
    QCOMPARE(f.row("B"), -1);
    QCOMPARE(cell(f.model(), 1, D::NameColumn), QString("C"));

    // G1 had B alone: it is offered no more, and the others keep the order first met.
    f.view.rebuildGroupMenus(f.row("A"));
    // The offer comes from the rows that are left: C brings G2 and D brings G3. Once D is removed
    // as well, G2 alone remains.
    QCOMPARE(entryTexts(f.view.AddToGroupMenu), QStringList({"G2", "G3"}));
    f.view.fRemoveModelType("D");
    f.view.rebuildGroupMenus(f.row("A"));
    QCOMPARE(entryTexts(f.view.AddToGroupMenu), QStringList({"G2"}));
}

int main(int argc, char** argv)
{
    // Created before the application object and, being a local variable, destroyed after it.
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestModelTypeList test;
    // The result becomes the exit status: zero when every test has passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modeltypelist.moc"
