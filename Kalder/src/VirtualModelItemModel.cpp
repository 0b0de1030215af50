// The virtual model types of a repository as a tree, with the model types attached to each.

#include "VirtualModelItemModel.h"

#include "EditorHelpers.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

CLVirtualModelItemModel::CLVirtualModelItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLVirtualModelItemModel::CLVirtualModelItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

// Both cells must already exist, so callers insert the rows and columns first.
void CLVirtualModelItemModel::fillRow(int row, const QModelIndex& parent, const std::string& name, bool isVirtual)
{
    const QModelIndex nameIndex = index(row, 0, parent);
    setData(nameIndex, fromUtf8StdString(name), Qt::DisplayRole);
    // The delegate and the context menu tell virtual types from plain ones by this flag in column
    // 0, not by the text in column 1.
    setData(nameIndex, isVirtual, Qt::UserRole);
    setData(index(row, 1, parent),
            isVirtual ? QStringLiteral("virtual model type") : QStringLiteral("model type"), Qt::DisplayRole);
}

void CLVirtualModelItemModel::setRepository(CLProtoModelRepository* rep, std::string ShowThisVirtMod)
{
    // clear() also drops columns and headers, which is why both are set up again below. A null
    // repository leaves the model empty.
    clear();
    Repository = rep;
    if (!Repository)
        return;
    insertColumns(0, 2);
    setHorizontalHeaderLabels({tr("Name"), tr("Type")});
    insertRows(0, int(Repository->VirtModelList.size()));
    int row = 0;
    for (const CLVirtModel* vm : Repository->VirtModelList) {
        if (vm) {
            fillRow(row, QModelIndex(), vm->name(), true);
            const QModelIndex at = index(row, 0);
            addDescendantsRecursively(vm, at, ShowThisVirtMod);
            // Sent once the row and its subtree are filled, since the view reads name and flag
            // from the index as soon as it becomes current.
            if (!ShowThisVirtMod.empty() && ShowThisVirtMod == vm->name())
                Q_EMIT pleaseSetCurrentIndex(at);
        }
        // Null entries still use up a row, which keeps rows in step with the list: with the second
        // of three entries null, rows 0 and 2 are filled and row 1 stays blank.
        ++row;
    }
}

void CLVirtualModelItemModel::addDescendantsRecursively(const CLVirtModel* vm, const QModelIndex& indi,
                                                        std::string ShowThisVirtMod)
{
    if (!vm)
        return;
    // Virtual descendants take the first rows and model types follow. With 2 virtual and 3 plain
    // ones, count is 5, the first loop fills rows 0 and 1, and the second goes on with rows 2 to
    // 4.
    const int count = int(vm->virtualDescendantList().size() + vm->descendantList().size());
    if (count == 0)
        return;
    // Columns first: rows without columns would hold no valid index.
    insertColumns(0, 2, indi);
    insertRows(0, count, indi);
    int row = 0;
    for (const CLVirtModel* child : vm->virtualDescendantList()) {
        if (child) {
            fillRow(row, indi, child->name(), true);
            const QModelIndex at = index(row, 0, indi);
            addDescendantsRecursively(child, at, ShowThisVirtMod);
            if (!ShowThisVirtMod.empty() && ShowThisVirtMod == child->name())
                Q_EMIT pleaseSetCurrentIndex(at);
        }
        ++row;
    }
    for (const CLProtoModel* model : vm->descendantList()) {
        if (model)
            fillRow(row, indi, model->name(), false);
        ++row;
    }
    // Reached only by nodes with children, and after the recursion, so inner nodes are expanded
    // before outer ones.
    Q_EMIT pleaseExpand(indi);
}

void CLVirtualModelItemModel::renameVirtualModelAtIndex(std::string newname, const QModelIndex& ind)
{
    if (!ind.isValid() || !Repository)
        return;
    // The rename may start from another column, but the name that the repository knows is in
    // column 0.
    const QModelIndex nameIndex = ind.sibling(ind.row(), 0);
    const std::string oldname = toUtf8StdString(nameIndex.data(Qt::DisplayRole).toString());
    switch (Repository->renameVirtModel(oldname, newname)) {
    case ewOk:
        // The cell and the listeners change only after the repository has agreed; after any other
        // result the old name stays visible.
        setData(nameIndex, fromUtf8StdString(newname), Qt::DisplayRole);
        Q_EMIT virtualModelNameChanged(oldname, newname);
        break;
    case ewThereIsAlreadySuchVirtualModel:
        showCriticalMessage(tr("<html>There is already a virtual model type with such a name! You may not have two "
                               "virtual model types with the same name in the same model type repository!</html>"));
        break;
    case ewNoSuchVirtualModel:
        showCriticalMessage(tr("<html>There is no model type with such a name!</html>"));
        break;
    default:
        break;
    }
}

// Changes the repository but not the rows; the tree shows the new type only after setRepository
// runs again.
EnErrorWarning CLVirtualModelItemModel::addNewVirtualModel(std::string ThisOne)
{
    return Repository ? Repository->addVirtModel(ThisOne) : ewNotOk;
}

EnErrorWarning CLVirtualModelItemModel::removeVirtualModel(std::string thisone)
{
    return Repository ? Repository->removeVirtModel(thisone) : ewNotOk;
}
