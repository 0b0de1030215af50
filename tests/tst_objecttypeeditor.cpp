// The object type editor: its rows, each edit through the delegate, the menus and drag and drop,
// count-together groups, the relayed refreshes and the requests it sends.

#include "CoreEditCheck.h"
#include "CoreSamples.h"
#include "ModalAnswerer.h"
#include "ProtoPhysObjNotItemModel.h"
#include "ProtoPhysObjNotView.h"
#include "ProtoPhysObjNotViewDelegate.h"
#include "TestSettings.h"
#include "VirtualModelsFixture.h"

#include <QAbstractItemModelTester>
#include <QFrame>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolBar>
#include <QtTest>

#include <memory>

// QVariant can hold a std::string only once the type is declared to the meta-type system; the
// signal spies below read their recorded arguments with value<std::string>(), which does not
// compile without this.
Q_DECLARE_METATYPE(std::string)

using namespace OrvaneNamespace;
// Whoever holds this pointer owns the repository, and with it the model and object types that the
// tests reach through plain pointers.
typedef std::unique_ptr<CLProtoModelRepository> RepPtr;
typedef CLProtoPhysObjNotItemModel M;

namespace {

// The sample repository plus "Lab": scheme > A, B, C; X is a child of A, B and C (in that order)
// and has the children P [1, 4, false], Q [0, 3, true] and R [2, 2, false], P and Q counted
// together; X allows HarmonicOscillator and Pendulum as submodels.
RepPtr fixture()
{
    // The repository is owned from the first line on, so it is freed even if building the model
    // type fails halfway.
    RepPtr rep(CoreSamples::standardModelTypes());
    // lab stays the owner of this model and destroys it when the function returns. The plain
    // pointers root, a, b, c and x must therefore not leave the function; CLEditor looks its
    // object type up again by name in the repository.
    std::unique_ptr<CLProtoModel> lab(new CLProtoModel);
    lab->setName("Lab");
    CLProtoPhysObjNot* root = lab->addObjectType("scheme", nullptr);
    CLProtoPhysObjNot* a = lab->addObjectType("A", root);
    CLProtoPhysObjNot* b = lab->addObjectType("B", root);
    CLProtoPhysObjNot* c = lab->addObjectType("C", root);
    CLProtoPhysObjNot* x = lab->addObjectType("X", a);
    // X was created under A and is now hung under B and C as the same object, not as a copy. The
    // order of these calls gives the parent order A, B, C, which the move tests take as their
    // starting point.
    b->attachChild(x);
    c->attachChild(x);
    lab->addObjectType("P", x);
    lab->addObjectType("Q", x);
    lab->addObjectType("R", x);
    // The three values are the minimum, the maximum and the "may not be present" flag, so P is
    // shown as [1, 4, false]. Each child gets different numbers, so that a value taken from the
    // wrong child shows up in the expected texts.
    x->ChildLimits["P"] = CLChildTypeLimits{1, 4, false};
    x->ChildLimits["Q"] = CLChildTypeLimits{0, 3, true};
    x->ChildLimits["R"] = CLChildTypeLimits{2, 2, false};
    // A pair is entered in both directions, P to Q and Q to P. With only one of the two entries
    // the relation would be one-sided, while the rows are expected to show {Q} at P and {P} at Q.
    x->CountTogether.emplace("P", "Q");
    x->CountTogether.emplace("Q", "P");
    x->SubmodelTypeNames = {"HarmonicOscillator", "Pendulum"};
    // The three numbers differ from each other and from the 0, 1 and 1 that an untouched object
    // type such as P shows, so a mixed-up field or an unset one cannot pass unnoticed.
    x->GroupDepth = 2;
    x->InitialNumber = 5;
    x->InitialGroupNumber = -3;
    rep->addModelType(lab.get());
    return rep;
}

// As the window system delivers it: a click, then the second press as a double click.
void doubleClick(QWidget* w, Qt::MouseButton button, const QPoint& at)
{
    QTest::mouseClick(w, button, Qt::NoModifier, at);
    QTest::mouseDClick(w, button, Qt::NoModifier, at);
}

// Turns one cell into text that fits on one line of the dump. A line break in a label becomes a
// visible backslash and n, and a cell with a check state gets "(x)" or "( )" appended, so the flag
// row of Q reads "May not be present | (x)".
QString cellText(const QModelIndex& index)
{
    QString text = index.data(Qt::DisplayRole).toString().replace('\n', QStringLiteral("\\n"));
    const QVariant check = index.data(Qt::CheckStateRole);
    // A cell without a check box answers with an invalid variant. Reading it as a number without
    // this test would give 0, and every plain cell would look unchecked.
    if (check.isValid())
        text += check.toInt() == Qt::Checked ? QStringLiteral("(x)") : QStringLiteral("( )");
    return text;
}

// "label | value" per row, rows beneath indented by two blanks.
void dumpRows(const QAbstractItemModel* m, const QModelIndex& parent, int depth, QStringList& out)
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        // Rows beneath hang on the column 0 index, so this index serves both as the label and as
        // the parent for the recursion.
        const QModelIndex label = m->index(r, 0, parent);
        QString line = QString(2 * depth, ' ') + cellText(label);
        // Entries of the parent, model type and count-together lists have one column only. They
        // are written without the bar, as "  A", while a two-column row with an empty value keeps
        // it, as "Children Types | ".
        if (m->columnCount(parent) > 1)
            line += QStringLiteral(" | ") + cellText(m->index(r, 1, parent));
        out << line;
        dumpRows(m, label, depth + 1, out);
    }
}

// The whole model as text, in depth-first order. Inside the test class the slot of the same name
// hides this function, so the tests have to call it as ::rows.
QStringList rows(const QAbstractItemModel* m)
{
    QStringList out;
    dumpRows(m, QModelIndex(), 0, out);
    return out;
}

// Takes only the rows directly under the given index and leaves out what lies deeper, so under
// "Children Types" it gives P, Q and R without their limits.
QStringList entries(const QAbstractItemModel* m, const QModelIndex& list)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(list); ++r)
        out << m->index(r, 0, list).data().toString();
    return out;
}

QStringList names(const std::list<CLProtoPhysObjNot*>& list)
{
    QStringList out;
    for (const CLProtoPhysObjNot* ob : list)
        out << QString::fromStdString(ob->name());
    return out;
}

QStringList names(const std::list<std::string>& list)
{
    QStringList out;
    for (const std::string& s : list)
        out << QString::fromStdString(s);
    return out;
}

// A command run through the editor, checked like a core edit: `changes` says whether the saved
// file must change (and reopen) or stay the same byte for byte.
QString checkCommand(CLProtoModelRepository& rep, const std::function<void()>& command, bool changes)
{
    // The editor commands hand back no result code. The lambda therefore returns the very code
    // that is passed as the expected one, and what remains to be decided is whether the saved file
    // changed.
    return checkModelRepositoryEdit(
        rep,
        [&] {
            command();
            return int(changes ? ewOk : ewNotOk);
        },
        changes ? ewOk : ewNotOk);
}

// The editor bound to one object type of the fixture, with a tester on its model.
struct CLEditor {
    // Each test builds its own editor on a fresh fixture, so edits of one data row never reach the
    // next. Unless told otherwise it is bound to X of "Lab", the object type that has parents,
    // children, groups and model types at once.
    explicit CLEditor(const std::string& object = "X", const std::string& modelType = "Lab") : Rep(fixture())
    {
        // The tester is attached before the first object type is bound, so it also watches the
        // filling of the rows. In this mode a broken rule of the item model is reported as a
        // failure of the running test.
        Tester.reset(
            new QAbstractItemModelTester(View.model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        // The view gets a fixed size and is shown because the simulated clicks and keys need
        // laid-out rows and a widget that can take the focus.
        View.resize(600, 900);
        View.show();
        // Both pointers only refer into the repository and own nothing. Names that the fixture
        // does not know must not be passed, as the results are used without a test.
        Model = Rep->modelType(modelType);
        Object = Model->objectType(object);
        View.objectIsChanged(Object, Model, Rep.get());
    }
    M* model() const { return qobject_cast<M*>(View.model()); }
    // The cell of a "/"-separated path of column-0 texts; `column` picks the cell of that row.
    QModelIndex at(const QString& path, int column = 0) const
    {
        // Walks the path one level at a time, comparing the column 0 texts under the row found so
        // far: "Children Types/P/Minimum" goes from the list row to P and on to its first limit.
        // If a text occurs twice among siblings, the later row wins. A step without a match gives
        // an invalid index. The result is a plain index, so look it up again after an edit that
        // may add, remove or move the row.
        QModelIndex parent, found;
        for (const QString& name : path.split('/')) {
            found = QModelIndex();
            for (int r = 0; r < model()->rowCount(parent); ++r)
                if (model()->index(r, 0, parent).data().toString() == name)
                    found = model()->index(r, 0, parent);
            if (!found.isValid())
                return QModelIndex();
            parent = found;
        }
        // The search runs in column 0, since only those indexes have rows beneath; the wanted
        // column is applied to the last row alone.
        return found.sibling(found.row(), column);
    }
    QPoint pointOf(const QModelIndex& index)
    {
        // The order matters: the rectangle is that of the current scroll position, so a row
        // further down would otherwise yield a point outside the viewport. The point is in
        // viewport coordinates and holds until the view scrolls or its rows change.
        View.scrollTo(index);
        return View.visualRect(index).center();
    }
    QStringList menuAt(const QModelIndex& index)
    {
        // The cell is made current first, as a real right click would do, and then the menu is
        // asked for at its centre. Thus both the current index and the position name the same
        // cell.
        View.setCurrentIndex(index);
        return captureContextMenu([&] { View.showCustomContextMenuRequested(pointOf(index)); });
    }
    // Opens the menu over the cell and triggers an entry (of a submenu when `submenu` is given).
    bool choose(const QModelIndex& index, const QString& entry, const QString& submenu = QString())
    {
        // The texts must match exactly, including the ampersand and the trailing blank of titles
        // such as "&Add ". Without a submenu name, entries that open a submenu are passed over;
        // with one, only entries inside that submenu count. The answer is false if nothing
        // matched, so callers wrap it in QVERIFY.
        View.setCurrentIndex(index);
        QAction* chosen = nullptr;
        captureContextMenu([&] { View.showCustomContextMenuRequested(pointOf(index)); },
                           [&](QMenu* menu) {
                               for (QAction* a : menu->actions()) {
                                   if (submenu.isEmpty() && !a->menu() && a->text() == entry)
                                       chosen = a;
                                   if (!submenu.isEmpty() && a->menu() && a->menu()->title() == submenu)
                                       for (QAction* s : a->menu()->actions())
                                           if (s->text() == entry)
                                               chosen = s;
                               }
                           });
        if (!chosen)
            return false;
        // The action is only remembered while the menu is open and triggered after
        // captureContextMenu has returned, so the menu's actions have to outlive its closing.
        chosen->trigger();
        return true;
    }
    // The editor the delegate opens for the buddy of the cell; null when there is none.
    QWidget* openEditor(const QModelIndex& index)
    {
        // Works past the view's own edit handling and asks the delegate directly. The buddy leads
        // from a label to the cell that is really edited, so a test may name either column. The
        // new widget belongs to the caller, although the viewport is its parent; the callers put
        // it into a unique_ptr.
        QStyleOptionViewItem option;
        option.rect = View.visualRect(index);
        return View.itemDelegate()->createEditor(View.viewport(), option, model()->buddy(index));
    }
    // Opens the number editor of the cell, types the value and commits it.
    bool commitNumber(const QModelIndex& index, int value)
    {
        // Goes through the same steps as an edit in the view: create, fill, change, write back. A
        // spin box cuts a value to its range, so -1 in a box starting at 0 would arrive as 0;
        // values out of range have to be given to the model's setters instead. The answer is false
        // if the cell has no number editor.
        std::unique_ptr<QWidget> editor(openEditor(index));
        auto* box = qobject_cast<QSpinBox*>(editor.get());
        if (!box)
            return false;
        // The box is filled before the new value is set, so that the delegate has seen the shown
        // value and setModelData can tell a changed value from an unchanged one.
        View.itemDelegate()->setEditorData(box, model()->buddy(index));
        box->setValue(value);
        View.itemDelegate()->setModelData(box, model(), model()->buddy(index));
        return true;
    }
    bool commitName(const QString& typed)
    {
        std::unique_ptr<QWidget> editor(openEditor(model()->NameIndex));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        if (!line)
            return false;
        // setText also puts in text that the validator would refuse at the keyboard. This is how "
        // Sa mple" with its blanks and a tab reaches setModelData at all.
        line->setText(typed);
        View.itemDelegate()->setModelData(line, model(), model()->NameIndex);
        return true;
    }
    // The bytes the model drags for the row of the cell.
    std::unique_ptr<QMimeData> drag(const QModelIndex& index) const
    {
        // mimeData creates a new object that belongs to the caller, hence the unique_ptr.
        return std::unique_ptr<QMimeData>(model()->mimeData({index}));
    }

    // The order of these members is their lifetime: they are destroyed from the bottom up, so the
    // tester goes before the view whose model it watches, and the repository goes last, after the
    // view that points into it.
    RepPtr Rep;
    CLProtoPhysObjNotView View;
    std::unique_ptr<QAbstractItemModelTester> Tester;
    CLProtoModel* Model = nullptr;
    CLProtoPhysObjNot* Object = nullptr;
};

} // namespace

// Runs the object type editor against a real repository, one fresh CLEditor per data row. A
// typical test finds a cell by its path, performs an edit through the delegate, a menu, a mouse
// event or a direct call to the model, and wraps it in checkCommand, which tells whether the saved
// file had to change. Afterwards it compares the shown rows with the fields of the core object, so
// that an edit that reaches only one of the two is noticed. The slots ending in _data supply the
// rows for the slot of the same name.
class TestObjectTypeEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rows_data();
    void rows();
    void numbers_data();
    void numbers();
    void unchangedValueIsNotRewritten();
    void numerosities_data();
    void numerosities();
    void mayNotBePresent_data();
    void mayNotBePresent();
    void editors_data();
    void editors();
    void rename_data();
    void rename();
    void contextMenus_data();
    void contextMenus();
    void listMoves_data();
    void listMoves();
    void refusedDrops_data();
    void refusedDrops();
    void addAndRemoveModelTypes();
    void removedModelTypeLeavesTheList();
    void countTogetherGroups();
    void relayedRefreshes();
    void requests_data();
    void requests();
    void hidingAndToolBar();

private:
    // Created in initTestCase and kept as a member so that it lasts through all tests, not only
    // through the slot that creates it.
    std::unique_ptr<CLTestSettings> Settings;
};

void TestObjectTypeEditor::initTestCase()
{
    Settings.reset(new CLTestSettings);
    // A signal spy finds the types of the signal's parameters by name, so the name has to be
    // registered before the first spy on a signal with std::string arguments is created.
    qRegisterMetaType<std::string>("std::string");
}

void TestObjectTypeEditor::rows_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("expected");
    // The number of pleaseExpand signals for one binding. It equals the number of filled lists at
    // the top level: X has parents, children and model types, which makes 3, while P has only its
    // parent X, which makes 1.
    QTest::addColumn<int>("expansions");
    // The value beside a child sums up the rows beneath it. P with its partner Q reads [1, 4,
    // false, {Q}], while R, which is in no group, ends after the flag and has no empty braces.
    QTest::newRow("X") << "X"
                       << QStringList{"Name | X",
                                      "Group Depth | 2",
                                      "Parent Type Possibilities | ",
                                      "  A",
                                      "  B",
                                      "  C",
                                      "Children Types | ",
                                      "  P | [1, 4, false, {Q}]",
                                      "    Minimum | 1",
                                      "    Maximum | 4",
                                      "    May not be present | ( )",
                                      "    Count together with | {Q}",
                                      "      Q",
                                      "  Q | [0, 3, true, {P}]",
                                      "    Minimum | 0",
                                      "    Maximum | 3",
                                      "    May not be present | (x)",
                                      "    Count together with | {P}",
                                      "      P",
                                      "  R | [2, 2, false]",
                                      "    Minimum | 2",
                                      "    Maximum | 2",
                                      "    May not be present | ( )",
                                      "    Count together with | ",
                                      "Model Type Possibilities | ",
                                      "  HarmonicOscillator",
                                      "  Pendulum",
                                      "Object numbering\\n starts with | 5",
                                      "Group numbering\\n starts with | -3"}
                       << 3;
    // The fixture sets no numbers on P, so this row also pins the values of a new object type:
    // depth 0 and both numberings starting with 1. The empty lists keep their label rows.
    QTest::newRow("leaf without lists") << "P"
                                        << QStringList{"Name | P",
                                                       "Group Depth | 0",
                                                       "Parent Type Possibilities | ",
                                                       "  X",
                                                       "Children Types | ",
                                                       "Model Type Possibilities | ",
                                                       "Object numbering\\n starts with | 1",
                                                       "Group numbering\\n starts with | 1"}
                                        << 1;
}

void TestObjectTypeEditor::rows()
{
    QFETCH(QString, object);
    QFETCH(QStringList, expected);
    QFETCH(int, expansions);
    CLEditor e;
    // The constructor has already bound X once, before this spy exists, so only the signals of the
    // second binding are counted. For the row "X" this also shows that binding the same object
    // type again rebuilds the same rows.
    QSignalSpy expand(e.model(), &M::pleaseExpand);
    e.View.objectIsChanged(e.Model->objectType(object.toStdString()), e.Model, e.Rep.get());
    QCOMPARE(::rows(e.model()), expected);
    QCOMPARE(expand.count(), expansions);
    QCOMPARE(e.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Property"));
    QCOMPARE(e.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    // Row 1 is the group depth. The core holds it as a long, but the cell must give an int, the
    // type that the other tests compare with.
    QCOMPARE(e.model()->index(1, 1).data().userType(), int(QMetaType::Int));
}

void TestObjectTypeEditor::numbers_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("throughEditor"); // else straight to the model, with a value no editor offers
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("depth") << "Group Depth" << true << 7 << true;
    // (1 << 30) - 1 is 1073741823, the upper end of the depth editor's range; the row with 1 << 30
    // below is the first value beyond it.
    QTest::newRow("depth, largest") << "Group Depth" << true << (1 << 30) - 1 << true;
    QTest::newRow("depth, negative") << "Group Depth" << false << -1 << false;
    QTest::newRow("depth, too large") << "Group Depth" << false << (1 << 30) << false;
    // The numberings run from -10000 to 10000. Both ends are accepted, one in each of the two
    // fields, and one step further, 10001 or -10001, is refused.
    QTest::newRow("object numbering") << "Object numbering\n starts with" << true << -10000 << true;
    QTest::newRow("object numbering, too large") << "Object numbering\n starts with" << false << 10001 << false;
    QTest::newRow("group numbering") << "Group numbering\n starts with" << true << 10000 << true;
    QTest::newRow("group numbering, too small") << "Group numbering\n starts with" << false << -10001 << false;
}

void TestObjectTypeEditor::numbers()
{
    QFETCH(QString, label);
    QFETCH(bool, throughEditor);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    CLEditor e;
    // The index is kept across the edit and read again at the end. This works because changing a
    // number alters the cell's data but does not rebuild the rows.
    const QModelIndex cell = e.at(label, 1);
    const QVariant before = cell.data();
    // One pointer to member stands for the field under test. It selects the setter for the direct
    // call and reads the result back from the core, so label, setter and field cannot drift apart.
    long CLProtoPhysObjNot::*field = label == "Group Depth"        ? &CLProtoPhysObjNot::GroupDepth
                                     : label.startsWith("Object") ? &CLProtoPhysObjNot::InitialNumber
                                                                  : &CLProtoPhysObjNot::InitialGroupNumber;
    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep,
        [&] {
            if (throughEditor) {
                // QVERIFY leaves only the lambda when it fails. The failure is recorded, but the
                // code around the lambda goes on. The cell is named by its label here, so the way
                // through the buddy is covered too.
                QVERIFY(e.commitNumber(e.at(label), value));
                return;
            }
            if (field == &CLProtoPhysObjNot::GroupDepth)
                e.model()->setGroupDepth(value);
            else if (field == &CLProtoPhysObjNot::InitialNumber)
                e.model()->setInitialNumber(value);
            else
                e.model()->setInitialGroupNumber(value);
        },
        accepted));
    // A refused value must leave the cell as it was, not show a value cut to the range.
    QCOMPARE(cell.data(), accepted ? QVariant(value) : before);
    if (accepted)
        QCOMPARE(e.Object->*field, long(value));
}

void TestObjectTypeEditor::unchangedValueIsNotRewritten()
{
    CLEditor e;
    // The core holds other values than the rows show: a commit of the shown value would write it.
    e.Object->GroupDepth = 9;
    // These lines change the core behind the model's back, so the rows go on showing 2 and 1 while
    // the core holds 9 and 0.
    e.Object->ChildLimits["P"].Minimum = 0;
    // Committing the shown 2 must write nothing, so the 9 in the core survives. Were the value
    // compared with the core instead of the shown cell, 2 would differ from 9 and be written.
    QVERIFY(e.commitNumber(e.at("Group Depth"), 2));
    QVERIFY(e.commitNumber(e.at("Children Types/P/Minimum"), 1));
    QCOMPARE(e.Object->GroupDepth, 9L);
    QCOMPARE(e.Object->ChildLimits["P"].Minimum, 0L);
    // Now the typed 3 differs from the shown 2, so it is written and replaces the 9.
    QVERIFY(e.commitNumber(e.at("Group Depth"), 3));
    QCOMPARE(e.Object->GroupDepth, 3L);
}

void TestObjectTypeEditor::numerosities_data()
{
    QTest::addColumn<QString>("row"); // path of the Minimum or Maximum row
    QTest::addColumn<int>("value");
    // Only ewNotOk steers the test: it sends the value straight to the model and expects an
    // unchanged file. That the other limit follows along is seen from the header and the two
    // expected limits.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("minimum") << "P/Minimum" << 2 << int(ewOk) << "[2, 4, false, {Q}]" << 2 << 4;
    // P starts with [1, 4]. A minimum of 6 lies above the maximum, which is therefore raised to 6
    // as well, so that the minimum never exceeds the maximum.
    QTest::newRow("minimum raises maximum") << "P/Minimum" << 6 << int(ewOkButThereWereAdditionalChanges)
                                            << "[6, 6, false, {Q}]" << 6 << 6;
    QTest::newRow("maximum") << "R/Maximum" << 9 << int(ewOk) << "[2, 9, false]" << 2 << 9;
    // The same rule from the other side: R starts with [2, 2], and a maximum of 1 pulls the
    // minimum down to 1.
    QTest::newRow("maximum lowers minimum") << "R/Maximum" << 1 << int(ewOkButThereWereAdditionalChanges)
                                            << "[1, 1, false]" << 1 << 1;
    QTest::newRow("maximum, largest") << "Q/Maximum" << 100000 << int(ewOk) << "[0, 100000, true, {P}]" << 0
                                      << 100000;
    // One step beyond the largest numerosity of 100000. The value is refused as a whole: the
    // limits stay at 1 and 4 and are not cut to the range.
    QTest::newRow("minimum, too large") << "P/Minimum" << 100001 << int(ewNotOk) << "[1, 4, false, {Q}]" << 1 << 4;
    QTest::newRow("maximum, negative") << "P/Maximum" << -1 << int(ewNotOk) << "[1, 4, false, {Q}]" << 1 << 4;
}

void TestObjectTypeEditor::numerosities()
{
    QFETCH(QString, row);
    QFETCH(int, value);
    QFETCH(int, code);
    QFETCH(QString, header);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    CLEditor e;
    const QModelIndex cell = e.at("Children Types/" + row, 1);
    const bool isMinimum = row.endsWith("Minimum");
    const bool refused = code == ewNotOk;
    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep,
        [&] {
            // Accepted values take the way through the spin box. Refused ones cannot, as the box
            // would cut them to its range before the model ever saw them.
            if (!refused)
                QVERIFY(e.commitNumber(cell, value));
            else if (isMinimum)
                e.model()->setMinimumNumerosity(cell, value);
            else
                e.model()->setMaximumNumerosity(cell, value);
        },
        !refused));
    // The limit rows lie directly beneath the child's row, Minimum in row 0 and Maximum in row 1,
    // so the parent of either one leads to the summary in the child's value column.
    const QModelIndex child = cell.parent();
    QCOMPARE(child.sibling(child.row(), 1).data().toString(), header);
    QCOMPARE(e.model()->index(0, 1, child).data(), QVariant(minimum));
    QCOMPARE(e.model()->index(1, 1, child).data(), QVariant(maximum));
    const std::string name = child.data().toString().toStdString();
    QCOMPARE(e.Object->childTypeMinimumNumerosity(name), long(minimum));
    QCOMPARE(e.Object->childTypeMaximumNumerosity(name), long(maximum));
}

void TestObjectTypeEditor::mayNotBePresent_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("leftButton");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("header");
    // P and Q between them cover both directions of the switch and both columns of the row. The
    // right button on R must leave the flag alone.
    QTest::newRow("unchecked to checked, value column") << "P" << 1 << true << true << "[1, 4, true, {Q}]";
    QTest::newRow("checked to unchecked, label column") << "Q" << 0 << true << false << "[0, 3, false, {P}]";
    QTest::newRow("right button") << "R" << 1 << false << false << "[2, 2, false]";
}

void TestObjectTypeEditor::mayNotBePresent()
{
    QFETCH(QString, child);
    QFETCH(int, column);
    QFETCH(bool, leftButton);
    QFETCH(bool, expected);
    QFETCH(QString, header);
    CLEditor e;
    // The flag rows lie two levels down; they have a place on the screen to be clicked at only
    // when their parents are open.
    e.View.expandAll();
    const QModelIndex cell = e.at("Children Types/" + child + "/May not be present", column);
    QSignalSpy shown(&e.View, &CLProtoPhysObjNotView::pleaseShowObjectType);
    const bool before = e.Object->childTypeMayNotBePresent(child.toStdString());
    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep,
        [&] {
            // The helper sends a click and then a double click, yet the flag may turn only once.
            // If both turned it, P would go from false to true and back, and the comparison below
            // would find false.
            doubleClick(e.View.viewport(), leftButton ? Qt::LeftButton : Qt::RightButton, e.pointOf(cell));
        },
        expected != before));
    QCOMPARE(e.Object->childTypeMayNotBePresent(child.toStdString()), expected);
    QCOMPARE(cell.sibling(cell.row(), 1).data(Qt::CheckStateRole).toInt(), int(expected ? Qt::Checked : Qt::Unchecked));
    QCOMPARE(cell.parent().sibling(cell.parent().row(), 1).data().toString(), header);
    // The double click on this row is used up by the flag: it must neither ask to show an object
    // type nor open an editor.
    QCOMPARE(shown.count(), 0);
    QVERIFY(!e.View.findChild<QSpinBox*>());
    // A cell without check state is left alone.
    QModelIndex minimum = e.at("Children Types/" + child + "/Minimum", 1);
    ORVANE_VERIFY_EDIT(checkCommand(*e.Rep, [&] { e.model()->revertChildTypeMayNotBePresent(minimum); }, false));
}

void TestObjectTypeEditor::editors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("editor"); // "" none, "name", or "min..max=value"
    QTest::newRow("name label") << "Name" << 0 << "name";
    // The upper end is (1 << 30) - 1, the largest depth that numbers_data has accepted. Column 0
    // is clicked here although the value stands in column 1, which tests the buddy.
    QTest::newRow("depth label") << "Group Depth" << 0 << "0..1073741823=2";
    QTest::newRow("object numbering value") << "Object numbering\n starts with" << 1 << "-10000..10000=5";
    QTest::newRow("group numbering label") << "Group numbering\n starts with" << 0 << "-10000..10000=-3";
    QTest::newRow("minimum label") << "Children Types/P/Minimum" << 0 << "0..100000=1";
    QTest::newRow("maximum value") << "Children Types/Q/Maximum" << 1 << "0..100000=3";
    // The flag is switched by a double click and has no editor. The rows from here on expect none
    // in either column.
    QTest::newRow("may not be present") << "Children Types/P/May not be present" << 1 << "";
    QTest::newRow("count together with") << "Children Types/P/Count together with" << 0 << "";
    QTest::newRow("child row") << "Children Types/P" << 1 << "";
    QTest::newRow("parent entry") << "Parent Type Possibilities/A" << 0 << "";
    QTest::newRow("model type entry") << "Model Type Possibilities/Pendulum" << 0 << "";
    QTest::newRow("list row") << "Children Types" << 1 << "";
}

void TestObjectTypeEditor::editors()
{
    QFETCH(QString, path);
    QFETCH(int, column);
    QFETCH(QString, editor);
    CLEditor e;
    e.View.expandAll();
    const QModelIndex cell = e.at(path, column);
    QVERIFY(cell.isValid());
    // A double click opens nothing.
    doubleClick(e.View.viewport(), Qt::LeftButton, e.pointOf(cell));
    QVERIFY(!e.View.findChild<QSpinBox*>() && !e.View.viewport()->findChild<QLineEdit*>());
    e.View.setCurrentIndex(cell);
    e.View.setFocus();
    // Typing on the current cell opens the editor, and the key then goes on into it. So the editor
    // is already changed when the test looks at it.
    QTest::keyClick(&e.View, Qt::Key_7);
    auto* box = e.View.viewport()->findChild<QSpinBox*>();
    auto* line = e.View.viewport()->findChild<QLineEdit*>();
    if (editor.isEmpty()) {
        QVERIFY(!box && !line);
        return;
    }
    if (editor == "name") {
        QVERIFY(line);
        // The opened name is replaced by the first key typed, not extended: "7" and not "X7".
        QCOMPARE(line->text(), QStringLiteral("7"));
        QVERIFY(line->validator());
        return;
    }
    QVERIFY(box);
    // The spin box opened with its value; the key went into it afterwards.
    const QString range = editor.section('=', 0, 0);
    // The part before the equals sign is the range, the part after it the value. For
    // "-10000..10000=-3" that gives -10000..10000 and -3.
    QCOMPARE(QString("%1..%2").arg(box->minimum()).arg(box->maximum()), range);
    // The box no longer shows its first value because of the typed 7, so the delegate is asked for
    // the value it opened with.
    const int opened = CLProtoPhysObjNotViewDelegate::openingValue(e.model()->buddy(cell), box);
    QCOMPARE(opened, editor.section('=', 1).toInt());
    QVERIFY(box->geometry().width() >= 100);
    // openEditor calls createEditor only and not setEditorData, so this shows that a new box
    // already carries the value of the cell.
    std::unique_ptr<QWidget> direct(e.openEditor(cell));
    QCOMPARE(qobject_cast<QSpinBox*>(direct.get())->value(), opened);
}

void TestObjectTypeEditor::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("throughEditor");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("renamed") << "Sample" << true << "Sample" << "";
    // Blanks and tabs are taken out wherever they stand, in the middle too, so this gives the same
    // name as the row before it.
    QTest::newRow("blanks removed") << " Sa mple\t" << true << "Sample" << "";
    // An empty name is dropped silently: the old name stays, the file is unchanged and no message
    // appears.
    QTest::newRow("empty") << "" << true << "X" << "";
    QTest::newRow("unchanged") << "X" << true << "X" << "";
    // P is another object type of the same model type. Only this case brings up a message; the
    // other refused names stay silent.
    QTest::newRow("taken") << "P" << true << "X"
                           << "<html>There is already an object type with such a name! You may not have two objects "
                              "with the same name in the same model type!</html>";
    QTest::newRow("not a name, no message") << "a.b" << false << "X" << "";
}

void TestObjectTypeEditor::rename()
{
    QFETCH(QString, typed);
    QFETCH(bool, throughEditor);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    CLEditor e;
    QSignalSpy renamed(&e.View, &CLProtoPhysObjNotView::objectNameChanged);
    // Has to stand before the command runs: the warning about a taken name is modal and is
    // answered and recorded here. Without it the test would wait at the message box.
    CLModalAnswerer answerer;
    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep,
        [&] {
            if (throughEditor)
                QVERIFY(e.commitName(typed));
            else
                e.model()->renameObject(typed.toStdString());
        },
        shown != "X"));
    QCOMPARE(e.model()->NameIndex.data().toString(), shown);
    QCOMPARE(QString::fromStdString(e.Object->name()), shown);
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(answerer.seen().first().Kind, QStringLiteral("warning"));
    // The signal is sent once for a real rename, with the old name first and the new one second,
    // and not at all when the name stays as it was.
    QCOMPARE(renamed.count(), shown != "X" ? 1 : 0);
    if (!renamed.isEmpty()) {
        QCOMPARE(renamed.first().at(0).value<std::string>(), std::string("X"));
        QCOMPARE(renamed.first().at(1).value<std::string>(), shown.toStdString());
    }
    // The name editor takes no character a name may not hold.
    std::unique_ptr<QWidget> editor(e.openEditor(e.model()->NameIndex));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line);
    // Key clicks pass through the validator, unlike setText: the blank and the dot are refused one
    // by one and the letters around them are kept.
    QTest::keyClicks(line, "a b.c");
    QCOMPARE(line->text(), QStringLiteral("abc"));
}

void TestObjectTypeEditor::contextMenus_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("name row") << "Name" << 0 << QStringList();
    // Parents can be reordered here but neither added nor removed, so the menu has only the two
    // moves. Model types have all four entries.
    QTest::newRow("parent entry") << "Parent Type Possibilities/B" << 0
                                  << QStringList{"Move to &Front", "Move to &End"};
    QTest::newRow("model type entry") << "Model Type Possibilities/Pendulum" << 0
                                      << QStringList{"&Add ", "&Remove", "Move to &Front", "Move to &End"};
    QTest::newRow("model type label") << "Model Type Possibilities" << 0 << QStringList{"&Add "};
    QTest::newRow("model type value column") << "Model Type Possibilities" << 1 << QStringList();
    // P is counted with Q already but may still join R, so the submenu is offered. The limit rows
    // beneath a child stand for that child and give the same menu.
    QTest::newRow("child row") << "Children Types/P" << 1 << QStringList{"Count together with "};
    QTest::newRow("maximum of a child") << "Children Types/Q/Maximum" << 0 << QStringList{"Count together with "};
    QTest::newRow("count-together entry") << "Children Types/P/Count together with/Q" << 0
                                          << QStringList{"Do not count together"};
}

void TestObjectTypeEditor::contextMenus()
{
    QFETCH(QString, path);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    CLEditor e;
    e.View.expandAll();
    const QModelIndex cell = e.at(path, column);
    QVERIFY(cell.isValid());
    QCOMPARE(e.menuAt(cell), expected);
}

void TestObjectTypeEditor::listMoves_data()
{
    QTest::addColumn<QString>("list");
    // The number after "drop" counts the gaps between entries as they are before the move: 0 is
    // above the first of three parents and 3 below the last. With -1 the drop lands on the list
    // label itself, and the entry goes to the end.
    QTest::addColumn<QString>("how"); // "front", "end" or "drop<row>" onto the list row
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QStringList>("expected");
    const QString parents = QStringLiteral("Parent Type Possibilities");
    QTest::newRow("parent to front") << parents << "front" << "C" << QStringList{"C", "A", "B"};
    QTest::newRow("parent to end") << parents << "end" << "A" << QStringList{"B", "C", "A"};
    QTest::newRow("first parent to front") << parents << "front" << "A" << QStringList{"A", "B", "C"};
    QTest::newRow("last parent dropped above first") << parents << "drop0" << "C" << QStringList{"C", "A", "B"};
    QTest::newRow("parent dropped below the last") << parents << "drop3" << "A" << QStringList{"B", "C", "A"};
    QTest::newRow("parent dropped on the list label") << parents << "drop-1" << "B" << QStringList{"A", "C", "B"};
    // B stands at position 1, and gap 2 lies directly behind it, so the order stays as it is and
    // the file must not change.
    QTest::newRow("parent dropped before its follower") << parents << "drop2" << "B" << QStringList{"A", "B", "C"};
    const QString models = QStringLiteral("Model Type Possibilities");
    const QString ho = QStringLiteral("HarmonicOscillator"), pe = QStringLiteral("Pendulum");
    QTest::newRow("model type to front") << models << "front" << pe << QStringList{pe, ho};
    QTest::newRow("model type to end") << models << "end" << ho << QStringList{pe, ho};
    QTest::newRow("last model type to end") << models << "end" << pe << QStringList{ho, pe};
    QTest::newRow("model type dropped above first") << models << "drop0" << pe << QStringList{pe, ho};
    QTest::newRow("model type dropped below last") << models << "drop2" << ho << QStringList{pe, ho};
}

void TestObjectTypeEditor::listMoves()
{
    QFETCH(QString, list);
    QFETCH(QString, how);
    QFETCH(QString, moved);
    QFETCH(QStringList, expected);
    CLEditor e;
    const bool ofParents = list.startsWith("Parent");
    const QModelIndex listRow = e.at(list);
    // Checks that the index the model keeps for each list is the row found by its label, since the
    // drop below goes to that row.
    QCOMPARE(listRow, ofParents ? e.model()->ParentsListIndex : e.model()->PossibleModelListIndex);
    // The order before the command decides what is expected of the file: a move that ends in the
    // same order, such as A to the front, must leave it byte for byte the same.
    const QStringList before = entries(e.model(), listRow);
    const QModelIndex entry = e.at(list + "/" + moved);
    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep,
        [&] {
            if (how == "front" || how == "end") {
                QVERIFY(e.choose(entry, how == "front" ? "Move to &Front" : "Move to &End"));
                return;
            }
            auto data = e.drag(entry);
            // Each of the two lists has its own drag format, which keeps a parent from being
            // dropped among the model types and the other way round.
            QVERIFY(data->hasFormat(ofParents ? M::ParentItemFormat : M::SubModelItemFormat));
            // Answered false also after the move: the view removes no source row.
            QVERIFY(!e.model()->dropMimeData(data.get(), Qt::MoveAction, how.mid(4).toInt(), 0, listRow));
        },
        expected != before));
    QCOMPARE(entries(e.model(), listRow), expected);
    // The core lists have to be in the same order as the rows, not just hold the same names.
    QCOMPARE(ofParents ? names(e.Object->ParentTypes) : names(e.Object->SubmodelTypeNames), expected);
}

void TestObjectTypeEditor::refusedDrops_data()
{
    QTest::addColumn<QString>("dragged"); // path of the dragged row
    QTest::addColumn<QString>("target");  // path of the drop parent
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("action");
    QTest::newRow("onto an entry") << "Parent Type Possibilities/C" << "Parent Type Possibilities/A" << -1 << -1
                                   << int(Qt::MoveAction);
    QTest::newRow("value column") << "Parent Type Possibilities/C" << "Parent Type Possibilities" << 0 << 1
                                  << int(Qt::MoveAction);
    QTest::newRow("into the other list") << "Parent Type Possibilities/C" << "Model Type Possibilities" << 0 << 0
                                         << int(Qt::MoveAction);
    QTest::newRow("model type into parents") << "Model Type Possibilities/Pendulum" << "Parent Type Possibilities"
                                             << 0 << 0 << int(Qt::MoveAction);
    // Three parents make the gaps 0 to 3, so 4 is the first row that does not exist.
    QTest::newRow("row past the end") << "Parent Type Possibilities/C" << "Parent Type Possibilities" << 4 << 0
                                      << int(Qt::MoveAction);
    // Only a move is accepted. A copy would put the same parent into the list twice.
    QTest::newRow("copy") << "Parent Type Possibilities/C" << "Parent Type Possibilities" << 0 << 0
                          << int(Qt::CopyAction);
    QTest::newRow("from the name row") << "Name" << "Parent Type Possibilities" << 0 << 0 << int(Qt::MoveAction);
    QTest::newRow("from a child row") << "Children Types/P" << "Parent Type Possibilities" << 0 << 0
                                      << int(Qt::MoveAction);
}

void TestObjectTypeEditor::refusedDrops()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, action);
    CLEditor e;
    auto data = e.drag(e.at(dragged));
    const QStringList before = ::rows(e.model());
    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep,
        [&] { QVERIFY(!e.model()->dropMimeData(data.get(), Qt::DropAction(action), row, column, e.at(target))); },
        false));
    QCOMPARE(::rows(e.model()), before);
    // An ignored drop counts as handled: it is answered with true, as is usual for Qt's item
    // models, and changes nothing, which the last comparison confirms.
    QVERIFY(e.model()->dropMimeData(data.get(), Qt::IgnoreAction, 0, 0, e.at(target)));
    // Bytes that are no dragged name are ignored.
    QMimeData garbage;
    // The literal is in two parts because the letter a would otherwise be read as a further digit
    // of the hex escape before it. The size is given since the text starts with zero bytes and
    // would count as empty without it.
    garbage.setData(M::ParentItemFormat, QByteArray("\x00\x00\x00\x08" "a", 5));
    QVERIFY(!e.model()->dropMimeData(&garbage, Qt::MoveAction, 0, 0, e.model()->ParentsListIndex));
    QCOMPARE(::rows(e.model()), before);
}

void TestObjectTypeEditor::addAndRemoveModelTypes()
{
    CLEditor e;
    // This index is kept over the adding and removing below, because only the rows beneath the
    // list come and go while the list row itself stays. Entries are looked up anew for each
    // command.
    const QModelIndex list = e.model()->PossibleModelListIndex;
    // DecayChain is the only one left: Lab itself and the two listed are not offered.
    std::list<std::string> candidates;
    e.model()->fillListWithPossibleModelTypeNames(candidates);
    QCOMPARE(names(candidates), QStringList{"DecayChain"});
    QSignalSpy expand(e.model(), &M::pleaseExpand);
    ORVANE_VERIFY_EDIT(checkCommand(*e.Rep, [&] { QVERIFY(e.choose(list, "DecayChain", "&Add ")); }, true));
    QCOMPARE(entries(e.model(), list), (QStringList{"HarmonicOscillator", "Pendulum", "DecayChain"}));
    // Adding an entry asks once for the list to be opened, so that the new last entry can be seen.
    QCOMPARE(expand.count(), 1);
    QCOMPARE(expand.first().at(0).value<QModelIndex>(), list);
    // Nothing is left to add: the submenu is not offered.
    QCOMPARE(e.menuAt(e.at("Model Type Possibilities/Pendulum")),
             (QStringList{"&Remove", "Move to &Front", "Move to &End"}));
    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep, [&] { QVERIFY(e.choose(e.at("Model Type Possibilities/HarmonicOscillator"), "&Remove")); }, true));
    QCOMPARE(entries(e.model(), list), (QStringList{"Pendulum", "DecayChain"}));
    QCOMPARE(names(e.Object->SubmodelTypeNames), (QStringList{"Pendulum", "DecayChain"}));
    // A model type that allows Lab would close a cycle.
    ORVANE_VERIFY_EDIT(checkCommand(*e.Rep, [&] { e.model()->addModelTypeToIndex("Lab"); }, false));
    // Cells outside the list are no model type entries.
    QModelIndex name = e.model()->NameIndex;
    ORVANE_VERIFY_EDIT(checkCommand(*e.Rep, [&] { e.model()->removeModelTypeAtIndex(name); }, false));
    QCOMPARE(entries(e.model(), list), (QStringList{"Pendulum", "DecayChain"}));
}

void TestObjectTypeEditor::removedModelTypeLeavesTheList()
{
    CLEditor e;
    const QModelIndex list = e.model()->PossibleModelListIndex;
    // Not listed: nothing changes.
    QCOMPARE(e.Rep->removeModelType("DecayChain"), ewOk);
    // The repository is changed first and the view told afterwards. The flag is true after a
    // removal and false after a rename. DecayChain was not listed, so the rows stay.
    e.View.refreshModelNames(true);
    QCOMPARE(entries(e.model(), list), (QStringList{"HarmonicOscillator", "Pendulum"}));
    QCOMPARE(e.Rep->renameModelType("Pendulum", "Swing"), ewOk);
    // A rename keeps the entry and its place: Swing stands where Pendulum stood, behind
    // HarmonicOscillator.
    e.View.refreshModelNames(false);
    QCOMPARE(entries(e.model(), list), (QStringList{"HarmonicOscillator", "Swing"}));
    QCOMPARE(e.Rep->removeModelType("HarmonicOscillator"), ewOk);
    e.View.refreshModelNames(true);
    QCOMPARE(entries(e.model(), list), QStringList{"Swing"});
    // The core list has lost the removed name and taken over the new one as well, so the rows and
    // the object type still agree.
    QCOMPARE(names(e.Object->SubmodelTypeNames), QStringList{"Swing"});
    // Neither removed model type is offered.
    std::list<std::string> candidates;
    e.model()->fillListWithPossibleModelTypeNames(candidates);
    QCOMPARE(names(candidates), QStringList());
}

void TestObjectTypeEditor::countTogetherGroups()
{
    CLEditor e;
    e.View.expandAll();
    // R may join P or Q; P may only join R.
    std::list<std::string> candidates;
    e.model()->fillListWithChildrenNamesWhichCanBeCountedTogether("R", candidates);
    QCOMPARE(names(candidates), (QStringList{"P", "Q"}));
    // The same list is passed again without being emptied and holds only R afterwards, so the call
    // replaces what was in it. The object type itself and its present partners are left out.
    e.model()->fillListWithChildrenNamesWhichCanBeCountedTogether("P", candidates);
    QCOMPARE(names(candidates), QStringList{"R"});
    e.model()->fillListWithChildrenNamesWhichCanBeCountedTogether("", candidates);
    QVERIFY(candidates.empty());

    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep, [&] { QVERIFY(e.choose(e.at("Children Types/R/Minimum"), "P", "Count together with ")); }, true));
    // Q is still offered to R after R has joined P, although P and Q are counted together. Groups
    // are thus kept pair by pair, and joining one partner does not bring in the partner's
    // partners.
    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep, [&] { QVERIFY(e.choose(e.at("Children Types/R", 1), "Q", "Count together with ")); }, true));
    QCOMPARE(e.at("Children Types/R", 1).data().toString(), QStringLiteral("[2, 2, false, {P, Q}]"));
    QCOMPARE(e.at("Children Types/R/Count together with", 1).data().toString(), QStringLiteral("{P, Q}"));
    QCOMPARE(entries(e.model(), e.at("Children Types/R/Count together with")), (QStringList{"P", "Q"}));
    // The join shows on both sides: P was not touched in the menu, yet its summary now names R
    // beside Q.
    QCOMPARE(e.at("Children Types/P", 1).data().toString(), QStringLiteral("[1, 4, false, {Q, R}]"));
    // Everyone is counted with everyone: no submenu any more.
    QCOMPARE(e.menuAt(e.at("Children Types/Q/Maximum")), QStringList());

    // The joins have added rows beneath the children, which have to be open before one of them can
    // be clicked.
    e.View.expandAll();
    ORVANE_VERIFY_EDIT(checkCommand(
        *e.Rep,
        [&] { QVERIFY(e.choose(e.at("Children Types/P/Count together with/Q"), "Do not count together")); }, true));
    // Only the pair P and Q is dissolved. Each of them stays together with R, so {Q, R} becomes
    // {R} at P and {P, R} becomes {R} at Q.
    QCOMPARE(e.at("Children Types/P", 1).data().toString(), QStringLiteral("[1, 4, false, {R}]"));
    QCOMPARE(e.at("Children Types/Q", 1).data().toString(), QStringLiteral("[0, 3, true, {R}]"));
    // P had two entries, one for Q and one for R; the one for R is left.
    QCOMPARE(e.Object->CountTogether.count("P"), size_t(1));
    // Not an entry of a group: nothing is dissolved.
    QModelIndex row = e.at("Children Types/P/Count together with");
    ORVANE_VERIFY_EDIT(checkCommand(*e.Rep, [&] { e.model()->doNotCountTogetherAtIndex(row); }, false));
    // A pair the core does not hold.
    ORVANE_VERIFY_EDIT(checkCommand(*e.Rep, [&] { e.model()->countTogether("P", "P"); }, false));
    QCOMPARE(e.at("Children Types/P", 1).data().toString(), QStringLiteral("[1, 4, false, {R}]"));
}

void TestObjectTypeEditor::relayedRefreshes()
{
    CLEditor e;
    CLProtoModelRepository& rep = *e.Rep;
    // The children reordered elsewhere: rows keep their places, values are read again.
    e.Object->ChildLimits["R"].Maximum = 8;
    // The core order turns from P, Q, R to R, Q, P, and like the new maximum above it is set
    // without telling the model.
    e.Object->ChildTypes.reverse();
    // The name tells where the order changed. The editor is bound to X, so a change under A is no
    // reason to read again, and R still shows its old maximum of 2.
    e.View.refreshChildOrderIn("A");
    QCOMPARE(e.at("Children Types/R", 1).data().toString(), QStringLiteral("[2, 2, false]"));
    // Now the editor's own object type is named: the maximum of 8 appears, but the rows stay in
    // the order P, Q, R.
    e.View.refreshChildOrderIn("X");
    QCOMPARE(entries(e.model(), e.model()->MNChlListIndex), (QStringList{"P", "Q", "R"}));
    QCOMPARE(e.at("Children Types/R", 1).data().toString(), QStringLiteral("[2, 8, false]"));
    QCOMPARE(e.at("Children Types/R/Maximum", 1).data(), QVariant(8));
    // Added or removed elsewhere: rebuilt in the core's order.
    e.View.refreshChildList("X");
    QCOMPARE(entries(e.model(), e.model()->MNChlListIndex), (QStringList{"R", "Q", "P"}));

    // Renames made in the tree.
    QCOMPARE(rep.changeNameOfProtoObject("Lab", "B", "Bee"), ewOk);
    // The core is renamed first and the view is told after it. The three renames reach the three
    // places where a name can stand: the parents, the children and the name row.
    e.View.onObjectNameChanged("B", "Bee");
    QCOMPARE(entries(e.model(), e.model()->ParentsListIndex), (QStringList{"A", "Bee", "C"}));
    QCOMPARE(rep.changeNameOfProtoObject("Lab", "Q", "Queue"), ewOk);
    e.View.onObjectNameChanged("Q", "Queue");
    QCOMPARE(entries(e.model(), e.model()->MNChlListIndex), (QStringList{"R", "Queue", "P"}));
    QCOMPARE(rep.changeNameOfProtoObject("Lab", "X", "Ex"), ewOk);
    e.View.onObjectNameChanged("X", "Ex");
    QCOMPARE(e.model()->NameIndex.data().toString(), QStringLiteral("Ex"));
    // Another object type's rename leaves the rows alone.
    const QStringList before = ::rows(e.model());
    // The root is a parent of A, B and C but not of X, so its name stands in no row of this
    // editor.
    QCOMPARE(rep.changeNameOfProtoObject("Lab", "scheme", "root"), ewOk);
    e.View.onObjectNameChanged("scheme", "root");
    QCOMPARE(::rows(e.model()), before);
}

void TestObjectTypeEditor::requests_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("objectType");
    QTest::addColumn<QString>("modelType");
    // A child or a parent asks for an object type, a model type entry for a model type. An empty
    // text in either column means that this signal must not come.
    QTest::newRow("child row") << "Children Types/Q" << 1 << "Q" << "";
    QTest::newRow("parent entry") << "Parent Type Possibilities/C" << 0 << "C" << "";
    QTest::newRow("model type entry") << "Model Type Possibilities/Pendulum" << 0 << "" << "Pendulum";
    QTest::newRow("name row") << "Name" << 1 << "" << "";
    QTest::newRow("minimum row") << "Children Types/Q/Minimum" << 0 << "" << "";
}

void TestObjectTypeEditor::requests()
{
    QFETCH(QString, path);
    QFETCH(int, column);
    QFETCH(QString, objectType);
    QFETCH(QString, modelType);
    CLEditor e;
    e.View.expandAll();
    QSignalSpy objects(&e.View, &CLProtoPhysObjNotView::pleaseShowObjectType);
    QSignalSpy models(&e.View, &CLProtoPhysObjNotView::pleaseShowModelType);
    const QModelIndex cell = e.at(path, column);
    // The helper sends a click before the double click, and the two together must lead to one
    // request only.
    doubleClick(e.View.viewport(), Qt::LeftButton, e.pointOf(cell));
    QCOMPARE(objects.count(), objectType.isEmpty() ? 0 : 1);
    QCOMPARE(models.count(), modelType.isEmpty() ? 0 : 1);
    if (!objectType.isEmpty())
        QCOMPARE(objects.first().at(0).value<std::string>(), objectType.toStdString());
    if (!modelType.isEmpty())
        QCOMPARE(models.first().at(0).value<std::string>(), modelType.toStdString());
    // Enter activates as well.
    objects.clear();
    models.clear();
    e.View.setCurrentIndex(cell);
    e.View.setFocus();
    QTest::keyClick(&e.View, Qt::Key_Return);
    // The sum is taken over both signals, so a cell with a target gives one request in total and
    // the others give none.
    QCOMPARE(objects.count() + models.count(), objectType.isEmpty() && modelType.isEmpty() ? 0 : 1);
}

void TestObjectTypeEditor::hidingAndToolBar()
{
    CLEditor e;
    const QStringList before = ::rows(e.model());
    // Without an object type the view hides itself but keeps its rows; the same call with an
    // object type shows it again.
    e.View.objectIsChanged(nullptr, e.Model, e.Rep.get());
    QVERIFY(e.View.isHidden());
    QCOMPARE(::rows(e.model()), before);
    e.View.objectIsChanged(e.Object, e.Model, e.Rep.get());
    QVERIFY(e.View.isVisible());
    // Bound to no object type: the rows stay, the edits do nothing.
    e.model()->setProtoObjectModelRepository(nullptr, e.Model, e.Rep.get());
    QCOMPARE(::rows(e.model()), before);
    // The rows remain for show only. With the index invalid, a name edit has no cell to act on.
    QVERIFY(!e.model()->NameIndex.isValid());
    // X has depth 2, so a 5 that was still written would show up in the saved file.
    ORVANE_VERIFY_EDIT(checkCommand(*e.Rep, [&] { e.model()->setGroupDepth(5); }, false));
    std::list<std::string> candidates;
    e.model()->fillListWithPossibleModelTypeNames(candidates);
    QVERIFY(candidates.empty());

    // Declared after the editor and so destroyed before it, together with the tool bar, which is
    // found among its children.
    QFrame frame;
    // A widget counts as visible only if its parents are shown, so the frame has to be shown for
    // the check of the bar to mean anything.
    frame.show();
    e.View.addToolBarFrame(&frame);
    QToolBar* bar = frame.findChild<QToolBar*>();
    QVERIFY(bar);
    QCOMPARE(bar, e.View.quickToolBar());
    QCOMPARE(bar->windowTitle(), QStringLiteral("Quick"));
    QVERIFY(bar->isVisible());
    QVERIFY(bar->actions().isEmpty());
}

// Supplies main with an application object and runs the private slots as tests. The class is
// declared in this source file and not in a header, so its generated meta-object code has to be
// included below, after the class.
QTEST_MAIN(TestObjectTypeEditor)
#include "tst_objecttypeeditor.moc"
