/*
 * Carries out the structural edits of the object type tree: adding, inserting, removing and
 * reordering object types and property types. An edit starts from the row under the given index,
 * reads the names shown there, and asks the repository to change the core. Rows are touched and
 * signals emitted only after the repository has answered ewOk, so a refused edit leaves the tree
 * as it was. The names are copied out as strings beforehand, because indexes may not survive the
 * change of rows. ObjectNameCounter and PropertyNameCounter feed the automatic names and are
 * stepped here after a successful add.
 */
#include "ProtoPhysObjTreeItemModel.h"

#include "ConstStrings.h"
#include "EditorHelpers.h"
#include "ErrorWarning.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

#include <QSet>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

// Handed to the repository as the stem of automatic property type names, by both the appending and
// the inserting edit.
const std::string csPropertyStem = "Property";

// The refusals of a property type's removal; %1 is its name.
const STCodeMessage csPropertyRemovalTexts[] = {
    {ewThereAreAlreadyDependentVariablePlotOptions,
     QT_TRANSLATE_NOOP("CLProtoPhysObjTreeItemModel",
                       "<html><b>%1</b> is a dependent variable switch, and there are already defined dependent "
                       "variable plot options, therefore it cannot be removed.</html>")},
    {ewThereAreAlreadySimulationPointGenerators,
     QT_TRANSLATE_NOOP("CLProtoPhysObjTreeItemModel",
                       "<html><b>%1</b> is an independent variable switch, and there are already defined simulation "
                       "points generators, therefore it cannot be removed.</html>")},
    {ewThereIsAtLeastOneArrayUsingThisAsSizeParameter,
     QT_TRANSLATE_NOOP("CLProtoPhysObjTreeItemModel",
                       "<html><b>%1</b> is a model array size parameter, and there is at least one array which uses "
                       "it, therefore it cannot be removed.</html>")},
    {ewPropertyIsUsedByAtLeastOneSimulationPointGenerator,
     QT_TRANSLATE_NOOP("CLProtoPhysObjTreeItemModel",
                       "<html><b>%1</b> is used by at least one simulation point generator, therefore it cannot be "
                       "removed.</html>")},
    {ewSizeParameterHasARole,
     QT_TRANSLATE_NOOP("CLProtoPhysObjTreeItemModel",
                       "<html><b>%1</b> is a model array size parameter, and it has a role, therefore it cannot be "
                       "removed.</html>")},
    {ewItIsUsedAsCalculateAtExperimentalPointsSwitch,
     QT_TRANSLATE_NOOP("CLProtoPhysObjTreeItemModel",
                       "<html><b>%1</b> is used as <c>calculate at experimental points switch</c>, therefore it cannot "
                       "be removed.</html>")},
};

} // namespace

// Takes any cell of a row to column 0, where the name stands. An invalid index gives an invalid
// result, so callers need to test only what comes back.
QModelIndex CLProtoPhysObjTreeItemModel::nameCellOf(const QModelIndex& currentInd) const
{
    return currentInd.isValid() ? currentInd.sibling(currentInd.row(), 0) : QModelIndex();
}

// The displayed text is the key by which the repository is addressed. An invalid cell yields an
// empty variant and so an empty name.
std::string CLProtoPhysObjTreeItemModel::nameOf(const QModelIndex& cell) const
{
    return toUtf8StdString(cell.data(Qt::DisplayRole).toString());
}

// Collects what an edit of a row below another row needs: both indexes and both names. On false
// the two names have not been filled in, and Row and Parent may already be set, so a caller must
// not use the result.
bool CLProtoPhysObjTreeItemModel::childRowOf(const QModelIndex& currentInd, STChildRow& out) const
{
    out.Row = nameCellOf(currentInd);
    out.Parent = out.Row.parent();
    // An invalid row also has an invalid parent, so one test turns away both a bad index and a
    // top-level row. That is why the top row can be neither removed nor moved, nor have anything
    // inserted before it.
    if (!out.Parent.isValid() || !Repository || !ProtoModel)
        return false;
    out.Name = nameOf(out.Row);
    out.ParentName = nameOf(out.Parent);
    return true;
}

// Both names go into a single arg() call, which fills the places in one pass. With two chained
// calls, a first name containing "%2" would have part of itself replaced by the second.
bool CLProtoPhysObjTreeItemModel::askRemoval(const std::string& what, const std::string& from) const
{
    return askWarningQuestion(tr("<html>Do you really want to remove <i>%1</i> from %2?</html>")
                                  .arg(fromStdString(what), fromStdString(from)));
}

// ---------------------------------------------------------------- child object types

void CLProtoPhysObjTreeItemModel::addChildToItemModel(QModelIndex& parentInd, std::string newname)
{
    // Mirrors in the rows a child type that the core has already accepted. The new row's place is
    // read from the core's own order, so the repository must have been called first.
    if (!RootObject)
        return;
    const std::string parentName = nameOf(parentInd);
    CLProtoPhysObjNot* child = objectTypeInTree(newname);
    CLProtoPhysObjNot* parent = objectTypeInTree(parentName);
    if (!child || !parent)
        return;
    // Finds the name of the nearest child type ahead of the new one. With ChildTypes A, B, C and C
    // as the new child, before ends as "B"; if the new child comes first, it stays empty.
    QString before;
    for (auto c = parent->ChildTypes.begin(); c != parent->ChildTypes.end() && *c != child; ++c)
        if (*c)
            before = fromStdString((*c)->name());
    // The parent type may be shown in several rows, and each of them gets the child. The row the
    // edit came from is moved to the end of the list and so is served last; removeOne keeps it
    // from being served twice.
    QList<QStandardItem*> rows = rowsOfObjectType(fromStdString(parentName));
    QStandardItem* given = itemFromIndex(nameCellOf(parentInd));
    if (rows.removeOne(given))
        rows.append(given);
    for (QStandardItem* row : rows) {
        // Position 0 holds when no child type comes before the new one, or when that one has no
        // row here.
        int at = 0;
        if (!before.isEmpty())
            for (int i = 0; i < row->rowCount(); ++i)
                if (nameAt(row, i) == before && kindAt(row, i) != fromStdString(csProperty)) {
                    at = i + 1;
                    break;
                }
        // A fresh set of items is built for each parent row, since a QStandardItem can have only
        // one parent, which then owns it.
        row->insertRow(at, newObjectRow(child));
    }
}

// Common path of the four edits that add a child type. An empty existing asks for a new type with
// an automatic name, and an empty before names no sibling to insert ahead of. Repository is used
// without a test, so callers must have checked it.
void CLProtoPhysObjTreeItemModel::addChildTo(QModelIndex& parentRow, const std::string& existing,
                                             const std::string& before)
{
    const bool isNew = existing.empty();
    const std::string name =
        isNew ? Repository->giveAutomaticObjectTypeName(modelName(), &ObjectNameCounter) : existing;
    if (name.empty())
        return;
    const std::string parent = nameOf(parentRow);
    const EnErrorWarning code = isNew ? Repository->addProtoObjectToWithName(modelName(), parent, name, before)
                                      : Repository->addAvailableProtoObjectTo(modelName(), parent, name, before);
    // Nothing has been changed in the tree at this point, so a refusal can simply return.
    if (code != ewOk)
        return;
    // Both signals go out before the row is inserted. A directly connected receiver finds the
    // child in the core but not yet in the tree.
    Q_EMIT pleaseExpand(parentRow);
    Q_EMIT childListChangedIn(parent);
    addChildToItemModel(parentRow, name);
    // An available type brings its own name and uses up no automatic one.
    if (isNew)
        ++ObjectNameCounter;
}

// Works on the row itself as the parent, so unlike the inserting edits it also accepts the top
// row.
void CLProtoPhysObjTreeItemModel::addNewChildToIndex(QModelIndex& currentInd)
{
    QModelIndex row = nameCellOf(currentInd);
    if (row.isValid() && Repository && ProtoModel)
        addChildTo(row, csEMPTY_string, csEMPTY_string);
}

void CLProtoPhysObjTreeItemModel::addAvailableChildToIndex(QModelIndex& currentInd, std::string ThisOne)
{
    QModelIndex row = nameCellOf(currentInd);
    // An empty ThisOne has to be stopped here, because addChildTo would take it as a request for a
    // new type.
    if (row.isValid() && Repository && ProtoModel && !ThisOne.empty())
        addChildTo(row, ThisOne, csEMPTY_string);
}

// The current row serves as the sibling to insert ahead of, and its parent row receives the child.
void CLProtoPhysObjTreeItemModel::insertNewChildBeforeIndex(QModelIndex& currentInd)
{
    STChildRow c;
    if (childRowOf(currentInd, c))
        addChildTo(c.Parent, csEMPTY_string, c.Name);
}

void CLProtoPhysObjTreeItemModel::insertAvailableChildBeforeIndex(QModelIndex& currentInd, std::string ThisOne)
{
    STChildRow c;
    if (childRowOf(currentInd, c) && !ThisOne.empty())
        addChildTo(c.Parent, ThisOne, c.Name);
}

// The user is asked before the core is touched; declining ends the edit with nothing changed.
void CLProtoPhysObjTreeItemModel::removeChildAtIndex(QModelIndex& currentInd)
{
    STChildRow c;
    if (!childRowOf(currentInd, c) || !askRemoval(c.Name, c.ParentName))
        return;
    if (Repository->removeProtoObjectWithNameFrom(modelName(), c.ParentName, c.Name) != ewOk)
        return;
    Q_EMIT childListChangedIn(c.ParentName);
    // From here on c.Row may point at a row that is gone, so the rest relies on the copied names.
    refeshNodeInItemModel(c.Parent, c.ParentName, RemoveObject, c.Name, csEMPTY_string);
    // Links to object types the removal retired have gone from the core with them.
    if (!objectTypeInTree(c.Name))
        dropLinkRowsTheCoreLost();
}

// Compares the link rows below each booked row with the Links of its object type and removes those
// without a counterpart. It must run after the core's removal, since the core is taken as the
// truth.
void CLProtoPhysObjTreeItemModel::dropLinkRowsTheCoreLost()
{
    // keys() returns a list of its own, so the loop does not iterate over BookedName while rows
    // are being removed.
    const QList<QStandardItem*> rows = BookedName.keys();
    for (QStandardItem* row : rows) {
        const CLProtoPhysObjNot* object = objectTypeInTree(toUtf8StdString(row->text()));
        if (!object)
            continue;
        QSet<QString> targets;
        // A link without an object type adds an empty name, which keeps a link row with empty text
        // from being dropped.
        for (const CLProtoSymbPhysObjNot* link : object->Links)
            if (link)
                targets.insert(link->objectType() ? fromStdString(link->objectType()->name()) : QString());
        // The index advances only when a row stays. If rows 2 and 3 are both stale, removing row 2
        // brings the other one to index 2, where the next pass tests it.
        for (int i = 0; i < row->rowCount();) {
            if (kindAt(row, i) == fromStdString(csLink) && !targets.contains(nameAt(row, i)))
                row->removeRow(i);
            else
                ++i;
        }
    }
}

void CLProtoPhysObjTreeItemModel::moveChildAtIndexToFront(QModelIndex& currentInd)
{
    moveChild(currentInd, true);
}

void CLProtoPhysObjTreeItemModel::moveChildAtIndexToEnd(QModelIndex& currentInd) { moveChild(currentInd, false); }

// The flag selects both the repository call and the matching kind of row change; the two must
// agree, or the rows would show another order than the core.
void CLProtoPhysObjTreeItemModel::moveChild(QModelIndex& currentInd, bool toFront)
{
    STChildRow c;
    if (!childRowOf(currentInd, c))
        return;
    const EnErrorWarning code = toFront ? Repository->moveChildToFront(modelName(), c.ParentName, c.Name)
                                        : Repository->moveChildToEnd(modelName(), c.ParentName, c.Name);
    if (code != ewOk)
        return;
    refeshNodeInItemModel(c.Parent, c.ParentName, toFront ? MoveChildInListToFront : MoveChildInListToEnd, c.Name,
                          csEMPTY_string);
    // Sent after the rows have been reordered, so a directly connected receiver sees the new order
    // in the tree too.
    Q_EMIT childOrderChangedIn(c.ParentName);
}

// ---------------------------------------------------------------- property types

void CLProtoPhysObjTreeItemModel::addNewPropertyToIndex(QModelIndex& currentInd)
{
    QModelIndex row = nameCellOf(currentInd);
    if (!row.isValid() || !Repository || !ProtoModel)
        return;
    const std::string object = nameOf(row);
    const std::string name =
        Repository->giveAutomaticPropertyTypeName(modelName(), object, &PropertyNameCounter, csPropertyStem);
    if (name.empty())
        return;
    // The empty last argument names no property type to insert before;
    // insertNewPropertyBeforeIndex passes the current row's name there.
    if (Repository->addPropertyTo(modelName(), object, name, csEMPTY_string) != ewOk)
        return;
    Q_EMIT pleaseExpand(row);
    refeshNodeInItemModel(row, object, AddNewProperty, name, csEMPTY_string);
    // Reached only when the property type exists, so a refused add does not step the counter here.
    ++PropertyNameCounter;
}

void CLProtoPhysObjTreeItemModel::insertNewPropertyBeforeIndex(QModelIndex& currentInd)
{
    STChildRow c;
    if (!childRowOf(currentInd, c))
        return;
    const std::string name =
        Repository->giveAutomaticPropertyTypeName(modelName(), c.ParentName, &PropertyNameCounter, csPropertyStem);
    if (name.empty())
        return;
    if (Repository->addPropertyTo(modelName(), c.ParentName, name, c.Name) != ewOk)
        return;
    Q_EMIT pleaseExpand(c.Parent);
    // The name of the current row goes along as the last argument, to tell where among the rows
    // the new one belongs.
    refeshNodeInItemModel(c.Parent, c.ParentName, InsertNewProperty, name, c.Name);
    ++PropertyNameCounter;
}

// Has to be called while the property type still exists, since the roles are read from it. They
// keep their initial values if the object type is not the root or has no such property type.
CLProtoPhysObjTreeItemModel::STRoleOfRemovedProperty
CLProtoPhysObjTreeItemModel::rolesOfRootProperty(const std::string& object, const std::string& property) const
{
    STRoleOfRemovedProperty roles;
    const CLProtoProperty* p = RootObject && RootObject->name() == object ? RootObject->protoProperty(property)
                                                                          : nullptr;
    if (p) {
        roles.Switch = p->isSwitch();
        roles.SizeParameter = ProtoModel->isArraySizeParameter(property);
        roles.GridParameter = p->isGridParameterBitSet();
    }
    return roles;
}

// Switches and size parameters share one signal, so a property type that is both causes a single
// emission. The grid parameter signal is decided separately and may follow it.
void CLProtoPhysObjTreeItemModel::tellRootRoles(const STRoleOfRemovedProperty& roles)
{
    if (roles.Switch || roles.SizeParameter)
        Q_EMIT rootSwitchListChanged();
    if (roles.GridParameter)
        Q_EMIT gridParameterListChanged();
}

void CLProtoPhysObjTreeItemModel::removePropertyAtIndex(QModelIndex& currentInd)
{
    STChildRow c;
    if (!childRowOf(currentInd, c) || !askRemoval(c.Name, c.ParentName))
        return;
    // Read before the removal and reported after it: later the property type could no longer be
    // asked, and earlier the receivers would still find it in the core.
    const STRoleOfRemovedProperty roles = rolesOfRootProperty(c.ParentName, c.Name);
    const EnErrorWarning code = Repository->removePropertyFrom(modelName(), c.ParentName, c.Name);
    if (code == ewOk) {
        refeshNodeInItemModel(c.Parent, c.ParentName, RemoveProperty, c.Name, csEMPTY_string);
        tellRootRoles(roles);
        return;
    }
    // Some refusals have a text that tells the user why. When none is found for the code, the edit
    // ends without a message.
    const QString text = codeMessage("CLProtoPhysObjTreeItemModel", csPropertyRemovalTexts, code);
    if (!text.isEmpty())
        showCriticalMessage(text.arg(fromStdString(c.Name)));
}

void CLProtoPhysObjTreeItemModel::movePropertyAtIndexToFront(QModelIndex& currentInd)
{
    moveProperty(currentInd, true);
}

void CLProtoPhysObjTreeItemModel::movePropertyAtIndexToEnd(QModelIndex& currentInd)
{
    moveProperty(currentInd, false);
}

// Works like moveChild for property types, but without emitting a signal of its own after the rows
// have changed.
void CLProtoPhysObjTreeItemModel::moveProperty(QModelIndex& currentInd, bool toFront)
{
    STChildRow c;
    if (!childRowOf(currentInd, c))
        return;
    const EnErrorWarning code = toFront ? Repository->movePropertyToFront(modelName(), c.ParentName, c.Name)
                                        : Repository->movePropertyToEnd(modelName(), c.ParentName, c.Name);
    if (code == ewOk)
        refeshNodeInItemModel(c.Parent, c.ParentName, toFront ? MovePropertyInListToFront : MovePropertyInListToEnd,
                              c.Name, csEMPTY_string);
}
