// The table of a model type's model arrays and its commands to add and remove them.

#include "ArrayTableView.h"

#include "ArrayItemModel.h"
#include "ArrayTableItemDelegate.h"
#include "ConstStrings.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>

// Builds the model, the delegate and the menu actions once and makes the view their parent, so
// they live as long as it does. Later loads refill this same model, which is why its signals need
// connecting only here.
CLArrayTableView::CLArrayTableView(QWidget* parent) : QTableView(parent)
{
    auto* model = new CLArrayItemModel(this);
    setModel(model);
    setItemDelegate(new CLArrayTableItemDelegate(this));
    setAlternatingRowColors(true);
    // The five add actions share one slot, which tells them apart by sender().
    auto make = [this](const QString& text, void (CLArrayTableView::*slot)()) {
        auto* act = new QAction(QIcon(), text, this);
        connect(act, &QAction::triggered, this, slot, Qt::UniqueConnection);
        return act;
    };
    AddNewInputArrayAct = make(tr("Add new input array"), &CLArrayTableView::addNewArray);
    AddNewOutputArrayAct = make(tr("Add new output array"), &CLArrayTableView::addNewArray);
    AddNewVarAuxArrayAct = make(tr("Add new variable auxiliary array"), &CLArrayTableView::addNewArray);
    AddNewConstAuxArrayAct = make(tr("Add new constant auxiliary array"), &CLArrayTableView::addNewArray);
    AddNewConstIntAuxArrayAct = make(tr("Add new constant integer auxiliary array"), &CLArrayTableView::addNewArray);
    RemoveArrayAct = make(tr("Remove array"), &CLArrayTableView::removeArray);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLArrayTableView::showCustomContextMenuRequested,
            Qt::UniqueConnection);
    connect(model, &CLArrayItemModel::arrayChangedPleaseCheck, this, &CLArrayTableView::arrayChangedPleaseCheck,
            Qt::UniqueConnection);
    connect(model, &CLArrayItemModel::pleaseUpdateColumnSizes, this, &CLArrayTableView::updateColumnsSizes,
            Qt::UniqueConnection);
    // After an addition or a change of kind the model rebuilds its rows, and this connection puts
    // the current cell back on the array concerned.
    connect(model, &CLArrayItemModel::pleaseSetCurrentIndex, this, &QAbstractItemView::setCurrentIndex,
            Qt::UniqueConnection);
    setAutoScroll(false);
}

CLArrayTableView::~CLArrayTableView() = default;

void CLArrayTableView::addRepositoryModelType(CLProtoModelRepository* rep, CLProtoModel* model)
{
    Repository = rep;
    ProtoModel = model;
    // The empty name asks for no current cell, so a plain load selects nothing.
    if (auto* arrays = qobject_cast<CLArrayItemModel*>(QTableView::model()))
        arrays->addRepositoryModelType(rep, model, std::string(), 0);
    setTextElideMode(Qt::ElideNone);
    resizeRowsToContents();
    viewport()->update();
    updateColumnsSizes();
}

// Only ever widens the column, starting from its present width. With a width of 80 and size hints
// of 60, 95 and 70, the result is 95. Without a delegate the loop does not run and the width
// stays.
void CLArrayTableView::widenToCells(int column)
{
    QAbstractItemModel* m = model();
    QAbstractItemDelegate* delegate = itemDelegate();
    int width = columnWidth(column);
    const QStyleOptionViewItem options = viewOptions();
    for (int row = 0; delegate && row < m->rowCount(); ++row)
        width = std::max(width, delegate->sizeHint(options, m->index(row, column)).width());
    setColumnWidth(column, width);
}

void CLArrayTableView::updateColumnsSizes()
{
    if (!model())
        return;
    // Fitting to the contents comes first because it can also shrink a column. Widening first
    // would let this call undo the result.
    resizeColumnsToContents();
    for (int column = 0; column < model()->columnCount(); ++column)
        widenToCells(column);
    viewport()->update();
}

void CLArrayTableView::updateColumnSize(int column)
{
    if (!model() || column < 0 || column >= model()->columnCount())
        return;
    resizeColumnToContents(column);
    widenToCells(column);
    viewport()->update();
}

// The menu is local, but the actions belong to the view and outlive it. Adding is offered
// everywhere, removing only when the click hit a cell.
void CLArrayTableView::showCustomContextMenuRequested(const QPoint& position)
{
    QMenu menu(this);
    menu.addAction(AddNewInputArrayAct);
    menu.addAction(AddNewOutputArrayAct);
    menu.addAction(AddNewVarAuxArrayAct);
    menu.addAction(AddNewConstAuxArrayAct);
    menu.addAction(AddNewConstIntAuxArrayAct);
    const QModelIndex cell = indexAt(position);
    if (cell.isValid()) {
        // The clicked row travels in the action's data, as the triggered signal carries no
        // position. It is set anew for each menu that offers the action, so removeArray does not
        // depend on the current cell.
        RemoveArrayAct->setData(cell.row());
        menu.addAction(RemoveArrayAct);
    }
    menu.exec(QCursor::pos());
}

// Sets both barriers: the delegate declines to create editors, and the view stops reacting to
// double clicks and typing.
void CLArrayTableView::setReadOnly(bool on)
{
    if (auto* delegate = qobject_cast<CLArrayTableItemDelegate*>(itemDelegate()))
        delegate->setReadOnly(on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
}

void CLArrayTableView::addNewArray()
{
    auto* arrays = qobject_cast<CLArrayItemModel*>(model());
    if (!arrays)
        return;
    // The order here is that of the kind numbers, not of the menu: variable auxiliary is third in
    // the menu but has index 4 here. The position selects the prefix, so this list must stay in
    // step with ModArrayPrefixes.
    const QAction* const acts[5] = {AddNewInputArrayAct, AddNewOutputArrayAct, AddNewConstAuxArrayAct,
                                    AddNewConstIntAuxArrayAct, AddNewVarAuxArrayAct};
    for (int kind = 0; kind < 5; ++kind)
        if (sender() == acts[kind])
            arrays->addNewArray(OrvaneNamespace::ModArrayPrefixes[kind]);
}

void CLArrayTableView::removeArray()
{
    auto* arrays = qobject_cast<CLArrayItemModel*>(model());
    // The row is meaningful only when the menu action triggered the call, so calls from elsewhere
    // are ignored.
    if (sender() != RemoveArrayAct || !arrays)
        return;
    bool ok = false;
    const int row = RemoveArrayAct->data().toInt(&ok);
    if (ok)
        arrays->removeArray(row);
}
