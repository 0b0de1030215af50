#ifndef ORVANE_MODELGROUPDIALOG_H
#define ORVANE_MODELGROUPDIALOG_H

#include "TransformOperDialogBase.h"

// Chooses the model types of a new model type group and its name.
class CLModelGroupDialog : public CLTransformMatrixOperationDialog {
    Q_OBJECT

public:
    explicit CLModelGroupDialog(QWidget* parent = nullptr, Qt::WindowFlags fl = Qt::WindowFlags());

    // [group name, chosen name 1, chosen name 2, ...]; the name is there even when empty.
    void getModelGroupNames(std::list<std::string>* li) const;

public Q_SLOTS:
    void addModelNames(std::list<std::string>& li);
};

#endif
