/*
 * Presents one object type of a model type as a two-column tree with its name, numbers, parents,
 * children and submodel types, and sends edits of them to the repository. Binding an object builds
 * all the rows and stores indexes of the value cells and list heads; later methods recognise a
 * cell by its depth below a stored list head. An edit goes to the core first, and after success
 * the rows are brought in line by writing single cells or by reading the core object again. The
 * refresh methods do the same for changes made elsewhere. Dragging reorders the parents or the
 * submodel types along the same path.
 */
#include "ProtoPhysObjNotItemModel.h"

#include "ConstStrings.h"
#include "EditorHelpers.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

#include <QDataStream>
#include <QMimeData>

#include <algorithm>

using namespace OrvaneNamespace;

namespace {

// These values are row numbers and must follow the order of the appendRow() calls in
// setProtoObjectModelRepository().
enum EnTopRow { NameRow, GroupDepthRow, ParentsRow, ChildrenRow, ModelTypesRow, InitialNumberRow, InitialGroupRow };
// Row numbers below a child type, in the order in which childRow() appends them: MinimumRow is 0
// and CountTogetherRow is 3.
enum EnChildSubRow { MinimumRow, MaximumRow, MayNotBePresentRow, CountTogetherRow };

QString fromStd(const std::string& s) { return QString::fromStdString(s); }
std::string toStd(const QString& s) { return s.toStdString(); }

QStandardItem* textItem(const QString& text) { return new QStandardItem(text); }

// The value is stored as an int, not as text, so that views and editors treat it as a number. It
// has to fit into an int.
QStandardItem* numberItem(long value)
{
    auto* item = new QStandardItem;
    item->setData(int(value), Qt::DisplayRole);
    return item;
}

// A null value gives an empty second cell, as used for the rows that head a list. The model takes
// over both items when the row is appended.
QList<QStandardItem*> labelled(const QString& label, QStandardItem* value)
{
    return {textItem(label), value ? value : textItem(QString())};
}

int checkState(bool on) { return on ? Qt::Checked : Qt::Unchecked; }

// The text of column 0 of the cell's row.
QString rowName(const QModelIndex& index)
{
    return index.isValid() ? index.sibling(index.row(), 0).data(Qt::DisplayRole).toString() : QString();
}

} // namespace

// Two formats keep the lists apart: dropMimeData() tells from the format whether a parent or a
// submodel type is being dragged, and so which list may take it.
const QString CLProtoPhysObjNotItemModel::ParentItemFormat =
    QStringLiteral("application/Orvane.Kalder.ProtoPhysObjNotParentItem.list");
const QString CLProtoPhysObjNotItemModel::SubModelItemFormat =
    QStringLiteral("application/Orvane.Kalder.ProtoPhysObjNotSubModelItem.list");

CLProtoPhysObjNotItemModel::CLProtoPhysObjNotItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CLProtoPhysObjNotItemModel::~CLProtoPhysObjNotItemModel()
{
    // The bound objects are not owned here, so the pointers are cleared and nothing is deleted.
    Repository = nullptr;
    ProtoModel = nullptr;
    ProtoObject = nullptr;
}

// True when list is exactly depth levels above index. A child's "Minimum" cell climbs to the child
// and then to the children list, so its depth is 2; an entry under "Count together with" has depth
// 3. parent() gives indexes in column 0, so the list index must be one in column 0 too. Climbing
// past the top gives an invalid index, which does not equal a valid list.
bool CLProtoPhysObjNotItemModel::isBelow(const QModelIndex& index, const QModelIndex& list, int depth)
{
    if (!index.isValid() || !list.isValid())
        return false;
    QModelIndex up = index;
    for (int i = 0; i < depth; ++i)
        up = up.parent();
    return up == list;
}

// Builds the summary shown beside a child type: minimum 1, maximum 4, false and the partners {a,
// b} give "[1, 4, false, {a, b}]". Without partners the last part and its comma are left out.
QString CLProtoPhysObjNotItemModel::childHeader(long minimum, long maximum, bool mayNotBePresent,
                                                const QString& partners)
{
    QString header = QStringLiteral("%1, %2, %3")
                         .arg(QString::number(minimum), QString::number(maximum),
                              mayNotBePresent ? QStringLiteral("true") : QStringLiteral("false"));
    if (!partners.isEmpty())
        header += QStringLiteral(", ") + partners;
    return QLatin1Char('[') + header + QLatin1Char(']');
}

std::string CLProtoPhysObjNotItemModel::modelName() const { return ProtoModel ? ProtoModel->name() : std::string(); }

std::string CLProtoPhysObjNotItemModel::objectName() const
{
    return ProtoObject ? ProtoObject->name() : std::string();
}

std::list<std::string> CLProtoPhysObjNotItemModel::parentNames() const
{
    std::list<std::string> names;
    if (ProtoObject)
        for (const CLProtoPhysObjNot* p : ProtoObject->ParentTypes)
            names.push_back(p ? p->name() : std::string());
    return names;
}

// Brings a list's rows in line with names. Without resize only texts change, so rows and indexes
// survive: moving C to the front of A, B, C rewrites the three texts as C, A, B. With resize and a
// different count, all rows are replaced: three rows and two names end as two new rows.
void CLProtoPhysObjNotItemModel::writeEntries(const QModelIndex& list, const std::list<std::string>& names,
                                              bool resize)
{
    QStandardItem* owner = itemFromIndex(list);
    if (!owner)
        return;
    if (resize && owner->rowCount() != int(names.size())) {
        owner->removeRows(0, owner->rowCount());
        for (const std::string& name : names)
            owner->appendRow(textItem(fromStd(name)));
        return;
    }
    int row = 0;
    for (const std::string& name : names) {
        // Names beyond the existing rows are dropped, because child() would return null for them.
        if (row >= owner->rowCount())
            break;
        owner->child(row++, 0)->setText(fromStd(name));
    }
}

// ---- rows

void CLProtoPhysObjNotItemModel::setProtoObjectModelRepository(CLProtoPhysObjNot* object, CLProtoModel* model,
                                                               CLProtoModelRepository* rep)
{
    ProtoObject = object;
    ProtoModel = model;
    Repository = rep;
    // The old indexes point at rows that clear() is about to delete. While a list index is
    // invalid, isBelow() is false for it and the edits that depend on it do nothing.
    NameIndex = GroupDepthIndex = ParentsListIndex = PossibleModelListIndex = MNChlListIndex = InitialNumberIndex =
        InitialGroupNumberIndex = QModelIndex();
    if (!isBound())
        return;

    // clear() also removes the columns and header labels, so both are set again.
    clear();
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    QStandardItem* root = invisibleRootItem();
    root->appendRow(labelled(QStringLiteral("Name"), textItem(QOrvaneNamespace::fromStdString(object->name()))));
    root->appendRow(labelled(QStringLiteral("Group Depth"), numberItem(object->GroupDepth)));
    root->appendRow(labelled(QStringLiteral("Parent Type Possibilities"), nullptr));
    root->appendRow(labelled(QStringLiteral("Children Types"), nullptr));
    root->appendRow(labelled(QStringLiteral("Model Type Possibilities"), nullptr));
    root->appendRow(labelled(QStringLiteral("Object numbering\n starts with"), numberItem(object->InitialNumber)));
    root->appendRow(
        labelled(QStringLiteral("Group numbering\n starts with"), numberItem(object->InitialGroupNumber)));

    // Plain values are addressed by their cell in column 1. The list heads below use column 0,
    // because the entries are children of that item.
    NameIndex = index(NameRow, 1);
    GroupDepthIndex = index(GroupDepthRow, 1);

    ParentsListIndex = index(ParentsRow, 0);
    QStandardItem* parents = itemFromIndex(ParentsListIndex);
    parents->setColumnCount(1);
    for (const std::string& name : parentNames())
        parents->appendRow(textItem(fromStd(name)));
    if (parents->rowCount() > 0)
        Q_EMIT pleaseExpand(ParentsListIndex);

    MNChlListIndex = index(ChildrenRow, 0);
    itemFromIndex(MNChlListIndex)->setColumnCount(2);
    // MNChlListIndex must be set before this call, as refreshChildList() returns at once without
    // it.
    refreshChildList(object->name(), true);

    PossibleModelListIndex = index(ModelTypesRow, 0);
    QStandardItem* models = itemFromIndex(PossibleModelListIndex);
    models->setColumnCount(1);
    for (const std::string& name : object->SubmodelTypeNames)
        models->appendRow(textItem(fromStd(name)));
    if (models->rowCount() > 0)
        Q_EMIT pleaseExpand(PossibleModelListIndex);

    InitialNumberIndex = index(InitialNumberRow, 1);
    InitialGroupNumberIndex = index(InitialGroupRow, 1);
}

// Builds the row of one child type: the name with its four detail rows beneath, and the summary
// beside it. The numbers are looked up in the bound object by the child's name, so ProtoObject
// must not be null.
QList<QStandardItem*> CLProtoPhysObjNotItemModel::childRow(const CLProtoPhysObjNot* child) const
{
    const std::string name = child ? child->name() : std::string();
    const long minimum = ProtoObject->childTypeMinimumNumerosity(name);
    const long maximum = ProtoObject->childTypeMaximumNumerosity(name);
    const bool absent = ProtoObject->childTypeMayNotBePresent(name);

    auto* nameItem = textItem(fromStd(name));
    nameItem->setColumnCount(2);
    nameItem->appendRow(labelled(QStringLiteral("Minimum"), numberItem(minimum)));
    nameItem->appendRow(labelled(QStringLiteral("Maximum"), numberItem(maximum)));
    auto* check = textItem(QString());
    check->setData(checkState(absent), Qt::CheckStateRole);
    nameItem->appendRow(labelled(QStringLiteral("May not be present"), check));
    auto* together = textItem(QStringLiteral("Count together with"));
    auto* togetherValue = textItem(QString());
    QStringList partners;
    // CountTogether may hold several entries under one name, one for each partner, so the whole
    // range is walked.
    const auto range = ProtoObject->CountTogether.equal_range(name);
    for (auto i = range.first; i != range.second; ++i) {
        if (together->columnCount() == 0)
            together->setColumnCount(1);
        together->appendRow(textItem(fromStd(i->second)));
        partners << fromStd(i->second);
    }
    QString braced;
    // Partners b and c become "{b, c}". refreshNumerosityForIndex() later reads this text back
    // from the cell to rebuild the summary, so the format used here is the one that appears there.
    if (!partners.isEmpty())
        braced = QLatin1Char('{') + partners.join(QStringLiteral(", ")) + QLatin1Char('}');
    togetherValue->setText(braced);
    nameItem->appendRow({together, togetherValue});
    return {nameItem, textItem(childHeader(minimum, maximum, absent, braced))};
}

// A notice about another object is ignored. With ChildNumberChange false the existing rows are
// kept and only their values are refreshed; with true all child rows are thrown away and built
// again, which also renews the partner entries.
void CLProtoPhysObjNotItemModel::refreshChildList(std::string objname, bool ChildNumberChange)
{
    if (!ProtoObject || ProtoObject->name() != objname || !MNChlListIndex.isValid())
        return;
    QStandardItem* children = itemFromIndex(MNChlListIndex);
    if (!ChildNumberChange) {
        // The "Minimum" cell serves only as a way to name the child, since
        // refreshNumerosityForIndex() expects a cell one level below it.
        for (int r = 0; r < children->rowCount(); ++r)
            refreshNumerosityForIndex(index(MinimumRow, 0, index(r, 0, MNChlListIndex)), true);
    } else {
        if (children->rowCount() > 0)
            children->removeRows(0, children->rowCount());
        for (const CLProtoPhysObjNot* child : ProtoObject->ChildTypes)
            children->appendRow(childRow(child));
    }
    if (!ProtoObject->ChildTypes.empty())
        Q_EMIT pleaseExpand(MNChlListIndex);
}

// Accepts a cell from any detail row of a child and finds the child through its parent. The
// summary is always rewritten; the single values are written only with EveryField. The parameter
// hides the method index(), hence the this-> in the calls.
void CLProtoPhysObjNotItemModel::refreshNumerosityForIndex(const QModelIndex& index, bool EveryField)
{
    if (!ProtoObject || !isBelow(index, MNChlListIndex, 2))
        return;
    const QModelIndex child = index.parent();
    const std::string name = toStd(child.data(Qt::DisplayRole).toString());
    const long minimum = ProtoObject->childTypeMinimumNumerosity(name);
    const long maximum = ProtoObject->childTypeMaximumNumerosity(name);
    const bool absent = ProtoObject->childTypeMayNotBePresent(name);
    // The partners are taken from the cell and not from the core, so a change of partners needs a
    // rebuild through refreshChildList().
    const QString partners = this->index(CountTogetherRow, 1, child).data(Qt::DisplayRole).toString();
    setData(child.sibling(child.row(), 1), childHeader(minimum, maximum, absent, partners));
    if (EveryField) {
        setData(this->index(MinimumRow, 1, child), int(minimum));
        setData(this->index(MaximumRow, 1, child), int(maximum));
        setData(this->index(MayNotBePresentRow, 1, child), checkState(absent), Qt::CheckStateRole);
    }
}

void CLProtoPhysObjNotItemModel::refreshModelNames(bool afterModelRemoval)
{
    if (!isBound() || !PossibleModelListIndex.isValid())
        return;
    const std::list<std::string>& names = ProtoObject->SubmodelTypeNames;
    // If the counts agree after a removal, this list has lost nothing or its row is already gone,
    // and no rewrite is needed. Without a removal the texts are written over in place, which suits
    // a rename.
    if (afterModelRemoval && rowCount(PossibleModelListIndex) == int(names.size()))
        return;
    writeEntries(PossibleModelListIndex, names, afterModelRemoval);
}

// To be called when the core already carries the new name: the object is looked up by newname,
// while its row is still found by oldname.
void CLProtoPhysObjNotItemModel::refreshObjectName(std::string oldname, std::string newname)
{
    if (!ProtoObject)
        return;
    if (ProtoObject->name() == newname) {
        if (NameIndex.isValid())
            setData(NameIndex, QOrvaneNamespace::fromStdString(newname));
        return;
    }
    // The new name shows which list holds the renamed object. If it is neither a parent nor a
    // child, this tree does not list it and stays as it is.
    const QModelIndex list = ProtoObject->parentType(newname) ? ParentsListIndex
                             : ProtoObject->childType(newname)  ? MNChlListIndex
                                                                : QModelIndex();
    if (!list.isValid())
        return;
    const QString old = fromStd(oldname);
    for (int r = 0; r < rowCount(list); ++r) {
        const QModelIndex entry = index(r, 0, list);
        if (entry.data(Qt::DisplayRole).toString() == old) {
            setData(entry, fromStd(newname));
            return;
        }
    }
}

// ---- edits

void CLProtoPhysObjNotItemModel::storeAccepted(int code, const QModelIndex& cell, long value)
{
    // Only a plain ewOk writes the value. After any other code the cell keeps what it showed
    // before.
    if (code == ewOk && cell.isValid())
        setData(cell, int(value));
}

void CLProtoPhysObjNotItemModel::setGroupDepth(long depth)
{
    if (isBound())
        storeAccepted(Repository->setGroupDepthOfProtoObject(modelName(), objectName(), depth), GroupDepthIndex,
                      depth);
}

void CLProtoPhysObjNotItemModel::setInitialNumber(long number)
{
    if (isBound())
        storeAccepted(Repository->setInitialNumberOfProtoObject(modelName(), objectName(), number),
                      InitialNumberIndex, number);
}

void CLProtoPhysObjNotItemModel::setInitialGroupNumber(long number)
{
    if (isBound())
        storeAccepted(Repository->setInitialGroupNumberOfProtoObject(modelName(), objectName(), number),
                      InitialGroupNumberIndex, number);
}

// Shared by the minimum and the maximum. The index may be in either column of the detail row,
// because the value is written to column 1 of that row.
void CLProtoPhysObjNotItemModel::setNumerosity(const QModelIndex& index, long value, bool minimum)
{
    if (!isBound() || !isBelow(index, MNChlListIndex, 2))
        return;
    const std::string child = toStd(index.parent().data(Qt::DisplayRole).toString());
    const EnErrorWarning code =
        minimum ? Repository->setMinimumNumerosityOfProtoObject(modelName(), objectName(), child, value)
                : Repository->setMaximumNumerosityOfProtoObject(modelName(), objectName(), child, value);
    if (code == ewOk) {
        // Here the core took just this value, so one cell and the summary are enough.
        setData(index.sibling(index.row(), 1), int(value));
        refreshNumerosityForIndex(index, false);
    } else if (code == ewOkButThereWereAdditionalChanges) {
        // The core changed more than was asked for, so all fields are read back from the object
        // and the typed value is not used.
        refreshNumerosityForIndex(index, true);
    }
}

void CLProtoPhysObjNotItemModel::setMinimumNumerosity(const QModelIndex& index, long value)
{
    setNumerosity(index, value, true);
}

void CLProtoPhysObjNotItemModel::setMaximumNumerosity(const QModelIndex& index, long value)
{
    setNumerosity(index, value, false);
}

// Sends the opposite of the state shown: a checked box sends false and is unchecked once the core
// agrees.
void CLProtoPhysObjNotItemModel::revertChildTypeMayNotBePresent(const QModelIndex& index)
{
    if (!isBound() || !isBelow(index, MNChlListIndex, 2))
        return;
    const QModelIndex check = index.sibling(index.row(), 1);
    const QVariant state = check.data(Qt::CheckStateRole);
    // The number and partner rows carry no check state, so a call on one of them ends here.
    if (!state.isValid())
        return;
    const bool mayNotBe = state.toInt() != Qt::Checked;
    const std::string child = toStd(index.parent().data(Qt::DisplayRole).toString());
    const EnErrorWarning code =
        Repository->setChildMayNotBePresentOfProtoObject(modelName(), objectName(), child, mayNotBe);
    if (code == ewOk) {
        setData(check, checkState(mayNotBe), Qt::CheckStateRole);
        refreshNumerosityForIndex(index, false);
    } else if (code == ewOkButThereWereAdditionalChanges) {
        refreshNumerosityForIndex(index, true);
    }
}

// The order is rewritten in place, so index keeps its row but may then show another name: moving C
// to the front of A, B, C leaves an index on row 2 showing B.
void CLProtoPhysObjNotItemModel::moveParent(QModelIndex& index, bool toFront)
{
    if (!isBound() || !isBelow(index, ParentsListIndex, 1))
        return;
    const std::string name = toStd(rowName(index));
    const EnErrorWarning code = toFront ? Repository->moveParentToFront(modelName(), objectName(), name)
                                        : Repository->moveParentToEnd(modelName(), objectName(), name);
    if (code == ewOk)
        writeEntries(ParentsListIndex, parentNames(), false);
}

void CLProtoPhysObjNotItemModel::moveParentAtIndexToFront(QModelIndex& index) { moveParent(index, true); }

void CLProtoPhysObjNotItemModel::moveParentAtIndexToEnd(QModelIndex& index) { moveParent(index, false); }

void CLProtoPhysObjNotItemModel::moveModelType(QModelIndex& index, bool toFront)
{
    if (!isBound() || !isBelow(index, PossibleModelListIndex, 1))
        return;
    // This is a reference to the core's own list, so after a successful move it already has the
    // new order for writeEntries(). The anchor is a copy, taken before the list changes.
    const std::list<std::string>& names = ProtoObject->SubmodelTypeNames;
    // The entry is moved in front of the anchor, and an empty anchor stands for the end. To reach
    // the front, the present first name is the anchor.
    const std::string anchor = toFront && !names.empty() ? names.front() : std::string();
    if (Repository->moveInModelPossibilitiesListOfProtoObject(modelName(), objectName(), toStd(rowName(index)),
                                                              anchor) == ewOk)
        writeEntries(PossibleModelListIndex, names, false);
}

void CLProtoPhysObjNotItemModel::moveModelTypeAtIndexToFront(QModelIndex& index) { moveModelType(index, true); }

void CLProtoPhysObjNotItemModel::moveModelTypeAtIndexToEnd(QModelIndex& index) { moveModelType(index, false); }

// When nothing is bound, names comes back as it was passed in.
void CLProtoPhysObjNotItemModel::fillListWithPossibleModelTypeNames(std::list<std::string>& names)
{
    if (isBound())
        Repository->fillListWithPossibleSubmodelTypesForProtoObject(modelName(), objectName(), names);
}

void CLProtoPhysObjNotItemModel::addModelTypeToIndex(std::string name)
{
    // The core call stands last in the condition, so it is reached only when an object is bound
    // and the list has a row to append to.
    if (!isBound() || !PossibleModelListIndex.isValid() ||
        Repository->addToModelPossibilitiesOfProtoObject(modelName(), objectName(), name) != ewOk)
        return;
    itemFromIndex(PossibleModelListIndex)->appendRow(textItem(fromStd(name)));
    Q_EMIT pleaseExpand(PossibleModelListIndex);
}

void CLProtoPhysObjNotItemModel::removeModelTypeAtIndex(QModelIndex& index)
{
    if (!isBound() || !isBelow(index, PossibleModelListIndex, 1))
        return;
    const int row = index.row();
    // Just this row is removed and the list is not rebuilt, so the other entries keep their
    // selection.
    if (Repository->removeFromModelPossibilitiesOfProtoObject(modelName(), objectName(), toStd(rowName(index))) ==
        ewOk)
        removeRow(row, PossibleModelListIndex);
}

void CLProtoPhysObjNotItemModel::renameObject(std::string newname)
{
    if (!isBound())
        return;
    // The old name is copied first, since after the change the object gives only the new one and
    // the signal needs both.
    const std::string oldname = ProtoObject->name();
    if (newname == csEMPTY_string || newname == oldname)
        return;
    const EnErrorWarning code = Repository->changeNameOfProtoObject(modelName(), oldname, newname);
    if (code == ewOk) {
        // The cell is updated before the signal, so a receiver that reads this model finds the new
        // name.
        if (NameIndex.isValid())
            setData(NameIndex, QOrvaneNamespace::fromStdString(newname));
        Q_EMIT objectNameChanged(oldname, newname);
    } else if (code == ewThereIsAlreadyAComponentWithSuchAName) {
        showWarningMessage(tr("<html>There is already an object type with such a name! You may not have two "
                              "objects with the same name in the same model type!</html>"));
    }
}

// Offers the children that could still become partners, leaving out the child itself and those
// already counted with it. With children a, b, c, d and a paired with b, asking for a gives c and
// d. The list is cleared first, so it is empty when nothing is bound.
void CLProtoPhysObjNotItemModel::fillListWithChildrenNamesWhichCanBeCountedTogether(std::string child,
                                                                                     std::list<std::string>& names)
{
    names.clear();
    if (!isBound() || child.empty())
        return;
    const auto range = ProtoObject->CountTogether.equal_range(child);
    for (const CLProtoPhysObjNot* c : ProtoObject->ChildTypes) {
        if (!c || c->name() == child)
            continue;
        const bool partner =
            std::any_of(range.first, range.second, [&](const auto& entry) { return entry.second == c->name(); });
        if (!partner)
            names.push_back(c->name());
    }
}

void CLProtoPhysObjNotItemModel::countTogether(std::string first, std::string second)
{
    // The number of children stays the same, but true is passed because partner rows are made only
    // when the child rows are rebuilt.
    if (isBound() && Repository->countTheseChildrenTogether(modelName(), objectName(), first, second) == ewOk)
        refreshChildList(objectName(), true);
}

// The index must be on a partner entry, three levels below the children list. Its own text is the
// partner, and two levels up, past the "Count together with" row, is the child.
void CLProtoPhysObjNotItemModel::doNotCountTogetherAtIndex(QModelIndex& index)
{
    if (!isBound())
        return;
    const QModelIndex entry = index.isValid() ? index.sibling(index.row(), 0) : QModelIndex();
    if (!isBelow(entry, MNChlListIndex, 3))
        return;
    const std::string partner = toStd(entry.data(Qt::DisplayRole).toString());
    const std::string child = toStd(entry.parent().parent().data(Qt::DisplayRole).toString());
    if (Repository->doNotCountTheseChildrenTogether(modelName(), objectName(), partner, child))
        refreshChildList(objectName(), true);
}

// ---- toolkit

QModelIndex CLProtoPhysObjNotItemModel::buddy(const QModelIndex& index) const
{
    if (!index.isValid())
        return index;
    // Views open the editor on the buddy cell, so editing a label such as "Group Depth" leads to
    // the value beside it. Row and parent are both compared, because row numbers repeat on deeper
    // levels.
    for (const QModelIndex& value : {NameIndex, GroupDepthIndex, InitialNumberIndex, InitialGroupNumberIndex})
        if (value.isValid() && index.row() == value.row() && index.parent() == value.parent())
            return value;
    // The detail rows of a child keep their value in column 1, so either cell leads there.
    if (isBelow(index, MNChlListIndex, 2))
        return index.sibling(index.row(), 1);
    return index;
}

Qt::ItemFlags CLProtoPhysObjNotItemModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QStandardItemModel::flags(index);
    if (isBelow(index, ParentsListIndex, 1))
        f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return f;
}

Qt::DropActions CLProtoPhysObjNotItemModel::supportedDropActions() const { return Qt::MoveAction; }

// The default drop check of Qt's models accepts only formats listed here, so a new drag format
// must be added to this list.
QStringList CLProtoPhysObjNotItemModel::mimeTypes() const { return {ParentItemFormat, SubModelItemFormat}; }

// Carries only the first index, by name. A row outside the two lists gets no format, and
// dropMimeData() refuses such data.
QMimeData* CLProtoPhysObjNotItemModel::mimeData(const QModelIndexList& indexes) const
{
    auto* data = new QMimeData;
    if (indexes.isEmpty() || !indexes.first().isValid())
        return data;
    const QModelIndex first = indexes.first();
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The name is written as a QString, and dropMimeData() must read it back in the same way. It
    // comes from column 0, whichever cell was dragged.
    stream << rowName(first);
    if (isBelow(first, ParentsListIndex, 1))
        data->setData(ParentItemFormat, bytes);
    else if (isBelow(first, PossibleModelListIndex, 1))
        data->setData(SubModelItemFormat, bytes);
    return data;
}

bool CLProtoPhysObjNotItemModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                              const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (action != Qt::MoveAction || !data)
        return false;
    const bool parentEntry = data->hasFormat(ParentItemFormat);
    if ((!parentEntry && !data->hasFormat(SubModelItemFormat)) || column > 0)
        return false;
    const QModelIndex list = parentEntry ? ParentsListIndex : PossibleModelListIndex;
    // The drop must aim at the list that matches the format. Dropping onto an entry makes that
    // entry the parent, so it is refused; dropping between entries or on the list head is
    // accepted.
    if (!isBound() || !list.isValid() || parent != list || row > rowCount(list))
        return false;
    QByteArray bytes = data->data(parentEntry ? ParentItemFormat : SubModelItemFormat);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QString dragged;
    stream >> dragged;
    // Data too short to hold the name sets the stream's status and is refused before the core is
    // asked.
    if (stream.status() != QDataStream::Ok)
        return false;
    // The entry now at the drop position becomes the anchor: in A, B, C, row 1 gives B and row 3
    // gives an empty anchor, the end. Dropping on the list head passes row -1, whose index is
    // invalid and has no text, so that means the end as well.
    const std::string anchor = row == rowCount(list) ? std::string() : toStd(index(row, 0, list).data().toString());
    if (parentEntry) {
        if (Repository->moveParentBefore(modelName(), objectName(), toStd(dragged), anchor) == ewOk)
            writeEntries(ParentsListIndex, parentNames(), false);
    } else if (Repository->moveInModelPossibilitiesListOfProtoObject(modelName(), objectName(), toStd(dragged),
                                                                     anchor) == ewOk) {
        writeEntries(PossibleModelListIndex, ProtoObject->SubmodelTypeNames, false);
    }
    // The rows are rewritten in place already: the dragging view must not remove the source row.
    return false;
}
