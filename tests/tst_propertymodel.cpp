// The property type editor's item model: its row tree, the component summaries and the edits of
// names, types, index ranges and component numbers, checked against the core after each edit.

#include "CoreEditCheck.h"
#include "ModalAnswerer.h"
#include "PropertyEditorFixture.h"
#include "ProtoPropertyItemModel.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace OrvaneNamespace;
// Shorthand for the enumerators and code lookups of CLProtoProperty, which the data tables below
// spell out many times.
typedef CLProtoProperty P;

// Lets a QVariant hold a std::string, which renameProperty() needs to read the recorded signal
// arguments with value<std::string>(). The declaration has to stand before the first such use.
Q_DECLARE_METATYPE(std::string)

class TestPropertyModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rowTree_data();
    void rowTree();
    void sizePropertyHasNoSizeNameRow();
    void summaries_data();
    void summaries();
    void disabledIfRows();
    void unboundModelIsEmpty();
    void componentValueEdits_data();
    void componentValueEdits();
    void oneValueEditTouchesOneComponent();
    void gridParameterSignals();
    void layoutEdits_data();
    void layoutEdits();
    void layoutChangeRelaysRows();
    void renameProperty();
    void renameRefusals_data();
    void renameRefusals();
    void renameComponent();
    void notesAndUrl();
    void freeTextCells_data();
    void freeTextCells();
    void buddies();

private:
    // Binds the model to a property of the root object type. Properties of another object type,
    // such as those of Level, are bound by calling the model directly, because the owner is then a
    // different object.
    void show(CLProtoProperty* p);
    QModelIndex top(const QString& label) const;
    // Asks the view, not the model: the model merely requests hiding through a signal, and init()
    // wires that signal to the view. rowTree() compares the full label list before it asks here,
    // so a label that is missing shows up there first.
    bool hidden(const QString& label) const { return View->isRowHidden(top(label).row(), QModelIndex()); }
    QStringList topLabels() const;

    // Declared first and so destroyed last: the model, the view and the tester may still look at
    // the fixture's repository while they go away.
    CLPropertyEditorFixture F;
    std::unique_ptr<CLProtoPropertyItemModel> Model;
    std::unique_ptr<QTreeView> View;
    std::unique_ptr<QAbstractItemModelTester> Tester;
};

// QtTest runs this before each test function and again before each data row, so edits made in one
// row cannot leak into the next.
void TestPropertyModel::init()
{
    // QSignalSpy looks up the argument types of a signal at run time. Unless the type is
    // registered, it cannot record the string arguments of propertyNameChanged.
    qRegisterMetaType<std::string>("std::string");
    QVERIFY(F.load());
    Model = std::make_unique<CLProtoPropertyItemModel>(0, 0, nullptr);
    // Listens to the model for the whole test and checks its indexes and row signals for
    // consistency at each change. In QtTest mode a violation fails the running test function, even
    // where that function makes no such check itself.
    Tester = std::make_unique<QAbstractItemModelTester>(Model.get(),
                                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    View = std::make_unique<QTreeView>();
    View->setModel(Model.get());
    // This must be connected before the first show(): the model asks for hidden rows while it
    // builds its tree, and requests sent earlier would be lost. The arguments are row, parent and
    // hide, in the order that setRowHidden takes them.
    connect(Model.get(), &CLProtoPropertyItemModel::pleaseSetRowHidden, View.get(), &QTreeView::setRowHidden);
}

// Takes things down from the outside in. The view and the tester refer to the model without owning
// it, so they go first; the model goes before the repositories whose property it is bound to.
void TestPropertyModel::cleanup()
{
    View.reset();
    Tester.reset();
    Model.reset();
    F.Repo.reset();
    F.Units.reset();
}

void TestPropertyModel::show(CLProtoProperty* p)
{
    // The arguments are the property, the object type that holds it, the model and the repository.
    // Binding builds the rows anew, so indexes taken before this call must be fetched again.
    Model->setProtoPropertyObjectModelRepository(p, F.root(), F.oscillator(), F.Repo.get());
}

// Finds a top-level row by the text in its label column and returns that column's index. Where two
// rows had the same label the first would win.
QModelIndex TestPropertyModel::top(const QString& label) const
{
    for (int r = 0; r < Model->rowCount(); ++r)
        if (Model->index(r, 0).data().toString() == label)
            return Model->index(r, 0);
    // An invalid index is the answer for a label that is not there. sizePropertyHasNoSizeNameRow()
    // relies on this to show that a row is absent and not just hidden.
    return QModelIndex();
}

// Includes hidden rows, since it reads the model and not the view.
QStringList TestPropertyModel::topLabels() const
{
    QStringList l;
    for (int r = 0; r < Model->rowCount(); ++r)
        l << Model->index(r, 0).data().toString();
    return l;
}

// The component count is the product of the index ranges, doubled for complex types: complex
// double with range 3 gives 3 * 2 = 6. A product of one is entered as 0, as a single component is
// shown under "Default Value" without a component level.
void TestPropertyModel::rowTree_data()
{
    QTest::addColumn<int>("numberType");
    QTest::addColumn<int>("structure");
    QTest::addColumn<QList<int>>("ranges");
    QTest::addColumn<bool>("sizeHidden");
    QTest::addColumn<bool>("rangesHidden");
    QTest::addColumn<bool>("switchesHidden");
    QTest::addColumn<int>("components"); // 0: "Default Value"
    const QList<int> none, one{1}, three{3}, twoTwo{2, 2}, twoThree{2, 3}, three2{2, 2, 2};
    QTest::newRow("double scalar") << int(P::ntDouble) << int(P::stScalar) << none << true << true << true << 0;
    QTest::newRow("undefined") << int(P::ntUndefined) << int(P::stUndefined) << none << true << true << true << 0;
    QTest::newRow("int scalar") << int(P::ntInt) << int(P::stScalar) << none << true << true << false << 0;
    QTest::newRow("long scalar") << int(P::ntLong) << int(P::stScalar) << none << true << true << false << 0;
    QTest::newRow("float vector") << int(P::ntFloat) << int(P::stVector) << three << true << false << true << 3;
    // One integer component is what makes switch states possible, not the scalar structure: a
    // vector of length one still shows the row, while the vector of three below hides it.
    QTest::newRow("int vector of one") << int(P::ntInt) << int(P::stVector) << one << true << false << false << 0;
    QTest::newRow("int vector") << int(P::ntInt) << int(P::stVector) << three << true << false << true << 3;
    QTest::newRow("long double matrix") << int(P::ntLongDouble) << int(P::stMatrix) << twoTwo << true << false
                                        << true << 4;
    QTest::newRow("complex int scalar") << int(P::ntComplexInt) << int(P::stScalar) << none << true << true << true
                                        << 2;
    QTest::newRow("complex double vector") << int(P::ntComplexDouble) << int(P::stVector) << three << true << false
                                           << true << 6;
    // Array structures also show the size row. The ranges 2 and 3 give 2 * 3 = 6 components, and
    // long is not complex, so nothing is doubled.
    QTest::newRow("long array of vectors") << int(P::ntLong) << int(P::stArrayOfVector) << twoThree << false
                                           << false << true << 6;
    // Three ranges of 2 make 8 elements, and a real and an imaginary part for each make 16
    // components.
    QTest::newRow("complex float array of matrices") << int(P::ntComplexFloat) << int(P::stArrayOfMatrix) << three2
                                                     << false << false << true << 16;
    QTest::newRow("int variable-sized array") << int(P::ntInt) << int(P::stVarSizedArray) << one << false << false
                                              << false << 0;
    // The range is 1, yet the complex type gives two components, so this row has a "Components"
    // section and hides the switch states, unlike the int array above.
    QTest::newRow("complex long double variable-sized array")
        << int(P::ntComplexLongDouble) << int(P::stVarSizedArray) << one << false << false << true << 2;
}

// Builds a property of the given type and compares the complete tree with the table: the labels
// and their order first, then which rows the view hides, then the children of the ranges and of
// the components.
void TestPropertyModel::rowTree()
{
    QFETCH(int, numberType);
    QFETCH(int, structure);
    QFETCH(QList<int>, ranges);
    QFETCH(bool, sizeHidden);
    QFETCH(bool, rangesHidden);
    QFETCH(bool, switchesHidden);
    QFETCH(int, components);
    // The fixture takes the ranges as a vector of long, whereas the table holds them as a QList of
    // int that QFETCH can hand out.
    std::vector<long> r(ranges.begin(), ranges.end());
    CLProtoProperty* p = F.addProperty("Probe", numberType, structure, r);
    QCOMPARE(p->NumberType, numberType);
    show(p);
    QCOMPARE(Model->columnCount(), 2);
    QCOMPARE(Model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Property"));
    QCOMPARE(Model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    const QString section = components ? QStringLiteral("Components") : QStringLiteral("Default Value");
    // The list is the same for each row of the table apart from the section name, because rows
    // that do not apply are hidden and not left out. That keeps row numbers steady. The last label
    // carries the name of the owning object type, here `scheme'.
    QCOMPARE(topLabels(), (QStringList{"Name", "Number type", "Structure type", "IndexRanges Size", "IndexRanges",
                                       section, "Notes", "Url fragment", "Constant", "Calibration constant",
                                       "Internal", "Used as unit", "Grid (or related) parameter", "Size property",
                                       "Size property name", "Switch states", "Is dependent variable switch",
                                       "Is independent variable switch", "Size is influenced by the free/fix state",
                                       "To be used in future versions", "Disabled if switch is in state",
                                       "Disabled if switch in root is in state", "Disabled if `scheme' has as child"}));
    // The cells show the type's name, while the property stores a code that indexes these name
    // tables.
    QCOMPARE(Model->NumberTypeIndex.data().toString(), QString::fromStdString(NumberTypesX[numberType]));
    QCOMPARE(Model->StructureTypeIndex.data().toString(), QString::fromStdString(StrucTypesX[structure]));
    QCOMPARE(hidden("IndexRanges Size"), sizeHidden);
    QCOMPARE(hidden("IndexRanges"), rangesHidden);
    QCOMPARE(hidden("Switch states"), switchesHidden);
    // Without switch states the two switch-role rows are hidden whatever the type.
    QVERIFY(hidden("Is dependent variable switch"));
    QVERIFY(hidden("Is independent variable switch"));
    QVERIFY(hidden("Size property"));
    QVERIFY(hidden("Size property name"));
    QVERIFY(!hidden("Notes"));
    // The size cell holds the number of ranges even while its row is hidden, so it is 0 for a
    // scalar.
    QCOMPARE(Model->IndexRangesSizeIndex.data().toLongLong(), qlonglong(ranges.size()));
    const QModelIndex rangesRow = top("IndexRanges");
    QCOMPARE(Model->rowCount(rangesRow), ranges.size());
    for (int i = 0; i < ranges.size(); ++i) {
        QCOMPARE(Model->index(i, 0, rangesRow).data().toString(), QStringLiteral("IndexRange[%1]").arg(i));
        QCOMPARE(Model->index(i, 1, rangesRow).data().toLongLong(), qlonglong(ranges[i]));
    }
    // Just one of the two indexes is valid at a time, and the other code below uses that to tell a
    // single component from several.
    QCOMPARE(Model->ValueIndex.isValid(), components == 0);
    QCOMPARE(Model->ComponentsIndex.isValid(), components != 0);
    if (components) {
        QCOMPARE(Model->rowCount(Model->ComponentsIndex), components);
        const std::vector<std::string> names = p->componentNamesInOrder();
        for (int i = 0; i < components; ++i) {
            const QModelIndex c = Model->index(i, 0, Model->ComponentsIndex);
            QCOMPARE(c.data().toString(), QString::fromStdString(names[std::size_t(i)]));
            // The six rows are value, minimum, maximum, magnitude, resolution and unit, in that
            // order. Other tests use the positions directly: 0 to 4 for the numbers and 5 for the
            // unit.
            QCOMPARE(Model->rowCount(c), 6);
        }
        QVERIFY(Model->UnitsRootIndex.isValid());
        // One index serves the unit rows of several components, and after a build it stays at the
        // last one. With six components its parent is row 5.
        QCOMPARE(Model->UnitsRootIndex.parent().row(), components - 1);
    } else {
        QCOMPARE(Model->rowCount(Model->ValueIndex), 6);
    }
}

// A size property cannot itself have a size property, so its "Size property name" row is left out
// entirely and the rows after it move up by one.
void TestPropertyModel::sizePropertyHasNoSizeNameRow()
{
    CLProtoProperty* p = F.property("NumberOfLevels");
    QVERIFY(p->isSizeProperty());
    show(p);
    QVERIFY(!top("Size property name").isValid());
    QVERIFY(!Model->SizePropertyNameIndex.isValid());
    // Counting from "Name" at 0, "Size property name" would be row 14 and "Switch states" row 15.
    // Without the former, the switches take row 14.
    QCOMPARE(Model->SwitchesIndex.row(), 14);
    QVERIFY(hidden("Size property"));
    // Rebinding the same model to an array that has a size property must bring the row back and
    // put its index right again.
    show(F.property("Spectrum"));
    QCOMPARE(Model->SwitchesIndex.row(), 15);
    QCOMPARE(Model->SizePropertyNameIndex.data().toString(), QStringLiteral("NumberOfLevels"));
}

// A summary reads value with unit symbol, minimum, maximum, magnitude, resolution. The symbol of a
// dimensionless unit, "1", appears in the unit cell but is left out of the summary, where "2.5 1"
// would be misread.
void TestPropertyModel::summaries_data()
{
    QTest::addColumn<int>("numberType");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("unitCell");
    QTest::newRow("metre") << int(P::ntDouble) << 2.5 << "Length" << "metre" << "[2.5 m, 0, 10, 1, 0.01]" << "m";
    QTest::newRow("no unit") << int(P::ntDouble) << 2.5 << "" << "" << "[2.5, 0, 10, 1, 0.01]" << "";
    QTest::newRow("dimensionless") << int(P::ntDouble) << 2.5 << "Dimensionless" << "one"
                                   << "[2.5, 0, 10, 1, 0.01]" << "1";
    // Reals are written with six significant digits, so 1234567 becomes 1.23457e+06. The integer
    // row below has the same number and keeps its digits.
    QTest::newRow("large real") << int(P::ntDouble) << 1234567.0 << "" << "" << "[1.23457e+06, 0, 1e+07, 1, 0.01]"
                                << "";
    QTest::newRow("large integer") << int(P::ntLong) << 1234567.0 << "" << "" << "[1234567, 0, 10000000, 1, 0]"
                                   << "";
}

void TestPropertyModel::summaries()
{
    QFETCH(int, numberType);
    QFETCH(double, value);
    QFETCH(QString, group);
    QFETCH(QString, unit);
    QFETCH(QString, summary);
    QFETCH(QString, unitCell);
    CLProtoProperty* p = F.addProperty("Probe", numberType, P::stScalar, {});
    // Decides which of the two number lists the property uses. The same flag picks the list to
    // fill here and the conversion for the last comparison.
    const bool integer = p->isIntegerOrReal();
    // Keeps the value within its own limits: 1234567 gets a maximum of 10000000, and 2.5 gets 10.
    const double maximum = value > 100 ? 1e7 : 10;
    if (integer) {
        p->Integer = {long(value)};
        p->Minimum.Integer = {0};
        p->Maximum.Integer = {long(maximum)};
        p->Magnitude.Integer = {1};
        p->Resolution.Integer = {0};
    } else {
        p->Real = {value};
        p->Minimum.Real = {0};
        p->Maximum.Real = {maximum};
        p->Magnitude.Real = {1};
        p->Resolution.Real = {0.01};
    }
    // The unit has to be set before show(), since the unit rows are made when the property is
    // bound.
    if (!group.isEmpty())
        F.setUnit(p, group.toStdString(), unit.toStdString());
    // Started before show() so that it catches the hide requests sent during the build.
    QSignalSpy hides(Model.get(), &CLProtoPropertyItemModel::pleaseSetRowHidden);
    show(p);
    const QModelIndex summaryCell = Model->ValueIndex.sibling(Model->ValueIndex.row(), 1);
    QCOMPARE(summaryCell.data().toString(), summary);
    // Besides the joined text the cell keeps its parts as a list. componentValueEdits() reads
    // single numbers from that list by position.
    QCOMPARE(summaryCell.data(Qt::UserRole).toStringList().size(), 6);
    const QModelIndex unitRow = Model->index(5, 0, Model->ValueIndex);
    QCOMPARE(unitRow.data().toString(), QStringLiteral("Unit"));
    QCOMPARE(unitRow.sibling(5, 1).data().toString(), unitCell);
    // With a unit there are five rows below: group, unit and three more that apply just to units
    // with prefixes. Without a unit there are none.
    QCOMPARE(Model->rowCount(unitRow), group.isEmpty() ? 0 : 5);
    if (!group.isEmpty()) {
        QCOMPARE(Model->index(0, 1, unitRow).data().toString(), group);
        QCOMPARE(Model->index(1, 1, unitRow).data().toString(), unit);
        // metre takes prefixes, one does not.
        QCOMPARE(View->isRowHidden(2, unitRow), unit == "one");
        // The rows were made just now, and still the view is told both ways: another view may hide
        // those places from an earlier unit.
        QStringList unitRowRequests;
        // The build also sends requests for top-level rows, so the ones for this unit row are
        // picked out by their parent argument.
        for (const QList<QVariant>& request : hides)
            if (request.at(1).value<QModelIndex>() == unitRow)
                unitRowRequests << QStringLiteral("%1 %2").arg(request.at(0).toInt()).arg(request.at(2).toBool() ? "true" : "false");
        const QString hide = unit == "one" ? "true" : "false";
        // For metre this is "2 false", "3 false", "4 false", and for one it is the same with
        // "true". Leaving out the "false" requests as needless would fail here.
        QCOMPARE(unitRowRequests, (QStringList{"2 " + hide, "3 " + hide, "4 " + hide}));
    }
    const QVariant number = Model->index(0, 1, Model->ValueIndex).data();
    if (integer)
        QCOMPARE(number.toLongLong(), qlonglong(value));
    else
        QCOMPARE(number.toDouble(), value);
}

// Covers the three "Disabled if" sections: names and states of switches, the child object types,
// and which of the sections the model asks the view to expand.
void TestPropertyModel::disabledIfRows()
{
    CLProtoProperty* e = F.oscillator()->objectType("Level")->protoProperty("Energy");
    e->DisabledIfRootSwitchIsInState.emplace("Mode", 0);
    // No switch of this name exists in the model, so there is no state name to look up for the
    // value 7.
    e->DisabledIfRootSwitchIsInState.emplace("Unknown", 7);
    // The spy has to exist before the property is bound, because the expand requests come from the
    // build.
    QSignalSpy expands(Model.get(), &CLProtoPropertyItemModel::pleaseExpand);
    // Energy belongs to Level and not to the root, so show() would pass the wrong owner. The owner
    // also decides the object type name in the last section's label.
    Model->setProtoPropertyObjectModelRepository(e, F.oscillator()->objectType("Level"), F.oscillator(),
                                                 F.Repo.get());
    const QModelIndex rootRow = Model->DisabledRootIfSwitchIndex;
    QCOMPARE(Model->rowCount(rootRow), 2);
    const QModelIndex mode = Model->index(0, 0, rootRow);
    QCOMPARE(mode.data().toString(), QStringLiteral("Mode"));
    QCOMPARE(Model->rowCount(mode), 2);
    // The text joins the state's name and number for the reader. The number alone is kept under
    // Qt::UserRole, so code can get at it without taking the text apart.
    QCOMPARE(Model->index(0, 0, mode).data().toString(), QStringLiteral("Emission = 1"));
    QCOMPARE(Model->index(0, 0, mode).data(Qt::UserRole).toString(), QStringLiteral("1"));
    QCOMPARE(Model->index(1, 0, mode).data().toString(), QStringLiteral("Absorption = 0"));
    QCOMPARE(Model->index(1, 0, mode).data(Qt::UserRole).toString(), QStringLiteral("0"));
    // A switch that exists nowhere still shows its value.
    QCOMPARE(Model->index(0, 0, Model->index(1, 0, rootRow)).data().toString(), QStringLiteral("7"));
    QList<QModelIndex> expanded;
    // The index is read after the build is finished. It still matches the rows, which a comparison
    // with freshly fetched indexes shows.
    for (const QList<QVariant>& a : expands)
        expanded << a.at(0).value<QModelIndex>();
    QVERIFY(expanded.contains(mode));
    QVERIFY(expanded.contains(rootRow));
    QVERIFY(expanded.contains(Model->DisabledIfSwitchIndex)); // expanded also while empty
    QVERIFY(!expanded.contains(Model->DisabledIfObjectHasSpecificChildIndex));
    QCOMPARE(Model->DisabledIfObjectHasSpecificChildIndex.data().toString(),
             QStringLiteral("Disabled if `Level' has as child"));

    CLProtoProperty* g = F.oscillator()->objectType("Level")->protoProperty("Degeneracy");
    Model->setProtoPropertyObjectModelRepository(g, F.oscillator()->objectType("Level"), F.oscillator(),
                                                 F.Repo.get());
    QCOMPARE(Model->rowCount(Model->DisabledIfObjectHasSpecificChildIndex), 1);
    QCOMPARE(Model->index(0, 0, Model->DisabledIfObjectHasSpecificChildIndex).data().toString(),
             QStringLiteral("Transition"));
    // The build never expands the switch states, even of a switch.
    expands.clear();
    show(F.property("Mode"));
    QCOMPARE(Model->rowCount(Model->SwitchesIndex), 2);
    for (const QList<QVariant>& a : expands)
        QVERIFY(a.at(0).value<QModelIndex>() != Model->SwitchesIndex);
}

// A null repository unbinds the model even if the other three arguments are valid. Binding a
// property first makes sure that the old rows, columns and stored indexes are really cleared.
void TestPropertyModel::unboundModelIsEmpty()
{
    show(F.property("Frequency"));
    Model->setProtoPropertyObjectModelRepository(F.property("Frequency"), F.root(), F.oscillator(), nullptr);
    QCOMPARE(Model->rowCount(), 0);
    QCOMPARE(Model->columnCount(), 0);
    QVERIFY(!Model->PropertyNameIndex.isValid());
    QVERIFY(!Model->unitsRepository());
    QVERIFY(!Model->isInteger());
    double x = 1;
    Model->setComponentValue(0, &x); // unbound: nothing happens
    // The setter was called with 1, so the old 0.125 shows that the unbound model did not reach
    // the property it had shown before.
    QCOMPARE(F.property("Frequency")->Real[0], 0.125);
}

// The rule behind the accepted column is minimum <= value <= maximum after the edit. Frequency
// starts at 0.125, so a minimum of 1 is refused although it is a fine number by itself, and a
// value of 11 lies above the maximum.
void TestPropertyModel::componentValueEdits_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("kind"); // 0 value .. 4 resolution
    QTest::addColumn<int>("component");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("real value") << "Frequency" << 0 << 0 << 2.5 << true;
    QTest::newRow("real value above the maximum") << "Frequency" << 0 << 0 << 11.0 << false;
    QTest::newRow("real minimum above the value") << "Frequency" << 1 << 0 << 1.0 << false;
    QTest::newRow("real maximum") << "Frequency" << 2 << 0 << 20.0 << true;
    QTest::newRow("real magnitude") << "Frequency" << 3 << 0 << 0.5 << true;
    QTest::newRow("real resolution") << "Frequency" << 4 << 0 << 0.001 << true;
    QTest::newRow("vector component") << "Position" << 0 << 1 << -4.5 << true;
    QTest::newRow("integer value") << "NumberOfLevels" << 0 << 0 << 12.0 << true;
    QTest::newRow("integer value below the minimum") << "NumberOfLevels" << 0 << 0 << 0.0 << false;
    // The refusal comes from the present value, which is greater than 3. An edit of a limit does
    // not drag the value along.
    QTest::newRow("integer maximum below the value") << "NumberOfLevels" << 2 << 0 << 3.0 << false;
    QTest::newRow("integer minimum") << "NumberOfLevels" << 1 << 0 << 2.0 << true;
}

// Applies one number through the matching setter and then compares three places: the core's list,
// the cell of that number and the summary of the component. After a refusal the two cells must
// read as before.
void TestPropertyModel::componentValueEdits()
{
    QFETCH(QString, property);
    QFETCH(int, kind);
    QFETCH(int, component);
    QFETCH(double, number);
    QFETCH(bool, accepted);
    CLProtoProperty* p = F.property(property.toStdString());
    show(p);
    // A property with one component has no component level, so its rows hang directly below
    // ValueIndex.
    const QModelIndex row = Model->ComponentsIndex.isValid() ? Model->index(component, 0, Model->ComponentsIndex)
                                                             : Model->ValueIndex;
    const QModelIndex summaryCell = row.sibling(row.row(), 1);
    const QString summaryBefore = summaryCell.data().toString();
    const QVariant cellBefore = Model->index(kind, 1, row).data();
    CLModalAnswerer boxes;
    double real = number;
    long integer = long(number);
    // The setters take a bare pointer and cannot see what it points to. It must be a long for
    // integer properties and a double for real ones, or the bytes would be read as the wrong type.
    void* const x = Model->isInteger() ? static_cast<void*>(&integer) : static_cast<void*>(&real);
    const auto edit = [&] {
        switch (kind) {
        case 0: Model->setComponentValue(component, x); break;
        case 1: Model->setComponentMinimum(component, x); break;
        case 2: Model->setComponentMaximum(component, x); break;
        case 3: Model->setComponentMagnitude(component, x); break;
        default: Model->setComponentResolution(component, x); break;
        }
    };
    // The property is itself the set that holds the values, with the four other sets as members,
    // so kind 0 to 4 can index them alike.
    const CLPropertyValueSet* sets[5] = {p, &p->Minimum, &p->Maximum, &p->Magnitude, &p->Resolution};
    // Exact comparison of doubles is right here, because the number is stored as given and not
    // computed.
    const auto inCore = [&] {
        return p->isIntegerOrReal() ? sets[kind]->Integer[std::size_t(component)] == integer
                                    : sets[kind]->Real[std::size_t(component)] == real;
    };
    // The setters report no result here, so the outcome is read back from the core and turned into
    // a code that the check can compare with the expected one.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        edit();
        return int(inCore() ? ewOk : ewNotOk);
    }, accepted ? ewOk : ewNotOk));
    // Refused numbers are dropped without a message box.
    QVERIFY(boxes.seen().isEmpty());
    const QVariant cell = Model->index(kind, 1, row).data();
    const QStringList list = summaryCell.data(Qt::UserRole).toStringList();
    // Maps the kind to its place in the summary's list. Place 1 is skipped, as it is none of the
    // five numbers: the minimum is kind 1 but stands at place 2.
    const int position[5] = {0, 2, 3, 4, 5};
    if (accepted) {
        QCOMPARE(Model->isInteger() ? cell.toLongLong() : cell.toDouble(),
                 Model->isInteger() ? double(integer) : real);
        QCOMPARE(list[position[kind]], Model->isInteger() ? QString::number(integer) : QString::number(real, 'g'));
    } else {
        QCOMPARE(cell, cellBefore);
        QCOMPARE(summaryCell.data().toString(), summaryBefore);
    }
}

void TestPropertyModel::oneValueEditTouchesOneComponent()
{
    CLProtoProperty* p = F.property("Position");
    show(p);
    // Started after show(), so that what it records comes from the edit alone.
    QSignalSpy changed(Model.get(), &QAbstractItemModel::dataChanged);
    double x = 7.5;
    Model->setComponentValue(2, &x);
    QCOMPARE(p->Real[2], 7.5);
    QVERIFY(!changed.isEmpty());
    for (const QList<QVariant>& a : changed) {
        const QModelIndex i = a.at(0).value<QModelIndex>();
        // The component row itself or one of its cells below it.
        const QModelIndex componentRow = i.parent() == Model->ComponentsIndex ? i : i.parent();
        QCOMPARE(componentRow.row(), 2);
    }
    QCOMPARE(Model->index(0, 1, Model->index(2, 0, Model->ComponentsIndex)).data().toDouble(), 7.5);
    QVERIFY(Model->index(2, 1, Model->ComponentsIndex).data().toString().startsWith("[7.5 m, "));
    // The neighbour keeps its old value of 0 and its unit.
    QVERIFY(Model->index(1, 1, Model->ComponentsIndex).data().toString().startsWith("[0 m, "));
}

// The limits are not part of what the signal announces, so widening them stays quiet. They are set
// first because the later values depend on them: 0 lies within 0 to 20, and 99 does not.
void TestPropertyModel::gridParameterSignals()
{
    show(F.property("Frequency"));
    QSignalSpy grid(Model.get(), &CLProtoPropertyItemModel::gridParameterListChanged);
    double x = 0.0;
    Model->setComponentMinimum(0, &x);
    x = 20.0;
    Model->setComponentMaximum(0, &x);
    QCOMPARE(grid.count(), 0);
    x = 0.0;
    // Differs from the default of 0.125, so this is a real change and gives one signal.
    Model->setComponentValue(0, &x);
    QCOMPARE(grid.count(), 1);
    x = 99.0; // refused: above the maximum
    Model->setComponentValue(0, &x);
    QCOMPARE(grid.count(), 1);
}

// The expected column names the reason for a refusal, while layoutEdits() distinguishes just ewOk
// from the rest; the message text is what pins the reason down. rootSignals counts
// rootSwitchListChanged.
void TestPropertyModel::layoutEdits_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("message"); // "" when no box
    QTest::addColumn<int>("rootSignals");
    QTest::newRow("float") << "Frequency" << "type" << "float" << int(ewOk) << "" << 0;
    // Counts as ewOk because the property has the wanted type afterwards, which is how the outcome
    // is judged.
    QTest::newRow("same type makes no call") << "Frequency" << "type" << "double" << int(ewOk) << "" << 0;
    QTest::newRow("complex frequency used by a generator")
        << "Frequency" << "type" << "complex double" << int(ewPropertyIsUsedByAtLeastOneSimulationPointGenerator)
        << "<html><b>Frequency</b> is used by at least one simulation point generator, therefore its number type "
           "cannot be changed.</html>"
        << 0;
    // A switch has to be an integer, so turning it into a double would take its role away while
    // plot options still depend on it.
    QTest::newRow("dependent switch")
        << "Mode" << "type" << "double" << int(ewThereAreAlreadyDependentVariablePlotOptions)
        << "<html><b>Mode</b> is a dependent variable switch, as after the change of its number type it would not be "
           "one, and there are already defined dependent variable plot options, the operation is aborted.</html>"
        << 0;
    QTest::newRow("independent switch")
        << "Scan" << "type" << "float" << int(ewThereAreAlreadySimulationPointGenerators)
        << "<html><b>Scan</b> is an independent variable switch, as after the change of its number type it would not "
           "be one, and there are already defined simulation points generators, the operation is aborted.</html>"
        << 0;
    QTest::newRow("size parameter with arrays")
        << "NumberOfLevels" << "type" << "double" << int(ewThereIsAtLeastOneArrayUsingThisAsSizeParameter)
        << "<html><b>NumberOfLevels</b> is a model array size parameter, and there is at least one array which uses "
           "it, therefore its number type cannot be changed.</html>"
        << 0;
    // The property keeps its role as a size parameter, and the change is announced all the same.
    // The switch in the next row keeps its role too but sends no signal.
    QTest::newRow("root size parameter stays one") << "NumberOfLevels" << "type" << "int" << int(ewOk) << "" << 1;
    QTest::newRow("switch stays a switch") << "Mode" << "type" << "long" << int(ewOk) << "" << 0;
    QTest::newRow("vector to matrix") << "Position" << "structure" << "matrix" << int(ewOk) << "" << 0;
    QTest::newRow("structure, related parameter")
        << "Temperature" << "structure" << "vector"
        << int(ewPropertyIsUsedByAtLeastOneSimulationPointGeneratorAsRelatedParameter)
        << "<html><b>Temperature</b> is used by at least one simulation point generator as related parameter, "
           "therefore its structure cannot be changed.</html>"
        << 0;
    QTest::newRow("structure, size parameter")
        << "NumberOfLevels" << "structure" << "vector" << int(ewThereIsAtLeastOneArrayUsingThisAsSizeParameter)
        << "<html><b>NumberOfLevels</b> is a model array size parameter, and there is at least one array which uses "
           "it, therefore the structure cannot be changed.</html>"
        << 0;
    // The argument is the position of the range, then its new length: range 0 of Position becomes
    // 5.
    QTest::newRow("index range") << "Position" << "range" << "0=5" << int(ewOk) << "" << 0;
    QTest::newRow("index range of zero, silent") << "Position" << "range" << "0=0" << int(ewNotOk) << "" << 0;
}

// Runs one edit of number type, structure or range and checks that the core, the message box, the
// signals and the displayed cells agree on whether it took place.
void TestPropertyModel::layoutEdits()
{
    QFETCH(QString, property);
    QFETCH(QString, edit);
    QFETCH(QString, argument);
    QFETCH(int, expected);
    QFETCH(QString, message);
    QFETCH(int, rootSignals);
    CLProtoProperty* p = F.property(property.toStdString());
    const int typeBefore = p->NumberType, structureBefore = p->Structure;
    show(p);
    CLModalAnswerer boxes;
    QSignalSpy root(Model.get(), &CLProtoPropertyItemModel::rootSwitchListChanged);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        if (edit == "type") {
            Model->changeNumberType(argument.toStdString());
            return int(p->NumberType == P::numberTypeCode(argument.toStdString()) ? ewOk : ewNotOk);
        }
        if (edit == "structure") {
            Model->changeStructureType(argument.toStdString());
            return int(p->Structure == P::structureCode(argument.toStdString()) ? ewOk : ewNotOk);
        }
        const QStringList ix = argument.split('=');
        // setIndexRange() is judged by the component count, so a range edit in the table must
        // change that count to pass as accepted.
        const long before = p->componentCount();
        Model->setIndexRange(Model->index(ix[0].toInt(), 1, Model->IndexRangesIndex), ix[1].toLong());
        return int(p->componentCount() != before ? ewOk : ewNotOk);
    }, expected == ewOk ? ewOk : ewNotOk));
    // The property object is kept whatever happened.
    QCOMPARE(F.property(property.toStdString()), p);
    QCOMPARE(Model->protoProperty(), p);
    if (message.isEmpty()) {
        QVERIFY(boxes.seen().isEmpty());
    } else {
        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().first().Kind, QStringLiteral("critical"));
        QCOMPARE(boxes.seen().first().Text, message);
    }
    QCOMPARE(root.count(), rootSignals);
    if (expected != ewOk) {
        QCOMPARE(p->NumberType, typeBefore);
        QCOMPARE(p->Structure, structureBefore);
    }
    // Compared after refusals too: the cells must then show the old type again and not the one the
    // user picked.
    QCOMPARE(Model->NumberTypeIndex.data().toString(), QString::fromStdString(NumberTypesX[p->NumberType]));
    QCOMPARE(Model->StructureTypeIndex.data().toString(), QString::fromStdString(StrucTypesX[p->Structure]));
    // Read again after the edit, since the section shown depends on the new count: several
    // components need "Components", a single one needs "Default Value".
    const long n = p->componentCount();
    QCOMPARE(Model->rowCount(Model->ComponentsIndex.isValid() ? Model->ComponentsIndex : QModelIndex()) > 0, true);
    if (n > 1)
        QCOMPARE(long(Model->rowCount(Model->ComponentsIndex)), n);
    else
        QVERIFY(Model->ValueIndex.isValid());
}

void TestPropertyModel::layoutChangeRelaysRows()
{
    // Scalar to vector of two: "Default Value" becomes "Components" in place, the switch rows follow.
    CLProtoProperty* p = F.addProperty("Flag", P::ntInt, P::stScalar, {});
    // The states are written straight into the core before show(), as the switch rows are decided
    // while the tree is built.
    p->SwitchStates = {{"Off", 0}, {"On", 1}};
    show(p);
    QVERIFY(!hidden("Switch states"));
    QVERIFY(!hidden("Is dependent variable switch"));
    const int sectionRow = Model->ValueIndex.row();
    QSignalSpy root(Model.get(), &CLProtoPropertyItemModel::rootSwitchListChanged);
    // A new vector has length one, hence still a single integer component. The property stays a
    // switch, and neither the section nor the list of root switches changes.
    Model->changeStructureType("vector");
    QCOMPARE(p->componentCount(), 1L);
    QVERIFY(p->isSwitch());
    QVERIFY(Model->ValueIndex.isValid());
    QCOMPARE(root.count(), 0);
    // The second component ends the switch role. That is when the root signal comes, the states
    // are dropped and their rows hidden.
    Model->setIndexRange(Model->index(0, 1, Model->IndexRangesIndex), 2);
    QCOMPARE(p->componentCount(), 2L);
    QVERIFY(!p->isSwitch());
    QCOMPARE(root.count(), 1);
    QVERIFY(!Model->ValueIndex.isValid());
    QCOMPARE(Model->ComponentsIndex.row(), sectionRow);
    QCOMPARE(Model->ComponentsIndex.data().toString(), QStringLiteral("Components"));
    QCOMPARE(Model->rowCount(Model->ComponentsIndex), 2);
    // Components without a name of their own are called by an underscore and their position.
    QCOMPARE(Model->index(1, 0, Model->ComponentsIndex).data().toString(), QStringLiteral("_1"));
    QCOMPARE(Model->index(0, 1, Model->IndexRangesIndex).data().toLongLong(), 2LL);
    QVERIFY(hidden("Switch states"));
    QVERIFY(hidden("Is dependent variable switch"));
    QCOMPARE(Model->rowCount(Model->SwitchesIndex), 0);
    Model->changeNumberType("complex int");
    // Two elements with two parts each. The parts of one element stand together, so row 1 is
    // "_0.im" and not "_1.re".
    QCOMPARE(Model->rowCount(Model->ComponentsIndex), 4);
    QCOMPARE(Model->index(1, 0, Model->ComponentsIndex).data().toString(), QStringLiteral("_0.im"));
    QCOMPARE(Model->ComponentsIndex.sibling(Model->ComponentsIndex.row(), 1).data().toString(),
             QStringLiteral("[_0.re, _0.im, _1.re, _1.im]"));
    Model->changeStructureType("scalar");
    QCOMPARE(Model->rowCount(Model->ComponentsIndex), 2); // a complex scalar: ".re" and ".im"
    // Leaves one component without parts, which leads back from "Components" to "Default Value".
    Model->changeNumberType("int");
    QCOMPARE(Model->ValueIndex.data().toString(), QStringLiteral("Default Value"));
    QCOMPARE(Model->rowCount(Model->ValueIndex), 6);
}

// A rename has to reach the places that refer to the property by name, and to announce itself once
// for each list that contains the name. The three cases differ in the roles the property has.
void TestPropertyModel::renameProperty()
{
    CLProtoProperty* levels = F.property("NumberOfLevels");
    show(levels);
    QSignalSpy names(Model.get(), &CLProtoPropertyItemModel::propertyNameChanged);
    QSignalSpy root(Model.get(), &CLProtoPropertyItemModel::rootSwitchListChanged);
    QSignalSpy grid(Model.get(), &CLProtoPropertyItemModel::gridParameterListChanged);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        Model->renameProperty("LevelCount");
        return int(levels->name() == "LevelCount" ? ewOk : ewNotOk);
    }, ewOk));
    QCOMPARE(Model->PropertyNameIndex.data().toString(), QStringLiteral("LevelCount"));
    QCOMPARE(Model->protoProperty(), levels);
    QCOMPARE(names.count(), 1);
    // The arguments are the owning object type, the old name and the new name, so a listener can
    // replace the name without looking at the model.
    QCOMPARE(names.at(0).at(0).value<std::string>(), std::string("scheme"));
    QCOMPARE(names.at(0).at(1).value<std::string>(), std::string("NumberOfLevels"));
    QCOMPARE(names.at(0).at(2).value<std::string>(), std::string("LevelCount"));
    QCOMPARE(root.count(), 1); // a root size parameter
    QCOMPARE(grid.count(), 1); // and a grid parameter
    CLProtoModel* m = F.oscillator();
    // These four places store the name as text and not as a pointer. One that kept
    // "NumberOfLevels" would refer to a property that no longer exists.
    QVERIFY(m->isArraySizeParameter("LevelCount"));
    QCOMPARE(m->ArraySizeNames->NexpSizeParameter, std::string("LevelCount"));
    QCOMPARE(F.property("Spectrum")->SizePropertyName, std::string("LevelCount"));
    QCOMPARE(m->SimulationPointGenerators.front()->ranges()[0].nCompname.first, std::string("LevelCount"));

    // A root switch that is also the calculate switch: two root signals.
    m->CalculateAtExperimentalPointsSwitch = "Scan";
    show(F.property("Scan"));
    root.clear();
    Model->renameProperty("Sweep");
    QCOMPARE(root.count(), 2);
    QCOMPARE(m->independentVariableSwitch(), std::string("Sweep"));
    QCOMPARE(m->calculateAtExperimentalPointsSwitch(), std::string("Sweep"));
    QCOMPARE(m->SimulationPointGenerators.front()->typeIdentifierPropertyName(), std::string("Sweep"));

    // A property of another object type: the name signal alone.
    CLProtoPhysObjNot* level = m->objectType("Level");
    // Energy is no root property, so neither the root switch list nor the grid parameter list can
    // contain it.
    Model->setProtoPropertyObjectModelRepository(level->protoProperty("Energy"), level, m, F.Repo.get());
    names.clear();
    root.clear();
    grid.clear();
    Model->renameProperty("LevelEnergy");
    QCOMPARE(names.count(), 1);
    QCOMPARE(root.count(), 0);
    QCOMPARE(grid.count(), 0);
    // Empty and unchanged names make no call.
    Model->renameProperty("");
    Model->renameProperty("LevelEnergy");
    QCOMPARE(names.count(), 1);
}

void TestPropertyModel::renameRefusals_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("message");
    QTest::newRow("taken") << "Scan"
                           << "<html>There is already a property type with such a name! You may not have two property "
                              "types with the same name in the same object type!</html>";
    QTest::newRow("range suffix") << "Mode_Range"
                                  << "<html>Property type names, and the names of their components may not end with "
                                     "<b>_Range</b>, as this suffix is used for parameter distribution ranges.</html>";
    // Refused without a box, unlike the two cases above.
    QTest::newRow("illegal, silent") << "Mo.de" << "";
}

// After a refusal the cell must show the old name, and no signal may go out, since listeners would
// replace a name that is still in use.
void TestPropertyModel::renameRefusals()
{
    QFETCH(QString, newName);
    QFETCH(QString, message);
    show(F.property("Mode"));
    CLModalAnswerer boxes;
    QSignalSpy names(Model.get(), &CLProtoPropertyItemModel::propertyNameChanged);
    QSignalSpy root(Model.get(), &CLProtoPropertyItemModel::rootSwitchListChanged);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        Model->renameProperty(newName.toStdString());
        // If Mode can still be found by its old name, the rename was refused.
        return int(F.property("Mode") ? ewNotOk : ewOk);
    }, ewNotOk));
    QCOMPARE(Model->PropertyNameIndex.data().toString(), QStringLiteral("Mode"));
    QCOMPARE(names.count(), 0);
    QCOMPARE(root.count(), 0);
    if (message.isEmpty()) {
        QVERIFY(boxes.seen().isEmpty());
    } else {
        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().first().Kind, QStringLiteral("warning"));
        QCOMPARE(boxes.seen().first().Text, message);
    }
}

void TestPropertyModel::renameComponent()
{
    CLProtoProperty* p = F.property("Position");
    // Makes the property a grid parameter, without which the rename would have no grid list to
    // announce a change for.
    p->setFlag(P::fGridParameter, true);
    show(p);
    QSignalSpy grid(Model.get(), &CLProtoPropertyItemModel::gridParameterListChanged);
    const QString summary = Model->index(1, 1, Model->ComponentsIndex).data().toString();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        Model->renameComponent(Model->index(1, 0, Model->ComponentsIndex), "y");
        return int(p->componentName(1) == "y" ? ewOk : ewNotOk);
    }, ewOk));
    QCOMPARE(Model->index(1, 0, Model->ComponentsIndex).data().toString(), QStringLiteral("y"));
    // The summary cell shows the component's numbers and unit, not its name, so a rename must
    // leave it alone.
    QCOMPARE(Model->index(1, 1, Model->ComponentsIndex).data().toString(), summary);
    QCOMPARE(grid.count(), 1);
    CLModalAnswerer boxes;
    Model->renameComponent(Model->index(0, 0, Model->ComponentsIndex), "x_Range");
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().Kind, QStringLiteral("warning"));
    QCOMPARE(Model->index(0, 0, Model->ComponentsIndex).data().toString(), QStringLiteral("_0"));
    Model->renameComponent(Model->index(0, 0, Model->ComponentsIndex), "y"); // taken: silent
    // Both counts include what came before: one box from the "_Range" attempt and one signal from
    // the successful rename. The two refusals added no signal, and the taken name added no box.
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(grid.count(), 1);
}

void TestPropertyModel::notesAndUrl()
{
    CLProtoProperty* p = F.property("Frequency");
    show(p);
    QString notes = QStringLiteral("Line one\nline two \xCE\xBD");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        Model->setNotes(notes);
        return int(p->notes() == notes.toStdString() ? ewOk : ewNotOk);
    }, ewOk));
    // The cell and its tool tip show the first line; the model hands out the whole.
    QCOMPARE(Model->NotesIndex.data().toString(), QStringLiteral("Line one\u2026"));
    QCOMPARE(Model->NotesIndex.data(Qt::ToolTipRole).toString(), QStringLiteral("Line one\u2026"));
    // The cell is no source for an editor, as it lacks the second line. Code that needs the text
    // to edit it has to call fullText().
    QCOMPARE(Model->fullText(Model->NotesIndex), notes);
    QString url = QStringLiteral("freq#top");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        Model->setUrlFragment(url);
        return int(p->urlFragment() == url.toStdString() ? ewOk : ewNotOk);
    }, ewOk));
    // A single short line is shown as it is, without an ellipsis.
    QCOMPARE(Model->UrlFragmentIndex.data().toString(), url);
    QCOMPARE(Model->UrlFragmentIndex.data(Qt::ToolTipRole).toString(), url);
    QCOMPARE(Model->fullText(Model->UrlFragmentIndex), url);
}

// The lengths are counted in UTF-8 bytes, so the rows sit around the limit: 80 bytes still fit, 81
// do not, and two-byte characters test that the cut falls between characters.
void TestPropertyModel::freeTextCells_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray nu("\xCE\xBD");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("short") << QByteArray("freq#top");
    QTest::newRow("two lines") << QByteArray("Line one\nline two");
    QTest::newRow("Windows line ends") << QByteArray("Line one\r\nline two\r\n");
    QTest::newRow("first line of exactly the shortened length") << QByteArray(80, 'a') + "\nmore";
    QTest::newRow("one line a byte too long") << QByteArray(81, 'a');
    QTest::newRow("long line of two-byte characters") << nu.repeated(200);
    // After 79 single bytes the first two-byte character takes bytes 80 and 81, so a plain cut
    // after 80 bytes would split it.
    QTest::newRow("two-byte characters across the cut") << QByteArray(79, 'a') + nu.repeated(300);
    // The length is given because the text would otherwise end at the zero byte: 6 + 1 + 5 = 12.
    QTest::newRow("a zero byte") << QByteArray("before\0after", 12);
    QTest::newRow("megabytes of lines") << QByteArray::fromStdString(linesOfText(3u << 20, "\n"));
    QTest::newRow("megabytes in one line") << QByteArray(3 << 20, 'w');
}

// Notes and URL fragments as the cell and the tool tip show them: the first line, shortened as a
// long name is, for any text however long, while the model hands the whole text to the editor.
void TestPropertyModel::freeTextCells()
{
    QFETCH(QByteArray, text);
    const std::string bytes = text.toStdString();
    const QString whole = QOrvaneNamespace::freeTextFromStdString(bytes);
    const QString shown = QOrvaneNamespace::freeTextForDisplay(whole);
    // The three extra bytes are the ellipsis, which takes three bytes in UTF-8.
    QVERIFY(shown.toUtf8().size() <= int(csShortenedNameLength) + 3);
    CLProtoProperty* p = F.property("Frequency");
    // Written directly into the core, so the first half tests the cells as the build fills them.
    // The second half goes through the model's own setter.
    p->setNotes(bytes);
    p->setUrlFragment(bytes);
    show(p);
    for (const QModelIndex& cell : {Model->NotesIndex, Model->UrlFragmentIndex}) {
        QCOMPARE(cell.data().toString(), shown);
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), shown);
        QCOMPARE(Model->fullText(cell), whole);
    }
    // An edit shows the same.
    p->setNotes(std::string());
    show(p);
    QString edited = whole;
    Model->setNotes(edited);
    QCOMPARE(p->notes(), whole.toStdString());
    QCOMPARE(Model->NotesIndex.data().toString(), shown);
    QCOMPARE(Model->NotesIndex.data(Qt::ToolTipRole).toString(), shown);
}

// A buddy is the cell that Qt opens for editing when the user acts on another one. Labels lead to
// the value beside them, and cells without a partner lead to themselves.
void TestPropertyModel::buddies()
{
    show(F.property("Position"));
    const QModelIndex nameLabel = Model->PropertyNameIndex.sibling(0, 0);
    QCOMPARE(Model->buddy(nameLabel), Model->PropertyNameIndex);
    const QModelIndex component = Model->index(1, 1, Model->ComponentsIndex);
    // Here the direction is reversed: the summary is put together from other cells, so editing it
    // leads to the component's name in column 0.
    QCOMPARE(Model->buddy(component), component.sibling(1, 0));
    const QModelIndex rangeLabel = Model->index(0, 0, Model->IndexRangesIndex);
    QCOMPARE(Model->buddy(rangeLabel), rangeLabel.sibling(0, 1));
    const QModelIndex valueLabel = Model->index(0, 0, Model->index(1, 0, Model->ComponentsIndex));
    QCOMPARE(Model->buddy(valueLabel), valueLabel.sibling(0, 1));
    const QModelIndex unitRoot = Model->index(5, 0, Model->index(1, 0, Model->ComponentsIndex));
    // The unit rows lie one level deeper than the numbers, and the rule of label to value has to
    // hold there as well.
    const QModelIndex groupLabel = Model->index(0, 0, unitRoot);
    QVERIFY(groupLabel.isValid());
    QCOMPARE(Model->buddy(groupLabel), groupLabel.sibling(0, 1));
    QCOMPARE(Model->buddy(Model->ConstantIndex.sibling(Model->ConstantIndex.row(), 0)), Model->ConstantIndex);
    const QModelIndex other = Model->DisabledIfSwitchIndex;
    QCOMPARE(Model->buddy(other), other);
    show(F.property("Mode"));
    const QModelIndex stateName = Model->index(0, 0, Model->index(0, 0, Model->SwitchesIndex));
    QCOMPARE(stateName.data().toString(), QStringLiteral("Name"));
    QCOMPARE(Model->buddy(stateName), stateName.sibling(0, 1));
    // "Default Value" is a fixed label and not a component name, so it has no partner, though the
    // number rows below it do.
    QCOMPARE(Model->buddy(Model->ValueIndex), Model->ValueIndex);
    QCOMPARE(Model->buddy(Model->index(0, 0, Model->ValueIndex)), Model->index(0, 1, Model->ValueIndex));
}

// Supplies the main function with a QApplication, which the tree view needs. The include after it
// brings in the meta-object code for the class, as that class is declared in a source file and not
// in a header.
QTEST_MAIN(TestPropertyModel)
#include "tst_propertymodel.moc"
