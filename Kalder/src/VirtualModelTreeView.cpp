/*
 * Shows the virtual model types as a tree and ties the selected one to three code editors, a label
 * and a context menu. Menu commands take the clicked name from their action, change the repository
 * directly and, on success, rebuild the whole tree and announce the change. A rename goes another
 * way: the delegate asks the model, which updates its cell and signals back to the view. Selection
 * and editors are linked by the name of the shown type rather than by a pointer; the name is
 * looked up at each text change, so it has to follow selections, renames and removals.
 */
#include "VirtualModelTreeView.h"

#include "EditorHelpers.h"
#include "ProtoModelRepository.h"
#include "VirtualModelItemDelegate.h"
#include "VirtualModelItemModel.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

CLVirtualModelTreeView::CLVirtualModelTreeView(QWidget* parent) : QTreeView(parent)
{
    setAlternatingRowColors(true);
    // These triggers only ask for an editor; the delegate then refuses it for plain model types
    // and for the second column.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setIndentation(4);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);

    // Created without a parent, so the destructor has to delete it.
    Model = new CLVirtualModelItemModel(0, 0, nullptr);
    setModel(Model);
    setItemDelegate(new CLVirtualModelItemDelegate(this));
    connect(Model, &CLVirtualModelItemModel::pleaseSetRowHidden, this, &CLVirtualModelTreeView::onSetRowHidden,
            Qt::UniqueConnection);
    // The model emits these requests while it is still filling itself. In the same thread the
    // slots run at once, so the plain indexes they carry are used while still valid.
    connect(Model, &CLVirtualModelItemModel::pleaseExpand, this, &QTreeView::expand, Qt::UniqueConnection);
    // A new current index leads on to currentChanged, which loads the code editors. This is how a
    // type named in addRepository ends up being shown.
    connect(Model, &CLVirtualModelItemModel::pleaseSetCurrentIndex, this, &QAbstractItemView::setCurrentIndex,
            Qt::UniqueConnection);
    connect(Model, &CLVirtualModelItemModel::virtualModelNameChanged, this,
            &CLVirtualModelTreeView::onVirtualModelNameChanged, Qt::UniqueConnection);

    AddNewVirtualModelAct = new QAction(tr("&Add new virtual model type"), this);
    RemoveModelFromVirtAct = new QAction(tr("Remove model type from virtual"), this);
    RemoveVirtualModelAct = new QAction(tr("&Remove virtual model type"), this);
    RemoveVirtualModelKeepingDescendantsAct = new QAction(tr("Remove keeping descendants "), this);
    OrphanVirtualModelAct = new QAction(tr("Orphan"), this);

    // With this policy Qt emits customContextMenuRequested instead of calling the context menu
    // event handler.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLVirtualModelTreeView::showCustomContextMenuRequested,
            Qt::UniqueConnection);
    AddVirtToVirtMenu = new QMenu(QStringLiteral("Add virtual model type to"), this);
    AddModelToVirtMenu = new QMenu(QStringLiteral("Add model type to virtual"), this);
    MoveModelToVirtMenu = new QMenu(QStringLiteral("Move model type to virtual"), this);
    // Connected to the menus and not to their actions, because the actions are replaced whenever a
    // submenu is rebuilt. The signal carries the chosen action.
    connect(AddVirtToVirtMenu, &QMenu::triggered, this, &CLVirtualModelTreeView::addVirtToVirt);
    connect(AddModelToVirtMenu, &QMenu::triggered, this, &CLVirtualModelTreeView::addModelToVirt);
    // Shares its slot with the menu above; addModelToVirt tells the two apart by sender().
    connect(MoveModelToVirtMenu, &QMenu::triggered, this, &CLVirtualModelTreeView::addModelToVirt);
    connect(AddNewVirtualModelAct, &QAction::triggered, this, &CLVirtualModelTreeView::addNewVirtualModel,
            Qt::UniqueConnection);
    connect(RemoveModelFromVirtAct, &QAction::triggered, this, &CLVirtualModelTreeView::removeModelFromVirtualModel,
            Qt::UniqueConnection);
    connect(RemoveVirtualModelAct, &QAction::triggered, this, &CLVirtualModelTreeView::removeVirtualModel,
            Qt::UniqueConnection);
    connect(RemoveVirtualModelKeepingDescendantsAct, &QAction::triggered, this,
            &CLVirtualModelTreeView::removeVirtualModelKeepDescendants, Qt::UniqueConnection);
    connect(OrphanVirtualModelAct, &QAction::triggered, this, &CLVirtualModelTreeView::orphanVirtualModel,
            Qt::UniqueConnection);
}

CLVirtualModelTreeView::~CLVirtualModelTreeView()
{
    // The submenu actions are created without a parent, so these lists own them.
    qDeleteAll(AddVirtToVirtActList);
    qDeleteAll(AddModelToVirtActList);
    qDeleteAll(MoveModelToVirtActList);
    // The view lets go of the model before it is deleted, so it does not work on a half-destroyed
    // one.
    setModel(nullptr);
    delete Model;
}

void CLVirtualModelTreeView::connectEditor(QTextEdit* editor, TextSlot slot)
{
    // The unique connection keeps a second call with the same editor and slot from storing each
    // change twice.
    if (editor)
        connect(editor, &QTextEdit::textChanged, this, slot, Qt::UniqueConnection);
}

void CLVirtualModelTreeView::setUserDeclarationTextEdit(QTextEdit* xx)
{
    UserDeclarationTextEdit = xx;
    DeclarationLink.setEditors(xx, nullptr);
    connectEditor(xx, &CLVirtualModelTreeView::onUserDeclarationTextEditChanged);
}

void CLVirtualModelTreeView::setUserConstructorTextEdit(QTextEdit* xx)
{
    UserConstructorTextEdit = xx;
    ConstructorLink.setEditors(xx, nullptr);
    connectEditor(xx, &CLVirtualModelTreeView::onUserConstructorTextEditChanged);
}

void CLVirtualModelTreeView::setUserDestructorTextEdit(QTextEdit* xx)
{
    UserDestructorTextEdit = xx;
    DestructorLink.setEditors(xx, nullptr);
    connectEditor(xx, &CLVirtualModelTreeView::onUserDestructorTextEditChanged);
}

CLProtoModelRepository* CLVirtualModelTreeView::repository() const { return Model ? Model->repository() : nullptr; }

// Rebuilds the tree and makes the type named ShowThisVirtMod current; an empty name selects
// nothing. A null repository is ignored and the old tree stays.
void CLVirtualModelTreeView::addRepository(CLProtoModelRepository* rep, std::string ShowThisVirtMod)
{
    if (!rep || !Model)
        return;
    Model->setRepository(rep, ShowThisVirtMod);
    // Widths depend on the cell texts, so they are fitted after the fill.
    resizeColumnToContents(0);
    resizeColumnToContents(1);
    // The shown type is gone: its code would otherwise be typed into nothing, or into a later
    // type of the same name.
    if (!CurrentVirt.empty() && !rep->virtModel(CurrentVirt))
        showCodePartsOf(std::string(), false);
}

// Looks the type up anew on each call, so no pointer is held while the repository changes. Null
// means that no virtual type is shown.
CLVirtModel* CLVirtualModelTreeView::currentVirtModel() const
{
    CLProtoModelRepository* rep = repository();
    if (!rep || CurrentVirt.empty())
        return nullptr;
    return rep->virtModel(CurrentVirt);
}

void CLVirtualModelTreeView::onSetRowHidden(int row, const QModelIndex& parent, bool on)
{
    setRowHidden(row, parent, on);
}

// ---------------------------------------------------------------- context menu

void CLVirtualModelTreeView::rebuildSubmenu(QMenu* menu, QList<QAction*>& actions, bool modelTypes,
                                            const std::string& clicked, bool clickedIsVirtual)
{
    if (!menu)
        return;
    // Disabled until the fill is complete: without a repository the early return leaves the
    // submenu empty and disabled.
    menu->setEnabled(false);
    // Each action leaves the menu before it is deleted, and the list is cleared afterwards, so
    // neither the next rebuild nor the destructor deletes it again.
    for (QAction* act : actions) {
        menu->removeAction(act);
        delete act;
    }
    actions.clear();
    CLProtoModelRepository* rep = repository();
    if (!rep)
        return;
    std::vector<std::string> candidates;
    if (modelTypes) {
        for (const auto& entry : rep->ModelTypeMap)
            candidates.push_back(entry.first);
    } else {
        // A clicked virtual type is not offered as its own target. With types A, B and C, a click
        // on A lists B and C; a click on a plain model type lists all three.
        for (const auto& entry : rep->VirtModelMap)
            if (!(clickedIsVirtual && entry.first == clicked))
                candidates.push_back(entry.first);
    }
    const QString data = fromUtf8StdString(clicked);
    for (const std::string& name : candidates) {
        auto* act = new QAction(fromUtf8StdString(name), nullptr);
        // The text holds the offered name and the data the clicked one. The slots rely on this
        // split to rebuild the pair.
        act->setData(data);
        act->setEnabled(true);
        act->setVisible(true);
        actions.append(act);
        menu->addAction(act);
    }
    menu->setEnabled(true);
}

void CLVirtualModelTreeView::showCustomContextMenuRequested(const QPoint& pos)
{
    QMenu menu(this);
    menu.addAction(AddNewVirtualModelAct);
    const QModelIndex at = indexAt(pos);
    // A click on empty space gives an invalid index, and the menu then offers only the command for
    // adding a type.
    if (at.isValid()) {
        // A click in the type column is moved to column 0, where both name and flag are kept.
        const QModelIndex nameIndex = at.sibling(at.row(), 0);
        const bool isVirtual = nameIndex.data(Qt::UserRole).toBool();
        const QString name = nameIndex.data(Qt::DisplayRole).toString();
        const std::string clicked = toUtf8StdString(name);
        if (isVirtual) {
            for (QAction* act : {RemoveVirtualModelAct, RemoveVirtualModelKeepingDescendantsAct, OrphanVirtualModelAct}) {
                // These actions live as long as the view, so the name is overwritten for each
                // popup; commandName reads it back.
                act->setData(name);
                menu.addAction(act);
            }
            rebuildSubmenu(AddVirtToVirtMenu, AddVirtToVirtActList, false, clicked, true);
            // A submenu without candidates is left out.
            if (!AddVirtToVirtActList.isEmpty())
                menu.addMenu(AddVirtToVirtMenu);
            rebuildSubmenu(AddModelToVirtMenu, AddModelToVirtActList, true, clicked, true);
            if (!AddModelToVirtActList.isEmpty())
                menu.addMenu(AddModelToVirtMenu);
        } else {
            RemoveModelFromVirtAct->setData(name);
            menu.addAction(RemoveModelFromVirtAct);
            rebuildSubmenu(MoveModelToVirtMenu, MoveModelToVirtActList, false, clicked, false);
            if (!MoveModelToVirtActList.isEmpty())
                menu.addMenu(MoveModelToVirtMenu);
        }
    }
    // The chosen slot runs before exec returns. The local menu does not own the actions added to
    // it, so they survive its end.
    menu.exec(QCursor::pos());
}

// ---------------------------------------------------------------- commands

std::string CLVirtualModelTreeView::commandName(QAction* act) const
{
    // The name is given only inside a slot started by this very action and with a repository
    // present. Callers may therefore use repository() unchecked once the name is not empty.
    if (!act || sender() != act || !repository())
        return std::string();
    return toUtf8StdString(act->data().toString());
}

void CLVirtualModelTreeView::changed(const std::string& showThis)
{
    // The tree is rebuilt before the signal goes out, so listeners already find the new state.
    addRepository(repository(), showThis);
    Q_EMIT pleaseUpdateVirtualModelInformation();
}

void CLVirtualModelTreeView::addNewVirtualModel()
{
    CLProtoModelRepository* rep = repository();
    if (sender() != AddNewVirtualModelAct || !rep)
        return;
    const std::string name = rep->generateUnusedVirtualModelName();
    // On success the new type becomes current, which also loads its code parts into the editors.
    if (rep->addVirtModel(name) == ewOk)
        changed(name);
}

void CLVirtualModelTreeView::removeVirtualModel()
{
    const std::string name = commandName(RemoveVirtualModelAct);
    // No type is selected after a removal. If the removed one was being shown, addRepository
    // blanks and disables the editors.
    if (!name.empty() && repository()->removeVirtModel(name) == ewOk)
        changed(std::string());
}

void CLVirtualModelTreeView::removeVirtualModelKeepDescendants()
{
    const std::string name = commandName(RemoveVirtualModelKeepingDescendantsAct);
    if (!name.empty() && repository()->removeVirtModelKeepDescendants(name) == ewOk)
        changed(std::string());
}

void CLVirtualModelTreeView::orphanVirtualModel()
{
    const std::string name = commandName(OrphanVirtualModelAct);
    // Passing the name on makes the type current again at its place in the rebuilt tree.
    if (!name.empty() && repository()->orphanVirtModel(name) == ewOk)
        changed(name);
}

void CLVirtualModelTreeView::removeModelFromVirtualModel()
{
    const std::string name = commandName(RemoveModelFromVirtAct);
    if (name.empty())
        return;
    CLProtoModelRepository* rep = repository();
    const CLProtoModel* model = rep->modelType(name);
    // The virtual type to detach from is read from the model type itself, not from the parent row
    // in the tree. A name that the repository does not find changes nothing.
    if (model && rep->removeModelFromVirtModel(name, model->virtualModelName()) == ewOk)
        changed(std::string());
}

void CLVirtualModelTreeView::addVirtToVirt(QAction* act)
{
    CLProtoModelRepository* rep = repository();
    if (sender() != AddVirtToVirtMenu || !rep || !act)
        return;
    // The clicked type is the one being moved, and the chosen entry is its target: a click on A
    // and the choice of B calls addVirtModelToVirtModel with A, then B.
    const std::string clicked = toUtf8StdString(act->data().toString());
    const std::string target = toUtf8StdString(act->text());
    switch (rep->addVirtModelToVirtModel(clicked, target)) {
    case ewOk:
        changed(clicked);
        break;
    case ewNoSuchVirtualModel:
        showCriticalMessage(tr("<html>Virtual model was not found.</html>"));
        break;
    default:
        break;
    }
}

void CLVirtualModelTreeView::addModelToVirt(QAction* act)
{
    CLProtoModelRepository* rep = repository();
    if (!rep || !act)
        return;
    std::string model;
    std::string virt;
    // The two menus hold the pair the opposite way round. Moving M by choosing V gives data M and
    // text V, while adding M from a click on V gives data V and text M. Both end in
    // addModelToVirtModel with M, then V.
    if (sender() == MoveModelToVirtMenu) {
        model = toUtf8StdString(act->data().toString());
        virt = toUtf8StdString(act->text());
    } else if (sender() == AddModelToVirtMenu) {
        model = toUtf8StdString(act->text());
        virt = toUtf8StdString(act->data().toString());
    } else {
        return;
    }
    switch (rep->addModelToVirtModel(model, virt)) {
    case ewOk:
        changed(model);
        break;
    case ewNoSuchVirtualModel:
        showCriticalMessage(tr("<html>Virtual model type was not found.</html>"));
        break;
    case ewThereIsNoSuchModelType:
        showCriticalMessage(tr("<html>Model type was not found.</html>"));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- code parts

void CLVirtualModelTreeView::setLabelFor(const std::string& name)
{
    if (UserCodeLabel)
        UserCodeLabel->setText(tr("Optional user defined code parts in the virtual model type ") +
                               fromUtf8StdString(name) + QStringLiteral(":"));
}

// Serves all three editors: the member pointer picks the code part, and the link names the editor.
// An editor that was not set is skipped.
void CLVirtualModelTreeView::showCodePart(CLFreeTextEditLink& link, TextSlot slot, const CLVirtModel* vm,
                                          CodePartGetter getter)
{
    QTextEdit* editor = link.editor();
    if (!editor)
        return;
    showFreeText(link, vm ? freeTextFromStdString((vm->*getter)()) : QString(), this, slot);
    // Without a virtual type the editor is empty and disabled, as typed text would have no place
    // to go.
    editor->setEnabled(vm != nullptr);
}

void CLVirtualModelTreeView::showCodePartsOf(const std::string& name, bool isVirtual)
{
    CLProtoModelRepository* rep = repository();
    setLabelFor(isVirtual ? name : std::string());
    // A plain model type is treated like no selection: vm stays null, the label gets no name and
    // the editors are switched off.
    const CLVirtModel* vm = isVirtual && rep ? rep->virtModel(name) : nullptr;
    // Set before the editors are filled, so that a text change stored during the fill could not
    // overwrite the code of the type shown before.
    CurrentVirt = isVirtual ? name : std::string();
    showCodePart(DeclarationLink, &CLVirtualModelTreeView::onUserDeclarationTextEditChanged, vm,
                 &CLVirtModel::userDeclarationCodePart);
    showCodePart(DestructorLink, &CLVirtualModelTreeView::onUserDestructorTextEditChanged, vm,
                 &CLVirtModel::userDestructorCodePart);
    showCodePart(ConstructorLink, &CLVirtualModelTreeView::onUserConstructorTextEditChanged, vm,
                 &CLVirtModel::userConstructorCodePart);
}

void CLVirtualModelTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Only a change of row matters: going from column 0 to column 1 of row 2 keeps the editors as
    // they are. The parents are compared too, because row 2 exists under several nodes. An invalid
    // index leaves CurrentVirt alone, so addRepository can still check whether that type exists.
    if (repository() && current.isValid() &&
        (current.row() != previous.row() || current.parent() != previous.parent())) {
        const QModelIndex nameIndex = current.sibling(current.row(), 0);
        showCodePartsOf(toUtf8StdString(nameIndex.data(Qt::DisplayRole).toString()),
                        nameIndex.data(Qt::UserRole).toBool());
    }
    // The base class must still run for the view's own handling of the current item.
    QTreeView::currentChanged(current, previous);
}

// Runs at each text change, so edits reach the repository without a separate save step. With no
// virtual type shown, the text is dropped.
void CLVirtualModelTreeView::storeCodePart(const CLFreeTextEditLink& link, CodePartSetter setter)
{
    CLVirtModel* vm = currentVirtModel();
    if (vm && link.editor())
        (vm->*setter)(freeTextToStdString(link.text()));
}

void CLVirtualModelTreeView::onUserDeclarationTextEditChanged()
{
    storeCodePart(DeclarationLink, &CLVirtModel::setUserDeclarationCodePart);
}

void CLVirtualModelTreeView::onUserConstructorTextEditChanged()
{
    storeCodePart(ConstructorLink, &CLVirtModel::setUserConstructorCodePart);
}

void CLVirtualModelTreeView::onUserDestructorTextEditChanged()
{
    storeCodePart(DestructorLink, &CLVirtModel::setUserDestructorCodePart);
}

void CLVirtualModelTreeView::onVirtualModelNameChanged(std::string oldname, std::string newname)
{
    setLabelFor(newname);
    // Without this step the lookup by the old name would fail, and further typing would no longer
    // be stored. When the shown type A becomes B, CurrentVirt becomes B as well.
    if (CurrentVirt == oldname)
        CurrentVirt = newname;
    // No rebuild is needed here, since the model has already changed the cell.
    Q_EMIT pleaseUpdateVirtualModelInformation();
}
