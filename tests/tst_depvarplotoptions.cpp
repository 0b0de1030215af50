// The dependent-variable plot option editor: rows, unit rows, the list, its label and menus,
// the delegate's editors and the refusals' messages.
#include "AxisUnitRows.h"
#include "CoreEditCheck.h"
#include "DepVarPlotOptItemDelegate.h"
#include "DepVarPlotOptItemModel.h"
#include "DepVarPlotOptTreeView.h"
#include "ModalAnswerer.h"
#include "PlotTypeFixture.h"
#include "ProtoModelRepository.h"
#include "SwitchStateTexts.h"
#include "VirtualModelsFixture.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>
#include <memory>

using namespace OrvaneNamespace;

namespace {

// A host as the model type form makes it: label, list and tree, the list connected after binding.
struct Host {
    // The order matters. The tester watches the model before it is bound, so it sees the binding's
    // changes as well. Label and list are handed over before the binding, which fills them. The
    // connection comes last, so filling the list does not run through it.
    Host(CLProtoModelRepository& rep, CLProtoModel* model)
    {
        widget.resize(900, 600);
        auto* layout = new QHBoxLayout(&widget);
        // The assignments inside the calls set the members; the widget is the parent of all three
        // and deletes them.
        layout->addWidget(list = new QListWidget(&widget));
        layout->addWidget(label = new QLabel(&widget));
        layout->addWidget(view = new CLDepVarPlotOptTreeView(&widget));
        // In Warning mode a broken model rule is logged and does not end the test; cleanup() then
        // fails on the collected reports.
        tester.reset(new QAbstractItemModelTester(view->model(), QAbstractItemModelTester::FailureReportingMode::Warning));
        view->setUnusedDepVarSwitchStateLabel(label);
        view->setListOfDepVarPlotOptionsWidget(list);
        view->addRepositoryModelDepVarPlotOptions(&rep, model, 0, false);
        // UniqueConnection makes no second connection if this one exists, so a selection change
        // cannot reach the slot twice through it.
        QObject::connect(list, &QListWidget::currentItemChanged, view, &CLDepVarPlotOptTreeView::onCurrentChanged,
                         Qt::UniqueConnection);
        widget.show();
    }
    CLDepVarPlotOptItemModel* model() const { return view->depVarPlotOptModel(); }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // An empty text stands for a list without a current item.
    QString current() const { return list->currentItem() ? list->currentItem()->text() : QString(); }
    // Name and value of the state being shown, for example "Raman = 5".
    QString stateRow() const { return model()->SwitchNameIndex.data().toString(); }
    // Column 1 of the top rows only; the rows below the axis unit are reached with unitCell().
    // Position 0 is the state, 1 the title and 2 the line style.
    QStringList values() const
    {
        QStringList v;
        for (int r = 0; r < model()->rowCount(); ++r)
            v << model()->index(r, 1).data().toString();
        return v;
    }
    // Value cell below the axis unit: row 0 is the unit group, 1 the unit, 2 the SI prefix, 3 the
    // fixed prefix check box and 4 the switch that lets further prefixes such as centi in.
    QModelIndex unitCell(int row) const { return model()->index(row, 1, model()->RootAxisUnitIndex); }
    QPoint pointOf(const QString& name) const
    {
        // An empty name means free space: a point near the lower edge, which lies below the items
        // as long as the list is short.
        if (name.isEmpty())
            return QPoint(5, list->viewport()->height() - 5);
        // The name has to be in the list, since first() may not be called on an empty result.
        return list->visualItemRect(list->findItems(name, Qt::MatchExactly).first()).center();
    }
    // Returns the texts of the menu's entries. The callback gets the menu while it is open, which
    // is the time to look into submenus or trigger an action.
    QStringList menu(const QString& over, const std::function<void(QMenu*)>& inside = nullptr)
    {
        const QPoint p = pointOf(over);
        return captureContextMenu([&] { view->showCustomContextMenuRequestedForWidget(p); }, inside);
    }
    // Chooses a state in a submenu of the list's menu opened over `over`.
    void choose(const QString& over, const QString& submenu, const QString& state)
    {
        // If the submenu or state is missing nothing is triggered and nothing reported; the caller
        // notices by the list staying as it was.
        menu(over, [&](QMenu* m) {
            for (QAction* a : m->actions())
                if (a->menu() && a->menu()->title() == submenu)
                    for (QAction* s : a->menu()->actions())
                        if (s->text() == state) {
                            // Returns straight after the trigger, so the loops do not go on over
                            // menus whose action has already changed the options.
                            s->trigger();
                            return;
                        }
        });
    }
    // Runs a candidate action the menus would have made.
    void run(const char* slot, const QString& state, const QStringList& data)
    {
        // Lets a test send a state that the menus would not offer, which is how the refusals are
        // reached.
        QAction act(state, nullptr);
        // The first entry is the switch value as text; for a clone the second names the state to
        // copy from.
        act.setData(data);
        // Called by name, so a misspelt slot shows only at run time. View and caller share a
        // thread, which makes the call direct, and the action on the stack outlives it.
        QMetaObject::invokeMethod(view, slot, Q_ARG(QAction*, &act));
    }
    // Declared before tester and so destroyed after it: the tester goes while the view and its
    // model still exist.
    QWidget widget;
    QListWidget* list = nullptr;
    QLabel* label = nullptr;
    CLDepVarPlotOptTreeView* view = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Null when the delegate offers no editor for the cell. The editor is made without a parent, so
// the returned pointer is its only owner.
std::unique_ptr<QWidget> editorFor(Host& h, const QModelIndex& index)
{
    // Item views ask for the buddy before they open an editor; doing the same here lets a label
    // cell lead to its value cell.
    const QModelIndex at = static_cast<QAbstractItemModel*>(h.model())->buddy(index);
    return std::unique_ptr<QWidget>(
        h.view->depVarPlotOptDelegate()->createEditor(nullptr, QStyleOptionViewItem(), at));
}

// Maps the index as editorFor() does, so the same index can be used for opening and committing.
void commit(Host& h, QWidget* editor, const QModelIndex& index)
{
    h.view->depVarPlotOptDelegate()->setModelData(editor, h.model(),
                                                  static_cast<QAbstractItemModel*>(h.model())->buddy(index));
}

// Answers whether the delegate handled the event. The index is passed on without its buddy, so
// label and value cells are tested as they are.
bool doubleClick(Host& h, const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(1, 1), button, button, Qt::NoModifier);
    return h.view->depVarPlotOptDelegate()->editorEvent(&e, h.model(), QStyleOptionViewItem(), index);
}

} // namespace

// Most tests build a plot type fixture, put a Host on one of its models and compare list, rows and
// label after an action. The fixture is declared before the Host, so the repository outlives the
// view bound to it.
class TestDepVarPlotOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setApplicationName("Orvane Kalder");
        // Has to come before the first Host, or reports from its model tester would be missed.
        collectModelTesterReports();
    }
    // Runs before each data row too, so a report is charged to the row that caused it.
    void init() { modelTesterReports().clear(); }
    // Fails a test whose own checks passed if its model broke a rule of the item model interface.
    void cleanup() { QCOMPARE(modelTesterReports(), QStringList()); }

    void rowsAndLabel();
    void listInSwitchValueOrder();
    void unusedStatesLabelBounded();
    void unboundAndEmpty();
    void buddies();
    void unitRows();
    void menus_data();
    void menus();
    void addCloneRemove();
    void refusals_data();
    void refusals();
    void edits();
    void choosersCommitOnlyAChoice();
    void refusedRemovalReleasesTheOptions();
    void renamedStateFollowed();
};

void TestDepVarPlotOptions::rowsAndLabel()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.pendulum());
    QCOMPARE(h.listed(), QStringList({"Yes"}));
    // The list item carries the switch value as text next to the visible state name.
    QCOMPARE(h.list->item(0)->data(Qt::UserRole).toString(), QString("1"));
    QCOMPARE(h.model()->headerData(0, Qt::Horizontal).toString(), QString("Property"));
    QStringList labels;
    for (int r = 0; r < h.model()->rowCount(); ++r)
        labels << h.model()->index(r, 0).data().toString();
    QCOMPARE(labels, QStringList({"Switch state name, value", "Title", "Line style", "Axis title", "Axis scale",
                                  "Axis unit"}));
    QCOMPARE(h.values(), QStringList({"Yes = 1", "Damped swing", "Line", "Angle", "Linear", ""}));
    // This option has an empty axis unit, so there are no unit rows below it.
    QCOMPARE(h.model()->rowCount(h.model()->RootAxisUnitIndex), 0);
    QCOMPARE(h.label->text(), QString("Unused dependent variable switch states: No"));
    QCOMPARE(h.label->toolTip(), QString("<html>Unused dependent variable switch states: No</html>"));
}

// Many states of long names: each shortened, the list cut behind an ellipsis, the label's text
// and tool tip bounded.
void TestDepVarPlotOptions::unusedStatesLabelBounded()
{
    CLPlotTypeFixture f;
    CLProtoProperty* mode = f.oscillator()->treeRoot()->protoProperty("Mode");
    // Six digits are added to this, so the whole name is csMaxNameLength - 2 long and stays within
    // the limit.
    const std::string longName(csMaxNameLength - 8, 'r');
    // The values run from 10 to 2009 and stay clear of those the fixture's own states use, from -2
    // to 5.
    for (int i = 0; i < 2000; ++i)
        mode->SwitchStates.emplace(longName + std::to_string(100000 + i), 10 + i);
    Host h(f.repository(), f.oscillator());
    const QString text = h.label->text();
    // The states come from a map sorted by name, where capital letters precede small ones, so the
    // fixture's two unused states stand before the long names.
    QVERIFY(text.startsWith("Unused dependent variable switch states: Fluorescence, Raman, rrr"));
    QVERIFY(text.endsWith(QChar(0x2026)));
    // The 200 leave room for the heading, and for a last name that passes the limit before the
    // list is cut.
    QVERIFY2(text.size() < MostListedCharacters + 200, qPrintable(QString::number(text.size())));
    QCOMPARE(h.label->toolTip(), "<html>" + text + "</html>");
    QVERIFY(text.contains(QOrvaneNamespace::shortenedForDisplay(QString::fromStdString(longName + "100000"))));
    QVERIFY(!text.contains(QString::fromStdString(longName)));
}

void TestDepVarPlotOptions::listInSwitchValueOrder()
{
    CLPlotTypeFixture f;
    f.oscillator()->DependentVariablePlotOptions[7] = nullptr; // no item for an empty entry
    Host h(f.repository(), f.oscillator());
    // Absorption has the value 0 and Emission 1; the null entry under 7 adds nothing to the list.
    QCOMPARE(h.listed(), QStringList({"Absorption", "Emission"}));
    QCOMPARE(h.current(), QString("Absorption"));
    QCOMPARE(h.stateRow(), QString("Absorption = 0"));
    QCOMPARE(h.label->text(), QString("Unused dependent variable switch states: Fluorescence, Raman"));
    // Selecting the item is enough: the list's signal makes the view show the other option.
    h.list->setCurrentRow(1);
    QCOMPARE(h.stateRow(), QString("Emission = 1"));
    QCOMPARE(h.model()->switchValue(), 1L);
    QCOMPARE(h.values().at(2), QString("Steps"));
    f.oscillator()->DependentVariablePlotOptions.erase(7);
}

void TestDepVarPlotOptions::unboundAndEmpty()
{
    CLPlotTypeFixture f;
    // This model has no dependent variable switch, so there is neither an option to list nor a
    // state to name.
    Host h(f.repository(), f.repository().modelType("DecayChain"));
    QCOMPARE(h.listed(), QStringList());
    QCOMPARE(h.model()->rowCount(), 0);
    QCOMPARE(h.model()->columnCount(), 0);
    QCOMPARE(h.label->text(), QString());
    CLDepVarPlotOptItemModel unbound;
    // Without a repository the model is not bound to the options, yet it keeps the switch value it
    // was given.
    unbound.addRepositoryModelDepVarPlotOptions(nullptr, f.oscillator(), 4, true);
    QCOMPARE(unbound.switchValue(), 4L);
    // Starts with an entry, so the test can tell that a failed query empties the map and does not
    // leave old states in it.
    std::map<std::string, long> states{{"x", 1}};
    QVERIFY(!unbound.unusedSwitchStates(states));
    QVERIFY(states.empty());
    QCOMPARE(int(unbound.addNewDepVarPlotOptions("Raman")), int(ewNotOk));
    QCOMPARE(int(unbound.removeDepVarPlotOptions("Emission")), int(ewNotOk));
}

void TestDepVarPlotOptions::buddies()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    QAbstractItemModel* m = h.model();
    // A label in column 0 leads to the value beside it, so editing can start from either cell.
    QCOMPARE(m->buddy(m->index(2, 0)), h.model()->LineStyleIndex);
    QCOMPARE(m->buddy(m->index(0, 0)), h.model()->SwitchNameIndex);
    QCOMPARE(m->buddy(m->index(1, 0, h.model()->RootAxisUnitIndex)), h.unitCell(1));
    // A value cell is its own buddy.
    QCOMPARE(m->buddy(h.model()->TitleIndex), h.model()->TitleIndex);
    // The state row opens no editor, neither from its label.
    QVERIFY(!editorFor(h, m->index(0, 0)));
    QVERIFY(!editorFor(h, h.model()->SwitchNameIndex));
}

void TestDepVarPlotOptions::unitRows()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    CLDepVarPlotOptItemModel* m = h.model();
    QCOMPARE(h.unitCell(0).data().toString(), QString("Dimensionless"));
    QCOMPARE(h.unitCell(1).data().toString(), QString("one"));
    // Prefix, fixed prefix and further prefixes mean nothing for a dimensionless unit, so rows 2
    // to 4 are hidden until a group such as Energy is chosen.
    for (int r = 2; r < 5; ++r)
        QVERIFY(h.view->isRowHidden(r, m->RootAxisUnitIndex));
    // Choosing the group also chooses a unit from it, here joule, and the cell of the axis unit
    // shows its symbol.
    m->setUnitGroup("Energy", m->RootAxisUnitIndex);
    QCOMPARE(h.unitCell(1).data().toString(), QString("joule"));
    QCOMPARE(m->AxisUnitIndex.data().toString(), QString("J"));
    for (int r = 2; r < 5; ++r)
        QVERIFY(!h.view->isRowHidden(r, m->RootAxisUnitIndex));
    m->setUnitSIPrefix(centi, h.unitCell(2));
    QCOMPARE(m->AxisUnitIndex.data().toString(), QString("J")); // refused: centi not allowed
    // The label cell takes the double click too. It switches the further prefixes on, and the same
    // centi that was refused above now gives cJ.
    QVERIFY(doubleClick(h, m->index(4, 0, m->RootAxisUnitIndex)));
    m->setUnitSIPrefix(centi, h.unitCell(2));
    QCOMPARE(m->AxisUnitIndex.data().toString(), QString("cJ"));
    QVERIFY(!doubleClick(h, h.unitCell(4), Qt::RightButton));
    // The second left double click switches them off again, which also drops centi: the symbol
    // returns to J and the prefix cell is empty.
    QVERIFY(doubleClick(h, h.unitCell(4)));
    QCOMPARE(m->AxisUnitIndex.data().toString(), QString("J"));
    QCOMPARE(h.unitCell(2).data().toString(), QString());
    QVERIFY(doubleClick(h, h.unitCell(3)));
    QVERIFY(m->axisUnit()->hasFixedPrefix());
    // A new unit does not inherit the fixed prefix set just before: the box is unchecked
    // afterwards.
    m->setUnit("electronvolt", h.unitCell(1));
    QCOMPARE(m->AxisUnitIndex.data().toString(), QString("eV"));
    QCOMPARE(h.unitCell(3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    std::unique_ptr<QWidget> prefixes = editorFor(h, h.unitCell(2));
    // Counted with the further prefixes switched off again.
    QCOMPARE(qobject_cast<QComboBox*>(prefixes.get())->count(), 17);
    std::unique_ptr<QWidget> units = editorFor(h, h.unitCell(1));
    QCOMPARE(qobject_cast<QComboBox*>(units.get())->currentText(), QString("electronvolt"));
    // No unit repository of the Unicode kind: no editor on the unit cells.
    CLPlotTypeFixture bare(false);
    Host plain(bare.repository(), bare.oscillator());
    QVERIFY(!editorFor(plain, plain.model()->AxisUnitIndex));
    QCOMPARE(plain.model()->rowCount(plain.model()->RootAxisUnitIndex), 0);
}

void TestDepVarPlotOptions::menus_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QStringList>("entries");
    const QStringList all({"Add plot option for state", "Clone plot option for state",
                           "&Remove dependent variable plot option"});
    // Over free space there is no item to clone or remove, which leaves adding.
    QTest::newRow("empty space") << "HarmonicOscillator" << "" << QStringList({"Add plot option for state"});
    QTest::newRow("an item") << "HarmonicOscillator" << "Emission" << all;
    // Nothing can be added and no item lies under the pointer, so no entry is expected.
    QTest::newRow("every state used, empty space") << "full" << "" << QStringList();
    // With no unused state left there is no target for a clone, so only removing remains.
    QTest::newRow("every state used, an item") << "full" << "Yes"
                                               << QStringList({"&Remove dependent variable plot option"});
}

void TestDepVarPlotOptions::menus()
{
    QFETCH(QString, model);
    QFETCH(QString, over);
    QFETCH(QStringList, entries);
    CLPlotTypeFixture f;
    CLProtoModel* m = model == "full" ? f.pendulum() : f.oscillator();
    // Pendulum already has an option for Yes; adding No uses up its states. This happens before
    // the Host is made, so the view sees it from the start.
    if (model == "full")
        f.repository().addNewDepVarPlotOptToModel("Pendulum", "No");
    Host h(f.repository(), m);
    QStringList offered;
    // The callback fills offered while the menu is open, so the list may be read only after this
    // comparison.
    QCOMPARE(h.menu(over, [&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (a->menu())
                offered << actionTexts(a->menu());
    }), entries);
    // The submenus may name only states that have no option yet. In the full case there are no
    // submenus to look at.
    if (model != "full")
        for (const QString& state : offered)
            QVERIFY(state == "Fluorescence" || state == "Raman");
}

void TestDepVarPlotOptions::addCloneRemove()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    h.choose(QString(), "Add plot option for state", "Raman");
    // Raman has the value 5 and so lands behind Absorption with 0 and Emission with 1.
    QCOMPARE(h.listed(), QStringList({"Absorption", "Emission", "Raman"}));
    QCOMPARE(h.current(), QString("Raman"));
    QCOMPARE(h.stateRow(), QString("Raman = 5"));
    QCOMPARE(h.label->text(), QString("Unused dependent variable switch states: Fluorescence"));
    h.choose("Emission", "Clone plot option for state", "Fluorescence");
    // Fluorescence has the value -2, so the clone goes to the top although it was made last.
    QCOMPARE(h.listed(), QStringList({"Fluorescence", "Absorption", "Emission", "Raman"}));
    QCOMPARE(h.current(), QString("Fluorescence"));
    // Title and line style come from Emission, while the state row shows the clone's own name and
    // value.
    QCOMPARE(h.values().mid(0, 3), QStringList({"Fluorescence = -2", "Emission", "Steps"}));
    // The four states are all used now, so the label and its tool tip are empty, without the
    // heading.
    QCOMPARE(h.label->text(), QString());
    QCOMPARE(h.label->toolTip(), QString());
    // Relies on removing being the last entry of the menu over an item.
    h.menu("Emission", [](QMenu* m) { m->actions().last()->trigger(); });
    QCOMPARE(h.listed(), QStringList({"Fluorescence", "Absorption", "Raman"}));
    QCOMPARE(h.current(), QString("Fluorescence"));
    QCOMPARE(h.label->text(), QString("Unused dependent variable switch states: Emission"));
    // Removes the options in the repository behind the view's back, which is why the slot has to
    // be called before the list is compared.
    for (const char* state : {"Fluorescence", "Absorption", "Raman"})
        QCOMPARE(int(f.repository().removeDepVarPlotOptFromModel("HarmonicOscillator", state)),
                 int(ewOk));
    h.view->onDependentVariableSwitchStateNameChanged();
    QCOMPARE(h.listed(), QStringList());
    QCOMPARE(h.model()->rowCount(), 0);
    // The label follows the names and not the switch values: Fluorescence with -2 comes third.
    QCOMPARE(h.label->text(),
             QString("Unused dependent variable switch states: Absorption, Emission, Fluorescence, Raman"));
}

void TestDepVarPlotOptions::refusals_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("cloning");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<QString>("message");
    QTest::newRow("159") << "DecayChain" << false << "Yes" << QStringList("1")
                         << "<html>You have to specify a dependent variable switch first.</html>";
    QTest::newRow("160") << "HarmonicOscillator" << false << "Nope" << QStringList("9")
                         << "<html>The specified switch state was not found.</html>";
    // The at sign marks the row whose switch is to be broken; the test strips it before it looks
    // up the model.
    QTest::newRow("37") << "Pendulum@" << true << "No" << QStringList({"0", "Yes"})
                        << "<html>The specified dependent variable switch was not found.</html>";
    QTest::newRow("163") << "HarmonicOscillator" << true << "Raman" << QStringList({"5", "Nope"})
                         << "<html>The state to be clonned was not found.</html>";
    QTest::newRow("164") << "HarmonicOscillator" << true << "Raman" << QStringList({"5", "Fluorescence"})
                         << "<html>The dependent variable plot option to be clonned was not found.</html>";
    QTest::newRow("163 on an add shows nothing") << "HarmonicOscillator" << false << "Emission"
                                                 << QStringList("1") << "";
    // The data has the switch value but no second entry, and gives the same message as an unknown
    // state.
    QTest::newRow("clone with no cloned name") << "HarmonicOscillator" << true << "Raman" << QStringList("5")
                                               << "<html>The state to be clonned was not found.</html>";
}

void TestDepVarPlotOptions::refusals()
{
    QFETCH(QString, model);
    QFETCH(bool, cloning);
    QFETCH(QString, state);
    QFETCH(QStringList, data);
    QFETCH(QString, message);
    CLPlotTypeFixture f;
    // remove() changes model itself, so the comparison below sees "Pendulum" without the sign.
    CLProtoModel* m = f.repository().modelType(model.remove('@').toStdString());
    Host h(f.repository(), m);
    // Done after the Host is bound, so the view starts with a valid switch and the action is the
    // first to miss it.
    if (model == "Pendulum")
        m->DependentVariableSwitch = "Gone";
    const QStringList listed = h.listed(), values = h.values();
    const QString label = h.label->text();
    // Taken after the switch was changed, so the later comparison shows only what the refused
    // action did.
    const std::string before = savedBytes(f.repository());
    // Has to exist before the action runs, since a modal message box would otherwise wait for a
    // user.
    CLModalAnswerer answerer;
    h.run(cloning ? "cloneDependentVariablePlotOptionToState" : "addDependentVariablePlotOptionToState", state, data);
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList(message));
    // The row without a message has no box to look at, and first() needs one.
    if (!message.isEmpty())
        QCOMPARE(answerer.seen().first().Kind, QString("critical"));
    QCOMPARE(h.listed(), listed);
    QCOMPARE(h.values(), values);
    QCOMPARE(h.label->text(), label);
    QCOMPARE(savedBytes(f.repository()), before);
}

void TestDepVarPlotOptions::edits()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    CLDepVarPlotOptItemModel* m = h.model();
    // The option for switch value 0, Absorption, which the Host shows first; reading it directly
    // proves that the edits reach the repository's data.
    const CLDependentVariablePlotOptions* o = f.oscillator()->DependentVariablePlotOptions.at(0);
    // One index is a label and the other a value cell, so both ways into a text editor are used.
    for (const QModelIndex& index : {m->index(1, 0), m->AxisTitleIndex}) {
        std::unique_ptr<QWidget> editor = editorFor(h, index);
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(line);
        h.view->depVarPlotOptDelegate()->setEditorData(line, static_cast<QAbstractItemModel*>(m)->buddy(index));
        QVERIFY(!line->text().isEmpty());
        // Outer spaces are dropped and inner runs become one, so both fields must read "Two
        // words".
        line->setText("  Two   words ");
        commit(h, line, index);
    }
    QCOMPARE(o->title(), std::string("Two words"));
    QCOMPARE(o->axisName(), std::string("Two words"));
    QCOMPARE(m->TitleIndex.data().toString(), QString("Two words"));
    std::unique_ptr<QWidget> style = editorFor(h, m->LineStyleIndex);
    auto* box = qobject_cast<QComboBox*>(style.get());
    QCOMPARE(box->count(), 5);
    QCOMPARE(box->currentText(), QString("Line"));
    // The first entry stands for line style 0, which the cell shows as an empty text.
    box->setCurrentIndex(0);
    commit(h, box, m->LineStyleIndex);
    QCOMPARE(int(o->lineStyle()), 0);
    QCOMPARE(m->LineStyleIndex.data().toString(), QString());
    std::unique_ptr<QWidget> scale = editorFor(h, m->AxisScaleIndex);
    box = qobject_cast<QComboBox*>(scale.get());
    QCOMPARE(box->currentText(), QString("Logarithmic"));
    // In this chooser the first entry is a real choice: scale 0 is Linear.
    box->setCurrentIndex(0);
    commit(h, box, m->AxisScaleIndex);
    QCOMPARE(int(o->axisScale()), 0);
    QCOMPARE(m->AxisScaleIndex.data().toString(), QString("Linear"));
    // Refused values leave the cells.
    m->setLineStyle(9);
    m->setAxisScale(-1);
    QCOMPARE(m->LineStyleIndex.data().toString(), QString());
    QCOMPARE(m->AxisScaleIndex.data().toString(), QString("Linear"));
    // The axis unit row's group chooser; every accepted edit reopens.
    std::unique_ptr<QWidget> group = editorFor(h, m->AxisUnitIndex);
    box = qobject_cast<QComboBox*>(group.get());
    QCOMPARE(box->itemText(0), QString("Dimensionless"));
    box->setCurrentIndex(box->findText("Time"));
    // The commit runs inside the check, which also tries whether the saved repository can be
    // opened again.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(f.repository(), [&] {
        commit(h, box, m->AxisUnitIndex);
        return int(ewOk);
    }, ewOk));
    QCOMPARE(h.unitCell(0).data().toString(), QString("Time"));
    // The title had an editor before, so its absence now comes from the read-only state alone.
    h.view->depVarPlotOptDelegate()->setReadOnly(true);
    QVERIFY(!editorFor(h, m->TitleIndex));
}

void TestDepVarPlotOptions::choosersCommitOnlyAChoice()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    CLDepVarPlotOptItemModel* m = h.model();
    const std::string before = savedBytes(f.repository());
    // Opens each chooser and commits it untouched; the saved bytes must stay the same, so leaving
    // an editor does not count as an edit.
    for (const QModelIndex& index : {m->LineStyleIndex, m->AxisScaleIndex, m->AxisUnitIndex, h.unitCell(0),
                                     h.unitCell(1)}) {
        std::unique_ptr<QWidget> editor = editorFor(h, index);
        auto* box = qobject_cast<QComboBox*>(editor.get());
        QVERIFY(box);
        // The axis unit cell shows the unit's symbol, but its editor chooses the group, so the
        // expected text differs for this one index.
        QCOMPARE(box->currentText(), index == m->AxisUnitIndex ? QString("Dimensionless") : index.data().toString());
        commit(h, box, index);
    }
    QCOMPARE(savedBytes(f.repository()), before);
}

void TestDepVarPlotOptions::refusedRemovalReleasesTheOptions()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    CLDepVarPlotOptItemModel* m = h.model();
    // Raman is a state without an option, so the removal is refused.
    QCOMPARE(int(m->removeDepVarPlotOptions("Raman")), int(ewThereIsNoSuchDependentVariablePlotOption));
    // After the refusal the model holds no options, and the title set below must not reach the
    // ones it showed before.
    QVERIFY(!m->dependentVariablePlotOptions());
    const std::string before = savedBytes(f.repository());
    m->setTitle("ignored");
    QCOMPARE(savedBytes(f.repository()), before);
    // The model was called directly and not through the view, so the list keeps its two items.
    QCOMPARE(h.listed(), QStringList({"Absorption", "Emission"}));
}

void TestDepVarPlotOptions::renamedStateFollowed()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    h.list->setCurrentRow(1);
    // Map keys cannot be changed in place, so a rename is an erase and an emplace with the same
    // value.
    std::map<std::string, long>& states = f.oscillator()->treeRoot()->protoProperty("Mode")->SwitchStates;
    states.erase("Emission");
    states.emplace("Luminescence", 1);
    states.erase("Raman");
    states.emplace("Stokes", 5);
    h.view->onDependentVariableSwitchStateNameChanged();
    // The options are stored under the switch value, so the one for 1 reappears under the new
    // name.
    QCOMPARE(h.listed(), QStringList({"Absorption", "Luminescence"}));
    // The refresh selects the first item, although the second was current before.
    QCOMPARE(h.current(), QString("Absorption"));
    QCOMPARE(h.label->text(), QString("Unused dependent variable switch states: Fluorescence, Stokes"));
    h.list->setCurrentRow(1);
    QCOMPARE(h.stateRow(), QString("Luminescence = 1"));
}

// Widgets need a QApplication, which this macro creates when the test includes QtWidgets headers.
QTEST_MAIN(TestDepVarPlotOptions)
#include "tst_depvarplotoptions.moc"
