// The model array table and the size and grid parameter lists: rows, menus, in-place edits with
// their core calls, messages, and renames made elsewhere shown after a refresh.

#include "ArrayFixture.h"
#include "ArrayItemModel.h"
#include "ArrayTableView.h"
#include "CoreEditCheck.h"
#include "ModalAnswerer.h"
#include "SizeGridParametersItemModel.h"
#include "SizeGridParametersListView.h"
#include "TestSettings.h"
#include "VirtualModelsFixture.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace OrvaneNamespace;
using ArrayFixture::arrays;
using ArrayFixture::strings;
// Owns the repository, while views and models receive the raw pointer. The tests declare it before
// their views, so it is destroyed after them.
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;

namespace {

// Puts a row into one string for comparison, for example "in0 | Input (0) | N": name, type text,
// the type's number from Qt::UserRole, and the size parameter. A row without size parameter ends
// in "| " with a trailing space.
QStringList tableRows(const QAbstractItemModel* m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << QStringLiteral("%1 | %2 (%3) | %4")
                   .arg(m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                        m->index(r, 1).data(Qt::UserRole).toString(), m->index(r, 2).data().toString());
    return out;
}

// The counterpart for the single-column parameter lists, where the first column holds the name.
QStringList listRows(const QAbstractItemModel* m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

// The rows are ordered by the number of their kind, here 0, 0, 1 and 4. ou0 is the one array
// without a size parameter, and several tests depend on these positions.
const QStringList fixtureRows{"in0 | Input (0) | N", "inValues | Input (0) | N", "ou0 | Output (1) | ",
                              "va0 | Variable auxiliary (4) | N"};

// The commands of a view checked like core edits: the file changes and reopens, or stays.
QString checkCommand(CLProtoModelRepository& rep, const std::function<void()>& command, bool changes)
{
    // A menu command or cell edit returns no code, so the lambda reports the expected one itself.
    // What is left to be checked is the effect on the repository.
    return checkModelRepositoryEdit(
        rep, [&] { command(); return int(changes ? ewOk : ewNotOk); }, changes ? ewOk : ewNotOk);
}

// Opens the view's context menu at `pos` and answers the entries; `choose` names one to
// trigger after the menu closed (a submenu entry as "title/entry").
QStringList menu(QAbstractItemView& view, const QPoint& pos, const QString& choose = QString())
{
    // The entries found are triggered after captureContextMenu() has returned, so these actions
    // have to outlive the closing of their menu.
    QAction* chosen = nullptr;
    QMenu* submenu = nullptr;
    // Calling by name lets one helper serve three view classes that share just QAbstractItemView
    // as base. The name must therefore stay invokable in each of them, and the position is in
    // viewport coordinates.
    const QStringList texts = captureContextMenu(
        [&] { QMetaObject::invokeMethod(&view, "showCustomContextMenuRequested", Q_ARG(QPoint, pos)); },
        [&](QMenu* m) {
            // Runs while the menu is available and merely remembers the match. An entry of a
            // submenu is found by title and text, for example "Add as size parameter the
            // property/L".
            for (QAction* a : m->actions()) {
                if (a->text() == choose)
                    chosen = a;
                if (a->menu())
                    for (QAction* sub : a->menu()->actions())
                        if (a->menu()->title() + "/" + sub->text() == choose) {
                            chosen = sub;
                            submenu = a->menu();
                        }
            }
        });
    // A submenu reports its choice with its own signal, as when the user clicks the entry.
    if (chosen && submenu)
        Q_EMIT submenu->triggered(chosen);
    else if (chosen)
        chosen->trigger();
    else if (!choose.isEmpty())
        qWarning("no menu entry %s", qPrintable(choose));
    // The texts are those of the top level, where a submenu appears with its title.
    return texts;
}

// A shown table bound to one model type of the fixture, with a consistency tester attached for its
// whole life. The repository is borrowed and must outlive it.
struct CLTable {
    explicit CLTable(CLProtoModelRepository* rep, const std::string& model = "Arrays")
    {
        // The tester is attached before the model type is set, so that the first filling is
        // checked too.
        Tester.reset(new QAbstractItemModelTester(View.model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        // Cells need a real geometry, because cell() turns them into positions for the context
        // menu.
        View.resize(600, 300);
        View.show();
        View.addRepositoryModelType(rep, rep->modelType(model));
    }
    CLArrayItemModel* model() const { return qobject_cast<CLArrayItemModel*>(View.model()); }
    QPoint cell(int row, int column) const { return View.visualRect(model()->index(row, column)).center(); }
    // Opens the cell's editor, lets `edit` change it and commits it; false when there is none.
    bool edit(int row, int column, const std::function<void(QWidget*)>& change)
    {
        // Plays the view's part by hand: create, fill, change, commit, delete. Edit triggers and
        // keyboard focus are not involved, so it tests the delegate and model alone.
        QAbstractItemDelegate* delegate = View.itemDelegate();
        const QModelIndex index = model()->index(row, column);
        QWidget* editor = delegate->createEditor(View.viewport(), QStyleOptionViewItem(), index);
        if (!editor)
            return false;
        // The editor gets the cell's value before the change is applied. An edit that changes
        // nothing therefore commits the current value and not an empty editor.
        delegate->setEditorData(editor, index);
        change(editor);
        delegate->setModelData(editor, model(), index);
        // The view does not know this editor and would not close it, so it is deleted here.
        delete editor;
        return true;
    }
    CLArrayTableView View;
    // Declared after View and therefore destroyed before it, while the model it watches still
    // exists.
    std::unique_ptr<QAbstractItemModelTester> Tester;
};

// An editor that is missing or no combo box gives an empty list, just like a combo box without
// entries.
QStringList comboTexts(QWidget* editor)
{
    QStringList out;
    auto* combo = qobject_cast<QComboBox*>(editor);
    for (int i = 0; combo && i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

} // namespace

// Each test that edits builds its own repository from the fixture, so a change made in one does
// not reach the next and the order of the tests does not matter.
class TestModelArrays : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableRowsAndHeaders();
    void tableMenuAndAdding_data();
    void tableMenuAndAdding();
    void removeArray();
    void renameInPlace_data();
    void renameInPlace();
    void kindAndSizeEditors();
    void changeKind();
    void changeSizeParameter();
    void sizeChooserCommitsOnlyAChoice_data();
    void sizeChooserCommitsOnlyAChoice();
    void sizeParameterList();
    void sizeParameterMessages_data();
    void sizeParameterMessages();
    void gridParameterList();
    void unboundLists();
    void renamedPropertyShownAfterRefresh();

private:
    // A member, so it exists before the first test runs and lasts until the last one is done.
    CLTestSettings Settings;
};

void TestModelArrays::tableRowsAndHeaders()
{
    RepPtr rep(ArrayFixture::repository());
    CLTable t(rep.get());
    QStringList headers, tips;
    for (int c = 0; c < t.model()->columnCount(); ++c) {
        headers << t.model()->headerData(c, Qt::Horizontal).toString();
        tips << t.model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
    }
    QCOMPARE(headers, (QStringList{"Name", "Type", "Size parameter"}));
    QCOMPARE(tips, (QStringList{"It is the name of the model array.", "It is the type of the model array.",
                                "It is the name of the parameter which provides the size of the array."}));
    QCOMPARE(tableRows(t.model()), fixtureRows);
    // Texts are not shortened with dots, so the columns have to be wide enough, which the loop
    // below checks cell by cell.
    QCOMPARE(t.View.textElideMode(), Qt::ElideNone);
    // Every column is at least as wide as every cell wants.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < t.model()->rowCount(); ++r)
            QVERIFY(t.View.columnWidth(c) >=
                    t.View.itemDelegate()->sizeHint(QStyleOptionViewItem(), t.model()->index(r, c)).width());

    // A bound model type without arrays still has its three columns. A view that was given no
    // model type has none, which tells the two states apart.
    CLTable empty(rep.get(), "Empty");
    QCOMPARE(empty.model()->columnCount(), 3);
    QCOMPARE(empty.model()->rowCount(), 0);
    CLArrayTableView unbound;
    QCOMPARE(unbound.model()->columnCount(), 0);
}

void TestModelArrays::tableMenuAndAdding_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("row"); // the new row, current
    // The position follows from the ordering by kind: the new array goes behind the last one of
    // its kind. For an input array that is row 2, after in0 and inValues.
    QTest::addColumn<int>("at");
    // The number in the name steps over the one in use: in0 exists, so the new array is in1.
    QTest::newRow("input") << "Add new input array" << "in1 | Input (0) | " << 2;
    QTest::newRow("output") << "Add new output array" << "ou1 | Output (1) | " << 3;
    QTest::newRow("variable auxiliary") << "Add new variable auxiliary array" << "va1 | Variable auxiliary (4) | "
                                        << 4;
    // The first array of a kind starts at number 0. Kind 2 belongs between ou0 in row 2 and va0,
    // hence row 3; kind 3 below lands there for the same reason.
    QTest::newRow("constant auxiliary") << "Add new constant auxiliary array" << "ca0 | Constant auxiliary (2) | "
                                        << 3;
    QTest::newRow("constant integer auxiliary") << "Add new constant integer auxiliary array"
                                                << "ci0 | Constant integer auxiliary (3) | " << 3;
}

void TestModelArrays::tableMenuAndAdding()
{
    QFETCH(QString, entry);
    QFETCH(QString, row);
    QFETCH(int, at);
    RepPtr rep(ArrayFixture::repository());
    CLTable t(rep.get());
    const QStringList additions{"Add new input array", "Add new output array", "Add new variable auxiliary array",
                                "Add new constant auxiliary array", "Add new constant integer auxiliary array"};
    // A point just above the lower edge of the viewport, below the last row. The next line makes
    // sure that no cell is hit, since the menu depends on it.
    const QPoint empty(5, t.View.viewport()->height() - 3);
    QVERIFY(!t.View.indexAt(empty).isValid());
    QCOMPARE(menu(t.View, empty), additions);
    // Over a row the same entries appear, followed by the one that needs an array to act on.
    QCOMPARE(menu(t.View, t.cell(1, 2)), QStringList(additions) << "Remove array");
    QSignalSpy check(&t.View, &CLArrayTableView::arrayChangedPleaseCheck);
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { menu(t.View, empty, entry); }, true));
    // One command must ask for one check, not one per changed cell.
    QCOMPARE(check.count(), 1);
    QCOMPARE(tableRows(t.model()).at(at), row);
    QCOMPARE(tableRows(t.model()).size(), fixtureRows.size() + 1);
    // The new array becomes current in the name column, ready to be renamed.
    QCOMPARE(t.View.currentIndex(), t.model()->index(at, 0));
}

void TestModelArrays::removeArray()
{
    RepPtr rep(ArrayFixture::repository());
    CLTable t(rep.get());
    QSignalSpy check(&t.View, &CLArrayTableView::arrayChangedPleaseCheck);
    // The cell in row 2 belongs to ou0. The column of the click has no influence on which array is
    // removed.
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { menu(t.View, t.cell(2, 1), "Remove array"); }, true));
    QCOMPARE(tableRows(t.model()), (QStringList{fixtureRows[0], fixtureRows[1], fixtureRows[3]}));
    QCOMPARE(check.count(), 1);
    // Looks into the model type itself, so the array is shown to be gone from the data and not
    // just from the table.
    QCOMPARE(arrays(rep->modelType("Arrays")), (QStringList{"0: in0/N", "0: inValues/N", "4: va0/N"}));
}

void TestModelArrays::renameInPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("checks");
    // White space is removed inside the name as well as at its ends: blank, "in", tab, "First",
    // blank gives "inFirst".
    QTest::newRow("renamed, white space removed") << " in\tFirst " << "inFirst" << 1;
    // An unchanged name is still handed over and asks for a check, although the repository stays
    // as it is.
    QTest::newRow("the same name still asks the core") << "in0" << "in0" << 1;
    QTest::newRow("empty after white space: ignored") << "   " << "in0" << 0;
    // va0 is a variable auxiliary array and in0 an input array, so a name has to be unique across
    // the kinds and not just within one.
    QTest::newRow("taken: refused") << "va0" << "in0" << 0;
}

void TestModelArrays::renameInPlace()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(int, checks);
    RepPtr rep(ArrayFixture::repository());
    CLTable t(rep.get());
    QSignalSpy check(&t.View, &CLArrayTableView::arrayChangedPleaseCheck);
    // Whether the repository must change follows from the expected name: the rows that end with
    // "in0" are expected to leave it alone, whatever was typed.
    ORVANE_VERIFY_EDIT(checkCommand(
        *rep, [&] { QVERIFY(t.edit(0, 0, [&](QWidget* e) { qobject_cast<QLineEdit*>(e)->setText(typed); })); },
        name != "in0"));
    QCOMPARE(t.model()->index(0, 0).data().toString(), name);
    QCOMPARE(check.count(), checks);
    // The model type refers to this array by name in a second place, which has to follow the
    // rename and must stay put when the rename is refused.
    QCOMPARE(QString::fromStdString(rep->modelType("Arrays")->ArraySizeNames->XexpArray), name);
}

void TestModelArrays::kindAndSizeEditors()
{
    RepPtr rep(ArrayFixture::repository());
    CLTable t(rep.get());
    QAbstractItemDelegate* delegate = t.View.itemDelegate();
    // Row 3 is va0, of kind 4. The editor has to open on that kind, or leaving it would change the
    // array.
    std::unique_ptr<QWidget> kind(delegate->createEditor(t.View.viewport(), QStyleOptionViewItem(), t.model()->index(3, 1)));
    QCOMPARE(comboTexts(kind.get()), (QStringList{"Input", "Output", "Constant auxiliary", "Constant integer auxiliary",
                                                  "Variable auxiliary"}));
    auto* kinds = qobject_cast<QComboBox*>(kind.get());
    QCOMPARE(kinds->currentIndex(), 4);
    // The entry carries the number of its kind as data, so the number need not be derived from the
    // text.
    QCOMPARE(kinds->itemData(3).toInt(), 3);
    QVERIFY(!kinds->isEditable());
    std::unique_ptr<QWidget> size(delegate->createEditor(t.View.viewport(), QStyleOptionViewItem(), t.model()->index(2, 2)));
    QCOMPARE(comboTexts(size.get()), (QStringList{"N", "M"}));
    // An empty size cell: no entry current.
    QCOMPARE(qobject_cast<QComboBox*>(size.get())->currentIndex(), -1);
    // Read-only mode works twice here, too: the delegate gives no editor, and the view reacts
    // neither to a double click nor to keys. Leaving the mode has to bring back both triggers.
    t.View.setReadOnly(true);
    QVERIFY(!delegate->createEditor(t.View.viewport(), QStyleOptionViewItem(), t.model()->index(0, 0)));
    QCOMPARE(t.View.editTriggers(), QAbstractItemView::NoEditTriggers);
    t.View.setReadOnly(false);
    QCOMPARE(t.View.editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);

    // A model type without size parameters: an empty combo box, and confirming it passes "".
    CLProtoModel* m = rep->modelType("Arrays");
    // The model type is emptied by hand. The second member of an array entry is its size
    // parameter, and kind 1 is left out because ou0 has none from the start.
    m->ArraySizeParameters.clear();
    m->ModArrays[0].front()->second = "";
    m->ModArrays[0].back()->second = "";
    m->ModArrays[4].front()->second = "";
    // Binding again makes the table read the changed data.
    t.View.addRepositoryModelType(rep.get(), m);
    QSignalSpy check(&t.View, &CLArrayTableView::arrayChangedPleaseCheck);
    QVERIFY(t.edit(0, 2, [](QWidget* e) { QCOMPARE(comboTexts(e), QStringList()); }));
    // The cell was empty and stays empty, so nothing is reported.
    QCOMPARE(check.count(), 0);
}

// Changes in0 from kind 0 to kind 2. The array leaves row 0, settles between ou0 and va0, and
// keeps its size parameter N.
void TestModelArrays::changeKind()
{
    RepPtr rep(ArrayFixture::repository());
    CLTable t(rep.get());
    QSignalSpy check(&t.View, &CLArrayTableView::arrayChangedPleaseCheck);
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] {
        QVERIFY(t.edit(0, 1, [](QWidget* e) { qobject_cast<QComboBox*>(e)->setCurrentIndex(2); }));
    }, true));
    QCOMPARE(tableRows(t.model()), (QStringList{fixtureRows[1], fixtureRows[2], "in0 | Constant auxiliary (2) | N",
                                                fixtureRows[3]}));
    // The current cell moves along with the array from row 0 to row 2 and stays in the type
    // column, so the user does not lose sight of it.
    QCOMPARE(t.View.currentIndex(), t.model()->index(2, 1));
    QCOMPARE(check.count(), 1);
    // The same kind again asks nothing.
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { QVERIFY(t.edit(2, 1, [](QWidget*) {})); }, false));
    QCOMPARE(check.count(), 1);
}

// Sets inValues from N to M, the second entry. The size parameter does not influence the order, so
// the row stays where it is.
void TestModelArrays::changeSizeParameter()
{
    RepPtr rep(ArrayFixture::repository());
    CLTable t(rep.get());
    QSignalSpy check(&t.View, &CLArrayTableView::arrayChangedPleaseCheck);
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] {
        QVERIFY(t.edit(1, 2, [](QWidget* e) { qobject_cast<QComboBox*>(e)->setCurrentIndex(1); }));
    }, true));
    QCOMPARE(tableRows(t.model()).at(1), QStringLiteral("inValues | Input (0) | M"));
    QCOMPARE(check.count(), 1);
    // Confirming the same size parameter again must neither touch the repository nor ask for
    // another check.
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { QVERIFY(t.edit(1, 2, [](QWidget*) {})); }, false));
    QCOMPARE(check.count(), 1);
}

void TestModelArrays::sizeChooserCommitsOnlyAChoice_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("choice"); // the entry the user picks; -1 leaves the chooser as it opened
    QTest::addColumn<QString>("after");
    // An array without size parameter opens the chooser with no entry current. Return must then
    // leave the cell empty instead of committing N, the first entry.
    QTest::newRow("no size parameter, left") << 2 << -1 << "";
    QTest::newRow("no size parameter, first entry chosen") << 2 << 0 << "N";
    QTest::newRow("no size parameter, second entry chosen") << 2 << 1 << "M";
    QTest::newRow("size parameter, left") << 1 << -1 << "N";
    QTest::newRow("size parameter, another chosen") << 1 << 1 << "M";
}

// As the user does it: the cell's chooser opened in the view, an entry picked or not, Return.
void TestModelArrays::sizeChooserCommitsOnlyAChoice()
{
    QFETCH(int, row);
    QFETCH(int, choice);
    QFETCH(QString, after);
    RepPtr rep(ArrayFixture::repository());
    CLTable t(rep.get());
    // Read before the command runs, because the expected change and the number of signals are both
    // derived from it.
    const QString before = t.model()->index(row, 2).data().toString();
    QSignalSpy check(&t.View, &CLArrayTableView::arrayChangedPleaseCheck);
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] {
        const QModelIndex cell = t.model()->index(row, 2);
        t.View.setCurrentIndex(cell);
        t.View.edit(cell);
        // The view creates the editor as a child of its viewport. The QPointer becomes null when
        // the editor is deleted, which is the sign that the commit is over.
        QPointer<QComboBox> chooser = t.View.viewport()->findChild<QComboBox*>();
        // Inside the lambda a failed check leaves the lambda alone; the test function goes on with
        // the comparison of the repository.
        QVERIFY(chooser);
        QCOMPARE(chooser->currentIndex(), before.isEmpty() ? -1 : chooser->findText(before));
        if (choice >= 0)
            chooser->setCurrentIndex(choice);
        QTest::keyClick(chooser, Qt::Key_Return);
        // The view commits and closes the editor once the key has been handled.
        QTRY_VERIFY(chooser.isNull());
    }, after != before));
    QCOMPARE(t.model()->index(row, 2).data().toString(), after);
    QCOMPARE(check.count(), after != before ? 1 : 0);
    // The text is built from kind, name and size parameter, such as "1: ou0/M". The data use rows
    // 1 and 2, and the arrays are listed in the order of the table, so rows below 2 are of kind 0
    // and row 2 is of kind 1.
    QCOMPARE(ArrayFixture::arrays(rep->modelType("Arrays")).at(row),
             QStringLiteral("%1: %2/%3").arg(row < 2 ? 0 : 1).arg(t.model()->index(row, 0).data().toString(), after));
}

void TestModelArrays::sizeParameterList()
{
    RepPtr rep(ArrayFixture::repository());
    CLSizeParametersListView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.resize(200, 300);
    view.show();
    view.addRepositoryModelType(rep.get(), rep->modelType("Arrays"));
    QCOMPARE(listRows(view.model()), (QStringList{"N", "M"}));
    QCOMPARE(view.textElideMode(), Qt::ElideNone);
    // The list does not allow editing in place; its entries are property names, which are changed
    // elsewhere.
    QVERIFY(!view.itemDelegate()->createEditor(view.viewport(), QStyleOptionViewItem(), view.model()->index(0, 0)));
    const QPoint onM = view.visualRect(view.model()->index(1, 0)).center();
    // Lies below the last entry, so the menu offers adding alone. Over an entry it also offers
    // removal.
    const QPoint below(5, view.viewport()->height() - 3);
    QCOMPARE(menu(view, below), QStringList{"Add as size parameter the property"});
    QCOMPARE(menu(view, onM), (QStringList{"Add as size parameter the property", "Remove size parameter"}));

    QSignalSpy updated(&view, &CLSizeParametersListView::pleaseUpdateSizeParameters);
    // The entry is named by submenu title and property. L is the sole candidate, which is why the
    // submenu is gone afterwards.
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { menu(view, below, "Add as size parameter the property/L"); }, true));
    QCOMPARE(listRows(view.model()), (QStringList{"N", "M", "L"}));
    QCOMPARE(updated.count(), 1);
    // No candidate left: no submenu.
    QCOMPARE(menu(view, below), QStringList());
    // Computed after L was added, because its row did not exist before.
    const QPoint onL = view.visualRect(view.model()->index(2, 0)).center();
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { menu(view, onL, "Remove size parameter"); }, true));
    QCOMPARE(listRows(view.model()), (QStringList{"N", "M"}));
    QCOMPARE(updated.count(), 2);
    // The data behind the list are compared as well, so that adding and removing L is shown to
    // restore the original parameters in their order.
    QCOMPARE(strings(rep->modelType("Arrays")->ArraySizeParameters), (QStringList{"N", "M"}));

    // A candidate with an empty name only: the submenu is left out.
    CLProtoModel* m = rep->modelType("Arrays");
    // Removal made L a candidate again. Without a name it could not be told apart or chosen in the
    // menu.
    m->treeRoot()->protoProperty("L")->setName("");
    QCOMPARE(menu(view, below), QStringList());
}

void TestModelArrays::sizeParameterMessages_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("property");
    // An empty text means that the request is refused without a message box.
    QTest::addColumn<QString>("message");
    QTest::newRow("a switch") << "add" << "Switch" << "<html>A switch cannot be an array size parameter.</html>";
    QTest::newRow("real") << "add" << "X" << "<html>A real number based property cannot be an array size parameter.</html>";
    QTest::newRow("vector") << "add" << "V" << "<html>A nonscalar property cannot be an array size parameter.</html>";
    QTest::newRow("none") << "add" << "Nope" << "<html>Property typew was not found.</html>";
    // Refused like the others, but the user is told nothing.
    QTest::newRow("complex: silent") << "add" << "C" << "";
    // in0, inValues and va0 take their size from N.
    QTest::newRow("used by an array") << "remove" << "N"
                                      << "<html>There is at least one model array which uses <b>N</b> as a size "
                                         "parameter, therefore it cannot be removed.</html>";
    // No array of the fixture uses M, so the role alone is the reason for this refusal.
    QTest::newRow("with a role") << "remove" << "M"
                                 << "<html>The size parameter <b>M</b> has a role, therefore it cannot be "
                                    "removed.</html>";
}

void TestModelArrays::sizeParameterMessages()
{
    QFETCH(QString, op);
    QFETCH(QString, property);
    QFETCH(QString, message);
    RepPtr rep(ArrayFixture::repository());
    CLSizeParametersListView view;
    view.addRepositoryModelType(rep.get(), rep->modelType("Arrays"));
    QSignalSpy updated(&view, &CLSizeParametersListView::pleaseUpdateSizeParameters);
    // Set up ahead of the command, so that it is in place when a message box opens.
    CLModalAnswerer answerer;
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] {
        if (op == "add") {
            // What the submenu would offer, were the property a candidate.
            QAction act(property);
            // The slot takes the property's name from the text of the action. Calling it directly
            // is the way to pass properties that the submenu does not list.
            view.addPropertyAsSizeParameter(&act);
        } else {
            // The list has to be laid out and visible here, because the entry is removed through
            // the menu at its position.
            const int row = listRows(view.model()).indexOf(property);
            view.resize(200, 300);
            view.show();
            menu(view, view.visualRect(view.model()->index(row, 0)).center(), "Remove size parameter");
        }
    }, false));
    // Retries for a while, as the message may be recorded slightly after the command. A silent
    // refusal has to leave the list of texts empty.
    QTRY_COMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList(message));
    if (!message.isEmpty())
        QCOMPARE(answerer.seen().first().Kind, QStringLiteral("critical"));
    // A refused request leaves the shown parameters as they were and does not ask other views to
    // update.
    QCOMPARE(listRows(view.model()), (QStringList{"N", "M"}));
    QCOMPARE(updated.count(), 0);
}

void TestModelArrays::gridParameterList()
{
    RepPtr rep(ArrayFixture::repository());
    CLGridParametersListView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.resize(200, 300);
    view.show();
    view.addRepositoryModelType(rep.get(), rep->modelType("Arrays"));
    QCOMPARE(listRows(view.model()), (QStringList{"X", "V"}));
    const QPoint below(5, view.viewport()->height() - 3);
    QStringList candidates;
    // The submenu is read while the menu is open. The helper menu() would give just its title.
    captureContextMenu([&] { view.showCustomContextMenuRequested(below); },
                       [&](QMenu* m) { candidates = actionTexts(m->actions().first()->menu()); });
    // The candidates are the properties that are not yet grid parameters. Unlike for size
    // parameters, a switch is among them.
    QCOMPARE(candidates, (QStringList{"N", "M", "Switch", "C", "U", "L"}));
    QSignalSpy updated(&view, &CLGridParametersListView::pleaseUpdateGridParameters);
    // M is a size parameter already, which does not keep it from becoming a grid parameter too.
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { menu(view, below, "Add as grid parameter the property/M"); }, true));
    QCOMPARE(listRows(view.model()), (QStringList{"X", "V", "M"}));
    QCOMPARE(updated.count(), 1);
    // Refused silently: a property a generator uses.
    CLModalAnswerer answerer;
    ORVANE_VERIFY_EDIT(checkCommand(
        *rep, [&] { menu(view, view.visualRect(view.model()->index(0, 0)).center(), "Remove grid parameter"); }, false));
    QCOMPARE(listRows(view.model()), (QStringList{"X", "V", "M"}));
    // Row 1 is V, which can be removed, in contrast to X in row 0. The remaining entries keep
    // their order.
    ORVANE_VERIFY_EDIT(checkCommand(
        *rep, [&] { menu(view, view.visualRect(view.model()->index(1, 0)).center(), "Remove grid parameter"); }, true));
    QCOMPARE(listRows(view.model()), (QStringList{"X", "M"}));
    // Counts the successful addition and removal; the refused removal in between sent no signal.
    QCOMPARE(updated.count(), 2);
    // Confirms that the refusal was silent, since no message box was recorded in the whole
    // sequence.
    QCOMPARE(answerer.texts(), QStringList());
}

// Views without a model type must answer empty and refuse edits instead of failing, because a form
// can show them before something is bound.
void TestModelArrays::unboundLists()
{
    CLSizeParametersListView sizes;
    CLGridParametersListView grid;
    QCOMPARE(sizes.model()->columnCount(), 0);
    QCOMPARE(grid.model()->rowCount(), 0);
    auto* sizeModel = qobject_cast<CLSizeParametersItemModel*>(sizes.model());
    auto* gridModel = qobject_cast<CLGridParametersItemModel*>(grid.model());
    // The leftover entry shows that the list is emptied even when the function answers false, so a
    // caller does not go on with old names.
    std::list<std::string> names{"stale"};
    QVERIFY(!sizeModel->possibleArraySizeParameters(names));
    QVERIFY(names.empty());
    QCOMPARE(sizeModel->addPropertyAsSizeParameter("N"), ewNotOk);
    QCOMPARE(gridModel->removeGridParameter("X", 0), ewNotOk);
    RepPtr rep(ArrayFixture::repository());
    // A repository without a model type does not count as bound either: no column appears.
    sizes.addRepositoryModelType(rep.get(), nullptr);
    QCOMPARE(sizes.model()->columnCount(), 0);
}

// The views do not follow changes made behind their backs; they read the names when a model type
// is set. The test renames N and X in the data and then binds the same model type again.
void TestModelArrays::renamedPropertyShownAfterRefresh()
{
    // A rename made in the property editor reaches the size parameters, the arrays and the grid
    // flag's owner; the views show it once the form refreshes them.
    RepPtr rep(ArrayFixture::repository());
    CLProtoModel* m = rep->modelType("Arrays");
    CLTable table(rep.get());
    CLSizeParametersListView sizes;
    CLGridParametersListView grid;
    sizes.addRepositoryModelType(rep.get(), m);
    grid.addRepositoryModelType(rep.get(), m);
    // N is used as a size parameter and X as a grid parameter, so the two cover both lists. The
    // new names are "Nrenamed" and "Xrenamed".
    for (const char* from : {"N", "X"}) {
        const std::string to = std::string(from) + "renamed";
        m->treeRoot()->protoProperty(from)->setName(to);
        // Size parameters and arrays store the name as text, so each copy has to be changed along
        // with the property. In the grid list the new name appears without such a step.
        for (std::string& s : m->ArraySizeParameters)
            if (s == from)
                s = to;
        // The five kinds of arrays, numbered 0 to 4. No array takes its size from X, so this loop
        // has an effect for N alone.
        for (int k = 0; k < 5; ++k)
            for (auto* p : m->ModArrays[k])
                if (p->second == from)
                    p->second = to;
    }
    // Setting the same model type a second time is the refresh: the old rows must be replaced, not
    // added to.
    table.View.addRepositoryModelType(rep.get(), m);
    sizes.addRepositoryModelType(rep.get(), m);
    grid.addRepositoryModelType(rep.get(), m);
    // The three arrays that were sized by N show the new name, and ou0 still has no size
    // parameter.
    QCOMPARE(tableRows(table.model()), (QStringList{"in0 | Input (0) | Nrenamed", "inValues | Input (0) | Nrenamed",
                                                    "ou0 | Output (1) | ", "va0 | Variable auxiliary (4) | Nrenamed"}));
    QCOMPARE(listRows(sizes.model()), (QStringList{"Nrenamed", "M"}));
    QCOMPARE(listRows(grid.model()), (QStringList{"Xrenamed", "V"}));
}

QTEST_MAIN(TestModelArrays)
#include "tst_modelarrays.moc"
