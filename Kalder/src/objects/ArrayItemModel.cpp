// The model arrays of a model type as rows, kind by kind, and their edits through the core.

#include "ArrayItemModel.h"

#include "ConstStrings.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

using namespace OrvaneNamespace;
using QOrvaneNamespace::fromStdString;
using QOrvaneNamespace::toUtf8StdString;

CLArrayItemModel::CLArrayItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLArrayItemModel::CLArrayItemModel(int rows, int columns, QObject* parent) : QStandardItemModel(rows, columns, parent)
{
}

CLArrayItemModel::~CLArrayItemModel() = default;

// Rebuilds the whole table from the core, on first load and again after edits that can move rows.
// Both pointers are stored and the table is cleared before the null check, so passing null for
// either leaves an empty table and makes the edit methods refuse to work. A non-empty ShowThisOne
// asks the view to make that array's cell in ShowColumn current.
void CLArrayItemModel::addRepositoryModelType(CLProtoModelRepository* rep, CLProtoModel* model,
                                              std::string ShowThisOne, int ShowColumn)
{
    Repository = rep;
    ProtoModel = model;
    clear();
    if (!Repository || !ProtoModel)
        return;
    // The rows must exist before filling, because fillArraysOfType writes only into rows below
    // rowCount().
    insertRows(0, int(ProtoModel->numberOfModelArrays()));
    insertColumns(0, 3);
    const QString headers[3] = {tr("Name"), tr("Type"), tr("Size parameter")};
    const QString tips[3] = {tr("It is the name of the model array."), tr("It is the type of the model array."),
                             tr("It is the name of the parameter which provides the size of the array.")};
    for (int c = 0; c < 3; ++c) {
        setHeaderData(c, Qt::Horizontal, headers[c], Qt::EditRole);
        setHeaderData(c, Qt::Horizontal, tips[c], Qt::ToolTipRole);
    }
    int row = 0;
    // The row counter is passed by reference and runs on across the kinds. With two arrays of kind
    // 0 and one of kind 2, they land in rows 0, 1 and 2.
    for (int kind = 0; kind < 5; ++kind)
        fillArraysOfType(kind, row);
    if (ShowThisOne.empty())
        return;
    const QString wanted = fromStdString(ShowThisOne);
    for (int r = 0; r < rowCount(); ++r)
        if (index(r, 0).data().toString() == wanted) {
            Q_EMIT pleaseSetCurrentIndex(index(r, ShowColumn));
            return;
        }
}

void CLArrayItemModel::fillArraysOfType(int kind, int& row)
{
    if (!ProtoModel || !ProtoModel->ModArrays || kind < 0 || kind > 4)
        return;
    // A null entry is skipped without advancing the row, so no gap appears between arrays.
    for (const auto* p : ProtoModel->ModArrays[kind]) {
        if (!p || row >= rowCount())
            continue;
        setData(index(row, 0), fromStdString(p->first), Qt::DisplayRole);
        setData(index(row, 1), QString::fromUtf8(ModelArrayNames[kind]), Qt::DisplayRole);
        // The kind number sits behind the shown text, so that comparing kinds and presetting the
        // chooser do not depend on the wording.
        setData(index(row, 1), kind, Qt::UserRole);
        setData(index(row, 2), fromStdString(p->second), Qt::DisplayRole);
        ++row;
    }
}

// An index of another model is refused, since its row number would point at an unrelated array
// here.
bool CLArrayItemModel::canEdit(const QModelIndex& cell) const
{
    return cell.isValid() && cell.model() == this && Repository && ProtoModel && ProtoModel->ModArrays;
}

std::string CLArrayItemModel::nameOfRow(int row) const { return toUtf8StdString(index(row, 0).data().toString()); }

bool CLArrayItemModel::renameArray(QModelIndex& nameCell, std::string newName)
{
    if (!canEdit(nameCell))
        return false;
    // The core is asked first, under the old name still held in the cell. If it refuses, the table
    // and its listeners see no change.
    if (Repository->renameModelArray(ProtoModel->name(), nameOfRow(nameCell.row()), newName) != ewOk)
        return false;
    setData(index(nameCell.row(), 0), fromStdString(newName), Qt::DisplayRole);
    Q_EMIT arrayChangedPleaseCheck();
    return true;
}

bool CLArrayItemModel::changeArrayType(QModelIndex& typeCell, int newKind)
{
    if (!canEdit(typeCell))
        return false;
    // The name is copied now because the reload below clears the table it is read from.
    const std::string name = nameOfRow(typeCell.row());
    if (index(typeCell.row(), 1).data(Qt::UserRole).toInt() == newKind)
        return false;
    if (Repository->changeModelArrayType(ProtoModel->name(), name, newKind) != ewOk)
        return false;
    // Rows are grouped by kind, so a new kind moves the array to another row. With A and B of kind
    // 0, turning A into kind 1 puts it below B. Indexes taken before this call, typeCell included,
    // are stale afterwards.
    addRepositoryModelType(Repository, ProtoModel, name, 1);
    Q_EMIT pleaseUpdateColumnSizes();
    Q_EMIT arrayChangedPleaseCheck();
    return true;
}

bool CLArrayItemModel::changeArraySizeParameter(QModelIndex& sizeCell, std::string newSizeParameter)
{
    if (!canEdit(sizeCell))
        return false;
    const QModelIndex cell = index(sizeCell.row(), 2);
    // Choosing the current parameter again returns false without calling the core or emitting a
    // signal.
    if (toUtf8StdString(cell.data().toString()) == newSizeParameter)
        return false;
    if (Repository->changeModelArraySizeParameter(ProtoModel->name(), nameOfRow(sizeCell.row()), newSizeParameter) !=
        ewOk)
        return false;
    setData(cell, fromStdString(newSizeParameter), Qt::DisplayRole);
    Q_EMIT arrayChangedPleaseCheck();
    return true;
}

void CLArrayItemModel::addNewArray(std::string prefix)
{
    if (!Repository || !ProtoModel)
        return;
    std::string newName;
    // The core receives only the prefix and hands back the full name in newName, which the reload
    // then uses to find the new row.
    if (Repository->addNewModelArray(ProtoModel->name(), prefix, newName) != ewOk)
        return;
    addRepositoryModelType(Repository, ProtoModel, newName, 0);
    Q_EMIT pleaseUpdateColumnSizes();
    Q_EMIT arrayChangedPleaseCheck();
}

void CLArrayItemModel::removeArray(int row)
{
    if (!Repository || !ProtoModel || row < 0 || row >= rowCount())
        return;
    // The row's name identifies the array to the core, so it is read before the row is removed.
    if (Repository->removeModelArray(ProtoModel->name(), nameOfRow(row)) != ewOk)
        return;
    removeRows(row, 1);
    Q_EMIT arrayChangedPleaseCheck();
}
