#ifndef KALDER_DEPVARPLOTOPTTREEVIEW_H
#define KALDER_DEPVARPLOTOPTTREEVIEW_H

#include <QString>
#include <QTreeView>
#include <list>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class CLDepVarPlotOptItemDelegate;
class CLDepVarPlotOptItemModel;
class CLProtoModel;
class CLProtoModelRepository;

// The dependent-variable plot options of a model type: the host's list names the switch states
// that have options, its label those that have none; the tree shows the chosen state's options.
class CLDepVarPlotOptTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CLDepVarPlotOptTreeView(QWidget* xparent = nullptr);
    ~CLDepVarPlotOptTreeView() override;

    void setUnusedDepVarSwitchStateLabel(QLabel* xx);
    void setListOfDepVarPlotOptionsWidget(QListWidget* xx);
    void addRepositoryModelDepVarPlotOptions(CLProtoModelRepository* rep, CLProtoModel* xmod, int ThisOne,
                                             bool UseThisOne);
    CLDepVarPlotOptItemModel* depVarPlotOptModel() const { return Model; }
    CLDepVarPlotOptItemDelegate* depVarPlotOptDelegate() const { return Delegate; }

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void showCustomContextMenuRequestedForWidget(const QPoint& pos);
    void onCurrentChanged(QListWidgetItem* ite);
    void onSetRowHidden(int row, const QModelIndex& parent, bool on);
    void onDependentVariableSwitchStateNameChanged();
    void removeDepVarPlotOpt();
    void updateUnusedDepVarSwitchStateLabel();

protected Q_SLOTS:
    void addDependentVariablePlotOptionToState(QAction* act);
    void cloneDependentVariablePlotOptionToState(QAction* act);

protected:
    void createActions();
    void createConnections();
    void clearListMenuAux(QMenu* menu, std::list<QAction*>& actionList);
    void fillDependentVarPlotOptionsListMenuAux(QMenu* menu, std::list<QAction*>& actionList, QString CurrSwState);

    QLabel* UnusedDepVarSwitchStateLabel = nullptr;       // the host's
    QListWidget* ListOfDepVarPlotOptionsWidget = nullptr; // the host's
    QAction* RemoveDepVarPlotOptAct = nullptr;
    std::list<QAction*> AddDepVarPlotOptActList;
    QMenu* AddDepVarPlotOptMenu = nullptr;
    std::list<QAction*> CloneDepVarPlotOptActList;
    QMenu* CloneDepVarPlotOptMenu = nullptr;

private:
    void sizeColumns();
    // After an accepted add or clone: the new state shown; otherwise the message of the code.
    void afterAddition(int code, const QStringList& data, bool cloning);

    CLDepVarPlotOptItemModel* Model = nullptr;
    CLDepVarPlotOptItemDelegate* Delegate = nullptr;
};

#endif
