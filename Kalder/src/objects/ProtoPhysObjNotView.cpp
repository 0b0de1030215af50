/*
 * Shows the details of one object type in a tree with sections for its parents, its children and
 * its possible models. objectIsChanged supplies the object, and the item model holds the sections,
 * whose indexes decide what the context menu offers. The commands act on the current row through
 * the item model, except that the two submenus pass the chosen name instead. Their candidate
 * actions are thrown away and rebuilt as the menu opens, and a triggered action is checked against
 * the present list before use. Activating an entry asks for that object type or model type to be
 * shown.
 */
#include "ProtoPhysObjNotView.h"

#include "ProtoPhysObjNotItemModel.h"
#include "ProtoPhysObjNotViewDelegate.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QToolBar>

#include <algorithm>

typedef CLProtoPhysObjNotItemModel M;

namespace {

// A submenu's action that is still one of its current candidates.
bool isCandidate(const QAction* action, const std::list<QAction*>& actions)
{
    // Compares pointers and reads nothing through them, so the check holds even for an action that
    // has left the list.
    return action && std::find(actions.begin(), actions.end(), action) != actions.end();
}

} // namespace

CLProtoPhysObjNotView::CLProtoPhysObjNotView(QWidget* parent) : QTreeView(parent)
{
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Model and delegate are children of the view and go with it, so the destructor does not
    // mention them.
    auto* model = new M(0, 0, this);
    setModel(model);
    setItemDelegate(new CLProtoPhysObjNotViewDelegate(this));
    connect(model, &M::objectNameChanged, this, &CLProtoPhysObjNotView::objectNameChanged);
    connect(model, &M::pleaseExpand, this, &QTreeView::expand);
    connect(this, &QAbstractItemView::activated, this, &CLProtoPhysObjNotView::onActivated);

    MoveParentToFrontAct = new QAction(tr("Move to &Front"), this);
    MoveParentToEndAct = new QAction(tr("Move to &End"), this);
    RemoveModelTypeAct = new QAction(tr("&Remove"), this);
    MoveModelTypeToFrontAct = new QAction(tr("Move to &Front"), this);
    MoveModelTypeToEndAct = new QAction(tr("Move to &End"), this);
    RemoveCountedTogetherAct = new QAction(tr("Do not count together"), this);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLProtoPhysObjNotView::showCustomContextMenuRequested);
    connect(MoveParentToFrontAct, &QAction::triggered, this, &CLProtoPhysObjNotView::moveParentToFront);
    connect(MoveParentToEndAct, &QAction::triggered, this, &CLProtoPhysObjNotView::moveParentToEnd);
    connect(RemoveModelTypeAct, &QAction::triggered, this, &CLProtoPhysObjNotView::removeModelType);
    connect(MoveModelTypeToFrontAct, &QAction::triggered, this, &CLProtoPhysObjNotView::moveModelTypeToFront);
    connect(MoveModelTypeToEndAct, &QAction::triggered, this, &CLProtoPhysObjNotView::moveModelTypeToEnd);
    connect(RemoveCountedTogetherAct, &QAction::triggered, this, &CLProtoPhysObjNotView::doNotCountTogether);
    AddModelTypeMenu = new QMenu(QStringLiteral("&Add "), this);
    connect(AddModelTypeMenu, &QMenu::triggered, this, &CLProtoPhysObjNotView::addModelType);
    CountTogetherWithMenu = new QMenu(QStringLiteral("Count together with "), this);
    connect(CountTogetherWithMenu, &QMenu::triggered, this, &CLProtoPhysObjNotView::countTogether);
}

CLProtoPhysObjNotView::~CLProtoPhysObjNotView()
{
    // The candidate actions have no parent.
    clearCandidates(AddModelTypeMenu, AddModelTypeActList);
    clearCandidates(CountTogetherWithMenu, CountTogetherWithActList);
}

// Null if the view has no model or one of another class. The callers here test for that and then
// do nothing or work with an empty list of names.
CLProtoPhysObjNotItemModel* CLProtoPhysObjNotView::objectModel() const { return qobject_cast<M*>(model()); }

void CLProtoPhysObjNotView::objectIsChanged(CLProtoPhysObjNot* object, CLProtoModel* model,
                                            CLProtoModelRepository* rep)
{
    // Without an object the view is hidden and the item model is not touched.
    if (!object) {
        hide();
        return;
    }
    addProtoObject(object, model, rep);
    show();
}

void CLProtoPhysObjNotView::addProtoObject(CLProtoPhysObjNot* object, CLProtoModel* model,
                                           CLProtoModelRepository* rep)
{
    setItemsExpandable(true);
    setIndentation(10);
    setRootIsDecorated(true);
    if (M* m = objectModel())
        m->setProtoObjectModelRepository(object, model, rep);
    // The widths are taken from the contents, so this has to follow the change of object.
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

void CLProtoPhysObjNotView::addToolBarFrame(QFrame* frame)
{
    // The frame is the parent and so owns the toolbar; the view just keeps a pointer to it.
    QuickToolBar = new QToolBar(QStringLiteral("Quick"), frame);
    QuickToolBar->show();
}

void CLProtoPhysObjNotView::refreshModelNames(bool afterModelRemoval)
{
    if (M* m = objectModel())
        m->refreshModelNames(afterModelRemoval);
}

// ---- context menu

void CLProtoPhysObjNotView::clearCandidates(QMenu* menu, std::list<QAction*>& actions)
{
    if (!menu)
        return;
    menu->setEnabled(false);
    while (!actions.empty()) {
        QAction* a = actions.front();
        // Taken off the list before it is deleted, so the list that isCandidate searches holds
        // live actions at every step.
        actions.pop_front();
        menu->removeAction(a);
        a->setEnabled(false);
        delete a;
    }
}

// Appends one action per name and skips empty names, so "", "A", "B" give two actions. The menu
// ends up enabled even if nothing was added, which is why the caller looks at the list to decide
// whether to show it. A null data string means the actions carry no data.
void CLProtoPhysObjNotView::fillCandidates(QMenu* menu, std::list<QAction*>& actions,
                                           const std::list<std::string>& names, const QString& data)
{
    for (const std::string& name : names) {
        if (name.empty())
            continue;
        auto* a = new QAction(nullptr);
        actions.push_back(a);
        a->setText(QOrvaneNamespace::fromStdString(name));
        if (!data.isNull())
            a->setData(data);
        a->setEnabled(true);
        a->setVisible(true);
        menu->addAction(a);
    }
    menu->setEnabled(true);
}

// Does not remove earlier candidates; showCustomContextMenuRequested has cleared them before it
// calls this.
void CLProtoPhysObjNotView::fillAddModelTypeMenu()
{
    M* m = objectModel();
    AddModelTypeMenu->setEnabled(false);
    std::list<std::string> names;
    if (m)
        m->fillListWithPossibleModelTypeNames(names);
    fillCandidates(AddModelTypeMenu, AddModelTypeActList, names, QString());
}

// Offers the names that can be counted together with child. The child's name is stored in each
// action as data, because countTogether needs both names and the action's text holds just the
// other one.
void CLProtoPhysObjNotView::fillCountTogetherWithMenu(const QString& child)
{
    M* m = objectModel();
    clearCandidates(CountTogetherWithMenu, CountTogetherWithActList);
    std::list<std::string> names;
    if (m)
        m->fillListWithChildrenNamesWhichCanBeCountedTogether(QOrvaneNamespace::toUtf8StdString(child), names);
    fillCandidates(CountTogetherWithMenu, CountTogetherWithActList, names, child);
}

void CLProtoPhysObjNotView::showCustomContextMenuRequested(const QPoint& pos)
{
    const QModelIndex pressed = indexAt(pos);
    if (!pressed.isValid())
        return;
    QMenu menu(this);
    // Cleared on each opening over a row, even where the submenu will not be offered, so
    // candidates from an earlier object are gone.
    clearCandidates(AddModelTypeMenu, AddModelTypeActList);
    if (M* m = objectModel()) {
        if (M::isBelow(pressed, m->MNChlListIndex, 3))
            menu.addAction(RemoveCountedTogetherAct);
        // Finds the child the pressed row belongs to: at depth 1 below the child list it is the
        // row itself, taken in column 0, and at depth 2 it is the parent row. For other rows the
        // index stays invalid and the submenu is left out.
        QModelIndex child;
        if (M::isBelow(pressed, m->MNChlListIndex, 1))
            child = pressed.sibling(pressed.row(), 0);
        else if (M::isBelow(pressed, m->MNChlListIndex, 2))
            child = pressed.parent();
        if (child.isValid()) {
            fillCountTogetherWithMenu(child.data(Qt::DisplayRole).toString());
            if (!CountTogetherWithActList.empty())
                menu.addMenu(CountTogetherWithMenu);
        }
        const bool modelEntry = M::isBelow(pressed, m->PossibleModelListIndex, 1);
        // The list's own row offers the add submenu as well, so a first model type can be added
        // while the list has no entries. Removing and moving need an actual entry and are tied to
        // modelEntry below.
        if (modelEntry || pressed == m->PossibleModelListIndex) {
            fillAddModelTypeMenu();
            if (!AddModelTypeActList.empty())
                menu.addMenu(AddModelTypeMenu);
        }
        if (M::isBelow(pressed, m->ParentsListIndex, 1)) {
            menu.addAction(MoveParentToFrontAct);
            menu.addAction(MoveParentToEndAct);
        }
        if (modelEntry) {
            menu.addAction(RemoveModelTypeAct);
            menu.addAction(MoveModelTypeToFrontAct);
            menu.addAction(MoveModelTypeToEndAct);
        }
    }
    menu.exec(QCursor::pos());
}

// ---- commands

void CLProtoPhysObjNotView::onCurrent(void (CLProtoPhysObjNotItemModel::*operation)(QModelIndex&))
{
    M* m = objectModel();
    // The operations take a non-const reference, so they get a local copy. Without a model or a
    // current row the command does nothing.
    QModelIndex current = currentIndex();
    if (m && current.isValid())
        (m->*operation)(current);
}

void CLProtoPhysObjNotView::moveParentToFront() { onCurrent(&M::moveParentAtIndexToFront); }

void CLProtoPhysObjNotView::moveParentToEnd() { onCurrent(&M::moveParentAtIndexToEnd); }

void CLProtoPhysObjNotView::removeModelType() { onCurrent(&M::removeModelTypeAtIndex); }

void CLProtoPhysObjNotView::moveModelTypeToFront() { onCurrent(&M::moveModelTypeAtIndexToFront); }

void CLProtoPhysObjNotView::moveModelTypeToEnd() { onCurrent(&M::moveModelTypeAtIndexToEnd); }

void CLProtoPhysObjNotView::doNotCountTogether() { onCurrent(&M::doNotCountTogetherAtIndex); }

void CLProtoPhysObjNotView::addModelType(QAction* action)
{
    M* m = objectModel();
    // A current row is required although its index is not passed on; the model gets just the
    // chosen name.
    if (m && isCandidate(action, AddModelTypeActList) && currentIndex().isValid())
        m->addModelTypeToIndex(QOrvaneNamespace::toUtf8StdString(action->text()));
}

void CLProtoPhysObjNotView::countTogether(QAction* action)
{
    M* m = objectModel();
    // The chosen name comes first and the child whose menu was opened second. Opening the menu on
    // child A and picking B calls countTogether with B and A. The current row plays no part.
    if (m && isCandidate(action, CountTogetherWithActList))
        m->countTogether(QOrvaneNamespace::toUtf8StdString(action->text()),
                         QOrvaneNamespace::toUtf8StdString(action->data().toString()));
}

// ---- relays

void CLProtoPhysObjNotView::onObjectNameChanged(std::string oldname, std::string newname)
{
    if (M* m = objectModel())
        m->refreshObjectName(oldname, newname);
}

void CLProtoPhysObjNotView::refreshChildOrderIn(std::string objname)
{
    // The flag is the sole difference from refreshChildList: false for a changed order, true for a
    // changed set of children.
    if (M* m = objectModel())
        m->refreshChildList(objname, false);
}

void CLProtoPhysObjNotView::refreshChildList(std::string objname)
{
    if (M* m = objectModel())
        m->refreshChildList(objname, true);
}

// Reacts to direct entries of the three sections. Parents and children are both object types and
// share a signal, while possible models have their own. Rows without a parent and rows deeper in
// the tree emit nothing.
void CLProtoPhysObjNotView::onActivated(const QModelIndex& index)
{
    M* m = objectModel();
    const QModelIndex parent = index.parent();
    if (!m || !parent.isValid())
        return;
    // The name is read from column 0 whichever column was activated.
    const std::string name =
        QOrvaneNamespace::toUtf8StdString(index.sibling(index.row(), 0).data(Qt::DisplayRole).toString());
    if (parent == m->MNChlListIndex || parent == m->ParentsListIndex)
        Q_EMIT pleaseShowObjectType(name);
    else if (parent == m->PossibleModelListIndex)
        Q_EMIT pleaseShowModelType(name);
}
