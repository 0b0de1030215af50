/*
 * Shows a tree of object types and their properties and lets the user edit it from a context menu.
 * The menu's slots hand the current row to a model method or open its name editor, and the model's
 * change signals are passed on through the view. A row's kind is the text in column 1, and its
 * object is found by the name in column 0, searched from RootObject. addRepositoryModel sets that
 * root; while it is null, currentChanged emits nothing and no existing types are offered. The two
 * submenus of existing types are emptied and refilled when the menu opens on an object or link
 * row.
 */
#include "ProtoPhysObjNotTreeView.h"

#include "ConstStrings.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjTreeItemModel.h"
#include "ProtoPhysObjTreeViewDelegate.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

// Names never hold an ampersand; one in the text is a shortcut mark a platform theme added.
std::string candidateName(const QAction* act) { return toUtf8StdString(act->text().remove(QLatin1Char('&'))); }

} // namespace

CLProtoPhysObjNotTreeView::CLProtoPhysObjNotTreeView(QWidget* parent) : QTreeView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::AnyKeyPressed);
    // Created without a parent, and setModel does not take ownership, so the destructor has to
    // delete it.
    Model = new CLProtoPhysObjTreeItemModel(0, 0, nullptr);
    setModel(Model);
    connect(Model, &CLProtoPhysObjTreeItemModel::pleaseExpand, this, &QTreeView::expand);
    connect(Model, &CLProtoPhysObjTreeItemModel::objectNameChanged, this,
            &CLProtoPhysObjNotTreeView::objectNameChanged);
    connect(Model, &CLProtoPhysObjTreeItemModel::childOrderChangedIn, this,
            &CLProtoPhysObjNotTreeView::childOrderChangedIn);
    connect(Model, &CLProtoPhysObjTreeItemModel::childListChangedIn, this,
            &CLProtoPhysObjNotTreeView::childListChangedIn);
    // ProtoPropertyIsChosen has two sources: this relay from the model and currentChanged below. A
    // listener must cope with a call from either.
    connect(Model, &CLProtoPhysObjTreeItemModel::ProtoPropertyIsChosen, this,
            &CLProtoPhysObjNotTreeView::ProtoPropertyIsChosen);
    connect(Model, &CLProtoPhysObjTreeItemModel::rootSwitchListChanged, this,
            &CLProtoPhysObjNotTreeView::rootSwitchListChanged, Qt::UniqueConnection);
    connect(Model, &CLProtoPhysObjTreeItemModel::gridParameterListChanged, this,
            &CLProtoPhysObjNotTreeView::gridParameterListChanged, Qt::UniqueConnection);
    // The view does not own a delegate passed to setItemDelegate, and this one has no parent, so
    // it too is deleted in the destructor.
    Delegate = new CLProtoPhysObjTreeViewDelegate(nullptr);
    setItemDelegate(Delegate);
    // The actions must exist before createConnections, which reads their pointers into its table.
    createActions();
    createConnections();
}

// Releases what has no QObject parent: the candidate actions, the delegate and the model. The
// submenus are children of the view and still exist while this body runs, so the actions can be
// taken out of them first. Delegate and model are detached before they are deleted, so the base
// class destructor does not meet a dangling pointer.
CLProtoPhysObjNotTreeView::~CLProtoPhysObjNotTreeView()
{
    emptySubmenu(AddAvailableObjectMenu, AddAvailableObjectActList);
    emptySubmenu(InsertAvailableObjectMenu, InsertAvailableObjectActList);
    setItemDelegate(nullptr);
    delete Delegate;
    setModel(nullptr);
    delete Model;
}

void CLProtoPhysObjNotTreeView::createActions()
{
    ChangeNameAct = new QAction(tr("&Change Name"), this);
    AddNewChildPhyObjAct = new QAction(tr("&Add New Object Type"), this);
    InsertTwinPhyObjAct = new QAction(tr("&Insert New Object Type"), this);
    RemoveObjAct = new QAction(tr("&Remove"), this);
    MoveChildToFrontAct = new QAction(tr("Move to &Front"), this);
    MoveChildToEndAct = new QAction(tr("Move to &End"), this);
    AddNewPropertyAct = new QAction(tr("Add New &Property"), this);
    InsertNewPropertyAct = new QAction(tr("I&nsert New Property Type"), this);
    RemovePropertyAct = new QAction(tr("Rem&ove Property"), this);
    MovePropertyToFrontAct = new QAction(tr("&Move to Front"), this);
    MovePropertyToEndAct = new QAction(tr("Mo&ve to &End"), this);
}

void CLProtoPhysObjNotTreeView::createConnections()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &CLProtoPhysObjNotTreeView::showCustomContextMenuRequested);
    // Pairs each action with its slot. A new action needs an entry here, its creation in
    // createActions and a place in fillContextMenu, or it stays null, dead or unseen. The bool
    // that triggered carries is dropped, since the slots take no argument.
    const std::pair<QAction*, void (CLProtoPhysObjNotTreeView::*)()> actionSlots[] = {
        {ChangeNameAct, &CLProtoPhysObjNotTreeView::startChangeName},
        {AddNewChildPhyObjAct, &CLProtoPhysObjNotTreeView::addChildPhyObj},
        {InsertTwinPhyObjAct, &CLProtoPhysObjNotTreeView::insertChildPhyObj},
        {RemoveObjAct, &CLProtoPhysObjNotTreeView::removeObj},
        {MoveChildToFrontAct, &CLProtoPhysObjNotTreeView::moveChildToFront},
        {MoveChildToEndAct, &CLProtoPhysObjNotTreeView::moveChildToEnd},
        {AddNewPropertyAct, &CLProtoPhysObjNotTreeView::addProperty},
        {InsertNewPropertyAct, &CLProtoPhysObjNotTreeView::insertProperty},
        {RemovePropertyAct, &CLProtoPhysObjNotTreeView::removeProperty},
        {MovePropertyToFrontAct, &CLProtoPhysObjNotTreeView::movePropertyToFront},
        {MovePropertyToEndAct, &CLProtoPhysObjNotTreeView::movePropertyToEnd}};
    for (const auto& s : actionSlots)
        connect(s.first, &QAction::triggered, this, s.second);
    // Both submenus live as long as the view, and just their entries change. One connection per
    // menu therefore serves every candidate, with the chosen action passed as the argument.
    AddAvailableObjectMenu = new QMenu(QStringLiteral("Add also to this"), this);
    connect(AddAvailableObjectMenu, &QMenu::triggered, this, &CLProtoPhysObjNotTreeView::addAvailableObject);
    InsertAvailableObjectMenu = new QMenu(QStringLiteral("Insert also to this"), this);
    connect(InsertAvailableObjectMenu, &QMenu::triggered, this, &CLProtoPhysObjNotTreeView::insertAvailableObject);
}

void CLProtoPhysObjNotTreeView::addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* xmodell)
{
    setItemsExpandable(true);
    setIndentation(10);
    setRootIsDecorated(true);
    // These three members are set before setCurrentIndex below, because that call can run
    // currentChanged, which reads RootObject and sends ProtoModel and Repository along with its
    // signals.
    Repository = rep;
    ProtoModel = xmodell;
    RootObject = xmodell ? xmodell->ModeledPhyObjNotType : nullptr;
    Model->addRepositoryModelType(Repository, ProtoModel);
    setCurrentIndex(Model->index(0, 0));
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

// Announces the newly current object or property. A step to another column of the same row, say
// from row 2 column 0 to row 2 column 1 under the same parent, emits nothing. With no previous row
// its row number is -1, so the first valid row counts as a change. Link rows match neither kind
// and are not announced.
void CLProtoPhysObjNotTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (RootObject && current.isValid() && (current.row() != previous.row() || current.parent() != previous.parent())) {
        const QString name = current.sibling(current.row(), 0).data().toString();
        const QString kind = current.sibling(current.row(), 1).data().toString();
        if (kind == fromStdString(csProperty)) {
            // A property is looked up by name within its object, so the parent row has to be
            // resolved first. If no object has that name, nothing is emitted.
            const QModelIndex parent = current.parent();
            CLProtoPhysObjNot* object =
                RootObject->findProtoPhysObj(toUtf8StdString(parent.sibling(parent.row(), 0).data().toString()));
            if (object)
                Q_EMIT ProtoPropertyIsChosen(object->protoProperty(toUtf8StdString(name)), object, ProtoModel,
                                             Repository);
        } else if (kind == fromStdString(csObject)) {
            // The search result goes out unchecked, so receivers must accept a null object.
            Q_EMIT ProtoObjectIsChosen(RootObject->findProtoPhysObj(toUtf8StdString(name)), ProtoModel, Repository);
        }
    }
    // The base class still has to see the change in every case, as it looks after open editors and
    // scrolling to the current row.
    QTreeView::currentChanged(current, previous);
}

// ---------------------------------------------------------------- context menu

void CLProtoPhysObjNotTreeView::emptySubmenu(QMenu* menu, std::list<QAction*>& actions)
{
    if (!menu)
        return;
    // Disabled while its entries are deleted; fillSubmenu enables it again once new ones are in.
    menu->setEnabled(false);
    for (QAction* a : actions) {
        // The actions have no parent, so the list is their owner. Each is taken out of the menu
        // before its deletion, and the list is cleared afterwards so that no deleted pointer
        // remains in it.
        menu->removeAction(a);
        a->setEnabled(false);
        delete a;
    }
    actions.clear();
}

bool CLProtoPhysObjNotTreeView::fillSubmenu(QMenu* menu, std::list<QAction*>& actions,
                                            const CLProtoPhysObjNot* object)
{
    menu->setEnabled(false);
    std::list<CLProtoPhysObjNot*> candidates;
    // The object itself names the types it could take as children, drawn from the tree under
    // RootObject. RootObject must not be null here; fillContextMenu makes sure of that through
    // rootHasChildren.
    object->fillWithPossibleChildren(RootObject, candidates);
    for (const CLProtoPhysObjNot* c : candidates) {
        // Null entries are skipped. Three candidates with one null give two actions and a true
        // result; a list of nulls gives false, and the caller then leaves the submenu out.
        if (!c)
            continue;
        auto* a = new QAction(fromStdString(c->name()), nullptr);
        a->setEnabled(true);
        a->setVisible(true);
        // New actions are appended to the list, so the caller must run emptySubmenu first or the
        // old candidates would show up again.
        actions.push_back(a);
        menu->addAction(a);
    }
    menu->setEnabled(true);
    return !actions.empty();
}

// Fills the menu to suit the row under the position and returns false if there is no row. A row of
// unknown kind returns true with nothing added, which the caller catches with isEmpty.
bool CLProtoPhysObjNotTreeView::fillContextMenu(QMenu& menu, const QPoint& position)
{
    const QModelIndex at = indexAt(position);
    if (!at.isValid())
        return false;
    // Name and kind are read from fixed columns, so it does not matter which cell of the row was
    // pressed.
    const QModelIndex row = at.sibling(at.row(), 0);
    const QString kind = at.sibling(at.row(), 1).data().toString();
    const QModelIndex parentRow = row.parent();
    if (kind == fromStdString(csProperty)) {
        menu.addAction(InsertNewPropertyAct);
        menu.addAction(RemovePropertyAct);
        menu.addAction(MovePropertyToFrontAct);
        menu.addAction(MovePropertyToEndAct);
        return true;
    }
    if (kind != fromStdString(csObject) && kind != fromStdString(csLink))
        return true;
    emptySubmenu(AddAvailableObjectMenu, AddAvailableObjectActList);
    emptySubmenu(InsertAvailableObjectMenu, InsertAvailableObjectActList);
    const bool rootHasChildren = RootObject && !RootObject->ChildTypes.empty();
    const CLProtoPhysObjNot* object =
        RootObject ? RootObject->findProtoPhysObj(toUtf8StdString(row.data().toString())) : nullptr;
    // Inserting before a row adds a child to that row's parent, so the insert submenu is filled
    // from the parent's possible children and the add submenu from the object's own.
    const CLProtoPhysObjNot* parent =
        RootObject && parentRow.isValid() ? RootObject->findProtoPhysObj(toUtf8StdString(parentRow.data().toString()))
                                          : nullptr;
    menu.addAction(ChangeNameAct);
    menu.addAction(AddNewChildPhyObjAct);
    menu.addAction(AddNewPropertyAct);
    if (rootHasChildren && object && fillSubmenu(AddAvailableObjectMenu, AddAvailableObjectActList, object))
        menu.addMenu(AddAvailableObjectMenu);
    // The root has no siblings, so nothing can be inserted before it.
    if (object && object != RootObject) {
        menu.addAction(InsertTwinPhyObjAct);
        if (rootHasChildren && parent &&
            fillSubmenu(InsertAvailableObjectMenu, InsertAvailableObjectActList, parent))
            menu.addMenu(InsertAvailableObjectMenu);
    }
    if (parentRow.isValid())
        menu.addAction(RemoveObjAct);
    // With a single child, front and end are the same place, so the moves are offered from two
    // children on.
    if (rootHasChildren && parent && parent->ChildTypes.size() > 1) {
        menu.addAction(MoveChildToFrontAct);
        menu.addAction(MoveChildToEndAct);
    }
    return true;
}

void CLProtoPhysObjNotTreeView::showCustomContextMenuRequested(const QPoint& pos)
{
    // The menu is local, but its actions and submenus belong to the view and outlive it. exec
    // returns after the choice, so the chosen slot has run by then.
    QMenu menu(this);
    if (fillContextMenu(menu, pos) && !menu.isEmpty())
        menu.exec(QCursor::pos());
}

// ---------------------------------------------------------------- action slots

void CLProtoPhysObjNotTreeView::onCurrentRow(RowEdit edit)
{
    // A local copy, because the edit methods take a non-const reference. Whatever they do to it
    // leaves the view's own current index alone.
    QModelIndex current = currentIndex();
    if (current.isValid())
        (Model->*edit)(current);
}

void CLProtoPhysObjNotTreeView::startChangeName()
{
    const QModelIndex current = currentIndex();
    // Column 0 holds the name, so that cell is edited even if another column is current.
    if (current.isValid())
        edit(current.sibling(current.row(), 0));
}

void CLProtoPhysObjNotTreeView::addChildPhyObj() { onCurrentRow(&CLProtoPhysObjTreeItemModel::addNewChildToIndex); }

void CLProtoPhysObjNotTreeView::insertChildPhyObj()
{
    onCurrentRow(&CLProtoPhysObjTreeItemModel::insertNewChildBeforeIndex);
}

void CLProtoPhysObjNotTreeView::removeObj() { onCurrentRow(&CLProtoPhysObjTreeItemModel::removeChildAtIndex); }

void CLProtoPhysObjNotTreeView::onCurrentRowMoved(RowEdit edit)
{
    // A move takes the row out and puts it back: the current row follows it.
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // The parent is kept as a persistent index, which Qt updates while rows move; a plain index
    // could go stale. Name and kind are copied as text because the row's own index does not
    // survive being taken out.
    const QPersistentModelIndex parent = current.parent();
    const QString name = current.sibling(current.row(), 0).data().toString();
    const QString kind = current.sibling(current.row(), 1).data().toString();
    onCurrentRow(edit);
    if (currentIndex().sibling(currentIndex().row(), 0).data().toString() == name)
        return;
    // Looks for the row under the same parent by name and kind, so a property is not mistaken for
    // an object of the same name. With rows A, B, C and B moved to the front, the match is at i =
    // 0 and B becomes current again.
    for (int i = 0; i < Model->rowCount(parent); ++i)
        if (Model->index(i, 0, parent).data().toString() == name && Model->index(i, 1, parent).data().toString() == kind) {
            setCurrentIndex(Model->index(i, 0, parent));
            return;
        }
}

void CLProtoPhysObjNotTreeView::moveChildToFront()
{
    onCurrentRowMoved(&CLProtoPhysObjTreeItemModel::moveChildAtIndexToFront);
}

void CLProtoPhysObjNotTreeView::moveChildToEnd()
{
    onCurrentRowMoved(&CLProtoPhysObjTreeItemModel::moveChildAtIndexToEnd);
}

void CLProtoPhysObjNotTreeView::addProperty() { onCurrentRow(&CLProtoPhysObjTreeItemModel::addNewPropertyToIndex); }

void CLProtoPhysObjNotTreeView::insertProperty()
{
    onCurrentRow(&CLProtoPhysObjTreeItemModel::insertNewPropertyBeforeIndex);
}

void CLProtoPhysObjNotTreeView::removeProperty() { onCurrentRow(&CLProtoPhysObjTreeItemModel::removePropertyAtIndex); }

void CLProtoPhysObjNotTreeView::movePropertyToFront()
{
    onCurrentRowMoved(&CLProtoPhysObjTreeItemModel::movePropertyAtIndexToFront);
}

void CLProtoPhysObjNotTreeView::movePropertyToEnd()
{
    onCurrentRowMoved(&CLProtoPhysObjTreeItemModel::movePropertyAtIndexToEnd);
}

void CLProtoPhysObjNotTreeView::addAvailableObject(QAction* act)
{
    QModelIndex current = currentIndex();
    // The model receives just a name, so the action's text must still be the one fillSubmenu gave
    // it, apart from shortcut marks.
    if (act && current.isValid())
        Model->addAvailableChildToIndex(current, candidateName(act));
}

void CLProtoPhysObjNotTreeView::insertAvailableObject(QAction* act)
{
    QModelIndex current = currentIndex();
    if (act && current.isValid())
        Model->insertAvailableChildBeforeIndex(current, candidateName(act));
}

// ---------------------------------------------------------------- the other editors

void CLProtoPhysObjNotTreeView::onObjectNameChanged(std::string oldname, std::string newname)
{
    // Passed on without a validity check: if no row is current, the model gets an invalid index
    // along with both names.
    QModelIndex current = currentIndex();
    Model->onObjectNameChanged(current, oldname, newname);
}

void CLProtoPhysObjNotTreeView::onPropertyNameChanged(std::string objname, std::string oldname, std::string newname)
{
    QModelIndex current = currentIndex();
    Model->onPropertyNameChanged(current, objname, oldname, newname);
}

void CLProtoPhysObjNotTreeView::showObjectType(std::string ThisOne)
{
    QModelIndex found;
    // Searches from the first top-level row and returns the match through found. Making it current
    // runs currentChanged, so the jump is announced like a click on that row.
    if (Model->expandIndexRec(ThisOne, Qt::DisplayRole, 0, Model->index(0, 0), found))
        setCurrentIndex(found);
}
