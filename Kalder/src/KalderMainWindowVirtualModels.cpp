// The editors of the open model type repository's virtual model types and model messages.
#include "KalderMainWindow.h"

#include "ModelMessagesForm.h"
#include "VirtualModelForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>


CLVirtualModelForm* CLKalderMainWindow::showVirtualModelEditor()
{
    if (auto* open = static_cast<CLVirtualModelForm*>(firstSubWindowOf(CLVirtualModelForm::staticMetaObject))) {
        open->showNormal();
        return open;
    }
    auto* form = new CLVirtualModelForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    connect(form, SIGNAL(pleaseUpdateVirtualModelInformation()), this,
            SLOT(updateVirtualModelInformationInModelTypeEditors()), Qt::UniqueConnection);
    MdiArea->addSubWindow(form);
    form->show();
    return form;
}

CLModelMessagesForm* CLKalderMainWindow::showModelMessagesEditor()
{
    if (auto* open = static_cast<CLModelMessagesForm*>(firstSubWindowOf(CLModelMessagesForm::staticMetaObject))) {
        open->showNormal();
        return open;
    }
    auto* form = new CLModelMessagesForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    MdiArea->addSubWindow(form);
    form->show();
    return form;
}

void CLKalderMainWindow::editVirtualModelTypes()
{
    if (!modelTypeRepositoryIsOpen(
            tr("<html>To edit the virtual model types you need to open a model type repository first.</html>")))
        return;
    showVirtualModelEditor()->addRepository(ModRep);
}

void CLKalderMainWindow::editModelMessages()
{
    if (!modelTypeRepositoryIsOpen(
            tr("<html>To edit the model messages you need to open a model type repository first.</html>")))
        return;
    showModelMessagesEditor()->addRepository(ModRep, "");
}

void CLKalderMainWindow::updateVirtualModelInformationInModelTypeEditors()
{
    // The model type forms are reached through their slot's name, so this file needs nothing of
    // their class.
    if (!MdiArea)
        return;
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (w->metaObject()->indexOfSlot("fillVirtualModelTypeComboBox()") >= 0)
            QMetaObject::invokeMethod(w, "fillVirtualModelTypeComboBox", Qt::DirectConnection);
}

void CLKalderMainWindow::updateVirtualModelTypeEditor()
{
    if (!MdiArea)
        return;
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* form = qobject_cast<CLVirtualModelForm*>(w))
            form->reload();
}
