// The dependent-variable plot option editor: the host's list of switch states, the tree of the
// chosen state's options and the commands that add, copy and remove them.

#include "DepVarPlotOptTreeView.h"

#include "DepVarPlotOptItemDelegate.h"
#include "DepVarPlotOptItemModel.h"
#include "EditorHelpers.h"
#include "ProtoModelRepository.h"
#include "SwitchStateTexts.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// Model and delegate are created without a Qt parent, so the destructor has to delete them.
// createActions must run before createConnections, which connects the remove action.
CLDepVarPlotOptTreeView::CLDepVarPlotOptTreeView(QWidget* xparent) : QTreeView(xparent)
{
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setIndentation(4);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    Model = new CLDepVarPlotOptItemModel(0, 0, nullptr);
    setModel(Model);
    Delegate = new CLDepVarPlotOptItemDelegate(nullptr);
    setItemDelegate(Delegate);
    connect(Model, &CLDepVarPlotOptItemModel::pleaseSetRowHidden, this, &CLDepVarPlotOptTreeView::onSetRowHidden,
            Qt::UniqueConnection);
    connect(Model, &CLDepVarPlotOptItemModel::pleaseExpand, this, &QTreeView::expand, Qt::UniqueConnection);
    createActions();
    createConnections();
}

CLDepVarPlotOptTreeView::~CLDepVarPlotOptTreeView()
{
    // The view lets go of the model before it is deleted. The submenu actions have no parent
    // either, and what the two lists still hold is deleted here; the remove action and the menus
    // are children of the view and go with it.
    setModel(nullptr);
    delete Model;
    delete Delegate;
    for (std::list<QAction*>* list : {&AddDepVarPlotOptActList, &CloneDepVarPlotOptActList})
        for (QAction* a : *list)
            delete a;
}

void CLDepVarPlotOptTreeView::createActions()
{
    RemoveDepVarPlotOptAct = new QAction(tr("&Remove dependent variable plot option"), this);
}

// Runs in the constructor and again whenever a list widget is set. Qt::UniqueConnection keeps a
// repeated run from connecting a slot twice, which would make one click act twice.
void CLDepVarPlotOptTreeView::createConnections()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &CLDepVarPlotOptTreeView::showCustomContextMenuRequested, Qt::UniqueConnection);
    if (ListOfDepVarPlotOptionsWidget)
        connect(ListOfDepVarPlotOptionsWidget, &QWidget::customContextMenuRequested, this,
                &CLDepVarPlotOptTreeView::showCustomContextMenuRequestedForWidget, Qt::UniqueConnection);
    // One pair of submenus serves every run; their candidates are rebuilt on each request.
    if (!AddDepVarPlotOptMenu) {
        AddDepVarPlotOptMenu = new QMenu(QStringLiteral("Add plot option for state"), this);
        // QMenu::triggered passes the chosen action, so one connection serves all candidates,
        // however often they are replaced.
        connect(AddDepVarPlotOptMenu, &QMenu::triggered, this,
                &CLDepVarPlotOptTreeView::addDependentVariablePlotOptionToState);
    }
    if (!CloneDepVarPlotOptMenu) {
        CloneDepVarPlotOptMenu = new QMenu(QStringLiteral("Clone plot option for state"), this);
        connect(CloneDepVarPlotOptMenu, &QMenu::triggered, this,
                &CLDepVarPlotOptTreeView::cloneDependentVariablePlotOptionToState);
    }
    connect(RemoveDepVarPlotOptAct, &QAction::triggered, this, &CLDepVarPlotOptTreeView::removeDepVarPlotOpt,
            Qt::UniqueConnection);
}

// Fills the label at once, so it may be set before or after a model is loaded.
void CLDepVarPlotOptTreeView::setUnusedDepVarSwitchStateLabel(QLabel* xx)
{
    UnusedDepVarSwitchStateLabel = xx;
    updateUnusedDepVarSwitchStateLabel();
}

void CLDepVarPlotOptTreeView::setListOfDepVarPlotOptionsWidget(QListWidget* xx)
{
    ListOfDepVarPlotOptionsWidget = xx;
    // The list emits customContextMenuRequested only under this policy; without it the menu with
    // all commands would not appear.
    if (xx)
        xx->setContextMenuPolicy(Qt::CustomContextMenu);
    createConnections();
}

void CLDepVarPlotOptTreeView::sizeColumns()
{
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

// Rebuilds the list, the tree and the label for unused states together. The list is emptied even
// when an argument is null, but the tree then keeps its rows.
void CLDepVarPlotOptTreeView::addRepositoryModelDepVarPlotOptions(CLProtoModelRepository* rep, CLProtoModel* xmod,
                                                                  int ThisOne, bool UseThisOne)
{
    if (ListOfDepVarPlotOptionsWidget)
        ListOfDepVarPlotOptionsWidget->clear();
    if (!rep || !xmod)
        return;
    if (ListOfDepVarPlotOptionsWidget) {
        int current = -1;
        for (const auto& e : xmod->DependentVariablePlotOptions) {
            // States without options are skipped, as in the model, so the list and the tree fall
            // back to the same first state. With options for 0 and 3, asking for 3 selects row 1
            // and asking for 5 selects row 0.
            if (!e.second)
                continue;
            auto* item = new QListWidgetItem(fromStdString(xmod->dependentVariableSwitchValueName(e.first)),
                                             ListOfDepVarPlotOptionsWidget);
            // The switch value is kept as decimal text beside the name; onCurrentChanged parses it
            // back to find the state.
            item->setData(Qt::UserRole, QStringLiteral("%1").arg(e.first));
            if (UseThisOne && e.first == ThisOne)
                current = ListOfDepVarPlotOptionsWidget->row(item);
        }
        ListOfDepVarPlotOptionsWidget->setCurrentRow(current < 0 ? 0 : current);
    }
    if (UnusedDepVarSwitchStateLabel) {
        UnusedDepVarSwitchStateLabel->setText(QString());
        UnusedDepVarSwitchStateLabel->setToolTip(QString());
    }
    Model->addRepositoryModelDepVarPlotOptions(rep, xmod, ThisOne, UseThisOne);
    // Must follow the load above, because the unused states are asked of the model and would
    // otherwise belong to the previous one.
    updateUnusedDepVarSwitchStateLabel();
    sizeColumns();
}

// Loads the tree alone. Going through this class's own addRepositoryModelDepVarPlotOptions would
// clear the list and delete `ite` along with it. An item whose stored value is not a number is
// ignored.
void CLDepVarPlotOptTreeView::onCurrentChanged(QListWidgetItem* ite)
{
    if (!ite)
        return;
    bool ok = false;
    const long value = ite->data(Qt::UserRole).toString().toLong(&ok, 10);
    if (!ok)
        return;
    Model->addRepositoryModelDepVarPlotOptions(Model->repository(), Model->protoModel(), value, true);
    sizeColumns();
}

// A full reload, as the list shows state names. No state is forced, so the selection returns to
// the first one.
void CLDepVarPlotOptTreeView::onDependentVariableSwitchStateNameChanged()
{
    addRepositoryModelDepVarPlotOptions(Model->repository(), Model->protoModel(), 0, false);
}

void CLDepVarPlotOptTreeView::updateUnusedDepVarSwitchStateLabel()
{
    if (!Model || !UnusedDepVarSwitchStateLabel)
        return;
    std::map<std::string, long> states;
    // The result can be ignored: with nothing loaded the map stays empty and the text is made from
    // that.
    Model->unusedSwitchStates(states);
    const QString text = switchStatesText(QStringLiteral("Unused dependent variable switch states: "), states);
    UnusedDepVarSwitchStateLabel->setText(text);
    // The html tags make Qt treat the tool tip as rich text, which it wraps, so a long list of
    // states does not become one very wide line.
    UnusedDepVarSwitchStateLabel->setToolTip(text.isEmpty() ? QString()
                                                            : QStringLiteral("<html>") + text + QStringLiteral("</html>"));
}

// Receives the model's request to hide or show unit rows; hiding is a property of the view, so the
// model cannot do it.
void CLDepVarPlotOptTreeView::onSetRowHidden(int row, const QModelIndex& parent, bool on)
{
    QTreeView::setRowHidden(row, parent, on);
}

void CLDepVarPlotOptTreeView::showCustomContextMenuRequested(const QPoint&)
{
    // The rows offer no menu; every command is on the list.
}

// The list owns the actions, which have no parent. Each is taken out of the menu before it is
// deleted, and the list is emptied so that the destructor does not delete it again. The menu stays
// disabled until it is filled.
void CLDepVarPlotOptTreeView::clearListMenuAux(QMenu* menu, std::list<QAction*>& actionList)
{
    if (!menu)
        return;
    menu->setEnabled(false);
    for (QAction* a : actionList) {
        menu->removeAction(a);
        a->setEnabled(false);
        delete a;
    }
    actionList.clear();
}

// Appends one action for each unused state that has a name, so the menu has to be cleared first or
// the earlier candidates would appear twice. The map orders them by name.
void CLDepVarPlotOptTreeView::fillDependentVarPlotOptionsListMenuAux(QMenu* menu, std::list<QAction*>& actionList,
                                                                     QString CurrSwState)
{
    if (!Model || !menu)
        return;
    menu->setEnabled(false);
    std::map<std::string, long> states;
    if (Model->unusedSwitchStates(states)) {
        for (const auto& s : states) {
            if (s.first.empty())
                continue;
            auto* a = new QAction(nullptr);
            actionList.push_back(a);
            a->setText(fromStdString(s.first));
            // The slots read these by position: first the switch value, then, for cloning only,
            // the state to copy from. Cloning "a" into "b" with value 2 gives "2", "a" under the
            // text "b".
            QStringList data(QStringLiteral("%1").arg(s.second));
            if (!CurrSwState.isEmpty())
                data << CurrSwState;
            a->setData(data);
            a->setEnabled(true);
            a->setVisible(true);
            menu->addAction(a);
        }
    }
    menu->setEnabled(true);
}

// Builds the menu for the place that was clicked. Adding needs no item, while cloning and removing
// need a state under the pointer and are left out over empty space.
void CLDepVarPlotOptTreeView::showCustomContextMenuRequestedForWidget(const QPoint& pos)
{
    if (!ListOfDepVarPlotOptionsWidget)
        return;
    const QModelIndex index = ListOfDepVarPlotOptionsWidget->indexAt(pos);
    QMenu menu(this);
    // Rebuilt on each request, because every addition or removal changes which states are unused.
    clearListMenuAux(AddDepVarPlotOptMenu, AddDepVarPlotOptActList);
    fillDependentVarPlotOptionsListMenuAux(AddDepVarPlotOptMenu, AddDepVarPlotOptActList, QString());
    // Adding the submenu does not hand over its ownership, so it outlives the local menu. It is
    // left out when no state is free.
    if (!AddDepVarPlotOptMenu->actions().isEmpty())
        menu.addMenu(AddDepVarPlotOptMenu);
    if (index.isValid()) {
        const QString state = index.data().toString();
        clearListMenuAux(CloneDepVarPlotOptMenu, CloneDepVarPlotOptActList);
        fillDependentVarPlotOptionsListMenuAux(CloneDepVarPlotOptMenu, CloneDepVarPlotOptActList, state);
        if (!CloneDepVarPlotOptMenu->actions().isEmpty())
            menu.addMenu(CloneDepVarPlotOptMenu);
        // The one remove action is shared by all items, so it carries the clicked state;
        // removeDepVarPlotOpt reads the name from here.
        RemoveDepVarPlotOptAct->setData(state);
        menu.addAction(RemoveDepVarPlotOptAct);
    }
    // Blocks until the menu closes, and the chosen slot runs in the meantime. Its action is still
    // alive then, because the candidates are deleted on the next request and not after use.
    menu.exec(QCursor::pos());
}

namespace {

// The refusals of an addition; a copy can also miss what it copies.
const STCodeMessage AdditionMessages[] = {
    {ewThereWasNoDependentVariableSwitchSpecified,
     QT_TRANSLATE_NOOP("CLDepVarPlotOptTreeView",
                       "<html>You have to specify a dependent variable switch first.</html>")},
    {ewImpossibleSwitchValue,
     QT_TRANSLATE_NOOP("CLDepVarPlotOptTreeView", "<html>The specified switch state was not found.</html>")},
    {ewThereIsNoPropertyWithSuchAName,
     QT_TRANSLATE_NOOP("CLDepVarPlotOptTreeView",
                       "<html>The specified dependent variable switch was not found.</html>")},
};

// Looked up only for a cloning whose code is not among the addition messages.
const STCodeMessage CloningMessages[] = {
    {ewThereIsNoSuchSwitchState,
     QT_TRANSLATE_NOOP("CLDepVarPlotOptTreeView", "<html>The state to be clonned was not found.</html>")},
    {ewThereIsNoSuchDependentVariablePlotOption,
     QT_TRANSLATE_NOOP("CLDepVarPlotOptTreeView",
                       "<html>The dependent variable plot option to be clonned was not found.</html>")},
};

} // namespace

// On success reloads everything with the new state selected, taking its value from the first data
// entry. Otherwise the addition messages are tried first, and the cloning ones only if those had
// nothing for the code and a copy was asked for.
void CLDepVarPlotOptTreeView::afterAddition(int code, const QStringList& data, bool cloning)
{
    if (code == ewOk) {
        addRepositoryModelDepVarPlotOptions(Model->repository(), Model->protoModel(),
                                            data.isEmpty() ? 0 : data.first().toInt(nullptr, 10), true);
        return;
    }
    if (!showCodeMessage("CLDepVarPlotOptTreeView", AdditionMessages, code) && cloning)
        showCodeMessage("CLDepVarPlotOptTreeView", CloningMessages, code);
}

// The action's text names the state to add; its data only serves to select that state afterwards.
void CLDepVarPlotOptTreeView::addDependentVariablePlotOptionToState(QAction* act)
{
    if (!act || !Model)
        return;
    const QStringList data = act->data().toStringList();
    afterAddition(Model->addNewDepVarPlotOptions(toUtf8StdString(act->text())), data, false);
}

void CLDepVarPlotOptTreeView::cloneDependentVariablePlotOptionToState(QAction* act)
{
    if (!act || !Model)
        return;
    const QStringList data = act->data().toStringList();
    // Data with a single entry names no source, and the model is then given an empty name.
    const std::string cloned = data.size() < 2 ? std::string() : toUtf8StdString(data.at(1));
    afterAddition(Model->cloneNewDepVarPlotOptions(toUtf8StdString(act->text()), cloned), data, true);
}

void CLDepVarPlotOptTreeView::removeDepVarPlotOpt()
{
    // Acts only as a slot of the remove action; a direct call has another sender, or none, and
    // returns.
    if (sender() != RemoveDepVarPlotOptAct)
        return;
    const std::string state = toUtf8StdString(RemoveDepVarPlotOptAct->data().toString());
    if (state.empty())
        return;
    // Reloads without forcing a state, since the removed one can no longer be selected; the first
    // remaining one is shown.
    if (Model->removeDepVarPlotOptions(state) == ewOk)
        addRepositoryModelDepVarPlotOptions(Model->repository(), Model->protoModel(), 0, false);
}
