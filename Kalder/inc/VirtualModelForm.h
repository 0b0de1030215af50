#ifndef KALDER_VIRTUALMODELFORM_H
#define KALDER_VIRTUALMODELFORM_H

#include "ui_VirtualModelForm.h"

#include <QMdiSubWindow>

class CLProtoModelRepository;

// The virtual model type editor of the open model type repository: the tree on the left, the
// chosen virtual model type's three code parts on the right.
class CLVirtualModelForm : public QMdiSubWindow, public Ui::VirtualModelForm {
    Q_OBJECT

public:
    CLVirtualModelForm(QWidget* parent = nullptr, const char* name = nullptr,
                       Qt::WidgetAttribute atr = Qt::WA_DeleteOnClose);

    void addRepository(CLProtoModelRepository* rep);
    CLProtoModelRepository* repository() const;
    void reload();

Q_SIGNALS:
    void pleaseUpdateVirtualModelInformation();

protected:
    void closeEvent(QCloseEvent* event) override;
};

#endif
