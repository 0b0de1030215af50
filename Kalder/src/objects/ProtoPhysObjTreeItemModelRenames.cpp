// The object type tree's renames of object types and property types.

#include "ProtoPhysObjTreeItemModel.h"

#include "ConstStrings.h"
#include "EditorHelpers.h"
#include "ErrorWarning.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// Renames the type shown in the current row, whose kind in column 1 selects the branch. The core
// is renamed first and the rows follow; a row of another kind, such as a link, is left alone. An
// empty or unchanged name ends the edit before the repository is called.
void CLProtoPhysObjTreeItemModel::renameObjectProperty(QModelIndex& currentInd, std::string newname)
{
    if (!RootObject || !Repository || !ProtoModel)
        return;
    QModelIndex row = nameCellOf(currentInd);
    if (!row.isValid())
        return;
    const std::string oldname = nameOf(row);
    const QString kind = row.sibling(row.row(), 1).data().toString();
    QModelIndex parentRow = row.parent();
    if (kind == fromStdString(csObject)) {
        if (!objectTypeInTree(oldname) || newname == csEMPTY_string || newname == oldname)
            return;
        const EnErrorWarning code = Repository->changeNameOfProtoObject(modelName(), oldname, newname);
        // Only a name clash is explained to the user; other refusals end silently at the next
        // test.
        if (code == ewThereIsAlreadyAComponentWithSuchAName)
            showWarningMessage(tr("<html>There is already an object type with such a name! You may not have two "
                                  "objects with the same name in the same model type!</html>"));
        if (code != ewOk)
            return;
        Q_EMIT objectNameChanged(oldname, newname);
        // A row with a parent is refreshed through all parent types, because the type can be shown
        // below several of them. The top row has no parent to go through, so its text is set
        // directly.
        if (parentRow.isValid())
            refeshParentNodesInItemModel(parentRow, newname, ObjectNameChange, oldname);
        else
            itemFromIndex(row)->setText(fromStdString(newname));
        relabelLinkRows(newname, oldname);
    } else if (kind == fromStdString(csProperty) && parentRow.isValid()) {
        const std::string objname = nameOf(parentRow);
        CLProtoPhysObjNot* object = objectTypeInTree(objname);
        if (!object || newname == csEMPTY_string || newname == oldname)
            return;
        const EnErrorWarning code = Repository->renameProperty(modelName(), objname, oldname, newname);
        if (code == ewThereIsAlreadyPropertyWithSuchAName)
            showWarningMessage(tr("<html>There is already a property type with such a name! You may not have two "
                                  "property types with the same name in the same object type!</html>"));
        if (code != ewOk)
            return;
        // Here the object type's name comes first, then the old and the new property name.
        refeshNodeInItemModel(parentRow, objname, PropertyNameChange, oldname, newname);
        // The property editor shows the property type again, looked up under its new name.
        CLProtoProperty* property = object->protoProperty(newname);
        Q_EMIT ProtoPropertyIsChosen(property, object, ProtoModel, Repository);
        // The switch, size and grid parameter lists concern the root's property types only. The
        // roles are looked up under the new name because the core has already been renamed.
        if (object == RootObject) {
            if ((property && property->isSwitch()) || ProtoModel->isArraySizeParameter(newname))
                Q_EMIT rootSwitchListChanged();
            if (property && property->isGridParameterBitSet())
                Q_EMIT gridParameterListChanged();
        }
    }
}

// Brings the rows in line with a rename already made in the core, so the repository is not called.
// The affected row is sought in the current row, then in its parent if the current row is a
// property type, then in the book, and last by searching the tree.
void CLProtoPhysObjTreeItemModel::onObjectNameChanged(QModelIndex& currentInd, std::string oldname,
                                                      std::string newname)
{
    if (!RootObject)
        return;
    const QString old = fromStdString(oldname);
    // The text alone is not enough, since a property type or link may show the same name; the kind
    // must be that of an object type.
    auto showsIt = [&](const QModelIndex& cell) {
        return cell.isValid() && cell.data().toString() == old &&
               cell.sibling(cell.row(), 1).data().toString() == fromStdString(csObject);
    };
    QModelIndex found = nameCellOf(currentInd);
    if (!showsIt(found)) {
        const bool onProperty = found.isValid() &&
                                found.sibling(found.row(), 1).data().toString() == fromStdString(csProperty);
        found = onProperty && showsIt(found.parent()) ? found.parent() : QModelIndex();
    }
    if (!found.isValid()) {
        // The rows of an object type are in the book; other rows (links, property types of that
        // name) only a search finds.
        const QList<QStandardItem*> rows = rowsOfObjectType(old);
        if (!rows.isEmpty()) {
            found = indexFromItem(rows.first());
        } else {
            QModelIndexList matches;
            findIndicesRec(matches, old, Qt::DisplayRole, 0, QModelIndex());
            if (!matches.isEmpty())
                found = matches.first();
        }
    }
    if (!found.isValid())
        return;
    // The row found mainly decides between the two ways of updating: below a parent, the refresh
    // covers the rows under all parent types, while a top-level row gets its text set here.
    QModelIndex parentRow = found.parent();
    if (parentRow.isValid())
        refeshParentNodesInItemModel(parentRow, newname, ObjectNameChange, oldname);
    else
        itemFromIndex(found)->setText(fromStdString(newname));
    relabelLinkRows(newname, oldname);
}

// Must run after the core's rename, because the target is looked up under its new name. Links are
// matched by the object type they point to, not by text.
void CLProtoPhysObjTreeItemModel::relabelLinkRows(const std::string& newname, const std::string& oldname)
{
    // Link rows carry the name of the object type they link to.
    const CLProtoPhysObjNot* target = objectTypeInTree(newname);
    if (!target || !ProtoModel)
        return;
    const QString from = fromStdString(oldname);
    const QString to = fromStdString(newname);
    for (const CLProtoPhysObjNot* o : ProtoModel->objectTypes()) {
        bool links = false;
        for (const CLProtoSymbPhysObjNot* l : o->Links)
            links = links || (l && l->objectType() == target);
        if (!links)
            continue;
        // Both the old text and the link kind are required. When "A" becomes "B", a link row "A"
        // is relabelled, while a property type "A" beside it keeps its name.
        for (QStandardItem* row : rowsOfObjectType(fromStdString(o->name())))
            for (int i = 0; i < row->rowCount(); ++i)
                if (nameAt(row, i) == from && kindAt(row, i) == fromStdString(csLink))
                    row->child(i, 0)->setText(to);
    }
}

void CLProtoPhysObjTreeItemModel::onPropertyNameChanged(QModelIndex& currentInd, std::string objname,
                                                        std::string oldname, std::string newname)
{
    // Every row of the property type changes, as after a rename in the tree itself.
    if (RootObject)
        refeshNodeInItemModel(currentInd, objname, PropertyNameChange, oldname, newname);
}

// The index is not used; the parents come from the core. ThisOne is therefore the name the core
// knows now, and for a rename ThisChildNode carries the old name still shown in the rows.
void CLProtoPhysObjTreeItemModel::refeshParentNodesInItemModel(QModelIndex&, std::string ThisOne,
                                                               EnWhatTreeChange ChangeType, std::string ThisChildNode)
{
    const CLProtoPhysObjNot* object = objectTypeInTree(ThisOne);
    if (!object)
        return;
    for (CLProtoPhysObjNot* parent : object->ParentTypes)
        if (parent)
            refreshRowsOf(parent, ChangeType, ThisChildNode, ThisOne);
}
