// One partition of a model type as a tree of categories, their property rows and object paths,
// and the category edits through the core.

#include "PartitionTreeItemModel.h"

#include "ConstStrings.h"
#include "EditorHelpers.h"
#include "NumericAuxiliary.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

using namespace OrvaneNamespace;
using QOrvaneNamespace::fromStdString;
using QOrvaneNamespace::toUtf8StdString;

namespace {

const QString csCategoryType = QStringLiteral("category");
const QString csPropertyType = QStringLiteral("property");
const QString csObjectType = QStringLiteral("object");

} // namespace

CLPartitionTreeItemModel::CLPartitionTreeItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLPartitionTreeItemModel::CLPartitionTreeItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CLPartitionTreeItemModel::~CLPartitionTreeItemModel() = default;

// With no partition bound, the answer is the number type last asked for, so a view can still
// regenerate and show a partition that does not exist yet.
bool CLPartitionTreeItemModel::isRealPartition() const { return Partition ? Partition->isReal() : ShowsReal; }

void CLPartitionTreeItemModel::setRow(const QModelIndex& row, const QString& name, const QString& type)
{
    setData(row.sibling(row.row(), 0), name, Qt::DisplayRole);
    setData(row.sibling(row.row(), 1), type, Qt::DisplayRole);
}

// In QStandardItemModel every parent item has its own column count, which starts at zero, and
// index() gives an invalid index for a column that is not there. A parent therefore needs its two
// columns before its children are addressed or named. The columns go on the item in column 0,
// because the children hang there.
void CLPartitionTreeItemModel::giveChildColumns(const QModelIndex& row)
{
    const QModelIndex first = row.sibling(row.row(), 0);
    if (columnCount(first) < 2)
        insertColumns(0, 2 - columnCount(first), first);
}

void CLPartitionTreeItemModel::addRepositoryModelType(CLProtoModelRepository* rep, CLProtoModel* model, bool isReal)
{
    clear();
    insertColumns(0, 2);
    setHeaderData(0, Qt::Horizontal, tr("Name"), Qt::EditRole);
    setHeaderData(1, Qt::Horizontal, tr("Type"), Qt::EditRole);
    // The bindings are stored before the null check, so that after an early return
    // isRealPartition() still answers with the requested number type.
    Repository = rep;
    ProtoModel = model;
    ShowsReal = isReal;
    Partition = model ? (isReal ? model->Partition : model->intPartition) : nullptr;
    if (!Repository || !ProtoModel || !Partition)
        return;
    // There is one row more than there are categories, and the last one belongs to the rest
    // category: three categories fill rows 0 to 2 and the rest goes to row 3. refillRestRow() and
    // addToNewCategory() rely on this order.
    insertRows(0, int(Partition->Categories.size()) + 1);
    int i = 0;
    for (CLCategory* c : Partition->Categories) {
        if (c)
            setDataForCategory(c, index(i, 0));
        // The row number advances for a null entry too, so the row matches the position in the
        // list and the rest still lands on the last row.
        ++i;
    }
    if (Partition->TheRest)
        setDataForCategory(Partition->TheRest, index(i, 0));
}

// Each path becomes a chain of its own below the row, and paths that begin with the same names are
// not merged. For the path A, B under a row with two children, A is inserted as child 2 and B as
// child 0 of A.
void CLPartitionTreeItemModel::appendObjectPaths(const QModelIndex& row,
                                                 const std::list<std::list<std::string>*>& paths)
{
    for (const std::list<std::string>* path : paths) {
        if (!path || path->empty())
            continue;
        QModelIndex at = row;
        int place = rowCount(row);
        for (const std::string& name : *path) {
            // The starting row is skipped because the caller has already given it columns.
            if (at != row)
                giveChildColumns(at);
            insertRows(place, 1, at);
            at = index(place, 0, at);
            setRow(at, fromStdString(name), csObjectType);
            // Below the first name the parent is a node just created and still childless, so its
            // child goes to row 0.
            place = 0;
        }
    }
}

// Lays out one row for each component of each branch, or one row for a branch without components.
// It only inserts, so a row that already has children must be emptied first, as refillRestRow()
// does.
void CLPartitionTreeItemModel::setDataForCategory(CLCategory* category, const QModelIndex& row)
{
    if (!category || !row.isValid())
        return;
    setRow(row, fromStdString(category->name()), csCategoryType);
    const std::list<CLsubCategory*>* subcategories = category->subcategoryList();
    if (!subcategories)
        return;
    const QModelIndex parent = row.sibling(row.row(), 0);
    giveChildColumns(parent);
    int p = 0;
    for (const CLsubCategory* s : *subcategories) {
        if (!s)
            continue;
        const QString property = fromStdString(s->name());
        for (const CLCompBranch* b : s->BranchList) {
            if (!b)
                continue;
            // All rows of the branch are made at once and fill() then takes them one by one
            // through p, which runs on across branches and subcategories. The count reported by
            // the branch has to match the number of names filled below.
            insertRows(p, int(std::max(1L, b->numberOfComponents())), parent);
            auto fill = [&](const QString& name, const QString& type) {
                const QModelIndex level2 = index(p, 0, parent);
                setRow(level2, name, type);
                if (!b->isEmpty()) {
                    giveChildColumns(level2);
                    appendObjectPaths(level2, b->ObjectPaths);
                }
                ++p;
            };
            if (b->isComponentsEmpty())
                fill(property, csPropertyType);
            else
                for (const std::string& component : b->ComponentNames)
                    fill(property + fromStdString(csDoubleColon) + fromStdString(component),
                         fromStdString(csPropertyComponent));
        }
    }
}

QString CLPartitionTreeItemModel::forbiddenRenameText()
{
    return tr("<html>Categories named `%1' cannot be renamed by the user, and the user cannot rename any other "
              "category to `%1'!</html>")
        .arg(fromStdString(csPossibleCategory));
}

// The core decides first and the cell is written only on ewOk, so a refused name does not get into
// the tree. An unchanged name returns before the core is asked.
void CLPartitionTreeItemModel::renameCategory(QModelIndex& row, std::string newName)
{
    if (!Partition || !Repository || !ProtoModel || !row.isValid())
        return;
    const QModelIndex cell = row.sibling(row.row(), 0);
    const std::string oldName = toUtf8StdString(cell.data(Qt::DisplayRole).toString());
    if (oldName == newName)
        return;
    const EnErrorWarning code =
        Repository->changeNameOfCategory(ProtoModel->name(), Partition->isReal(), oldName, newName);
    switch (code) {
    case ewOk:
        // The cell must hold the new name before the signal goes out, because the view's slot
        // compares the current row's category with it.
        setData(cell, fromStdString(newName), Qt::DisplayRole);
        Q_EMIT categoryRenamed(oldName, newName);
        return;
    case ewNameCollision:
        showCriticalMessage(tr("<html>There is already a category with such a name! You may not have two "
                               "categories with the same name and same number type (real or integer) in the "
                               "same model type!</html>"));
        return;
    case ewNoSuchCategory:
        showCriticalMessage(tr("<html>The category to be renamed was not found!</html>"));
        return;
    case ewForbidden:
        showCriticalMessage(forbiddenRenameText());
        return;
    case ewPartitionIsUnavailable:
        showCriticalMessage(tr("<html>The partition should be generated!</html>"));
        return;
    case ewThereIsNoSuchModelType:
        showCriticalMessage(tr("<html>The model type was not found!</html>"));
        return;
    default:
        return;
    }
}

// Climbs from the row to the top level and sorts each name by its depth. For B in category C,
// property P, object A, object B, it pushes B, then A in front of it, then sets P and C, so
// objects reads A, B from the outside in. Outputs that do not apply are left untouched, so callers
// pass them in empty.
void CLPartitionTreeItemModel::getCategoryPropertyObjListRec(const QModelIndex& index, std::string& category,
                                                             std::string& propertyOrComponent,
                                                             std::list<std::string>& objects) const
{
    if (!index.isValid())
        return;
    const QModelIndex cell = index.sibling(index.row(), 0);
    const std::string name = toUtf8StdString(cell.data(Qt::DisplayRole).toString());
    const QModelIndex parent = cell.parent();
    if (!parent.isValid()) {
        category = name;
    } else if (!parent.parent().isValid()) {
        propertyOrComponent = name;
        category = toUtf8StdString(parent.data(Qt::DisplayRole).toString());
    } else {
        objects.push_front(name);
        getCategoryPropertyObjListRec(parent, category, propertyOrComponent, objects);
    }
}

// The old children are removed first because setDataForCategory() would insert the new ones in
// front of them. The rest category must be in the last row when this runs.
void CLPartitionTreeItemModel::refillRestRow()
{
    if (!Partition || !Partition->TheRest || rowCount() == 0)
        return;
    const QModelIndex rest = index(rowCount() - 1, 0);
    removeRows(0, rowCount(rest), rest);
    setDataForCategory(Partition->TheRest, rest);
}

void CLPartitionTreeItemModel::addToNewCategory(std::string selectedCategory, std::list<std::string>& members)
{
    if (!Partition)
        return;
    std::string name = "Category" + ConvLongToString(CategoryNameCounter);
    // Counts up until the name is free: with the counter at 1 and Category1 and Category2 taken,
    // it stops at Category3. The counter is not advanced after use, as the next call finds that
    // name taken and moves on.
    while (Partition->CategoriesMap.count(name)) {
        ++CategoryNameCounter;
        name = "Category" + ConvLongToString(CategoryNameCounter);
    }
    // Members can be split off only from the category named csPossibleCategory; a selection in
    // another category changes nothing.
    if (selectedCategory != csPossibleCategory)
        return;
    CLCategory* added = Partition->addCategory(name, &members);
    if (!added || rowCount() == 0)
        return;
    // The new category is the last user category: its row goes in before the rest category's.
    const int at = rowCount() - 1;
    insertRows(at, 1);
    setDataForCategory(added, index(at, 0));
    refillRestRow();
    // Sent after the row is filled, since the view reads the category name from it when it becomes
    // current.
    Q_EMIT pleaseSetCurrentIndex(index(at, 0));
}

void CLPartitionTreeItemModel::removeCategory(int row)
{
    if (!Partition || !ProtoModel || !Repository || row < 0 || row >= rowCount())
        return;
    const std::string name = toUtf8StdString(index(row, 0).data(Qt::DisplayRole).toString());
    if (name == csPossibleCategory) {
        showCriticalMessage(tr("<html>Categories named `%1' cannot be removed by the user!</html>")
                                .arg(fromStdString(csPossibleCategory)));
        return;
    }
    if (Repository->removeCategory(ProtoModel->name(), Partition->isReal(), name) != ewOk)
        return;
    // Only this row and the rest row are touched, so the other categories keep their expansion in
    // the view. The rest category is still last after the removal, as refillRestRow() needs.
    removeRows(row, 1);
    refillRestRow();
}
