#ifndef KALDER_MODELKALDERFORM_H
#define KALDER_MODELKALDERFORM_H

#include "ErrorWarning.h"
#include "FreeTextEditLink.h"
#include "ui_ModelKalderForm.h"

#include <QMdiSubWindow>
#include <list>
#include <string>

class CLFitStatisticRepository;
class CLProtoModel;
class CLProtoModelRepository;
class CLProtoProperty;
class CLStringPairList;
class QCloseEvent;
class QComboBox;
class QLineEdit;

// Normalise a function name to the trailing-underscore rule of its language: a Fortran name ends
// without an underscore, a C or C++ name in exactly one.
void checkNewFuncName(int language, std::string& name);
// The same on a change from one language to another; between C and C++ the name stays.
void checkFuncNameSign(int previousLanguage, int newLanguage, std::string& name);

// The editor window of one model type. It edits nothing until addRepositoryModel binds it; the
// repository, the model type and the statistic repository stay the main window's.
class CLModelKalderForm : public QMdiSubWindow, public Ui::ModelKalderFormBase {
    Q_OBJECT

public:
    CLModelKalderForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr);
    ~CLModelKalderForm() override;

    void addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* model, CLFitStatisticRepository* stat);
    CLProtoModel* definedProtoModel() const;
    CLProtoModelRepository* repository() const;

    void fillMiscellaneous();
    void refreshName();
    void refreshModelNames(bool afterModelRemoval);

    void fillArrayRolesPart(CLProtoModelRepository* rep, CLProtoModel* model);
    void fillArrayRolesNPart(CLProtoModelRepository* rep, CLProtoModel* model);
    void fillArrayRolesArrPart(CLProtoModelRepository* rep, CLProtoModel* model);
    void fillArrayRolesPartSizeParamAux(QComboBox* box, const std::list<std::string>& names, std::string current);
    void fillArrayRolesPartArraysAux(QComboBox* box, const CLStringPairList* arrays, std::string current);
    void checkArrayRoles();
    void fillFunctionsPart(CLProtoModelRepository* rep, CLProtoModel* model);
    void fillFunctionsPartAux(QLineEdit* field, std::string name, QComboBox* language, int code);

Q_SIGNALS:
    void pleaseShowModelType(std::string);
    void invalidMemo(const QString&);
    void spinboxFormatUpdated(QWidget*);
    void pleaseUpdateVirtualModelTypeEditor();
    void pleaseUpdateOutDatedInformation(std::string, bool);

public Q_SLOTS:
    void fillDependentVariableSwitchComboBox(CLProtoModel* model = nullptr);
    void onDependentVariableSwitchComboChanged(int index);
    void fillIndependentVariableSwitchComboBox(CLProtoModel* model = nullptr);
    void onIndependentVariableSwitchComboChanged(int index);
    void fillCalculateAtExperimentalPointsSwitchComboBox(CLProtoModel* model = nullptr);
    void onCalculateAtExperimentalPointsSwitchComboChanged(int index);
    void fillVirtualModelTypeComboBox();
    void onVirtualClassComboBoxComboChanged(int index);
    void fillUsualDistributionOfExpDataComboBox();
    void onUsualDistributionOfExpDataComboChanged(int index);
    void onSizeParametersListChanged();
    void updateSizeParametersListView();
    void updateArrayTableView();
    void updateGridParametersListView();
    void showProtoProperty(CLProtoProperty*);
    void onArraySizeParameterRoleChanged(const QString& text);
    void onArrayRoleChanged(const QString& text);
    void onArrayChanged();
    void updateModelDescriptionTextEdit();
    void onModelDescriptionTextChanged();
    void outDateModelType(bool on);
    void changeHelpPrefix(const QString& text);
    void setXDim(int value);
    void onModelFunctionNameChanged();
    void onModelFnIsDefinedInChanged(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    // Tables of the selectors that share one algorithm.
    struct SwitchSelector;
    struct FunctionPair;

private:
    enum EnSwitchRole { srDependent, srIndependent, srCalculateAt };
    const SwitchSelector& switchSelector(EnSwitchRole role) const;
    void fillSwitchComboBox(EnSwitchRole role, CLProtoModel* model);
    void onSwitchComboChanged(EnSwitchRole role, int index);
    void afterSwitchRefill(EnSwitchRole role);
    // The role selectors of one group (size parameters or arrays) with their store operations.
    void connectRoleGroup(bool sizeParameters, bool on);
    // The pair whose name field or language selector is `sender`; null for another widget.
    const FunctionPair* functionPair(const QObject* sender) const;
    void showCritical(const QString& text);

    CLFitStatisticRepository* FitStatisticRepository = nullptr;
    CLFreeTextEditLink DescriptionLink;
};

#endif
