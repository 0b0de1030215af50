#include "TransformOperDialogBase.h"

#include "stringConstants.h"

#include <QListWidget>
#include <QRegExp>
#include <QRegExpValidator>

CLTransformMatrixOperationDialog::CLTransformMatrixOperationDialog(bool CanNameLineEditFilledFromChosenListWidget,
                                                                   QWidget* parent, Qt::WindowFlags fl)
    : QDialog(parent, fl)
{
    setupUi(this);
    NameLineEdit->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("^*[^\\s\"]*$"), Qt::CaseSensitive), NameLineEdit));

    // The slot names are historical: onArrowLeft serves the right-pointing button.
    connect(ChooseButton, &QPushButton::clicked, this, &CLTransformMatrixOperationDialog::onArrowLeft);
    connect(PushBackButton, &QPushButton::clicked, this, &CLTransformMatrixOperationDialog::onArrowRight);
    if (CanNameLineEditFilledFromChosenListWidget)
        connect(ChosenListWidget, &QListWidget::itemDoubleClicked, this,
                &CLTransformMatrixOperationDialog::GiveNameByDoubleClick);

    ChosenListWidget->setDragEnabled(false);
    ChoicesListWidget->setDragEnabled(false);
}

void CLTransformMatrixOperationDialog::addChoices(const std::list<std::string>& Li)
{
    ClearListWidget(ChoicesListWidget);
    ClearListWidget(ChosenListWidget);
    for (const std::string& s : Li)
        ChoicesListWidget->addItem(QOrvaneNamespace::fromStdString(s));
}

void CLTransformMatrixOperationDialog::addChoicesTwoTypeTwoColor(const std::list<std::string>& rows,
                                                                 const std::list<std::string>& cols,
                                                                 QColor rowColor, QColor colColor)
{
    ClearListWidget(ChoicesListWidget);
    const auto addColoured = [this](const std::list<std::string>& names, const QColor& colour) {
        for (const std::string& s : names) {
            auto* item = new QListWidgetItem(QOrvaneNamespace::fromStdString(s));
            item->setForeground(colour);
            ChoicesListWidget->addItem(item);
        }
    };
    addColoured(rows, rowColor);
    addColoured(cols, colColor);
}

void CLTransformMatrixOperationDialog::onArrowLeft()
{
    MovingItems(ChoicesListWidget, ChosenListWidget);
}

void CLTransformMatrixOperationDialog::onArrowRight()
{
    MovingItems(ChosenListWidget, ChoicesListWidget);
}

void CLTransformMatrixOperationDialog::GiveNameByDoubleClick(QListWidgetItem* item)
{
    if (item)
        NameLineEdit->setText(item->text());
}

void MovingItems(QListWidget* FromThis, QListWidget* IntoThis)
{
    if (!FromThis->selectedItems().isEmpty()) {
        int row = 0;
        while (row < FromThis->count()) {
            if (FromThis->item(row)->isSelected())
                IntoThis->addItem(FromThis->takeItem(row));
            else
                ++row;
        }
    } else if (FromThis->currentItem()) {
        const int row = FromThis->currentRow();
        IntoThis->addItem(FromThis->takeItem(row));
        if (QListWidgetItem* next = FromThis->item(row))
            FromThis->scrollToItem(next);
    }
}

void ClearListWidget(QListWidget* Liw)
{
    while (Liw->count() > 0)
        delete Liw->takeItem(0);
}
