// The simulation point generator editor: rows and summaries, number display, the edits and their
// messages, the delegate's choosers, the list with its label and menus, and the description that
// stays with the generator it belongs to.
#include "CoreEditCheck.h"
#include "CoreSamples.h"
#include "ModalAnswerer.h"
#include "PlotTypeFixture.h"
#include "ProtoModelRepository.h"
#include "SimulationPointGeneratorItemDelegate.h"
#include "SimulationPointGeneratorItemModel.h"
#include "SimulationPointGeneratorTreeView.h"
#include "TestSettings.h"
#include "UnicodeUnits.h"
#include "UnicodePhysicalQuantity.h"
#include "VirtualModelsFixture.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>
#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
typedef CLProtoProperty P;
typedef CLSimulationPointGeneratorItemModel M;

namespace {

// Key for repository calls that take the model type by name instead of by pointer: the value
// change in reloadFollowsGridParameterValues and the lookup after a read back in
// descriptionStaysWithItsGenerator.
const char* const Osc = "HarmonicOscillator";

// The view with its protected commands reachable, as the menus reach them.
class CLTestedView : public CLSimulationPointGeneratorTreeView {
public:
    using CLSimulationPointGeneratorTreeView::CLSimulationPointGeneratorTreeView;
    using CLSimulationPointGeneratorTreeView::addAsRelatedParameter;
    using CLSimulationPointGeneratorTreeView::addSimulationPointsGeneratorToState;
    using CLSimulationPointGeneratorTreeView::cloneSimulationPointsGeneratorToState;
    // Hands out the action itself, so a test can set its data and trigger it. The removal then
    // runs through the connection the view made, not through a direct call.
    QAction* removeGeneratorAction() const { return RemoveSimPointsGenAct; }
    QAction* removeRelatedAction() const { return RemoveRelatedParameterAct; }
};

// The oscillator gains an integer grid parameter np = 20 and a real grid vector; its generator
// EnergyScan (Energy = 0) counts points by NumberOfLevels (5) from Frequency (0.125 eV), with
// Temperature related.
struct Fixture {
    // Runs before a Host loads the generator, so the first load already sees np and the Position
    // flag. rangeChoosers relies on both: np joins the integer entries, the components of Position
    // join the real ones.
    Fixture()
    {
        CLProtoPhysObjNot* root = f.oscillator()->treeRoot();
        CLProtoProperty* np = CoreSamples::addProperty(root, "np", P::ntLong, P::stScalar, {});
        // This value shows up in the range summary as "np = 20" once np counts the points.
        np->Integer[0] = 20;
        np->setFlag(P::fGridParameter, true);
        root->protoProperty("Position")->setFlag(P::fGridParameter, true);
    }
    CLProtoModelRepository& rep() const { return f.repository(); }
    CLProtoModel* osc() const { return f.oscillator(); }
    // Looked up by switch value 0 at each call and not cached, so the result follows additions and
    // removals. After the Energy generator has been removed there is nothing of that value left to
    // use.
    CLSimulationPointsGeneratorD* energy() const { return osc()->simulationPointGenerator(0); }
    // Gives a component name by its index, so the tests depend on the order of the components and
    // not on how they are spelled.
    std::string position(long i) const { return osc()->treeRoot()->protoProperty("Position")->componentName(i); }
    // The empty component name addresses the single value of a scalar property. Comparing with
    // this text keeps the tests free of a fixed spelling of the unit.
    QString unitOf(const char* property) const
    {
        return QOrvaneNamespace::shortUnitNameBelongingToThis(osc()->treeRoot()->protoProperty(property)->unitOfComponent(""));
    }
    // Holds the repository that rep(), osc() and energy() point into. Those pointers are borrowed
    // and must not outlive the Fixture.
    CLPlotTypeFixture f;
};

// A host as the model type form makes it: label, list, description editors and tree.
struct Host {
    // The order matters: label, list and description editors are handed to the view before the
    // generator is loaded, because the load is the last call here that can fill them. A test finds
    // the list, the label and the texts ready as soon as the constructor returns.
    explicit Host(Fixture& fx) : fixture(fx)
    {
        widget.resize(1000, 600);
        auto* layout = new QHBoxLayout(&widget);
        layout->addWidget(list = new QListWidget(&widget));
        layout->addWidget(label = new QLabel(&widget));
        layout->addWidget(edit = new QTextEdit(&widget));
        layout->addWidget(html = new QTextEdit(&widget));
        layout->addWidget(view = new CLTestedView(&widget));
        // Attached before the first load, so the initial fill of the model is watched as well. In
        // Warning mode a broken model rule gives a message instead of a test failure; cleanup()
        // turns collected reports into failures.
        tester.reset(new QAbstractItemModelTester(view->model(), QAbstractItemModelTester::FailureReportingMode::Warning));
        view->setUnusedIndepVarSwitchStateLabel(label);
        view->setListSimulationPointsGeneratorWidget(list);
        view->setDescriptionTextEditView(edit, html);
        view->addRepositoryModelSimPointGenerator(&fx.rep(), fx.osc(), 0, false);
        // UniqueConnection refuses a second identical connection, so a change of the current item
        // cannot run the slot twice if the view has already connected itself to the list.
        QObject::connect(list, &QListWidget::currentItemChanged, view, &CLSimulationPointGeneratorTreeView::onCurrentChanged,
                         Qt::UniqueConnection);
        // The menu helpers work with positions taken from item rectangles, so the views are given
        // a real size and shown before a test asks for one.
        widget.show();
    }
    M* model() const { return view->simulationPointGeneratorModel(); }
    CLSimulationPointGeneratorItemDelegate* delegate() const { return view->simulationPointGeneratorDelegate(); }
    // The texts in list order from top to bottom, so a comparison checks the order of the
    // generators too.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    QString current() const { return list->currentItem() ? list->currentItem()->text() : QString(); }
    // Text of the switch state row in the tree. Comparing it with current() shows whether tree and
    // list stand on the same generator.
    QString stateRow() const { return model()->SwitchNameIndex.data().toString(); }
    // One child row of the Ranges row per dimension, counted from 0; its text is the bracketed
    // summary of that range.
    QModelIndex rangeRow(int d) const { return model()->index(d, 0, model()->RangesIndex); }
    // Within a range, row 0 is the number of points, 1 the lower limit, 2 the upper limit and 3
    // the shift. Column 0 is the label, 1 the parameter name, 2 its number and 3 its unit. So
    // rangeCell(0, 1, 3) is the unit of the lower limit in the first dimension.
    QModelIndex rangeCell(int d, int row, int column = 1) const { return model()->index(row, column, rangeRow(d)); }
    QStringList relatedRows() const
    {
        QStringList rows;
        for (int r = 0; r < model()->rowCount(model()->RelatedParametersIndex); ++r)
            rows << model()->index(r, 0, model()->RelatedParametersIndex).data().toString();
        return rows;
    }
    // Asks for the list's context menu and returns the texts of its entries, an empty list if
    // there are none. An empty name means the free area below the items; any other name must be in
    // the list, since first() needs a match.
    QStringList listMenu(const QString& over)
    {
        // Five pixels above the lower edge of the viewport lies below the last item, as the tests
        // list at most two generators in a widget 600 pixels high.
        const QPoint p = over.isEmpty() ? QPoint(5, list->viewport()->height() - 5)
                                        : list->visualItemRect(list->findItems(over, Qt::MatchExactly).first()).center();
        return captureContextMenu([&] { view->showCustomContextMenuRequestedForWidget(p); });
    }
    QStringList treeMenu(const QModelIndex& index)
    {
        // A row under a collapsed parent has no visible rectangle, and the centre of an empty one
        // would not hit the wanted row. Expanding first gives the index a real position.
        view->expandAll();
        const QPoint p = view->visualRect(index).center();
        return captureContextMenu([&] { view->showCustomContextMenuRequested(p); });
    }
    // Builds the action a menu entry would send: the text is the target state, the data a string
    // list with its switch value and, for a copy, the state to copy from. add("Temperature", 1,
    // "Energy") sends the text "Temperature" with the data "1" and "Energy".
    void add(const QString& state, long value, const QString& cloned = QString())
    {
        QAction act(state, nullptr);
        QStringList data(QString::number(value));
        if (!cloned.isEmpty())
            data << cloned;
        act.setData(data);
        if (cloned.isEmpty())
            view->addSimulationPointsGeneratorToState(&act);
        else
            view->cloneSimulationPointsGeneratorToState(&act);
    }
    // The action's data names the state to remove, so it has to be set before the trigger.
    void remove(const QString& state)
    {
        view->removeGeneratorAction()->setData(state);
        view->removeGeneratorAction()->trigger();
    }
    // Follows the buddy first, as a Qt item view does when it opens an editor, so a test may ask
    // with the label or unit cell of a row. Null means that the cell cannot be edited.
    std::unique_ptr<QWidget> editorFor(const QModelIndex& index) const
    {
        // The cast calls buddy() through the base class, where it is public whatever access the
        // derived model gives it.
        const QModelIndex at = static_cast<QAbstractItemModel*>(model())->buddy(index);
        // Created without a parent, so the returned pointer is the sole owner and the editor goes
        // when the test drops it.
        return std::unique_ptr<QWidget>(delegate()->createEditor(nullptr, QStyleOptionViewItem(), at));
    }
    // Writes the editor's state to the same buddy cell that editorFor opened. The view takes no
    // part in it, so the editor stays alive and can be used again.
    void commit(QWidget* editor, const QModelIndex& index) const
    {
        delegate()->setModelData(editor, model(), static_cast<QAbstractItemModel*>(model())->buddy(index));
    }
    Fixture& fixture;
    // Parent of the five widgets below, which it deletes; the raw pointers to them are not to be
    // deleted separately.
    QWidget widget;
    QListWidget* list = nullptr;
    QLabel* label = nullptr;
    QTextEdit* edit = nullptr;
    QTextEdit* html = nullptr;
    CLTestedView* view = nullptr;
    // Declared after widget and therefore destroyed before it, so the tester is gone by the time
    // the widget deletes the view.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Gives entries as "data:text", for example "1:Uniform", so one comparison covers order, label and
// the number behind it. A null editor or one that is no combo box gives an empty list.
QStringList comboItems(const QWidget* editor)
{
    QStringList items;
    if (auto* box = qobject_cast<const QComboBox*>(editor))
        for (int i = 0; i < box->count(); ++i)
            items << QString("%1:%2").arg(box->itemData(i).toInt()).arg(box->itemText(i));
    return items;
}

// Puts the stored digits into a known state. The group is removed first, so an invalid QVariant
// means that the key is absent, which is a different case from a stored 0.
void storeSettings(const QVariant& editor, const QVariant& display)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Brenmoor-TQLA_ZVNO", "Orvane_1.0");
    s.remove("ORVANEEditorSettings");
    if (editor.isValid())
        s.setValue("ORVANEEditorSettings/user/ParameterPrecision", editor);
    if (display.isValid())
        s.setValue("ORVANEEditorSettings/user/ParameterDisplayPrecision", display);
    // Writes the values out now, before the test builds the view that is to read them.
    s.sync();
}

} // namespace

// Each test builds its own Fixture, so edits to the repository do not reach the next one. What the
// tests share are the stored settings and the collected reports; init() resets both before each
// test and each data row.
class TestSimPointGenerators : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, so the collection of reports is in place before the first model
    // tester exists.
    void initTestCase()
    {
        QApplication::setApplicationName("Orvane Kalder");
        collectModelTesterReports();
    }
    void init()
    {
        modelTesterReports().clear();
        storeSettings(QVariant(), QVariant());
    }
    // Runs after the test function has returned, when its Host and Fixture are already destroyed.
    // Reports raised while they were torn down therefore fail the test as well.
    void cleanup() { QCOMPARE(modelTesterReports(), QStringList()); }

    void rows();
    void defaultGeneratorForAFreeValue();
    void buddies();
    void numberDisplay_data();
    void numberDisplay();
    void edits_data();
    void edits();
    void dimensionRows();
    void relatedParameters();
    void rangeChoosers();
    void choosersCommitOnlyAChoice();
    void listLabelAndMenus();
    void addCopyRemove_data();
    void addCopyRemove();
    void descriptionStaysWithItsGenerator();
    void reloadFollowsGridParameterValues();

private:
    CLTestSettings Settings;
};

// Checks a freshly loaded generator from the top rows down to the roles behind the cells, then
// changes the first range to see its summary follow.
void TestSimPointGenerators::rows()
{
    Fixture fx;
    Host h(fx);
    M* m = h.model();
    QCOMPARE(m->columnCount(), 4);
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Value"));
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString("Unit"));
    QStringList labels, values;
    for (int r = 0; r < m->rowCount(); ++r) {
        labels << m->index(r, 0).data().toString();
        values << m->index(r, 1).data().toString();
    }
    // The row order is used elsewhere by number: buddies() takes row 1 for the plot type and row 3
    // for the dimension, rangeChoosers() row 2 for the distribution.
    QCOMPARE(labels, QStringList({"Switch state name, value", "Plot type name", "Point distribution", "Dimension",
                                  "Ranges", "Related parameters"}));
    QCOMPARE(values, QStringList({"Energy = 0", "SpectrumPlot", "Uniform", "1", "", ""}));
    // The cell holds an integer, not the text "1" that the comparison above sees after toString().
    QCOMPARE(m->DimensionIndex.data().type(), QVariant::Int);
    // The summary keeps its four places in the order points, lower limit, upper limit, shift. The
    // last two are unset here and stay as empty places between the commas, so a place can be told
    // by its position.
    QCOMPARE(h.rangeRow(0).data().toString(),
             QString("[NumberOfLevels = 5, Frequency = 0.125 %1, , ]").arg(fx.unitOf("Frequency")));
    QCOMPARE(h.rangeRow(0).data(Qt::UserRole).toInt(), 0);
    QCOMPARE(h.rangeCell(0, 0, 2).data().toString(), QString("5"));
    // The number of points has no unit, and the cell gives an empty text for it.
    QCOMPARE(h.rangeCell(0, 0, 3).data().toString(), QString());
    QCOMPARE(h.rangeCell(0, 1).data(M::NameValueRole).toString(), QString("Frequency"));
    QCOMPARE(h.rangeCell(0, 1, 3).data().toString(), fx.unitOf("Frequency"));
    QVERIFY(h.rangeCell(0, 3, 0).data(Qt::ToolTipRole).toString().contains("shifted"));
    // The parent is the Ranges row, so this asks about the summary of the first dimension. That
    // text sits in column 0 and spans the row.
    QVERIFY(h.view->isFirstColumnSpanned(0, m->RangesIndex));
    QVERIFY(h.view->isExpanded(m->RelatedParametersIndex));
    QCOMPARE(h.relatedRows(), QStringList("Temperature"));
    const QModelIndex related = m->index(0, 0, m->RelatedParametersIndex);
    // The two user roles carry property and component separately, so the displayed text need not
    // be split. A scalar such as Temperature has an empty component.
    QCOMPARE(related.data(Qt::UserRole).toString(), QString("Temperature"));
    QCOMPARE(related.data(Qt::UserRole + 1).toString(), QString());

    // Only the number of points, an integer: no unit in the summary.
    h.model()->setPropertyAndComponent("np", h.rangeCell(0, 0));
    // An empty entry clears the place. The generator then stores a pair of two empty strings,
    // which is how an unset limit is represented.
    h.model()->setPropertyAndComponent("", h.rangeCell(0, 1));
    QCOMPARE(h.rangeRow(0).data().toString(), QString("[np = 20, , , ]"));
    QCOMPARE(fx.energy()->ranges().front().firstCompname, std::make_pair(std::string(), std::string()));
}

// Works on a bare model without a view. Switch value 1 has no generator of its own, so the model
// shows the existing one under the generator's own name, "EnergyScan = 0", and reports the switch
// value 0 of that generator instead of the 1 asked for.
void TestSimPointGenerators::defaultGeneratorForAFreeValue()
{
    Fixture fx;
    M m(0, 0, nullptr);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
    m.addRepositoryModelSimPointGenerator(&fx.rep(), fx.osc(), 1, true);
    QCOMPARE(m.SwitchNameIndex.data().toString(), QString("EnergyScan = 0"));
    QCOMPARE(m.switchValue(), 0);
    // An edit made while the generator stands in for another value goes to the generator that is
    // shown, the one of value 0.
    m.setHowToDistribute(0);
    QCOMPARE(int(fx.energy()->distribution()), 0);
    // A value beyond the switch values has no generator either: truncated, 2^32 would find the
    // generator of 0 and show it as the one of its own state.
    fx.osc()->treeRoot()->protoProperty("Scan")->SwitchStates["Far"] = 1L << 32;
    // The shift needs a long of 64 bits. The lower 32 bits of the value are zero, which is why a
    // cut to int would turn it into the 0 of the existing generator.
    m.addRepositoryModelSimPointGenerator(&fx.rep(), fx.osc(), 1L << 32, true);
    QCOMPARE(m.SwitchNameIndex.data().toString(), QString("EnergyScan = 0"));
    QCOMPARE(m.switchValue(), 0);
    // No generator at all: the model stays empty.
    for (CLSimulationPointsGeneratorD* g : fx.f.pendulum()->SimulationPointGenerators)
        fx.rep().retiredObjects().retire(g);
    // The generators have been handed to retiredObjects before this; clearing drops just the
    // pointers held in the list.
    fx.f.pendulum()->SimulationPointGenerators.clear();
    // The same model is loaded again, so the empty result also shows that the rows of the
    // oscillator have been taken away.
    m.addRepositoryModelSimPointGenerator(&fx.rep(), fx.f.pendulum(), 3, false);
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.columnCount(), 0);
    // Without a generator the switch value is -1, which cannot be mistaken for the valid state 0.
    QCOMPARE(m.switchValue(), -1);
}

// A buddy is the cell that is edited in place of the one clicked. Label and unit cells lead to
// column 1 of their row, while the number in column 2 of a range stays its own buddy and has no
// editor, as it is the parameter's value and not part of the choice.
void TestSimPointGenerators::buddies()
{
    Fixture fx;
    Host h(fx);
    QAbstractItemModel* m = h.model();
    QCOMPARE(m->buddy(h.model()->index(3, 0)), h.model()->DimensionIndex);
    QCOMPARE(m->buddy(h.model()->index(1, 3)), h.model()->PlotTypeNameIndex);
    QCOMPARE(m->buddy(h.rangeCell(0, 1, 0)), h.rangeCell(0, 1));
    QCOMPARE(m->buddy(h.rangeCell(0, 1, 3)), h.rangeCell(0, 1));
    QCOMPARE(m->buddy(h.rangeCell(0, 1, 2)), h.rangeCell(0, 1, 2));
    const QModelIndex related = h.model()->index(0, 0, h.model()->RelatedParametersIndex);
    QCOMPARE(m->buddy(related), related);
    // A null editor marks what cannot be edited in place: the parameter's number, the range
    // summary, a related parameter and the switch state.
    QVERIFY(!h.editorFor(h.rangeCell(0, 1, 2)));
    QVERIFY(!h.editorFor(h.rangeRow(0)));
    QVERIFY(!h.editorFor(related));
    QVERIFY(!h.editorFor(h.model()->SwitchNameIndex));
}

// The columns give the stored digits, the value in the model, the number the cell shows, the
// number in its tooltip and whether the cell is coloured. An invalid QVariant leaves the setting
// out, and a negative tip means that the tooltip is not compared.
void TestSimPointGenerators::numberDisplay_data()
{
    QTest::addColumn<QVariant>("editorDigits");
    QTest::addColumn<QVariant>("displayDigits");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("tip");
    QTest::addColumn<bool>("coloured");
    // Three significant digits turn 1.2345 into 1.23, while the tooltip with five digits still
    // gives 1.2345. The colour tells the user that the cell shows less than the stored value.
    QTest::newRow("rounded for display") << QVariant(5) << QVariant(3) << 1.2345 << 1.23 << 1.2345 << true;
    QTest::newRow("exact") << QVariant(5) << QVariant(3) << 2.5 << 2.5 << 2.5 << false;
    // The value lies under the smallest normalised double, about 2.2e-308, and is shown as 0. It
    // is coloured because 0 is not what is stored.
    QTest::newRow("below normalised") << QVariant(5) << QVariant(3) << 1.2345e-310 << 0.0 << -1.0 << true;
    // No shared settings: built-in digits, so 2.5 is neither rounded to 0 digits nor coloured.
    QTest::newRow("no settings") << QVariant() << QVariant() << 2.5 << 2.5 << 2.5 << false;
    // With the display digits stored alone, the 2 is not applied: that would give 1.2, but 1.23457
    // with six significant digits is expected, as from the built-in digits.
    QTest::newRow("display only in user") << QVariant() << QVariant(2) << 1.23456789 << 1.23457 << 1.23456789 << true;
}

void TestSimPointGenerators::numberDisplay()
{
    QFETCH(QVariant, editorDigits);
    QFETCH(QVariant, displayDigits);
    QFETCH(double, value);
    QFETCH(double, shown);
    QFETCH(double, tip);
    QFETCH(bool, coloured);
    // Settings and property value are both in place before the Host is built, so the first load
    // already uses them and no reload is needed.
    storeSettings(editorDigits, displayDigits);
    Fixture fx;
    fx.osc()->treeRoot()->protoProperty("Frequency")->Real[0] = value;
    Host h(fx);
    const QModelIndex cell = h.rangeCell(0, 1, 2);
    QCOMPARE(cell.data().toDouble(), shown);
    if (tip >= 0)
        QCOMPARE(cell.data(Qt::ToolTipRole).toDouble(), tip);
    // Blue marks a number that differs from the stored one, black an exact one.
    QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), coloured ? QColor(Qt::blue) : QColor(Qt::black));
}

// The rows cover accepted entries, entries refused with a message and one refused silently. For a
// refused entry, "shown" is what the cell held before.
void TestSimPointGenerators::edits_data()
{
    QTest::addColumn<QString>("cell"); // plot, distribution, or the range row 0..3
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown"); // the cell afterwards
    QTest::newRow("plot type") << "plot" << "TemperaturePlot" << "" << "TemperaturePlot";
    QTest::newRow("repository plot type") << "plot" << "Alpha" << "<html>Plot type <b>Alpha</b> was not found.</html>"
                                          << "SpectrumPlot";
    QTest::newRow("distribution") << "distribution" << "0" << "" << "Internally calculated";
    // The choices are 0 and 1, so 2 is out of range. It is refused without a message, and edits()
    // has to treat it as an exception when it works out the expected result.
    QTest::newRow("distribution 2") << "distribution" << "2" << "" << "Uniform";
    // Row 0 counts points and takes an integer parameter; the limits and the shift take real ones.
    // The next two rows try the opposite mistake, first with a whole property and then with a
    // component.
    QTest::newRow("real points") << "0" << "Temperature"
                                 << "<html>The property <b>Temperature</b> is real and should be integer in case of a "
                                    "resolution parameter.</html>"
                                 << "NumberOfLevels";
    QTest::newRow("integer limit") << "1" << "np"
                                   << "<html>The property <b>np</b> is integer and should be real in case of a "
                                      "starting point parameter.</html>"
                                   << "Frequency";
    QTest::newRow("integer shift component") << "3" << "NumberOfLevels::x"
                                             << "<html>The property component <b>NumberOfLevels::x</b> is integer and "
                                                "should be real in case of a shift parameter.</html>"
                                             << "";
    // The entry is split at the first "::", so the property is Frequency and all that follows,
    // "a::b", is looked up as one component name.
    QTest::newRow("no such component") << "2" << "Frequency::a::b"
                                        << "<html>The component <b>a::b</b> could not be found.</html>" << "";
    QTest::newRow("no such property") << "2" << "Nothing" << "<html>The property <b>Nothing</b> could not be found.</html>"
                                      << "";
    QTest::newRow("upper limit") << "2" << "Temperature" << "" << "Temperature";
    // An empty entry is accepted as an edit that clears the limit, not reported as a property that
    // cannot be found.
    QTest::newRow("lower limit cleared") << "1" << "" << "" << "";
}

void TestSimPointGenerators::edits()
{
    QFETCH(QString, cell);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    Fixture fx;
    Host h(fx);
    M* m = h.model();
    const std::string e = entry.toStdString();
    QModelIndex at;
    CLModalAnswerer answerer;
    // The edit reports its result by comparing the saved repository before and after: unchanged
    // bytes count as ewNotOk. The expected result is ewOk where the row has no message, except for
    // distribution 2, which changes nothing and says nothing.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(fx.rep(), [&] {
        const std::string before = savedBytes(fx.rep());
        if (cell == "plot")
            m->setPlotTypeName(e), at = m->PlotTypeNameIndex;
        else if (cell == "distribution")
            m->setHowToDistribute(entry.toInt()), at = m->PointDistributionIndex;
        else
            m->setPropertyAndComponent(e, at = h.rangeCell(0, cell.toInt()));
        return savedBytes(fx.rep()) == before ? int(ewNotOk) : int(ewOk);
    }, message.isEmpty() && !(cell == "distribution" && entry == "2") ? int(ewOk) : int(ewNotOk)));
    // The messages are joined into one text, so an unexpected second box fails the comparison too;
    // an empty text stands for no message.
    QCOMPARE(answerer.texts().join("|"), message);
    // The range rows are named by a single digit, unlike "plot" and "distribution". Their cell is
    // fetched again after the edit instead of relying on the index taken before it.
    if (cell.size() == 1)
        at = h.rangeCell(0, cell.toInt());
    QCOMPARE(at.data().toString(), shown);
}

// Grows the generator from one range to three, fills a limit in the last one and shrinks it again.
// The first range has to survive the growth, and new ranges start with four empty places.
void TestSimPointGenerators::dimensionRows()
{
    Fixture fx;
    Host h(fx);
    M* m = h.model();
    QSignalSpy sizes(m, &M::pleaseUpdateColumnSizes);
    m->setDimension(3);
    QCOMPARE(m->DimensionIndex.data().toInt(), 3);
    QCOMPARE(m->rowCount(m->RangesIndex), 3);
    QList<int> order;
    for (int d = 0; d < 3; ++d)
        order << h.rangeRow(d).data(Qt::UserRole).toInt();
    QCOMPARE(order, QList<int>({0, 1, 2}));
    QVERIFY(h.rangeRow(0).data().toString().startsWith("[NumberOfLevels = 5"));
    QCOMPARE(h.rangeRow(2).data().toString(), QString("[, , , ]"));
    // An empty range still has its four rows, so there is a cell to choose a parameter in.
    QCOMPARE(m->rowCount(h.rangeRow(2)), 4);
    m->setPropertyAndComponent("Position::" + fx.position(1), h.rangeCell(2, 1));
    QCOMPARE(fx.energy()->ranges()[2].firstCompname, std::make_pair(std::string("Position"), fx.position(1)));
    m->setDimension(1);
    QCOMPARE(m->rowCount(m->RangesIndex), 1);
    QCOMPARE(fx.energy()->dimension(), 1L);
    // Three edits have been made so far, the dimension to 3, the limit and the dimension to 1, and
    // the view was asked to fit its columns three times.
    QCOMPARE(sizes.count(), 3);
    // An unchanged dimension is not sent; a refused one leaves the rows.
    const std::string before = savedBytes(fx.rep());
    m->setDimension(1);
    // 101 is one above the maximum of the dimension's spin box, so this reaches the model's own
    // limit. Neither call may change the saved bytes or ask for new column sizes.
    m->setDimension(101);
    QCOMPARE(savedBytes(fx.rep()), before);
    QCOMPARE(m->DimensionIndex.data().toInt(), 1);
    QCOMPARE(sizes.count(), 3);
}

// Follows a related parameter from the candidates through the menu to adding and removing it.
// Parameters that are already related or used in a range are no candidates.
void TestSimPointGenerators::relatedParameters()
{
    Fixture fx;
    Host h(fx);
    M* m = h.model();
    std::list<std::pair<std::string, std::string>> candidates;
    QVERIFY(m->unusedPossibleRelatedParameters(candidates));
    const auto has = [&](const std::string& p, const std::string& c) {
        return std::find(candidates.begin(), candidates.end(), std::make_pair(p, c)) != candidates.end();
    };
    QVERIFY(!has("Temperature", "")); // related
    QVERIFY(!has("Frequency", ""));   // in a range
    QVERIFY(!has("NumberOfLevels", ""));
    QVERIFY(has("Mode", ""));
    QVERIFY(has("Position", fx.position(0)) && has("Position", fx.position(2)));
    // A vector property is offered by its components and not as a whole, so the pair with an empty
    // component is missing.
    QVERIFY(!has("Position", ""));
    QCOMPARE(h.treeMenu(m->RelatedParametersIndex), QStringList("Add as related parameter"));
    // Removing needs a row to act on, so that entry joins the menu over a related parameter but
    // not over the heading.
    QCOMPARE(h.treeMenu(m->index(0, 0, m->RelatedParametersIndex)),
             QStringList({"Add as related parameter", "&Remove related parameter"}));
    QCOMPARE(h.treeMenu(m->DimensionIndex), QStringList());
    QCOMPARE(h.treeMenu(h.rangeRow(0)), QStringList());

    QAction act("Position::x", nullptr);
    // The data carries property and component as two strings, and the row expected below is built
    // from them, not from the action's text.
    act.setData(QStringList({"Position", QString::fromStdString(fx.position(1))}));
    h.view->addAsRelatedParameter(&act);
    QCOMPARE(h.relatedRows(), QStringList({"Temperature", "Position::" + QString::fromStdString(fx.position(1))}));
    QCOMPARE(m->index(1, 0, m->RelatedParametersIndex).data(Qt::UserRole + 1).toString(),
             QString::fromStdString(fx.position(1)));
    // Temperature is still related at this point; a duplicate is refused and the number of rows
    // stays 2.
    QCOMPARE(int(m->addAsRelatedParameter("Temperature", "")), int(ewNotOk));
    QCOMPARE(h.relatedRows().size(), 2);
    // The remove action carries the row number. Row 0 is Temperature, so the Position component
    // moves up and is the one left.
    h.view->removeRelatedAction()->setData(0);
    h.view->removeRelatedAction()->trigger();
    QCOMPARE(h.relatedRows(), QStringList("Position::" + QString::fromStdString(fx.position(1))));
    QCOMPARE(fx.energy()->relatedParameters().size(), std::size_t(1));
    // One row remains, so row 5 does not exist. The model answers with ewNotOk.
    QCOMPARE(int(m->removeRelatedParameterOfRow(5)), int(ewNotOk));
}

// Checks what the choosers offer and that a choice reaches the generator. The entries are filtered
// by type as the edits demand: real parameters for the limits and the shift, integers for the
// number of points.
void TestSimPointGenerators::rangeChoosers()
{
    Fixture fx;
    Host h(fx);
    const QString x = QString::fromStdString(fx.position(0)), y = QString::fromStdString(fx.position(1)),
                  z = QString::fromStdString(fx.position(2));
    std::unique_ptr<QWidget> lower = h.editorFor(h.rangeCell(0, 1, 0));
    // The leading empty entry serves to clear the place. Temperature is offered for a limit even
    // though it is already a related parameter.
    QCOMPARE(comboItems(lower.get()), QStringList({"0:", "1:Frequency", "2:Position::" + x, "3:Position::" + y,
                                                   "4:Position::" + z, "5:Temperature"}));
    QCOMPARE(qobject_cast<QComboBox*>(lower.get())->currentText(), QString("Frequency"));
    std::unique_ptr<QWidget> points = h.editorFor(h.rangeCell(0, 0));
    QCOMPARE(comboItems(points.get()), QStringList({"0:", "1:NumberOfLevels", "2:np"}));
    std::unique_ptr<QWidget> shift = h.editorFor(h.rangeCell(0, 3, 3));
    // An unset shift opens on the empty entry 0. That differs from a name that is not in the list,
    // which opens on -1.
    QCOMPARE(qobject_cast<QComboBox*>(shift.get())->currentIndex(), 0);
    auto* box = qobject_cast<QComboBox*>(lower.get());
    // Entry 3 is the second component of Position. Setting the index alone changes just the
    // editor; the generator follows with the commit.
    box->setCurrentIndex(3);
    h.commit(box, h.rangeCell(0, 1));
    QCOMPARE(fx.energy()->ranges()[0].firstCompname, std::make_pair(std::string("Position"), fx.position(1)));
    QCOMPARE(h.rangeCell(0, 1).data().toString(), "Position::" + y);

    std::unique_ptr<QWidget> plot = h.editorFor(h.model()->PlotTypeNameIndex);
    // There is no empty entry here, so the chooser cannot clear the plot type.
    QCOMPARE(comboItems(plot.get()), QStringList({"0:SpectrumPlot", "1:TemperaturePlot"}));
    std::unique_ptr<QWidget> distribution = h.editorFor(h.model()->index(2, 0));
    QCOMPARE(comboItems(distribution.get()), QStringList({"0:Internally calculated", "1:Uniform"}));
    qobject_cast<QComboBox*>(distribution.get())->setCurrentIndex(0);
    h.commit(distribution.get(), h.model()->PointDistributionIndex);
    QCOMPARE(int(fx.energy()->distribution()), 0);
    std::unique_ptr<QWidget> dimension = h.editorFor(h.model()->DimensionIndex);
    auto* spin = qobject_cast<QSpinBox*>(dimension.get());
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 1);
    // The editor keeps the range from 1 to 100; setDimension guards the upper limit itself as
    // well.
    QCOMPARE(spin->maximum(), 100);
    QCOMPARE(spin->value(), 1);
}

void TestSimPointGenerators::choosersCommitOnlyAChoice()
{
    // Cells whose value no entry lists open on no entry, and closing them changes nothing.
    Fixture fx;
    // Both names are written straight into the generator before the Host loads it, because the
    // model's own edits refuse names that cannot be found.
    fx.energy()->setPlotTypeName("Gone");
    fx.energy()->range(0)->lastCompname = {"Nowhere", ""};
    Host h(fx);
    const std::string before = savedBytes(fx.rep());
    for (const QModelIndex& cell : {h.model()->PlotTypeNameIndex, h.rangeCell(0, 2)}) {
        std::unique_ptr<QWidget> editor = h.editorFor(cell);
        // With no entry selected, the commit below has nothing to write. Falling back to entry 0
        // would clear the limit or replace the plot type when the editor closes.
        QCOMPARE(qobject_cast<QComboBox*>(editor.get())->currentIndex(), -1);
        h.commit(editor.get(), cell);
    }
    // An entry left as it opened is no choice either.
    std::unique_ptr<QWidget> lower = h.editorFor(h.rangeCell(0, 1));
    // The chooser opened on Frequency and still stands there, so the commit must leave the saved
    // bytes as they were.
    h.commit(lower.get(), h.rangeCell(0, 1));
    QCOMPARE(savedBytes(fx.rep()), before);
    QCOMPARE(h.model()->PlotTypeNameIndex.data().toString(), QString("Gone"));
    QCOMPARE(h.rangeCell(0, 2).data().toString(), QString("Nowhere"));
}

// The oscillator has two independent variable switch states, Energy and Temperature. Label and
// menus depend on how many of them still lack a generator.
void TestSimPointGenerators::listLabelAndMenus()
{
    Fixture fx;
    Host h(fx);
    QCOMPARE(h.listed(), QStringList("Energy"));
    // The item carries its switch value as text in the user role, next to the state name that it
    // shows.
    QCOMPARE(h.list->currentItem()->data(Qt::UserRole).toString(), QString("0"));
    QCOMPARE(h.label->text(), QString("Unused independent variable switch states: Temperature"));
    QCOMPARE(h.label->toolTip(), QString("<html>Unused independent variable switch states: Temperature</html>"));
    // Over the free area there is no generator to copy or remove, so adding is the one entry.
    QCOMPARE(h.listMenu(QString()), QStringList("Add generator for state"));
    QCOMPARE(h.listMenu("Energy"),
             QStringList({"Add generator for state", "Clone generator for state", "&Remove generator"}));
    h.add("Temperature", 1);
    QCOMPARE(h.listed(), QStringList({"Energy", "Temperature"}));
    // Both states now have a generator. The label and its tooltip are emptied, and the entries for
    // adding and cloning disappear since no free state is left to receive one.
    QCOMPARE(h.label->text(), QString());
    QCOMPARE(h.label->toolTip(), QString());
    QCOMPARE(h.listMenu(QString()), QStringList());
    QCOMPARE(h.listMenu("Temperature"), QStringList("&Remove generator"));
}

// An empty "cloned" means a new generator, otherwise it names the state to copy. The last row has
// no message although nothing is added, because a state that already has a generator is left alone
// silently.
void TestSimPointGenerators::addCopyRemove_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("cloned");
    QTest::addColumn<QString>("message");
    QTest::newRow("add") << "Temperature" << "" << "";
    QTest::newRow("copy") << "Temperature" << "Energy" << "";
    QTest::newRow("add unknown state") << "Raman" << "" << "<html>The specified switch state was not found.</html>";
    QTest::newRow("copy unknown state") << "Raman" << "Energy" << "<html>The specified switch state was not found.</html>";
    QTest::newRow("copy of unknown state") << "Temperature" << "Nope"
                                           << "<html>The state to be clonned was not found.</html>";
    QTest::newRow("add to a state with one") << "Energy" << "" << "";
}

void TestSimPointGenerators::addCopyRemove()
{
    QFETCH(QString, state);
    QFETCH(QString, cloned);
    QFETCH(QString, message);
    Fixture fx;
    Host h(fx);
    CLModalAnswerer answerer;
    // An empty message alone does not mean success: Energy already has its generator and is
    // refused without a word.
    const bool accepted = message.isEmpty() && state != "Energy";
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(fx.rep(), [&] {
        const int before = int(fx.osc()->SimulationPointGenerators.size());
        // The value has to fit the state, 1 for Temperature and 0 for Energy. The unknown state
        // gets 9, which belongs to neither.
        h.add(state, state == "Temperature" ? 1 : state == "Energy" ? 0 : 9, cloned);
        return int(fx.osc()->SimulationPointGenerators.size()) > before ? int(ewOk) : int(ewNotOk);
    }, accepted ? int(ewOk) : int(ewNotOk)));
    QCOMPARE(answerer.texts().join("|"), message);
    if (!accepted) {
        QCOMPARE(h.listed(), QStringList("Energy"));
        return;
    }
    // The new generator becomes the current one in the list and is the one shown in the tree.
    QCOMPARE(h.current(), QString("Temperature"));
    QCOMPARE(h.stateRow(), QString("Temperature = 1"));
    // A copy takes over the related parameter Temperature, while a newly added generator starts
    // with none.
    QCOMPARE(h.relatedRows(), cloned.isEmpty() ? QStringList() : QStringList("Temperature"));
    h.remove("Temperature");
    QCOMPARE(h.listed(), QStringList("Energy"));
    QCOMPARE(h.stateRow(), QString("Energy = 0"));
    // This was the last generator, so the model is left without rows and the label names both
    // states as unused.
    h.remove("Energy");
    QCOMPARE(h.listed(), QStringList());
    QCOMPARE(h.model()->rowCount(), 0);
    QCOMPARE(h.label->text(), QString("Unused independent variable switch states: Energy, Temperature"));
}

// The editor is shared by the generators, so the text has to change places whenever the current
// one does. The test types after each switch and checks that the text went to the generator on
// show and left the other untouched.
void TestSimPointGenerators::descriptionStaysWithItsGenerator()
{
    Fixture fx;
    Host h(fx);
    QCOMPARE(h.edit->toPlainText(), QString("Scans the excitation energy."));
    // Setting the text counts as typing: the description is stored and the second editor updated
    // without a separate commit.
    h.edit->setPlainText("Energy text");
    QCOMPARE(fx.energy()->description(), std::string("Energy text"));
    QCOMPARE(h.html->toPlainText(), QString("Energy text"));
    // A copy shows and edits its own text.
    h.add("Temperature", 1, "Energy");
    QCOMPARE(h.current(), QString("Temperature"));
    // The copy starts with the text of its source, but from here on the two descriptions are
    // independent.
    QCOMPARE(h.edit->toPlainText(), QString("Energy text"));
    h.edit->setPlainText("Temperature text");
    QCOMPARE(fx.energy()->description(), std::string("Energy text"));
    QCOMPARE(fx.osc()->simulationPointGenerator(1)->description(), std::string("Temperature text"));
    // A reload shows one generator everywhere: list, tree and description.
    h.view->reloadGeneratorAfterChange();
    // The copy was current before the reload, which goes back to the first generator. A text left
    // over from the copy would now be typed into the wrong description.
    QCOMPARE(h.current(), QString("Energy"));
    QCOMPARE(h.stateRow(), QString("Energy = 0"));
    QCOMPARE(h.edit->toPlainText(), QString("Energy text"));
    // After the first generator is removed, what is shown and typed is the remaining one's.
    h.remove("Energy");
    QCOMPARE(h.listed(), QStringList("Temperature"));
    QCOMPARE(h.current(), QString("Temperature"));
    QCOMPARE(h.stateRow(), QString("Temperature = 1"));
    QCOMPARE(h.edit->toPlainText(), QString("Temperature text"));
    h.edit->setPlainText("Typed after the removal");
    QCOMPARE(fx.osc()->simulationPointGenerator(1)->description(), std::string("Typed after the removal"));
    // Saved and read back with its generator.
    std::istringstream in(savedBytes(fx.rep()));
    // The second repository is built from the saved bytes alone, so a description held just in the
    // view would be missing here.
    CLProtoModelRepository again(in, std::string(), fx.f.units());
    QCOMPARE(again.modelType(Osc)->simulationPointGenerator(1)->description(), std::string("Typed after the removal"));
    // Filling the editor from the model stores nothing.
    const std::string before = savedBytes(fx.rep());
    // Filling the editor changes its text just as typing does, so this could be taken for an edit.
    h.view->updateDescriptionTextEdit();
    QCOMPARE(savedBytes(fx.rep()), before);
}

// The property is changed through the repository, past the generator's model, so the summary keeps
// its old number until the view is told to reload.
void TestSimPointGenerators::reloadFollowsGridParameterValues()
{
    // What the form does after the property editor reports a grid parameter change.
    Fixture fx;
    Host h(fx);
    long levels = 12;
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        fx.rep(), [&] { return int(fx.rep().setPropertyComponentValue(Osc, "scheme", "NumberOfLevels", &levels, 0)); },
        ewOk));
    // Still 5 although the repository already holds 12: the texts are not read anew when the
    // property changes, so leaving out the reload would show an outdated number.
    QVERIFY(h.rangeRow(0).data().toString().startsWith("[NumberOfLevels = 5,"));
    h.view->reloadGeneratorAfterChange();
    QVERIFY(h.rangeRow(0).data().toString().startsWith("[NumberOfLevels = 12,"));
    // The reload refills the list instead of appending to it, so Energy is there once.
    QCOMPARE(h.listed(), QStringList("Energy"));
}

QTEST_MAIN(TestSimPointGenerators)
#include "tst_simpointgenerators.moc"
