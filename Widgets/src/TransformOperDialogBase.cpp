/*
 * Lets the user move entries between a list of choices and a list of chosen ones, and give the
 * result a name. The add functions fill the choices; the two buttons then pass both lists to
 * MovingItems in opposite order. An item object is moved and not copied, so an entry leaves one
 * list as it enters the other.
 */
#include "TransformOperDialogBase.h"

#include "stringConstants.h"
#include "ui_TransformOperDialog.h"

#include <QListWidget>
#include <QRegExp>
#include <QRegExpValidator>

CLTransformMatrixOperationDialog::CLTransformMatrixOperationDialog(bool CanNameLineEditFilledFromChosenListWidget,
                                                                   QWidget* parent, Qt::WindowFlags fl)
    : QDialog(parent, fl), Form(new Ui::TransformOperDialog)
{
    Form->setupUi(this);
    Form->NameLineEdit->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("^*[^\\s\"]*$"), Qt::CaseSensitive), Form->NameLineEdit));

    // The slot names are historical: onArrowLeft serves the right-pointing button.
    connect(Form->ChooseButton, &QPushButton::clicked, this, &CLTransformMatrixOperationDialog::onArrowLeft);
    connect(Form->PushBackButton, &QPushButton::clicked, this, &CLTransformMatrixOperationDialog::onArrowRight);
    if (CanNameLineEditFilledFromChosenListWidget)
        connect(Form->ChosenListWidget, &QListWidget::itemDoubleClicked, this,
                &CLTransformMatrixOperationDialog::GiveNameByDoubleClick);

    Form->ChosenListWidget->setDragEnabled(false);
    Form->ChoicesListWidget->setDragEnabled(false);
}

CLTransformMatrixOperationDialog::~CLTransformMatrixOperationDialog() = default;

void CLTransformMatrixOperationDialog::addChoices(const std::list<std::string>& Li)
{
    ClearListWidget(Form->ChoicesListWidget);
    ClearListWidget(Form->ChosenListWidget);
    for (const std::string& s : Li)
        Form->ChoicesListWidget->addItem(QOrvaneNamespace::fromStdString(s));
}

void CLTransformMatrixOperationDialog::addChoicesTwoTypeTwoColor(const std::list<std::string>& rows,
                                                                 const std::list<std::string>& cols,
                                                                 QColor rowColor, QColor colColor)
{
    ClearListWidget(Form->ChoicesListWidget);
    const auto addColoured = [this](const std::list<std::string>& names, const QColor& colour) {
        for (const std::string& s : names) {
            auto* item = new QListWidgetItem(QOrvaneNamespace::fromStdString(s));
            // The colour belongs to the item, so it goes along when MovingItems hands the item to
            // the other list.
            item->setForeground(colour);
            Form->ChoicesListWidget->addItem(item);
        }
    };
    addColoured(rows, rowColor);
    addColoured(cols, colColor);
}

void CLTransformMatrixOperationDialog::onArrowLeft()
{
    MovingItems(Form->ChoicesListWidget, Form->ChosenListWidget);
}

void CLTransformMatrixOperationDialog::onArrowRight()
{
    MovingItems(Form->ChosenListWidget, Form->ChoicesListWidget);
}

void CLTransformMatrixOperationDialog::GiveNameByDoubleClick(QListWidgetItem* item)
{
    if (item)
        Form->NameLineEdit->setText(item->text());
}

// Moves the selected items in list order, or the current item alone when nothing is selected; with
// neither it does nothing. takeItem gives up ownership and addItem passes it to the other list, so
// nothing is copied or freed.
void MovingItems(QListWidget* FromThis, QListWidget* IntoThis)
{
    if (!FromThis->selectedItems().isEmpty()) {
        int row = 0;
        // The row advances only past an item that stays, because taking one shifts the later ones
        // up. With rows 0 and 1 of three selected, both are taken at row 0, and the third item
        // then moves the row to 1, which ends the loop.
        while (row < FromThis->count()) {
            if (FromThis->item(row)->isSelected())
                IntoThis->addItem(FromThis->takeItem(row));
            else
                ++row;
        }
    } else if (FromThis->currentItem()) {
        const int row = FromThis->currentRow();
        IntoThis->addItem(FromThis->takeItem(row));
        // The same row now names the item that followed the taken one; after the last item was
        // taken it is null.
        if (QListWidgetItem* next = FromThis->item(row))
            FromThis->scrollToItem(next);
    }
}

void ClearListWidget(QListWidget* Liw)
{
    // takeItem hands the item over to the caller, so it has to be deleted here.
    while (Liw->count() > 0)
        delete Liw->takeItem(0);
}
