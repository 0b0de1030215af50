// The partition trees and the category matrix views: rows, category tracking, the commands with
// their messages, and the matrices the trees announce.

#include "CategoryMatrixItemModel.h"
#include "CategoryMatrixTableView.h"
#include "CoreEditCheck.h"
#include "CoreSamples.h"
#include "ModalAnswerer.h"
#include "PartitionFixture.h"
#include "PartitionTreeItemModel.h"
#include "PartitionTreeView.h"
#include "TestSettings.h"
#include "VirtualModelsFixture.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Drives the partition trees and category matrix views of a model type through menus, cell editors
// and direct model calls, and compares what they then show with lists of plain text. Each test
// builds its own repository, binds views to it and, for most commands that may alter it, goes
// through checkCommand, so that the saved file is judged together with the rows. A tree announces
// its current category by a signal carrying the name, and a connected matrix view turns that name
// into a table. Order matters there: a spy or matrix view hears just what is announced after it
// was connected, and a matrix view ignores names until it is bound.
Q_DECLARE_METATYPE(std::string)

using namespace OrvaneNamespace;
using PartitionFixture::dump;
// The tests declare the repository before the views, so it is destroyed after them; the views are
// handed a plain pointer to it and do not keep it alive.
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;

namespace {

// "name | type" per row, children indented by two blanks.
void dumpRows(const QAbstractItemModel* m, const QModelIndex& parent, int depth, QStringList& out)
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex name = m->index(r, 0, parent);
        out << QString(2 * depth, ' ') + name.data().toString() + " | " + m->index(r, 1, parent).data().toString();
        // Children hang below the column 0 index, so the walk goes on from the name cell and not
        // from the type cell.
        dumpRows(m, name, depth + 1, out);
    }
}

// Starts at the invalid index, the root of any Qt model, so an empty model gives an empty list.
QStringList rows(const QAbstractItemModel* m)
{
    QStringList out;
    dumpRows(m, QModelIndex(), 0, out);
    return out;
}

// A command of the views, checked like a core edit: `changes` says whether the saved file must
// change (and then reopen as it was saved) or stay byte for byte.
QString checkCommand(CLProtoModelRepository& rep, const std::function<void()>& command, bool changes)
{
    return checkModelRepositoryEdit(
        rep, [&] { command(); return int(changes ? ewOk : ewNotOk); }, changes ? ewOk : ewNotOk);
}

// The fixture with both partitions generated and one user category in each.
RepPtr fixture()
{
    RepPtr rep(PartitionFixture::repository());
    rep->regeneratePartitions("Spectrum");
    CLProtoModel* m = rep->modelType("Spectrum");
    std::list<std::string> cat{"Position::_0", "Frequency"};
    m->Partition->addCategory("Cat", &cat);
    std::list<std::string> counting{"Count"};
    m->intPartition->addCategory("Counting", &counting);
    return rep;
}

// A tree bound to one partition of the fixture's model type, with a tester on its model.
struct CLTree {
    // The tester is attached while the model is still empty, so it also watches the model being
    // filled. The view is shown and expanded because the helpers work with points: a row inside a
    // collapsed parent has no rectangle to click on.
    CLTree(CLProtoModelRepository* rep, const std::string& model, bool real)
    {
        Tester.reset(new QAbstractItemModelTester(View.model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        View.resize(500, 600);
        View.show();
        View.addRepositoryModel(rep, rep->modelType(model), real);
        View.expandAll();
    }
    CLPartitionTreeItemModel* model() const { return qobject_cast<CLPartitionTreeItemModel*>(View.model()); }
    // The row of a "/"-separated path of names.
    QModelIndex at(const QString& path) const
    {
        QModelIndex parent;
        for (const QString& name : path.split('/')) {
            // The search begins at row 0 of the parent and stops after one hit; without the
            // recursive flag it stays on this level, so a deeper row of the same name cannot be
            // taken by mistake.
            const QModelIndexList found =
                model()->match(model()->index(0, 0, parent), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            if (found.isEmpty())
                return QModelIndex();
            parent = found.first();
        }
        return parent;
    }
    // Scrolls first, since visualRect counts in viewport coordinates and the point must lie inside
    // the visible part for a click there to make sense.
    QPoint pointOf(const QString& path)
    {
        View.scrollTo(at(path));
        return View.visualRect(at(path)).center();
    }
    // Calls the view's menu slot directly with a viewport point, so no mouse event is needed. The
    // texts keep their ampersands, and the expected lists have to carry them too.
    QStringList menuAt(const QString& path)
    {
        return captureContextMenu([&] { View.showCustomContextMenuRequested(pointOf(path)); });
    }
    // Opens the menu over the row and chooses an entry once the menu is closed.
    void choose(const QString& path, const QString& entry) { chooseAt(pointOf(path), entry); }
    // The callback just remembers the action, and it is triggered after captureContextMenu has
    // returned. A command that opens a message box thus does not run while the menu is still up.
    // The entry must match the action's text exactly, ampersand included.
    void chooseAt(const QPoint& point, const QString& entry)
    {
        QAction* chosen = nullptr;
        captureContextMenu([&] { View.showCustomContextMenuRequested(point); },
                           [&](QMenu* menu) {
                               for (QAction* a : menu->actions())
                                   if (a->text() == entry)
                                       chosen = a;
                           });
        // On failure this leaves chooseAt but not the test that called it; the calling test goes
        // on and its own comparisons run as well.
        QVERIFY2(chosen, qPrintable(entry));
        chosen->trigger();
    }
    // Types a new name into the name cell's editor and commits it; false when there is no editor.
    bool rename(const QString& path, const QString& typed)
    {
        QAbstractItemDelegate* delegate = View.itemDelegate();
        QStyleOptionViewItem option;
        const QModelIndex index = at(path);
        QWidget* editor = delegate->createEditor(View.viewport(), option, index);
        if (!editor)
            return false;
        delegate->setEditorData(editor, index);
        qobject_cast<QLineEdit*>(editor)->setText(typed);
        delegate->setModelData(editor, View.model(), index);
        // The editor was made by calling the delegate directly, so the view does not know of it
        // and will not close it.
        delete editor;
        return true;
    }
    // Replaces the selection; an empty list leaves nothing selected. Selecting through the
    // selection model leaves the current index where it was, so this causes no change of the
    // current category.
    void select(const QStringList& paths)
    {
        View.selectionModel()->clearSelection();
        for (const QString& p : paths)
            View.selectionModel()->select(at(p), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Declared before the tester, so the tester goes first on destruction and does not outlive the
    // model it observes.
    CLPartitionTreeView View;
    std::unique_ptr<QAbstractItemModelTester> Tester;
};

// Rows 0 to 4 belong to Cat and rows 5 to 22 to UnCategorized. Several tests derive their
// expectation from this list by position (row 6 is the first member of the rest category, row 10
// the first Coupling component, row 14 Energy), so adding or moving a row here means adapting
// their mid() and insert() calls.
const QStringList realRows{
    "Cat | category",
    "  Position::_0 | property::component",
    "    scheme | object",
    "  Frequency | property",
    "    scheme | object",
    "UnCategorized | category",
    "  Position::_1 | property::component",
    "    scheme | object",
    "  Position::_2 | property::component",
    "    scheme | object",
    "  Coupling::.re | property::component",
    "    scheme | object",
    "  Coupling::.im | property::component",
    "    scheme | object",
    "  Energy | property",
    "    scheme | object",
    "      Level | object",
    "  Strength | property",
    "    scheme | object",
    "      Transition | object",
    "    scheme | object",
    "      Level | object",
    "        Transition | object",
};

// Rows 0 to 2 belong to Counting and row 3 is the rest category. Row 8, Degeneracy, is the place
// where regenerateRefillsBothTrees expects its new property.
const QStringList integerRows{
    "Counting | category",
    "  Count | property",
    "    scheme | object",
    "UnCategorized | category",
    "  Grid::_0 | property::component",
    "    scheme | object",
    "  Grid::_1 | property::component",
    "    scheme | object",
    "  Degeneracy | property",
    "    scheme | object",
    "      Level | object",
};

// Cells without data and cells with empty text both come out as an empty string. To tell a missing
// matrix element, the tests therefore also read the tool tip.
QString cellText(const QAbstractItemModel* m, int row, int column, int role = Qt::DisplayRole)
{
    return m->index(row, column).data(role).toString();
}

// Gives the labels in section order; a matrix without rows or columns yields an empty list.
QStringList headers(const QAbstractItemModel* m, Qt::Orientation o)
{
    QStringList out;
    for (int i = 0; i < (o == Qt::Horizontal ? m->columnCount() : m->rowCount()); ++i)
        out << m->headerData(i, o).toString();
    return out;
}

} // namespace

// Slots ending in _data feed the table of the slot with the same name and are not tests
// themselves. As the class stands in a .cpp file, its Q_OBJECT needs the moc include at the end of
// the file to link.
class TestPartitions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The announcement signal carries a std::string, and QSignalSpy can keep the argument, to be
    // read back with value<std::string>(), once the type is known to the meta type system.
    void initTestCase() { qRegisterMetaType<std::string>(); }
    void treeRows();
    void treeOfHandMadeBranches();
    void treeWithoutPartition();
    void categoryTracking();
    void contextMenu();
    void rename_data();
    void rename();
    void renamedCategoryKeepsItsMatrix();
    void removeCategory_data();
    void removeCategory();
    void regenerateRefillsBothTrees();
    void simplify();
    void addToNewCategory_data();
    void addToNewCategory();
    void newCategoryNameCounter();
    void matrixOfAnnouncedCategory();
    void matrixElementEdits();
    void matrixMenuRemoveColumnAndDefault();

private:
    // Being a member, it is built before the first test starts and lasts until the final one is
    // over.
    CLTestSettings Settings;
};

void TestPartitions::treeRows()
{
    RepPtr rep = fixture();
    CLTree real(rep.get(), "Spectrum", true);
    QCOMPARE(headers(real.model(), Qt::Horizontal), (QStringList{"Name", "Type"}));
    QCOMPARE(rows(real.model()), realRows);
    QVERIFY(real.model()->isRealPartition());
    CLTree integer(rep.get(), "Spectrum", false);
    QCOMPARE(rows(integer.model()), integerRows);
    QVERIFY(!integer.model()->isRealPartition());
    QCOMPARE(integer.View.definedProtoModel(), rep->modelType("Spectrum"));
    QCOMPARE(integer.View.repository(), rep.get());

    // Describing rows: category, level-2 name and the object chain down to the row.
    std::string category, member;
    std::list<std::string> objects;
    // The index lies four levels deep. The first two levels give category and member, and what
    // follows, scheme and Level, goes into the object list from the outside in.
    real.model()->getCategoryPropertyObjListRec(real.at("UnCategorized/Energy/scheme/Level"), category, member,
                                                objects);
    QCOMPARE(QString::fromStdString(category), QStringLiteral("UnCategorized"));
    QCOMPARE(QString::fromStdString(member), QStringLiteral("Energy"));
    QCOMPARE(objects, (std::list<std::string>{"scheme", "Level"}));
    // Emptied so that the check on member below speaks about the second call: for a category row
    // there is no second level, and the name must stay empty.
    category.clear();
    member.clear();
    real.model()->getCategoryPropertyObjListRec(real.at("Cat"), category, member, objects);
    QCOMPARE(QString::fromStdString(category), QStringLiteral("Cat"));
    QVERIFY(member.empty());
}

void TestPartitions::treeOfHandMadeBranches()
{
    // The sample's category holds a branch with one empty component name and a property
    // without branches: a component row and nothing.
    RepPtr rep(CoreSamples::standardModelTypes());
    // The empty component name still shows as a component, "Frequency::" with nothing after the
    // colons. The rest category is listed although it has no members.
    CLTree real(rep.get(), "HarmonicOscillator", true);
    QCOMPARE(rows(real.model()), (QStringList{"Energetics | category", "  Frequency:: | property::component",
                                              "    scheme | object", "UnCategorized | category"}));
}

void TestPartitions::treeWithoutPartition()
{
    RepPtr rep = fixture();
    CLTree tree(rep.get(), "NoPartitions", true);
    CLTree integer(rep.get(), "NoPartitions", false);
    QCOMPARE(headers(tree.model(), Qt::Horizontal), (QStringList{"Name", "Type"}));
    QCOMPARE(tree.model()->rowCount(), 0);
    QCOMPARE(integer.model()->rowCount(), 0);
    // No row to open the menu over: the empty space offers the command that makes the partitions.
    const QPoint empty(10, 10);
    // Makes sure the point really misses the rows; otherwise the menu texts compared next would
    // belong to another case.
    QVERIFY(!tree.View.indexAt(empty).isValid());
    QCOMPARE(captureContextMenu([&] { tree.View.showCustomContextMenuRequested(empty); }),
             QStringList{"&Regenerate partitions"});
    // The command is given in the real tree, but the spy sits on the integer tree: both trees show
    // the same model type, so both must be refilled, and each then has a first category to
    // announce.
    QSignalSpy announced(&integer.View, &CLPartitionTreeView::currentCategoryChanged);
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { tree.chooseAt(empty, "&Regenerate partitions"); }, true));
    QCOMPARE(rows(tree.model()),
             (QStringList{"UnCategorized | category", "  Length | property", "    scheme | object"}));
    // Length is a real property, so the integer partition ends up with an empty rest category and
    // not with no rows at all.
    QCOMPARE(rows(integer.model()), QStringList{"UnCategorized | category"});
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().at(0).value<std::string>(), std::string("UnCategorized"));
    // Now it has them, and the empty space offers nothing, as in every tree with rows.
    const QPoint below(10, tree.View.viewport()->height() - 2);
    QVERIFY(!tree.View.indexAt(below).isValid());
    QVERIFY(captureContextMenu([&] { tree.View.showCustomContextMenuRequested(below); }).isEmpty());
    CLPartitionTreeView unbound;
    QCOMPARE(unbound.model()->rowCount(), 0);
    QVERIFY(captureContextMenu([&] { unbound.showCustomContextMenuRequested(empty); }).isEmpty());
}

// Uses a bare view, as CLTree binds in its constructor and a spy made afterwards would miss the
// first announcement.
void TestPartitions::categoryTracking()
{
    RepPtr rep = fixture();
    CLPartitionTreeView view;
    QSignalSpy announced(&view, &CLPartitionTreeView::currentCategoryChanged);
    view.addRepositoryModel(rep.get(), rep->modelType("Spectrum"), true);
    QCOMPARE(announced.count(), 1);
    // takeFirst also removes the entry, so the later counts start from 0 again.
    QCOMPARE(announced.takeFirst().at(0).value<std::string>(), std::string("Cat"));
    auto* m = view.model();
    const QModelIndex cat = m->index(0, 0);
    // Three moves within Cat: a property's name cell, its type cell, and the category's own type
    // cell. The category stays the same, so nothing may be announced, whatever the level or
    // column.
    view.setCurrentIndex(m->index(1, 0, cat));
    view.setCurrentIndex(m->index(1, 1, cat));
    view.setCurrentIndex(cat.sibling(0, 1));
    QCOMPARE(announced.count(), 0);
    const QModelIndex rest = m->index(1, 0);
    // Row 4 of the rest category is Energy, after two Position and two Coupling components, and
    // its child 0 is a scheme. From this third level the announced name must still be that of the
    // category at the top.
    view.setCurrentIndex(m->index(0, 0, m->index(4, 0, rest)));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.takeFirst().at(0).value<std::string>(), std::string("UnCategorized"));
    view.setCurrentIndex(rest);
    QCOMPARE(announced.count(), 0);
}

void TestPartitions::contextMenu()
{
    RepPtr rep = fixture();
    CLTree tree(rep.get(), "Spectrum", true);
    // Starts without a selection, since two conditions are tested apart: the row under the pointer
    // decides on "Re&move category", the selection on "&Add to new category".
    tree.select({});
    QCOMPARE(tree.menuAt("Cat"), (QStringList{"&Regenerate partitions", "&Simplify partition", "Re&move category"}));
    QCOMPARE(tree.menuAt("UnCategorized/Energy"), (QStringList{"&Regenerate partitions", "&Simplify partition"}));
    tree.select({"UnCategorized/Energy"});
    QCOMPARE(tree.menuAt("UnCategorized/Energy"),
             (QStringList{"&Regenerate partitions", "&Simplify partition", "&Add to new category"}));
    // Removal is offered for the rest category as well; it is refused with a message when chosen,
    // which removeCategory checks.
    tree.select({"UnCategorized"});
    QCOMPARE(tree.menuAt("UnCategorized"), (QStringList{"&Regenerate partitions", "&Simplify partition",
                                                        "Re&move category", "&Add to new category"}));
    const QPoint below(10, tree.View.viewport()->height() - 2);
    QVERIFY(!tree.View.indexAt(below).isValid());
    QVERIFY(captureContextMenu([&] { tree.View.showCustomContextMenuRequested(below); }).isEmpty());
}

// The last column has two uses: any value other than "Cat" also tells rename() that the saved file
// must change and that one announcement is due. Where the name stays "Cat", both must stay away,
// with or without a message.
void TestPartitions::rename_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name"); // the first row's name afterwards

    // White space goes from inside the name as well as from its ends: " New\tName " becomes
    // "NewName".
    QTest::newRow("renamed, white space removed") << "Cat" << " New\tName " << true << "" << "NewName";
    QTest::newRow("same name") << "Cat" << "Cat" << true << "" << "Cat";
    QTest::newRow("to the rest category")
        << "Cat" << "UnCategorized" << true
        << "<html>Categories named `UnCategorized' cannot be renamed by the user, and the user cannot rename any "
           "other category to `UnCategorized'!</html>"
        << "Cat";
    QTest::newRow("taken") << "Cat" << "Other" << true
                           << "<html>There is already a category with such a name! You may not have two categories "
                              "with the same name and same number type (real or integer) in the same model "
                              "type!</html>"
                           << "Cat";
    // Two blanks leave an empty name, which is dropped silently: the editor opens, the old name
    // stays and no message appears.
    QTest::newRow("nothing left after white space") << "Cat" << "  " << true << "" << "Cat";
    QTest::newRow("the rest category") << "UnCategorized" << "" << false << "" << "Cat";
    QTest::newRow("a property row") << "Cat/Frequency" << "" << false << "" << "Cat";
}

void TestPartitions::rename()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(bool, editor);
    QFETCH(QString, message);
    QFETCH(QString, name);
    RepPtr rep = fixture();
    CLPartition* p = rep->modelType("Spectrum")->Partition;
    // Gives the "taken" case a second category to collide with. It is added before the tree is
    // bound, so that the tree shows it from the start.
    std::list<std::string> other{"Energy"};
    p->addCategory("Other", &other);
    CLTree tree(rep.get(), "Spectrum", true);
    QSignalSpy announced(&tree.View, &CLPartitionTreeView::currentCategoryChanged);
    // Stands ready before the command, because a modal message box would otherwise hold up the
    // test; it also collects the texts compared below.
    CLModalAnswerer answerer;
    bool opened = false;
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { opened = tree.rename(row, typed); }, name != "Cat"));
    QCOMPARE(opened, editor);
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList(message));
    QCOMPARE(tree.model()->index(0, 0).data().toString(), name);
    QVERIFY(p->category(name.toStdString()));
    // The shown category renamed is announced under its new name.
    QCOMPARE(announced.count(), name != "Cat" ? 1 : 0);
}

void TestPartitions::renamedCategoryKeepsItsMatrix()
{
    RepPtr rep = fixture();
    CLTree tree(rep.get(), "Spectrum", true);
    CLCategoryMatrixTableView matrix;
    matrix.addRepositoryModel(rep.get(), rep->modelType("Spectrum"));
    QObject::connect(&tree.View, &CLPartitionTreeView::currentCategoryChanged, &matrix,
                     &CLCategoryMatrixTableView::showMatrixForCategory);
    // Bound a second time on purpose: the announcement from the constructor came before the
    // connection, and this one brings Cat to the matrix view.
    tree.View.addRepositoryModel(rep.get(), rep->modelType("Spectrum"), true);
    QCOMPARE(matrix.matrixName(), std::string("Cat"));
    QVERIFY(tree.rename("Cat", "Renamed"));
    QCOMPARE(matrix.matrixName(), std::string("Renamed"));
    auto* m = qobject_cast<CLCategoryMatrixItemModel*>(matrix.model());
    QSignalSpy changed(&matrix, &CLMatrixTableView::matrixValueChanged);
    // Row 0, column 1 is the pair Position::_0, Frequency. The value read from the category under
    // its new name shows that the matrix view still writes to the right matrix after the renaming.
    m->setRealMatrixElement(0.5, m->index(0, 1));
    QCOMPARE(changed.count(), 1);
    double value = 0;
    rep->modelType("Spectrum")->Partition->category("Renamed")->defaultRealMatrix()->getMatrixElement(
        "Position::_0", "Frequency", &value);
    QCOMPARE(value, 0.5);
    QCOMPARE(cellText(m, 0, 1), QStringLiteral("0.5"));
}

void TestPartitions::removeCategory_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("tree");
    // Built from the rest category's 17 rows, 6 to 22 of realRows, set behind its heading.
    // Position::_0 comes back next to the other Position components, after the four rows of _1 and
    // _2, hence positions 5 and 6. Frequency has no sibling there and goes to the end.
    QStringList afterRemoval{"UnCategorized | category"};
    for (const QString& r : realRows.mid(6))
        afterRemoval << r;
    afterRemoval.insert(5, "  Position::_0 | property::component");
    afterRemoval.insert(6, "    scheme | object");
    afterRemoval << "  Frequency | property"
                 << "    scheme | object";
    QTest::newRow("user category") << "Cat" << "" << afterRemoval;
    QTest::newRow("rest category") << "UnCategorized"
                                   << "<html>Categories named `UnCategorized' cannot be removed by the user!</html>"
                                   << realRows;
}

void TestPartitions::removeCategory()
{
    QFETCH(QString, row);
    QFETCH(QString, message);
    QFETCH(QStringList, tree);
    RepPtr rep = fixture();
    CLTree t(rep.get(), "Spectrum", true);
    CLModalAnswerer answerer;
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { t.choose(row, "Re&move category"); }, message.isEmpty()));
    // Waits with the event loop running, so a message that shows up after the command has returned
    // is still counted.
    QTRY_COMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList(message));
    QCOMPARE(rows(t.model()), tree);
    QCOMPARE(rows(t.model()).size(), tree.size());
}

// Three trees on one repository: the one that gives the command, the integer tree of the same
// model type, which must follow, and a tree of another model type, which must stay empty.
void TestPartitions::regenerateRefillsBothTrees()
{
    RepPtr rep = fixture();
    CLTree real(rep.get(), "Spectrum", true);
    CLTree integer(rep.get(), "Spectrum", false);
    CLTree otherModel(rep.get(), "NoPartitions", true);
    QSignalSpy integerAnnounced(&integer.View, &CLPartitionTreeView::currentCategoryChanged);
    CLProtoModel* m = rep->modelType("Spectrum");
    // The properties go straight to the model's tree, and the partitions know nothing of them
    // until they are regenerated. One is integer and one is real, so that each partition has
    // something to gain.
    PartitionFixture::addProperty(m->treeRoot(), "Extra", CLProtoProperty::ntInt, CLProtoProperty::stScalar);
    PartitionFixture::addProperty(m->treeRoot(), "Mass", CLProtoProperty::ntDouble, CLProtoProperty::stScalar);
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { real.choose("Cat", "&Regenerate partitions"); }, true));
    QStringList expectedReal = realRows;
    // Mass is expected as the first whole property, before Energy at row 14, and its scheme right
    // after it. Cat keeps its two members, so regenerating does not dissolve the user's
    // categories.
    expectedReal.insert(14, "  Mass | property");
    expectedReal.insert(15, "    scheme | object");
    QCOMPARE(rows(real.model()), expectedReal);
    QStringList expected = integerRows;
    expected.insert(8, "  Extra | property");
    expected.insert(9, "    scheme | object");
    QCOMPARE(rows(integer.model()), expected);
    QCOMPARE(integerAnnounced.count(), 1);
    QCOMPARE(integerAnnounced.first().at(0).value<std::string>(), std::string("Counting"));
    QCOMPARE(otherModel.model()->rowCount(), 0);
}

void TestPartitions::simplify()
{
    RepPtr rep = fixture();
    CLTree real(rep.get(), "Spectrum", true);
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { real.choose("Cat", "&Simplify partition"); }, true));
    // The complex property's two components merge into one property row.
    QStringList expected = realRows.mid(0, 10);
    expected << "  Coupling | property"
             << "    scheme | object" << realRows.mid(14);
    QCOMPARE(rows(real.model()), expected);
    QCOMPARE(real.View.currentIndex(), real.model()->index(0, 0));
}

// The number of categories in the last column also tells the test what to expect: three mean that
// a new one was made, two that nothing changed.
void TestPartitions::addToNewCategory_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("partition");

    // Level lies below Energy, which is selected too. Both lead to the same member, so Energy must
    // turn up once in Category0.
    QTest::newRow("rows of the rest category")
        << QStringList{"UnCategorized/Position::_2", "UnCategorized/Energy/scheme/Level", "UnCategorized/Energy"} << ""
        << QStringList{"Cat: Position::_0, Frequency", "Category0: Position::_2, Energy",
                       "UnCategorized: Position::_1, Coupling::.re, Coupling::.im, Strength"};
    QTest::newRow("rows of two categories")
        << QStringList{"UnCategorized/Energy", "Cat/Frequency"}
        << "<html>You may not choose more than one category. Operation aborted.</html>"
        << QStringList{"Cat: Position::_0, Frequency",
                       "UnCategorized: Position::_1, Position::_2, Coupling::.re, Coupling::.im, Energy, Strength"};
    // Refused without a message: a member of a user category stays where it is and no category is
    // made.
    QTest::newRow("rows of a user category")
        << QStringList{"Cat/Frequency"} << ""
        << QStringList{"Cat: Position::_0, Frequency",
                       "UnCategorized: Position::_1, Position::_2, Coupling::.re, Coupling::.im, Energy, Strength"};
}

void TestPartitions::addToNewCategory()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, message);
    QFETCH(QStringList, partition);
    RepPtr rep = fixture();
    CLTree real(rep.get(), "Spectrum", true);
    CLCategoryMatrixTableView matrix;
    matrix.addRepositoryModel(rep.get(), rep->modelType("Spectrum"));
    QObject::connect(&real.View, &CLPartitionTreeView::currentCategoryChanged, &matrix,
                     &CLCategoryMatrixTableView::showMatrixForCategory);
    // The menu is later opened over the first of these rows, while the command works on the whole
    // selection.
    real.select(selected);
    CLModalAnswerer answerer;
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { real.choose(selected.first(), "&Add to new category"); },
                                    partition.size() == 3));
    QTRY_COMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList(message));
    QCOMPARE(dump(rep->modelType("Spectrum")->Partition), partition);
    if (partition.size() < 3) {
        QCOMPARE(real.model()->rowCount(), 2);
        return;
    }
    // Shown at once, before the rest category, current, and its matrix announced.
    QCOMPARE(rows(real.model()).mid(5, 7), (QStringList{"Category0 | category", "  Position::_2 | property::component",
                                                        "    scheme | object", "  Energy | property",
                                                        "    scheme | object", "      Level | object",
                                                        "UnCategorized | category"}));
    // Members are moved, not copied, so the tree grows by one row, the heading of the new
    // category.
    QCOMPARE(rows(real.model()).size(), realRows.size() + 1);
    QCOMPARE(real.View.currentIndex(), real.model()->index(1, 0));
    QCOMPARE(matrix.matrixName(), std::string("Category0"));
    QCOMPARE(headers(matrix.model(), Qt::Horizontal), (QStringList{"Position::_2", "Energy"}));
}

// With Category0 and Category1 taken, the two calls must arrive at Category2 and Category3. The
// names are taken through the partition itself, so the model has to look at what exists and cannot
// rely on a count of its own calls.
void TestPartitions::newCategoryNameCounter()
{
    RepPtr rep = fixture();
    CLPartition* p = rep->modelType("Spectrum")->Partition;
    std::list<std::string> a{"Energy"}, b{"Strength"};
    p->addCategory("Category0", &a);
    p->addCategory("Category1", &b);
    CLTree real(rep.get(), "Spectrum", true);
    std::list<std::string> members{"Position::_1"};
    real.model()->addToNewCategory("UnCategorized", members);
    std::list<std::string> more{"Position::_2"};
    real.model()->addToNewCategory("UnCategorized", more);
    // Entries 0 to 2 are Cat, Category0 and Category1. The new ones follow in order of creation,
    // before the rest category.
    QCOMPARE(dump(p).mid(3, 2), (QStringList{"Category2: Position::_1", "Category3: Position::_2"}));
}

void TestPartitions::matrixOfAnnouncedCategory()
{
    RepPtr rep = fixture();
    CLProtoModel* m = rep->modelType("Spectrum");
    // The row name comes first, then the column name: the value appears in row 1, column 0. It is
    // set before the views are bound, so they have to read it from the category.
    m->Partition->category("Cat")->RealMatrix->setMatrixElement("Frequency", "Position::_0", 0.123456789);
    CLCategoryMatrixTableView real;
    CLIntegerCategoryMatrixTableView integer;
    QAbstractItemModelTester realTester(real.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester integerTester(integer.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Announcements before binding are ignored.
    real.showMatrixForCategory("Cat");
    QCOMPARE(real.model()->rowCount(), 0);
    real.addRepositoryModel(rep.get(), m);
    integer.addRepositoryModel(rep.get(), m);
    real.showMatrixForCategory("Cat");
    integer.showMatrixForCategory("Counting");
    QCOMPARE(headers(real.model(), Qt::Horizontal), (QStringList{"Position::_0", "Frequency"}));
    QCOMPARE(headers(real.model(), Qt::Vertical), (QStringList{"Position::_0", "Frequency"}));
    QCOMPARE(cellText(real.model(), 0, 0), QStringLiteral("1"));
    // A missing element shows nothing and carries 0.
    QCOMPARE(cellText(real.model(), 0, 1), QString());
    QCOMPARE(cellText(real.model(), 0, 1, Qt::ToolTipRole), QStringLiteral("0"));
    // Compares the beginning alone, so the test does not depend on how many digits the tool tip
    // gives.
    QVERIFY(cellText(real.model(), 1, 0, Qt::ToolTipRole).startsWith("0.123"));
    QCOMPARE(headers(integer.model(), Qt::Horizontal), QStringList{"Count"});
    QCOMPARE(cellText(integer.model(), 0, 0), QStringLiteral("1"));
    QCOMPARE(integer.matrixName(), std::string("Counting"));
    // The rest category has no matrix; an unknown category keeps the former name.
    real.showMatrixForCategory("UnCategorized");
    QCOMPARE(real.model()->rowCount(), 0);
    QCOMPARE(qobject_cast<CLCategoryMatrixItemModel*>(real.model())->currentMatrixName(), std::string("UnCategorized"));
    real.showMatrixForCategory("Nope");
    QCOMPARE(real.model()->columnCount(), 0);
    QCOMPARE(qobject_cast<CLCategoryMatrixItemModel*>(real.model())->currentMatrixName(), std::string("UnCategorized"));
    // A real category is not in the integer partition.
    integer.showMatrixForCategory("Cat");
    QCOMPARE(integer.model()->rowCount(), 0);
}

// Goes through the item models' setters, without a cell editor, and checks three places after an
// edit: the cell, the signal of the view and the matrix stored in the category.
void TestPartitions::matrixElementEdits()
{
    RepPtr rep = fixture();
    CLProtoModel* m = rep->modelType("Spectrum");
    CLCategoryMatrixTableView real;
    CLIntegerCategoryMatrixTableView integer;
    real.addRepositoryModel(rep.get(), m);
    integer.addRepositoryModel(rep.get(), m);
    real.showMatrixForCategory("Cat");
    integer.showMatrixForCategory("Counting");
    auto* rm = qobject_cast<CLCategoryMatrixItemModel*>(real.model());
    auto* im = qobject_cast<CLCategoryMatrixItemModel*>(integer.model());
    QSignalSpy realChanged(&real, &CLMatrixTableView::matrixValueChanged);
    QSignalSpy integerChanged(&integer, &CLMatrixTableView::matrixValueChanged);

    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { rm->setRealMatrixElement(-0.25, rm->index(1, 0)); }, true));
    QCOMPARE(realChanged.count(), 1);
    QCOMPARE(cellText(rm, 1, 0), QStringLiteral("-0.25"));
    // The dump lists row names, column names and then the elements as row/column=value.
    // Position::_0/Frequency does not appear, since it was never set.
    QCOMPARE(dump(m->Partition->category("Cat")->defaultRealMatrix()),
             QStringLiteral("Position::_0,Frequency | Position::_0,Frequency | Position::_0/Position::_0=1 "
                            "Frequency/Position::_0=-0.25 Frequency/Frequency=1"));
    // A value the core refuses leaves the cell and says nothing.
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { rm->setRealMatrixElement(std::nan(""), rm->index(0, 0)); }, false));
    QCOMPARE(realChanged.count(), 1);
    QCOMPARE(cellText(rm, 0, 0), QStringLiteral("1"));

    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { im->setIntegerMatrixElement(5, im->index(0, 0)); }, true));
    QCOMPARE(integerChanged.count(), 1);
    QCOMPARE(cellText(im, 0, 0), QStringLiteral("5"));
    QCOMPARE(dump(m->intPartition->category("Counting")->defaultIntegerMatrix()),
             QStringLiteral("Count | Count | Count/Count=5"));
    // Zero is shown like a missing element: the cell goes blank and the tool tip says 0.
    im->setIntegerMatrixElement(0, im->index(0, 0));
    QCOMPARE(cellText(im, 0, 0), QString());
    QCOMPARE(cellText(im, 0, 0, Qt::ToolTipRole), QStringLiteral("0"));
}

void TestPartitions::matrixMenuRemoveColumnAndDefault()
{
    RepPtr rep = fixture();
    CLProtoModel* m = rep->modelType("Spectrum");
    CLCategoryMatrixTableView real;
    real.resize(400, 300);
    real.show();
    // The points below come from the layout of cells and columns, which is dependable once the
    // window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&real));
    real.addRepositoryModel(rep.get(), m);
    real.showMatrixForCategory("Cat");
    auto* rm = qobject_cast<CLCategoryMatrixItemModel*>(real.model());
    // An element off the diagonal, there to show later that it goes with its column and does not
    // return with the default matrix.
    rm->setRealMatrixElement(0.5, rm->index(0, 1));
    const QPoint onFrequency = real.visualRect(rm->index(0, 1)).center();
    const QStringList base{"&Resize Columns", "Set &Precisions", "&Vertical Labels in horizontal header"};
    QCOMPARE(captureContextMenu([&] { real.showCustomContextMenuRequested(onFrequency); }),
             QStringList(base) << "&Remove column" << "&Generate default matrix");
    const QPoint outside(real.viewport()->width() - 2, 5);
    // The removal entry depends on a column being under the pointer, so the point must lie to the
    // right of both columns.
    QCOMPARE(real.columnAt(outside.x()), -1);
    QCOMPARE(captureContextMenu([&] { real.showCustomContextMenuRequested(outside); }),
             QStringList(base) << "&Generate default matrix");

    // The action is taken from the view, not from an open menu. The menu before this was opened
    // outside the columns, yet the column that goes is Frequency, over which the first one was
    // opened.
    QAction* remove = actionByText(&real, "&Remove column");
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { remove->trigger(); }, true));
    QCOMPARE(headers(rm, Qt::Horizontal), QStringList{"Position::_0"});
    // The matrix is no longer square: the Frequency row stays, though its one element went with
    // the column.
    QCOMPARE(headers(rm, Qt::Vertical), (QStringList{"Position::_0", "Frequency"}));
    QCOMPARE(dump(m->Partition->category("Cat")->defaultRealMatrix()),
             QStringLiteral("Position::_0,Frequency | Position::_0 | Position::_0/Position::_0=1"));
    // The only column is not offered for removal.
    QCOMPARE(captureContextMenu([&] { real.showCustomContextMenuRequested(real.visualRect(rm->index(0, 0)).center()); }),
             QStringList(base) << "&Generate default matrix");

    // Brings back the missing column and fills the diagonal with 1. The 0.5 set earlier is gone,
    // so cell (0, 1) is blank.
    ORVANE_VERIFY_EDIT(checkCommand(*rep, [&] { actionByText(&real, "&Generate default matrix")->trigger(); }, true));
    QCOMPARE(headers(rm, Qt::Horizontal), (QStringList{"Position::_0", "Frequency"}));
    QCOMPARE(cellText(rm, 0, 1), QString());
    QCOMPARE(cellText(rm, 1, 1), QStringLiteral("1"));

    // The integer view's menu has no precision entry and generates the integer matrix.
    CLIntegerCategoryMatrixTableView integer;
    integer.addRepositoryModel(rep.get(), m);
    integer.showMatrixForCategory("Counting");
    // Written past the view, so that the later 1 can come from nothing but the generated default.
    // The point (1, 1) lies on the single column, which explains why no removal is offered.
    m->intPartition->category("Counting")->IntegerMatrix->setMatrixElement("Count", "Count", 9);
    QCOMPARE(captureContextMenu([&] { integer.showCustomContextMenuRequested(QPoint(1, 1)); }),
             (QStringList{"&Resize Columns", "&Vertical Labels in horizontal header", "&Generate default matrix"}));
    actionByText(&integer, "&Generate default matrix")->trigger();
    QCOMPARE(dump(m->intPartition->category("Counting")->defaultIntegerMatrix()),
             QStringLiteral("Count | Count | Count/Count=1"));
    QCOMPARE(cellText(integer.model(), 0, 0), QStringLiteral("1"));
}

QTEST_MAIN(TestPartitions)
#include "tst_partitions.moc"
