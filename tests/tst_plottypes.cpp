// The plot type editor: rows, axis unit rows, edits through the item model, the delegate's
// editors and the view's menus, in model mode and in repository mode.
#include "AxisUnitRows.h"
#include "CoreEditCheck.h"
#include "ModalAnswerer.h"
#include "PlotTypeFixture.h"
#include "PlotTypeItemDelegate.h"
#include "PlotTypeItemModel.h"
#include "PlotTypeTreeView.h"
#include "ProtoModelRepository.h"
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"
#include "VirtualModelsFixture.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>
#include <memory>

using namespace OrvaneNamespace;
// Makes std::string storable in a QVariant, which QSignalSpy needs to record a signal argument of
// that type. initTestCase() adds the run-time registration.
Q_DECLARE_METATYPE(std::string)

namespace {

const char* const csOscillator = "HarmonicOscillator";

// A host of the view as the forms make it: the list beside the tree, connected after the first fill.
struct Host {
    // A null model selects repository mode, a non-null one binds the plot types of that model
    // type. The name in show is the plot type to start with. The tester is attached before the
    // fill so that it watches the rows arrive, and the list is handed over before the fill because
    // the view puts the names into it.
    explicit Host(CLProtoModelRepository& rep, CLProtoModel* model, const std::string& show = std::string())
    {
        widget.resize(900, 700);
        auto* layout = new QHBoxLayout(&widget);
        layout->addWidget(list = new QListWidget(&widget));
        layout->addWidget(view = new CLPlotTypeTreeView(&widget));
        // Warning mode lets a test run on after a broken model rule. The reports are gathered and
        // make cleanup() fail instead.
        tester.reset(new QAbstractItemModelTester(view->model(), QAbstractItemModelTester::FailureReportingMode::Warning));
        view->setListOfPlotTypesWidget(list);
        view->addRepositoryModelPlotType(&rep, model, show, model == nullptr);
        QObject::connect(list, &QListWidget::currentItemChanged, view, &CLPlotTypeTreeView::onCurrentChanged,
                         Qt::UniqueConnection);
        // The menu helpers aim at visual rectangles, which mean something only once the views have
        // been laid out.
        widget.show();
    }
    CLPlotTypeItemModel* model() const { return view->plotTypeModel(); }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    QString current() const { return list->currentItem() ? list->currentItem()->text() : QString(); }
    // The index is asked for anew on each call, since an edit may rebuild the axis rows and leave
    // a kept QModelIndex stale.
    QModelIndex axisRow(int i) const { return model()->index(i, 0, model()->OptionsAxesIndex); }
    // The unit rows hang below column 0 of the "Axis unit" row, which is row 1 of an axis. The
    // text of that row, such as "meV", is in column 1 beside it.
    QModelIndex unitRoot(int axis) const { return model()->index(1, 0, axisRow(axis)); }
    // Rows are 0 for the group, 1 for the unit, 2 for the prefix, 3 for the fixed flag and 4 for
    // the centi and hecto flag.
    QModelIndex unitCell(int axis, int row) const { return model()->index(row, 1, unitRoot(axis)); }
    // An empty name aims five pixels above the bottom of the viewport, which is free space while
    // the list is short. Any other name must be in the list, because the first match is taken
    // without a check.
    QStringList listMenu(const QString& over)
    {
        QPoint p(5, list->viewport()->height() - 5);
        if (!over.isEmpty())
            p = list->visualItemRect(list->findItems(over, Qt::MatchExactly).first()).center();
        return captureContextMenu([&] { view->showCustomContextMenuRequestedForWidget(p); });
    }
    // The row must be visible, with its parents expanded, to have a rectangle to click in. The
    // callback gets the open menu and can trigger one of its actions; the result holds the texts
    // of the top level only.
    QStringList treeMenu(const QModelIndex& at, const std::function<void(QMenu*)>& inside = nullptr)
    {
        const QPoint p = view->visualRect(at).center();
        return captureContextMenu([&] { view->showCustomContextMenuRequested(p); }, inside);
    }
    // Runs a list command without opening the menu. The action's data carries the name of the plot
    // type it works on, so it is set by hand here; adding needs no name. The text must match the
    // action exactly, ampersand included.
    void trigger(const QString& text, const QString& data)
    {
        QAction* a = actionByText(view, text);
        a->setData(data);
        a->trigger();
    }
    // Members are destroyed in reverse order, so the tester goes first while the model it watches
    // still exists. The list and the view are children of the widget and are deleted with it. The
    // tests declare the fixture before the Host, so the repository outlives both.
    QWidget widget;
    QListWidget* list = nullptr;
    CLPlotTypeTreeView* view = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Reads the display text of column 0 for the direct children only. The default parent, an invalid
// index, stands for the top level.
QStringList labels(const QAbstractItemModel* m, const QModelIndex& parent = QModelIndex())
{
    QStringList l;
    for (int r = 0; r < m->rowCount(parent); ++r)
        l << m->index(r, 0, parent).data().toString();
    return l;
}

// The same for column 1. A flag cell gives an empty string here, because its state is in
// Qt::CheckStateRole and not in the text.
QStringList values(const QAbstractItemModel* m, const QModelIndex& parent = QModelIndex())
{
    QStringList l;
    for (int r = 0; r < m->rowCount(parent); ++r)
        l << m->index(r, 1, parent).data().toString();
    return l;
}

QStringList entries(const QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// An editor the delegate makes for a cell, owned by the caller.
std::unique_ptr<QWidget> editorFor(Host& h, const QModelIndex& index)
{
    // A view edits the buddy of the clicked cell, so the helper maps the index the same way. A
    // label in column 0 thus leads to the editor of its value.
    const QModelIndex at = h.model()->buddy(index);
    // Without a parent widget the pointer is the sole owner. It is null where the delegate offers
    // no editor, and several tests check for just that.
    return std::unique_ptr<QWidget>(
        h.view->plotTypeDelegate()->createEditor(nullptr, QStyleOptionViewItem(), at));
}

// Uses the same buddy mapping as editorFor(), so one index, label or value, serves for both making
// the editor and writing back.
void commit(Host& h, QWidget* editor, const QModelIndex& index)
{
    h.view->plotTypeDelegate()->setModelData(editor, h.model(), h.model()->buddy(index));
}

// Hands a made-up event straight to the delegate, past the view's own edit triggers. The result is
// true if the delegate took the event, which the flag cells do for the left button.
bool doubleClick(Host& h, const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(1, 1), button, button, Qt::NoModifier);
    return h.view->plotTypeDelegate()->editorEvent(&e, h.model(), QStyleOptionViewItem(), h.model()->buddy(index));
}

} // namespace

// Each test builds its own fixture and one or more Hosts, makes edits through the item model, the
// delegate or the menu actions, and then compares the rows shown, the data stored in the core, or
// both. The tester reports are shared by all tests, so init() empties them and cleanup() requires
// that none came in. The tests often use plain row numbers, which follow the order checked in
// rowsInModelMode().
class TestPlotTypes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The application name turns up as the title of the message boxes, which
        // removalUsedByAGenerator() compares.
        QApplication::setApplicationName("Orvane Kalder");
        qRegisterMetaType<std::string>();
        collectModelTesterReports();
    }
    void init() { modelTesterReports().clear(); }
    // Runs after the test function has returned and its Hosts are gone, so reports raised while
    // they are torn down count too. With data rows it runs after each row.
    void cleanup() { QCOMPARE(modelTesterReports(), QStringList()); }

    void rowsInModelMode();
    void rowsInRepositoryMode();
    void rowsWithoutUnits();
    void emptyLevel();
    void buddies();
    void unitRows();
    void prefixChooser_data();
    void prefixChooser();
    void unitEdits();
    void flagToggles();
    void fieldEditsThroughTheDelegate();
    void numberEditorsOfferWhatTheCoreTakes();
    void numberOfAxes();
    void channelData();
    void choosersCommitOnlyAChoice_data();
    void choosersCommitOnlyAChoice();
    void nameValidator();
    void listMenus();
    void friendMenu();
    void listCommands();
    void removalUsedByAGenerator();
    void copyTooLongToNameIsRefusedWithAMessage_data();
    void copyTooLongToNameIsRefusedWithAMessage();
    void renameReachesListGeneratorsAndFriends();
};

// Fixes the row layout the other tests rely on: row 4 is the channel flag, row 5 the first channel
// and row 9 the friends.
void TestPlotTypes::rowsInModelMode()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    QCOMPARE(h.listed(), QStringList({"SpectrumPlot", "TemperaturePlot"}));
    QCOMPARE(h.current(), QString("SpectrumPlot"));
    CLPlotTypeItemModel* m = h.model();
    QVERIFY(!m->isRepositoryPlotType());
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Property"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Value"));
    QCOMPARE(labels(m), QStringList({"Name", "Short export name", "Title", "Line style", "Is channel data",
                                     "Channels start with", "Number of axes", "Number of dependent\n variable axes",
                                     "Axes", "Friend plot types"}));
    QCOMPARE(values(m), QStringList({"SpectrumPlot", "Spec", "Absorption spectrum", "Line", "", "0", "2", "1", "",
                                     "{TemperaturePlot}"}));
    QCOMPARE(m->OptionsIsChannelDataIndex.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The model keeps the row and its value "0"; it is the view that hides it while the plot type
    // is not channel data.
    QVERIFY(h.view->isRowHidden(5, QModelIndex()));
    QCOMPARE(labels(m, m->OptionsAxesIndex), QStringList({"0 : [Energy (meV) : Linear]", "1 : [Intensity : Logarithmic]"}));
    QVERIFY(h.view->isFirstColumnSpanned(0, m->OptionsAxesIndex));
    // The user role holds the axis number, so code that has only a row can tell which axis it
    // belongs to.
    QCOMPARE(h.axisRow(1).data(Qt::UserRole).toInt(), 1);
    QCOMPARE(labels(m, h.axisRow(0)), QStringList({"Axis title", "Axis unit", "Axis scale"}));
    QCOMPARE(values(m, h.axisRow(0)), QStringList({"Energy", "meV", "Linear"}));
    QCOMPARE(labels(m, m->FriendsIndex), QStringList({"TemperaturePlot"}));
    QVERIFY(h.view->isExpanded(m->OptionsAxesIndex));
    QVERIFY(h.view->isExpanded(m->FriendsIndex));

    // Choosing another list row refills the same item model, so m stays usable, but the hidden and
    // expanded states have to be set again for the new plot type.
    h.list->setCurrentRow(1);
    QCOMPARE(m->NameIndex.data().toString(), QString("TemperaturePlot"));
    QVERIFY(!h.view->isRowHidden(5, QModelIndex()));
    QCOMPARE(m->OptionsFirstChannelIndex.data().toInt(), 1);
    // Without friends the cell is empty and not "{}", and there is nothing below the row to
    // expand.
    QCOMPARE(m->index(9, 1).data().toString(), QString());
    QVERIFY(!h.view->isExpanded(m->FriendsIndex));
}

void TestPlotTypes::rowsInRepositoryMode()
{
    CLPlotTypeFixture f;
    // The friends are written straight into the core, past the item model, so this must come
    // before the Host reads them.
    f.repository().plotType("Alpha")->Friends = {"Beta", "Overview"};
    Host h(f.repository(), nullptr, "Alpha");
    QCOMPARE(h.listed(), QStringList({"Alpha", "Beta", "Overview"}));
    QCOMPARE(h.current(), QString("Alpha"));
    QVERIFY(h.model()->isRepositoryPlotType());
    QCOMPARE(h.model()->index(9, 1).data().toString(), QString("{Beta, Overview}"));
    QCOMPARE(labels(h.model(), h.model()->OptionsAxesIndex),
             QStringList({"0 : [Energy (keV) : Linear]", "1 : [Counts : Logarithmic]", "2 : [Time (ms) : Linear]"}));
    // An unknown name to show is no error: the first plot type in the list becomes the current
    // one.
    Host other(f.repository(), nullptr, "Nope");
    QCOMPARE(other.current(), QString("Alpha"));
    QCOMPARE(other.model()->NameIndex.data().toString(), QString("Alpha"));
}

void TestPlotTypes::rowsWithoutUnits()
{
    // The argument builds the fixture without units. The axis captions then lose their
    // parentheses, the axis unit row has no children, and its cell gets no editor.
    CLPlotTypeFixture f(false);
    Host h(f.repository(), f.oscillator());
    QCOMPARE(labels(h.model(), h.model()->OptionsAxesIndex),
             QStringList({"0 : [Energy : Linear]", "1 : [Intensity : Logarithmic]"}));
    QCOMPARE(h.model()->rowCount(h.unitRoot(0)), 0);
    QVERIFY(!h.model()->unitsRepositoryAvailable());
    QVERIFY(!editorFor(h, h.model()->index(1, 1, h.axisRow(0))));
}

void TestPlotTypes::emptyLevel()
{
    // The pendulum model type starts without plot types, so the item model has neither rows nor
    // columns.
    CLPlotTypeFixture f;
    Host h(f.repository(), f.pendulum());
    QCOMPARE(h.listed(), QStringList());
    QCOMPARE(h.model()->rowCount(), 0);
    QCOMPARE(h.model()->columnCount(), 0);
    // Edits do nothing without a plot type.
    h.model()->setTitle("x");
    h.model()->revertIsChannelData();
    // Adding needs a bound model type but no current plot type, so it still returns the first
    // generated name. The list widget is not filled by this call, as the last check shows.
    QCOMPARE(h.model()->addNewPlotType(), std::string("PlotType1"));
    // Without a model type in model mode nothing binds; the tree keeps its rows.
    h.view->addRepositoryModelPlotType(&f.repository(), nullptr, "", false);
    QCOMPARE(h.listed(), QStringList());
}

void TestPlotTypes::buddies()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    CLPlotTypeItemModel* m = h.model();
    // A label in column 0 maps to the value in column 1 of the same row, at each depth of the
    // tree. This lets a double click on the label edit or toggle the value.
    QCOMPARE(m->buddy(m->index(0, 0)), m->NameIndex);
    QCOMPARE(m->buddy(m->index(3, 0)), m->OptionsLineStyleIndex);
    QCOMPARE(m->buddy(m->OptionsAxesIndex), m->OptionsAxesIndex);
    QCOMPARE(m->buddy(h.axisRow(0)), h.axisRow(0));
    QCOMPARE(m->buddy(m->index(0, 0, h.axisRow(0))), m->index(0, 1, h.axisRow(0)));
    QCOMPARE(m->buddy(m->index(3, 0, h.unitRoot(0))), h.unitCell(0, 3));
    // Friend rows, like the "Axes" row and the axis rows, have no value cell to edit, so they are
    // their own buddies.
    const QModelIndex friendRow = m->index(0, 0, m->FriendsIndex);
    QCOMPARE(m->buddy(friendRow), friendRow);
    QVERIFY(!editorFor(h, m->OptionsAxesIndex));
    QVERIFY(!editorFor(h, friendRow));
    QVERIFY(editorFor(h, m->index(0, 0)));
}

void TestPlotTypes::unitRows()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    CLPlotTypeItemModel* m = h.model();
    QCOMPARE(labels(m, h.unitRoot(0)), QStringList({"Unit Group", "Unit", "SI Prefix", "SI Prefix is fixed",
                                                    "centi, hecto is allowed"}));
    // The prefix cell shows the symbol and not the name. The caption joins it to the unit's
    // symbol: "m" and "eV" give the "meV" in the axis row.
    QCOMPARE(values(m, h.unitRoot(0)), QStringList({"Energy", "electronvolt", "m", "", ""}));
    QCOMPARE(h.unitCell(0, 2).data(Qt::ToolTipRole).toString(), QOrvaneNamespace::SIPrefixHelpText(milli));
    QCOMPARE(m->index(1, 1, h.axisRow(0)).data(Qt::ToolTipRole).toString(),
             QOrvaneNamespace::unitNameBelongingToThis(m->axisUnit(0)));
    QCOMPARE(h.unitCell(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Electronvolt takes prefixes, so the prefix and both flags that govern it are visible.
    for (int r = 2; r < 5; ++r)
        QVERIFY(!h.view->isRowHidden(r, h.unitRoot(0)));
    // The second axis has no unit: no rows, no parentheses.
    QCOMPARE(m->rowCount(h.unitRoot(1)), 0);
    QVERIFY(!editorFor(h, h.unitCell(1, 1)));

    // A unit without prefixes hides the prefix rows and offers no prefix chooser.
    m->setUnit("erg", 0, h.unitCell(0, 1));
    // The rows stay in the model after the change to erg, with an empty prefix text. Only the view
    // hides them, so the row numbers used by unitCell() hold for every unit.
    QCOMPARE(values(m, h.unitRoot(0)).mid(0, 3), QStringList({"Energy", "erg", ""}));
    for (int r = 2; r < 5; ++r)
        QVERIFY(h.view->isRowHidden(r, h.unitRoot(0)));
    QVERIFY(!editorFor(h, h.unitCell(0, 2)));
}

void TestPlotTypes::prefixChooser_data()
{
    QTest::addColumn<int>("prefix");
    QTest::addColumn<bool>("centiHecto");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    // The last column is a position in the chooser, which runs from yotta down to yocto. In the
    // full list of 21, kilo is at 7, hecto and deca follow, and the entry without prefix is at 10.
    // The shortened list has neither of those two, so that entry moves up to 8, and two more
    // entries are missing below it, which makes 17.
    QTest::newRow("centi and hecto forbidden") << int(kilo) << false << 17 << 7;
    QTest::newRow("centi and hecto allowed") << int(kilo) << true << 21 << 7;
    QTest::newRow("no prefix, all allowed") << int(noPrefix) << true << 21 << 10;
    // The stored prefix is not in the shortened list: the entry without prefix, not position 10.
    QTest::newRow("stored centi, list without it") << int(centi) << false << 17 << 8;
}

void TestPlotTypes::prefixChooser()
{
    QFETCH(int, prefix);
    QFETCH(bool, centiHecto);
    QFETCH(int, count);
    QFETCH(int, current);
    // The unit group belongs to the fixture's units, so the fixture must outlive the joule unit
    // built on it.
    auto units = std::make_unique<CLPlotTypeFixture>();
    CLUnit joule(units->units()->unitGroup("Energy"), "joule", static_cast<EnSIPrefixes>(prefix), false, centiHecto);
    std::unique_ptr<QComboBox> box(CLAxisUnitRows::prefixChooser(nullptr, &joule));
    QVERIFY(box);
    QCOMPARE(box->count(), count);
    QCOMPARE(box->itemData(0, CLPlotTypeItemDelegate::PrefixRole).toInt(), int(yotta));
    QCOMPARE(box->itemData(count - 1, CLPlotTypeItemDelegate::PrefixRole).toInt(), int(yocto));
    QCOMPARE(box->currentIndex(), current);
    // A stored centi that the list does not offer is shown as no prefix. In the other cases the
    // chooser starts on the stored prefix.
    QCOMPARE(box->currentData(CLPlotTypeItemDelegate::PrefixRole).toInt(),
             prefix == centi && !centiHecto ? int(noPrefix) : prefix);
    QCOMPARE(box->itemData(0, Qt::ToolTipRole).toString(), QOrvaneNamespace::SIPrefixHelpText(yotta));
    // A fresh chooser counts as unchanged even when its starting entry differs from the stored
    // prefix. Otherwise closing it untouched would turn a stored centi into no prefix.
    QVERIFY(!CLAxisUnitRows::choiceChanged(box.get()));
}

void TestPlotTypes::unitEdits()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    CLPlotTypeItemModel* m = h.model();
    CLProtoModelRepository& rep = f.repository();
    const CLUnit* old = m->axisUnit(0);
    // The lambda makes the edit and returns ewOk itself, and the checker is told to expect the
    // same code.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(rep, [&] {
        m->setUnitSIPrefix(kilo, 0, h.unitCell(0, 2));
        return int(ewOk);
    }, ewOk));
    // An edit puts a new unit object in place and leaves the old one as it was. Code that holds a
    // pointer from axisUnit() must ask again after an edit to see the current unit.
    QCOMPARE(old->currentSIPrefix(), milli); // retired, still readable
    QCOMPARE(h.axisRow(0).data().toString(), QString("0 : [Energy (keV) : Linear]"));
    QCOMPARE(h.unitCell(0, 2).data().toString(), QString("k"));
    // A new unit drops the prefix and both flags.
    m->revertUnitLogical(h.unitCell(0, 3));
    // The fixed flag was switched on just before, so finding it unchecked below proves that the
    // new unit reset it.
    m->setUnit("joule", 0, h.unitCell(0, 1));
    QCOMPARE(values(m, h.unitRoot(0)).mid(0, 3), QStringList({"Energy", "joule", ""}));
    QCOMPARE(h.unitCell(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // A group through the axis unit row: the core picks its default unit and prefix.
    m->setUnitGroup("Mass", 0, h.unitRoot(0));
    // The index passed was the axis unit row itself and not the group cell below it, and the rows
    // underneath are still brought up to date. Gram with the prefix "k" gives the "kg" of the
    // caption.
    QCOMPARE(values(m, h.unitRoot(0)).mid(0, 3), QStringList({"Mass", "gram", "k"}));
    QCOMPARE(h.axisRow(0).data().toString(), QString("0 : [Energy (kg) : Linear]"));
    // A group given to an axis without unit.
    m->setUnitGroup("Time", 1, h.unitRoot(1));
    // This axis had no unit rows before, so the change of group also has to insert them.
    QCOMPARE(values(m, h.unitRoot(1)).mid(0, 2), QStringList({"Time", "second"}));
    // A refused unit leaves the rows as they were.
    m->setUnit("metre", 1, h.unitCell(1, 1));
    // Metre is not a unit of time, so it cannot join the group "Time" and second remains.
    QCOMPARE(values(m, h.unitRoot(1)).mid(0, 2), QStringList({"Time", "second"}));
    // Looks the plot type up again through the repository, to show that the core and not just the
    // rows kept the old unit.
    QCOMPARE(rep.modelType(csOscillator)->plotType("SpectrumPlot")->options().axisUnit(1)->current(),
             std::string("second"));
}

void TestPlotTypes::flagToggles()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    CLPlotTypeItemModel* m = h.model();
    // Allowing centi and hecto keeps the prefix; forbidding them drops a centi.
    QVERIFY(doubleClick(h, m->index(4, 0, h.unitRoot(0))));
    QCOMPARE(h.unitCell(0, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(h.unitCell(0, 2).data().toString(), QString("m"));
    // Centi can be set now because the flag was just switched on. The next toggle needs it in
    // place to show that it is dropped.
    m->setUnitSIPrefix(centi, 0, h.unitCell(0, 2));
    QCOMPARE(h.unitCell(0, 2).data().toString(), QString("c"));
    // The first toggle went through the label in column 0, this one through the value cell; the
    // buddy mapping makes them equal.
    QVERIFY(doubleClick(h, h.unitCell(0, 4)));
    QCOMPARE(h.unitCell(0, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(h.unitCell(0, 2).data().toString(), QString());
    QCOMPARE(h.axisRow(0).data().toString(), QString("0 : [Energy (eV) : Linear]"));
    QCOMPARE(m->axisUnit(0)->currentSIPrefix(), noPrefix);
    // Another button does nothing; the fixed flag of axis 0 only.
    QVERIFY(!doubleClick(h, h.unitCell(0, 3), Qt::RightButton));
    QVERIFY(!m->axisUnit(0)->hasFixedPrefix());
    // Axis 1 needs a unit before it has flag rows at all. With flags on both axes, the checks
    // below show that a toggle finds its axis from the clicked row.
    m->setUnitGroup("Time", 1, h.unitRoot(1));
    QVERIFY(doubleClick(h, h.unitCell(1, 3)));
    QVERIFY(m->axisUnit(1)->hasFixedPrefix());
    QVERIFY(!m->axisUnit(0)->hasFixedPrefix());
}

void TestPlotTypes::fieldEditsThroughTheDelegate()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator());
    CLPlotTypeItemModel* m = h.model();
    // Refers to the core's own options, so the checks through it read what was stored and not what
    // the rows display.
    const CLPlotOptions& o = f.oscillator()->plotType("SpectrumPlot")->options();
    // Plays one full edit: make the editor, fill it from the model, check that it starts with the
    // displayed text, replace the text and commit. The filling is done by hand because no view
    // opened this editor.
    auto typeInto = [&](const QModelIndex& index, const QString& text) {
        std::unique_ptr<QWidget> editor = editorFor(h, index);
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(line);
        h.view->plotTypeDelegate()->setEditorData(line, m->buddy(index));
        QCOMPARE(line->text(), m->buddy(index).data().toString());
        line->setText(text);
        commit(h, line, index);
    };
    typeInto(m->index(2, 0), "  Emission   spectrum ");
    // Outer blanks are cut off and inner runs of blanks shrink to one, so the three spaces before
    // "spectrum" become a single one.
    QCOMPARE(o.title(), std::string("Emission spectrum"));
    QCOMPARE(m->OptionsTitleIndex.data().toString(), QString("Emission spectrum"));
    typeInto(m->ShortExportNameIndex, "sp");
    QCOMPARE(f.oscillator()->plotType("SpectrumPlot")->shortExportName(), std::string("sp"));
    typeInto(m->index(0, 1, h.axisRow(1)), "Rate");
    QCOMPARE(o.axisName(1), std::string("Rate"));
    // The axis caption is built from its fields, so a new title must refresh the parent row as
    // well.
    QCOMPARE(h.axisRow(1).data().toString(), QString("1 : [Rate : Logarithmic]"));
    // A name the core refuses keeps the old one.
    typeInto(m->NameIndex, "Spectrum plot");
    QCOMPARE(m->NameIndex.data().toString(), QString("SpectrumPlot"));

    std::unique_ptr<QWidget> style = editorFor(h, m->OptionsLineStyleIndex);
    auto* box = qobject_cast<QComboBox*>(style.get());
    QVERIFY(box);
    // The position in the box equals the numeric line style. Position 0 is the empty text of an
    // undefined style, and choosing position 4, "FSteps", stores the value 4.
    QCOMPARE(entries(box), QStringList({"", "Scatter", "Line", "Steps", "FSteps"}));
    QCOMPARE(box->currentIndex(), 2);
    box->setCurrentIndex(4);
    commit(h, box, m->OptionsLineStyleIndex);
    QCOMPARE(int(o.lineStyle()), 4);
    QCOMPARE(m->OptionsLineStyleIndex.data().toString(), QString("FSteps"));

    std::unique_ptr<QWidget> scale = editorFor(h, m->index(2, 1, h.axisRow(0)));
    box = qobject_cast<QComboBox*>(scale.get());
    QCOMPARE(entries(box), QStringList({"Linear", "Logarithmic"}));
    // The scale works the same way: position 1 is stored as scale 1, logarithmic.
    box->setCurrentIndex(1);
    commit(h, box, m->index(2, 1, h.axisRow(0)));
    QCOMPARE(int(o.axisScale(0)), 1);
    QCOMPARE(h.axisRow(0).data().toString(), QString("0 : [Energy (meV) : Logarithmic]"));

    // A read-only delegate makes no editor but still toggles.
    h.view->plotTypeDelegate()->setReadOnly(true);
    QVERIFY(!editorFor(h, m->NameIndex));
    QVERIFY(doubleClick(h, m->index(4, 0)));
    QVERIFY(o.isChannelData());
}

void TestPlotTypes::numberEditorsOfferWhatTheCoreTakes()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), nullptr, "Alpha");
    CLPlotTypeItemModel* m = h.model();
    // Sums up a spin box as text, such as "1..16 at 3". An editor of another kind, or none, gives
    // an empty string, so the comparison fails instead of reading through a null pointer.
    auto range = [&](const QModelIndex& index) {
        std::unique_ptr<QWidget> editor = editorFor(h, index);
        auto* spin = qobject_cast<QSpinBox*>(editor.get());
        return spin ? QStringLiteral("%1..%2 at %3").arg(spin->minimum()).arg(spin->maximum()).arg(spin->value())
                    : QString();
    };
    QCOMPARE(range(m->OptionsNumberOfAxesIndex), QString("1..16 at 3"));
    // At least one axis must stay independent, so the upper bound is the number of axes less one:
    // 3 axes allow 2 dependent ones.
    QCOMPARE(range(m->OptionsNumberOfDependentVariableAxesIndex), QString("1..2 at 1"));
    QCOMPARE(range(m->OptionsFirstChannelIndex), QString("0..100 at 0"));
    // Every value such an editor offers is one the core takes.
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(int(f.repository().setPlotTypeNumberOfAxes("", "Alpha", n, true)), int(ewOk));
    // With a single axis the rule of one less would give 0, but the range stays at 1..1.
    m->setNumberOfAxes(1);
    QCOMPARE(range(m->OptionsNumberOfDependentVariableAxesIndex), QString("1..1 at 1"));
    QCOMPARE(int(f.repository().setPlotTypeNumberOfDependentVariableAxes("", "Alpha", 1, true)), int(ewOk));
    // A typed number beyond the range is not taken by the spin box.
    std::unique_ptr<QWidget> editor = editorFor(h, m->OptionsNumberOfAxesIndex);
    auto* spin = qobject_cast<QSpinBox*>(editor.get());
    // Setting the text of the inner line edit skips the key-by-key check of typed input, so the
    // range has to hold when the value is committed. The last check accepts any value up to 16,
    // because what the spin box settles on does not matter here.
    spin->findChild<QLineEdit*>()->setText("40");
    commit(h, spin, m->OptionsNumberOfAxesIndex);
    QVERIFY(f.repository().plotType("Alpha")->options().numberOfAxes() <= 16);
}

void TestPlotTypes::numberOfAxes()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), nullptr, "Alpha");
    CLPlotTypeItemModel* m = h.model();
    // Counts the requests to expand rows, which serve below as a sign that the axes were rebuilt.
    QSignalSpy expanded(m, &CLPlotTypeItemModel::pleaseExpand);
    // Two dependent axes are set first, so that the cut to one axis leaves a number that no longer
    // fits.
    m->setNumberOfDependentVariableAxes(2);
    QCOMPARE(m->OptionsNumberOfDependentVariableAxesIndex.data().toInt(), 2);
    m->setNumberOfAxes(1);
    QCOMPARE(m->rowCount(m->OptionsAxesIndex), 1);
    QCOMPARE(h.axisRow(0).data().toString(), QString("0 : [Energy (keV) : Linear]"));
    // The core brought the dependent axes below the axes; the cell shows its value.
    QCOMPARE(m->OptionsNumberOfDependentVariableAxesIndex.data().toInt(), 1);
    // Growing again does not bring back the axes cut off earlier. Axes 1 and 2 are new ones, with
    // no title, no unit and a linear scale.
    m->setNumberOfAxes(3);
    QCOMPARE(m->rowCount(m->OptionsAxesIndex), 3);
    QCOMPARE(QList<int>({h.axisRow(0).data(Qt::UserRole).toInt(), h.axisRow(1).data(Qt::UserRole).toInt(),
                         h.axisRow(2).data(Qt::UserRole).toInt()}),
             QList<int>({0, 1, 2}));
    // An axis without a title reads "1 : [ : Linear]". The replacement turns "1 :  : Linear]" into
    // that text and leaves the first entry alone, since it does not contain the searched pattern.
    QCOMPARE(labels(m, m->OptionsAxesIndex), QStringList({"0 : [Energy (keV) : Linear]", "1 :  : Linear]", "2 :  : Linear]"})
                                                 .replaceInStrings(" :  :", " : [ :"));
    QCOMPARE(m->OptionsNumberOfAxesIndex.data().toInt(), 3);
    // Setting the same number asks the core nothing; refused numbers change nothing.
    const std::string before = savedBytes(f.repository());
    expanded.clear();
    // No request to expand arrives, so the unchanged number did not rebuild the rows. A rebuild
    // would throw away the indexes and the expanded state for nothing.
    m->setNumberOfAxes(3);
    QCOMPARE(expanded.count(), 0);
    m->setNumberOfAxes(0);
    m->setNumberOfAxes(17);
    QCOMPARE(m->rowCount(m->OptionsAxesIndex), 3);
    // The saved form covers the whole repository, so equal bytes show that 0 and 17, just outside
    // the range of 1 to 16, left no trace.
    QCOMPARE(savedBytes(f.repository()), before);
}

void TestPlotTypes::channelData()
{
    CLPlotTypeFixture f;
    // This plot type starts as channel data with first channel 1, so switching the flag off has
    // something to reset.
    Host h(f.repository(), f.oscillator(), "TemperaturePlot");
    CLPlotTypeItemModel* m = h.model();
    QVERIFY(!h.view->isRowHidden(5, QModelIndex()));
    QVERIFY(!doubleClick(h, m->OptionsIsChannelDataIndex, Qt::RightButton));
    QCOMPARE(m->OptionsIsChannelDataIndex.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(doubleClick(h, m->index(4, 0)));
    QCOMPARE(m->OptionsIsChannelDataIndex.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Switching the flag off also puts the first channel from 1 back to 0.
    QCOMPARE(m->OptionsFirstChannelIndex.data().toInt(), 0);
    QVERIFY(h.view->isRowHidden(5, QModelIndex()));
    QVERIFY(doubleClick(h, m->OptionsIsChannelDataIndex));
    QVERIFY(!h.view->isRowHidden(5, QModelIndex()));
    m->setFirstChannel(4);
    QCOMPARE(m->OptionsFirstChannelIndex.data().toInt(), 4);
    m->setFirstChannel(-2);
    // A negative first channel is refused and the cell keeps the last accepted value.
    QCOMPARE(m->OptionsFirstChannelIndex.data().toInt(), 4);
}

void TestPlotTypes::choosersCommitOnlyAChoice_data()
{
    // The cells are given by name, because their indexes exist only once the Host has been built
    // inside the test.
    QTest::addColumn<QString>("cell");
    QTest::newRow("line style") << "lineStyle";
    QTest::newRow("axis scale") << "scale";
    QTest::newRow("axis unit row") << "axisUnit";
    QTest::newRow("unit group") << "group";
    QTest::newRow("unit") << "unit";
    QTest::newRow("prefix") << "prefix";
}

void TestPlotTypes::choosersCommitOnlyAChoice()
{
    QFETCH(QString, cell);
    CLPlotTypeFixture f;
    // An undefined line style shows an empty text, like the first entry.
    f.oscillator()->plotType("SpectrumPlot")->options().setLineStyle(CLPlotOptions::UnDefined);
    Host h(f.repository(), f.oscillator());
    CLPlotTypeItemModel* m = h.model();
    // Turns the name into an index. The last three names share unitCell(), with rows 0, 1 and 2
    // for group, unit and prefix.
    const QModelIndex index = cell == "lineStyle" ? m->OptionsLineStyleIndex
                              : cell == "scale"   ? m->index(2, 1, h.axisRow(0))
                              : cell == "axisUnit" ? m->index(1, 1, h.axisRow(0))
                              : h.unitCell(0, cell == "group" ? 0 : cell == "unit" ? 1 : 2);
    std::unique_ptr<QWidget> editor = editorFor(h, index);
    auto* box = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(box);
    // The chooser of the axis unit row lists groups, so it starts on "Energy" while the cell
    // itself reads "meV".
    const QString shown = cell == "axisUnit" ? QString("Energy") : index.data().toString();
    QCOMPARE(box->currentText(), shown);
    const std::string before = savedBytes(f.repository());
    // Commits without a choice having been made. Taking the displayed entry as a choice could
    // still change data: setting a group, for example, makes the core pick its own default unit
    // and prefix.
    commit(h, box, index);
    QCOMPARE(savedBytes(f.repository()), before);
    QCOMPARE(index.data().toString(), cell == "axisUnit" ? QString("meV") : shown);
}

void TestPlotTypes::nameValidator()
{
    CLPlotTypeFixture f;
    Host repo(f.repository(), nullptr);
    std::unique_ptr<QWidget> editor = editorFor(repo, repo.model()->NameIndex);
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line && line->validator());
    QString text = "a b";
    int pos = 0;
    // The result is Invalid and not Intermediate, so a line edit with this validator does not let
    // the blank be typed at all.
    QCOMPARE(line->validator()->validate(text, pos), QValidator::Invalid);
    Host model(f.repository(), f.oscillator());
    // The assignment deletes the repository editor, so the old line pointer must not be used until
    // it is set again on the next line.
    editor = editorFor(model, model.model()->NameIndex);
    line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line && !line->validator());
    // In model mode the core refuses what the pattern would have kept out.
    line->setText("a-b");
    // The name passes the editor because nothing checks it there. The core turns it down on commit
    // and the row keeps the old name.
    commit(model, line, model.model()->NameIndex);
    QCOMPARE(model.model()->NameIndex.data().toString(), QString("SpectrumPlot"));
}

void TestPlotTypes::listMenus()
{
    CLPlotTypeFixture f;
    Host repo(f.repository(), nullptr);
    // The repository list is kept in name order, so it has no commands to move an entry. Only the
    // list of a model type, which has an order of its own, offers them.
    QCOMPARE(repo.listMenu("Beta"), QStringList({"&Add new plot type", "&Remove plot type", "&Clone plot type"}));
    QCOMPARE(repo.listMenu(QString()), QStringList({"&Add new plot type"}));
    Host model(f.repository(), f.oscillator());
    QCOMPARE(model.listMenu("SpectrumPlot"), QStringList({"&Add new plot type", "&Remove plot type",
                                                           "&Clone plot type", "Move to &Front", "Move to &End"}));
    // Right-clicking elsewhere in the tree offers nothing.
    QCOMPARE(model.treeMenu(model.model()->NameIndex), QStringList());
}

void TestPlotTypes::friendMenu()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), nullptr, "Alpha");
    CLPlotTypeItemModel* m = h.model();
    // Candidates are the other plot types on the same level that are not friends yet; "Alpha"
    // itself is left out.
    std::list<std::string> candidates;
    m->collectPossibleFriends(candidates);
    QCOMPARE(candidates, std::list<std::string>({"Beta", "Overview"}));
    // The list attached again adds no second connection: one choice, one friend.
    h.view->setListOfPlotTypesWidget(h.list);
    QStringList offered;
    // The choice is made in the submenu while the menu is open. Entry 1 is "Overview", so the
    // outer result holds just the parent action.
    QCOMPARE(h.treeMenu(m->FriendsIndex, [&](QMenu* menu) {
        QMenu* sub = menu->actions().first()->menu();
        offered = actionTexts(sub);
        sub->actions().at(1)->trigger();
    }), QStringList({"Add as friend"}));
    QCOMPARE(offered, QStringList({"Beta", "Overview"}));
    QCOMPARE(f.repository().plotType("Alpha")->Friends, std::list<std::string>({"Overview"}));
    QCOMPARE(m->index(9, 1).data().toString(), QString("{Overview}"));
    // A new friend goes to the end, so the order is that of adding and not of names.
    m->addAsFriend("Beta");
    QCOMPARE(m->index(9, 1).data().toString(), QString("{Overview, Beta}"));
    // Every other plot type is a friend: over the row nothing, over a friend only the removal.
    QCOMPARE(h.treeMenu(m->FriendsIndex), QStringList());
    // Row 0 is "Overview", the friend added first, so "Beta" is the one left.
    QCOMPARE(h.treeMenu(m->index(0, 0, m->FriendsIndex), [](QMenu* menu) { menu->actions().last()->trigger(); }),
             QStringList({"Remove from friends"}));
    QCOMPARE(f.repository().plotType("Alpha")->Friends, std::list<std::string>({"Beta"}));
    QCOMPARE(labels(m, m->FriendsIndex), QStringList({"Beta"}));
    // A refused addition leaves the rows.
    m->addAsFriend("Nope");
    QCOMPARE(labels(m, m->FriendsIndex), QStringList({"Beta"}));
}

void TestPlotTypes::listCommands()
{
    CLPlotTypeFixture f;
    Host model(f.repository(), f.oscillator());
    model.trigger("&Add new plot type", QString());
    QCOMPARE(model.listed(), QStringList({"SpectrumPlot", "TemperaturePlot", "PlotType1"}));
    // A new plot type becomes the current one and the tree shows it at once. The clone and both
    // moves below do the same with theirs.
    QCOMPARE(model.current(), QString("PlotType1"));
    QCOMPARE(model.model()->NameIndex.data().toString(), QString("PlotType1"));
    model.trigger("&Clone plot type", "SpectrumPlot");
    // The name of a copy is the old name followed by "_Clone" and a number that starts at 0.
    QCOMPARE(model.current(), QString("SpectrumPlot_Clone0"));
    model.trigger("Move to &Front", "PlotType1");
    QCOMPARE(model.listed(), QStringList({"PlotType1", "SpectrumPlot", "TemperaturePlot", "SpectrumPlot_Clone0"}));
    QCOMPARE(model.current(), QString("PlotType1"));
    model.trigger("Move to &End", "SpectrumPlot");
    QCOMPARE(model.listed().last(), QString("SpectrumPlot"));
    QCOMPARE(model.current(), QString("SpectrumPlot"));
    model.trigger("&Remove plot type", "TemperaturePlot");
    QCOMPARE(model.listed(), QStringList({"PlotType1", "SpectrumPlot_Clone0", "SpectrumPlot"}));
    // After a removal the first plot type becomes current, although "SpectrumPlot" at the end was
    // current before.
    QCOMPARE(model.current(), QString("PlotType1"));

    Host repo(f.repository(), nullptr, "Overview");
    repo.trigger("&Add new plot type", QString());
    QCOMPARE(repo.listed(), QStringList({"Alpha", "Beta", "Overview", "PlotType1"}));
    QCOMPARE(repo.current(), QString("PlotType1"));
    repo.trigger("&Clone plot type", "Alpha");
    // In repository mode the copy goes to its place in name order, right after "Alpha", and not to
    // the end as in a model type.
    QCOMPARE(repo.listed(), QStringList({"Alpha", "Alpha_Clone0", "Beta", "Overview", "PlotType1"}));
    QCOMPARE(repo.current(), QString("Alpha_Clone0"));
    // listed() returns a copy of the names, so the removals can shrink the list widget while the
    // loop runs. "Overview" is skipped: a generator of the pendulum refers to it by name.
    for (const QString& name : repo.listed())
        if (name != "Overview")
            repo.trigger("&Remove plot type", name);
    QCOMPARE(repo.listed(), QStringList({"Overview"}));
}

void TestPlotTypes::removalUsedByAGenerator()
{
    CLPlotTypeFixture f;
    Host h(f.repository(), f.oscillator(), "TemperaturePlot");
    // Must exist before the command runs, because the message box is modal and would otherwise
    // hold up the test.
    CLModalAnswerer answerer;
    h.trigger("&Remove plot type", "SpectrumPlot");
    QCOMPARE(answerer.texts(), QStringList("<html>The plot type <b>SpectrumPlot</b> is used by at least one "
                                           "simulation point generator therefore it could not be removed.</html>"));
    QCOMPARE(answerer.seen().first().Kind, QString("critical"));
    QCOMPARE(answerer.seen().first().Title, QString("Orvane Kalder"));
    // The Host started on "TemperaturePlot". The refused removal makes the plot type that could
    // not be removed the current one.
    QCOMPARE(h.current(), QString("SpectrumPlot"));
    QCOMPARE(h.model()->NameIndex.data().toString(), QString("SpectrumPlot"));
    QCOMPARE(h.listed(), QStringList({"SpectrumPlot", "TemperaturePlot"}));
    // The last one removed leaves nothing to show.
    h.trigger("&Remove plot type", "TemperaturePlot");
    // Clearing the generator's reference lifts the block, so the same command succeeds on the next
    // line.
    f.oscillator()->SimulationPointGenerators.front()->setPlotTypeName("");
    h.trigger("&Remove plot type", "SpectrumPlot");
    QCOMPARE(h.listed(), QStringList());
    QCOMPARE(h.model()->rowCount(), 0);
}

void TestPlotTypes::copyTooLongToNameIsRefusedWithAMessage_data()
{
    QTest::addColumn<bool>("inRepository");
    QTest::newRow("model type") << false;
    QTest::newRow("repository") << true;
}

void TestPlotTypes::copyTooLongToNameIsRefusedWithAMessage()
{
    QFETCH(bool, inRepository);
    CLPlotTypeFixture f;
    // With "_Clone0" one byte over the limit.
    const std::string name(csMaxNameLength - 6, 'P');
    // The name itself is allowed: with a limit of 4096 it has 4090 bytes, and the 7 of "_Clone0"
    // would make it 4097. The rename goes to the core directly and comes before the Host, which
    // then lists the long name.
    QCOMPARE(int(inRepository ? f.repository().renamePlotType("Beta", name)
                              : f.repository().setPlotTypeNameInModel("HarmonicOscillator", "TemperaturePlot", name)),
             int(ewOk));
    Host h(f.repository(), inRepository ? nullptr : f.oscillator(), name);
    const QStringList before = h.listed();
    CLModalAnswerer answerer;
    // The command returns nothing, so the lambda derives the code from the list: an unchanged list
    // counts as refused with ewIllegalName. The checker also gets the repository, to compare it
    // around the edit.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(f.repository(), [&] {
        h.trigger("&Clone plot type", QString::fromStdString(name));
        return int(h.listed() == before ? ewIllegalName : ewOk);
    }, ewIllegalName));
    // The message shows only the first 80 characters of the name, then an ellipsis, so a name of
    // thousands of characters does not swell the box.
    QCOMPARE(answerer.texts(), QStringList(QStringLiteral("<html>No copy of <b>%1\u2026</b> was made: its name "
                                                          "followed by \"_Clone\" and a number would be longer than "
                                                          "the 4096 bytes a name may have.</html>")
                                               .arg(QString(80, 'P'))));
    QCOMPARE(answerer.seen().first().Kind, QString("critical"));
    // The plot type is shown again, as after a refused removal.
    QCOMPARE(h.current(), QString::fromStdString(name));
    QCOMPARE(h.model()->NameIndex.data().toString(), QString::fromStdString(name));
}

// Other objects refer to a plot type by its name, so a rename has to reach each list of friends
// and each generator that uses the old name.
void TestPlotTypes::renameReachesListGeneratorsAndFriends()
{
    CLPlotTypeFixture f;
    Host model(f.repository(), f.oscillator(), "TemperaturePlot");
    QSignalSpy reload(model.view, &CLPlotTypeTreeView::pleaseUpdatePlotTypeNames);
    model.model()->renamePlotType("Thermal");
    QCOMPARE(model.listed(), QStringList({"SpectrumPlot", "Thermal"}));
    // In model mode one rename sends one signal, by which users of the view can reload the names
    // they show.
    QCOMPARE(reload.count(), 1);
    QCOMPARE(f.oscillator()->plotType("SpectrumPlot")->Friends, std::list<std::string>({"Thermal"}));
    // "SpectrumPlot" was not shown during the rename. Switching to it shows its friend under the
    // new name.
    model.list->setCurrentRow(0);
    QCOMPARE(model.model()->index(9, 1).data().toString(), QString("{Thermal}"));
    model.model()->renamePlotType("Spectrum");
    QCOMPARE(f.oscillator()->SimulationPointGenerators.front()->plotTypeName(), std::string("Spectrum"));

    Host repo(f.repository(), nullptr, "Overview");
    QSignalSpy none(repo.view, &CLPlotTypeTreeView::pleaseUpdatePlotTypeNames);
    repo.model()->renamePlotType("Summary");
    QCOMPARE(repo.listed(), QStringList({"Alpha", "Beta", "Summary"}));
    // In repository mode the view sends no such signal, yet the pendulum's generator and the
    // friends of "Beta" follow the new name in the core.
    QCOMPARE(none.count(), 0);
    QCOMPARE(f.pendulum()->SimulationPointGenerators.front()->plotTypeName(), std::string("Summary"));
    QCOMPARE(f.repository().plotType("Beta")->Friends, std::list<std::string>({"Summary"}));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestPlotTypes)
#include "tst_plottypes.moc"
