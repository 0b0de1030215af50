// The object type tree view: binding, the report of the chosen row, the context menus per row kind,
// the in-place rename through its delegate, the action slots and the requests of other editors.

#include "ModalAnswerer.h"
#include "ObjectTreeFixture.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNotTreeView.h"
#include "ProtoPhysObjTreeItemModel.h"
#include "ProtoPhysObjTreeViewDelegate.h"
#include "TestSettings.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QValidator>
#include <QtTest>

#include <memory>

using namespace OrvaneNamespace;
using ObjectTreeFixture::dump;
using ObjectTreeFixture::rowAt;
// Single owner of the repository. The views and model types in these tests work with raw pointers
// into it, so it has to outlive them.
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;

namespace {

// A shown view bound to a model type of the sample repository, its model watched by the tester.
struct CLShownTree {
    // Leaves the view unbound, so a test can check the empty state or attach its spies before
    // calling bind().
    explicit CLShownTree(const std::string& model = "Web") : Rep(ObjectTreeFixture::sample())
    {
        Model = Rep->modelType(model);
        // The height has to leave free space below the rows, because noMenuOverEmptySpace() probes
        // a point 3 pixels above the viewport's bottom.
        View.resize(500, 700);
        View.show();
        // In QtTest mode a breach of the item model contract fails the running test, even if the
        // test's own comparisons pass.
        Tester.reset(new QAbstractItemModelTester(View.model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    // Binds whatever Model points to at the time, so a test can assign another model type and call
    // this again.
    void bind() { View.addRepositoryModel(Rep.get(), Model); }
    // Shows the row (its ancestors expanded) and answers where it stands in the viewport.
    QPoint pointOf(const QModelIndex& index)
    {
        // A row under a collapsed ancestor has no visual rectangle. The loop starts at the parent,
        // so the row itself is not expanded.
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            View.expand(p);
        // Scrolling comes before measuring, since visualRect() is in viewport coordinates and
        // shifts with the scroll position.
        View.scrollTo(index);
        return View.visualRect(index).center();
    }
    // The texts of the context menu's entries for the row, submenus as "title[entries]".
    QStringList menuFor(const QModelIndex& index)
    {
        QMenu menu;
        // The marker keeps a refused menu apart from one that was filled but has no entries, which
        // would give an empty list.
        if (!View.fillContextMenu(menu, pointOf(index)))
            return {"no menu"};
        QStringList out;
        for (QAction* a : menu.actions()) {
            if (a->menu()) {
                QStringList entries;
                for (QAction* e : a->menu()->actions())
                    entries << e->text();
                out << a->menu()->title() + "[" + entries.join(',') + "]";
            } else {
                // A separator would appear here as an empty string, so comparing whole lists also
                // shows that the menu has none.
                out << a->text();
            }
        }
        return out;
    }
    // Declared first and so destroyed last: the tester goes before the view, and the view before
    // the repository it is bound to.
    RepPtr Rep;
    CLProtoModel* Model = nullptr;
    CLProtoPhysObjNotTreeView View;
    std::unique_ptr<QAbstractItemModelTester> Tester;
};

// The ampersands are part of the action texts and are compared literally, as is the order of the
// entries.
const QStringList PropertyMenu{"I&nsert New Property Type", "Rem&ove Property", "&Move to Front", "Mo&ve to &End"};

} // namespace

// Each test builds its own CLShownTree, so edits to the sample repository in one test do not reach
// another. Only the settings member and the type registration are shared.
class TestObjectTreeView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void bindingReportsTheRoot();
    void choosingRows();
    void contextMenus_data();
    void contextMenus();
    void noMenuOverEmptySpace();
    void renameInPlace();
    void editorOnlyForNames();
    void actionSlotsActOnTheCurrentRow();
    void candidateSubmenus();
    void showObjectType();
    void renamesFromOtherEditorsReachTheRows();

private:
    CLTestSettings Settings;
};

void TestObjectTreeView::initTestCase()
{
    // The spies keep signal arguments as QVariant, and the tests read them back as model pointers
    // and std::string, so the types are registered once before any spy exists.
    ObjectTreeFixture::registerSignalTypes();
}

void TestObjectTreeView::bindingReportsTheRoot()
{
    CLShownTree t;
    QVERIFY(!t.View.definedProtoModel() && !t.View.repository() && !t.View.definedRootObject());
    QCOMPARE(t.View.model()->rowCount(), 0);
    // The spy has to exist before bind(), because the root is reported during the binding itself.
    QSignalSpy object(&t.View, &CLProtoPhysObjNotTreeView::ProtoObjectIsChosen);
    t.bind();
    QCOMPARE(t.View.definedProtoModel(), t.Model);
    QCOMPARE(t.View.repository(), t.Rep.get());
    QCOMPARE(t.View.definedRootObject(), t.Model->treeRoot());
    // In the dump, braces hold a row's children, "@" marks a Link row and "." a property. C is one
    // object type with two rows, one under B and one under D.
    QCOMPARE(dump(t.View.model()), QString("scheme{A{B{C{@B,.Pc},.Pb}},D{C{@B,.Pc},@B,.Pd}}"));
    QCOMPARE(object.count(), 1);
    QCOMPARE(object.first().at(0).value<CLProtoPhysObjNot*>(), t.Model->treeRoot());
    QCOMPARE(object.first().at(1).value<CLProtoModel*>(), t.Model);
    QCOMPARE(object.first().at(2).value<CLProtoModelRepository*>(), t.Rep.get());
    QCOMPARE(t.View.currentIndex(), t.View.model()->index(0, 0));
    QVERIFY(t.View.isExpanded(t.View.model()->index(0, 0)));
    QCOMPARE(t.View.indentation(), 10);
    QCOMPARE(t.View.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(t.View.selectionMode(), QAbstractItemView::ExtendedSelection);
    // With this trigger alone a double click opens no editor; typing on a cell or
    // startChangeName() does.
    QCOMPARE(t.View.editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::AnyKeyPressed));
    // Binding again rebuilds and reports the root again.
    t.Model = t.Rep->modelType("HarmonicOscillator");
    t.bind();
    QCOMPARE(object.count(), 2);
    QCOMPARE(object.last().at(0).value<CLProtoPhysObjNot*>(), t.Model->treeRoot());
}

void TestObjectTreeView::choosingRows()
{
    CLShownTree t;
    t.bind();
    // Both spies are created after bind(), so the report of the root is not in their counts.
    QSignalSpy property(&t.View, &CLProtoPhysObjNotTreeView::ProtoPropertyIsChosen);
    QSignalSpy object(&t.View, &CLProtoPhysObjNotTreeView::ProtoObjectIsChosen);
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/D/C/Pc"));
    QCOMPARE(property.count(), 1);
    CLProtoPhysObjNot* c = t.Model->objectType("C");
    QCOMPARE(property.first().at(0).value<CLProtoProperty*>(), c->protoProperty("Pc"));
    QCOMPARE(property.first().at(1).value<CLProtoPhysObjNot*>(), c);
    QCOMPARE(property.first().at(2).value<CLProtoModel*>(), t.Model);
    QCOMPARE(property.first().at(3).value<CLProtoModelRepository*>(), t.Rep.get());
    // The kind cell of the same row reports nothing.
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/D/C/Pc", 1));
    QCOMPARE(property.count(), 1);
    // Neither does a Link row.
    t.View.setCurrentIndex(t.View.model()->index(1, 0, rowAt(t.View.model(), "scheme/D")));
    // D's rows are C, @B and Pd, so row 1 is the Link. The sum still being 1 shows that neither
    // signal was sent.
    QCOMPARE(property.count() + object.count(), 1);
    // Unlike a property row, an object type row is reported from its second column too.
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/A/B", 1));
    QCOMPARE(object.count(), 1);
    QCOMPARE(object.first().at(0).value<CLProtoPhysObjNot*>(), t.Model->objectType("B"));
    // A click on a row reports it as well.
    const QModelIndex pd = rowAt(t.View.model(), "scheme/D/Pd");
    // The event goes to the viewport because pointOf() answers in viewport coordinates. Pd is not
    // the current row at this point, so the click changes the choice.
    QTest::mouseClick(t.View.viewport(), Qt::LeftButton, Qt::NoModifier, t.pointOf(pd));
    QCOMPARE(property.count(), 2);
    QCOMPARE(property.last().at(0).value<CLProtoProperty*>(), t.Model->objectType("D")->protoProperty("Pd"));
}

// Feeds contextMenus(), which runs once per row. A path may end in "|" and a column number. The
// insert candidates of a row match the add candidates of its parent: D offers [A,B] to add, and so
// C below it offers [A,B] to insert.
void TestObjectTreeView::contextMenus_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("property row") << "Web" << "scheme/D/Pd" << PropertyMenu;
    QTest::newRow("property kind cell") << "Web" << "scheme/D/Pd|1" << PropertyMenu;
    // The top row has no parent, so the entries for inserting, removing and moving are absent. A
    // and D are already its children, which leaves B and C as candidates.
    QTest::newRow("top-level row") << "Web" << "scheme"
                                   << QStringList{"&Change Name", "&Add New Object Type", "Add New &Property",
                                                  "Add also to this[B,C]"};
    QTest::newRow("child with siblings")
        << "Web" << "scheme/D"
        << QStringList{"&Change Name", "&Add New Object Type", "Add New &Property",
                       "Add also to this[A,B]", "&Insert New Object Type", "Insert also to this[B,C]", "&Remove",
                       "Move to &Front", "Move to &End"};
    // D's Link and property rows do not count as siblings here: C is the only object type row
    // below D, so the two move entries are missing.
    QTest::newRow("only child")
        << "Web" << "scheme/D/C"
        << QStringList{"&Change Name", "&Add New Object Type", "Add New &Property", "&Insert New Object Type",
                       "Insert also to this[A,B]", "&Remove"};
    QTest::newRow("Link row, acting for the object type it links to")
        << "Web" << "scheme/D/@B"
        << QStringList{"&Change Name", "&Add New Object Type", "Add New &Property", "Add also to this[D]",
                       "&Insert New Object Type", "Insert also to this[A,B]", "&Remove"};
    QTest::newRow("root without children")
        << "Pendulum" << "scheme" << QStringList{"&Change Name", "&Add New Object Type", "Add New &Property"};
    QTest::newRow("property of the root") << "Pendulum" << "scheme/Length" << PropertyMenu;
}

void TestObjectTreeView::contextMenus()
{
    QFETCH(QString, model);
    QFETCH(QString, path);
    QFETCH(QStringList, entries);
    CLShownTree t(model.toStdString());
    t.bind();
    QModelIndex at;
    // The Link is addressed by position, as the second row below D, instead of by its path.
    if (path == "scheme/D/@B")
        at = t.View.model()->index(1, 0, rowAt(t.View.model(), "scheme/D"));
    else
        at = rowAt(t.View.model(), path.section('|', 0, 0), path.section('|', 1).toInt());
    // Stops on a mistyped path, which would otherwise look like a wrong menu.
    QVERIFY(at.isValid());
    QCOMPARE(t.menuFor(at), entries);
}

void TestObjectTreeView::noMenuOverEmptySpace()
{
    CLShownTree t;
    t.bind();
    QMenu menu;
    // A refusal must also leave the caller's menu untouched, which the next check confirms.
    QVERIFY(!t.View.fillContextMenu(menu, QPoint(5, t.View.viewport()->height() - 3)));
    QVERIFY(menu.isEmpty());
}

void TestObjectTreeView::renameInPlace()
{
    CLShownTree t;
    t.bind();
    QSignalSpy renamed(&t.View, &CLProtoPhysObjNotTreeView::objectNameChanged);
    // The kind cell is made current on purpose. It takes no editor itself, so startChangeName()
    // has to open one on the name cell of the same row.
    const QModelIndex c = rowAt(t.View.model(), "scheme/A/B/C", 1);
    t.View.setCurrentIndex(c);
    t.View.startChangeName();
    // Item views create their editors as children of the viewport, so the search starts there.
    auto* editor = t.View.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), QString("C"));
    QCOMPARE(editor->selectedText(), QString("C"));
    QVERIFY(editor->validator());
    // The old name is fully selected, so typing replaces it. The blank does not reach the stored
    // name: "New Cee" becomes NewCee.
    QTest::keyClicks(editor, "New Cee");
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits, because the commit may only arrive once events are processed. Both rows of C must
    // change, yet the signal below is expected once.
    QTRY_COMPARE(dump(t.View.model()), QString("scheme{A{B{NewCee{@B,.Pc},.Pb}},D{NewCee{@B,.Pc},@B,.Pd}}"));
    QVERIFY(t.Model->objectType("NewCee"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().at(0).value<std::string>(), std::string("C"));
    QCOMPARE(renamed.first().at(1).value<std::string>(), std::string("NewCee"));
    // The property type renamed in place reports itself under its new name.
    QSignalSpy chosen(&t.View, &CLProtoPhysObjNotTreeView::ProtoPropertyIsChosen);
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/D/Pd"));
    // Drops the report caused by making Pd current, so the count of 1 below belongs to the rename
    // alone.
    chosen.clear();
    t.View.startChangeName();
    editor = t.View.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "Dee");
    QTest::keyClick(editor, Qt::Key_Enter);
    QTRY_VERIFY(rowAt(t.View.model(), "scheme/D/Dee").isValid());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().at(0).value<CLProtoProperty*>(), t.Model->objectType("D")->protoProperty("Dee"));
}

void TestObjectTreeView::editorOnlyForNames()
{
    CLShownTree t;
    t.bind();
    QAbstractItemModel* m = t.View.model();
    // A delegate of its own, called directly, so that its answers can be checked without the view
    // in between.
    CLProtoPhysObjTreeViewDelegate delegate;
    QStyleOptionViewItem option;
    QWidget parent;
    const QModelIndex link = m->index(1, 0, rowAt(m, "scheme/D"));
    QVERIFY(!delegate.createEditor(&parent, option, link));
    QVERIFY(!delegate.createEditor(&parent, option, rowAt(m, "scheme/D", 1)));
    // The editor is also a child of the parent widget. Being declared later it is destroyed first
    // and leaves its parent's child list, so it is not deleted twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, rowAt(m, "scheme/D/Pd")));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line && line->validator());
    QString text = "a.b";
    int pos = 0;
    // validate() takes both arguments by non-const reference, hence the variables instead of
    // literals.
    QCOMPARE(line->validator()->validate(text, pos), QValidator::Invalid);
    text = "a_b";
    QVERIFY(line->validator()->validate(text, pos) != QValidator::Invalid);
    // A Link row opens no editor from the menu either.
    t.View.setCurrentIndex(link);
    t.View.startChangeName();
    // The editor created above belongs to another parent, so a line edit found here could only
    // come from startChangeName().
    QVERIFY(!t.View.viewport()->findChild<QLineEdit*>());
    // Editor data: the name, all selected; the model data never written by the delegate itself.
    delegate.setEditorData(line, rowAt(m, "scheme/D/Pd"));
    QCOMPARE(line->selectedText(), QString("Pd"));
    line->setText(" P d2 ");
    // Blanks at the ends and inside are dropped: " P d2 " arrives as Pd2 in the row and in the
    // object type.
    delegate.setModelData(line, m, rowAt(m, "scheme/D/Pd"));
    QVERIFY(rowAt(m, "scheme/D/Pd2").isValid());
    QVERIFY(t.Model->objectType("D")->protoProperty("Pd2"));
    // The editor covers the cell's text, at least 100 pixels wide.
    option.rect = QRect(10, 20, 40, 18);
    delegate.updateEditorGeometry(line, option, rowAt(m, "scheme/D/Pd2"));
    // The cell is only 40 pixels wide, so the minimum width decides here.
    QVERIFY(line->geometry().width() >= 100);
}

void TestObjectTreeView::actionSlotsActOnTheCurrentRow()
{
    CLShownTree t;
    t.bind();
    CLModalAnswerer answerer;
    QSignalSpy list(&t.View, &CLProtoPhysObjNotTreeView::childListChangedIn);
    QSignalSpy order(&t.View, &CLProtoPhysObjNotTreeView::childOrderChangedIn);
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/D"));
    t.View.addChildPhyObj();
    t.View.addProperty();
    // D stays current after the first slot, so the property lands in D as well. The new object
    // type goes after C but before the Link row, the new property after Pd.
    QCOMPARE(dump(t.View.model()), QString("scheme{A{B{C{@B,.Pc},.Pb}},D{C{@B,.Pc},ObjectType0,@B,.Pd,.Property0}}"));
    QVERIFY(t.View.isExpanded(rowAt(t.View.model(), "scheme/D")));
    // Only the added object type counts as a change of the child list; the added property does
    // not.
    QCOMPARE(list.count(), 1);
    t.View.moveChildToFront();
    QCOMPARE(order.count(), 1);
    // The signal names the parent whose children were reordered, not the moved object type D.
    QCOMPARE(order.first().first().value<std::string>(), std::string("scheme"));
    QCOMPARE(dump(t.View.model()), QString("scheme{D{C{@B,.Pc},ObjectType0,@B,.Pd,.Property0},A{B{C{@B,.Pc},.Pb}}}"));
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/D/Property0"));
    t.View.movePropertyToFront();
    // Inserts before the current row. Property0 is still current after its move to the front, so
    // Property1 ends up ahead of it.
    t.View.insertProperty();
    QCOMPARE(dump(t.View.model(), rowAt(t.View.model(), "scheme/D")),
             QString("C{@B,.Pc},ObjectType0,@B,.Property1,.Property0,.Pd"));
    // The answer is queued before the slot runs, since the modal question would block the test
    // until it is answered.
    answerer.pressButton(QMessageBox::Yes);
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/D/Pd"));
    t.View.removeProperty();
    answerer.pressButton(QMessageBox::Yes);
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/D/ObjectType0"));
    t.View.removeObj();
    QCOMPARE(dump(t.View.model(), rowAt(t.View.model(), "scheme/D")), QString("C{@B,.Pc},@B,.Property1,.Property0"));
    // No answer left over means that both removals really asked.
    QCOMPARE(answerer.pendingAnswers(), 0);
    // With no current row the slots do nothing.
    t.View.setCurrentIndex(QModelIndex());
    const QString before = dump(t.View.model());
    t.View.addChildPhyObj();
    t.View.removeObj();
    t.View.movePropertyToEnd();
    QCOMPARE(dump(t.View.model()), before);
}

void TestObjectTreeView::candidateSubmenus()
{
    CLShownTree t;
    t.bind();
    const QModelIndex d = rowAt(t.View.model(), "scheme/D");
    // value(0) gives an empty string when no entry matches, so a missing submenu fails the
    // comparison instead of reading past the list.
    QCOMPARE(t.menuFor(d).filter("Add also").value(0), QString("Add also to this[A,B]"));
    // Choosing a candidate adds it to the current row's object type.
    QMenu menu;
    QVERIFY(t.View.fillContextMenu(menu, t.pointOf(d)));
    QMenu* add = nullptr;
    for (QAction* a : menu.actions())
        if (a->menu() && a->menu()->title() == "Add also to this")
            add = a->menu();
    QVERIFY(add && add->isEnabled());
    // The candidate is added to the current row's object type, and so D is made current before the
    // action is triggered.
    t.View.setCurrentIndex(d);
    // The candidates are [A,B], so index 1 is B. It arrives with its whole subtree, after C and
    // before the Link row.
    add->actions().at(1)->trigger();
    QCOMPARE(dump(t.View.model(), d), QString("C{@B,.Pc},B{C{@B,.Pc},.Pb},@B,.Pd"));
    // Building the next menu drops the old candidates.
    QCOMPARE(t.menuFor(d).filter("Add also").value(0), QString("Add also to this[A]"));
    // An existing object type inserted before the current row.
    const QModelIndex c = rowAt(t.View.model(), "scheme/D/C");
    // The slot takes the candidate's name from the action's text, so a free-standing action is
    // enough to call it.
    QAction insertA(QStringLiteral("A"));
    t.View.setCurrentIndex(c);
    t.View.insertAvailableObject(&insertA);
    // Only the text up to the first comma is compared, which is enough to show that A now stands
    // before C.
    QCOMPARE(dump(t.View.model(), rowAt(t.View.model(), "scheme/D")).section(',', 0, 0),
             QString("A{B{C{@B"));
}

void TestObjectTreeView::showObjectType()
{
    CLShownTree t;
    t.bind();
    // Everything is collapsed first, so the expanded rows checked below must be the work of
    // showObjectType().
    t.View.collapseAll();
    QSignalSpy object(&t.View, &CLProtoPhysObjNotTreeView::ProtoObjectIsChosen);
    t.View.showObjectType("C");
    // C has rows under both B and D; the first one in tree order is chosen.
    QCOMPARE(t.View.currentIndex(), rowAt(t.View.model(), "scheme/A/B/C"));
    QVERIFY(t.View.isExpanded(rowAt(t.View.model(), "scheme/A")));
    QVERIFY(t.View.isExpanded(rowAt(t.View.model(), "scheme/A/B")));
    QCOMPARE(object.count(), 1);
    QCOMPARE(object.first().at(0).value<CLProtoPhysObjNot*>(), t.Model->objectType("C"));
    // The root's name and a name no row carries change nothing.
    t.View.showObjectType("scheme");
    t.View.showObjectType("Nowhere");
    QCOMPARE(t.View.currentIndex(), rowAt(t.View.model(), "scheme/A/B/C"));
    QCOMPARE(object.count(), 1);
}

void TestObjectTreeView::renamesFromOtherEditorsReachTheRows()
{
    CLShownTree t;
    t.bind();
    // Renames in the repository directly, past the view, so the rows keep the old name until the
    // slot is called. That is why the next path still says B.
    QCOMPARE(t.Rep->changeNameOfProtoObject("Web", "B", "Bee"), ewOk);
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/A/B/Pb"));
    t.View.onObjectNameChanged("B", "Bee");
    // One call renames the object type's row and every Link row to it.
    QCOMPARE(dump(t.View.model()), QString("scheme{A{Bee{C{@Bee,.Pc},.Pb}},D{C{@Bee,.Pc},@Bee,.Pd}}"));
    QCOMPARE(t.Rep->renameProperty("Web", "C", "Pc", "Pcc"), ewOk);
    t.View.setCurrentIndex(rowAt(t.View.model(), "scheme/D/C/Pc", 1));
    t.View.onPropertyNameChanged("C", "Pc", "Pcc");
    QCOMPARE(dump(t.View.model()), QString("scheme{A{Bee{C{@Bee,.Pcc},.Pb}},D{C{@Bee,.Pcc},@Bee,.Pd}}"));
    // The current cell is still the kind column of the renamed property, so the update did not
    // move the choice.
    QCOMPARE(t.View.currentIndex().data().toString(), QString("property"));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestObjectTreeView)
#include "tst_objecttreeview.moc"
