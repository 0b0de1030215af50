// The model type commands of the model type list and the routing of model type forms: at most
// one form per model type, found again by its model type's name.
#include "KalderMainWindow.h"

#include "FilePathAuxiliaryFunctions.h"
#include "ModelKalderForm.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNot.h"
#include "stringConstants.h"

#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <memory>

using namespace QOrvaneNamespace;

// Carries out the commands of the model type list on ModRep and then brings forms and list in line
// with it. New and cloned model types go through addModelTypeAndShowIt, which stores the model and
// opens a form by way of openModelTypeForm and createModelTypeEditor. A form can ask for another
// model type by a signal that ends in showProtoModel. Forms show models that ModRep holds, so a
// form has to go before its model is removed. The list is known only as a QWidget, and its
// operations are called by name.
CLModelKalderForm* CLKalderMainWindow::createModelTypeEditor()
{
    CLModelKalderForm* form = new CLModelKalderForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    connect(form, SIGNAL(invalidMemo(const QString&)), statusBar(), SLOT(showMessage(const QString&)),
            Qt::UniqueConnection);
    connect(form, SIGNAL(spinboxFormatUpdated(QWidget*)), this, SLOT(onDoubleSpinboxFormatUpdated(QWidget*)),
            Qt::UniqueConnection);
    connect(form, SIGNAL(pleaseShowModelType(std::string)), this, SLOT(showProtoModel(std::string)),
            Qt::UniqueConnection);
    connect(form, SIGNAL(pleaseUpdateVirtualModelTypeEditor()), this, SLOT(updateVirtualModelTypeEditor()),
            Qt::UniqueConnection);
    connect(form, SIGNAL(pleaseUpdateOutDatedInformation(std::string, bool)), this,
            SLOT(updateOutDatedInformation(std::string, bool)), Qt::UniqueConnection);
    MdiArea->addSubWindow(form);
    form->show();
    return form;
}

CLModelKalderForm* CLKalderMainWindow::modelTypeForm(const std::string& name) const
{
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        CLModelKalderForm* form = qobject_cast<CLModelKalderForm*>(w);
        // A form that has no model yet is passed over. The comparison uses the model's present
        // name, so after a rename only the new name finds the form.
        if (form && form->definedProtoModel() && form->definedProtoModel()->name() == name)
            return form;
    }
    return nullptr;
}

// Expects the repository's own object, because the model handed to addModelType is freed soon
// after. It does not look for an existing form: callers either have searched with modelTypeForm or
// have just stored the model.
CLModelKalderForm* CLKalderMainWindow::openModelTypeForm(CLProtoModel* model)
{
    CLModelKalderForm* form = createModelTypeEditor();
    form->addRepositoryModel(ModRep, model, MStatRep);
    form->show();
    return form;
}

// Takes ownership of model whatever the result, so the caller must not touch it afterwards. ModRep
// has to be open; the callers check that.
bool CLKalderMainWindow::addModelTypeAndShowIt(CLProtoModel* model)
{
    std::unique_ptr<CLProtoModel> owned(model);
    if (ModRep->addModelType(owned.get()) != OrvaneNamespace::ewOk)
        return false;
    // The stored object is looked up by name while owned still exists to supply the name. The form
    // then gets this object and not the one freed on the next line.
    CLProtoModel* stored = ModRep->modelType(owned->name());
    owned.reset();
    if (stored)
        openModelTypeForm(stored);
    Q_EMIT modelTypesMayBeChanged();
    return true;
}

QWidget* CLKalderMainWindow::modelTypeList() const
{
    return ModelTypeChoiceWindow ? ModelTypeChoiceWindow->widget() : nullptr;
}

namespace {

// The model type list is reached through its meta-object, so that the window needs no more of it
// than the operation's name.
void callList(QWidget* list, const char* signature, const char* method, const std::string& name)
{
    // The signature is looked up in the form Qt normalises it to, without blanks, while
    // invokeMethod wants the bare name. A list without the method is passed over quietly. The
    // direct connection runs the method within this call, so the list is up to date on return.
    if (list && list->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(list, method, Qt::DirectConnection, Q_ARG(std::string, name));
}

} // namespace

void CLKalderMainWindow::showProtoModel(std::string thisOne)
{
    if (!ModRep || !ModRep->areThereModelTypes())
        return;
    // An open form is brought back, even from its minimised state, and no second one is made for
    // the same model type.
    if (CLModelKalderForm* form = modelTypeForm(thisOne)) {
        form->showNormal();
        return;
    }
    if (CLProtoModel* model = ModRep->modelType(thisOne))
        openModelTypeForm(model);
}

void CLKalderMainWindow::addNewProtoModel()
{
    if (!ModRep)
        return;
    // New and cloned model types share this counter. It is stepped once a name was taken, so the
    // next search does not start from the same number.
    const std::string name = ModRep->giveAutomaticModelTypeName(&ModelTypeCounter);
    // root stays owned here and is freed on return, so the model has to take a copy of it.
    std::unique_ptr<CLProtoPhysObjNot> root(new CLProtoPhysObjNot());
    root->setName("scheme");
    CLProtoModel* model = new CLProtoModel(root.get(), name);
    ++ModelTypeCounter;
    addModelTypeAndShowIt(model);
}

void CLKalderMainWindow::cloneProtoModel(std::string ThisOne)
{
    if (ModRep) {
        const CLProtoModel* source = ModRep->modelType(ThisOne);
        if (!source)
            return;
        const std::string name = ModRep->giveAutomaticModelTypeName(&ModelTypeCounter);
        CLProtoModel* copy = new CLProtoModel();
        copy->copyProtoModel(*source);
        // The new name is set after copying, since the copy may bring the source's name with it.
        copy->setName(name);
        ++ModelTypeCounter;
        addModelTypeAndShowIt(copy);
    }
    fillModelTypeChoiceWind();
}

// Writes one model type to a file of its own, which fProtoModelOpen can import again. The
// repository's recorded file and the window title are not changed by it.
void CLKalderMainWindow::saveProtoModel(std::string thisOne)
{
    if (!ModRep)
        return;
    const CLProtoModel* model = ModRep->modelType(thisOne);
    if (!model)
        return;
    const QString path = askUserSaveFileNamePath(this, tr("Please give a name for the model type file."),
                                                 fromStdString(InitialDirectory), "model type file (*.mdt)", ".mdt");
    if (path.isEmpty())
        return;
    if (!isFilePathOk(this, path, "", "", true, ""))
        return;
    if (!saveFileTellingWhy(path, [model](std::ostream& out) { return model->save(out); }))
        QMessageBox::warning(this, tr("%1").arg(QApplication::applicationName()),
                             tr("<html>File could not be saved.</html>>"), QMessageBox::Ok);
}

void CLKalderMainWindow::closeProtoModelWindow(std::string thisOne)
{
    if (!ModRep || !ModRep->areThereModelTypes())
        return;
    if (CLModelKalderForm* form = modelTypeForm(thisOne)) {
        // Deleted at once: the model type it shows is about to go.
        form->close();
        // With WA_DeleteOnClose, close() merely schedules the deletion for later. Deleting here
        // takes effect before the model is removed, and Qt drops the scheduled deletion together
        // with the object.
        delete form;
    }
}

void CLKalderMainWindow::removeProtoModel(std::string thisOne)
{
    // The form is closed first because its model is freed by the removal. It stays closed even if
    // the repository then refuses to remove the model type.
    closeProtoModelWindow(thisOne);
    if (ModRep && ModRep->removeModelType(thisOne) == OrvaneNamespace::ewOk) {
        refreshModelTypeWindowsAfterModelTypeRemoval();
        // The list loses its entry only after the repository has agreed, so the two stay in step.
        callList(modelTypeList(), "fRemoveModelType(std::string)", "fRemoveModelType", thisOne);
    }
    // Stands outside the condition so that the list can be used again after a refused removal too.
    if (QWidget* list = modelTypeList())
        list->setEnabled(true);
}

void CLKalderMainWindow::changeModelTypeName(std::string oldname, std::string newname)
{
    // A refused name leaves forms and list untouched. After a successful rename the open forms are
    // refreshed and keep their models.
    if (!ModRep || ModRep->renameModelType(oldname, newname) != OrvaneNamespace::ewOk)
        return;
    refreshModelTypeWindowsAfterModelNameChange();
    if (QWidget* list = modelTypeList())
        list->setEnabled(true);
}

// Goes through all model type forms, not only that of the renamed one, because the others may show
// its name too. The removal counterpart below passes true instead of false and leaves the forms'
// own names alone.
void CLKalderMainWindow::refreshModelTypeWindowsAfterModelNameChange()
{
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (CLModelKalderForm* form = qobject_cast<CLModelKalderForm*>(w)) {
            form->refreshName();
            form->refreshModelNames(false);
        }
}

void CLKalderMainWindow::refreshModelTypeWindowsAfterModelTypeRemoval()
{
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (CLModelKalderForm* form = qobject_cast<CLModelKalderForm*>(w))
            form->refreshModelNames(true);
}

void CLKalderMainWindow::groupModelTypes(std::list<std::string>* Li)
{
    // The list is ours whatever happens with it.
    std::unique_ptr<std::list<std::string>> owned(Li);
    // The first entry is the group's name and the rest are its members, so fewer than two entries
    // name no member. The size is checked before front() is used.
    if (!ModRep || !owned || owned->size() < 2)
        return;
    std::string group = owned->front();
    owned->pop_front();
    // {"", "m1", "m2"} puts m1 and m2 into group "A"; {"G", "m1"} puts m1 into group "G".
    if (group.empty())
        group = "A";
    ModRep->addModelTypeGroup(group, *owned);
    fillModelTypeChoiceWind();
}

void CLKalderMainWindow::addModelTypeToGroup(std::string thisModel, std::string toThisOne)
{
    if (!ModRep)
        return;
    // The same operation as in groupModelTypes, with a list of one member.
    ModRep->addModelTypeGroup(toThisOne, {thisModel});
    fillModelTypeChoiceWind();
}

void CLKalderMainWindow::removeModelTypeFromGroup(std::string thisModel, std::string fromThisOne)
{
    if (!ModRep)
        return;
    ModRep->removeFromModelTypeGroup(fromThisOne, {thisModel});
    fillModelTypeChoiceWind();
}

void CLKalderMainWindow::ungroupModelTypes(std::string thisOne)
{
    if (!ModRep)
        return;
    ModRep->removeModelTypeGroup(thisOne);
    fillModelTypeChoiceWind();
}

void CLKalderMainWindow::renameModelTypeGroup(std::string a, std::string b)
{
    if (!ModRep)
        return;
    ModRep->changeModelTypeGroupName(a, b);
    fillModelTypeChoiceWind();
}

void CLKalderMainWindow::changeMainModelState(std::string thisOne, bool b)
{
    if (!ModRep)
        return;
    if (b)
        ModRep->letBeMainModelType(thisOne);
    else
        ModRep->letNotBeMainModelType(thisOne);
}

void CLKalderMainWindow::changeOutDatedModelState(std::string thisOne, bool b)
{
    if (!ModRep)
        return;
    ModRep->setAsOutDatedModelType(thisOne, b);
    if (!ModRep->areThereModelTypes())
        return;
    // Only a form that is already open is refreshed; none is opened for the change.
    if (CLModelKalderForm* form = modelTypeForm(thisOne))
        form->fillMiscellaneous();
}

// The opposite direction to changeOutDatedModelState: a form's signal arrives here and is passed
// on to the list, while ModRep is not touched. The signature has no blank after the comma, as Qt
// stores it.
void CLKalderMainWindow::updateOutDatedInformation(std::string ThisOne, bool on)
{
    QWidget* list = modelTypeList();
    if (list && list->metaObject()->indexOfMethod("updateOutDatedInformation(std::string,bool)") >= 0)
        QMetaObject::invokeMethod(list, "updateOutDatedInformation", Qt::DirectConnection,
                                  Q_ARG(std::string, ThisOne), Q_ARG(bool, on));
}
