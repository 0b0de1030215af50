#ifndef KALDER_PLOTTYPETREEVIEW_H
#define KALDER_PLOTTYPETREEVIEW_H

#include <QTreeView>
#include <list>
#include <string>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class CLPlotTypeItemDelegate;
class CLPlotTypeItemModel;
class CLProtoModel;
class CLProtoModelRepository;

// The plot type editor as its host forms see it: it fills the host's list of plot type names,
// shows the chosen one as its rows and offers the list's and the friends' menus.
class CLPlotTypeTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CLPlotTypeTreeView(QWidget* parent = nullptr);
    ~CLPlotTypeTreeView() override;

    void setListOfPlotTypesWidget(QListWidget* list);
    QListWidget* listOfPlotTypesWidget() const { return ListOfPlotTypesWidget; }
    void addRepositoryModelPlotType(CLProtoModelRepository* rep, CLProtoModel* model, std::string thisOne,
                                    bool isRepositoryPlotType);
    bool isRepositoryPlotType() const;
    CLPlotTypeItemModel* plotTypeModel() const { return Model; }
    CLPlotTypeItemDelegate* plotTypeDelegate() const { return Delegate; }

Q_SIGNALS:
    void pleaseUpdatePlotTypeNames();

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void showCustomContextMenuRequestedForWidget(const QPoint& pos);
    void onCurrentChanged(QListWidgetItem* item);
    void onSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void spanFirstColumnAtIndex(const QModelIndex& index, bool on);
    void plotTypeNameChanged(std::string oldName, std::string newName);
    void addNewPlotType();
    void removePlotType();
    void clonePlotType();
    void movePlotType();
    void removeFromFriends();
    void addAsFriend(QAction* act);

private:
    void createActions();
    void createConnections();
    void rebuildFriendMenu();
    void rebind(const std::string& name, bool isRepositoryPlotType);
    void sizeColumns();
    // The plot type name that the triggering action carries; "" when another object sent.
    std::string nameFromSender(const QAction* expected) const;

    QListWidget* ListOfPlotTypesWidget = nullptr; // the host's
    QAction* AddPlotTypeAct = nullptr;
    QAction* RemovePlotTypeAct = nullptr;
    QAction* ClonePlotTypeAct = nullptr;
    QAction* MoveToEndPlotTypeAct = nullptr;
    QAction* MoveToFrontPlotTypeAct = nullptr;
    QMenu* AddFriendMenu = nullptr;
    QAction* RemoveFriendAct = nullptr;
    std::list<QAction*> AddFriendActList;
    CLPlotTypeItemModel* Model = nullptr;
    CLPlotTypeItemDelegate* Delegate = nullptr;
};

#endif
