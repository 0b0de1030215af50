#ifndef KALDER_UNITREPOSITORYFORM_H
#define KALDER_UNITREPOSITORYFORM_H

#include "ui_UnitRepositoryForm.h"

#include <QMdiSubWindow>

class CLProtoUnitPUGroupRepositoryUnicoded;
class QCloseEvent;

// The window of a unit repository opened by itself: the unit groups on the left, the proto units
// on the right. It never saves: the main window owns, saves and deletes the repository, and
// clears the form's change mark after a save.
class CLUnitRepositoryForm : public QMdiSubWindow, public Ui::UnitRepositoryFormBase {
    Q_OBJECT

public:
    CLUnitRepositoryForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr);
    ~CLUnitRepositoryForm() override;

    void setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep);
    CLProtoUnitPUGroupRepositoryUnicoded* unitRepository() const;
    void refreshName(const QString& name);
    bool repositoryChangedSinceTheLastSave() const { return RepositoryChangedSinceTheLastSave; }
    void setRepositoryChangedSinceTheLastSave(bool on);

Q_SIGNALS:
    void invalidMemo(const QString&);
    void spinboxFormatUpdated(QWidget*);

protected Q_SLOTS:
    void onRepositoryChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool RepositoryChangedSinceTheLastSave = false;
};

#endif
