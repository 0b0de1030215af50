#ifndef KALDER_PROTOPROPERTYVIEW_H
#define KALDER_PROTOPROPERTYVIEW_H

#include <QTreeView>
#include <list>
#include <string>

class QAction;
class QMenu;
class CLProtoModel;
class CLProtoModelRepository;
class CLProtoPhysObjNot;
class CLProtoProperty;
class CLProtoPropertyItemModel;
class CLProtoPropertyViewDelegate;

// The property type editor: shows the property type chosen in the object type tree, carries out
// its model's requests to hide and expand rows, offers the switch state and disabled-if commands
// in its context menu and relays the signals of its model and delegate to the form.
class CLProtoPropertyView : public QTreeView {
    Q_OBJECT

public:
    explicit CLProtoPropertyView(QWidget* parent = nullptr);
    ~CLProtoPropertyView() override;

    void addProtoProperty(CLProtoProperty* prop, CLProtoPhysObjNot* phobj, CLProtoModel* mod,
                          CLProtoModelRepository* rep);
    void clearListMenuAux(QMenu* menu, std::list<QAction*>& list);
    void fillDisabledIfSwitchListMenuAux(QMenu* menu, std::list<QAction*>& list, bool ForDisRootSw, bool IsNotInState);
    void fillDisabledIfObjectHasAChildMenuAux(QMenu* menu, std::list<QAction*>& list);

    // The context menu for a request at pos (viewport coordinates), or null when it offers nothing;
    // the caller owns it.
    QMenu* buildContextMenu(const QPoint& pos);
    CLProtoPropertyItemModel* propertyModel() const { return Model; }
    CLProtoPropertyViewDelegate* propertyDelegate() const { return Delegate; }

    QAction* AddSwitchAct = nullptr;
    QAction* SetToANoYesSwitchAct = nullptr;
    QAction* RemoveSwitchAct = nullptr;
    QAction* RemoveDisabledIfSwitchStateAct = nullptr;
    QAction* RemoveDisabledIfHasChildAct = nullptr;
    std::list<QAction*> AddDisabledIfSwitchActList;
    QMenu* AddDisabledIfSwitchMenu = nullptr;
    std::list<QAction*> AddDisabledIfSwitchIsNotActList;
    QMenu* AddDisabledIfSwitchIsNotMenu = nullptr;
    std::list<QAction*> AddDisabledIfHasAsChildActList;
    QMenu* AddDisabledIfHasAsChildMenu = nullptr;

Q_SIGNALS:
    void propertyNameChanged(std::string objectName, std::string oldName, std::string newName);
    void rootSwitchListChanged();
    void gridParameterListChanged();
    void dependentVariableSwitchStateNameChanged();
    void independentVariableSwitchStateNameChanged();
    void invalidMemo(const QString& memo);
    void spinboxFormatUpdated(QWidget* editor);

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void propertyIsChanged(CLProtoProperty* prop, CLProtoPhysObjNot* phobj, CLProtoModel* mod,
                           CLProtoModelRepository* rep);
    void updateIfTheCurrentPropertyIs(std::string ThisOne);
    void onSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void onRemoveDisabledIfSwitchState();
    void onRemoveDisabledIfHasChild();
    void addDisabledIfSwitchIsInStates(QAction* act);
    void addDisabledIfHasAChildOfType(QAction* act);

private:
    CLProtoPropertyItemModel* Model = nullptr;
    CLProtoPropertyViewDelegate* Delegate = nullptr;
};

#endif
