/*
 * Shows one plot type as a two-column tree of properties and writes edits through to the
 * repository. addRepositoryModelPlotType comes first: it picks the plot type, builds the top rows
 * and lets fillAxisPart and fillFriendPart add the subtrees. The setters then check canEdit, send
 * the value to the repository and update cells after ewOk, so the tree does not get ahead of the
 * stored data. They share PlotTipus and the stored cell indexes. Hiding, expanding and spanning of
 * rows are requested by signals, since the model has no access to the view.
 */
#include "PlotTypeItemModel.h"

#include "AxisUnitRows.h"
#include "EditorHelpers.h"
#include "ProtoModelRepository.h"
#include "UnicodeUnits.h"
#include "stringConstants.h"

#include <QApplication>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

// The values are the row numbers of the tree, from NameRow 0 to FriendsRow 9, and TopRowCount (10)
// is the number of rows inserted; a new row must go before it.
enum EnTopRow {
    NameRow, ShortExportNameRow, TitleRow, LineStyleRow, IsChannelDataRow, FirstChannelRow, NumberOfAxesRow,
    NumberOfDependentVariableAxesRow, AxesRow, FriendsRow, TopRowCount
};
// The delegate addresses these rows by the literals 0, 1 and 2, so a new order here needs the same
// change there.
enum EnAxisChildRow { AxisTitleRow, AxisUnitRow, AxisScaleRow, AxisChildRowCount };

// Compares without the column, so that a label matches the value cell beside it. The validity test
// keeps an unset member from matching an invalid index.
bool sameRow(const QModelIndex& a, const QModelIndex& b)
{
    return b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

} // namespace

CLPlotTypeItemModel::CLPlotTypeItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLPlotTypeItemModel::CLPlotTypeItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CLPlotTypeItemModel::~CLPlotTypeItemModel() = default;

void CLPlotTypeItemModel::resetIndexes()
{
    // A plain QModelIndex does not follow changes of the model, and after clear() the old ones
    // point to rows that are gone. fillAxisPart and fillFriendPart also take a valid index as a
    // sign that their subtree exists, so stale ones would send them down the refresh path.
    for (QModelIndex* i : {&NameIndex, &ShortExportNameIndex, &OptionsTitleIndex, &OptionsLineStyleIndex,
                           &OptionsIsChannelDataIndex, &OptionsFirstChannelIndex, &OptionsNumberOfAxesIndex,
                           &OptionsNumberOfDependentVariableAxesIndex, &OptionsAxesIndex, &FriendsIndex})
        *i = QModelIndex();
}

// Does not ask for a shown plot type, so a first one can be added to an empty list.
bool CLPlotTypeItemModel::canChangeList() const { return Repository && (ProtoModel || IsRepositoryPlotType); }

// The setters rely on this before they dereference Repository and PlotTipus.
bool CLPlotTypeItemModel::canEdit() const { return canChangeList() && PlotTipus; }

std::string CLPlotTypeItemModel::modelName() const
{
    // Empty for a repository plot type; the repository calls get the flag IsRepositoryPlotType
    // beside it to tell the two levels apart.
    return IsRepositoryPlotType || !ProtoModel ? std::string() : ProtoModel->name();
}

CLPlotType* CLPlotTypeItemModel::firstOfLevel() const
{
    if (IsRepositoryPlotType)
        return Repository ? Repository->firstPlotType() : nullptr;
    return ProtoModel ? ProtoModel->firstPlotType() : nullptr;
}

// ---------------------------------------------------------------- rows

void CLPlotTypeItemModel::addRepositoryModelPlotType(CLProtoModelRepository* rep, CLProtoModel* model,
                                                     std::string thisOne, bool isRepositoryPlotType)
{
    clear();
    Repository = rep;
    ProtoModel = model;
    IsRepositoryPlotType = isRepositoryPlotType;
    // Stays null if there is nothing to show: the tree is then left without rows or columns, and
    // canEdit refuses the setters.
    PlotTipus = nullptr;
    resetIndexes();
    if (!canChangeList())
        return;
    CLPlotType* shown = nullptr;
    if (!thisOne.empty())
        shown = IsRepositoryPlotType ? Repository->plotType(thisOne) : ProtoModel->plotType(thisOne);
    if (!shown)
        shown = firstOfLevel();
    if (!shown)
        return;
    PlotTipus = shown;
    const CLPlotOptions& o = shown->options();
    // Columns and rows must both exist before the cells are written, since index() gives an
    // invalid index for a missing cell and setData would then store nothing. The header is set
    // each time because clear() removes it too.
    insertColumns(0, 2);
    setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    insertRows(0, TopRowCount);
    auto row = [&](int r, const char* label, QModelIndex& member, const QVariant& value, int role) {
        setData(index(r, 0), QString::fromUtf8(label));
        member = index(r, 1);
        setData(member, value, role);
    };
    row(NameRow, "Name", NameIndex, fromStdString(shown->name()), Qt::DisplayRole);
    row(ShortExportNameRow, "Short export name", ShortExportNameIndex, fromStdString(shown->shortExportName()),
        Qt::DisplayRole);
    row(TitleRow, "Title", OptionsTitleIndex, fromStdString(o.title()), Qt::DisplayRole);
    row(LineStyleRow, "Line style", OptionsLineStyleIndex, CLAxisUnitRows::lineStyleText(o.lineStyle()), Qt::DisplayRole);
    row(IsChannelDataRow, "Is channel data", OptionsIsChannelDataIndex,
        o.isChannelData() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    row(FirstChannelRow, "Channels start with", OptionsFirstChannelIndex, int(o.firstChannel()), Qt::DisplayRole);
    Q_EMIT pleaseSetRowHidden(FirstChannelRow, QModelIndex(), !o.isChannelData());
    row(NumberOfAxesRow, "Number of axes", OptionsNumberOfAxesIndex, int(o.numberOfAxes()), Qt::DisplayRole);
    row(NumberOfDependentVariableAxesRow, "Number of dependent\n variable axes",
        OptionsNumberOfDependentVariableAxesIndex, int(o.numberOfDependentVariableAxes()), Qt::DisplayRole);
    fillAxisPart(PlotTipus);
    fillFriendPart(PlotTipus);
}

void CLPlotTypeItemModel::fillAxisPart(CLPlotType* plotType)
{
    if (!plotType)
        return;
    const int n = int(plotType->options().numberOfAxes());
    // The first call after a build sets up the "Axes" row; later calls, from setNumberOfAxes,
    // bring the number of rows to n. Going from 2 axes to 3 inserts one row on top, and from 4 to
    // 2 removes rows 2 and 3. The place of a new row does not matter because the loop below
    // rewrites each axis row.
    if (!OptionsAxesIndex.isValid()) {
        OptionsAxesIndex = index(AxesRow, 0);
        setData(OptionsAxesIndex, QStringLiteral("Axes"));
        insertColumns(0, 2, OptionsAxesIndex);
        if (n > 0)
            insertRows(0, n, OptionsAxesIndex);
    } else {
        const int c = rowCount(OptionsAxesIndex);
        if (n > c)
            insertRows(0, n - c, OptionsAxesIndex);
        else if (n < c)
            removeRows(n, c - n, OptionsAxesIndex);
    }
    const CLPlotOptions& o = plotType->options();
    for (int i = 0; i < n; ++i) {
        const QModelIndex axisRow = index(i, 0, OptionsAxesIndex);
        // Read back by the delegate and by revertUnitLogical to learn which axis a cell belongs
        // to.
        setData(axisRow, i, Qt::UserRole);
        // Both counts must drop to zero first, or the insertions below would add to an old subtree
        // and leave it with four columns.
        removeRows(0, rowCount(axisRow), axisRow);
        removeColumns(0, columnCount(axisRow), axisRow);
        insertColumns(0, 2, axisRow);
        insertRows(0, AxisChildRowCount, axisRow);
        setData(index(AxisTitleRow, 0, axisRow), QStringLiteral("Axis title"));
        setData(index(AxisTitleRow, 1, axisRow), fromStdString(o.axisName(i)));
        setData(index(AxisScaleRow, 0, axisRow), QStringLiteral("Axis scale"));
        setData(index(AxisScaleRow, 1, axisRow), CLAxisUnitRows::scaleText(o.axisScale(i)));
        setData(index(AxisUnitRow, 0, axisRow), QStringLiteral("Axis unit"));
        QModelIndex unitRoot = index(AxisUnitRow, 0, axisRow);
        // Comes after the scale cell is filled because it ends in writeAxisSummary, which reads
        // that cell.
        refreshUnits(unitRoot, i, false);
        Q_EMIT pleaseExpand(axisRow);
    }
    if (n > 0)
        Q_EMIT pleaseExpand(OptionsAxesIndex);
}

void CLPlotTypeItemModel::fillFriendPart(CLPlotType* plotType)
{
    if (!plotType)
        return;
    if (FriendsIndex.isValid()) {
        removeRows(0, rowCount(FriendsIndex), FriendsIndex);
    } else {
        FriendsIndex = index(FriendsRow, 0);
        setData(FriendsIndex, QStringLiteral("Friend plot types"));
        insertColumns(0, 2, FriendsIndex);
    }
    const std::list<std::string>& friends = plotType->Friends;
    if (!friends.empty())
        insertRows(0, int(friends.size()), FriendsIndex);
    QString summary;
    int r = 0;
    for (const std::string& f : friends) {
        const QString name = fromStdString(f);
        setData(index(r++, 0, FriendsIndex), name);
        if (!summary.isEmpty())
            summary += QStringLiteral(", ");
        summary += name;
    }
    // Friends A and B show as "{A, B}"; without friends the value cell is emptied.
    if (!summary.isEmpty())
        summary = QStringLiteral("{") + summary + QStringLiteral("}");
    setData(index(FriendsRow, 1), summary);
    if (!friends.empty())
        Q_EMIT pleaseExpand(FriendsIndex);
}

void CLPlotTypeItemModel::collectPossibleFriends(std::list<std::string>& li)
{
    li.clear();
    if (!canEdit())
        return;
    auto consider = [&](const CLPlotType* p) {
        // A plot type is not offered as its own friend, and the loop below leaves out those that
        // are friends already.
        if (!p || p->name() == PlotTipus->name())
            return;
        for (const std::string& f : PlotTipus->Friends)
            if (f == p->name())
                return;
        li.push_back(p->name());
    };
    // Candidates come from the same level as the plot type shown: the repository or the one model.
    if (IsRepositoryPlotType) {
        for (const auto& e : Repository->PlotTypes)
            consider(e.second);
    } else {
        for (const CLPlotType* p : ProtoModel->PlotTypes)
            consider(p);
    }
}

QModelIndex CLPlotTypeItemModel::buddy(const QModelIndex& index) const
{
    // A view opens the editor on the buddy, so a double-click on a label edits the value beside
    // it.
    for (const QModelIndex* member :
         {&NameIndex, &ShortExportNameIndex, &OptionsNumberOfAxesIndex, &OptionsNumberOfDependentVariableAxesIndex,
          &OptionsLineStyleIndex, &OptionsIsChannelDataIndex, &OptionsFirstChannelIndex, &OptionsTitleIndex})
        if (sameRow(index, *member))
            return *member;
    // The guard is needed because an invalid OptionsAxesIndex would equal the invalid grandparent
    // of a top-level row. Axis rows themselves are not redirected.
    if (OptionsAxesIndex.isValid() && index.isValid()) {
        const QModelIndex grand = index.parent().parent();
        if (grand == OptionsAxesIndex || (grand.isValid() && grand.parent() == OptionsAxesIndex))
            return index.sibling(index.row(), 1);
    }
    return index;
}

// ---------------------------------------------------------------- axis units

CLProtoUnitPUGroupRepositoryUnicoded* CLPlotTypeItemModel::unitsRepository() const
{
    return Repository ? dynamic_cast<CLProtoUnitPUGroupRepositoryUnicoded*>(Repository->unitsRepository()) : nullptr;
}

CLUnit* CLPlotTypeItemModel::axisUnit(int i) const
{
    if (!PlotTipus || i < 0 || i >= PlotTipus->options().numberOfAxes())
        return nullptr;
    return PlotTipus->options().axisUnit(i);
}

void CLPlotTypeItemModel::writeAxisSummary(const QModelIndex& axisRow, long axis)
{
    // Unit and scale are taken from the cells, so these must be up to date before the call, while
    // the name comes from the plot type. Axis 0 named "Time" with unit "s" and scale "Linear"
    // gives "0 : [Time (s) : Linear]", and without a unit "0 : [Time : Linear]".
    const QString unit = data(index(AxisUnitRow, 1, axisRow)).toString();
    const QString scale = data(index(AxisScaleRow, 1, axisRow)).toString();
    QString part = fromStdString(PlotTipus->options().axisName(axis));
    part += unit.isEmpty() ? QStringLiteral(" : ") : QStringLiteral(" (") + unit + QStringLiteral(") : ");
    part += scale;
    setData(axisRow, QStringLiteral("%1 : ").arg(axis) + QStringLiteral("[") + part + QStringLiteral("]"));
    Q_EMIT pleaseSetFirstColumnSpanned(axisRow, true);
}

void CLPlotTypeItemModel::refreshUnits(QModelIndex& unitRoot, long axis, bool changePrefixOnly)
{
    if (!PlotTipus || !unitRoot.isValid())
        return;
    // Hiding a row goes through the callback, which turns it into this model's signal. The summary
    // is written afterwards because it reads the unit cell.
    CLAxisUnitRows::refresh(this, unitRoot, axisUnit(int(axis)), changePrefixOnly,
                            [this](int row, const QModelIndex& parent, bool hide) {
                                Q_EMIT pleaseSetRowHidden(row, parent, hide);
                            });
    writeAxisSummary(unitRoot.parent(), axis);
}

bool CLPlotTypeItemModel::sendAxisUnit(CLUnit& unit, long axis, const QModelIndex& unitRoot, bool changePrefixOnly)
{
    // The callers must have passed canEdit, as neither pointer is checked here. After ewOk the
    // rows are refreshed from the plot type's own unit and not from the argument.
    if (Repository->setPlotTypeAxisUnit(modelName(), PlotTipus->name(), unit, int(axis), IsRepositoryPlotType) !=
        ewOk)
        return false;
    QModelIndex root = unitRoot;
    refreshUnits(root, axis, changePrefixOnly);
    return true;
}

void CLPlotTypeItemModel::setUnitGroup(std::string groupName, long axis, const QModelIndex& unitRoot)
{
    if (!canEdit())
        return;
    CLProtoUnitPUGroupRepositoryUnicoded* units = unitsRepository();
    CLUnit unit = CLAxisUnitRows::withGroup(units ? units->unitGroup(groupName) : nullptr);
    sendAxisUnit(unit, axis, unitRoot, false);
}

void CLPlotTypeItemModel::setUnit(std::string unitName, long axis, const QModelIndex& ind)
{
    const CLUnit* current = axisUnit(int(axis));
    if (!canEdit() || !current)
        return;
    CLUnit unit = CLAxisUnitRows::withUnit(*current, unitName);
    sendAxisUnit(unit, axis, ind.parent(), false);
}

void CLPlotTypeItemModel::setUnitSIPrefix(EnSIPrefixes prefix, long axis, const QModelIndex& ind)
{
    const CLUnit* current = axisUnit(int(axis));
    if (!canEdit() || !current)
        return;
    CLUnit unit = CLAxisUnitRows::withPrefix(*current, prefix);
    sendAxisUnit(unit, axis, ind.parent(), true);
}

void CLPlotTypeItemModel::revertUnitLogical(const QModelIndex& ind)
{
    if (!canEdit() || !ind.isValid())
        return;
    const QModelIndex cell = ind.sibling(ind.row(), 1);
    int newState = Qt::Unchecked;
    if (!CLAxisUnitRows::turnedCheckState(cell, newState))
        return;
    const long axis = ind.parent().parent().data(Qt::UserRole).toInt();
    const CLUnit* current = axisUnit(int(axis));
    if (!current)
        return;
    bool prefixChanged = false;
    CLUnit unit = CLAxisUnitRows::withFlagTurned(*current, ind.row(), prefixChanged);
    // The cell is written directly after ewOk instead of through sendAxisUnit, so the unit rows
    // are refreshed only when turning the flag also changed the prefix.
    if (Repository->setPlotTypeAxisUnit(modelName(), PlotTipus->name(), unit, int(axis), IsRepositoryPlotType) !=
        ewOk)
        return;
    setData(cell, newState, Qt::CheckStateRole);
    if (prefixChanged) {
        QModelIndex root = ind.parent();
        refreshUnits(root, axis, true);
    }
}

// ---------------------------------------------------------------- fields

void CLPlotTypeItemModel::renamePlotType(std::string newName)
{
    if (!canEdit())
        return;
    // Copied before the call, because name() may return the new name afterwards and the signal
    // needs both.
    const std::string oldName = PlotTipus->name();
    const EnErrorWarning code = IsRepositoryPlotType ? Repository->renamePlotType(oldName, newName)
                                                     : Repository->setPlotTypeNameInModel(modelName(), oldName, newName);
    if (code != ewOk)
        return;
    setData(NameIndex, fromStdString(newName));
    Q_EMIT pleaseUpdatePlotTypeName(oldName, newName);
}

void CLPlotTypeItemModel::setShortExportName(std::string text)
{
    // The order in the condition matters: canEdit guards PlotTipus, and the cell is written only
    // after ewOk. Title and line style follow the same order.
    if (canEdit() &&
        Repository->setPlotTypeShortExportName(modelName(), PlotTipus->name(), text, IsRepositoryPlotType) == ewOk)
        setData(ShortExportNameIndex, fromStdString(text));
}

void CLPlotTypeItemModel::setTitle(std::string text)
{
    if (canEdit() && Repository->setPlotTypeTitle(modelName(), PlotTipus->name(), text, IsRepositoryPlotType) == ewOk)
        setData(OptionsTitleIndex, fromStdString(text));
}

void CLPlotTypeItemModel::setLineStyle(int style)
{
    if (canEdit() &&
        Repository->setPlotTypeLineStyle(modelName(), PlotTipus->name(), style, IsRepositoryPlotType) == ewOk)
        setData(OptionsLineStyleIndex, CLAxisUnitRows::lineStyleText(style));
}

void CLPlotTypeItemModel::showChannelData()
{
    // Both cells are read again from the plot type rather than taken from the toggle, and the
    // first channel row is hidden or shown to match. PlotTipus must not be null.
    const CLPlotOptions& o = PlotTipus->options();
    setData(OptionsIsChannelDataIndex, o.isChannelData() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    setData(OptionsFirstChannelIndex, int(o.firstChannel()));
    Q_EMIT pleaseSetRowHidden(FirstChannelRow, QModelIndex(), !o.isChannelData());
}

void CLPlotTypeItemModel::revertIsChannelData()
{
    if (!canEdit())
        return;
    const QVariant state = data(OptionsIsChannelDataIndex, Qt::CheckStateRole);
    if (!state.isValid())
        return;
    // The new value is the opposite of what the cell shows: Checked sends false, and Unchecked
    // sends true.
    const bool newFlag = state.toInt() != Qt::Checked;
    if (Repository->setPlotTypeIsChannelData(modelName(), PlotTipus->name(), newFlag, IsRepositoryPlotType) == ewOk)
        showChannelData();
}

void CLPlotTypeItemModel::setFirstChannel(int n)
{
    if (canEdit() &&
        Repository->setPlotTypeFirstChannel(modelName(), PlotTipus->name(), n, IsRepositoryPlotType) == ewOk)
        setData(OptionsFirstChannelIndex, n);
}

void CLPlotTypeItemModel::setNumberOfAxes(int n)
{
    if (!canEdit() || n == PlotTipus->options().numberOfAxes())
        return;
    if (Repository->setPlotTypeNumberOfAxes(modelName(), PlotTipus->name(), n, IsRepositoryPlotType) != ewOk)
        return;
    setData(OptionsNumberOfAxesIndex, n);
    setData(OptionsNumberOfDependentVariableAxesIndex, int(PlotTipus->options().numberOfDependentVariableAxes()));
    fillAxisPart(PlotTipus);
}

void CLPlotTypeItemModel::setNumberOfDependentVariableAxes(int n)
{
    if (canEdit() && Repository->setPlotTypeNumberOfDependentVariableAxes(modelName(), PlotTipus->name(), n,
                                                                          IsRepositoryPlotType) == ewOk)
        setData(OptionsNumberOfDependentVariableAxesIndex, n);
}

void CLPlotTypeItemModel::setAxisTitle(std::string title, long axis, const QModelIndex& ind)
{
    if (!canEdit() || Repository->setPlotTypeAxisTitle(modelName(), PlotTipus->name(), title, int(axis),
                                                       IsRepositoryPlotType) != ewOk)
        return;
    setData(ind, fromStdString(title));
    // The summary in the axis row contains the title, so the unit rows are refreshed to have it
    // rewritten. ind is the title cell and its parent the axis row.
    QModelIndex unitRoot = index(AxisUnitRow, 0, ind.parent());
    refreshUnits(unitRoot, axis, false);
}

void CLPlotTypeItemModel::setAxisScale(int scale, long axis, const QModelIndex& ind)
{
    if (!canEdit() || Repository->setPlotTypeAxisScale(modelName(), PlotTipus->name(), scale, int(axis),
                                                       IsRepositoryPlotType) != ewOk)
        return;
    // Must precede refreshUnits, whose summary reads this cell.
    setData(ind, CLAxisUnitRows::scaleText(scale));
    QModelIndex unitRoot = index(AxisUnitRow, 0, ind.parent());
    refreshUnits(unitRoot, axis, false);
}

void CLPlotTypeItemModel::addAsFriend(std::string name)
{
    if (canEdit() &&
        Repository->addAsFriendToPlotType(modelName(), PlotTipus->name(), name, IsRepositoryPlotType) == ewOk)
        fillFriendPart(PlotTipus);
}

void CLPlotTypeItemModel::removeFromFriends(std::string name)
{
    if (canEdit() &&
        Repository->removeFriendFromPlotType(modelName(), PlotTipus->name(), name, IsRepositoryPlotType) == ewOk)
        fillFriendPart(PlotTipus);
}

int CLPlotTypeItemModel::maximumNumberOfAxes() { return int(CLPlotOptions::MaximumNumberOfAxes); }

int CLPlotTypeItemModel::maximumNumberOfDependentVariableAxes() const
{
    // One less than the number of axes but at least 1: 4 axes give 3, while 1 axis, or no plot
    // type, gives 1. The delegate uses it as the upper end of a range starting at 1, so it must
    // not drop below that.
    const long axes = PlotTipus ? PlotTipus->options().numberOfAxes() : 1;
    return axes > 1 ? int(axes - 1) : 1;
}

// ---------------------------------------------------------------- the list

std::string CLPlotTypeItemModel::addNewPlotType()
{
    if (!canChangeList())
        return std::string();
    return IsRepositoryPlotType ? Repository->addNewPlotTypeToRepository() : Repository->addNewPlotTypeToModel(modelName());
}

std::string CLPlotTypeItemModel::clonePlotType(std::string name)
{
    if (!canChangeList())
        return std::string();
    EnErrorWarning refusal = ewOk;
    const std::string copy = IsRepositoryPlotType ? Repository->clonePlotTypeToRepository(name, &refusal)
                                                  : Repository->clonePlotTypeFromModel(modelName(), name, &refusal);
    if (refusal == ewIllegalName) {
        showCopyNameTooLongMessage(name);
        // As after a refused removal: the same plot type is shown again.
        return name;
    }
    return copy;
}

std::string CLPlotTypeItemModel::removePlotType(std::string name)
{
    if (!canChangeList())
        return std::string();
    // The removal may destroy the shown object, so the pointer is dropped first. Even after a
    // refusal it stays null, and editing is blocked until addRepositoryModelPlotType is called
    // again.
    PlotTipus = nullptr;
    const EnErrorWarning code =
        IsRepositoryPlotType ? Repository->removePlotType(name) : Repository->removePlotTypeFromModel(modelName(), name);
    // A plot type that does not exist counts as removed. The first remaining one is returned as
    // the next to show, or an empty string when none is left.
    if (code == ewOk || code == ewThereIsNoSuchPlotType) {
        const CLPlotType* first = firstOfLevel();
        return first ? first->name() : std::string();
    }
    if (code == ewPlotTypeIsUsedByAtLeastOneSimulationPointGenerator) {
        showCriticalMessage(tr("<html>The plot type <b>%1</b> is used by at least one simulation point generator "
                               "therefore it could not be removed.</html>")
                                .arg(fromStdString(name)));
        return name;
    }
    return std::string();
}

void CLPlotTypeItemModel::movePlotTypeFrontOrEnd(std::string name, bool toFront)
{
    // Works on a model's list only; without a ProtoModel it does nothing, and the rows of this
    // tree are not touched.
    if (Repository && ProtoModel)
        Repository->movePlotTypeInModelToFrontOrEnd(modelName(), name, toFront);
}
