#ifndef ORVANE_TRANSFORMOPERDIALOGBASE_H
#define ORVANE_TRANSFORMOPERDIALOGBASE_H

#include <QColor>
#include <QDialog>
#include <list>
#include <memory>
#include <string>

class QListWidget;
class QListWidgetItem;

namespace Ui {
class TransformOperDialog;
}

// Pick some names out of a list of candidates and give the chosen set a name.
// The generated form stays private to this library, so that users of the dialog need
// nothing of the form's generated header.
class CLTransformMatrixOperationDialog : public QDialog {
    Q_OBJECT

public:
    CLTransformMatrixOperationDialog(bool CanNameLineEditFilledFromChosenListWidget, QWidget* parent = nullptr,
                                     Qt::WindowFlags fl = Qt::WindowFlags());
    ~CLTransformMatrixOperationDialog() override;

    void addChoices(const std::list<std::string>& Li);
    void addChoicesTwoTypeTwoColor(const std::list<std::string>& rows, const std::list<std::string>& cols,
                                   QColor rowColor, QColor colColor);

protected Q_SLOTS:
    void onArrowLeft();
    void onArrowRight();
    void GiveNameByDoubleClick(QListWidgetItem* item);

protected:
    const std::unique_ptr<Ui::TransformOperDialog> Form;
};

// Moves the selected items (or else the current one) to the end of IntoThis, keeping their order.
void MovingItems(QListWidget* FromThis, QListWidget* IntoThis);
void ClearListWidget(QListWidget* Liw);

#endif
