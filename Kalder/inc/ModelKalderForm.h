#ifndef KALDER_MODELKALDERFORM_H
#define KALDER_MODELKALDERFORM_H

#include "ui_ModelKalderForm.h"

#include <QMdiSubWindow>
#include <string>

class CLFitStatisticRepository;
class CLProtoModel;
class CLProtoModelRepository;
class QCloseEvent;

// The editor window of one model type. It edits nothing until addRepositoryModel binds it; the
// repository, the model type and the statistic repository stay the main window's.
class CLModelKalderForm : public QMdiSubWindow, public Ui::ModelKalderFormBase {
    Q_OBJECT

public:
    CLModelKalderForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr);
    ~CLModelKalderForm() override;

    void addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* model, CLFitStatisticRepository* stat);
    CLProtoModel* definedProtoModel() const { return Model; }
    CLProtoModelRepository* repository() const { return Repository; }

    void fillMiscellaneous();
    void refreshName();
    void refreshModelNames(bool afterModelRemoval);

Q_SIGNALS:
    void pleaseShowModelType(std::string);
    void invalidMemo(const QString&);
    void spinboxFormatUpdated(QWidget*);
    void pleaseUpdateVirtualModelTypeEditor();
    void pleaseUpdateOutDatedInformation(std::string, bool);

public Q_SLOTS:
    void fillVirtualModelTypeComboBox();
    void onVirtualClassComboBoxComboChanged(int index);
    void outDateModelType(bool on);
    void changeHelpPrefix(const QString& text);
    void setXDim(int value);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CLFitStatisticRepository* FitStatisticRepository = nullptr;
    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* Model = nullptr;
};

#endif
