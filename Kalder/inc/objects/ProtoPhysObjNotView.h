#ifndef KALDER_PROTOPHYSOBJNOTVIEW_H
#define KALDER_PROTOPHYSOBJNOTVIEW_H

#include <QTreeView>

#include <list>
#include <string>

class CLProtoModel;
class CLProtoModelRepository;
class CLProtoPhysObjNot;
class CLProtoPhysObjNotItemModel;
class QAction;
class QFrame;
class QMenu;
class QToolBar;

// The object type editor of the model type form: shows the object type chosen in the object type
// tree, offers its commands and asks for the object type or model type of an activated entry.
class CLProtoPhysObjNotView : public QTreeView {
    Q_OBJECT

public:
    explicit CLProtoPhysObjNotView(QWidget* parent = nullptr);
    ~CLProtoPhysObjNotView() override;

    void addProtoObject(CLProtoPhysObjNot* object, CLProtoModel* model, CLProtoModelRepository* rep);
    void addToolBarFrame(QFrame* frame);
    void refreshModelNames(bool afterModelRemoval);

    QToolBar* quickToolBar() const { return QuickToolBar; }

Q_SIGNALS:
    void objectNameChanged(std::string oldname, std::string newname);
    void pleaseShowObjectType(std::string name);
    void pleaseShowModelType(std::string name);

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void onObjectNameChanged(std::string oldname, std::string newname);
    void refreshChildOrderIn(std::string objname);
    void refreshChildList(std::string objname);
    void objectIsChanged(CLProtoPhysObjNot* object, CLProtoModel* model, CLProtoModelRepository* rep);
    void moveParentToFront();
    void moveParentToEnd();
    void removeModelType();
    void moveModelTypeToFront();
    void moveModelTypeToEnd();
    void doNotCountTogether();
    void countTogether(QAction* action);
    void addModelType(QAction* action);
    void onActivated(const QModelIndex& index);

private:
    CLProtoPhysObjNotItemModel* objectModel() const;
    // Empties a candidate submenu and deletes its actions; it stays disabled.
    static void clearCandidates(QMenu* menu, std::list<QAction*>& actions);
    static void fillCandidates(QMenu* menu, std::list<QAction*>& actions, const std::list<std::string>& names,
                               const QString& data);
    void fillAddModelTypeMenu();
    void fillCountTogetherWithMenu(const QString& child);
    // Calls the model's list operation on the current cell.
    void onCurrent(void (CLProtoPhysObjNotItemModel::*operation)(QModelIndex&));

    QAction* MoveParentToFrontAct = nullptr;
    QAction* MoveParentToEndAct = nullptr;
    QAction* RemoveModelTypeAct = nullptr;
    QAction* MoveModelTypeToFrontAct = nullptr;
    QAction* MoveModelTypeToEndAct = nullptr;
    QAction* RemoveCountedTogetherAct = nullptr;
    QMenu* AddModelTypeMenu = nullptr;
    std::list<QAction*> AddModelTypeActList;
    QMenu* CountTogetherWithMenu = nullptr;
    std::list<QAction*> CountTogetherWithActList;
    QToolBar* QuickToolBar = nullptr;
};

#endif
