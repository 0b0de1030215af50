/*
 * Joins the tree of one generator to widgets that belong to the host form: a list, a label and two
 * text edits. The three widget setters supply them, and until then their pointers are null. A
 * choice in the list arrives at onCurrentChanged(), requests about rows and columns come from the
 * model as signals, and the context menus lead to slots that add, copy or remove generators and
 * related parameters.
 */
#ifndef KALDER_SIMULATIONPOINTGENERATORTREEVIEW_H
#define KALDER_SIMULATIONPOINTGENERATORTREEVIEW_H

#include "FreeTextEditLink.h"

#include <QString>
#include <QTreeView>
#include <list>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTextEdit;
class CLSimulationPointGeneratorItemDelegate;
class CLSimulationPointGeneratorItemModel;
class CLProtoModel;
class CLProtoModelRepository;

// The simulation point generators of a model type: the host's list names the independent variable
// switch states that have a generator, its label those that have none, its text edits hold the
// description; the tree shows the chosen generator.
class CLSimulationPointGeneratorTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CLSimulationPointGeneratorTreeView(QWidget* parent = nullptr);
    ~CLSimulationPointGeneratorTreeView() override;

    void setListSimulationPointsGeneratorWidget(QListWidget* list);
    void setUnusedIndepVarSwitchStateLabel(QLabel* label);
    void setDescriptionTextEditView(QTextEdit* edit, QTextEdit* htmlView);
    void addRepositoryModelSimPointGenerator(CLProtoModelRepository* rep, CLProtoModel* model, int value,
                                             bool useThisOne);
    CLSimulationPointGeneratorItemModel* simulationPointGeneratorModel() const { return Model; }
    CLSimulationPointGeneratorItemDelegate* simulationPointGeneratorDelegate() const { return Delegate; }

public Q_SLOTS:
    // A context menu position is given in the coordinates of the widget that was clicked, so tree
    // and host widget each need a slot of their own.
    void showCustomContextMenuRequested(const QPoint& pos);
    void showCustomContextMenuRequestedForWidget(const QPoint& pos);
    // `item` can be null: QListWidget reports no current item when the list is emptied.
    void onCurrentChanged(QListWidgetItem* item);
    void onSetRowHidden(int row, const QModelIndex& parent, bool hide);
    // Takes an index, as the model's signal does, whereas QTreeView::setFirstColumnSpanned() wants
    // a row and its parent.
    void spanFirstColumnAtIndex(const QModelIndex& index, bool on);
    void reloadGeneratorAfterChange();
    void removeSimulationPointsGenerator();
    void updateUnusedIndepVarSwitchStateLabel();
    void updateDescriptionTextEdit();
    // QTextEdit emits textChanged() for text set by code as well as for typing, so filling the
    // edit for another generator must not count as an edit.
    void onDescriptionTextChanged();
    void removeRelatedParameter();

Q_SIGNALS:
    void invalidMemo(const QString& text);
    void spinboxFormatUpdated(QWidget* editor);

protected Q_SLOTS:
    // Takes the action, as QMenu::triggered() passes it, so one connection can serve a menu whose
    // entries change.
    void addSimulationPointsGeneratorToState(QAction* action);
    void cloneSimulationPointsGeneratorToState(QAction* action);
    void addAsRelatedParameter(QAction* action);
    void updateColumnSizesAccordingToContents();

protected:
    void createActions();
    void createConnections();
    // Gets the menu and its list together because the list holds raw action pointers, which would
    // dangle if the actions were deleted and the list kept.
    void clearListMenuAux(QMenu* menu, std::list<QAction*>& actions);
    void fillSimulationPointGeneratorListMenuAux(QMenu* menu, std::list<QAction*>& actions, QString currentState);
    void fillAddRelatedParametersListMenuAux(QMenu* menu, std::list<QAction*>& actions);

    QLabel* UnusedIndepVarSwitchStateLabel = nullptr;         // the host's
    QListWidget* ListSimulationPointsGeneratorWidget = nullptr; // the host's
    QTextEdit* DescriptionTextEdit = nullptr;                 // the host's
    QTextEdit* DescriptionHTMLView = nullptr;                 // the host's
    CLFreeTextEditLink DescriptionLink;
    QAction* RemoveSimPointsGenAct = nullptr;
    QAction* RemoveRelatedParameterAct = nullptr;
    QMenu* AddSimPointsGenMenu = nullptr;
    QMenu* CloneSimPointsGenMenu = nullptr;
    QMenu* AddRelatedParametersMenu = nullptr;
    std::list<QAction*> AddSimPointsGenActList;
    std::list<QAction*> CloneSimPointsGenActList;
    std::list<QAction*> AddRelatedParametersActList;

private:
    // After an accepted add or copy: the new state shown; otherwise the message of the code.
    void afterAddition(int code, const QStringList& data, bool cloning);

    // Typed pointers, since QTreeView::model() and itemDelegate() give only the abstract base
    // classes.
    CLSimulationPointGeneratorItemModel* Model = nullptr;
    CLSimulationPointGeneratorItemDelegate* Delegate = nullptr;
};

#endif
