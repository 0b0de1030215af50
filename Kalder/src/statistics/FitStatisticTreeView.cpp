// The fit statistic editor: the list of statistics, the rows of the chosen one, its context menus
// and its notes.

#include "FitStatisticTreeView.h"

#include "FitStatisticItemDelegate.h"
#include "FitStatisticItemModel.h"
#include "FitStatisticRepository.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QTextEdit>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// The menus built later act on the row under the cursor, not on the selection, so
// ExtendedSelection doesn't make any of the slots here work on several rows.
CLFitStatisticTreeView::CLFitStatisticTreeView(QWidget* parent) : QTreeView(parent)
{
    setAlternatingRowColors(true);
    // AnyKeyPressed lets typing on the current row open an editor, so a key press can start a
    // change just as a double click does.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setIndentation(4);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);

    // Model and delegate get no parent, and a view doesn't take ownership of either, so the
    // destructor has to delete both.
    auto* m = new CLFitStatisticItemModel(0, 0, nullptr);
    m->refreshEditorOptions();
    setModel(m);
    auto* d = new CLFitStatisticItemDelegate(nullptr);
    d->refreshEditorOptions();
    setItemDelegate(d);

    connect(m, &CLFitStatisticItemModel::pleaseSetRowHidden, this, &CLFitStatisticTreeView::onSetRowHidden,
            Qt::UniqueConnection);
    connect(m, &CLFitStatisticItemModel::pleaseExpand, this, &QTreeView::expand, Qt::UniqueConnection);
    connect(m, &CLFitStatisticItemModel::statisticNameChanged, this, &CLFitStatisticTreeView::onStatisticNameChanged,
            Qt::UniqueConnection);
    // The model reports changes through its own repositoryChanged, and this signal-to-signal
    // connection passes them on. Slots below that call the model and emit nothing themselves, such
    // as addNewRealParameter, rely on it.
    connect(m, &CLFitStatisticItemModel::repositoryChanged, this, &CLFitStatisticTreeView::repositoryChanged,
            Qt::UniqueConnection);
    connect(d, &CLFitStatisticItemDelegate::invalidMemo, this, &CLFitStatisticTreeView::invalidMemo);
    connect(d, &CLFitStatisticItemDelegate::spinboxFormatUpdated, this, &CLFitStatisticTreeView::spinboxFormatUpdated);

    // The actions have to exist before createConnections, because connecting a null action fails
    // and its menu entry would then do nothing.
    createActions();
    createConnections();
}

CLFitStatisticTreeView::~CLFitStatisticTreeView()
{
    // The view made both without a parent; nothing of the core is deleted with them.
    delete itemDelegate();
    delete model();
}

// Null when a different kind of model has been set on the view, which is why the callers test the
// result before using it.
CLFitStatisticItemModel* CLFitStatisticTreeView::statisticModel() const
{
    return qobject_cast<CLFitStatisticItemModel*>(model());
}

CLFitStatisticRepository* CLFitStatisticTreeView::repository() const
{
    const CLFitStatisticItemModel* m = statisticModel();
    return m ? m->repository() : nullptr;
}

void CLFitStatisticTreeView::createActions()
{
    RemoveFitStatisticAct = new QAction(tr("&Remove fit statistic"), this);
    AddNewFitStatisticAct = new QAction(tr("&Add new fit statistic"), this);
    CloneFitStatisticAct = new QAction(tr("&Clone fit statistic"), this);
    AddNewRealParameterAct = new QAction(tr("&Add new real parameter"), this);
    RemoveRealParameterAct = new QAction(tr("&Remove real parameter"), this);
    AddNewIntParameterAct = new QAction(tr("&Add new integer parameter"), this);
    RemoveIntParameterAct = new QAction(tr("&Remove integer parameter"), this);
}

// Runs more than once: from the constructor and again from each setListOfFitStatisticsWidget.
// Qt::UniqueConnection makes the repeat harmless. Without it, after a second run one click on
// "Clone fit statistic" would call cloneFitStatistic twice and make two copies.
void CLFitStatisticTreeView::createConnections()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLFitStatisticTreeView::showCustomContextMenuRequested,
            Qt::UniqueConnection);
    // The list widget is handed over after construction, so this connection is made in the later
    // call from setListOfFitStatisticsWidget.
    if (ListOfFitStatisticsWidget)
        connect(ListOfFitStatisticsWidget, &QWidget::customContextMenuRequested, this,
                &CLFitStatisticTreeView::showCustomContextMenuRequestedForWidget, Qt::UniqueConnection);
    connect(RemoveFitStatisticAct, &QAction::triggered, this, &CLFitStatisticTreeView::removeFitStatistic,
            Qt::UniqueConnection);
    connect(AddNewFitStatisticAct, &QAction::triggered, this, &CLFitStatisticTreeView::addNewFitStatistic,
            Qt::UniqueConnection);
    connect(CloneFitStatisticAct, &QAction::triggered, this, &CLFitStatisticTreeView::cloneFitStatistic,
            Qt::UniqueConnection);
    connect(RemoveRealParameterAct, &QAction::triggered, this, &CLFitStatisticTreeView::removeRealParameter,
            Qt::UniqueConnection);
    connect(AddNewRealParameterAct, &QAction::triggered, this, &CLFitStatisticTreeView::addNewRealParameter,
            Qt::UniqueConnection);
    connect(RemoveIntParameterAct, &QAction::triggered, this, &CLFitStatisticTreeView::removeIntegerParameter,
            Qt::UniqueConnection);
    connect(AddNewIntParameterAct, &QAction::triggered, this, &CLFitStatisticTreeView::addNewIntegerParameter,
            Qt::UniqueConnection);
}

void CLFitStatisticTreeView::setListOfFitStatisticsWidget(QListWidget* list)
{
    // The list must be stored before createConnections runs, as that reads the member. The custom
    // policy is needed too: with the default one the widget wouldn't emit
    // customContextMenuRequested.
    ListOfFitStatisticsWidget = list;
    if (list)
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    createConnections();
}

void CLFitStatisticTreeView::setNotesTextEdits(QTextEdit* xNotesTextEdit, QTextEdit* xHtmlNotesTextEdit)
{
    NotesTextEdit = xNotesTextEdit;
    HtmlNotesTextEdit = xHtmlNotesTextEdit;
    // The link needs its editors before updateStatisticNotesTextEdit, which writes the notes
    // through it.
    NotesLink.setEditors(xNotesTextEdit, xHtmlNotesTextEdit);
    updateStatisticNotesTextEdit();
}

void CLFitStatisticTreeView::refreshEditorOptions()
{
    if (CLFitStatisticItemModel* m = statisticModel())
        m->refreshEditorOptions();
    if (auto* d = qobject_cast<CLFitStatisticItemDelegate*>(itemDelegate()))
        d->refreshEditorOptions();
}

// Refills both the name list and the rows, and is the common last step after adding, cloning,
// renaming or removing. It emits no change signals, so callers do that themselves once the view is
// up to date.
void CLFitStatisticTreeView::addRepositoryStatistic(CLFitStatisticRepository* rep, std::string ThisOne, bool UseThisOne)
{
    CLFitStatisticItemModel* m = statisticModel();
    if (!m)
        return;
    if (ListOfFitStatisticsWidget)
        ListOfFitStatisticsWidget->clear();
    if (!rep)
        return;
    // fillNameList refills the list and returns the statistic whose rows the model is to show.
    // Without a list widget the model gets the repository and a null statistic.
    CLFitStatistic* remembered =
        ListOfFitStatisticsWidget ? fillNameList(ListOfFitStatisticsWidget, rep->FitStatisticList, ThisOne, UseThisOne)
                                  : nullptr;
    m->addRepositoryStatistic(rep, remembered);
    updateStatisticNotesTextEdit();
    // Column widths don't follow the contents by themselves, so they are fitted again after each
    // refill.
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

void CLFitStatisticTreeView::showNotes(const QString& text)
{
    showFreeText(NotesLink, text, this, &CLFitStatisticTreeView::onStatisticNotesTextChanged);
}

// The item's text is the key: the statistic is looked up by name in the repository the model
// already holds. A null item leaves rows and notes as they are, while a name that isn't found
// shows empty notes.
void CLFitStatisticTreeView::onCurrentChanged(QListWidgetItem* item)
{
    CLFitStatisticItemModel* m = statisticModel();
    if (!item || !m || !m->repository())
        return;
    CLFitStatistic* s = m->repository()->fitStatistic(item->text().toStdString());
    m->addRepositoryStatistic(m->repository(), s);
    showNotes(s ? freeTextFromStdString(s->notes()) : QString());
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

// Shows the notes of the model's current statistic, or empty text if there is none, so notes of an
// earlier statistic don't stay on screen.
void CLFitStatisticTreeView::updateStatisticNotesTextEdit()
{
    if (!NotesTextEdit)
        return;
    const CLFitStatisticItemModel* m = statisticModel();
    const CLFitStatistic* s = m ? m->statistic() : nullptr;
    showNotes(s ? freeTextFromStdString(s->notes()) : QString());
}

void CLFitStatisticTreeView::onStatisticNotesTextChanged()
{
    CLFitStatisticItemModel* m = statisticModel();
    // With no statistic shown there is nothing to keep the text in.
    if (!NotesTextEdit || !m || !m->statistic())
        return;
    // Text goes back through freeTextToStdString, the counterpart of the freeTextFromStdString
    // used for display. Change the two together, or notes will differ after being shown and
    // stored.
    m->statistic()->setNotes(freeTextToStdString(NotesLink.text()));
    NotesLink.updateHtmlView();
    Q_EMIT repositoryChanged();
}

// The list still carries the old name, so it is refilled with the new one chosen. NewNa is a copy
// and stays valid while the model is being refilled.
void CLFitStatisticTreeView::onStatisticNameChanged(std::string, std::string NewNa)
{
    if (!repository())
        return;
    addRepositoryStatistic(repository(), NewNa, true);
    Q_EMIT pleaseReloadStatistics();
}

// The clicked name travels in the action's data, because triggered() tells the slot nothing about
// the item. Over empty space only adding is offered, as cloning and removing need a name.
void CLFitStatisticTreeView::showCustomContextMenuRequestedForWidget(const QPoint& pos)
{
    if (!ListOfFitStatisticsWidget)
        return;
    QListWidgetItem* item = ListOfFitStatisticsWidget->itemAt(pos);
    QMenu menu(this);
    menu.addAction(AddNewFitStatisticAct);
    if (item) {
        CloneFitStatisticAct->setData(item->text());
        RemoveFitStatisticAct->setData(item->text());
        menu.addAction(CloneFitStatisticAct);
        menu.addAction(RemoveFitStatisticAct);
    }
    // exec blocks until the menu closes, so the local menu outlives the choice. The actions belong
    // to the view and survive the menu.
    menu.exec(QCursor::pos());
}

void CLFitStatisticTreeView::showCustomContextMenuRequested(const QPoint& pos)
{
    const CLFitStatisticItemModel* m = statisticModel();
    const QModelIndex index = indexAt(pos);
    if (!m || !index.isValid())
        return;
    const QModelIndex parent = index.parent();
    // Any cell of the row may have been clicked, but the parameter name is in column 0. A click on
    // row 2, column 1 therefore reads the cell at row 2, column 0.
    const QString name = index.sibling(index.row(), 0).data().toString();
    QMenu menu(this);
    // The isValid test is essential. A top-level row has an invalid parent, which compares equal
    // to an invalid RealParIndex, so without the test such rows would be offered the parameter
    // actions when the group isn't there.
    if (m->RealParIndex.isValid() && (index == m->RealParIndex || parent == m->RealParIndex)) {
        menu.addAction(AddNewRealParameterAct);
        if (parent == m->RealParIndex) {
            RemoveRealParameterAct->setData(name);
            menu.addAction(RemoveRealParameterAct);
        }
    } else if (m->IntParIndex.isValid() && (index == m->IntParIndex || parent == m->IntParIndex)) {
        menu.addAction(AddNewIntParameterAct);
        if (parent == m->IntParIndex) {
            RemoveIntParameterAct->setData(name);
            menu.addAction(RemoveIntParameterAct);
        }
    }
    // Rows outside the two parameter groups add no actions, and then no menu is opened.
    if (!menu.isEmpty())
        menu.exec(QCursor::pos());
}

void CLFitStatisticTreeView::addNewFitStatistic()
{
    CLFitStatisticItemModel* m = statisticModel();
    if (!m)
        return;
    // An empty name means nothing was added, so neither the view is refilled nor a signal sent.
    const std::string name = m->addNewFitStatistic();
    if (name.empty())
        return;
    addRepositoryStatistic(m->repository(), name, true);
    Q_EMIT pleaseReloadStatistics();
    Q_EMIT repositoryChanged();
}

// Works only when triggered by its own action: on a direct call sender() is null and the method
// returns. The source name is the one stored when the list's menu was opened.
void CLFitStatisticTreeView::cloneFitStatistic()
{
    CLFitStatisticItemModel* m = statisticModel();
    if (!m || qobject_cast<QAction*>(sender()) != CloneFitStatisticAct)
        return;
    const QString source = CloneFitStatisticAct->data().toString();
    if (source.isEmpty())
        return;
    const std::string name = m->cloneFitStatistic(source.toStdString());
    if (name.empty())
        return;
    addRepositoryStatistic(m->repository(), name, true);
    Q_EMIT pleaseReloadStatistics();
    Q_EMIT repositoryChanged();
}

void CLFitStatisticTreeView::removeFitStatistic()
{
    CLFitStatisticItemModel* m = statisticModel();
    if (!m || qobject_cast<QAction*>(sender()) != RemoveFitStatisticAct)
        return;
    const QString name = RemoveFitStatisticAct->data().toString();
    if (name.isEmpty() || m->removeFitStatistic(name.toStdString()) != ewOk)
        return;
    // The removed name can't be chosen again, so the refill passes false and asks for no
    // particular statistic.
    addRepositoryStatistic(m->repository(), std::string(), false);
    Q_EMIT pleaseReloadStatistics();
    Q_EMIT repositoryChanged();
}

void CLFitStatisticTreeView::addNewRealParameter()
{
    CLFitStatisticItemModel* m = statisticModel();
    if (m && m->statistic())
        m->addNewRealParameter();
}

// Shared by the real and the integer removal, which differ only in the action and the model
// method. The action is both the check on the sender and the carrier of the name. There is no
// refill or signal here; the model is left to announce its changes.
void CLFitStatisticTreeView::removeParameter(QAction* act, void (CLFitStatisticItemModel::*remove)(std::string))
{
    CLFitStatisticItemModel* m = statisticModel();
    if (!m || !m->statistic() || qobject_cast<QAction*>(sender()) != act)
        return;
    const QString name = act->data().toString();
    if (!name.isEmpty())
        (m->*remove)(name.toStdString());
}

void CLFitStatisticTreeView::removeRealParameter()
{
    removeParameter(RemoveRealParameterAct, &CLFitStatisticItemModel::removeRealParameter);
}

void CLFitStatisticTreeView::addNewIntegerParameter()
{
    CLFitStatisticItemModel* m = statisticModel();
    if (m && m->statistic())
        m->addNewIntegerParameter();
}

void CLFitStatisticTreeView::removeIntegerParameter()
{
    removeParameter(RemoveIntParameterAct, &CLFitStatisticItemModel::removeIntegerParameter);
}

// Hiding a row is a state of the view, not of the model's data, so the model can only ask for it
// by signal.
void CLFitStatisticTreeView::onSetRowHidden(int row, const QModelIndex& parent, bool on)
{
    setRowHidden(row, parent, on);
}
