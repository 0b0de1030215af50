// The main window's repository-level commands: the repository wizard, the inventory form, the
// single forms of the open model type repository, the unit preferences and the generated source files.
#include "KalderMainWindow.h"

#include "ErrorWarning.h"
#include "JsonFile.h"
#include "ProtoModelRepository.h"
#include "RepositoryInventory.h"
#include "RepositoryInventoryForm.h"
#include "RepositoryPlotTypeForm.h"
#include "RepositoryWizard.h"
#include "UnitPreferences.h"
#include "UnitPreferencesDialog.h"
#include "stringConstants.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

#include <memory>

using namespace QOrvaneNamespace;

// Runs the repository-level commands: the wizard, the inventory, plot type and unit preference
// editors, and the writing of generated sources. The inventory and plot type forms exist once at
// most: their show methods ask firstSubWindowOf for an open one before making another. Commands
// that work on ModRep first pass modelTypeRepositoryIsOpen, which tells the user when there is
// none. Inventory changes are saved on a signal from the form, which then learns the outcome.
// firstSubWindowOf follows each window's superClass() chain, so a window of a derived class
// matches as well.
QMdiSubWindow* CLKalderMainWindow::firstSubWindowOf(const QMetaObject& formClass) const
{
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
            if (m == &formClass)
                return w;
    return nullptr;
}

bool CLKalderMainWindow::modelTypeRepositoryIsOpen(const QString& warningText)
{
    if (ModRep)
        return true;
    QMessageBox::warning(this, tr("%1").arg(QApplication::applicationName()), warningText, QMessageBox::Ok);
    return false;
}

// Never returns null, so a caller can use the result at once. A new form has no inventory yet;
// editRepositories sets it.
CLRepositoryInventoryForm* CLKalderMainWindow::showRepositoryInventory()
{
    if (auto* open = qobject_cast<CLRepositoryInventoryForm*>(
            firstSubWindowOf(CLRepositoryInventoryForm::staticMetaObject))) {
        open->showNormal();
        return open;
    }
    CLRepositoryInventoryForm* form = new CLRepositoryInventoryForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    // The form is the sender, so the captured pointer is valid whenever the lambda runs. It has to
    // be told of success and failure alike, because it cannot see the result of saveInventory
    // itself.
    connect(form, &CLRepositoryInventoryForm::pleaseSaveInventoryChanges, this, [this, form] {
        if (saveInventory())
            form->inventoryWasSaved();
        else
            form->inventoryWasNotSaved();
    });
    MdiArea->addSubWindow(form);
    form->show();
    return form;
}

bool CLKalderMainWindow::saveInventory()
{
    // Without an inventory the result is false and no message appears.
    if (!Inventory)
        return false;
    const std::string file = inventoryFile();
    std::string error;
    // Unlike saveFileTellingWhy, this does not ask whether the file was already replaced, so all
    // failures get the same text.
    if (OrvaneNamespace::saveFileAtomically(file, [this](std::ostream& out) { return Inventory->save(out); }, &error))
        return true;
    QMessageBox::warning(this, tr("%1").arg(QApplication::applicationName()),
                         tr("<html>The file <i>%1</i> could not be written: %2</html>")
                             .arg(fromStdString(file).toHtmlEscaped(), fromStdString(error).toHtmlEscaped()),
                         QMessageBox::Ok);
    return false;
}

void CLKalderMainWindow::editRepositories()
{
    showRepositoryInventory()->setInventory(Inventory, fromStdString(InitialDirectory));
}

CLRepositoryPlotTypeForm* CLKalderMainWindow::showRepositoryPlotTypesEditor()
{
    if (auto* open = qobject_cast<CLRepositoryPlotTypeForm*>(
            firstSubWindowOf(CLRepositoryPlotTypeForm::staticMetaObject))) {
        open->showNormal();
        return open;
    }
    auto* form = new CLRepositoryPlotTypeForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    MdiArea->addSubWindow(form);
    form->show();
    return form;
}

void CLKalderMainWindow::editRepositoryPlotTypes()
{
    if (!modelTypeRepositoryIsOpen(tr("<html>To edit the model type repository plot types you need to open a "
                                      "model type repository first.</html>")))
        return;
    showRepositoryPlotTypesEditor()->addRepository(ModRep, "");
}

void CLKalderMainWindow::fileNewRepository()
{
    if (!Inventory)
        return;
    // Every open repository is offered for saving and closed first.
    if (!checkAllRepositoriesBeforeOpening(tr("model type")))
        return;
    // Comes after the check, so that a cancelled question leaves the actions as they were.
    setActionStateForNewRepository();
    CLRepositoryWizard* wizard = new CLRepositoryWizard(this);
    // Each New Repository makes a wizard of its own; a finished one is not kept.
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    wizard->setInventory(Inventory, fromStdString(InitialDirectory));
    connect(wizard, &QWizard::accepted, this, [this] {
        // The inventory file now holds what the inventory form shows: its Cancel must not go
        // back behind what was written.
        if (auto* form = qobject_cast<CLRepositoryInventoryForm*>(
                firstSubWindowOf(CLRepositoryInventoryForm::staticMetaObject)))
            form->inventoryWasSaved();
    });
    wizard->show();
    // show() does not wait, so this goes out while the wizard is still open. It announces that the
    // former model types are gone, not that new ones exist.
    emit modelTypesMayBeChanged();
}

void CLKalderMainWindow::generateSourceFiles()
{
    if (!modelTypeRepositoryIsOpen(tr("<html>To create the generated files for a  model type repository you need "
                                      "to open a model type repository first.</html>")))
        return;
    ModRep->collectAndOrderTypeNames();
    if (!Inventory)
        return;
    const QString title = tr("%1").arg(QApplication::applicationName());
    const QString repositoryName = fromStdString(ModRep->name()).toHtmlEscaped();
    // The reason is inserted as HTML, so each caller escapes the paths it puts into it. The
    // repository name was escaped above.
    auto refuse = [&](const QString& reason) {
        QMessageBox::warning(this, title,
                             tr("<html>No generated files were written for <b>%1</b>: %2</html>")
                                 .arg(repositoryName, reason),
                             QMessageBox::Ok);
    };
    // The sources go into the repository's own folder, which must lie in the repositories folder.
    const QString repositoriesFolder = QFileInfo(fromStdString(InitialDirectory)).canonicalFilePath();
    // canonicalFilePath() resolves links and "..", so that the two folders can be compared as text
    // below. It returns an empty string for a path that does not exist.
    const QString repositoryFile = fromStdString(InitialDirectory + ModRep->pathAndFileName());
    // Only the folder has to exist for this, not the repository file itself.
    const QString folder = QFileInfo(QFileInfo(repositoryFile).absolutePath()).canonicalFilePath();
    if (repositoriesFolder.isEmpty() || folder.isEmpty()) {
        refuse(tr("the folder of <i>%1</i> does not exist.").arg(repositoryFile.toHtmlEscaped()));
        return;
    }
    // The added slash makes this a test for whole folder names. With "/data/rep" as the
    // repositories folder, "/data/rep/pump" passes, while "/data/rep2/pump" is refused.
    // "/data/rep" itself is refused too, so a repository needs a subfolder of its own.
    if (!folder.startsWith(repositoriesFolder + QLatin1Char('/'))) {
        refuse(tr("<i>%1</i> does not lie in a folder of its own inside the repositories folder <i>%2</i>.")
                   .arg(repositoryFile.toHtmlEscaped(), repositoriesFolder.toHtmlEscaped()));
        return;
    }
    // Splits the folder for the generator: "/data/rep/pump" gives the name "pump" and the base
    // "/data/rep".
    const QFileInfo folderInfo(folder);
    const QString folderName = folderInfo.fileName();
    const QString base = folderInfo.path();
    // Appended without a separator, both in the call below and in target, so it has to start with
    // its own slash.
    const std::string sub = CLProtoModelRepository::generatedSubFolder();
    const OrvaneNamespace::EnErrorWarning result =
        ModRep->generateTypIdeFiles(toUtf8StdString(base), toUtf8StdString(folderName) + sub);
    // Told apart from the other failures because the user can cure it by renaming the repository
    // or its folder. Any other result but ewOk is reported as a writing problem.
    if (result == OrvaneNamespace::ewIllegalName) {
        refuse(tr("the repository name or the folder name <i>%1</i> cannot name generated source files.")
                   .arg(folderName.toHtmlEscaped()));
        return;
    }
    const QString target = folder + fromStdString(sub);
    if (result != OrvaneNamespace::ewOk) {
        refuse(tr("the folder <i>%1</i> or a file in it could not be written.").arg(target.toHtmlEscaped()));
        return;
    }
    QMessageBox::information(this, title,
                             tr("<html>Generated source files of <b>%1</b>: %2 written to <i>%3</i>.</html>")
                                 .arg(repositoryName, QString::number(1), target.toHtmlEscaped()),
                             QMessageBox::Ok);
}

// Edit Unit Preferences: the default unit preferences of the open model type repository.
void CLKalderMainWindow::editUnitPreferences()
{
    if (!modelTypeRepositoryIsOpen(
            tr("<html>To edit the unit preferences you need to open a model type repository first.</html>")))
        return;
    // The preferences generated from the repository are the starting point when none are stored,
    // and the dialog gets them in either case.
    const auto builtIn = std::make_unique<CLUnitPreferences>();
    ModRep->generateInternalUnitPreferences(builtIn.get());
    // The dialog works on a copy, so the repository keeps its stored preferences until the dialog
    // is accepted.
    const auto edited = std::make_unique<CLUnitPreferences>();
    if (const CLUnitPreferences* stored = ModRep->defaultUnitPreferences())
        *edited = *stored;
    else
        *edited = *builtIn;

    // Created after edited and builtIn and therefore destroyed before them, so the pointers it is
    // given stay valid as long as it lives. It has no parent; the unique_ptr frees it.
    const auto dialog = std::make_unique<CLUnitPreferencesDialog>(true, nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    // addPreferences shows the dialog already; exec() cannot make a shown window modal any more.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->addPreferences(edited.get(), edited.get(), builtIn.get(), true);
    // Cancel stores nothing, nor does an accepted dialog that has no preferences to give.
    if (dialog->exec() == QDialog::Accepted && dialog->preferences())
        ModRep->setDefaultUnitPreferences(dialog->preferences());
}
