#ifndef KALDER_VIRTUALMODELTREEVIEW_H
#define KALDER_VIRTUALMODELTREEVIEW_H

#include "FreeTextEditLink.h"

#include <QList>
#include <QTreeView>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QTextEdit;
class CLProtoModelRepository;
class CLVirtModel;
class CLVirtualModelItemModel;

// The tree of virtual model types with the context menu that changes them, and the shower of
// the chosen virtual model type's code parts in the form's three editors.
class CLVirtualModelTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CLVirtualModelTreeView(QWidget* parent = nullptr);
    ~CLVirtualModelTreeView() override;

    void setUserDeclarationTextEdit(QTextEdit* xx);
    void setUserConstructorTextEdit(QTextEdit* xx);
    void setUserDestructorTextEdit(QTextEdit* xx);
    void setUserCodeLabel(QLabel* xx) { UserCodeLabel = xx; }
    CLProtoModelRepository* repository() const;
    void addRepository(CLProtoModelRepository* rep, std::string ShowThisVirtMod);
    CLVirtModel* currentVirtModel() const;

Q_SIGNALS:
    void pleaseUpdateVirtualModelInformation();

protected Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void onSetRowHidden(int row, const QModelIndex& parent, bool on);
    void addNewVirtualModel();
    void removeVirtualModel();
    void removeVirtualModelKeepDescendants();
    void removeModelFromVirtualModel();
    void orphanVirtualModel();
    void onVirtualModelNameChanged(std::string oldname, std::string newname);
    void addVirtToVirt(QAction* act);
    void addModelToVirt(QAction* act);
    void onUserDeclarationTextEditChanged();
    void onUserConstructorTextEditChanged();
    void onUserDestructorTextEditChanged();

private:
    typedef void (CLVirtualModelTreeView::*TextSlot)();
    typedef void (CLVirtModel::*CodePartSetter)(const std::string&);
    typedef std::string (CLVirtModel::*CodePartGetter)() const;

    void connectEditor(QTextEdit* editor, TextSlot slot);
    void showCodePart(CLFreeTextEditLink& link, TextSlot slot, const CLVirtModel* vm, CodePartGetter getter);
    void storeCodePart(const CLFreeTextEditLink& link, CodePartSetter setter);
    void setLabelFor(const std::string& name);
    // Shows the code parts of a row's type; none (empty, disabled editors) for a model type.
    void showCodePartsOf(const std::string& name, bool isVirtual);
    // Fills a submenu with one action per candidate name (model types or virtual model types),
    // each carrying the clicked row's name as data.
    void rebuildSubmenu(QMenu* menu, QList<QAction*>& actions, bool modelTypes, const std::string& clicked,
                        bool clickedIsVirtual);
    // The name in the action's data of a command sent by that action; "" otherwise.
    std::string commandName(QAction* act) const;
    // After a successful change: rebuild the tree naming a type and tell the model type forms.
    void changed(const std::string& showThis);

    QTextEdit* UserDeclarationTextEdit = nullptr; // not owned
    QTextEdit* UserConstructorTextEdit = nullptr;  // not owned
    QTextEdit* UserDestructorTextEdit = nullptr;   // not owned
    QLabel* UserCodeLabel = nullptr;               // not owned
    CLFreeTextEditLink DeclarationLink;
    CLFreeTextEditLink ConstructorLink;
    CLFreeTextEditLink DestructorLink;
    QAction* AddNewVirtualModelAct = nullptr;
    QAction* RemoveModelFromVirtAct = nullptr;
    QAction* RemoveVirtualModelAct = nullptr;
    QAction* RemoveVirtualModelKeepingDescendantsAct = nullptr;
    QAction* OrphanVirtualModelAct = nullptr;
    QList<QAction*> AddVirtToVirtActList;
    QMenu* AddVirtToVirtMenu = nullptr;
    QList<QAction*> AddModelToVirtActList;
    QMenu* AddModelToVirtMenu = nullptr;
    QList<QAction*> MoveModelToVirtActList;
    QMenu* MoveModelToVirtMenu = nullptr;
    std::string CurrentVirt;
    CLVirtualModelItemModel* Model = nullptr; // owned
};

#endif
