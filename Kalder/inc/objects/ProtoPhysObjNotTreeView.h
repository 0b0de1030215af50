#ifndef KALDER_PROTOPHYSOBJNOTTREEVIEW_H
#define KALDER_PROTOPHYSOBJNOTTREEVIEW_H

#include <QTreeView>
#include <list>
#include <string>

class QAction;
class QMenu;
class CLProtoModel;
class CLProtoModelRepository;
class CLProtoPhysObjNot;
class CLProtoPhysObjTreeItemModel;
class CLProtoPhysObjTreeViewDelegate;
class CLProtoProperty;

// The object type tree of one model type, with the context menus of its structure edits, renames
// in place, and the report of the chosen property type or object type to the other editors.
class CLProtoPhysObjNotTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CLProtoPhysObjNotTreeView(QWidget* parent = nullptr);
    ~CLProtoPhysObjNotTreeView() override;

    void addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* xmodell);
    CLProtoModel* definedProtoModel() const { return ProtoModel; }
    CLProtoModelRepository* repository() const { return Repository; }
    CLProtoPhysObjNot* definedRootObject() const { return RootObject; }
    CLProtoPhysObjTreeItemModel* itemModel() const { return Model; }
    // The context menu's entries for the row under `position`; false over empty space.
    bool fillContextMenu(QMenu& menu, const QPoint& position);

Q_SIGNALS:
    void ProtoPropertyIsChosen(CLProtoProperty* property, CLProtoPhysObjNot* object, CLProtoModel* model,
                               CLProtoModelRepository* rep);
    void ProtoObjectIsChosen(CLProtoPhysObjNot* object, CLProtoModel* model, CLProtoModelRepository* rep);
    void gridParameterListChanged();
    void rootSwitchListChanged();
    void objectNameChanged(std::string oldname, std::string newname);
    void childOrderChangedIn(std::string objname);
    void childListChangedIn(std::string objname);

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void startChangeName();
    void addChildPhyObj();
    void insertChildPhyObj();
    void removeObj();
    void moveChildToFront();
    void moveChildToEnd();
    void addProperty();
    void insertProperty();
    void removeProperty();
    void movePropertyToFront();
    void movePropertyToEnd();
    void addAvailableObject(QAction* act);
    void insertAvailableObject(QAction* act);
    void onObjectNameChanged(std::string oldname, std::string newname);
    void onPropertyNameChanged(std::string objname, std::string oldname, std::string newname);
    void showObjectType(std::string ThisOne);

protected Q_SLOTS:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    typedef void (CLProtoPhysObjTreeItemModel::*RowEdit)(QModelIndex&);

    void createActions();
    void createConnections();
    void onCurrentRow(RowEdit edit);
    void onCurrentRowMoved(RowEdit edit);
    void emptySubmenu(QMenu* menu, std::list<QAction*>& actions);
    // Fills the submenu with the object type's possible children; false when there is none.
    bool fillSubmenu(QMenu* menu, std::list<QAction*>& actions, const CLProtoPhysObjNot* object);

    CLProtoModelRepository* Repository = nullptr; // not owned
    CLProtoModel* ProtoModel = nullptr;           // not owned
    CLProtoPhysObjNot* RootObject = nullptr;      // not owned
    QAction* ChangeNameAct = nullptr;
    QAction* AddNewChildPhyObjAct = nullptr;
    QAction* InsertTwinPhyObjAct = nullptr;
    QAction* RemoveObjAct = nullptr;
    QAction* MoveChildToFrontAct = nullptr;
    QAction* MoveChildToEndAct = nullptr;
    QAction* AddNewPropertyAct = nullptr;
    QAction* InsertNewPropertyAct = nullptr;
    QAction* RemovePropertyAct = nullptr;
    QAction* MovePropertyToFrontAct = nullptr;
    QAction* MovePropertyToEndAct = nullptr;
    std::list<QAction*> AddAvailableObjectActList; // owned
    QMenu* AddAvailableObjectMenu = nullptr;
    std::list<QAction*> InsertAvailableObjectActList; // owned
    QMenu* InsertAvailableObjectMenu = nullptr;
    CLProtoPhysObjTreeItemModel* Model = nullptr;       // owned
    CLProtoPhysObjTreeViewDelegate* Delegate = nullptr; // owned
};

#endif
