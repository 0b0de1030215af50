#ifndef KALDER_REPOSITORYPLOTTYPEFORM_H
#define KALDER_REPOSITORYPLOTTYPEFORM_H

#include "ui_RepositoryPlotTypesForm.h"

#include <QMdiSubWindow>
#include <string>

class CLProtoModelRepository;

// The plot types of the model type repository itself: their names on the left, the plot type
// editor in repository mode on the right. The editor keeps the binding; the form owns nothing of it.
class CLRepositoryPlotTypeForm : public QMdiSubWindow, public Ui::RepositoryPlotTypesForm {
    Q_OBJECT

public:
    CLRepositoryPlotTypeForm(QWidget* parent = nullptr, const char* name = nullptr,
                             Qt::WidgetAttribute atr = Qt::WA_DeleteOnClose);
    ~CLRepositoryPlotTypeForm() override;

    void addRepository(CLProtoModelRepository* rep, std::string ShowThisOne);

protected:
    void closeEvent(QCloseEvent* event) override;
};

#endif
