/*
 * Shows and edits which statistics, or which synthetic data generators, are recommended for each
 * distribution. The model turns one of the repository's two maps into a two-level tree, with
 * distributions on top and the recommended names in column 1 below them. The repository holds the
 * truth: edits go there first, and apart from a rename the tree is then rebuilt from it. The
 * delegate lets only distribution names be typed over, while the view's context menus do the rest
 * by storing the clicked names in actions that the slots read back. Some model methods rebuild and
 * signal themselves and others leave that to the view, so check which before adding a call.
 */
#include "RecommendationEditor.h"

#include "EditorHelpers.h"
#include "FitStatisticRepository.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// ---------------------------------------------------------------------------------------------
// Model

CLRecommendedStatSDGItemModel::CLRecommendedStatSDGItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLRecommendedStatSDGItemModel::CLRecommendedStatSDGItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CLRecommendedStatSDGItemModel::~CLRecommendedStatSDGItemModel() = default;

// The repository is borrowed: its pointer is kept for later edits and this model never deletes it.
// The flag is kept as well, because it decides which of the two maps all later edits work on. A
// null repository leaves an empty tree.
void CLRecommendedStatSDGItemModel::addRepository(CLFitStatisticRepository* rep, bool statistics)
{
    clear();
    StRepository = rep;
    ShowStatistics = statistics;
    if (!rep)
        return;
    // This copies the map, but its values are pointers, so the lists of names are still those of
    // the repository.
    const CLFitStatisticRepository::RecommendationMap map =
        statistics ? rep->RecommendedStatisticsForDistribution : rep->RecommendedSyntheticDataGeneratorsForDistribution;
    // Columns come before the headers, since a header can't be set for a column that doesn't
    // exist.
    insertColumns(0, 2);
    setHeaderData(0, Qt::Horizontal, tr("Distribution"), Qt::EditRole);
    setHeaderData(1, Qt::Horizontal, statistics ? tr("Statistic") : tr("Synthetic data generator"), Qt::EditRole);
    insertRows(0, int(map.size()));
    int k = 0;
    // Rows follow the order of the map. With two distributions, the second having three names, the
    // top rows are 0 and 1, and the names fill rows 0 to 2 of column 1 under the second. Column 0
    // of those child rows stays empty.
    for (const auto& entry : map) {
        const QModelIndex distribution = index(k++, 0);
        setData(distribution, fromStdString(entry.first));
        if (!entry.second || entry.second->empty())
            continue;
        // Columns first: rows inserted under an item without columns have no valid index yet.
        insertColumns(0, 2, distribution);
        insertRows(0, int(entry.second->size()), distribution);
        int i = 0;
        for (const std::string& name : *entry.second)
            setData(index(i++, 1, distribution), fromStdString(name));
        // clear() has reset the view and with it what was expanded, so every rebuild has to ask
        // for expansion again.
        Q_EMIT pleaseExpand(distribution);
    }
}

// A view edits the buddy of the cell the user picked. For a distribution that is column 0, so a
// double click on row 3, column 1 opens the name editor at row 3, column 0. Child cells are their
// own buddy, and the delegate gives them no editor.
QModelIndex CLRecommendedStatSDGItemModel::buddy(const QModelIndex& index) const
{
    if (index.isValid() && !index.parent().isValid())
        return index.sibling(index.row(), 0);
    return index;
}

// The repository decides first and the cell is changed only on ewOk, so a refused name leaves the
// old one showing. The tree isn't rebuilt: the row keeps its place until the next addRepository,
// which goes by the map's order. An unchanged name returns early and sends no signals.
void CLRecommendedStatSDGItemModel::renameDistributionAtIndex(std::string toThis, const QModelIndex& atThis)
{
    if (!StRepository)
        return;
    const std::string old = toUtf8StdString(atThis.data().toString());
    if (toThis == old)
        return;
    switch (StRepository->renameDistribution(old, toThis)) {
    case ewOk:
        setData(atThis, fromStdString(toThis));
        Q_EMIT distributionsChanged();
        Q_EMIT repositoryChanged();
        break;
    case ewIllegalName: showCriticalMessage(tr("<html>Illegal name.</html>")); break;
    case ewThereIsAlreadySuchAStatistic:
        // The message is HTML, so the typed name is escaped; otherwise a name such as a<b would be
        // read as markup.
        showCriticalMessage(tr("<html>There is already a distribution named <b>%1</b>. Please choose another "
                               "name.</html>")
                                .arg(fromStdString(toThis).toHtmlEscaped()));
        break;
    default: break;
    }
}

// Changes the repository only. The tree is then out of date until the caller refills it and emits
// the signals, as the view's removeDistribution does.
EnErrorWarning CLRecommendedStatSDGItemModel::removeDistribution(std::string thisOne)
{
    return StRepository ? StRepository->removeDistribution(thisOne) : ewNotOk;
}

void CLRecommendedStatSDGItemModel::addNewDistribution()
{
    // An empty name from the repository means nothing was added, so the tree stays and no signal
    // goes out.
    if (!StRepository || StRepository->addNewDistribution().empty())
        return;
    addRepository(StRepository, ShowStatistics);
    Q_EMIT distributionsChanged();
    Q_EMIT repositoryChanged();
}

// Takes the item first and the distribution second, the reverse of dontRecommend and the move
// methods. As both are strings, the compiler won't notice a swap. Refilling the tree is left to
// the caller.
EnErrorWarning CLRecommendedStatSDGItemModel::recommendForDistribution(std::string item, std::string distribution)
{
    if (!StRepository)
        return ewNotOk;
    if (ShowStatistics)
        StRepository->recommendAdditionalStatisticForDistribution(item, distribution);
    else
        StRepository->recommendAdditionalSDGeneratorForDistribution(item, distribution);
    return ewOk;
}

// Collects what could still be recommended, in the repository's order. With statistics A, B and C
// and a list holding only B, Li becomes A, C and the result is true. Li is emptied first, so on
// false it is empty.
bool CLRecommendedStatSDGItemModel::notRecommendedStatSDGForDist(std::list<std::string>& Li, std::string distribution)
{
    Li.clear();
    if (!StRepository)
        return false;
    const CLFitStatisticRepository::RecommendationMap& map = ShowStatistics
                                                                 ? StRepository->RecommendedStatisticsForDistribution
                                                                 : StRepository->RecommendedSyntheticDataGeneratorsForDistribution;
    const auto it = map.find(distribution);
    if (it == map.end())
        return false;
    const std::list<std::string>* listed = it->second;
    // A distribution may have a null list, which counts as nothing recommended yet, so every name
    // is then a candidate.
    auto candidate = [&Li, listed](const std::string& name) {
        if (!listed || std::find(listed->begin(), listed->end(), name) == listed->end())
            Li.push_back(name);
    };
    if (ShowStatistics) {
        for (const CLFitStatistic* s : StRepository->FitStatisticList)
            if (s)
                candidate(s->name());
    } else {
        for (const CLSyntheticDataGenerator* g : StRepository->SyntheticDataGeneratorList)
            if (g)
                candidate(g->name());
    }
    return !Li.empty();
}

// Common path of the five edits below. The repository method gets ShowStatistics so that it works
// on the list being shown, and then the tree is rebuilt. Only repositoryChanged is sent, since the
// distributions themselves stay the same.
void CLRecommendedStatSDGItemModel::editList(ListEdit edit, const std::string& distribution, const std::string& item)
{
    if (!StRepository)
        return;
    (StRepository->*edit)(distribution, item, ShowStatistics);
    addRepository(StRepository, ShowStatistics);
    Q_EMIT repositoryChanged();
}

// This and the four move methods differ only in the repository method passed on. All take the
// distribution first, matching the call in the view's editItem.
void CLRecommendedStatSDGItemModel::dontRecommend(std::string distribution, std::string item)
{
    editList(&CLFitStatisticRepository::doNotRecommendStatisticSDGForDistribution, distribution, item);
}

void CLRecommendedStatSDGItemModel::moveToFront(std::string distribution, std::string item)
{
    editList(&CLFitStatisticRepository::moveToFrontRecommendStatisticSDGForDistribution, distribution, item);
}

void CLRecommendedStatSDGItemModel::moveToEnd(std::string distribution, std::string item)
{
    editList(&CLFitStatisticRepository::moveToEndRecommendStatisticSDGForDistribution, distribution, item);
}

void CLRecommendedStatSDGItemModel::moveUp(std::string distribution, std::string item)
{
    editList(&CLFitStatisticRepository::moveUpRecommendStatisticSDGForDistribution, distribution, item);
}

void CLRecommendedStatSDGItemModel::moveDown(std::string distribution, std::string item)
{
    editList(&CLFitStatisticRepository::moveDownRecommendStatisticSDGForDistribution, distribution, item);
}

// ---------------------------------------------------------------------------------------------
// Delegate

namespace {
// The one test for what may be edited, used when opening, filling and storing an editor, so the
// three steps can't disagree.
bool isDistributionNameCell(const QModelIndex& index)
{
    return index.isValid() && !index.parent().isValid() && index.column() == 0;
}
} // namespace

CLRecommendedStatSDGItemDelegate::CLRecommendedStatSDGItemDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent) {}

// The qualified call goes straight to QItemDelegate and bypasses any size hint of the direct base
// class.
QSize CLRecommendedStatSDGItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

QWidget* CLRecommendedStatSDGItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                        const QModelIndex& index) const
{
    // A null editor tells the view not to start editing. That is how read-only mode, foreign
    // models and the recommended names are kept from being typed over.
    if (readOnly() || !qobject_cast<const CLRecommendedStatSDGItemModel*>(index.model()) ||
        !isDistributionNameCell(index))
        return nullptr;
    return createNameEditor(this, parent, option, index, QRegExp(RegExpForNames, Qt::CaseSensitive, QRegExp::RegExp));
}

void CLRecommendedStatSDGItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        if (isDistributionNameCell(index))
            line->setText(index.data().toString());
}

// Doesn't write to the model's cell directly. The text goes through renameDistributionAtIndex,
// where the repository can still refuse it.
void CLRecommendedStatSDGItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                    const QModelIndex& index) const
{
    auto* m = qobject_cast<CLRecommendedStatSDGItemModel*>(model);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (m && line && isDistributionNameCell(index))
        m->renameDistributionAtIndex(nameFromEditor(line), index);
}

// ---------------------------------------------------------------------------------------------
// View

CLRecommendedStatSDGTreeView::CLRecommendedStatSDGTreeView(QWidget* parent) : QTreeView(parent)
{
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setIndentation(4);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* m = new CLRecommendedStatSDGItemModel(0, 0, nullptr);
    setModel(m);
    setItemDelegate(new CLRecommendedStatSDGItemDelegate(nullptr));
    connect(m, &CLRecommendedStatSDGItemModel::pleaseSetRowHidden, this, &CLRecommendedStatSDGTreeView::onSetRowHidden,
            Qt::UniqueConnection);
    connect(m, &CLRecommendedStatSDGItemModel::pleaseExpand, this, &QTreeView::expand, Qt::UniqueConnection);
    connect(m, &CLRecommendedStatSDGItemModel::distributionsChanged, this,
            &CLRecommendedStatSDGTreeView::distributionsChanged, Qt::UniqueConnection);
    connect(m, &CLRecommendedStatSDGItemModel::repositoryChanged, this, &CLRecommendedStatSDGTreeView::repositoryChanged,
            Qt::UniqueConnection);
    // Actions first: createConnections needs them to exist.
    createActions();
    createConnections();
}

CLRecommendedStatSDGTreeView::~CLRecommendedStatSDGTreeView()
{
    // The entries of the recommend menu have no parent, so nothing else would delete them. The
    // menu is a child of the view and still exists at this point, which removeAction needs.
    clearListMenuAux(RecommendStatSDGMenu, RecommendStatSDGActList);
    delete itemDelegate();
    delete model();
}

CLRecommendedStatSDGItemModel* CLRecommendedStatSDGTreeView::recommendationModel() const
{
    return qobject_cast<CLRecommendedStatSDGItemModel*>(model());
}

CLFitStatisticRepository* CLRecommendedStatSDGTreeView::repository() const
{
    const CLRecommendedStatSDGItemModel* m = recommendationModel();
    return m ? m->repository() : nullptr;
}

void CLRecommendedStatSDGTreeView::createActions()
{
    RemoveDistributionAct = new QAction(tr("&Remove distribution"), this);
    AddNewDistributionAct = new QAction(tr("&Add new distribution"), this);
    DontRecommendAct = new QAction(tr("Do &not recommend"), this);
    MoveFrontAct = new QAction(tr("Move to &front"), this);
    MoveToEndAct = new QAction(tr("Move to &end"), this);
    MoveUpAct = new QAction(tr("Move &up"), this);
    MoveDownAct = new QAction(tr("Move &down"), this);
}

// Meant to run once. Each call creates another recommend menu, whose connection isn't unique
// because the menu is new.
void CLRecommendedStatSDGTreeView::createConnections()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &CLRecommendedStatSDGTreeView::showCustomContextMenuRequested, Qt::UniqueConnection);
    RecommendStatSDGMenu = new QMenu(QStringLiteral("Recommend"), this);
    // One connection on the menu serves all its entries, as triggered passes the chosen action.
    // Entries can thus come and go without connections of their own.
    connect(RecommendStatSDGMenu, &QMenu::triggered, this, &CLRecommendedStatSDGTreeView::recommendStatSDG);
    connect(RemoveDistributionAct, &QAction::triggered, this, &CLRecommendedStatSDGTreeView::removeDistribution,
            Qt::UniqueConnection);
    connect(AddNewDistributionAct, &QAction::triggered, this, &CLRecommendedStatSDGTreeView::addNewDistribution,
            Qt::UniqueConnection);
    connect(DontRecommendAct, &QAction::triggered, this, &CLRecommendedStatSDGTreeView::dontRecommend,
            Qt::UniqueConnection);
    connect(MoveFrontAct, &QAction::triggered, this, &CLRecommendedStatSDGTreeView::moveToFront, Qt::UniqueConnection);
    connect(MoveToEndAct, &QAction::triggered, this, &CLRecommendedStatSDGTreeView::moveToEnd, Qt::UniqueConnection);
    connect(MoveUpAct, &QAction::triggered, this, &CLRecommendedStatSDGTreeView::moveUp, Qt::UniqueConnection);
    connect(MoveDownAct, &QAction::triggered, this, &CLRecommendedStatSDGTreeView::moveDown, Qt::UniqueConnection);
}

// A null repository is ignored here and the tree keeps its contents, whereas the model's
// addRepository would empty it.
void CLRecommendedStatSDGTreeView::addRepository(CLFitStatisticRepository* rep, bool statistics)
{
    CLRecommendedStatSDGItemModel* m = recommendationModel();
    if (!rep || !m)
        return;
    m->addRepository(rep, statistics);
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

// Refills from the same repository in the same mode, for when its contents were changed elsewhere.
// No signals are sent from here.
void CLRecommendedStatSDGTreeView::reloadRepository()
{
    if (CLRecommendedStatSDGItemModel* m = recommendationModel())
        addRepository(m->repository(), m->itShowsRecommendedStatistics());
}

void CLRecommendedStatSDGTreeView::onSetRowHidden(int row, const QModelIndex& parent, bool hide)
{
    setRowHidden(row, parent, hide);
}

// Each action leaves the menu before it is deleted, and the list is emptied at the end so that no
// dangling pointers remain. The menu itself is kept, disabled, for the next filling.
void CLRecommendedStatSDGTreeView::clearListMenuAux(QMenu* menu, std::list<QAction*>& list)
{
    if (!menu)
        return;
    menu->setEnabled(false);
    for (QAction* act : list) {
        menu->removeAction(act);
        act->setEnabled(false);
        delete act;
    }
    list.clear();
}

// Only appends, so clearListMenuAux has to run first or the entries of the previous distribution
// would still be listed.
void CLRecommendedStatSDGTreeView::fillRecommendStatSDGListMenuAux(QMenu* menu, std::list<QAction*>& list,
                                                                   QString distribution)
{
    CLRecommendedStatSDGItemModel* m = recommendationModel();
    if (!m || !menu)
        return;
    menu->setEnabled(false);
    std::list<std::string> candidates;
    m->notRecommendedStatSDGForDist(candidates, distribution.toStdString());
    for (const std::string& name : candidates) {
        if (name.empty())
            continue;
        auto* act = new QAction(nullptr);
        list.push_back(act);
        // The text carries the name to recommend and the data the distribution. recommendStatSDG
        // reads both back, so the text must stay the plain name.
        act->setText(QString::fromStdString(name));
        act->setData(QStringList{distribution});
        act->setEnabled(true);
        act->setVisible(true);
        menu->addAction(act);
    }
    menu->setEnabled(true);
}

void CLRecommendedStatSDGTreeView::showCustomContextMenuRequested(const QPoint& pos)
{
    if (!recommendationModel() || !repository())
        return;
    const QModelIndex index = indexAt(pos);
    QMenu menu(this);
    // Also over empty space: with no distribution this is the only way to add one.
    menu.addAction(AddNewDistributionAct);
    if (index.isValid() && !index.parent().isValid() && index.column() == 0) {
        const QString distribution = index.data().toString();
        RemoveDistributionAct->setData(distribution);
        menu.addAction(RemoveDistributionAct);
        // Filled anew at each opening, since the candidates depend on the distribution clicked and
        // on what it recommends by now. If none are left, the submenu isn't offered.
        clearListMenuAux(RecommendStatSDGMenu, RecommendStatSDGActList);
        fillRecommendStatSDGListMenuAux(RecommendStatSDGMenu, RecommendStatSDGActList, distribution);
        if (!RecommendStatSDGActList.empty())
            menu.addMenu(RecommendStatSDGMenu);
    } else if (index.isValid() && index.parent().isValid() && index.column() == 1) {
        // Entry 0 is the distribution and entry 1 the recommended name, the order editItem
        // expects.
        const QStringList data{index.parent().data().toString(), index.data().toString()};
        // Moves that would change nothing are left out. With three names last is 2: row 0 gets
        // only end and down, row 1 all four moves, row 2 only front and up. A single name gets
        // none, just "Do not recommend".
        const int last = model()->rowCount(index.parent()) - 1;
        for (QAction* act : {DontRecommendAct, MoveFrontAct, MoveToEndAct, MoveUpAct, MoveDownAct})
            act->setData(data);
        menu.addAction(DontRecommendAct);
        if (index.row() > 0)
            menu.addAction(MoveFrontAct);
        if (index.row() < last)
            menu.addAction(MoveToEndAct);
        if (index.row() > 0)
            menu.addAction(MoveUpAct);
        if (index.row() < last)
            menu.addAction(MoveDownAct);
    }
    menu.exec(QCursor::pos());
}

// Nothing to refill or emit here: the model does both, and the constructor's connections pass its
// signals on.
void CLRecommendedStatSDGTreeView::addNewDistribution()
{
    if (CLRecommendedStatSDGItemModel* m = recommendationModel())
        m->addNewDistribution();
}

// Unlike adding, the model's removal is silent, so the refill and both signals are done here, and
// only after ewOk.
void CLRecommendedStatSDGTreeView::removeDistribution()
{
    CLRecommendedStatSDGItemModel* m = recommendationModel();
    if (!m || qobject_cast<QAction*>(sender()) != RemoveDistributionAct)
        return;
    const std::string name = RemoveDistributionAct->data().toString().toStdString();
    if (name.empty() || m->removeDistribution(name) != ewOk)
        return;
    addRepository(m->repository(), m->itShowsRecommendedStatistics());
    Q_EMIT distributionsChanged();
    Q_EMIT repositoryChanged();
}

// The entry stays alive while the tree is refilled, because such actions are deleted only when the
// menu is next filled or the view is destroyed.
void CLRecommendedStatSDGTreeView::recommendStatSDG(QAction* act)
{
    CLRecommendedStatSDGItemModel* m = recommendationModel();
    if (!act || !m)
        return;
    const QStringList data = act->data().toStringList();
    if (data.isEmpty() || m->recommendForDistribution(act->text().toStdString(), data.first().toStdString()) != ewOk)
        return;
    addRepository(m->repository(), m->itShowsRecommendedStatistics());
    Q_EMIT repositoryChanged();
}

// Runs inside the slot of the triggered action, so sender() still names that action; a direct call
// does nothing. Both stored names are needed, hence the size test. The model's method refills the
// tree and signals.
void CLRecommendedStatSDGTreeView::editItem(QAction* act, ItemEdit edit)
{
    CLRecommendedStatSDGItemModel* m = recommendationModel();
    if (!m || qobject_cast<QAction*>(sender()) != act)
        return;
    const QStringList data = act->data().toStringList();
    if (data.size() > 1)
        (m->*edit)(data.at(0).toStdString(), data.at(1).toStdString());
}

// Each action has its own slot because editItem compares the sender with exactly one action.
void CLRecommendedStatSDGTreeView::dontRecommend() { editItem(DontRecommendAct, &CLRecommendedStatSDGItemModel::dontRecommend); }

void CLRecommendedStatSDGTreeView::moveToFront() { editItem(MoveFrontAct, &CLRecommendedStatSDGItemModel::moveToFront); }

void CLRecommendedStatSDGTreeView::moveToEnd() { editItem(MoveToEndAct, &CLRecommendedStatSDGItemModel::moveToEnd); }

void CLRecommendedStatSDGTreeView::moveUp() { editItem(MoveUpAct, &CLRecommendedStatSDGItemModel::moveUp); }

void CLRecommendedStatSDGTreeView::moveDown() { editItem(MoveDownAct, &CLRecommendedStatSDGItemModel::moveDown); }
