// The plot type editor: the host's list of plot type names, the rows of the chosen one and the
// list's and the friends' menus.

#include "PlotTypeTreeView.h"

#include "PlotTypeItemDelegate.h"
#include "PlotTypeItemModel.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QListWidget>
#include <QMenu>

using namespace QOrvaneNamespace;

CLPlotTypeTreeView::CLPlotTypeTreeView(QWidget* parent) : QTreeView(parent)
{
    // The rows are selected whole and several at a time, while a double click or typing opens the
    // editor of a single cell.
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setIndentation(4);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // setModel() and setItemDelegate() do not take ownership and neither object gets a parent, so
    // the destructor has to delete both.
    Model = new CLPlotTypeItemModel(0, 0, nullptr);
    setModel(Model);
    Delegate = new CLPlotTypeItemDelegate(nullptr);
    setItemDelegate(Delegate);
    // The model has no pointer to the view: it asks for hiding, spanning and expanding through
    // signals, and these connections carry the requests out. They have to exist before the first
    // plot type is bound, or its requests are lost.
    connect(Model, &CLPlotTypeItemModel::pleaseUpdatePlotTypeName, this, &CLPlotTypeTreeView::plotTypeNameChanged,
            Qt::UniqueConnection);
    connect(Model, &CLPlotTypeItemModel::pleaseSetRowHidden, this, &CLPlotTypeTreeView::onSetRowHidden,
            Qt::UniqueConnection);
    connect(Model, &CLPlotTypeItemModel::pleaseSetFirstColumnSpanned, this,
            &CLPlotTypeTreeView::spanFirstColumnAtIndex, Qt::UniqueConnection);
    connect(Model, &CLPlotTypeItemModel::pleaseExpand, this, &QTreeView::expand, Qt::UniqueConnection);
    // The actions and the friends' menu must exist first, since createConnections() uses them as
    // senders.
    createActions();
    createConnections();
}

CLPlotTypeTreeView::~CLPlotTypeTreeView()
{
    // The view goes first, then what it showed.
    setModel(nullptr);
    delete Model;
    delete Delegate;
    // rebuildFriendMenu() creates these actions without a parent, and a menu does not own actions
    // added to it, so they are freed here.
    for (QAction* a : AddFriendActList)
        delete a;
}

void CLPlotTypeTreeView::createActions()
{
    AddPlotTypeAct = new QAction(tr("&Add new plot type"), this);
    RemovePlotTypeAct = new QAction(tr("&Remove plot type"), this);
    ClonePlotTypeAct = new QAction(tr("&Clone plot type"), this);
    MoveToEndPlotTypeAct = new QAction(tr("Move to &End"), this);
    MoveToFrontPlotTypeAct = new QAction(tr("Move to &Front"), this);
    AddFriendMenu = new QMenu(QStringLiteral("Add as friend"), this);
    RemoveFriendAct = new QAction(tr("Remove from friends"), this);
}

// Runs from the constructor and again from setListOfPlotTypesWidget(). Qt::UniqueConnection makes
// the repeat harmless: a second plain connection would run each slot twice, so that one click
// would add two plot types.
void CLPlotTypeTreeView::createConnections()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLPlotTypeTreeView::showCustomContextMenuRequested,
            Qt::UniqueConnection);
    if (ListOfPlotTypesWidget)
        connect(ListOfPlotTypesWidget, &QWidget::customContextMenuRequested, this,
                &CLPlotTypeTreeView::showCustomContextMenuRequestedForWidget, Qt::UniqueConnection);
    connect(AddPlotTypeAct, &QAction::triggered, this, &CLPlotTypeTreeView::addNewPlotType, Qt::UniqueConnection);
    connect(RemovePlotTypeAct, &QAction::triggered, this, &CLPlotTypeTreeView::removePlotType, Qt::UniqueConnection);
    connect(ClonePlotTypeAct, &QAction::triggered, this, &CLPlotTypeTreeView::clonePlotType, Qt::UniqueConnection);
    connect(MoveToEndPlotTypeAct, &QAction::triggered, this, &CLPlotTypeTreeView::movePlotType, Qt::UniqueConnection);
    connect(MoveToFrontPlotTypeAct, &QAction::triggered, this, &CLPlotTypeTreeView::movePlotType,
            Qt::UniqueConnection);
    // The menu's own signal hands over the chosen action, so the friend actions, which are
    // replaced at each rebuild, need no connections of their own.
    connect(AddFriendMenu, &QMenu::triggered, this, &CLPlotTypeTreeView::addAsFriend, Qt::UniqueConnection);
    connect(RemoveFriendAct, &QAction::triggered, this, &CLPlotTypeTreeView::removeFromFriends, Qt::UniqueConnection);
}

// The list belongs to the host and is only borrowed here. It sends customContextMenuRequested only
// under the custom policy, and createConnections() runs again because the list may not have
// existed when the constructor ran it.
void CLPlotTypeTreeView::setListOfPlotTypesWidget(QListWidget* list)
{
    ListOfPlotTypesWidget = list;
    if (list)
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    createConnections();
}

bool CLPlotTypeTreeView::isRepositoryPlotType() const { return Model && Model->isRepositoryPlotType(); }

void CLPlotTypeTreeView::sizeColumns()
{
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

// Fills the list of names and then the rows of the plot type called thisOne. The names come from
// the repository or from the model, depending on isRepositoryPlotType, so a null model is accepted
// only for the repository's plot types.
void CLPlotTypeTreeView::addRepositoryModelPlotType(CLProtoModelRepository* rep, CLProtoModel* model,
                                                    std::string thisOne, bool isRepositoryPlotType)
{
    if (ListOfPlotTypesWidget)
        ListOfPlotTypesWidget->clear();
    if (!rep || (!model && !isRepositoryPlotType))
        return;
    if (ListOfPlotTypesWidget) {
        // Stays 0 when thisOne is empty or not found, which selects the first row.
        int current = 0;
        auto list = [&](const CLPlotType* p) {
            if (!p)
                return;
            // The count before the insertion is the row the new item will get: with two names
            // listed, the third gets row 2.
            if (!thisOne.empty() && p->name() == thisOne)
                current = ListOfPlotTypesWidget->count();
            ListOfPlotTypesWidget->addItem(fromStdString(p->name()));
        };
        if (isRepositoryPlotType) {
            for (const auto& e : rep->PlotTypes)
                list(e.second);
        } else {
            for (const CLPlotType* p : model->PlotTypes)
                list(p);
        }
        ListOfPlotTypesWidget->setCurrentRow(current);
    }
    Model->addRepositoryModelPlotType(rep, model, thisOne, isRepositoryPlotType);
    sizeColumns();
}

// Fills both the list and the rows again from the repository and model already bound, for use
// after plot types were added, removed or reordered. The given name becomes the selected one.
void CLPlotTypeTreeView::rebind(const std::string& name, bool isRepositoryPlotType)
{
    addRepositoryModelPlotType(Model->repository(), Model->protoModel(), name, isRepositoryPlotType);
}

void CLPlotTypeTreeView::onCurrentChanged(QListWidgetItem* item)
{
    // A list that is cleared or emptied reports a null current item.
    if (!item)
        return;
    // Only the rows are rebound. Refilling the list from its own selection change would clear it
    // and signal again.
    Model->addRepositoryModelPlotType(Model->repository(), Model->protoModel(), toUtf8StdString(item->text()),
                                      Model->isRepositoryPlotType());
    sizeColumns();
}

void CLPlotTypeTreeView::showCustomContextMenuRequestedForWidget(const QPoint& pos)
{
    if (!ListOfPlotTypesWidget)
        return;
    QListWidgetItem* item = ListOfPlotTypesWidget->itemAt(pos);
    QMenu menu(this);
    menu.addAction(AddPlotTypeAct);
    if (item) {
        // The slots get no name as an argument, so the clicked item's text travels in the action's
        // data and is read back through sender().
        for (QAction* a : {RemovePlotTypeAct, ClonePlotTypeAct, MoveToFrontPlotTypeAct, MoveToEndPlotTypeAct})
            a->setData(item->text());
        menu.addAction(RemovePlotTypeAct);
        menu.addAction(ClonePlotTypeAct);
        // Moving applies only to a model's own plot types, which is why movePlotType() rebinds
        // with false.
        if (!isRepositoryPlotType()) {
            menu.addAction(MoveToFrontPlotTypeAct);
            menu.addAction(MoveToEndPlotTypeAct);
        }
    }
    menu.exec(QCursor::pos());
}

// Replaces the actions at each opening, because the candidates depend on the plot type shown and
// on the friends it already has.
void CLPlotTypeTreeView::rebuildFriendMenu()
{
    AddFriendMenu->setEnabled(false);
    for (QAction* a : AddFriendActList) {
        AddFriendMenu->removeAction(a);
        a->setEnabled(false);
        delete a;
    }
    AddFriendActList.clear();
    std::list<std::string> candidates;
    Model->collectPossibleFriends(candidates);
    for (const std::string& c : candidates) {
        auto* a = new QAction(fromStdString(c), nullptr);
        a->setEnabled(true);
        a->setVisible(true);
        AddFriendActList.push_back(a);
        AddFriendMenu->addAction(a);
    }
    AddFriendMenu->setEnabled(true);
}

void CLPlotTypeTreeView::showCustomContextMenuRequested(const QPoint& pos)
{
    QModelIndex index = indexAt(pos);
    QMenu menu(this);
    if (index.isValid()) {
        // Goes to column 0, so that a click anywhere in a friend's row compares and reads the cell
        // holding the name.
        index = index.sibling(index.row(), 0);
        const bool onFriends = index == Model->FriendsIndex;
        // Without the validity test an unset FriendsIndex would equal the invalid parent of a
        // top-level row, and that row would pass for a friend.
        const bool onFriend = Model->FriendsIndex.isValid() && index.parent() == Model->FriendsIndex;
        if (onFriends || onFriend) {
            rebuildFriendMenu();
            if (!AddFriendActList.empty())
                menu.addMenu(AddFriendMenu);
            if (onFriend) {
                RemoveFriendAct->setData(index.data().toString());
                menu.addAction(RemoveFriendAct);
            }
        }
    }
    menu.exec(QCursor::pos());
}

void CLPlotTypeTreeView::addNewPlotType()
{
    const std::string name = Model->addNewPlotType();
    // An empty name means that nothing was added, so the list and rows stay as they are.
    if (!name.empty())
        rebind(name, Model->isRepositoryPlotType());
}

// Works only inside a slot started by a signal. Called directly, or from another sender, it gives
// an empty name and the callers do nothing.
std::string CLPlotTypeTreeView::nameFromSender(const QAction* expected) const
{
    return sender() == expected ? toUtf8StdString(expected->data().toString()) : std::string();
}

void CLPlotTypeTreeView::removePlotType()
{
    const std::string name = nameFromSender(RemovePlotTypeAct);
    // The model returns the name to select next, since the removed one can no longer be shown.
    if (!name.empty())
        rebind(Model->removePlotType(name), Model->isRepositoryPlotType());
}

void CLPlotTypeTreeView::clonePlotType()
{
    const std::string name = nameFromSender(ClonePlotTypeAct);
    if (!name.empty())
        rebind(Model->clonePlotType(name), Model->isRepositoryPlotType());
}

void CLPlotTypeTreeView::movePlotType()
{
    // Both move actions share this slot, and the sender alone tells front from end.
    auto* act = qobject_cast<QAction*>(sender());
    if (act != MoveToFrontPlotTypeAct && act != MoveToEndPlotTypeAct)
        return;
    const std::string name = toUtf8StdString(act->data().toString());
    if (name.empty())
        return;
    Model->movePlotTypeFrontOrEnd(name, act == MoveToFrontPlotTypeAct);
    rebind(name, false);
}

void CLPlotTypeTreeView::removeFromFriends()
{
    if (sender() == RemoveFriendAct)
        Model->removeFromFriends(nameFromSender(RemoveFriendAct));
}

void CLPlotTypeTreeView::addAsFriend(QAction* act)
{
    // The action's text is the friend's name; rebuildFriendMenu() sets no data on it.
    if (act)
        Model->addAsFriend(toUtf8StdString(act->text()));
}

void CLPlotTypeTreeView::plotTypeNameChanged(std::string oldName, std::string newName)
{
    // Renaming the items in place keeps the selection, which a refill would reset. The match is
    // exact, so renaming "abc" leaves "Abc" alone.
    if (ListOfPlotTypesWidget)
        for (QListWidgetItem* item :
             ListOfPlotTypesWidget->findItems(fromStdString(oldName), Qt::MatchExactly | Qt::MatchCaseSensitive))
            item->setText(fromStdString(newName));
    if (!isRepositoryPlotType())
        Q_EMIT pleaseUpdatePlotTypeNames();
}

void CLPlotTypeTreeView::onSetRowHidden(int row, const QModelIndex& parent, bool hide)
{
    QTreeView::setRowHidden(row, parent, hide);
}

void CLPlotTypeTreeView::spanFirstColumnAtIndex(const QModelIndex& index, bool on)
{
    // The tree view addresses a spanned row by row number and parent, not by index, so the index
    // is taken apart here.
    if (index.isValid())
        QTreeView::setFirstColumnSpanned(index.row(), index.parent(), on);
}
