// The property type editor's view: the shown property type, its rows' hiding and expanding, and its
// switch state and disabled-if commands.

#include "ProtoPropertyView.h"

#include "ProtoModelRepository.h"
#include "ProtoPropertyItemModel.h"
#include "ProtoPropertyViewDelegate.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <memory>
#include <set>

using QOrvaneNamespace::fromStdString;

// Shows one property type as a tree and turns context menu choices into edits of the item model
// behind it. A new property goes through propertyIsChanged and addProtoProperty into Model, which
// signals back which rows to hide or expand. A right click is resolved by comparing the clicked
// index with the section indexes that Model keeps, and the matching submenus are refilled each
// time. Chosen actions carry their arguments in their data or text, and the slots unpack these and
// call Model. Model and Delegate are created without a parent, so the destructor deletes them.
CLProtoPropertyView::CLProtoPropertyView(QWidget* parent) : QTreeView(parent)
{
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    Model = new CLProtoPropertyItemModel(0, 0, nullptr);
    setModel(Model);
    Delegate = new CLProtoPropertyViewDelegate(nullptr);
    setItemDelegate(Delegate);
    connect(Model, &CLProtoPropertyItemModel::pleaseSetRowHidden, this, &CLProtoPropertyView::onSetRowHidden);

    // These five actions are children of the view and are reused in every context menu; a menu
    // they are added to only borrows them, so deleting that menu leaves them alive.
    AddSwitchAct = new QAction(tr("&Add switch state"), this);
    SetToANoYesSwitchAct = new QAction(tr("&Let be a `No, Yes' switch"), this);
    RemoveSwitchAct = new QAction(tr("&Remove switch state"), this);
    RemoveDisabledIfSwitchStateAct = new QAction(tr("&Let not be disabled if switch is in state"), this);
    RemoveDisabledIfHasChildAct = new QAction(tr("&Let not be disabled if has as a child"), this);

    AddDisabledIfSwitchMenu = new QMenu(QStringLiteral("Disable if switch is in state"), this);
    // The state actions sit in submenus, one per switch, but QMenu also emits triggered on the
    // parent menu, so one connection here covers them all.
    connect(AddDisabledIfSwitchMenu, &QMenu::triggered, this, &CLProtoPropertyView::addDisabledIfSwitchIsInStates);
    AddDisabledIfSwitchIsNotMenu = new QMenu(QStringLiteral("Disable if switch is not in state"), this);
    // The same slot serves both menus because a "not in state" action already lists the
    // complementary states as its values.
    connect(AddDisabledIfSwitchIsNotMenu, &QMenu::triggered, this,
            &CLProtoPropertyView::addDisabledIfSwitchIsInStates);
    AddDisabledIfHasAsChildMenu = new QMenu(QStringLiteral("Disable if the characterized object has a child"), this);
    connect(AddDisabledIfHasAsChildMenu, &QMenu::triggered, this, &CLProtoPropertyView::addDisabledIfHasAChildOfType);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLProtoPropertyView::showCustomContextMenuRequested);
    connect(AddSwitchAct, &QAction::triggered, Model, &CLProtoPropertyItemModel::addSwitchState);
    connect(RemoveSwitchAct, &QAction::triggered, Model, &CLProtoPropertyItemModel::removeSwitchState);
    connect(RemoveDisabledIfSwitchStateAct, &QAction::triggered, this,
            &CLProtoPropertyView::onRemoveDisabledIfSwitchState);
    connect(RemoveDisabledIfHasChildAct, &QAction::triggered, this, &CLProtoPropertyView::onRemoveDisabledIfHasChild);
    connect(SetToANoYesSwitchAct, &QAction::triggered, Model, &CLProtoPropertyItemModel::setToANoYesSwitch);
    connect(Model, &CLProtoPropertyItemModel::pleaseExpand, this, &QTreeView::expand);

    // From here on signals are connected to signals: the view just passes on what Model and
    // Delegate report, so outside code need not know either of them.
    connect(Model, &CLProtoPropertyItemModel::propertyNameChanged, this, &CLProtoPropertyView::propertyNameChanged,
            Qt::UniqueConnection);
    connect(Model, &CLProtoPropertyItemModel::rootSwitchListChanged, this,
            &CLProtoPropertyView::rootSwitchListChanged, Qt::UniqueConnection);
    connect(Model, &CLProtoPropertyItemModel::gridParameterListChanged, this,
            &CLProtoPropertyView::gridParameterListChanged, Qt::UniqueConnection);
    connect(Model, &CLProtoPropertyItemModel::dependentVariableSwitchStateNameChanged, this,
            &CLProtoPropertyView::dependentVariableSwitchStateNameChanged, Qt::UniqueConnection);
    connect(Model, &CLProtoPropertyItemModel::independentVariableSwitchStateNameChanged, this,
            &CLProtoPropertyView::independentVariableSwitchStateNameChanged, Qt::UniqueConnection);
    connect(Delegate, &CLProtoPropertyViewDelegate::invalidMemo, this, &CLProtoPropertyView::invalidMemo,
            Qt::UniqueConnection);
    connect(Delegate, &CLProtoPropertyViewDelegate::spinboxFormatUpdated, this,
            &CLProtoPropertyView::spinboxFormatUpdated, Qt::UniqueConnection);
}

CLProtoPropertyView::~CLProtoPropertyView()
{
    // The actions in these lists have no parent, so they must be deleted here, while the menus,
    // which are children of the view, still exist.
    clearListMenuAux(AddDisabledIfSwitchMenu, AddDisabledIfSwitchActList);
    clearListMenuAux(AddDisabledIfSwitchIsNotMenu, AddDisabledIfSwitchIsNotActList);
    clearListMenuAux(AddDisabledIfHasAsChildMenu, AddDisabledIfHasAsChildActList);
    // Detach before deleting, so that the view does not hold a model or delegate that is already
    // gone.
    setModel(nullptr);
    delete Model;
    setItemDelegate(nullptr);
    delete Delegate;
}

void CLProtoPropertyView::propertyIsChanged(CLProtoProperty* prop, CLProtoPhysObjNot* phobj, CLProtoModel* mod,
                                            CLProtoModelRepository* rep)
{
    // With no property the view is only hidden; Model is not reset and still returns the property
    // it was last given.
    if (!prop) {
        hide();
        return;
    }
    addProtoProperty(prop, phobj, mod, rep);
    show();
}

void CLProtoPropertyView::addProtoProperty(CLProtoProperty* prop, CLProtoPhysObjNot* phobj, CLProtoModel* mod,
                                           CLProtoModelRepository* rep)
{
    setItemsExpandable(true);
    setIndentation(10);
    setRootIsDecorated(true);
    Model->setProtoPropertyObjectModelRepository(prop, phobj, mod, rep);
    // The widths are measured from the current contents, so this has to follow the filling of
    // Model.
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

// Reloads the shown property if it bears this name. It calls addProtoProperty rather than
// propertyIsChanged, so a hidden view stays hidden.
void CLProtoPropertyView::updateIfTheCurrentPropertyIs(std::string ThisOne)
{
    CLProtoProperty* p = Model->protoProperty();
    if (p && p->name() == ThisOne)
        addProtoProperty(p, Model->protoObject(), Model->protoModel(), Model->repository());
}

void CLProtoPropertyView::onSetRowHidden(int row, const QModelIndex& parent, bool hide)
{
    setRowHidden(row, parent, hide);
}

// Returns null if there is no row at pos or no property is loaded. Otherwise the caller owns the
// returned menu, which stays empty when the row belongs to none of the sections handled here. The
// submenus added to it remain owned by the view.
QMenu* CLProtoPropertyView::buildContextMenu(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    CLProtoPropertyItemModel* tm = qobject_cast<CLProtoPropertyItemModel*>(model());
    if (!index.isValid() || !tm || !tm->protoProperty())
        return nullptr;
    QMenu* menu = new QMenu(this);
    if (index == tm->DisabledIfObjectHasSpecificChildIndex) {
        clearListMenuAux(AddDisabledIfHasAsChildMenu, AddDisabledIfHasAsChildActList);
        fillDisabledIfObjectHasAChildMenuAux(AddDisabledIfHasAsChildMenu, AddDisabledIfHasAsChildActList);
        if (!AddDisabledIfHasAsChildActList.empty())
            menu->addMenu(AddDisabledIfHasAsChildMenu);
    }
    // The isValid test matters: a top-level row has an invalid parent, which would compare equal
    // to an invalid section index and offer the removal on the wrong row.
    if (tm->DisabledIfObjectHasSpecificChildIndex.isValid() &&
        index.parent() == tm->DisabledIfObjectHasSpecificChildIndex) {
        // The click position is stored, not the index; the slot looks the row up again with
        // indexAt, so the view must not scroll or change its layout in between.
        RemoveDisabledIfHasChildAct->setData(pos);
        menu->addAction(RemoveDisabledIfHasChildAct);
    }
    // Switch conditions lie two levels below their section, the switch first and its states under
    // it, so a state is recognized by its grandparent.
    const QModelIndex grand = index.parent().isValid() ? index.parent().parent() : QModelIndex();
    if (index.parent().isValid() &&
        ((tm->DisabledIfSwitchIndex.isValid() && grand == tm->DisabledIfSwitchIndex) ||
         (tm->DisabledRootIfSwitchIndex.isValid() && grand == tm->DisabledRootIfSwitchIndex))) {
        RemoveDisabledIfSwitchStateAct->setData(pos);
        menu->addAction(RemoveDisabledIfSwitchStateAct);
    }
    if (index == tm->DisabledIfSwitchIndex || index == tm->DisabledRootIfSwitchIndex) {
        // Both sections share this branch; the flag selects the switches of the tree root instead
        // of those of the characterized object.
        const bool root = index == tm->DisabledRootIfSwitchIndex;
        clearListMenuAux(AddDisabledIfSwitchMenu, AddDisabledIfSwitchActList);
        fillDisabledIfSwitchListMenuAux(AddDisabledIfSwitchMenu, AddDisabledIfSwitchActList, root, false);
        if (!AddDisabledIfSwitchActList.empty())
            menu->addMenu(AddDisabledIfSwitchMenu);
        clearListMenuAux(AddDisabledIfSwitchIsNotMenu, AddDisabledIfSwitchIsNotActList);
        fillDisabledIfSwitchListMenuAux(AddDisabledIfSwitchIsNotMenu, AddDisabledIfSwitchIsNotActList, root, true);
        if (!AddDisabledIfSwitchIsNotActList.empty())
            menu->addMenu(AddDisabledIfSwitchIsNotMenu);
    }
    if (tm->protoProperty()->isIntegerOrReal() && tm->SwitchesIndex.isValid()) {
        const QModelIndex switches = tm->SwitchesIndex;
        // Row and parent are compared without the column, so a click in any column of the heading
        // row counts.
        if (index.row() == switches.row() && index.parent() == switches.parent()) {
            menu->addAction(AddSwitchAct);
            menu->addAction(SetToANoYesSwitchAct);
        } else if (index.parent() == switches || (index.parent().isValid() && grand == switches)) {
            // The data is the row of the switch state, whether the click hit the state or one of
            // its children: a click on a child of the state in row 2 stores 2, not the child's own
            // row.
            RemoveSwitchAct->setData(index.parent() == switches ? index.row() : index.parent().row());
            menu->addAction(AddSwitchAct);
            menu->addAction(SetToANoYesSwitchAct);
            menu->addAction(RemoveSwitchAct);
        }
    }
    return menu;
}

void CLProtoPropertyView::showCustomContextMenuRequested(const QPoint& pos)
{
    // exec blocks until the menu closes, after which the unique_ptr deletes it. It needs global
    // coordinates, hence the cursor position instead of pos, which is relative to the view.
    std::unique_ptr<QMenu> menu(buildContextMenu(pos));
    if (menu)
        menu->exec(QCursor::pos());
}

// Empties a menu and deletes the actions in its list, leaving the menu disabled until a fill
// method enables it again.
void CLProtoPropertyView::clearListMenuAux(QMenu* menu, std::list<QAction*>& list)
{
    if (!menu)
        return;
    menu->setEnabled(false);
    while (!list.empty()) {
        QAction* a = list.front();
        // This has an effect only for actions placed directly in the menu; those in a switch's
        // submenu are detached by the QAction destructor.
        menu->removeAction(a);
        a->setEnabled(false);
        list.pop_front();
        delete a;
    }
    // Removes what is left, namely the submenu entries, which are not in the list.
    menu->clear();
}

// Adds a submenu for each switch that still has states to offer, with one action per state. The
// list owns the actions, and an empty list tells buildContextMenu to leave the menu out.
void CLProtoPropertyView::fillDisabledIfSwitchListMenuAux(QMenu* menu, std::list<QAction*>& list, bool ForDisRootSw,
                                                          bool IsNotInState)
{
    CLProtoPropertyItemModel* tm = qobject_cast<CLProtoPropertyItemModel*>(model());
    if (!menu || !tm || !tm->protoProperty())
        return;
    menu->setEnabled(false);
    CLProtoPhysObjNot* holder = ForDisRootSw ? (tm->protoModel() ? tm->protoModel()->treeRoot() : nullptr)
                                             : tm->protoObject();
    if (!holder) {
        menu->setEnabled(true);
        return;
    }
    // The recorded conditions must come from the same side as holder, since a root switch and an
    // object's switch are kept in separate maps.
    const std::multimap<std::string, long>& set = ForDisRootSw ? tm->protoProperty()->DisabledIfRootSwitchIsInState
                                                               : tm->protoProperty()->DisabledIfSwitchIsInState;
    std::list<std::string> switches;
    holder->collectSwitchPropertyNames(switches);
    for (const std::string& name : switches) {
        const CLProtoProperty* sw = name.empty() ? nullptr : holder->protoProperty(name);
        if (!sw)
            continue;
        std::set<long> recorded;
        // The multimap holds one entry per recorded state of a switch; collecting them keeps
        // states already recorded from being offered again.
        for (auto r = set.equal_range(name); r.first != r.second; ++r.first)
            recorded.insert(r.first->second);
        std::vector<std::pair<std::string, long>> free;
        for (const auto& s : sw->SwitchStates)
            if (!recorded.count(s.second))
                free.push_back(s);
        // "Not in state" is stored as "in one of the other free states", so with a single free
        // state there would be no value to record.
        if (free.empty() || (IsNotInState && free.size() < 2))
            continue;
        QMenu* sub = menu->addMenu(fromStdString(name));
        for (const auto& s : free) {
            QAction* a = new QAction(nullptr);
            list.push_back(a);
            a->setText(fromStdString(s.first) + QStringLiteral(" = %1").arg(s.second));
            // Layout of the data: switch name, root flag, then the state values from position 2
            // on, as addDisabledIfSwitchIsInStates reads them.
            QStringList data{fromStdString(name), ForDisRootSw ? QStringLiteral("1") : QStringLiteral("0")};
            if (!IsNotInState) {
                data << QString::number(s.second);
            } else {
                // With free states 0, 1 and 2, the action for 1 carries 0 and 2. States already
                // recorded are not repeated.
                for (const auto& other : free)
                    if (other.second != s.second)
                        data << QString::number(other.second);
            }
            a->setData(data);
            a->setEnabled(true);
            a->setVisible(true);
            sub->addAction(a);
        }
    }
    menu->setEnabled(true);
}

// Offers the child types of the characterized object that are not yet recorded as a condition.
void CLProtoPropertyView::fillDisabledIfObjectHasAChildMenuAux(QMenu* menu, std::list<QAction*>& list)
{
    CLProtoPropertyItemModel* tm = qobject_cast<CLProtoPropertyItemModel*>(model());
    if (!menu || !tm || !tm->protoProperty() || !tm->protoObject())
        return;
    menu->setEnabled(false);
    const std::list<std::string>& recorded = tm->protoProperty()->DisabledIfObjectHasChildOfType;
    for (const CLProtoPhysObjNot* child : tm->protoObject()->ChildTypes) {
        if (!child || std::find(recorded.begin(), recorded.end(), child->name()) != recorded.end())
            continue;
        QAction* a = new QAction(nullptr);
        list.push_back(a);
        // The text doubles as the argument: addDisabledIfHasAChildOfType reads the type name back
        // from it, so it must remain the bare name.
        a->setText(fromStdString(child->name()));
        a->setEnabled(true);
        a->setVisible(true);
        menu->addAction(a);
    }
    menu->setEnabled(true);
}

void CLProtoPropertyView::addDisabledIfSwitchIsInStates(QAction* act)
{
    CLProtoPropertyItemModel* tm = qobject_cast<CLProtoPropertyItemModel*>(model());
    if (!act || !tm)
        return;
    const QStringList data = act->data().toStringList();
    if (data.isEmpty())
        return;
    const std::string name = QOrvaneNamespace::toUtf8StdString(data.value(0));
    const bool root = data.value(1).toInt() != 0;
    std::list<long> values;
    // One action can bring several values, and they are handed to the model in a single call.
    for (int k = 2; k < data.size(); ++k)
        values.push_back(data[k].toLong());
    tm->setDisabledIfSwitchIsInState(name, values, root);
}

void CLProtoPropertyView::addDisabledIfHasAChildOfType(QAction* act)
{
    CLProtoPropertyItemModel* tm = qobject_cast<CLProtoPropertyItemModel*>(model());
    if (!act || !tm)
        return;
    tm->setDisabledIfHasChild(QOrvaneNamespace::toUtf8StdString(act->text()));
}

void CLProtoPropertyView::onRemoveDisabledIfSwitchState()
{
    // Acts only when triggered by its own action, because the position read below is set just
    // before that action is put in a menu.
    if (sender() != RemoveDisabledIfSwitchStateAct)
        return;
    const QModelIndex index = indexAt(RemoveDisabledIfSwitchStateAct->data().toPoint());
    CLProtoPropertyItemModel* tm = qobject_cast<CLProtoPropertyItemModel*>(model());
    if (index.isValid() && tm)
        tm->removeDisabledIfSwitchState(index);
}

void CLProtoPropertyView::onRemoveDisabledIfHasChild()
{
    if (sender() != RemoveDisabledIfHasChildAct)
        return;
    // Finds again the row that was clicked; if none is there any more, nothing is removed.
    const QModelIndex index = indexAt(RemoveDisabledIfHasChildAct->data().toPoint());
    CLProtoPropertyItemModel* tm = qobject_cast<CLProtoPropertyItemModel*>(model());
    if (index.isValid() && tm)
        tm->removeDisabledIfHasChild(index);
}
