#include "ModelKalderForm.h"

#include "FitStatisticRepository.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

#include <QCloseEvent>
#include <QIcon>
#include <QRegExpValidator>

using namespace QOrvaneNamespace;

CLModelKalderForm::CLModelKalderForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr)
    : QMdiSubWindow(parent)
{
    FitStatisticRepository = nullptr;
    QWidget* content = new QWidget(this);
    setupUi(content);
    setObjectName(QString::fromUtf8(name ? name : ""));
    setAttribute(atr, true);
    setWidget(content);
    setWindowIcon(QIcon(":/images/Ruvor.svg"));
}

CLModelKalderForm::~CLModelKalderForm()
{
    FitStatisticRepository = nullptr;
}

void CLModelKalderForm::addRepositoryModel(CLProtoModelRepository* rep, CLProtoModel* model,
                                           CLFitStatisticRepository* stat)
{
    Repository = rep;
    Model = model;
    FitStatisticRepository = stat;
    if (!Model)
        return;
    fillMiscellaneous();
    refreshName();
}

void CLModelKalderForm::refreshName()
{
    if (Model)
        setWindowTitle(fromStdString(Model->name()) + " - Model Type Editor");
}

void CLModelKalderForm::refreshModelNames(bool)
{
    // The object type editor that offers model types as submodels re-reads their names here.
}

void CLModelKalderForm::fillMiscellaneous()
{
    if (!Model)
        return;
    // The handlers are connected after the first fill, so binding does not write the model type.
    IsOutdatedCheckBox->setChecked(Model->isOutDated());
    connect(IsOutdatedCheckBox, &QCheckBox::toggled, this, &CLModelKalderForm::outDateModelType,
            Qt::UniqueConnection);
    XDimSpinBox->setValue(static_cast<int>(Model->xdim));
    connect(XDimSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &CLModelKalderForm::setXDim,
            Qt::UniqueConnection);
    HelpPrefixLineEdit->setValidator(new QRegExpValidator(QRegExp(RegExpForHelpPrefix), HelpPrefixLineEdit));
    HelpPrefixLineEdit->setText(fromStdString(Model->helpPrefix()));
    connect(HelpPrefixLineEdit, &QLineEdit::textEdited, this, &CLModelKalderForm::changeHelpPrefix,
            Qt::UniqueConnection);
    fillVirtualModelTypeComboBox();
}

void CLModelKalderForm::fillVirtualModelTypeComboBox()
{
    disconnect(VirtualClassComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CLModelKalderForm::onVirtualClassComboBoxComboChanged);
    VirtualClassComboBox->clear();
    if (!Model || !Repository)
        return;
    int current = 0;
    VirtualClassComboBox->addItem(QString());
    const std::string own = Model->virtualModelName();
    for (const auto& entry : Repository->VirtModelMap) {
        VirtualClassComboBox->addItem(fromStdString(entry.first));
        if (!own.empty() && entry.first == own)
            current = VirtualClassComboBox->count() - 1;
    }
    VirtualClassComboBox->setCurrentIndex(current);
    connect(VirtualClassComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLModelKalderForm::onVirtualClassComboBoxComboChanged, Qt::UniqueConnection);
}

void CLModelKalderForm::onVirtualClassComboBoxComboChanged(int index)
{
    if (index < 0 || index >= VirtualClassComboBox->count() || !Repository || !Model) {
        fillVirtualModelTypeComboBox();
        return;
    }
    const std::string previous = Model->virtualModelName();
    const std::string chosen = toUtf8StdString(VirtualClassComboBox->currentText());
    if (previous == chosen)
        return;
    const OrvaneNamespace::EnErrorWarning code = chosen.empty()
                                                     ? Repository->removeModelFromVirtModel(Model->name(), previous)
                                                     : Repository->addModelToVirtModel(Model->name(), chosen);
    fillVirtualModelTypeComboBox();
    if (code == OrvaneNamespace::ewOk)
        Q_EMIT pleaseUpdateVirtualModelTypeEditor();
}

void CLModelKalderForm::outDateModelType(bool on)
{
    if (!Model)
        return;
    Model->setIsOutDated(on);
    Q_EMIT pleaseUpdateOutDatedInformation(Model->name(), on);
}

void CLModelKalderForm::changeHelpPrefix(const QString& text)
{
    if (Model)
        Model->setHelpPrefix(toUtf8StdString(text));
}

void CLModelKalderForm::setXDim(int value)
{
    if (Model)
        Model->xdim = value;
}

void CLModelKalderForm::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    event->accept();
}
