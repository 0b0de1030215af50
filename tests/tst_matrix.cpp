/*
 * Checks that the matrix table keeps an element's full value while it shows a rounded one, and how
 * ini settings steer the model, the delegate and the editors. The test model copies a borrowed
 * matrix into table items. An edit runs from the cell editor into the model, from there into the
 * matrix by row and column name, then back into the cell, and the signal sent at the end reaches
 * the view. The tests share one ini store, which is emptied before each of them, so settings have
 * to be written before a model or view is built. Menus, read-only mode, column widths and rotated
 * header labels are covered as well.
 */
#include "DoubleSpinBox.h"
#include "EditorSettings.h"
#include "MapMatrix.h"
#include "MatrixItemModel.h"
#include "MatrixTableItemDelegate.h"
#include "MatrixTableView.h"
#include "NumericAuxiliary.h"
#include "TestSettings.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <memory>

using namespace QOrvaneNamespace;

namespace {

// A concrete matrix model as the editors build theirs: load a matrix, write edited elements back.
template <typename T> class CLTestMatrixModel : public CLMatrixItemModel {
public:
    explicit CLTestMatrixModel(QObject* parent = nullptr) : CLMatrixItemModel(0, 0, parent) {}

    // The matrix is borrowed, not copied: later edits write into it, so it has to outlive the
    // model's use of it. A null pointer leaves a table without rows and columns.
    void load(CLMapMatrix<T>* matrix)
    {
        clearContent();
        CurrentMatrixName = "Test matrix";
        Matrix = matrix;
        // Rows and columns have to exist before the loop below, because index(i, j) is invalid for
        // a cell outside the table.
        createColumnsRowsFillHeadersForMatrix(matrix);
        if (!matrix)
            return;
        int i = 0;
        for (const std::string& row : matrix->rowNames()) {
            int j = 0;
            for (const std::string& column : matrix->columnNames()) {
                // An element that was not set reads as 0, which the cell then shows as empty text
                // with 0 in its tool tip.
                T value = T(0);
                matrix->getMatrixElement(row, column, &value);
                // Loading passes false for the signal, so filling a table does not look like a
                // series of user edits to the view.
                show(value, index(i, j++), false);
            }
            ++i;
        }
    }
    // Both setters exist in both instantiations, but the body survives just in the one whose
    // element type matches. A real value sent to the integer model is dropped rather than
    // converted.
    void setRealMatrixElement(double value, const QModelIndex& index) override
    {
        if constexpr (std::is_same_v<T, double>)
            write(value, index);
    }
    void setIntegerMatrixElement(long value, const QModelIndex& index) override
    {
        if constexpr (std::is_same_v<T, long>)
            write(value, index);
    }
    // The following getters hand out values held by the base class, so that modelSettings() can
    // compare them with the ini store.
    int displayDigits() const { return DisplaySignificandDigits; }
    int editorDigits() const { return EditorSignificandDigits; }
    QColor displayColor() const { return DisplayTextColor; }
    QColor decorrelatedColor() const { return DecorrelatedColor; }
    QColor unitColor() const { return UnitColor; }
    QColor hiddenColor() const { return HiddenColor; }

    // Not owned. It stays null until load() is called with a matrix, and write() then stores
    // nothing.
    CLMapMatrix<T>* Matrix = nullptr;
    // Counts calls of write(), including those that store the value already there or find no
    // matrix. A test can thus tell a commit without effect from no commit.
    int Writes = 0;

private:
    // A real value is handed over twice, rounded for display and rounded for the editor. With the
    // default 6 and 15 digits, 1.23456789 gives 1.23457 for the cell and 1.23456789 for the
    // editor. Integers are passed on unrounded.
    void show(T value, const QModelIndex& index, bool emitSignal)
    {
        if constexpr (std::is_same_v<T, double>)
            setRealMatrixTableElement(OrvaneNamespace::roundDouble(value, DisplaySignificandDigits),
                                      OrvaneNamespace::roundDouble(value, EditorSignificandDigits), index,
                                      emitSignal);
        else
            setIntegerMatrixTableElement(value, index, emitSignal);
    }
    // The way back from an edited cell: round, store in the matrix, then refresh the cell. The
    // cell changes after the matrix has accepted the value, so a refused value leaves the old text
    // standing.
    void write(T value, const QModelIndex& index)
    {
        ++Writes;
        // Rounding comes before storing, so the matrix holds the same number that the tool tip and
        // the next editor show.
        if constexpr (std::is_same_v<T, double>)
            value = OrvaneNamespace::roundDouble(value, EditorSignificandDigits);
        // The matrix is addressed by name, not by position, so the header texts must be the exact
        // row and column names, converted back to UTF-8.
        const std::string row = toUtf8StdString(headerData(index.row(), Qt::Vertical).toString());
        const std::string column = toUtf8StdString(headerData(index.column(), Qt::Horizontal).toString());
        if (Matrix && Matrix->setMatrixElement(row, column, value))
            show(value, index, true);
    }
};

using CLTestRealModel = CLTestMatrixModel<double>;
using CLTestIntegerModel = CLTestMatrixModel<long>;

// A view built the way the category matrix views are.
template <typename T> class CLTestMatrixView : public CLMatrixTableView {
public:
    // Selects the delegate below and is also passed to the base class, which offers the precision
    // entry in the context menu for real matrices, as contextMenus() checks.
    static constexpr bool Real = std::is_same_v<T, double>;

    // The virtual set-up functions are called here and not in the base constructor, because during
    // base construction a virtual call would not reach the override in this class.
    explicit CLTestMatrixView(QWidget* parent = nullptr) : CLMatrixTableView(parent)
    {
        firstPartOfTheConstructor(Real);
        createItemModelDelegateInConstructor();
        createActionsInConstructor();
    }
    void createItemModelDelegateInConstructor() override
    {
        // The view is the parent of the model, as setModel() does not take ownership. The same
        // holds for the delegates below, which setItemDelegate() does not own either.
        Model = new CLTestMatrixModel<T>(this);
        setModel(Model);
        if constexpr (Real) {
            auto* delegate = new CLMatrixTableItemDelegate(this);
            setItemDelegate(delegate);
            // Signal to signal: what the delegate reports about its editors leaves through the
            // view, so users of the view need not know the delegate.
            connect(delegate, &CLMatrixTableItemDelegate::invalidMemo, this, &CLMatrixTableView::invalidMemo);
            connect(delegate, &CLMatrixTableItemDelegate::spinboxFormatUpdated, this,
                    &CLMatrixTableView::spinboxFormatUpdated);
        } else {
            setItemDelegate(new CLIntMatrixTableItemDelegate(this));
        }
        refreshEditorOptions();
        // Closes the loop of an edit: the model reports the changed row and column, and the view
        // answers with matrixValueChanged, which realEdit() counts.
        connect(Model, &CLMatrixItemModel::modelDataChanged, this, &CLMatrixTableView::onModelDataChanged);
        setAlternatingRowColors(true);
    }
    // This overload hides QWidget::show() for callers that hold a CLTestMatrixView. showActive()
    // takes a QWidget&, and so still reaches the plain show().
    void show(CLMapMatrix<T>* matrix)
    {
        MatrixReferenceName = "Test matrix";
        Model->load(matrix);
        // load() fills the cells without a signal, so the sizes are updated explicitly once the
        // new contents are in.
        updateColumnRowSizes();
    }
    // viewOptions() is protected in the view; the tests need it to call createEditor() and
    // sizeHint() with the same options the view uses.
    QStyleOptionViewItem options() const { return viewOptions(); }

    // The same object as model(), kept with its concrete type so that tests can reach load() and
    // Writes without a cast.
    CLTestMatrixModel<T>* Model = nullptr;
};

using CLTestRealView = CLTestMatrixView<double>;
using CLTestIntegerView = CLTestMatrixView<long>;

// Three of six elements are set: 1.23456789 loses digits at six-digit display, 2.5 does not, and
// -1e-5 is small and negative. The cell beta/first stays unset and serves the tests as the empty
// one.
CLMapMatrix<double> realMatrix()
{
    CLMapMatrix<double> m(CLMapMatrix<double>::NORMAL);
    for (const char* row : {"alpha", "beta", "gamma"})
        m.addRow(row);
    m.addColumn("first");
    m.addColumn("second");
    m.setMatrixElement("alpha", "first", 1.23456789);
    m.setMatrixElement("beta", "second", 2.5);
    m.setMatrixElement("gamma", "first", -1e-5);
    return m;
}

// The six-digit 123456 shows that integers appear in full, while one/c stays unset and has to show
// as an empty cell.
CLMapMatrix<long> integerMatrix()
{
    CLMapMatrix<long> m(CLMapMatrix<long>::REPETITION);
    m.addRow("one");
    m.addRow("two");
    m.addColumn("c");
    m.setMatrixElement("two", "c", 123456);
    return m;
}

// Returning by value works although QSettings can be neither copied nor moved, since the object is
// constructed directly in the caller's place. The arguments must match those in writeSettings(),
// or the two would look at different stores.
QSettings editorSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, SettingsDirectoryName, SettingsApplicationName);
}

using SettingsMap = QMap<QString, QVariant>; // "user/Key" or "default/Key" -> value

// Replaces the whole store, so nothing from an earlier data row shines through. A key such as
// "user/TMatrixPrecision" is placed below EditorSettingsGroup, and an empty map leaves an empty
// store.
void writeSettings(const SettingsMap& settings)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, SettingsDirectoryName, SettingsApplicationName);
    s.clear();
    for (auto it = settings.begin(); it != settings.end(); ++it)
        s.setValue(EditorSettingsGroup + QLatin1Char('/') + it.key(), it.value());
    // Writes the pending changes out at once instead of leaving that to the event loop or the
    // destructor.
    s.sync();
}

// Used by tests that open editors through the view and type into them. QVERIFY returns from this
// helper alone: a window that does not become active marks the test as failed, yet the caller runs
// on.
void showActive(QWidget& w)
{
    w.resize(500, 400);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

Q_DECLARE_METATYPE(SettingsMap)

class TestMatrix : public QObject {
    Q_OBJECT

private:
    // Created in initTestCase() and held until the test object is destroyed, so it spans the whole
    // run.
    std::unique_ptr<CLTestSettings> Settings;

private Q_SLOTS:
    void initTestCase();
    void init();
    void modelTester();
    void realMatrixShown();
    void integerMatrixShown();
    void nullMatrixEmptiesTable();
    void precisionAndColour_data();
    void precisionAndColour();
    void modelSettings_data();
    void modelSettings();
    void delegateSettings_data();
    void delegateSettings();
    void openAndLeaveKeepsElement_data();
    void openAndLeaveKeepsElement();
    void realEdit();
    void integerEdit();
    void contextMenus();
    void readOnlyView();
    void sizeHintForColumn();
    void verticalLabels();
    void headerSizeHint();
};

// The C locale fixes the point as decimal separator, on which typed text such as "-123456.789012"
// depends. It is set before the first widget exists, because widgets take over the default locale
// when they are created.
void TestMatrix::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    qRegisterMetaType<QWidget*>();
    Settings = std::make_unique<CLTestSettings>();
}

// Qt Test calls this before each test function and before each data row. An empty store means the
// built-in values apply, 15 editor digits and 6 display digits, unless the test writes its own.
void TestMatrix::init() { writeSettings({}); }

// The testers react to the model's signals and check its consistency during the steps below, so
// the order covers filling, editing, emptying by null, refilling and clearing. The explicit
// comparisons just confirm that the steps took effect.
void TestMatrix::modelTester()
{
    CLTestRealModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    CLMapMatrix<double> m = realMatrix();
    model.load(&m);
    // Goes through write(), so matrix and cell both change. The cell gamma/second was unset
    // before.
    model.setRealMatrixElement(7.5, model.index(2, 1));
    QCOMPARE(model.rowCount(), 3);
    model.load(nullptr);
    QCOMPARE(model.rowCount(), 0);
    model.load(&m);
    model.clearContent();
    QCOMPARE(model.columnCount(), 0);

    CLTestIntegerModel integers;
    QAbstractItemModelTester integerTester(&integers, QAbstractItemModelTester::FailureReportingMode::QtTest);
    CLMapMatrix<long> n = integerMatrix();
    integers.load(&n);
    integers.setIntegerMatrixElement(-4, integers.index(0, 0));
    integers.clearContent();
}

void TestMatrix::realMatrixShown()
{
    CLTestRealModel model;
    CLMapMatrix<double> m = realMatrix();
    model.load(&m);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("alpha"));
    QCOMPARE(model.headerData(2, Qt::Vertical).toString(), QStringLiteral("gamma"));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("first"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("second"));

    const QModelIndex rounded = model.index(0, 0);
    QCOMPARE(model.data(rounded).toDouble(), 1.23457); // six display digits by default
    QCOMPARE(model.data(rounded, Qt::ToolTipRole).toDouble(), 1.23456789);
    // Blue marks a cell whose shown number differs from the one in the tool tip, here 1.23457
    // against 1.23456789. The exact 2.5 below stays black.
    QCOMPARE(model.data(rounded, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    const QModelIndex exact = model.index(1, 1);
    QCOMPARE(model.data(exact).toDouble(), 2.5);
    QCOMPARE(model.data(exact, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // beta/first was not set: the cell is empty, the tool tip still gives 0, and the colour is
    // black because both values are equal.
    const QModelIndex missing = model.index(1, 0);
    QCOMPARE(model.data(missing).toString(), QString());
    QCOMPARE(model.data(missing, Qt::ToolTipRole).toDouble(), 0.0);
    QCOMPARE(model.data(missing, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

    QSignalSpy changed(&model, &CLMatrixItemModel::modelDataChanged);
    // An edit of an empty cell has to reach the matrix, the cell and the signal. The two signal
    // arguments are the row, 1, and the column, 0.
    model.setRealMatrixElement(3.25, missing);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toLongLong(), 1LL);
    QCOMPARE(changed.at(0).at(1).toLongLong(), 0LL);
    double stored = 0;
    QCOMPARE(m.getMatrixElement("beta", "first", &stored), OrvaneNamespace::ewOk);
    QCOMPARE(stored, 3.25);
    QCOMPARE(model.data(missing).toDouble(), 3.25);
    // Starts at 9 to show that an unknown row name overwrites the variable with 0 and still
    // answers ewOk. The return code therefore does not tell a missing element from a zero.
    double unknown = 9;
    QCOMPARE(m.getMatrixElement("nobody", "first", &unknown), OrvaneNamespace::ewOk);
    QCOMPARE(unknown, 0.0);
}

void TestMatrix::integerMatrixShown()
{
    CLTestIntegerModel model;
    CLMapMatrix<long> m = integerMatrix();
    model.load(&m);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString());
    // The display hides a zero, but the tool tip spells it out.
    QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("0"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("123456"));
    QCOMPARE(model.data(model.index(1, 0), Qt::ToolTipRole).toString(), QStringLiteral("123456"));
    // Integers are not rounded, so the model gives no colour for them and the view's normal text
    // colour applies.
    QVERIFY(!model.data(model.index(1, 0), Qt::ForegroundRole).isValid());
    QSignalSpy changed(&model, &CLMatrixItemModel::modelDataChanged);
    // With false as last argument the cell changes silently. This call sets the table item
    // directly and does not pass through write(), so the matrix keeps its old element.
    model.setIntegerMatrixTableElement(-7, model.index(0, 0), false);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("-7"));
}

void TestMatrix::nullMatrixEmptiesTable()
{
    CLTestRealModel model;
    CLMapMatrix<double> m = realMatrix();
    model.load(&m);
    // The cast gives the null pointer its matrix type, which a bare nullptr does not carry. Rows
    // and columns of the earlier matrix have to disappear.
    model.createColumnsRowsFillHeadersForMatrix(static_cast<const CLMapMatrix<double>*>(nullptr));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    // Rows and columns without a single element set still produce a cell, empty to look at and 0
    // in the tool tip.
    CLMapMatrix<double> empty;
    empty.addRow("r");
    empty.addColumn("c");
    model.load(&empty);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString());
    QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toDouble(), 0.0);
}

// Two independent rules are tabulated. The text is empty for zero, for magnitudes below DBL_MIN
// and for NaN; the mark depends solely on whether the display and editor values differ.
void TestMatrix::precisionAndColour_data()
{
    QTest::addColumn<double>("display");
    QTest::addColumn<double>("editor");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<bool>("marked");
    QTest::newRow("zero") << 0.0 << 0.0 << QVariant(QString()) << false;
    // The cell looks empty like a true zero, so the mark is the sole hint that a tiny value of
    // 1e-20 is behind it.
    QTest::newRow("zero shown, editor not") << 0.0 << 1e-20 << QVariant(QString()) << true;
    QTest::newRow("equal") << 1.5 << 1.5 << QVariant(1.5) << false;
    QTest::newRow("rounded") << 1.23457 << 1.23456789 << QVariant(1.23457) << true;
    QTest::newRow("negative rounded") << -2.0 << -1.99999 << QVariant(-2.0) << true;
    // 1e-310 lies below DBL_MIN, about 2.2e-308, and is shown as nothing. Both values are equal,
    // hence no mark. The next row sets the limit: DBL_MIN itself is shown.
    QTest::newRow("below smallest normal") << 1e-310 << 1e-310 << QVariant(QString()) << false;
    QTest::newRow("smallest normal") << DBL_MIN << DBL_MIN << QVariant(DBL_MIN) << false;
    // NaN compares unequal even to itself, so the cell is marked although both values are NaN.
    QTest::newRow("not a number") << qQNaN() << qQNaN() << QVariant(QString()) << true;
}

void TestMatrix::precisionAndColour()
{
    QFETCH(double, display);
    QFETCH(double, editor);
    QFETCH(QVariant, shown);
    QFETCH(bool, marked);
    CLTestRealModel model;
    // A bare table with one cell is enough, because the values are set directly and no matrix is
    // involved.
    model.insertRows(0, 1);
    model.insertColumns(0, 1);
    QSignalSpy changed(&model, &CLMatrixItemModel::modelDataChanged);
    model.setRealMatrixTableElement(display, editor, model.index(0, 0), true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.data(model.index(0, 0)), shown);
    const double tip = model.data(model.index(0, 0), Qt::ToolTipRole).toDouble();
    // The second half is needed for NaN, for which tip == editor is false even when the tool tip
    // is right.
    QVERIFY(tip == editor || (std::isnan(tip) && std::isnan(editor)));
    QCOMPARE(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(),
             marked ? QColor(Qt::blue) : QColor(Qt::black));
}

// The user group counts if both precisions are present and usable. Otherwise it is skipped as a
// whole and the default group is read, where a missing or unusable entry is replaced by the
// built-in value on its own.
void TestMatrix::modelSettings_data()
{
    QTest::addColumn<SettingsMap>("settings");
    QTest::addColumn<int>("editorDigits");
    QTest::addColumn<int>("displayDigits");
    QTest::addColumn<QColor>("displayColor");
    QTest::addColumn<QColor>("hiddenColor");

    const QColor blue(Qt::blue), hidden(255, 115, 115, 180);
    QTest::newRow("absent") << SettingsMap() << 15 << 6 << blue << hidden;
    // Both user precisions are there, so the default precision of 3 is not looked at.
    QTest::newRow("user complete") << SettingsMap{{"user/TMatrixPrecision", 9},
                                                  {"user/TMatrixDisplayPrecision", 4},
                                                  {"user/DisplayParameterColor", QColor(Qt::red)},
                                                  {"default/TMatrixPrecision", 3}}
                                   << 9 << 4 << QColor(Qt::red) << hidden;
    // The display precision is missing in the user group, so its 9 and its red are dropped as
    // well. The result is 12 and 5 from the default group, with blue built in because that group
    // names no display colour.
    QTest::newRow("user partial, default complete")
        << SettingsMap{{"user/TMatrixPrecision", 9},
                       {"user/DisplayParameterColor", QColor(Qt::red)},
                       {"default/TMatrixPrecision", 12},
                       {"default/TMatrixDisplayPrecision", 5},
                       {"default/HiddenParameterColor", QColor(Qt::green)}}
        << 12 << 5 << blue << QColor(Qt::green);
    // Neither group is complete. The user's 4 is ignored, the default group supplies 3 for the
    // display, and the editor digits fall back to 15.
    QTest::newRow("user partial, default partial")
        << SettingsMap{{"user/TMatrixDisplayPrecision", 4}, {"default/TMatrixDisplayPrecision", 3}} << 15 << 3
        << blue << hidden;
    // The -1 disqualifies the user group although its 4 is usable. In the default group 0 and
    // "many" are both rejected, which leaves 15 and 6.
    QTest::newRow("unusable numbers") << SettingsMap{{"user/TMatrixPrecision", -1},
                                                     {"user/TMatrixDisplayPrecision", 4},
                                                     {"default/TMatrixPrecision", 0},
                                                     {"default/TMatrixDisplayPrecision", "many"}}
                                      << 15 << 6 << blue << hidden;
    // A bad colour does not disqualify the group: 9 and 4 stay, and the colour alone falls back to
    // blue.
    QTest::newRow("unusable colour") << SettingsMap{{"user/TMatrixPrecision", 9},
                                                    {"user/TMatrixDisplayPrecision", 4},
                                                    {"user/DisplayParameterColor", "no colour"}}
                                     << 9 << 4 << blue << hidden;
    QTest::newRow("colour as text") << SettingsMap{{"user/TMatrixPrecision", 9},
                                                   {"user/TMatrixDisplayPrecision", 4},
                                                   {"user/DisplayParameterColor", "#00ff00"}}
                                    << 9 << 4 << QColor(Qt::green) << hidden;
}

void TestMatrix::modelSettings()
{
    QFETCH(SettingsMap, settings);
    QFETCH(int, editorDigits);
    QFETCH(int, displayDigits);
    QFETCH(QColor, displayColor);
    QFETCH(QColor, hiddenColor);
    // The store has to be filled before the model is constructed, since the values are compared
    // right after construction with no load in between.
    writeSettings(settings);
    CLTestRealModel model;
    QCOMPARE(model.editorDigits(), editorDigits);
    QCOMPARE(model.displayDigits(), displayDigits);
    QCOMPARE(model.displayColor(), displayColor);
    QCOMPARE(model.hiddenColor(), hiddenColor);
    // No data row sets these two colours, so the built-in ones are expected throughout.
    QCOMPARE(model.decorrelatedColor(), QColor(0, 255, 130, 180));
    QCOMPARE(model.unitColor(), QColor(0, 130, 255, 180));
    // Reading never writes: the store holds what it held.
    QCOMPARE(editorSettings().allKeys().size(), settings.size());
}

// Here the user group needs both precision and format to count. The stored format number 1 stands
// for SCI and 3 for FIX, as the expectations show, and ENG is the built-in choice.
void TestMatrix::delegateSettings_data()
{
    QTest::addColumn<SettingsMap>("settings");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("autoReformat");
    QTest::addColumn<bool>("precisionCheck");
    QTest::addColumn<bool>("separators");

    QTest::newRow("absent") << SettingsMap() << 15 << int(CLDoubleSpinBox::ENG) << false << true << true;
    QTest::newRow("user complete") << SettingsMap{{"user/TMatrixPrecision", 7},
                                                  {"user/TMatrixFormat", 3},
                                                  {"user/AutoMatrixElementValueFormatOnSpot", true},
                                                  {"user/CheckMatrixElementPrecisionOnSpot", false},
                                                  {"user/UseThousandSeparatorsInMatrixElements", false}}
                                   << 7 << int(CLDoubleSpinBox::FIX) << true << false << false;
    // Without a format the whole user group is skipped, including its
    // AutoMatrixElementValueFormatOnSpot, so the expected value is the built-in false and not the
    // user's true.
    QTest::newRow("format missing in user") << SettingsMap{{"user/TMatrixPrecision", 7},
                                                           {"user/AutoMatrixElementValueFormatOnSpot", true},
                                                           {"default/TMatrixPrecision", 10},
                                                           {"default/TMatrixFormat", 1}}
                                            << 10 << int(CLDoubleSpinBox::SCI) << false << true << true;
    QTest::newRow("format missing everywhere") << SettingsMap{{"user/TMatrixPrecision", 7},
                                                              {"default/TMatrixPrecision", 10}}
                                               << 10 << int(CLDoubleSpinBox::ENG) << false << true << true;
    // The user's format 1 is dropped with its incomplete group; FIX comes from the default group's
    // 3, and the precision that is missing there becomes 15.
    QTest::newRow("precision missing everywhere") << SettingsMap{{"user/TMatrixFormat", 1},
                                                                 {"default/TMatrixFormat", 3}}
                                                  << 15 << int(CLDoubleSpinBox::FIX) << false << true << true;
    // 9 is no valid format and spoils the user group, so its usable precision 7 is not taken
    // either.
    QTest::newRow("format out of range") << SettingsMap{{"user/TMatrixPrecision", 7}, {"user/TMatrixFormat", 9}}
                                         << 15 << int(CLDoubleSpinBox::ENG) << false << true << true;
}

void TestMatrix::delegateSettings()
{
    QFETCH(SettingsMap, settings);
    QFETCH(int, precision);
    QFETCH(int, format);
    QFETCH(bool, autoReformat);
    QFETCH(bool, precisionCheck);
    QFETCH(bool, separators);
    writeSettings(settings);
    CLTestRealView view;
    CLMapMatrix<double> m = realMatrix();
    view.show(&m);
    auto* delegate = qobject_cast<CLMatrixTableItemDelegate*>(view.itemDelegate());
    QVERIFY(delegate);
    // The spy is connected before createEditor(), because the signal is sent while the editor is
    // being created.
    QSignalSpy formats(&view, &CLMatrixTableView::spinboxFormatUpdated);
    QWidget parent;
    // The editor has both a parent widget and a unique_ptr. It is declared after the parent and so
    // destroyed first, which removes it from the parent's children before the parent deletes
    // those.
    std::unique_ptr<QWidget> editor(delegate->createEditor(&parent, view.options(), view.model()->index(0, 0)));
    auto* box = qobject_cast<CLDoubleSpinBox*>(editor.get());
    QVERIFY(box);
    QCOMPARE(formats.count(), 1);
    QCOMPARE(formats.at(0).at(0).value<QWidget*>(), box);
    QCOMPARE(box->precision(), precision);
    QCOMPARE(int(box->numberRepresentationFormat()), format);
    QCOMPARE(box->autoReformat(), autoReformat);
    QCOMPARE(box->validatePrecisionEnabled(), precisionCheck);
    QCOMPARE(box->thousandSeparatorEnabled(), separators);
    QVERIFY(!box->findChild<QLineEdit*>()->text().isEmpty());
    QVERIFY(box->width() >= 100);
}

void TestMatrix::openAndLeaveKeepsElement_data()
{
    QTest::addColumn<SettingsMap>("settings");
    QTest::newRow("absent") << SettingsMap();
    QTest::newRow("partly present") << SettingsMap{{"user/TMatrixPrecision", 9}, {"user/TMatrixFormat", 1}};
    QTest::newRow("present") << SettingsMap{{"user/TMatrixPrecision", 9},
                                            {"user/TMatrixDisplayPrecision", 3},
                                            {"user/TMatrixFormat", 1}};
}

// Opens a cell, presses Return without typing and expects the matrix to equal a copy taken before.
// This guards against a commit writing back the rounded display value.
void TestMatrix::openAndLeaveKeepsElement()
{
    QFETCH(SettingsMap, settings);
    writeSettings(settings);
    CLTestRealView view;
    CLMapMatrix<double> m = realMatrix();
    view.show(&m);
    showActive(view);
    const CLMapMatrix<double> before = m;
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = view.model()->index(row, 0);
        view.setCurrentIndex(index);
        view.edit(index);
        // The QPointer turns null when the view deletes the editor, which happens later in the
        // event loop; the QTRY_VERIFY below waits for that.
        QPointer<CLDoubleSpinBox> box = view.viewport()->findChild<CLDoubleSpinBox*>();
        QVERIFY(box);
        // The editor must start from the precise value. With a precision of 9 the nine digits of
        // 1.23456789 just fit, while starting from the displayed 1.23457 would lose digits on
        // Return.
        QCOMPARE(box->value(), view.model()->data(index, Qt::ToolTipRole).toDouble());
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!box);
    }
    QVERIFY(m == before);
    // One write per row proves that Return did commit, so the matrix is unchanged because equal
    // values were stored and not because nothing happened.
    QCOMPARE(view.Model->Writes, 3);

    CLTestIntegerView integers;
    CLMapMatrix<long> n = integerMatrix();
    integers.show(&n);
    showActive(integers);
    const CLMapMatrix<long> integersBefore = n;
    const QModelIndex index = integers.model()->index(1, 0);
    integers.setCurrentIndex(index);
    integers.edit(index);
    QPointer<QSpinBox> spin = integers.viewport()->findChild<QSpinBox*>();
    QVERIFY(spin);
    QCOMPARE(spin->value(), 123456);
    QTest::keyClick(spin, Qt::Key_Return);
    QTRY_VERIFY(!spin);
    QVERIFY(n == integersBefore);
}

void TestMatrix::realEdit()
{
    CLTestRealView view;
    CLMapMatrix<double> m = realMatrix();
    view.show(&m);
    showActive(view);
    QSignalSpy valueChanged(&view, &CLMatrixTableView::matrixValueChanged);
    QSignalSpy memo(&view, &CLMatrixTableView::invalidMemo);
    // beta/first is unset, so the edit turns an empty cell into a filled one.
    const QModelIndex index = view.model()->index(1, 0);
    const int widthBefore = view.columnWidth(0);
    view.setCurrentIndex(index);
    view.edit(index);
    QPointer<CLDoubleSpinBox> box = view.viewport()->findChild<CLDoubleSpinBox*>();
    QVERIFY(box);
    // Waits until the editor has the keyboard focus before typing starts.
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(box->geometry().width() >= 100);
    QTest::keyClicks(box, QStringLiteral("-123456.789012"));
    QVERIFY(!memo.isEmpty());
    // The last message is empty once the complete number stands in the editor.
    QCOMPARE(memo.last().at(0).toString(), QString());
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(!box);
    double stored = 0;
    m.getMatrixElement("beta", "first", &stored);
    QCOMPARE(stored, -123456.789012);
    // Six digits turn -123456.789012 into -123457 in the cell. The twelve typed digits fit into
    // the editor's 15, so matrix and tool tip keep the number as typed.
    QCOMPARE(view.model()->data(index).toDouble(), -123457.0);
    QCOMPARE(view.model()->data(index, Qt::ToolTipRole).toDouble(), -123456.789012);
    QCOMPARE(valueChanged.count(), 1);
    QVERIFY(view.columnWidth(0) >= widthBefore);
    // The column has to make room for the new text without a resize command from the user, and the
    // line before demands that it does not become narrower.
    QVERIFY(view.columnWidth(0) >= view.itemDelegate()->sizeHint(view.options(), index).width());

    QSignalSpy ignored(&view, &CLMatrixTableView::matrixValueChanged);
    // A negative row belongs to no cell, so the view must not report a changed value.
    view.onModelDataChanged(-1, 0);
    QCOMPARE(ignored.count(), 0);
}

void TestMatrix::integerEdit()
{
    CLTestIntegerView view;
    CLMapMatrix<long> m = integerMatrix();
    view.show(&m);
    showActive(view);
    const QModelIndex index = view.model()->index(0, 0);
    view.setCurrentIndex(index);
    view.edit(index);
    QPointer<QSpinBox> spin = view.viewport()->findChild<QSpinBox*>();
    QVERIFY(spin);
    // The range is symmetric: its lower end is one above the smallest 32-bit int. The test then
    // commits that lower end to show that the limit itself passes through unchanged.
    QCOMPARE(spin->minimum(), -2147483647);
    QCOMPARE(spin->maximum(), 2147483647);
    QVERIFY(spin->geometry().width() >= 100);
    spin->setValue(-2147483647);
    QTest::keyClick(spin, Qt::Key_Return);
    QTRY_VERIFY(!spin);
    long stored = 0;
    m.getMatrixElement("one", "c", &stored);
    QCOMPARE(stored, -2147483647L);
    QCOMPARE(view.model()->data(index).toString(), QStringLiteral("-2147483647"));

    // An element beyond the editor's range is clamped into it, never wrapped around.
    view.Model->setIntegerMatrixTableElement(5000000000L, index, false);
    view.edit(index);
    spin = view.viewport()->findChild<QSpinBox*>();
    QVERIFY(spin);
    // 5000000000 becomes the upper limit. Cut to 32 bits it would have shown 705032704, a
    // plausible but wrong number.
    QCOMPARE(spin->value(), 2147483647);
}

// Fills menus without opening them, so nothing blocks. The texts also fix the order of the
// entries, which the positions 1 and 2 below rely on.
void TestMatrix::contextMenus()
{
    CLTestIntegerView integers;
    QMenu integerMenu;
    integers.addActionsToMenu(integerMenu, QPoint());
    QStringList texts;
    for (QAction* a : integerMenu.actions())
        texts << a->text();
    // An integer matrix has no digits to choose, so the precision entry is missing here.
    QCOMPARE(texts, QStringList({"&Resize Columns", "&Vertical Labels in horizontal header"}));

    CLTestRealView reals;
    QMenu realMenu;
    reals.addActionsToMenu(realMenu, QPoint());
    texts.clear();
    for (QAction* a : realMenu.actions())
        texts << a->text();
    QCOMPARE(texts, QStringList({"&Resize Columns", "Set &Precisions", "&Vertical Labels in horizontal header"}));
    QVERIFY(realMenu.actions().at(2)->isCheckable());
    // Rotated labels are the initial state, so the entry starts checked.
    QVERIFY(realMenu.actions().at(2)->isChecked());
    QSignalSpy precision(&reals, &CLMatrixTableView::pleaseChangePrecision);
    // The view does not change the precision itself; it asks for the change by a signal.
    realMenu.actions().at(1)->trigger();
    QCOMPARE(precision.count(), 1);
    QCOMPARE(reals.contextMenuPolicy(), Qt::CustomContextMenu);
}

// Read-only acts in two places: the viewport is disabled, and the delegate refuses to create an
// editor even when asked directly. The integer delegate is checked separately because it is
// another class.
void TestMatrix::readOnlyView()
{
    CLTestRealView view;
    CLMapMatrix<double> m = realMatrix();
    view.show(&m);
    view.setReadOnly(true);
    QVERIFY(view.readOnly());
    QVERIFY(!view.viewport()->isEnabled());
    QWidget parent;
    QVERIFY(!view.itemDelegate()->createEditor(&parent, view.options(), view.model()->index(0, 0)));
    view.setReadOnly(false);
    QVERIFY(view.viewport()->isEnabled());

    CLTestIntegerView integers;
    CLMapMatrix<long> n = integerMatrix();
    integers.show(&n);
    integers.setReadOnly(true);
    QVERIFY(!integers.itemDelegate()->createEditor(&parent, integers.options(), integers.model()->index(0, 0)));
}

void TestMatrix::sizeHintForColumn()
{
    CLTestRealView view;
    // Without columns there is nothing to measure, and -1 says so. The same answer is expected
    // again after clearTable().
    QCOMPARE(view.sizeHintForColumn(0), -1);
    CLMapMatrix<double> m = realMatrix();
    view.show(&m);
    int widest = 0;
    for (int row = 0; row < 3; ++row)
        widest = std::max(widest, view.itemDelegate()->sizeHint(view.options(), view.model()->index(row, 0)).width());
    view.setShowGrid(true);
    // The extra pixel is the grid line. Without a grid the widest cell alone decides.
    QCOMPARE(view.sizeHintForColumn(0), widest + 1);
    view.setShowGrid(false);
    QCOMPARE(view.sizeHintForColumn(0), widest);
    view.clearTable();
    QCOMPARE(view.sizeHintForColumn(0), -1);
}

void TestMatrix::verticalLabels()
{
    CLTestRealView view;
    // One short row and one long column name, so that the column width is governed by the header
    // and changes visibly with the direction of the label.
    CLMapMatrix<double> m;
    m.addRow("r");
    m.addColumn("a rather long column name");
    view.show(&m);
    QVERIFY(qobject_cast<CLVerticalLabelStyle*>(view.horizontalHeader()->style()));
    QCOMPARE(view.horizontalHeader()->style()->objectName(), QStringLiteral("CommonVertLabel"));
    // The two headers carry different styles; row names stay horizontal.
    QVERIFY(!qobject_cast<CLVerticalLabelStyle*>(view.verticalHeader()->style()));
    const int rotatedWidth = view.columnWidth(0);

    QAction* action = nullptr;
    QMenu menu;
    view.addActionsToMenu(menu, QPoint());
    // The label entry is the last one in the menu, as contextMenus() fixes.
    action = menu.actions().last();
    action->setChecked(false);
    QVERIFY(!qobject_cast<CLVerticalLabelStyle*>(view.horizontalHeader()->style()));
    QVERIFY(view.columnWidth(0) > rotatedWidth); // resized to the horizontal name
    action->setChecked(true);
    QVERIFY(qobject_cast<CLVerticalLabelStyle*>(view.horizontalHeader()->style()));
    // Switching back must restore the exact width, so that repeated toggling does not make the
    // column grow.
    QCOMPARE(view.columnWidth(0), rotatedWidth);

    CLVerticalLabelStyle style;
    QStyleOptionHeader header;
    header.text = QStringLiteral("a rather long column name");
    header.fontMetrics = view.fontMetrics();
    // The style is asked directly, without a widget. A rotated long text needs more height than
    // width.
    const QSize size = style.sizeFromContents(QStyle::CT_HeaderSection, &header, QSize(1, 1), nullptr);
    QVERIFY(size.height() > size.width());
    // A plain QStyleOption is no header option and has no text to measure, so the given size of 3
    // by 4 has to come back unchanged.
    QStyleOption plain;
    QCOMPARE(style.sizeFromContents(QStyle::CT_HeaderSection, &plain, QSize(3, 4), nullptr), QSize(3, 4));
}

void TestMatrix::headerSizeHint()
{
    // A header without a model has no sections and must answer an empty size.
    CLTransformHeader lonely(Qt::Horizontal);
    QCOMPARE(lonely.sizeHint(), QSize(0, 0));
    CLTestRealView view;
    CLMapMatrix<double> m;
    m.addRow("r");
    m.addColumn("short");
    m.addColumn("a rather long column name");
    view.show(&m);
    const QSize hint = view.horizontalHeader()->sizeHint();
    QVERIFY(hint.height() > hint.width()); // as high as the tallest rotated label
}

// This macro creates the QApplication that the widgets in these tests need.
QTEST_MAIN(TestMatrix)
#include "tst_matrix.moc"
