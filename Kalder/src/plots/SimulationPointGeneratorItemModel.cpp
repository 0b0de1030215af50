/*
 * Presents one simulation point generator of a proto model as a tree and turns edits of its cells
 * into repository calls. addRepositoryModelSimPointGenerator() picks the generator, builds the
 * fixed rows and lets two fill methods add the ranges and the related parameters; these run again
 * after an edit that changes them. The indexes kept along the way tell the delegate, buddy() and
 * the setters which cell is which. Edits name the generator by model name and SwitchValue, and the
 * rows follow only when the repository answers ewOk. Spanning, expanding and column sizes are
 * requested from the view by signals.
 */
#include "SimulationPointGeneratorItemModel.h"

#include "EditorHelpers.h"
#include "EditorSettings.h"
#include "NumericAuxiliary.h"
#include "ProtoModelRepository.h"
#include "UnicodePhysicalQuantity.h"
#include "ConstStrings.h"
#include "stringConstants.h"

#include <cfloat>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

// The order is the order of the top-level rows, and RowCount, being last, is their number. The
// first four values must match the label, member and value arrays used when the rows are filled.
enum EnRow { SwitchNameRow, PlotTypeNameRow, PointDistributionRow, DimensionRow, RangesRow, RelatedRow, RowCount };

// The position is the row below a range. The same order holds for the getters in fillRangePart()
// and for the cases and messages in setPropertyAndComponent(), so a change here has to be made
// there too.
const char* const RangeLabels[4] = {"Number of points", "Lower limit", "Upper limit", "Shift parameter"};
const char* const RangeToolTips[4] = {
    "<html>It is the name of the property or if it has components, then <c>property::component</c> which "
    "determines the number of generated points.</html>",
    "<html>It is the name of the property or if it has components, then <c>property::component</c> which "
    "determines the lower limit of the calculations.</html>",
    "<html>It is the name of the property or if it has components, then <c>property::component</c> which "
    "determines the upper limit of the calculations.</html>",
    "<html>It is the name of the property or if it has components, then <c>property::component</c> which "
    "determines the value, by which all the generated points are shifted.</html>"};

// A number other than 0 or 1 gives an empty text instead of reading past the two names.
QString distributionText(int distribution)
{
    return distribution >= 0 && distribution <= 1 ? QString::fromUtf8(csHowToDistributeNames[distribution])
                                                  : QString();
}

// Joins the pair in the form that setPropertyAndComponent() takes apart. Without a component there
// is no separator, only the property.
QString pairText(const std::string& property, const std::string& component)
{
    QString text = fromStdString(property);
    if (!component.empty())
        text += fromStdString(csDoubleColon) + fromStdString(component);
    return text;
}

} // namespace

CLSimulationPointGeneratorItemModel::CLSimulationPointGeneratorItemModel(QObject* parent) : QStandardItemModel(parent)
{
    refreshEditorOptions();
}

CLSimulationPointGeneratorItemModel::CLSimulationPointGeneratorItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
    refreshEditorOptions();
}

CLSimulationPointGeneratorItemModel::~CLSimulationPointGeneratorItemModel() = default;

// The digits and the colour are used when a cell is written, so numbers already shown keep their
// look until the next fill. The constructors call this to have usable digits before the first one.
void CLSimulationPointGeneratorItemModel::refreshEditorOptions()
{
    // Missing or unusable shared settings fall back to built-in digits, so no number shows as 0 digits.
    const CLEditorSettings settings({KeyParameterPrecision, KeyParameterDisplayPrecision}, {});
    EditorSignificandDigits = settings.digits(KeyParameterPrecision, CLEditorSettings::BuiltInEditorDigits);
    DisplaySignificandDigits = settings.digits(KeyParameterDisplayPrecision, CLEditorSettings::BuiltInDisplayDigits);
    DisplayTextColor = settings.color(KeyDisplayParameterColor, QColor(Qt::blue));
}

std::string CLSimulationPointGeneratorItemModel::modelName() const { return ProtoModel ? ProtoModel->name() : std::string(); }

// Binds the tree to the generator for the given switch value, or to the model's default one when
// that value has none. The old content goes first, so a null argument or a model without
// generators leaves an empty tree and a null SimPointsGenerator.
void CLSimulationPointGeneratorItemModel::addRepositoryModelSimPointGenerator(CLProtoModelRepository* rep,
                                                                              CLProtoModel* model, long value,
                                                                              bool useThisOne)
{
    Q_UNUSED(useThisOne)
    clear();
    Repository = rep;
    ProtoModel = model;
    SimPointsGenerator = nullptr;
    // Truncated, a value beyond the switch values would name the generator of another one.
    const bool isSwitchValue = CLProtoProperty::isSwitchValue(value);
    // -1 stands for no usable switch value and is replaced below if the default generator steps
    // in.
    SwitchValue = isSwitchValue ? static_cast<int>(value) : -1;
    // The cleared items took the old indexes with them. The fill methods also read an invalid
    // index as "not built yet", so a leftover one would make them resize rows that no longer
    // exist.
    for (QModelIndex* i : {&SwitchNameIndex, &PlotTypeNameIndex, &PointDistributionIndex, &DimensionIndex,
                           &RangesIndex, &RelatedParametersIndex})
        *i = QModelIndex();
    if (!rep || !model)
        return;
    CLSimulationPointsGeneratorD* g = isSwitchValue ? model->simulationPointGenerator(SwitchValue) : nullptr;
    std::string stateName;
    if (!g) {
        g = model->defaultSimulationPointGenerator();
        if (g) {
            stateName = g->name();
            // From here on SwitchValue names the generator that is shown, not the one asked for.
            // Asked for 7 with no such generator and a default identified by 2, the row ends in "=
            // 2" and edits go to 2.
            SwitchValue = static_cast<int>(g->typeIdentifier());
        } else {
            SwitchValue = -1;
        }
    }
    if (!g)
        return;
    // A generator found by its switch value takes the state name from the model; the default one
    // has already supplied its own.
    if (stateName.empty())
        stateName = model->independentVariableSwitchValueName(value);
    SimPointsGenerator = g;

    // index() is valid only inside existing rows and columns, so the whole grid is inserted before
    // a cell is addressed.
    insertColumns(0, 4);
    setHorizontalHeaderLabels({QString(), tr("Value"), tr("Default"), tr("Unit")});
    insertRows(0, RowCount);
    const char* const labels[4] = {"Switch state name, value", "Plot type name", "Point distribution", "Dimension"};
    QModelIndex* members[4] = {&SwitchNameIndex, &PlotTypeNameIndex, &PointDistributionIndex, &DimensionIndex};
    const QVariant values[4] = {fromStdString(stateName) + QStringLiteral(" = %1").arg(SwitchValue),
                                fromStdString(g->plotTypeName()), distributionText(g->distribution()),
                                int(g->dimension())};
    // Column 0 gets the label and column 1 the value, whose index is kept. For r = 1 that is "Plot
    // type name", with PlotTypeNameIndex pointing at the cell beside it.
    for (int r = 0; r < 4; ++r) {
        setData(index(r, 0), QString::fromUtf8(labels[r]));
        *members[r] = index(r, 1);
        setData(*members[r], values[r]);
    }
    fillRangePart(SimPointsGenerator);
    fillRelatedParametersPart(SimPointsGenerator);
}

// Serves both the first fill and the refresh after an edit. The branch below only brings the
// number of range rows to the generator's dimension; the loop then rewrites the content of each
// range.
void CLSimulationPointGeneratorItemModel::fillRangePart(CLSimulationPointsGeneratorD* generator)
{
    if (!generator || !ProtoModel)
        return;
    const int n = static_cast<int>(generator->dimension());
    if (!RangesIndex.isValid()) {
        RangesIndex = index(RangesRow, 0);
        setData(RangesIndex, QStringLiteral("Ranges"));
        insertColumns(0, 2, RangesIndex);
        insertRows(0, n, RangesIndex);
    } else {
        const int c = rowCount(RangesIndex);
        // Going from 1 to 3 inserts two rows on top, going from 3 to 1 removes rows 1 and 2. Where
        // rows are inserted does not matter, since all of them are filled again.
        if (n > c)
            insertRows(0, n - c, RangesIndex);
        else if (n < c)
            removeRows(n, c - n, RangesIndex);
    }
    // The four getters share one signature, so the row number can choose among them in the loop.
    typedef EnErrorWarning (CLSimulationPointsGeneratorD::*Query)(std::string*, std::string*, long) const;
    const Query queries[4] = {&CLSimulationPointsGeneratorD::getNName, &CLSimulationPointsGeneratorD::getFirstName,
                              &CLSimulationPointsGeneratorD::getLastName, &CLSimulationPointsGeneratorD::getShiftName};
    for (int d = 0; d < n; ++d) {
        const QModelIndex range = index(d, 0, RangesIndex);
        setData(range, d, Qt::DisplayRole);
        // The user role keeps the plain dimension number; the same number in the display role is
        // replaced by the summary once the four rows are done.
        setData(range, d, Qt::UserRole);
        // The children are rebuilt rather than overwritten. A unit is written only for some
        // properties, so an old one would otherwise stay beside a new property that sets none.
        removeRows(0, rowCount(range), range);
        removeColumns(0, columnCount(range), range);
        QString summary = QStringLiteral("[");
        insertColumns(0, 4, range);
        insertRows(0, 4, range);
        for (int row = 0; row < 4; ++row) {
            const QModelIndex label = index(row, 0, range);
            setData(label, QString::fromUtf8(RangeLabels[row]));
            setData(label, QString::fromUtf8(RangeToolTips[row]), Qt::ToolTipRole);
            // Declared inside the loop, so that each row starts with empty names and cannot
            // inherit those of the row above.
            std::string property, component;
            (generator->*queries[row])(&property, &component, d);
            setRangePartRow(row, range, property, component, summary);
            // Together with setRangePartRow() this gives a text such as "[n = 10, a = 0 s, b = 5
            // s, c = 1 s]". A row without a property adds only its separator.
            summary += row < 3 ? QStringLiteral(", ") : QStringLiteral("]");
        }
        setData(range, summary, Qt::DisplayRole);
        // Sent after the children and the summary exist, so the view spans and expands a finished
        // row.
        emit pleaseSetFirstColumnSpanned(range, true);
        emit pleaseExpand(range);
    }
    if (n > 0)
        emit pleaseExpand(RangesIndex);
}

// Writes the name, value and unit of one row and extends the summary. The texts are read back from
// the cells after writing, so the summary shows the same rounding and unit as the row itself.
void CLSimulationPointGeneratorItemModel::setRangePartRow(int row, const QModelIndex& rangeRow, std::string property,
                                                          std::string component, QString& summary)
{
    setPropertyComponentNameAtIndex(property, component, index(row, 1, rangeRow));
    const QString name = index(row, 1, rangeRow).data().toString();
    if (!name.isEmpty())
        summary += name + QStringLiteral(" = ");
    getAndSetPropertyComponentValueAtIndex(property, component, index(row, 2, rangeRow));
    if (!name.isEmpty()) {
        summary += index(row, 2, rangeRow).data().toString();
        const QString unit = index(row, 3, rangeRow).data().toString();
        if (!unit.isEmpty())
            summary += QStringLiteral(" ") + unit;
    }
}

void CLSimulationPointGeneratorItemModel::setPropertyComponentNameAtIndex(std::string property, std::string component,
                                                                          const QModelIndex& at)
{
    if (!at.isValid())
        return;
    // The joined text is for display, while the two roles keep the parts apart, so reading them
    // needs no splitting.
    setData(at, pairText(property, component));
    setData(at, fromStdString(property), NameValueRole);
    setData(at, fromStdString(component), ComponentUnitRole);
}

void CLSimulationPointGeneratorItemModel::getAndSetPropertyComponentValueAtIndex(std::string property,
                                                                                 std::string component,
                                                                                 const QModelIndex& at)
{
    if (!ProtoModel || !at.isValid())
        return;
    // An empty name, a missing tree or an unknown property all end in a null pointer, which
    // empties the value cell.
    CLProtoProperty* p = !property.empty() && ProtoModel->treeRoot() ? ProtoModel->treeRoot()->protoProperty(property)
                                                                     : nullptr;
    if (!p) {
        setData(at, QString());
        return;
    }
    // Such a property is read as a long and shown without rounding; the unit cell is left
    // untouched.
    if (p->isIntegerOrReal()) {
        long value = 1;
        p->getComponentValue(component, &value);
        setData(at, QString::number(value));
        return;
    }
    double value = 0;
    p->getComponentValue(component, &value);
    setDoubleValueAtIndex(value, at);
    // The unit goes into column 3 of the same row, where setRangePartRow() looks for it.
    setData(at.sibling(at.row(), 3), shortUnitNameBelongingToThis(p->unitOfComponent(component)));
}

// Shows the value with the display digits and keeps the one with the editor digits as the tool
// tip. If the two roundings give 1.23 and 1.2346, the cell reads 1.23 in DisplayTextColor to
// signal that digits are hidden; if they agree, it keeps the default colour.
void CLSimulationPointGeneratorItemModel::setDoubleValueAtIndex(double value, const QModelIndex& at)
{
    if (!at.isValid())
        return;
    const double shown = roundDouble(value, DisplaySignificandDigits);
    const double edited = roundDouble(value, EditorSignificandDigits);
    // A magnitude below the smallest normal double is shown as a plain 0, which also turns a
    // negative zero into 0.
    if (OrvaneNamespace_Methods::Absz(shown) >= DBL_MIN)
        setData(at, shown, Qt::DisplayRole);
    else
        setData(at, 0, Qt::DisplayRole);
    setData(at, edited, Qt::ToolTipRole);
    setData(at, !(edited == shown) ? DisplayTextColor : DefaultTextColor, Qt::ForegroundRole);
}

// Works like fillRangePart(): the first call creates the branch, later ones fit the number of rows
// to the list, and then each row is rewritten.
void CLSimulationPointGeneratorItemModel::fillRelatedParametersPart(CLSimulationPointsGeneratorD* generator)
{
    if (!generator)
        return;
    const auto& related = generator->relatedParameters();
    const int k = static_cast<int>(related.size());
    if (!RelatedParametersIndex.isValid()) {
        RelatedParametersIndex = index(RelatedRow, 0);
        setData(RelatedParametersIndex, QStringLiteral("Related parameters"));
        insertColumns(0, 1, RelatedParametersIndex);
        insertRows(0, k, RelatedParametersIndex);
    } else {
        const int c = rowCount(RelatedParametersIndex);
        if (k > c)
            insertRows(0, k - c, RelatedParametersIndex);
        else if (k < c)
            removeRows(k, c - k, RelatedParametersIndex);
    }
    int i = 0;
    for (const auto& pc : related) {
        const QModelIndex at = index(i++, 0, RelatedParametersIndex);
        setData(at, pairText(pc.first, pc.second));
        // The separate parts are kept beside the joined text, because
        // removeRelatedParameterOfRow() needs the exact pair to name the parameter.
        setData(at, fromStdString(pc.first), Qt::UserRole);
        setData(at, fromStdString(pc.second), Qt::UserRole + 1);
    }
    emit pleaseExpand(RelatedParametersIndex);
}

// Leads an edit started on a label or another column to the cell that can be edited. In the first
// four rows each column leads to the value in column 1. Below a range, the label and the unit lead
// there, while columns 1 and 2 stay themselves.
QModelIndex CLSimulationPointGeneratorItemModel::buddy(const QModelIndex& at) const
{
    for (const QModelIndex* m : {&SwitchNameIndex, &PlotTypeNameIndex, &PointDistributionIndex, &DimensionIndex})
        if (m->isValid() && at.row() == m->row() && at.parent() == m->parent())
            return *m;
    // Without the validity test an unset RangesIndex would match cells whose grandparent is the
    // invisible root.
    if (RangesIndex.isValid() && at.parent().isValid() && at.parent().parent() == RangesIndex) {
        if (at.column() == 0 || at.column() == 3)
            return index(at.row(), 1, at.parent());
        return at;
    }
    return at;
}

QString CLSimulationPointGeneratorItemModel::descriptionText() const
{
    // The shown generator's own text: the editor can only ever read and write that one.
    return canEdit() ? freeTextFromStdString(SimPointsGenerator->description()) : QString();
}

// Writes straight to the generator, not through the repository as the edits below do, and updates
// no cell, since the tree has no row for the description.
void CLSimulationPointGeneratorItemModel::setDescriptionText(const QString& text)
{
    if (canEdit())
        SimPointsGenerator->setDescription(freeTextToStdString(text));
}

// ---------------------------------------------------------------- edits

void CLSimulationPointGeneratorItemModel::setPlotTypeName(std::string name)
{
    if (!canEdit())
        return;
    // The cell changes only after the repository has accepted the name, so a refusal leaves the
    // old text standing. The other codes end without a message.
    switch (Repository->setSimPointGeneratorPlotTypeName(modelName(), SwitchValue, name)) {
    case ewOk:
        setData(PlotTypeNameIndex, fromStdString(name));
        emit pleaseUpdateColumnSizes();
        return;
    case ewThereIsNoSuchSimulationPointGenerator:
        showCriticalMessage(tr("<html>Simulation points generator was not found.</html>"));
        return;
    case ewThereIsNoSuchPlotType:
        showCriticalMessage(tr("<html>Plot type <b>%1</b> was not found.</html>").arg(fromStdString(name)));
        return;
    default:
        return;
    }
}

void CLSimulationPointGeneratorItemModel::setHowToDistribute(int distribution)
{
    if (!canEdit())
        return;
    switch (Repository->setSimPointGeneratorDistribution(modelName(), SwitchValue, distribution)) {
    case ewOk:
        // The number is turned into its name here, as in the first fill; the chooser later finds
        // its opening entry by that text.
        setData(PointDistributionIndex, distributionText(distribution));
        emit pleaseUpdateColumnSizes();
        return;
    case ewThereIsNoSuchSimulationPointGenerator:
        showCriticalMessage(tr("<html>Simulation points generator was not found.</html>"));
        return;
    default:
        return;
    }
}

void CLSimulationPointGeneratorItemModel::setDimension(int dimension)
{
    // The spin box delivers its value even when nothing was changed, and this test spares the
    // repository call and the rebuilding of all ranges.
    if (!canEdit() || dimension == SimPointsGenerator->dimension())
        return;
    if (Repository->setSimPointGeneratorDimension(modelName(), SwitchValue, dimension) != ewOk)
        return;
    setData(DimensionIndex, dimension);
    // The number of ranges is read from the generator again, so this must follow the repository's
    // change. From 2 to 3 a third range appears and all three are refilled.
    fillRangePart(SimPointsGenerator);
    emit pleaseUpdateColumnSizes();
}

// Assigns the chosen property, or property and component, to one row of a range. Cells that do not
// lie two levels below "Ranges" are ignored.
void CLSimulationPointGeneratorItemModel::setPropertyAndComponent(std::string entry, const QModelIndex& at)
{
    if (!canEdit() || !RangesIndex.isValid() || !at.parent().isValid() || at.parent().parent() != RangesIndex)
        return;
    const std::string colon = csDoubleColon;
    // The first separator splits the entry: with "::" as separator, "a::b" gives a and b, while
    // "a" gives a and no component. The chooser's blank entry gives two empty names.
    const std::size_t split = entry.find(colon);
    const std::string property = split == std::string::npos ? entry : entry.substr(0, split);
    const std::string component = split == std::string::npos ? std::string() : entry.substr(split + colon.size());
    // A range's row is its dimension number, and the row inside the range selects the setter
    // below.
    const int d = at.parent().row();
    const std::string m = modelName();
    EnErrorWarning code = ewNotOk;
    switch (at.row()) {
    case 0: code = Repository->setSimPointGeneratorResolutionPropertyComponent(m, SwitchValue, property, component, d); break;
    case 1: code = Repository->setSimPointGeneratorStartPropertyComponent(m, SwitchValue, property, component, d); break;
    case 2: code = Repository->setSimPointGeneratorEndPropertyComponent(m, SwitchValue, property, component, d); break;
    case 3: code = Repository->setSimPointGeneratorShiftPropertyComponent(m, SwitchValue, property, component, d); break;
    // Leaving here for other rows also keeps at.row() from 0 to 3 for the lookup in uses further
    // down.
    default: return;
    }
    if (code == ewOk) {
        // The value, unit and summary depend on the new name, so the ranges are filled again. That
        // removes the row behind the index at, which must not be used afterwards.
        fillRangePart(SimPointsGenerator);
        emit pleaseUpdateColumnSizes();
        return;
    }
    const QString kind = component.empty() ? QStringLiteral("property") : QStringLiteral("property component");
    const char* const uses[4] = {"resolution parameter", "starting point parameter", "end point parameter",
                                 "shift parameter"};
    const QString use = QString::fromUtf8(uses[at.row()]);
    const QString shown = fromStdString(entry);
    switch (code) {
    case ewItIsRealNumberBasedProperty:
        showCriticalMessage(
            tr("<html>The %1 <b>%2</b> is real and should be integer in case of a %3.</html>").arg(kind, shown, use));
        return;
    case ewItIsIntegerNumberBasedProperty:
        showCriticalMessage(
            tr("<html>The %1 <b>%2</b> is integer and should be real in case of a %3.</html>").arg(kind, shown, use));
        return;
    case ewNoSuchComponent:
        showCriticalMessage(tr("<html>The component <b>%1</b> could not be found.</html>").arg(fromStdString(component)));
        return;
    case ewThereIsNoPropertyWithSuchAName:
        showCriticalMessage(tr("<html>The property <b>%1</b> could not be found.</html>").arg(fromStdString(property)));
        return;
    case ewThereIsNoSuchSimulationPointGenerator:
        showCriticalMessage(tr("<html>The simulation generator was not found.</html>"));
        return;
    default:
        return;
    }
}

// Failures go back to the caller as a code and show no message, unlike those of the setters above.
EnErrorWarning CLSimulationPointGeneratorItemModel::addAsRelatedParameter(std::string property, std::string component)
{
    if (!canEdit())
        return ewNotOk;
    const EnErrorWarning code =
        Repository->addAsRelatedParameterToSimulationPointGenerator(modelName(), SwitchValue, property, component);
    if (code != ewOk)
        return code;
    // The rows are removed first, but the branch and its index stay, so the fill only adds rows to
    // it.
    if (RelatedParametersIndex.isValid())
        removeRows(0, rowCount(RelatedParametersIndex), RelatedParametersIndex);
    fillRelatedParametersPart(SimPointsGenerator);
    return ewOk;
}

EnErrorWarning CLSimulationPointGeneratorItemModel::removeRelatedParameterOfRow(int row)
{
    if (!canEdit() || !RelatedParametersIndex.isValid())
        return ewNotOk;
    const QModelIndex at = index(row, 0, RelatedParametersIndex);
    // A row outside the branch, such as 3 when there are three rows, gives an invalid index and
    // ends here.
    if (!at.isValid())
        return ewNotOk;
    // The pair is read before anything is removed, and the row goes only when the repository has
    // dropped the parameter, which keeps the tree in step with the generator.
    const std::string property = toUtf8StdString(at.data(Qt::UserRole).toString());
    const std::string component = toUtf8StdString(at.data(Qt::UserRole + 1).toString());
    const EnErrorWarning code =
        Repository->removeRelatedParameterFromSimulationPointGenerator(modelName(), SwitchValue, property, component);
    if (code == ewOk)
        removeRows(row, 1, RelatedParametersIndex);
    return code;
}

// Needs only a bound model, not a shown generator, so it also works for a model that has none yet.
// The tree is not touched: the new generator appears once addRepositoryModelSimPointGenerator() is
// called for it.
EnErrorWarning CLSimulationPointGeneratorItemModel::addNewSimulationPointsGenerator(std::string stateName)
{
    if (!Repository || !ProtoModel)
        return ewNotOk;
    return Repository->addNewSimulationPointsGeneratorToModel(modelName(), stateName);
}

EnErrorWarning CLSimulationPointGeneratorItemModel::cloneNewSimulationPointsGenerator(std::string stateName,
                                                                                       std::string clonedStateName)
{
    if (!Repository || !ProtoModel)
        return ewNotOk;
    return Repository->addNewSimulationPointsGeneratorToModelByClonning(modelName(), stateName, clonedStateName);
}

EnErrorWarning CLSimulationPointGeneratorItemModel::removeSimulationPointsGenerator(std::string stateName)
{
    if (!Repository || !ProtoModel)
        return ewNotOk;
    // The pointer is dropped before the call because the generator being removed may be the shown
    // one. This happens for whatever state name is given and also if the removal fails, so the
    // caller has to bind again before further edits.
    SimPointsGenerator = nullptr;
    return Repository->removeSimulationPointsGeneratorFromModel(modelName(), stateName);
}

// ---------------------------------------------------------------- candidates

bool CLSimulationPointGeneratorItemModel::unusedSwitchStates(std::map<std::string, long>& states)
{
    // Emptied before the tests, so that false never comes with entries from an earlier call.
    states.clear();
    return Repository && ProtoModel && ProtoModel->unusedIndependentVariableSwitchStates(states);
}

// Offers the model's own plot types in their stored order, not those of the repository.
void CLSimulationPointGeneratorItemModel::possiblePlotTypeNames(std::list<std::string>& names) const
{
    names.clear();
    if (!Repository || !ProtoModel)
        return;
    for (const CLPlotType* p : ProtoModel->PlotTypes)
        if (p)
            names.push_back(p->name());
}

// Candidates for the number of points, the first row of a range.
void CLSimulationPointGeneratorItemModel::possibleIntegerPropertyNames(std::list<std::string>& names) const
{
    names.clear();
    if (Repository && ProtoModel)
        ProtoModel->collectIntegerGridParameters(names);
}

// Candidates for the limits and the shift, rows 1 to 3 of a range.
void CLSimulationPointGeneratorItemModel::possibleRealPropertyNames(std::list<std::string>& names) const
{
    names.clear();
    if (Repository && ProtoModel)
        ProtoModel->collectRealGridParameters(names);
}

// An empty result covers an unknown property as well as one without named components; the delegate
// then offers the bare property name.
void CLSimulationPointGeneratorItemModel::possiblePropertyComponentNames(std::string property,
                                                                         std::list<std::string>& names) const
{
    names.clear();
    if (!Repository || !ProtoModel || property.empty() || !ProtoModel->treeRoot())
        return;
    const CLProtoProperty* p = ProtoModel->treeRoot()->protoProperty(property);
    if (!p)
        return;
    for (const auto& c : p->ComponentNames)
        if (!c.first.empty())
            names.push_back(c.first);
}

// Gathers the property and component pairs of the modeled object, then drops those already related
// or used in a range. The result tells whether any are left.
bool CLSimulationPointGeneratorItemModel::unusedPossibleRelatedParameters(
    std::list<std::pair<std::string, std::string>>& candidates)
{
    candidates.clear();
    if (!ProtoModel || !SimPointsGenerator || !ProtoModel->ModeledPhyObjNotType)
        return false;
    for (const CLProtoProperty* p : ProtoModel->ModeledPhyObjNotType->Properties) {
        if (!p)
            continue;
        // The empty second part has the same form as a related parameter without a component, so
        // the comparison below can match the two.
        if (p->isAddressedWithoutComponent()) {
            candidates.emplace_back(p->name(), std::string());
            continue;
        }
        for (const auto& c : p->ComponentNames)
            candidates.emplace_back(p->name(), c.first);
    }
    const auto& related = SimPointsGenerator->relatedParameters();
    // From (a, none), (b, x) and (b, y), with a used in a range and (b, x) already related, only
    // (b, y) remains and the method returns true.
    candidates.remove_if([&](const std::pair<std::string, std::string>& c) {
        for (const auto& r : related)
            if (r == c)
                return true;
        return SimPointsGenerator->isPropertyComponentUsedInRange(c.first, c.second);
    });
    return !candidates.empty();
}
