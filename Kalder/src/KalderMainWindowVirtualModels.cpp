// The editors of the open model type repository's virtual model types and model messages.
#include "KalderMainWindow.h"

#include "ModelMessagesForm.h"
#include "VirtualModelForm.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

namespace {

// The one open form of its class, brought back to its normal size; null when there is none.
template <class Form>
Form* findSingleForm(QMdiArea* area)
{
    if (!area)
        return nullptr;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* form = qobject_cast<Form*>(w)) {
            form->showNormal();
            return form;
        }
    }
    return nullptr;
}

template <class Form>
Form* addSingleForm(QMdiArea* area, Form* form)
{
    area->addSubWindow(form);
    form->show();
    return form;
}

// Without an open model type repository the command only warns; answers whether it did.
bool warnedWithoutRepository(QWidget* window, const CLProtoModelRepository* rep, const QString& text)
{
    if (rep)
        return false;
    QMessageBox::warning(window, QStringLiteral("%1").arg(QApplication::applicationName()), text, QMessageBox::Ok);
    return true;
}

} // namespace

CLVirtualModelForm* CLKalderMainWindow::showVirtualModelEditor()
{
    if (CLVirtualModelForm* form = findSingleForm<CLVirtualModelForm>(MdiArea))
        return form;
    auto* form = new CLVirtualModelForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    connect(form, SIGNAL(pleaseUpdateVirtualModelInformation()), this,
            SLOT(updateVirtualModelInformationInModelTypeEditors()), Qt::UniqueConnection);
    return addSingleForm(MdiArea, form);
}

CLModelMessagesForm* CLKalderMainWindow::showModelMessagesEditor()
{
    if (CLModelMessagesForm* form = findSingleForm<CLModelMessagesForm>(MdiArea))
        return form;
    return addSingleForm(MdiArea, new CLModelMessagesForm(nullptr, nullptr, Qt::WA_DeleteOnClose));
}

void CLKalderMainWindow::editVirtualModelTypes()
{
    if (warnedWithoutRepository(this, ModRep,
                                tr("<html>To edit the virtual model types you need to open a model type repository "
                                   "first.</html>")))
        return;
    showVirtualModelEditor()->addRepository(ModRep);
}

void CLKalderMainWindow::editModelMessages()
{
    if (warnedWithoutRepository(this, ModRep,
                                tr("<html>To edit the model messages you need to open a model type repository "
                                   "first.</html>")))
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
