#ifndef KALDER_UNITREPOSITORYFORM_H
#define KALDER_UNITREPOSITORYFORM_H

#include "ui_UnitRepositoryForm.h"

#include <QMdiSubWindow>

class CLProtoUnitPUGroupRepositoryUnicoded;
class QCloseEvent;

// The window of a unit repository opened by itself. It never saves: the main window owns,
// saves and deletes the repository.
class CLUnitRepositoryForm : public QMdiSubWindow, public Ui::UnitRepositoryFormBase {
    Q_OBJECT

public:
    CLUnitRepositoryForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr);
    ~CLUnitRepositoryForm() override;

    void setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep) { Repository = rep; }
    CLProtoUnitPUGroupRepositoryUnicoded* unitRepository() const { return Repository; }
    void refreshName(const QString& name);

Q_SIGNALS:
    void invalidMemo(const QString&);
    void spinboxFormatUpdated(QWidget*);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CLProtoUnitPUGroupRepositoryUnicoded* Repository = nullptr;
};

#endif
