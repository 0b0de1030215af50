/*
 * Holds the plot options of one dependent-variable switch state as a two-column tree and sends
 * edits of them to the repository. addRepositoryModelDepVarPlotOptions picks the state, builds the
 * rows and stores the index of each value cell, by which delegate and buddy recognise rows. The
 * setters submit a change under the model's name and the current SwitchValue, and rewrite a cell
 * only after the repository answers ewOk. Unit edits build a new unit through CLAxisUnitRows,
 * submit it and redraw the unit rows. Adding, cloning or removing options does not rebuild the
 * tree, so the caller has to load again.
 */
#include "DepVarPlotOptItemModel.h"

#include "AxisUnitRows.h"
#include "ProtoModelRepository.h"
#include "UnicodeUnits.h"
#include "stringConstants.h"

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

// Fixes the order of the top-level rows; rowLabels and members in
// addRepositoryModelDepVarPlotOptions must list their entries in the same order.
enum EnRow { SwitchNameRow, TitleRow, LineStyleRow, AxisTitleRow, AxisScaleRow, AxisUnitRow, RowCount };

} // namespace

CLDepVarPlotOptItemModel::CLDepVarPlotOptItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLDepVarPlotOptItemModel::CLDepVarPlotOptItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CLDepVarPlotOptItemModel::~CLDepVarPlotOptItemModel() = default;

// Null without a repository, and also when its units repository is not of the unicoded kind;
// callers have to check.
CLProtoUnitPUGroupRepositoryUnicoded* CLDepVarPlotOptItemModel::unitsRepository() const
{
    return Repository ? dynamic_cast<CLProtoUnitPUGroupRepositoryUnicoded*>(Repository->unitsRepository()) : nullptr;
}

CLUnit* CLDepVarPlotOptItemModel::axisUnit() const { return DepVarPlotOptions ? DepVarPlotOptions->axisUnit() : nullptr; }

// Starts from an empty model each time, so a null argument or a model without options leaves no
// rows and only invalid indexes.
void CLDepVarPlotOptItemModel::addRepositoryModelDepVarPlotOptions(CLProtoModelRepository* rep, CLProtoModel* xmod,
                                                                   long ThisOne, bool UseThisOne)
{
    clear();
    Repository = rep;
    ProtoModel = xmod;
    DepVarPlotOptions = nullptr;
    SwitchValue = ThisOne;
    // These are plain indexes that do not follow changes in the model, so after clear() they would
    // still look valid while pointing at removed rows.
    for (QModelIndex* i : {&SwitchNameIndex, &TitleIndex, &LineStyleIndex, &AxisTitleIndex, &AxisScaleIndex,
                           &AxisUnitIndex, &RootAxisUnitIndex})
        *i = QModelIndex();
    if (!rep || !xmod)
        return;
    CLDependentVariablePlotOptions* chosen = nullptr;
    long chosenValue = 0;
    // Takes the first entry that has options, then lets a forced match replace it. With options
    // for 0 and 2, forcing 2 gives 2, while forcing 1 finds no match and stays on 0.
    for (const auto& e : xmod->DependentVariablePlotOptions) {
        if (!e.second)
            continue;
        if (!chosen || (UseThisOne && e.first == ThisOne)) {
            chosen = e.second;
            chosenValue = e.first;
        }
    }
    if (!chosen)
        return;
    // A forced value without options shows the first options and edits address them.
    SwitchValue = chosenValue;
    DepVarPlotOptions = chosen;
    // The columns must exist before the headers are set, because QStandardItemModel refuses header
    // data for a section it does not have.
    insertColumns(0, 2);
    setHeaderData(0, Qt::Horizontal, tr("Property"), Qt::EditRole);
    setHeaderData(1, Qt::Horizontal, tr("Value"), Qt::EditRole);
    insertRows(0, RowCount);
    const char* const rowLabels[RowCount] = {"Switch state name, value", "Title", "Line style", "Axis title",
                                             "Axis scale", "Axis unit"};
    QModelIndex* members[RowCount] = {&SwitchNameIndex, &TitleIndex, &LineStyleIndex, &AxisTitleIndex,
                                      &AxisScaleIndex, &AxisUnitIndex};
    for (int r = 0; r < RowCount; ++r) {
        setData(index(r, 0), QString::fromLatin1(rowLabels[r]));
        *members[r] = index(r, 1);
    }
    // Column 0, unlike the other stored indexes: the unit rows hang below the label cell, since a
    // tree view shows only children of the first column.
    RootAxisUnitIndex = index(AxisUnitRow, 0);
    setData(SwitchNameIndex, fromStdString(xmod->dependentVariableSwitchValueName(SwitchValue)) +
                                 QStringLiteral(" = %1").arg(SwitchValue));
    setData(TitleIndex, fromStdString(chosen->title()));
    setData(LineStyleIndex, CLAxisUnitRows::lineStyleText(chosen->lineStyle()));
    setData(AxisTitleIndex, fromStdString(chosen->axisName()));
    setData(AxisScaleIndex, CLAxisUnitRows::scaleText(chosen->axisScale()));
    refreshUnits(RootAxisUnitIndex, false);
}

// The pattern of the plain setters: submit to the repository, then show the value. Any answer but
// ewOk, a warning included, leaves the old text in the cell.
void CLDepVarPlotOptItemModel::setTitle(std::string title)
{
    if (canEdit() && Repository->setDepVarPlotOptTitle(ProtoModel->name(), int(SwitchValue), title) == ewOk)
        setData(TitleIndex, fromStdString(title));
}

void CLDepVarPlotOptItemModel::setLineStyle(int style)
{
    // The cell gets its text from lineStyleText, as on loading, so the chooser can find the entry
    // again by that text.
    if (canEdit() && Repository->setDepVarPlotOptLineStyle(ProtoModel->name(), int(SwitchValue), style) == ewOk)
        setData(LineStyleIndex, CLAxisUnitRows::lineStyleText(style));
}

void CLDepVarPlotOptItemModel::setAxisTitle(std::string title)
{
    if (canEdit() && Repository->setDepVarPlotOptAxisTitle(ProtoModel->name(), int(SwitchValue), title) == ewOk)
        setData(AxisTitleIndex, fromStdString(title));
}

void CLDepVarPlotOptItemModel::setAxisScale(int scale)
{
    if (canEdit() && Repository->setDepVarPlotOptAxisScale(ProtoModel->name(), int(SwitchValue), scale) == ewOk)
        setData(AxisScaleIndex, CLAxisUnitRows::scaleText(scale));
}

// ---------------------------------------------------------------- the axis unit

void CLDepVarPlotOptItemModel::refreshUnits(QModelIndex& UnitRoot, bool ChangePrefixOnly)
{
    // The model knows no view, so hiding is requested by signal; the tree view connects it to
    // onSetRowHidden.
    CLAxisUnitRows::refresh(this, UnitRoot, axisUnit(), ChangePrefixOnly,
                            [this](int row, const QModelIndex& parent, bool hide) {
                                Q_EMIT pleaseSetRowHidden(row, parent, hide);
                            });
}

// Callers must have passed canEdit(), as the repository and the model are used unchecked. The
// redraw reads axisUnit() again rather than showing `unit`, so the rows reflect what the options
// hold after the call.
bool CLDepVarPlotOptItemModel::sendAxisUnit(CLUnit& unit, const QModelIndex& unitRoot, bool changePrefixOnly)
{
    if (Repository->setDepVarPlotOptAxisUnit(ProtoModel->name(), int(SwitchValue), unit) != ewOk)
        return false;
    QModelIndex root = unitRoot;
    refreshUnits(root, changePrefixOnly);
    return true;
}

// Works without an existing axis unit, unlike the other unit setters, because nothing of the old
// unit is kept. Without a units repository the new unit gets a null group.
void CLDepVarPlotOptItemModel::setUnitGroup(std::string toThis, const QModelIndex& unitRoot)
{
    if (!canEdit())
        return;
    CLProtoUnitPUGroupRepositoryUnicoded* units = unitsRepository();
    CLUnit unit = CLAxisUnitRows::withGroup(units ? units->unitGroup(toThis) : nullptr);
    sendAxisUnit(unit, unitRoot, false);
}

// `ind` is the edited child row, so its parent is the root to redraw. The redraw is a full one
// because withUnit also resets prefix and flags.
void CLDepVarPlotOptItemModel::setUnit(std::string toThis, const QModelIndex& ind)
{
    if (!canEdit() || !axisUnit())
        return;
    CLUnit unit = CLAxisUnitRows::withUnit(*axisUnit(), toThis);
    sendAxisUnit(unit, ind.parent(), false);
}

void CLDepVarPlotOptItemModel::setUnitSIPrefix(EnSIPrefixes toThis, const QModelIndex& ind)
{
    if (!canEdit() || !axisUnit())
        return;
    CLUnit unit = CLAxisUnitRows::withPrefix(*axisUnit(), toThis);
    // Group, unit and flags are carried over unchanged, so the short redraw is enough.
    sendAxisUnit(unit, ind.parent(), true);
}

// Turns one flag. For a unit in centi whose centi-hecto flag is on, the submitted unit has the
// flag off and noPrefix; on ewOk the cell becomes Unchecked and the prefix row is redrawn. If the
// repository refuses, neither changes.
void CLDepVarPlotOptItemModel::revertUnitLogical(const QModelIndex& ind)
{
    if (!canEdit() || !axisUnit() || !ind.isValid())
        return;
    const QModelIndex cell = ind.sibling(ind.row(), 1);
    int newState = Qt::Unchecked;
    if (!CLAxisUnitRows::turnedCheckState(cell, newState))
        return;
    bool prefixChanged = false;
    CLUnit unit = CLAxisUnitRows::withFlagTurned(*axisUnit(), ind.row(), prefixChanged);
    if (Repository->setDepVarPlotOptAxisUnit(ProtoModel->name(), int(SwitchValue), unit) != ewOk)
        return;
    // Has to be written here, because a redraw limited to the prefix leaves the flag cells alone.
    setData(cell, newState, Qt::CheckStateRole);
    if (prefixChanged) {
        QModelIndex root = ind.parent();
        refreshUnits(root, true);
    }
}

// ---------------------------------------------------------------- the states

bool CLDepVarPlotOptItemModel::unusedSwitchStates(std::map<std::string, long>& Ma)
{
    // Emptied before the checks, so a caller that ignores the result gets no leftovers when
    // nothing is loaded.
    Ma.clear();
    return Repository && ProtoModel && ProtoModel->unusedDependentVariableSwitchStates(Ma);
}

EnErrorWarning CLDepVarPlotOptItemModel::addNewDepVarPlotOptions(std::string ThisOne)
{
    if (!Repository || !ProtoModel)
        return ewNotOk;
    return Repository->addNewDepVarPlotOptToModel(ProtoModel->name(), ThisOne);
}

EnErrorWarning CLDepVarPlotOptItemModel::cloneNewDepVarPlotOptions(std::string ThisOne, std::string ClonningThisOne)
{
    if (!Repository || !ProtoModel)
        return ewNotOk;
    return Repository->addNewDepVarPlotOptToModelByClonning(ProtoModel->name(), ThisOne, ClonningThisOne);
}

EnErrorWarning CLDepVarPlotOptItemModel::removeDepVarPlotOptions(std::string thisone)
{
    if (!Repository || !ProtoModel)
        return ewNotOk;
    // Dropped before the call so that axisUnit() cannot reach options the repository has taken
    // away. The pointer stays null until the next load.
    DepVarPlotOptions = nullptr;
    return Repository->removeDepVarPlotOptFromModel(ProtoModel->name(), thisone);
}

// Sends an edit begun on a label to the value cell beside it. The parent is compared as well as
// the row, since numbers repeat between levels: the title is top-level row 1, and the axis unit
// has a child row 1 too.
QModelIndex CLDepVarPlotOptItemModel::buddy(const QModelIndex& ind) const
{
    for (const QModelIndex* member :
         {&SwitchNameIndex, &LineStyleIndex, &TitleIndex, &AxisTitleIndex, &AxisScaleIndex, &AxisUnitIndex})
        if (member->isValid() && ind.row() == member->row() && ind.parent() == member->parent())
            return *member;
    if (RootAxisUnitIndex.isValid() && ind.isValid() && ind.parent() == RootAxisUnitIndex)
        return ind.sibling(ind.row(), 1);
    return ind;
}
