/*
 * Shows the object types of a model type as a tree of two-column rows, name and kind, and keeps
 * the rows in step with changes in the core. One object type can stand at several places, so a
 * book maps each name to its object rows; the model's own insert, remove, data and reset signals
 * keep it current. addRepositoryModelType fills the tree and sets the root that later refreshes
 * depend on. A refresh looks up the booked rows of a type and changes the rows below each of them.
 * A drop changes the repository first and then goes through the same refresh.
 */
#include "ProtoPhysObjTreeItemModel.h"

#include "ConstStrings.h"
#include "ErrorWarning.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

#include <QDataStream>
#include <QMimeData>
#include <QSet>

#include <cstring>
#include <utility>
#include <vector>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

const QString csPropertyListFormat = QStringLiteral("application/Orvane.Kalder.ProtoPropertyItem.list");
const QString csObjectListFormat = QStringLiteral("application/Orvane.Kalder.ProtoPhysObjNotItem.list");

// Comparisons of kinds use this text, while the cells are written with the translated KindObject.
// A row counts as an object row only where the two are equal. The same holds for propertyKind and
// KindProperty.
const QString& objectKind()
{
    static const QString k = fromStdString(csObject);
    return k;
}

const QString& propertyKind()
{
    static const QString k = fromStdString(csProperty);
    return k;
}

// What fromStdString makes of a name; an ASCII one takes the cheaper Latin-1 way.
QString rowText(const std::string& s)
{
    const char* text = s.c_str();
    const size_t size = std::strlen(text);
    // In UTF-8 a byte from 0x80 up occurs only inside a multi-byte character, so the first one
    // found decides for the full decoding. Without one, both conversions give the same text.
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return QString::fromUtf8(text, static_cast<int>(size));
    return QString::fromLatin1(text, static_cast<int>(size));
}

} // namespace

CLProtoPhysObjTreeItemModel::CLProtoPhysObjTreeItemModel(QObject* parent) : QStandardItemModel(parent)
{
    connectRowBook();
}

CLProtoPhysObjTreeItemModel::CLProtoPhysObjTreeItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
    connectRowBook();
}

// Both constructors call this, so the book is connected before any row signal can arrive from
// filling the tree.
void CLProtoPhysObjTreeItemModel::connectRowBook()
{
    KindObject = tr("object");
    KindLink = tr("Link");
    KindProperty = tr("property");
    // Patterns for the kind cells: appendRowsOf clones them for each row it makes outside a model.
    KindCells[0].reset(new QStandardItem(KindObject));
    KindCells[1].reset(new QStandardItem(KindLink));
    KindCells[2].reset(new QStandardItem(KindProperty));
    // The choice of signals matters: rows are booked after the insertion, when their cells can be
    // read, and forgotten before the removal, while their items still exist.
    connect(this, &QAbstractItemModel::rowsInserted, this, &CLProtoPhysObjTreeItemModel::bookRowsBelow);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CLProtoPhysObjTreeItemModel::forgetRowsBelow);
    connect(this, &QAbstractItemModel::dataChanged, this, &CLProtoPhysObjTreeItemModel::rebookRenamedRows);
    // After a reset the booked items are gone, so the pointers are dropped without being followed.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        ObjectRows.clear();
        BookedName.clear();
    });
}

// ---------------------------------------------------------------- the book of object rows

QString CLProtoPhysObjTreeItemModel::nameAt(const QStandardItem* row, int i)
{
    // A cell that was never set is null and reads as empty text, which then matches no kind.
    const QStandardItem* cell = row->child(i, 0);
    return cell ? cell->text() : QString();
}

QString CLProtoPhysObjTreeItemModel::kindAt(const QStandardItem* row, int i)
{
    const QStandardItem* cell = row->child(i, 1);
    return cell ? cell->text() : QString();
}

QString CLProtoPhysObjTreeItemModel::kindOf(const QStandardItem* nameCell)
{
    // QStandardItem::parent() gives null for a top-level item as well, so the invisible root has
    // to be asked for separately. An item outside a model and without parent has no kind.
    const QStandardItem* parent = nameCell->parent();
    if (!parent && nameCell->model())
        parent = nameCell->model()->invisibleRootItem();
    return parent ? kindAt(parent, nameCell->row()) : QString();
}

// The two maps mirror each other and have to be changed together. BookedName keeps the name a row
// was filed under, which is needed to find its old entry once the text of the cell has changed.
void CLProtoPhysObjTreeItemModel::bookRow(QStandardItem* item, const QString& name)
{
    ObjectRows[name].append(item);
    BookedName.insert(item, name);
}

void CLProtoPhysObjTreeItemModel::bookSubtree(QStandardItem* top)
{
    // The row booked ahead by addRepositoryModelType is passed over here; booking it again would
    // list each of its object rows twice.
    if (!top || top == RowBookedAhead || kindOf(top) != objectKind())
        return;
    std::vector<QStandardItem*> stack{top};
    while (!stack.empty()) {
        QStandardItem* item = stack.back();
        stack.pop_back();
        bookRow(item, item->text());
        // Only object rows are followed, as the filling code puts no rows below links and
        // properties.
        for (int i = 0; i < item->rowCount(); ++i)
            if (kindAt(item, i) == objectKind())
                stack.push_back(item->child(i, 0));
    }
}

// Changes ObjectRows only; the callers erase or overwrite the matching BookedName entry
// themselves. A name whose last row goes loses its entry, so the map does not collect empty lists.
void CLProtoPhysObjTreeItemModel::dropFromRowsOf(const QString& name, QStandardItem* item)
{
    auto rows = ObjectRows.find(name);
    if (rows == ObjectRows.end())
        return;
    rows->removeOne(item);
    if (rows->isEmpty())
        ObjectRows.erase(rows);
}

// Goes by the book and not by the kind cells: an item that is not booked ends the walk on its
// branch, which also covers links, properties and null cells.
void CLProtoPhysObjTreeItemModel::forgetSubtree(QStandardItem* top)
{
    std::vector<QStandardItem*> stack{top};
    while (!stack.empty()) {
        QStandardItem* item = stack.back();
        stack.pop_back();
        auto booked = BookedName.find(item);
        if (!item || booked == BookedName.end())
            continue;
        // The name is a reference into BookedName, so the entry may be erased only after this
        // call.
        dropFromRowsOf(booked.value(), item);
        BookedName.erase(booked);
        for (int i = 0; i < item->rowCount(); ++i)
            stack.push_back(item->child(i, 0));
    }
}

void CLProtoPhysObjTreeItemModel::bookRowsBelow(const QModelIndex& parent, int first, int last)
{
    // An invalid parent index means the top level, whose rows hang on the invisible root.
    QStandardItem* p = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
    for (int i = first; p && i <= last; ++i)
        bookSubtree(p->child(i, 0));
}

void CLProtoPhysObjTreeItemModel::forgetRowsBelow(const QModelIndex& parent, int first, int last)
{
    QStandardItem* p = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
    for (int i = first; p && i <= last; ++i)
        forgetSubtree(p->child(i, 0));
}

void CLProtoPhysObjTreeItemModel::rebookRenamedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Names stand in column 0, so a change that begins further right cannot concern the book.
    if (topLeft.column() > 0)
        return;
    QStandardItem* p = topLeft.parent().isValid() ? itemFromIndex(topLeft.parent()) : invisibleRootItem();
    for (int i = topLeft.row(); p && i <= bottomRight.row(); ++i) {
        QStandardItem* item = p->child(i, 0);
        auto booked = BookedName.find(item);
        // The signal also comes for changes other than the text; a row whose booked name still
        // fits stays where it is.
        if (!item || booked == BookedName.end() || booked.value() == item->text())
            continue;
        // The old name must be used before the next line overwrites it. Renaming "A" to "B" takes
        // the item out of the list of "A" and appends it to that of "B".
        dropFromRowsOf(booked.value(), item);
        booked.value() = item->text();
        ObjectRows[item->text()].append(item);
    }
}

// The book gives the candidates, and the current text and kind decide. The result is a list of its
// own, so the caller can change the tree, and with it the book, while going through it.
QList<QStandardItem*> CLProtoPhysObjTreeItemModel::rowsOfObjectType(const QString& name) const
{
    QList<QStandardItem*> rows;
    for (QStandardItem* item : ObjectRows.value(name))
        if (item->text() == name && kindOf(item) == objectKind())
            rows.append(item);
    return rows;
}

CLProtoPhysObjNot* CLProtoPhysObjTreeItemModel::objectTypeInTree(const std::string& name) const
{
    if (!RootObject || !ProtoModel)
        return nullptr;
    // A walk up the parents from the model type's object type of that name: it is in the tree
    // when one way leads to the root. Cheaper than a search down from the root on a big tree.
    CLProtoPhysObjNot* found = ProtoModel->objectType(name);
    if (!found)
        return nullptr;
    std::vector<const CLProtoPhysObjNot*> stack{found};
    // A type can be reached over several parents. With D below B and C, and both below A, A is put
    // on the stack only once; the set also ends the walk if the parents form a loop.
    QSet<const CLProtoPhysObjNot*> seen{found};
    while (!stack.empty()) {
        const CLProtoPhysObjNot* o = stack.back();
        stack.pop_back();
        // The starting type is tested as well, so the root itself counts as being in the tree.
        if (o == RootObject)
            return found;
        for (const CLProtoPhysObjNot* p : o->ParentTypes)
            if (p && !seen.contains(p)) {
                seen.insert(p);
                stack.push_back(p);
            }
    }
    return nullptr;
}

// ---------------------------------------------------------------- binding and filling

QList<QStandardItem*> CLProtoPhysObjTreeItemModel::newRow(const QString& name, const QString& kind) const
{
    return {new QStandardItem(name), new QStandardItem(kind)};
}

// Builds the row with everything below it outside a model. The cells belong to the caller until
// they are inserted somewhere.
QList<QStandardItem*> CLProtoPhysObjTreeItemModel::newObjectRow(const CLProtoPhysObjNot* object)
{
    QList<QStandardItem*> row = newRow(fromStdString(object->name()), KindObject);
    appendRowsOf(row.first(), object);
    return row;
}

void CLProtoPhysObjTreeItemModel::appendRowsOf(QStandardItem* item, const CLProtoPhysObjNot* object,
                                               std::vector<STObjectRow>* objectRows)
{
    // An item in a model has to announce its new rows, so it takes the slower way by appendRow.
    // That way calls back here only with detached items, so the two methods do not nest any
    // deeper. objectRows is filled only for an item outside a model.
    if (item->model()) {
        appendRowsInModel(item, object);
        return;
    }
    struct STPending {
        QStandardItem* At;
        const CLProtoPhysObjNot* Object;
        QString Name;
    };
    // Iterative: a deep chain of object types must not exhaust the stack. The rows are taken in
    // the order a walk of the finished rows would book them.
    std::vector<STPending> stack{{item, object, objectRows ? item->text() : QString()}};
    while (!stack.empty()) {
        STPending pending = std::move(stack.back());
        stack.pop_back();
        QStandardItem* at = pending.At;
        const CLProtoPhysObjNot* o = pending.Object;
        if (objectRows)
            objectRows->push_back({at, std::move(pending.Name)});
        at->setColumnCount(2);
        // Not in a model yet: the rows are sized once and their cells set, with no row lists.
        int row = at->rowCount();
        // This is the upper limit, with null entries counted in. For three children, one of them
        // null, one link and two properties, 6 rows are made, 5 are filled, and the last line of
        // the loop cuts the count to 5.
        at->setRowCount(row + static_cast<int>(o->ChildTypes.size() + o->Links.size() + o->Properties.size()));
        auto put = [&](const QString& name, const QStandardItem& kind) {
            auto* cell = new QStandardItem(name);
            at->setChild(row, 0, cell);
            // The parent item takes ownership of its cells, so each row needs its own copy of the
            // pattern.
            at->setChild(row++, 1, kind.clone());
            return cell;
        };
        for (const CLProtoPhysObjNot* child : o->ChildTypes) {
            if (!child)
                continue;
            const QString name = rowText(child->name());
            // The child's cell is already in its parent when it goes on the stack. The parent owns
            // it, so the bare pointer stays good until its own rows are filled.
            stack.push_back({put(name, *KindCells[0]), child, name});
        }
        // A link without object type still gets a row, with an empty name. The object type behind
        // a link is not followed.
        for (const CLProtoSymbPhysObjNot* link : o->Links)
            if (link)
                put(link->objectType() ? rowText(link->objectType()->name()) : QString(), *KindCells[1]);
        for (const CLProtoProperty* p : o->Properties)
            if (p)
                put(rowText(p->name()), *KindCells[2]);
        // Null entries in the core's lists have no rows.
        at->setRowCount(row);
    }
}

// Keeps the same order as the detached way: child types, then links, then properties. moveRowBelow
// and the appending of a new property rely on this order.
void CLProtoPhysObjTreeItemModel::appendRowsInModel(QStandardItem* at, const CLProtoPhysObjNot* o)
{
    at->setColumnCount(2);
    for (const CLProtoPhysObjNot* child : o->ChildTypes) {
        if (!child)
            continue;
        QList<QStandardItem*> row = newRow(fromStdString(child->name()), KindObject);
        // Filled before it joins the model: its rows then arrive with it in one insertion.
        appendRowsOf(row.first(), child);
        at->appendRow(row);
    }
    for (const CLProtoSymbPhysObjNot* link : o->Links)
        if (link)
            at->appendRow(
                newRow(link->objectType() ? fromStdString(link->objectType()->name()) : QString(), KindLink));
    for (const CLProtoProperty* p : o->Properties)
        if (p)
            at->appendRow(newRow(fromStdString(p->name()), KindProperty));
}

void CLProtoPhysObjTreeItemModel::addRepositoryModelType(CLProtoModelRepository* Rep, CLProtoModel* mod)
{
    // clear() resets the model, which empties the book through modelReset, and drops columns and
    // headers, so these are set again.
    clear();
    setColumnCount(2);
    setHeaderData(0, Qt::Horizontal, tr("Name"), Qt::EditRole);
    setHeaderData(1, Qt::Horizontal, tr("Type"), Qt::EditRole);
    Repository = Rep;
    ProtoModel = mod;
    // Stays null when there is nothing to show, and objectTypeInTree then finds nothing.
    RootObject = nullptr;
    if (!Rep || !mod)
        return;
    RootObject = mod->ModeledPhyObjNotType;
    if (!RootObject)
        return;
    // The object rows are booked as they are made, not found by a walk of the whole tree after
    // (the book knows rows by the core's kind name).
    QList<QStandardItem*> row = newRow(fromStdString(RootObject->name()), KindObject);
    std::vector<STObjectRow> objectRows;
    appendRowsOf(row.first(), RootObject, KindObject == objectKind() ? &objectRows : nullptr);
    for (const STObjectRow& r : objectRows)
        bookRow(r.Cell, r.Name);
    // Inserting the row sends rowsInserted, and this mark makes bookSubtree skip it. If nothing
    // was booked ahead the mark is null and the signal books the tree in the usual way. It is
    // taken back right after, as it must hold for this one insertion only.
    RowBookedAhead = objectRows.empty() ? nullptr : row.first();
    invisibleRootItem()->appendRow(row);
    RowBookedAhead = nullptr;
    Q_EMIT pleaseExpand(index(0, 0));
}

void CLProtoPhysObjTreeItemModel::fillTreeViewRecAux(CLProtoPhysObjNot* currobj, QModelIndex& currIndex)
{
    // Any cell of the row will do as index; the rows below hang on the cell in column 0. New rows
    // are added behind those already there.
    QStandardItem* item = currIndex.isValid() ? itemFromIndex(currIndex.sibling(currIndex.row(), 0)) : nullptr;
    if (item && currobj)
        appendRowsOf(item, currobj);
}

// ---------------------------------------------------------------- searches

void CLProtoPhysObjTreeItemModel::findIndicesRec(QModelIndexList& Li, QString ThisText, int role, int column,
                                                 QModelIndex ind0)
{
    for (int i = 0; i < rowCount(ind0); ++i) {
        const QModelIndex cell = index(i, column, ind0);
        if (cell.data(role).toString() == ThisText)
            Li.append(cell);
        // Child rows hang below column 0, so the descent goes through that column whichever one is
        // searched. Hits are appended to Li, each row before those below it.
        const QModelIndex row = index(i, 0, ind0);
        if (rowCount(row) > 0)
            findIndicesRec(Li, ThisText, role, column, row);
    }
}

void CLProtoPhysObjTreeItemModel::findIndicesRecGen(QModelIndexList& Li, const QMap<int, QString>& ColumnText,
                                                    int role, QModelIndex ind0, bool BeRecursive)
{
    // With no column to compare every row would match, and there would be no first key to report a
    // hit with.
    if (ColumnText.isEmpty())
        return;
    for (int i = 0; i < rowCount(ind0); ++i) {
        bool match = true;
        for (auto c = ColumnText.constBegin(); match && c != ColumnText.constEnd(); ++c)
            match = index(i, c.key(), ind0).data(role).toString() == c.value();
        // All given columns must match. The hit is reported as the cell in the lowest of them: for
        // columns 0 and 1 that is the name cell.
        if (match)
            Li.append(index(i, ColumnText.firstKey(), ind0));
        const QModelIndex row = index(i, 0, ind0);
        if (BeRecursive && rowCount(row) > 0)
            findIndicesRecGen(Li, ColumnText, role, row, BeRecursive);
    }
}

bool CLProtoPhysObjTreeItemModel::expandIndexRec(std::string ThisText, int role, int column, QModelIndex ind0,
                                                 QModelIndex& ret)
{
    const QString text = fromStdString(ThisText);
    for (int i = 0; i < rowCount(ind0); ++i) {
        const QModelIndex cell = index(i, column, ind0);
        if (cell.data(role).toString() == text) {
            // The search stops at the first hit, depth first; without a hit ret stays untouched.
            Q_EMIT pleaseExpand(ind0);
            ret = cell;
            return true;
        }
        const QModelIndex row = index(i, 0, ind0);
        // On the way back each row above the hit is expanded too. For a hit below B, which is
        // itself below A, the signals name B, B and A.
        if (rowCount(row) > 0 && expandIndexRec(ThisText, role, column, row, ret)) {
            Q_EMIT pleaseExpand(row);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- refresh

void CLProtoPhysObjTreeItemModel::refeshNodeInItemModel(QModelIndex&, std::string ThisOne,
                                                        EnWhatTreeChange ChangeType, std::string ThisChildNode,
                                                        std::string ToThis)
{
    // The rows are found by name and not by the index, because the type may stand at several
    // places. A name outside the tree changes nothing.
    if (CLProtoPhysObjNot* object = objectTypeInTree(ThisOne))
        refreshRowsOf(object, ChangeType, ThisChildNode, ToThis);
}

void CLProtoPhysObjTreeItemModel::refreshRowsOf(CLProtoPhysObjNot* object, EnWhatTreeChange ChangeType,
                                                const std::string& ThisChildNode, const std::string& ToThis)
{
    const QList<QStandardItem*> rows = rowsOfObjectType(fromStdString(object->name()));
    const QString child = fromStdString(ThisChildNode);
    const QString to = fromStdString(ToThis);
    for (QStandardItem* row : rows) {
        // A change below one row never reaches another row of the same object type (the tree
        // has no loops); the check guards against rows someone else removed meanwhile.
        if (!BookedName.contains(row))
            continue;
        // The dispatch rests on the order of the enum. Values outside RemoveObject to
        // InsertNewProperty rebuild all rows below, and the move values must stay together as one
        // range, so a new value has to be placed with care.
        if (ChangeType < RemoveObject || ChangeType > InsertNewProperty)
            rebuildRowsBelow(row, object);
        else if (ChangeType >= MoveChildInList && ChangeType <= MovePropertyInListToEnd)
            moveRowBelow(row, ChangeType, child, to);
        else
            changeRowsBelow(row, ChangeType, child, to);
    }
}

// The new rows are read from the core, which must already hold the new state. The signals of
// removal and insertion keep the book right.
void CLProtoPhysObjTreeItemModel::rebuildRowsBelow(QStandardItem* row, const CLProtoPhysObjNot* object)
{
    if (row->rowCount() > 0)
        row->removeRows(0, row->rowCount());
    appendRowsOf(row, object);
}

void CLProtoPhysObjTreeItemModel::changeRowsBelow(QStandardItem* row, EnWhatTreeChange ChangeType,
                                                  const QString& child, const QString& to)
{
    const bool objects = ChangeType == RemoveObject || ChangeType == ObjectNameChange;
    const QString& kind = objects ? objectKind() : propertyKind();
    switch (ChangeType) {
    case RemoveObject:
    case RemoveProperty:
        // After a removal the next row moves up to i, so i advances only when a row stays. With X,
        // X, Y both X rows go. The kind is compared too, so a link of the same name is kept.
        for (int i = 0; i < row->rowCount();) {
            if (nameAt(row, i) == child && kindAt(row, i) == kind)
                row->removeRow(i);
            else
                ++i;
        }
        break;
    case ObjectNameChange:
    case PropertyNameChange:
        // setText sends dataChanged, through which rebookRenamedRows files the row under its new
        // name.
        for (int i = 0; i < row->rowCount(); ++i)
            if (nameAt(row, i) == child && kindAt(row, i) == kind)
                row->child(i, 0)->setText(to);
        break;
    case AddNewProperty:
        row->appendRow(newRow(child, KindProperty));
        break;
    case InsertNewProperty:
        for (int i = 0; i < row->rowCount(); ++i)
            if (nameAt(row, i) == to && kindAt(row, i) == propertyKind()) {
                // The insertion pushes the matching row to i + 1, where the loop would meet it
                // again and insert without end, hence the break. If no property is named like to,
                // nothing is inserted.
                row->insertRow(i, newRow(child, KindProperty));
                break;
            }
        break;
    default:
        break;
    }
}

void CLProtoPhysObjTreeItemModel::moveRowBelow(QStandardItem* row, EnWhatTreeChange ChangeType, const QString& child,
                                               const QString& to)
{
    const bool objects =
        ChangeType == MoveChildInList || ChangeType == MoveChildInListToFront || ChangeType == MoveChildInListToEnd;
    const QString& kind = objects ? objectKind() : propertyKind();
    int target = -1;
    // These two targets are known at once. The last place is rowCount() - 1 because the count will
    // be one less when the moved row has been taken out.
    if (ChangeType == MoveChildInListToFront)
        target = 0;
    else if (ChangeType == MovePropertyInListToEnd)
        target = row->rowCount() - 1;
    QList<QStandardItem*> taken;
    // One pass looks for both the target and the moved row, and ends when it has both. Moving A
    // before C in A, B, C takes A out at 0, finds C at 1 and gives B, A, C. Moving C before A
    // finds the target 0 first and then takes C out behind it, which leaves the target valid.
    for (int i = 0; i < row->rowCount() && (target < 0 || taken.isEmpty());) {
        if (target < 0) {
            const QString rowKind = kindAt(row, i);
            if (((ChangeType == MoveChildInList || ChangeType == MovePropertyInList) && nameAt(row, i) == to &&
                 rowKind == kind) ||
                (ChangeType == MoveChildInListToEnd && rowKind != objectKind()) ||
                (ChangeType == MovePropertyInListToFront && rowKind == propertyKind()))
                target = i;
        }
        // The row taken out, the next one moves up into its place.
        if (taken.isEmpty() && nameAt(row, i) == child && kindAt(row, i) == kind)
            taken = row->takeRow(i);
        else
            ++i;
    }
    if (taken.isEmpty())
        return;
    // No target found means the end, for instance when a child goes to the end and neither links
    // nor properties follow.
    if (target < 0 || target > row->rowCount())
        target = row->rowCount();
    // takeRow removed the row and its subtree from the book; this insertion books them again.
    row->insertRow(target, taken);
}

// ---------------------------------------------------------------- drag and drop

Qt::ItemFlags CLProtoPhysObjTreeItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QStandardItemModel::flags(index);
    return QStandardItemModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

Qt::DropActions CLProtoPhysObjTreeItemModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList CLProtoPhysObjTreeItemModel::mimeTypes() const { return {csPropertyListFormat, csObjectListFormat}; }

// The data hold the name of the parent, then the texts of the dragged cells. The first valid index
// fixes kind and parent, and cells that differ in either are left out. If it belongs to a link, no
// format is set and dropMimeData refuses the drop.
QMimeData* CLProtoPhysObjTreeItemModel::mimeData(const QModelIndexList& indexes) const
{
    auto* mime = new QMimeData;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    QString dragKind;
    QModelIndex dragParent;
    bool first = true;
    for (const QModelIndex& i : indexes) {
        if (!i.isValid())
            continue;
        const QString kind = i.sibling(i.row(), 1).data().toString();
        if (first) {
            first = false;
            if (kind == propertyKind() || kind == objectKind())
                dragKind = kind;
            dragParent = i.parent();
            if (!dragKind.isEmpty())
                stream << (dragParent.isValid() ? dragParent.sibling(dragParent.row(), 0).data().toString()
                                                : QString());
        }
        if (!dragKind.isEmpty() && kind == dragKind && i.parent() == dragParent)
            stream << i.data(Qt::DisplayRole).toString();
    }
    if (dragKind == propertyKind())
        mime->setData(csPropertyListFormat, bytes);
    else if (dragKind == objectKind())
        mime->setData(csObjectListFormat, bytes);
    return mime;
}

bool CLProtoPhysObjTreeItemModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                               const QModelIndex& parentI)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (action != Qt::MoveAction || !data || !Repository || !ProtoModel)
        return false;
    const bool properties = data->hasFormat(csPropertyListFormat);
    const bool objects = data->hasFormat(csObjectListFormat);
    if ((!properties && !objects) || column > 0)
        return false;
    QByteArray bytes = objects ? data->data(csObjectListFormat) : data->data(csPropertyListFormat);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QString dragParentName;
    stream >> dragParentName;
    // A row equal to the count is allowed and means the place behind the last row.
    if (row > rowCount(parentI))
        return false;
    const QModelIndex parentName = parentI.sibling(parentI.row(), 0);
    // A drop only reorders rows within one parent type. Names are compared, so another place in
    // the tree showing the same type is accepted as well.
    if ((parentI.isValid() ? parentName.data().toString() : QString()) != dragParentName)
        return false;
    QString beforeName, beforeKind;
    // Row -1 is a drop onto the parent itself and leaves both texts empty.
    if (row >= 0) {
        beforeName = index(row, 0, parentI).data().toString();
        beforeKind = index(row, 1, parentI).data().toString();
    }
    // Take rows A and B as objects and p as a property. A property may be dropped at row 2, before
    // p, or at 3, the end; rows 0, 1 and -1 are refused. An object dropped at 2, 3 or -1 has no
    // object row behind it, so the name is cleared and it goes to the end of the children.
    if (!objects) {
        if (row == rowCount(parentI))
            beforeName.clear();
        else if (beforeKind != propertyKind())
            return false;
    } else if (beforeKind != objectKind()) {
        beforeName.clear();
    }
    QStringList dragged;
    while (!stream.atEnd()) {
        QString s;
        stream >> s;
        if (stream.status() != QDataStream::Ok)
            break;
        dragged << s;
    }
    if (dragged.isEmpty())
        return false;
    const std::string parent = toUtf8StdString(dragParentName);
    // One row moves per drop: the first of the dragged ones.
    const std::string moved = toUtf8StdString(dragged.first());
    const std::string before = toUtf8StdString(beforeName);
    QModelIndex parentRow = parentName;
    if (!objects) {
        // The core moves first, and the rows follow only on ewOk, so a refused move leaves the
        // tree as it was. An empty before stands for the end in both.
        if (Repository->movePropertyBefore(modelName(), parent, moved, before) != ewOk)
            return false;
        refeshNodeInItemModel(parentRow, parent, before.empty() ? MovePropertyInListToEnd : MovePropertyInList,
                              moved, before);
    } else {
        if (Repository->moveChildBefore(modelName(), parent, moved, before) != ewOk)
            return false;
        // Receivers find the core already in the new order, while the rows of this tree are moved
        // only by the next call.
        Q_EMIT childOrderChangedIn(parent);
        refeshNodeInItemModel(parentRow, parent, before.empty() ? MoveChildInListToEnd : MoveChildInList, moved,
                              before);
    }
    // The rows are moved already. Answering true would let the view remove the dragged rows
    // (all of a multi-row drag) from the display, while the core keeps them.
    return false;
}

std::string CLProtoPhysObjTreeItemModel::modelName() const { return ProtoModel ? ProtoModel->name() : std::string(); }
