/*
 * Edits, as a tree, what a repository recommends for each distribution. The view turns menu
 * choices into calls on the item model, and the delegate supplies the line edit for a
 * distribution's name. The model keeps the repository pointer and the statistics-or-generators
 * flag, both set through addRepository; until then the pointer is null. The model answers by
 * signals, because hiding and expanding rows belong to a view and not to a model.
 */
#ifndef KALDER_RECOMMENDATIONEDITOR_H
#define KALDER_RECOMMENDATIONEDITOR_H

#include "ErrorWarning.h"

#include "MatrixTableItemDelegate.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <list>
#include <string>

class QAction;
class QMenu;
class CLFitStatisticRepository;

// The distributions of a statistic repository, each with the statistics (or the synthetic data
// generators) recommended for it, in their order.
class CLRecommendedStatSDGItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CLRecommendedStatSDGItemModel(QObject* parent = nullptr);
    CLRecommendedStatSDGItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLRecommendedStatSDGItemModel() override;

    void addRepository(CLFitStatisticRepository* rep, bool statistics);
    CLFitStatisticRepository* repository() const { return StRepository; }
    bool itShowsRecommendedStatistics() const { return ShowStatistics; }

    void renameDistributionAtIndex(std::string toThis, const QModelIndex& atThis);
    OrvaneNamespace::EnErrorWarning removeDistribution(std::string thisOne);
    void addNewDistribution();
    // The item comes first and the distribution second, the reverse of the move functions and
    // dontRecommend. Both are strings, so swapped arguments still compile.
    OrvaneNamespace::EnErrorWarning recommendForDistribution(std::string item, std::string distribution);
    // The statistics or generators not yet recommended for the distribution, in repository order.
    bool notRecommendedStatSDGForDist(std::list<std::string>& Li, std::string distribution);
    void dontRecommend(std::string distribution, std::string item);
    void moveToFront(std::string distribution, std::string item);
    void moveToEnd(std::string distribution, std::string item);
    void moveUp(std::string distribution, std::string item);
    void moveDown(std::string distribution, std::string item);

Q_SIGNALS:
    // Row, parent and hide flag, in the order that the view's onSetRowHidden takes them.
    void pleaseSetRowHidden(int, const QModelIndex&, bool);
    void pleaseExpand(const QModelIndex&);
    void distributionsChanged();
    void repositoryChanged();

protected:
    // Qt opens the editor on the index returned here, so a click on one cell can edit another.
    QModelIndex buddy(const QModelIndex& index) const override;

private:
    // Fits just those repository members that take two strings and a bool; editList gets the
    // member to call as a value, so one body can serve several edits.
    typedef void (CLFitStatisticRepository::*ListEdit)(const std::string&, const std::string&, bool);
    void editList(ListEdit edit, const std::string& distribution, const std::string& item);

    CLFitStatisticRepository* StRepository = nullptr;
    // One flag for the whole model: a tree shows either statistics or generators, not a mixture.
    // It is true before a repository is set.
    bool ShowStatistics = true;
};

// Only a distribution's name is edited, in a validated line edit.
class CLRecommendedStatSDGItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    explicit CLRecommendedStatSDGItemDelegate(QObject* parent = nullptr);


    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The recommendation editor: distributions and their recommended names, with the menu that
// adds, removes, recommends, drops and moves.
class CLRecommendedStatSDGTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CLRecommendedStatSDGTreeView(QWidget* parent = nullptr);
    ~CLRecommendedStatSDGTreeView() override;

    void addRepository(CLFitStatisticRepository* rep, bool statistics);
    // The view has no repository field of its own, which leaves the model as the one place that
    // holds the pointer.
    CLFitStatisticRepository* repository() const;

Q_SIGNALS:
    void distributionsChanged();
    void repositoryChanged();

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void onSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void reloadRepository();
    void removeDistribution();
    void addNewDistribution();

protected Q_SLOTS:
    void recommendStatSDG(QAction* act);
    void dontRecommend();
    void moveToFront();
    void moveToEnd();
    void moveUp();
    void moveDown();

protected:
    void createActions();
    void createConnections();
    // The list is taken by reference, so the caller's record of the actions can be emptied
    // together with the menu.
    void clearListMenuAux(QMenu* menu, std::list<QAction*>& list);
    void fillRecommendStatSDGListMenuAux(QMenu* menu, std::list<QAction*>& list, QString distribution);

private:
    // Matches dontRecommend and the four move functions, called with distribution, then item.
    // recommendForDistribution does not fit, as it returns a code.
    typedef void (CLRecommendedStatSDGItemModel::*ItemEdit)(std::string, std::string);
    CLRecommendedStatSDGItemModel* recommendationModel() const;
    void editItem(QAction* act, ItemEdit edit);

    QAction* RemoveDistributionAct = nullptr;
    QAction* AddNewDistributionAct = nullptr;
    std::list<QAction*> RecommendStatSDGActList;
    QMenu* RecommendStatSDGMenu = nullptr;
    QAction* DontRecommendAct = nullptr;
    QAction* MoveFrontAct = nullptr;
    QAction* MoveToEndAct = nullptr;
    QAction* MoveUpAct = nullptr;
    QAction* MoveDownAct = nullptr;
};

#endif
