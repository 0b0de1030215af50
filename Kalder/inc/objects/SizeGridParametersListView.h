#ifndef KALDER_SIZEGRIDPARAMETERSLISTVIEW_H
#define KALDER_SIZEGRIDPARAMETERSLISTVIEW_H

#include "ErrorWarning.h"

#include <QListView>

#include <list>
#include <string>

class QAction;
class QItemDelegate;
class QMenu;
class CLParametersItemModel;
class CLProtoModel;
class CLProtoModelRepository;

// A list of a model type's parameters with a submenu of the properties that can be added and a
// command that removes the one under the cursor; only what the core accepts changes the list.
class CLParametersListView : public QListView {
    Q_OBJECT

public:
    ~CLParametersListView() override;

    void addRepositoryModelType(CLProtoModelRepository* Rep, CLProtoModel* mod);

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void setReadOnly(bool on);

protected:
    CLParametersListView(QWidget* parent, CLParametersItemModel* model, QItemDelegate* delegate,
                         const QString& candidatesTitle, const QString& removeText);
    void createActions();
    void createConnections();
    void clearListMenuAux(QMenu* menu, std::list<QAction*>& list);
    void fillListMenuAux(QMenu* menu, std::list<QAction*>& list);
    void addCandidate(QAction* act);
    void removeUnderCursor();
    // After a change the core accepted.
    virtual void changed() = 0;
    // After a change the core refused.
    virtual void refused(OrvaneNamespace::EnErrorWarning code, const std::string& name, bool adding);
    CLParametersItemModel* parametersModel() const;

    std::list<QAction*> CandidateActs;
    QMenu* CandidateMenu = nullptr;
    QAction* RemoveAct = nullptr;
    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;

private:
    QString CandidatesTitle;
    QString RemoveText;
};

// The array size parameters of a model type; refusals are explained in message boxes.
class CLSizeParametersListView : public CLParametersListView {
    Q_OBJECT

public:
    explicit CLSizeParametersListView(QWidget* parent = nullptr);
    ~CLSizeParametersListView() override;

    void fillSizeParameterProperyListMenuAux(QMenu* menu, std::list<QAction*>& list) { fillListMenuAux(menu, list); }

Q_SIGNALS:
    void pleaseUpdateSizeParameters();

public Q_SLOTS:
    void addPropertyAsSizeParameter(QAction* act) { addCandidate(act); }
    void removeSizeParameter() { removeUnderCursor(); }

protected:
    void changed() override { Q_EMIT pleaseUpdateSizeParameters(); }
    void refused(OrvaneNamespace::EnErrorWarning code, const std::string& name, bool adding) override;
};

// The grid parameters of a model type; refusals are silent.
class CLGridParametersListView : public CLParametersListView {
    Q_OBJECT

public:
    explicit CLGridParametersListView(QWidget* parent = nullptr);
    ~CLGridParametersListView() override;

    void fillGridParameterProperyListMenuAux(QMenu* menu, std::list<QAction*>& list) { fillListMenuAux(menu, list); }

Q_SIGNALS:
    void pleaseUpdateGridParameters();

public Q_SLOTS:
    void addPropertyAsGridParameter(QAction* act) { addCandidate(act); }
    void removeGridParameter() { removeUnderCursor(); }

protected:
    void changed() override { Q_EMIT pleaseUpdateGridParameters(); }
};

#endif
