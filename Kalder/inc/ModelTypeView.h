#ifndef KALDER_MODELTYPEVIEW_H
#define KALDER_MODELTYPEVIEW_H

#include "NameTable.h"

#include <QSize>
#include <QTableView>
#include <list>
#include <string>
#include <vector>

class QAction;
class QMenu;
class CLModelTypeModel;
class CLModelTypeViewDelegate;
class CLProtoModelRepository;

// The list of model types in the dock. Every command becomes a request to the main window;
// the list itself changes nothing in the repository.
class CLModelTypeView : public QTableView {
    Q_OBJECT

public:
    explicit CLModelTypeView(QWidget* parent = nullptr);
    ~CLModelTypeView() override;

    // Rebuilds the whole list; null gives an empty list with its headers. The repository is
    // only read, at the fill and to check that a rename from the list took place.
    void addRepository(CLProtoModelRepository* Rep);
    // The main window reaches these two through the meta-object, by name.
    Q_INVOKABLE void fRemoveModelType(std::string thisOne);
    // Sets the out-of-date mark of a model type without sending any request.
    Q_INVOKABLE void updateOutDatedInformation(std::string thisOne, bool on);

    // The view's height with the width its header prefers.
    using QTableView::sizeHint;
    QSize sizeHint();

    CLModelTypeModel* modelTypeModel() const { return Model; }
    CLModelTypeViewDelegate* modelTypeDelegate() const { return Delegate; }

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void addModelType();
    void removeModelType();
    void showModelType();
    void saveModelType();
    void cloneModelType();
    void updateColumnsSizes();

private Q_SLOTS:
    void groupModelTypes();
    void ungroup(QAction* act);
    void removeFromGroup(QAction* act);
    void addToGroup(QAction* act);
    void relayModelTypeNameChange(std::string oldname, std::string newname);

Q_SIGNALS:
    void pleaseAddProtoModel();
    void pleaseRemoveProtoModel(std::string);
    void modelTypeNameChanged(std::string, std::string);
    void pleaseShowProtoModel(std::string);
    void pleaseSaveProtoModel(std::string);
    void pleaseCloneProtoModel(std::string);
    void pleaseGroupModelTypes(std::list<std::string>*);
    void pleaseUngroupModelTypes(std::string);
    void pleaseRemoveModelTypeFromGroup(std::string, std::string);
    void pleaseAddModelTypeToGroup(std::string, std::string);
    void pleaseRenameModelTypeGroup(std::string, std::string);
    void pleaseChangeMainModelState(std::string, bool);
    void pleaseChangeOutDatedModelState(std::string, bool);

protected:
    // Refills the three group submenus for the row; an empty submenu stays disabled.
    void rebuildGroupMenus(int row);
    // The name in the name column of the current row; empty when there is no current row.
    QString currentModelTypeName() const;
    // What a fill notes for the column widths and row heights.
    struct CLFillMeasures;
    void resizeToContents(const CLFillMeasures& measures);
    // The groups of each name that some group holds, in the order of the group map: name number
    // n (its value in Names) has the chain of links that starts at First[n].
    struct CLGroupLink {
        int Group; // index in the group map's order
        int Next;  // the name's next link, or -1
    };
    struct CLGroupsOfNames {
        explicit CLGroupsOfNames(std::size_t members) : Names(members) {}
        OrvaneNamespace::CLNameTable<int> Names;
        std::vector<int> First;
        std::vector<CLGroupLink> Links;
    };
    static CLGroupsOfNames groupsOfNames(const CLProtoModelRepository* Rep);
    // The first row whose name cell is exactly `name`, or -1.
    int rowOfModelType(const QString& name) const;

    QAction* AddModelTypeAct = nullptr;
    QAction* RemoveModelTypeAct = nullptr;
    QAction* ShowModelTypeAct = nullptr;
    QAction* SaveModelTypeAct = nullptr;
    QAction* CloneModelTypeAct = nullptr;
    QAction* GroupModelTypeAct = nullptr;
    std::list<QAction*> UngroupModelActList;
    std::list<QAction*> RemoveFromGroupActList;
    std::list<QAction*> AddToGroupActList;
    QMenu* UngroupModelMenu = nullptr;
    QMenu* RemoveFromGroupMenu = nullptr;
    QMenu* AddToGroupMenu = nullptr;
    long NumberOfModelTypes = 0;
    std::list<std::string> ModelTypeGroupNames;

private:
    CLModelTypeModel* Model = nullptr;
    CLModelTypeViewDelegate* Delegate = nullptr;
    // Read only; the main window refills the list whenever it replaces or drops the repository.
    const CLProtoModelRepository* Repository = nullptr;
    // Counts the fills, so that a rename check can tell whether its row was rebuilt meanwhile.
    unsigned long FillCount = 0;
};

#endif
