/*
 * Shows one partition of a model type as a tree and offers a context menu to regenerate or
 * simplify it, to split off a category or to remove one. Each view creates its own item model and
 * delegate; category edits go through that model, while regenerating and simplifying go straight
 * to the repository and are followed by a refill. The menu leaves state for its slots: the clicked
 * row in the remove action's data and the selected rows in a member. Moves of the current row and
 * renames are passed on as a signal with the category's name. A static list of living views lets a
 * regenerate in one refill the others bound to the same model type.
 */
#include "PartitionTreeView.h"

#include "EditorHelpers.h"
#include "PartitionTreeItemModel.h"
#include "PartitionTreeViewDelegate.h"
#include "ProtoModelRepository.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <vector>

namespace {

// Every partition tree alive: a regenerate changes both partitions of a model type, so every
// tree bound to it is refilled, not only the one that gave the command.
std::vector<CLPartitionTreeView*>& liveTrees()
{
    // The list does not own the views: the constructor adds each one and the destructor takes it
    // out.
    static std::vector<CLPartitionTreeView*> trees;
    return trees;
}

} // namespace

CLPartitionTreeView::CLPartitionTreeView(QWidget* parent) : QTreeView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    // A key press opens the rename editor, while a double click stays free for expanding and
    // collapsing rows.
    setEditTriggers(QAbstractItemView::AnyKeyPressed);
    auto* model = new CLPartitionTreeItemModel(this);
    setModel(model);
    setItemDelegate(new CLPartitionTreeViewDelegate(this));
    connect(model, &CLPartitionTreeItemModel::categoryRenamed, this, &CLPartitionTreeView::onCategoryRenamed);
    connect(model, &CLPartitionTreeItemModel::pleaseSetCurrentIndex, this, &QAbstractItemView::setCurrentIndex);

    RegeneratePartitionsAct = new QAction(QIcon(), tr("&Regenerate partitions"), this);
    SimplifyAct = new QAction(QIcon(), tr("&Simplify partition"), this);
    AddToNewCategoryAct = new QAction(QIcon(), tr("&Add to new category"), this);
    RemoveCategoryAct = new QAction(QIcon(), tr("Re&move category"), this);
    connect(RegeneratePartitionsAct, &QAction::triggered, this, &CLPartitionTreeView::regeneratePartitions,
            Qt::UniqueConnection);
    connect(SimplifyAct, &QAction::triggered, this, &CLPartitionTreeView::simplifyPartition, Qt::UniqueConnection);
    connect(AddToNewCategoryAct, &QAction::triggered, this, &CLPartitionTreeView::addToNewCategory,
            Qt::UniqueConnection);
    connect(RemoveCategoryAct, &QAction::triggered, this, &CLPartitionTreeView::removeCategory,
            Qt::UniqueConnection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLPartitionTreeView::showCustomContextMenuRequested);
    liveTrees().push_back(this);
}

CLPartitionTreeView::~CLPartitionTreeView()
{
    auto& trees = liveTrees();
    // Without this, a later regenerate in another view would call into a deleted one.
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
}

// Gives null if a model of another class has been set, so callers test the result.
CLPartitionTreeItemModel* CLPartitionTreeView::partitionModel() const
{
    return qobject_cast<CLPartitionTreeItemModel*>(model());
}

void CLPartitionTreeView::addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* model, bool isReal)
{
    setItemsExpandable(true);
    setIndentation(10);
    setRootIsDecorated(true);
    // Both members must be set before the current index changes below, because currentChanged()
    // tests them before it sends the category's name.
    Repository = rep;
    ProtoModel = model;
    if (CLPartitionTreeItemModel* m = partitionModel())
        m->addRepositoryModelType(rep, model, isReal);
    // The parameter hides the method model(), hence the qualified call. For an empty tree index(0,
    // 0) is invalid, which leaves the view without a current row.
    setCurrentIndex(QAbstractItemView::model()->index(0, 0));
}

// Works for a row at any depth, since the model climbs to the top level. An invalid index gives an
// empty string.
std::string CLPartitionTreeView::categoryOf(const QModelIndex& index) const
{
    std::string category, member;
    std::list<std::string> objects;
    if (CLPartitionTreeItemModel* m = partitionModel())
        m->getCategoryPropertyObjListRec(index, category, member, objects);
    return category;
}

void CLPartitionTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    CLPartitionTreeItemModel* m = partitionModel();
    // A move between the two columns of one row changes neither row nor parent and is ignored.
    if (Repository && ProtoModel && m && m->partition() && current.isValid() &&
        (current.row() != previous.row() || current.parent() != previous.parent())) {
        const std::string now = categoryOf(current);
        // Moving between properties of one category sends nothing, and the name must also be found
        // in the partition, so listeners are not told of a category that it does not have.
        if (now != categoryOf(previous) && m->partition()->category(now))
            Q_EMIT currentCategoryChanged(now);
    }
    QTreeView::currentChanged(current, previous);
}

void CLPartitionTreeView::onCategoryRenamed(std::string, std::string newName)
{
    // The matrix editor addresses the shown category by name: it must follow the rename.
    if (categoryOf(currentIndex()) == newName)
        Q_EMIT currentCategoryChanged(newName);
}

void CLPartitionTreeView::showCustomContextMenuRequested(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) {
        // A model type read without this partition shows no row to open the menu over, and
        // regenerating is its only way to get one.
        CLPartitionTreeItemModel* m = partitionModel();
        if (Repository && ProtoModel && m && !m->partition()) {
            QMenu menu(this);
            menu.addAction(RegeneratePartitionsAct);
            menu.exec(QCursor::pos());
        }
        return;
    }
    QMenu menu(this);
    menu.addAction(RegeneratePartitionsAct);
    menu.addAction(SimplifyAct);
    if (!index.parent().isValid()) {
        // The slot gets no index, so the row number travels in the action's data. Only top-level
        // rows are categories, so the action is left out for deeper ones.
        RemoveCategoryAct->setData(index.row());
        menu.addAction(RemoveCategoryAct);
    }
    if (selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent())) {
        // The rows are captured only when the clicked row belongs to the selection. These are
        // plain, not persistent, indexes: they are good only until the tree changes, so the slot
        // has to use them while this menu runs.
        SelectedIndicesInFirstCol = selectionModel()->selectedRows(0);
        menu.addAction(AddToNewCategoryAct);
    }
    menu.exec(QCursor::pos());
}

// The whole tree is rebuilt, so expansion and selection are lost and the first row becomes
// current.
void CLPartitionTreeView::refill(bool real)
{
    if (CLPartitionTreeItemModel* m = partitionModel()) {
        m->addRepositoryModelType(Repository, ProtoModel, real);
        setCurrentIndex(m->index(0, 0));
    }
}

void CLPartitionTreeView::regeneratePartitions()
{
    CLPartitionTreeItemModel* m = partitionModel();
    if (!Repository || !ProtoModel || !m)
        return;
    const bool real = m->isRealPartition();
    Repository->regeneratePartitions(ProtoModel->name());
    refill(real);
    // Walks a copy, so that a change to the shared list during a refill cannot invalidate the
    // iterators. The comparison leaves out the number type, so the real and the integer tree of
    // the model type are both reached.
    for (CLPartitionTreeView* other : std::vector<CLPartitionTreeView*>(liveTrees()))
        if (other != this && other->Repository == Repository && other->ProtoModel == ProtoModel &&
            other->partitionModel())
            other->refill(other->partitionModel()->isRealPartition());
}

// Only the number type shown here is simplified, and only this tree is refilled.
void CLPartitionTreeView::simplifyPartition()
{
    CLPartitionTreeItemModel* m = partitionModel();
    if (!Repository || !ProtoModel || !m)
        return;
    const bool real = m->isRealPartition();
    Repository->simplifyPartition(ProtoModel->name(), real);
    refill(real);
}

void CLPartitionTreeView::addToNewCategory()
{
    CLPartitionTreeItemModel* m = partitionModel();
    if (!Repository || !ProtoModel || !m || SelectedIndicesInFirstCol.isEmpty())
        return;
    std::string category;
    std::list<std::string> members;
    bool taken = false;
    for (const QModelIndex& index : SelectedIndicesInFirstCol) {
        if (!index.isValid())
            continue;
        std::string rowCategory, member;
        std::list<std::string> objects;
        m->getCategoryPropertyObjListRec(index, rowCategory, member, objects);
        // The flag tells the first row from the later ones, for which category is already set.
        // Rows from C1 and then C2 stop the command before anything has been changed.
        if (taken && rowCategory != category) {
            showCriticalMessage(tr("<html>You may not choose more than one category. Operation aborted.</html>"));
            return;
        }
        category = rowCategory;
        taken = true;
        // A selected object row contributes the property or component it lies under; its own path
        // in objects is not used.
        members.push_back(member);
    }
    m->addToNewCategory(category, members);
}

void CLPartitionTreeView::removeCategory()
{
    CLPartitionTreeItemModel* m = partitionModel();
    // Works only as the slot of RemoveCategoryAct, because the row comes from that action's data.
    // If no row has been stored, toInt() clears ok and nothing is removed.
    if (sender() != RemoveCategoryAct || !Repository || !ProtoModel || !m)
        return;
    bool ok = false;
    const int row = RemoveCategoryAct->data().toInt(&ok);
    if (ok)
        m->removeCategory(row);
}
