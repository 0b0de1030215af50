#ifndef ORVANE_TRANSFORMOPERDIALOGBASE_H
#define ORVANE_TRANSFORMOPERDIALOGBASE_H

#include "ui_TransformOperDialog.h"

#include <QColor>
#include <QDialog>
#include <list>
#include <string>

class QListWidget;
class QListWidgetItem;

// Pick some names out of a list of candidates and give the chosen set a name.
class CLTransformMatrixOperationDialog : public QDialog, public Ui::TransformOperDialog {
    Q_OBJECT

public:
    CLTransformMatrixOperationDialog(bool CanNameLineEditFilledFromChosenListWidget, QWidget* parent = nullptr,
                                     Qt::WindowFlags fl = Qt::WindowFlags());

    void addChoices(const std::list<std::string>& Li);
    void addChoicesTwoTypeTwoColor(const std::list<std::string>& rows, const std::list<std::string>& cols,
                                   QColor rowColor, QColor colColor);

protected Q_SLOTS:
    void onArrowLeft();
    void onArrowRight();
    void GiveNameByDoubleClick(QListWidgetItem* item);
};

// Moves the selected items (or else the current one) to the end of IntoThis, keeping their order.
void MovingItems(QListWidget* FromThis, QListWidget* IntoThis);
void ClearListWidget(QListWidget* Liw);

#endif
