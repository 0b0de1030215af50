#include "ModelGroupDialog.h"

#include "stringConstants.h"
#include "ui_TransformOperDialog.h"

#include <QRegExp>
#include <QRegExpValidator>

CLModelGroupDialog::CLModelGroupDialog(QWidget* parent, Qt::WindowFlags fl)
    : CLTransformMatrixOperationDialog(true, parent, fl)
{
    setWindowTitle(QStringLiteral("Choose the models to group and the name of the model group"));
    // Group names follow the same rules as every other name of a repository, so that the
    // group can be renamed later in the model type list and written into generated sources.
    const QValidator* previous = Form->NameLineEdit->validator();
    Form->NameLineEdit->setValidator(new QRegExpValidator(
        QRegExp(QOrvaneNamespace::RegExpForModelGroupNames, Qt::CaseSensitive), Form->NameLineEdit));
    delete previous;
}

void CLModelGroupDialog::addModelNames(std::list<std::string>& li)
{
    addChoices(li);
}

void CLModelGroupDialog::getModelGroupNames(std::list<std::string>* li) const
{
    li->clear();
    li->push_back(QOrvaneNamespace::toUtf8StdString(Form->NameLineEdit->text()));
    for (int row = 0; row < Form->ChosenListWidget->count(); ++row)
        li->push_back(QOrvaneNamespace::toUtf8StdString(Form->ChosenListWidget->item(row)->text()));
}
