// The virtual model type editor of the open model type repository.

#include "VirtualModelForm.h"

#include <QCloseEvent>

CLVirtualModelForm::CLVirtualModelForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr)
    : QMdiSubWindow(parent, Qt::WindowFlags())
{
    auto* form = new QWidget(this);
    setupUi(form);
    setObjectName(QString::fromUtf8(name ? name : ""));
    setAttribute(atr);
    setWidget(form);
    // The view needs the editors and the label before a type is selected, because it fills them on
    // selection and skips an editor it was not given.
    VirtualModelTreeView->setUserDeclarationTextEdit(UserDeclarationTextEdit);
    VirtualModelTreeView->setUserConstructorTextEdit(UserConstructorTextEdit);
    VirtualModelTreeView->setUserDestructorTextEdit(UserDestructorTextEdit);
    VirtualModelTreeView->setUserCodeLabel(UserCodeLabel);
    // Signal to signal: the form passes the view's change notice on to its own listeners.
    connect(VirtualModelTreeView, &CLVirtualModelTreeView::pleaseUpdateVirtualModelInformation, this,
            &CLVirtualModelForm::pleaseUpdateVirtualModelInformation, Qt::UniqueConnection);
}

// The empty name means that no type is made current after loading.
void CLVirtualModelForm::addRepository(CLProtoModelRepository* rep) { VirtualModelTreeView->addRepository(rep, ""); }

CLProtoModelRepository* CLVirtualModelForm::repository() const { return VirtualModelTreeView->repository(); }

// Feeding the same repository back in rebuilds the tree from its present contents; without a
// repository nothing happens.
void CLVirtualModelForm::reload()
{
    if (CLProtoModelRepository* rep = repository())
        addRepository(rep);
}

void CLVirtualModelForm::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    event->accept();
}
