// Opening and saving the three kinds of repository, and importing model type files.
#include "KalderMainWindow.h"

#include "FilePathAuxiliaryFunctions.h"
#include "FitStatisticRepository.h"
#include "FitStatisticRepositoryForm.h"
#include "JsonFile.h"
#include "ModelKalderForm.h"
#include "NumericAuxiliary.h"
#include "ProtoModelRepository.h"
#include "RepositoryInventory.h"
#include "UnicodeUnits.h"
#include "UnitRepositoryForm.h"
#include "stringConstants.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QIcon>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <boost/nowide/fstream.hpp>
#include <memory>

using namespace QOrvaneNamespace;

namespace {

// Opens and saves model type, unit and statistic repositories and imports single model types into
// an open model type repository. Opening parses the file into a unique_ptr first, then offers the
// open repositories for saving and closes them, and only then puts the new object into a member
// pointer. Saving runs from a menu slot through saveAndReport to a procedure per kind, which fills
// a CLSaveKind for the common saveRepositoryOfKind. MUnitsRep and MStatRep are read along with
// ModRep and go with it, while EUnitsRep and EStatRep are the repositories opened on their own.
const char* const ModelTypeRepositoryFilter = "model type repository file (*.mrp) (*.mrp)";
const char* const UnitRepositoryFilter = "unit repository file (*.urp) (*.urp)";
const char* const StatisticRepositoryFilter = "statistic repository file (*.srp) (*.srp)";
const char* const ModelTypeFileFilter = "model type file (*.mdt) (*.mdt)";

QString messageTitle()
{
    return CLKalderMainWindow::tr("%1").arg(QApplication::applicationName());
}

// Reads a whole file into a new object of the kind; null (with the reason) when the file is damaged.
template <typename T, typename... Args>
std::unique_ptr<T> readRepositoryFile(const std::string& path, std::string* reason, Args&&... args)
{
    // The constructor of T does the parsing and leaves its complaint in readError(). The extra
    // arguments follow the stream, so that each kind can get what it depends on, such as the units
    // for the models.
    boost::nowide::ifstream in(path.c_str());
    std::unique_ptr<T> read(new T(in, std::forward<Args>(args)...));
    in.close();
    // The reason is written only on failure, so a caller may use one string for several reads in a
    // row, as fModelTypeRepositoryOpen does.
    if (!read->readError().empty()) {
        *reason = read->readError();
        read.reset();
    }
    return read;
}

} // namespace

void CLKalderMainWindow::setTitleToFile(const QString& file)
{
    setWindowTitle(fromStdString(PelmoraKdrProgName) + " - " + file);
}

// Returns true when the file can be read; the message box belongs to the false case. It serves the
// two files whose paths come from the inventory and not from a file dialog.
bool CLKalderMainWindow::reportIfFileIsNotReadable(const std::string& pathUtf8)
{
    const QString path = fromStdString(pathUtf8);
    const QFileInfo info(path);
    if (info.exists() && info.isFile() && info.isReadable())
        return true;
    // A folder at that path, or a file without read permission, exists and so gets the first text;
    // only a path with nothing behind it gets the second.
    const QString text = info.exists() ? tr("<html><i>%1</i> cannot be read.</html>")
                                       : tr("<html><i>%1</i> could not be found.</html>");
    QMessageBox::critical(this, messageTitle(), text.arg(path.toHtmlEscaped()), QMessageBox::Ok);
    return false;
}

void CLKalderMainWindow::reportDamagedFile(const QString& path, const std::string& reason)
{
    // Both values go into one arg() call, which fills the markers in a single pass: a "%2" inside
    // the path stays text. Both are escaped because the box shows HTML, where a "<" would start a
    // tag.
    QMessageBox::critical(this, messageTitle(),
                          tr("<html><i>%1</i> cannot be read.<br>%2</html>")
                              .arg(path.toHtmlEscaped(), fromStdString(reason).toHtmlEscaped()),
                          QMessageBox::Ok);
}

void CLKalderMainWindow::fileOpen()
{
    QString filters = QString(ModelTypeRepositoryFilter) + ";;" + UnitRepositoryFilter + ";;" +
                      StatisticRepositoryFilter;
    // A model type file is imported into the open repository, so its filter is offered only when
    // there is one.
    if (ModRep)
        filters += QString(";;") + ModelTypeFileFilter;
    QString chosenFilter;
    const QString file = QFileDialog::getOpenFileName(this, tr("Choose a file to  open."),
                                                      getRecentOpenRepositoryPath(QString()), filters, &chosenFilter);
    if (file.isEmpty())
        return;
    if (!isFileReadable(this, file))
        return;
    // The chosen filter decides the reader, not the file's extension. The comparison needs the
    // very strings joined with ";;" above, so a filter text must be changed in its constant only.
    if (chosenFilter == ModelTypeRepositoryFilter)
        fModelTypeRepositoryOpen(file);
    else if (chosenFilter == UnitRepositoryFilter)
        fUnitRepositoryOpen(file);
    else if (chosenFilter == StatisticRepositoryFilter)
        fStatisticRepositoryOpen(file);
    else if (chosenFilter == ModelTypeFileFilter)
        fProtoModelOpen(file);
}

// The checks run from left to right and the first refusal ends the chain; what an earlier check
// has closed stays closed. After a true result all five repository pointers are null, so an open
// that follows leaves no repository of another kind beside the new one.
bool CLKalderMainWindow::checkAllRepositoriesBeforeOpening(const QString& NewRepTypStr)
{
    return checkModRepBeforeOpeningARepository(NewRepTypStr) && checkUnitRepBeforeOpeningARepository(NewRepTypStr) &&
           checkStatisticRepBeforeOpeningARepository(NewRepTypStr);
}

// Asks whether to save the open repository and closes the forms when opening may go on. The save
// procedure is called with false, a plain save, which asks for a file name only while the
// repository has its default name. After true the caller is free to delete the repository; after
// false nothing has been closed here.
bool CLKalderMainWindow::offerToSaveBeforeOpening(const QString& question, int (CLKalderMainWindow::*save)(bool),
                                                  const QString& notSaved)
{
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, messageTitle(), question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                             QMessageBox::Yes);
    // Escape or closing the box counts as Cancel, so whatever is not Yes or No stops the opening.
    if (answer != QMessageBox::Yes && answer != QMessageBox::No)
        return false;
    // Any result but 0 stops the opening: 1 when the user cancelled the name dialog, 2 when the
    // save failed. With No the save is never called and the changes are given up.
    if (answer == QMessageBox::Yes && (this->*save)(false) != 0) {
        QMessageBox::warning(this, messageTitle(), notSaved, QMessageBox::Ok);
        return false;
    }
    // Every form goes before the repository it may show.
    closeAllForms();
    MdiArea->update();
    return true;
}

// Clears ModRep and the two repositories read with it. NewRepTypStr is the translated kind about
// to be opened and only completes the message. Without ModRep no question is asked, and the
// deletes at the end then meet null pointers or leftovers.
bool CLKalderMainWindow::checkModRepBeforeOpeningARepository(const QString& NewRepTypStr)
{
    if (ModRep) {
        if (!offerToSaveBeforeOpening(
                tr("<html>There is already an open model type repository. Do you want to save it?</html>"),
                &CLKalderMainWindow::saveCurrentModelTypeRepository,
                tr("<html>The model type repository has not been saved. New %1 repository has not been opened.</html>")
                    .arg(NewRepTypStr)))
            return false;
        // The models were read with a pointer to MUnitsRep, so ModRep is deleted before the units.
        // It is null before the list is filled again, so that the list cannot be built from a
        // deleted repository.
        delete ModRep;
        ModRep = nullptr;
        fillModelTypeChoiceWind();
    }
    // The repositories read with the model type repository go with it.
    delete MUnitsRep;
    MUnitsRep = nullptr;
    delete MStatRep;
    MStatRep = nullptr;
    return true;
}

bool CLKalderMainWindow::checkUnitRepBeforeOpeningARepository(const QString& NewRepTypStr)
{
    // No open unit repository means nothing to ask, and true lets the chain in
    // checkAllRepositoriesBeforeOpening go on.
    if (!EUnitsRep)
        return true;
    if (!offerToSaveBeforeOpening(
            tr("<html>There is already an open unit repository. Do you want to save it?</html>"),
            &CLKalderMainWindow::saveCurrentUnitRepository,
            tr("<html>The unit repository has not been saved. New %1 repository has not been opened.</html>")
                .arg(NewRepTypStr)))
        return false;
    // offerToSaveBeforeOpening has closed the forms by now, so no unit form is left with this
    // pointer.
    delete EUnitsRep;
    EUnitsRep = nullptr;
    return true;
}

bool CLKalderMainWindow::checkStatisticRepBeforeOpeningARepository(const QString& NewRepTypStr)
{
    if (!EStatRep)
        return true;
    if (!offerToSaveBeforeOpening(
            tr("<html>There is already an open statistic repository. Do you want to save it?</html>"),
            &CLKalderMainWindow::saveCurrentStatisticRepository,
            tr("<html>The statistic repository has not been saved. New %1 repository has not been opened.</html>")
                .arg(NewRepTypStr)))
        return false;
    delete EStatRep;
    EStatRep = nullptr;
    return true;
}

// Reads units, then statistics, then models, because the model reader takes the unit repository as
// an argument. The first failure is reported and ends the method, and the unique_ptrs free what
// was read so far.
void CLKalderMainWindow::fModelTypeRepositoryOpen(QString xFileName)
{
    // The inventory supplies the paths of the unit and statistic files, without which the models
    // cannot be read.
    if (!Inventory)
        return;
    // Everything is read before anything open is closed: a missing or damaged file leaves the
    // open repositories as they are.
    const std::string unitPath = InitialDirectory + Inventory->unitRepositoryFilePathOfDefaultMRP();
    const std::string statPath = InitialDirectory + Inventory->fitStatisticRepositoryFilePathOfDefaultMRP();
    // Both files are looked at before either is parsed. The || stops at the first unreadable one,
    // so the user sees one message at most.
    if (!reportIfFileIsNotReadable(unitPath) || !reportIfFileIsNotReadable(statPath))
        return;
    std::string reason;
    std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> units =
        readRepositoryFile<CLProtoUnitPUGroupRepositoryUnicoded>(unitPath, &reason);
    if (!units) {
        reportDamagedFile(fromStdString(unitPath), reason);
        return;
    }
    std::unique_ptr<CLFitStatisticRepository> stats =
        readRepositoryFile<CLFitStatisticRepository>(statPath, &reason, InitialDirectory);
    if (!stats) {
        reportDamagedFile(fromStdString(statPath), reason);
        return;
    }
    const std::string path = toUtf8StdString(xFileName);
    // The models get a plain pointer while units remains the owner, so the unit repository has to
    // outlive them.
    std::unique_ptr<CLProtoModelRepository> models =
        readRepositoryFile<CLProtoModelRepository>(path, &reason, absolutePath(InitialDirectory), units.get());
    if (!models) {
        reportDamagedFile(xFileName, reason);
        return;
    }
    // This is the last point where opening can stop. On return the locals are destroyed in reverse
    // order, models first, so they go before the units they were read with.
    if (!checkAllRepositoriesBeforeOpening(tr("model type")))
        return;
    // The check has left these members null, so no repository is lost by the assignments.
    // release() passes on the same objects, which keeps the unit pointer given to the models
    // valid; from here on the window must delete them.
    MUnitsRep = units.release();
    MStatRep = stats.release();
    ModRep = models.release();
    // Save writes back to the file that was opened.
    ModRep->RepositoryPathAndFileName = path;
    addToRecentOpenRepositoryFiles(xFileName);
    fillModelTypeChoiceWind();
    setTitleToFile(QFileInfo(xFileName).fileName());
    Q_EMIT modelTypesMayBeChanged();
}

// Opens a unit repository for editing, in a form of its own. The same order holds as for model
// types: read, report damage, ask about the open repositories, and only then take over the new
// one.
void CLKalderMainWindow::fUnitRepositoryOpen(QString xFileName)
{
    const std::string path = toUtf8StdString(xFileName);
    std::string reason;
    std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> units =
        readRepositoryFile<CLProtoUnitPUGroupRepositoryUnicoded>(path, &reason);
    if (!units) {
        reportDamagedFile(xFileName, reason);
        return;
    }
    if (!checkAllRepositoriesBeforeOpening(tr("unit")))
        return;
    EUnitsRep = units.release();
    // The path of a unit repository is kept in the window, not in the repository object as for the
    // other two kinds. saveCurrentUnitRepository writes back to this path.
    CurrentOpenUnitRepositoryFilePath = path;
    addToRecentOpenUnitRepositoryFiles(xFileName);
    setTitleToFile(QFileInfo(xFileName).canonicalFilePath());

    // The form deletes itself on closing, so its pointer is not stored in a member; later code
    // looks for it among the sub-windows. The repository stays with the window as EUnitsRep.
    CLUnitRepositoryForm* form = new CLUnitRepositoryForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    // SIGNAL and SLOT names are matched at run time. Renaming one of them still compiles, but the
    // connection is then not made.
    connect(form, SIGNAL(invalidMemo(const QString&)), statusBar(), SLOT(showMessage(const QString&)),
            Qt::UniqueConnection);
    connect(form, SIGNAL(spinboxFormatUpdated(QWidget*)), this, SLOT(onDoubleSpinboxFormatUpdated(QWidget*)),
            Qt::UniqueConnection);
    MdiArea->addSubWindow(form);
    form->setRepository(EUnitsRep);
    form->refreshName(QFileInfo(xFileName).fileName());
    form->show();
    Q_EMIT unitsMayBeChanged();
}

// Works as fUnitRepositoryOpen does, except that the reader also needs InitialDirectory and the
// path is recorded in the repository itself.
void CLKalderMainWindow::fStatisticRepositoryOpen(QString xFileName)
{
    const std::string path = toUtf8StdString(xFileName);
    std::string reason;
    std::unique_ptr<CLFitStatisticRepository> stats =
        readRepositoryFile<CLFitStatisticRepository>(path, &reason, InitialDirectory);
    if (!stats) {
        reportDamagedFile(xFileName, reason);
        return;
    }
    if (!checkAllRepositoriesBeforeOpening(tr("statistic")))
        return;
    // This is the statistic repository opened for editing. MStatRep, the one read with the model
    // types, was deleted by the check.
    EStatRep = stats.release();
    // Save writes back to the file that was opened.
    EStatRep->RepositoryPathAndFileName = path;
    addToRecentOpenStatisticRepositoryFiles(xFileName);
    setTitleToFile(QFileInfo(xFileName).canonicalFilePath());

    CLFitStatisticRepositoryForm* form = new CLFitStatisticRepositoryForm(nullptr, nullptr, Qt::WA_DeleteOnClose);
    connect(form, SIGNAL(invalidMemo(const QString&)), statusBar(), SLOT(showMessage(const QString&)),
            Qt::UniqueConnection);
    connect(form, SIGNAL(spinboxFormatUpdated(QWidget*)), this, SLOT(onDoubleSpinboxFormatUpdated(QWidget*)),
            Qt::UniqueConnection);
    MdiArea->addSubWindow(form);
    form->addRepository(EStatRep);
    form->refreshName();
    form->show();
    Q_EMIT statisticsMayBeChanged();
}

void CLKalderMainWindow::fProtoModelOpen(QString xFileName)
{
    // fileOpen offers model type files only with an open repository, but a call from elsewhere
    // must not get further without one.
    if (!ModRep)
        return;
    const std::string path = toUtf8StdString(xFileName);
    std::string reason;
    std::unique_ptr<CLProtoModel> model = readRepositoryFile<CLProtoModel>(path, &reason, ModRep);
    if (!model) {
        reportDamagedFile(xFileName, reason);
        return;
    }
    // Kept apart because setName changes the model's name: each try below starts from the name in
    // the file, so the suffixes do not pile up.
    const std::string readName = model->name();
    OrvaneNamespace::EnErrorWarning answer = ModRep->addModelType(model.get());
    // A taken name gets a suffix until the repository accepts it: "pump" is tried as "pump_Loaded"
    // (n is 0), then "pump_Loaded1", then "pump_Loaded2". Any other answer ends the loop, be it
    // success or a refused name.
    for (long n = 0; answer == OrvaneNamespace::ewThereIsAlreadySuchAProtoModel; ++n) {
        model->setName(readName + "_Loaded" + (n == 0 ? std::string() : OrvaneNamespace::ConvLongToString(n)));
        answer = ModRep->addModelType(model.get());
    }
    // The read name is legal, so only the length of a "_Loaded" name can be refused.
    if (answer == OrvaneNamespace::ewIllegalName)
        QMessageBox::warning(this, messageTitle(),
                             tr("<html>The model type <b>%1</b> was not imported: the repository has a model type "
                                "of that name, and the name followed by \"_Loaded\" would be longer than the %2 "
                                "bytes a name may have.</html>")
                                 .arg(shortenedForDisplay(fromStdString(readName)).toHtmlEscaped())
                                 .arg(OrvaneNamespace::csMaxNameLength),
                             QMessageBox::Ok);
    // The repository's own object is fetched by the final name, which may be a "_Loaded" one,
    // while model still exists to give it. The form must show stored, because model is freed on
    // the next line.
    CLProtoModel* stored = ModRep->modelType(model->name());
    model.reset();
    // A refused model type gets no form.
    if (answer == OrvaneNamespace::ewOk && stored)
        openModelTypeForm(stored);
    Q_EMIT modelTypesMayBeChanged();
}

// Returns the oldest statistic form, or null when none is open. The cast works on the sub-window
// itself, not on a widget inside it, so the form has to be a QMdiSubWindow.
CLFitStatisticRepositoryForm* CLKalderMainWindow::fitStatisticRepositoryForm() const
{
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (CLFitStatisticRepositoryForm* form = qobject_cast<CLFitStatisticRepositoryForm*>(w))
            return form;
    return nullptr;
}

// What differs between the save procedures of the three kinds.
struct CLSaveKind {
    // Points at the string that holds the current file, in the repository or in the window. A
    // successful save overwrites it in place, so its owner has to live through the whole save.
    std::string* RecordedFile;
    QString Folder;
    // Callers mark the text with QT_TR_NOOP; it is translated by tr() only when the dialog is
    // about to open.
    const char* Caption;
    const char* Filter;
    const char* Extension;
    // After a save under a chosen name the window title shows the whole path if true, the bare
    // file name if false.
    bool TitleIsPath;
    // Switches on the isLongEnoughUnitRepositoryName check, which only the unit kind asks for.
    bool NeedsLongName;
    // Gets the output stream from saveFileAtomically and returns false when writing failed.
    std::function<bool(std::ostream&)> Writer;
    // Runs after a successful write with the recorded file.
    std::function<void(const QString&)> Saved;
};

namespace {

// A unit repository's file name must be longer than 4 characters, counting runs of blanks as one.
bool isLongEnoughUnitRepositoryName(const QString& path)
{
    // ".urp" has 4 characters and is refused, "a.urp" has 5 and passes. simplified() also trims
    // both ends, so " .urp" counts as 4 and is refused as well.
    return QString::fromLatin1(QFileInfo(path).fileName().toLatin1()).simplified().length() > 4;
}

} // namespace

// Returns 0 when saved, 1 when the user cancelled the name dialog and 2 when the path was refused
// or the write failed. Callers depend on the difference: saveAndReport is silent on 1, while
// offerToSaveBeforeOpening stops on both 1 and 2.
int CLKalderMainWindow::saveRepositoryOfKind(const CLSaveKind& kind, bool isCalledBySaveAs)
{
    QString path = fromStdString(*kind.RecordedFile);
    // Stays empty on a plain save, which leaves the window title alone.
    QString title;
    // A repository that still has the default name has no file to write back to, so a plain save
    // asks for one, just as Save As does.
    if (isCalledBySaveAs || *kind.RecordedFile == DefaultRepositoryName) {
        path = askUserSaveFileNamePath(this, tr(kind.Caption), kind.Folder, kind.Filter, kind.Extension);
        if (path.isEmpty())
            return 1;
        if (!isFilePathOk(this, path, "", "", true, ""))
            return 2;
        if (kind.NeedsLongName && !isLongEnoughUnitRepositoryName(path))
            return 2;
        title = kind.TitleIsPath ? path : QFileInfo(path).fileName();
    } else if (!QFileInfo(path).isWritable()) {
        // A recorded file that was deleted or moved since also ends here, because isWritable() is
        // false for a file that does not exist. Saving under a chosen name does not pass through
        // this check.
        QMessageBox::warning(this, messageTitle(),
                             tr("<html>You do not have the right to write the file %1.</html>").arg(path.toHtmlEscaped()),
                             QMessageBox::Ok);
        return 2;
    }
    // Only a written file becomes the recorded one.
    if (!saveFileTellingWhy(path, kind.Writer))
        return 2;
    *kind.RecordedFile = toUtf8StdString(path);
    if (!title.isEmpty())
        setTitleToFile(title);
    // Runs last, so the handler already finds the new recorded file; the statistic form's
    // refreshName() is called without a name and relies on that.
    kind.Saved(path);
    return 0;
}

// Writes through saveFileAtomically and shows the reason when that fails. A file that was replaced
// but not flushed counts as a failure too, so saveRepositoryOfKind then returns 2 and keeps the
// old recorded path.
bool CLKalderMainWindow::saveFileTellingWhy(const QString& path, const std::function<bool(std::ostream&)>& write)
{
    std::string reason;
    bool replaced = false;
    if (OrvaneNamespace::saveFileAtomically(toUtf8StdString(path), write, &reason, &replaced))
        return true;
    // The path passed its checks, so the user learns here what went wrong (a full disk, say).
    // A replaced file whose folder could not be flushed holds the new data but may lose them in a crash.
    const QString text = replaced ? tr("<html>The file %1 may not be safe on the disk: %2.</html>")
                                  : tr("<html>The file %1 could not be written: %2.</html>");
    QMessageBox::warning(this, messageTitle(), text.arg(path.toHtmlEscaped(), fromStdString(reason).toHtmlEscaped()),
                         QMessageBox::Ok);
    return false;
}

int CLKalderMainWindow::saveCurrentModelTypeRepository(bool isCalledBySaveAs)
{
    // The result 2 makes saveAndReport tell the user that nothing was saved.
    if (!ModRep)
        return 2;
    CLProtoModelRepository* rep = ModRep;
    // The values follow the field order of CLSaveKind, and the two bools are TitleIsPath and
    // NeedsLongName. A new field in the middle of the struct shifts them in all three save
    // procedures. The captured pointer stays good because the writer runs before this method
    // returns.
    const CLSaveKind kind{&ModRep->RepositoryPathAndFileName,
                          getRecentOpenRepositoryPath(QString()),
                          QT_TR_NOOP("Please give a name for the repository."),
                          "model type repository file (*.mrp)",
                          ".mrp",
                          false,
                          false,
                          [rep](std::ostream& out) { return rep->save(out); },
                          [this](const QString& file) { addToRecentOpenRepositoryFiles(file); }};
    return saveRepositoryOfKind(kind, isCalledBySaveAs);
}

int CLKalderMainWindow::saveCurrentUnitRepository(bool isCalledBySaveAs)
{
    if (!EUnitsRep)
        return 2;
    CLProtoUnitPUGroupRepositoryUnicoded* rep = EUnitsRep;
    const CLSaveKind kind{&CurrentOpenUnitRepositoryFilePath,
                          getRecentOpenUnitRepositoryPath(QString()),
                          QT_TR_NOOP("Please give a name for unit repository."),
                          "unit repository file (*.urp)",
                          ".urp",
                          false,
                          true,
                          [rep](std::ostream& out) { return rep->saveTo(out); },
                          [this](const QString& file) {
                              // Updates all unit forms, not just the first. They are given the
                              // file name because the path lives in the window and not in the
                              // repository.
                              for (QMdiSubWindow* w : MdiArea->subWindowList())
                                  if (CLUnitRepositoryForm* form = qobject_cast<CLUnitRepositoryForm*>(w)) {
                                      form->setRepositoryChangedSinceTheLastSave(false);
                                      form->refreshName(QFileInfo(file).fileName());
                                  }
                              addToRecentOpenUnitRepositoryFiles(file);
                          }};
    return saveRepositoryOfKind(kind, isCalledBySaveAs);
}

int CLKalderMainWindow::saveCurrentStatisticRepository(bool isCalledBySaveAs)
{
    if (!EStatRep)
        return 2;
    CLFitStatisticRepository* rep = EStatRep;
    const CLSaveKind kind{&EStatRep->RepositoryPathAndFileName,
                          getRecentOpenStatisticRepositoryPath(QString()),
                          QT_TR_NOOP("Please give a name for the statistic repository."),
                          "statistic repository file (*.srp)",
                          ".srp",
                          true,
                          false,
                          [rep](std::ostream& out) { return rep->save(out); },
                          [this](const QString& file) {
                              // The form may have been closed while its repository stayed open;
                              // then only the recent files list is updated.
                              if (CLFitStatisticRepositoryForm* form = fitStatisticRepositoryForm()) {
                                  form->setRepositoryChangedSinceTheLastSave(false);
                                  form->setWindowIcon(QIcon(":/images/OV.png"));
                                  form->refreshName();
                              }
                              addToRecentOpenStatisticRepositoryFiles(file);
                          }};
    return saveRepositoryOfKind(kind, isCalledBySaveAs);
}

// The way of the menu commands into the save procedures. A cancelled name dialog (1) passes
// without a message, and a failure (2) gets a general one, after any message that already told the
// cause.
int CLKalderMainWindow::saveAndReport(int (CLKalderMainWindow::*save)(bool), bool isCalledBySaveAs)
{
    const int result = (this->*save)(isCalledBySaveAs);
    if (result == 2)
        QMessageBox::warning(this, messageTitle(),
                             isCalledBySaveAs ? tr("<html>File could not be saved.</html>>")
                                              : tr("<html>Repository could not be saved.</html>"),
                             QMessageBox::Ok);
    return result;
}

// These slots drop the result, since saveAndReport has told the user by then.
void CLKalderMainWindow::fileSaveMRP() { saveAndReport(&CLKalderMainWindow::saveCurrentModelTypeRepository, false); }
void CLKalderMainWindow::fileSaveMRPAs() { saveAndReport(&CLKalderMainWindow::saveCurrentModelTypeRepository, true); }
void CLKalderMainWindow::fileSaveURP() { saveAndReport(&CLKalderMainWindow::saveCurrentUnitRepository, false); }
void CLKalderMainWindow::fileSaveURPAs() { saveAndReport(&CLKalderMainWindow::saveCurrentUnitRepository, true); }
void CLKalderMainWindow::fileSaveSRP() { saveAndReport(&CLKalderMainWindow::saveCurrentStatisticRepository, false); }
void CLKalderMainWindow::fileSaveSRPAs()
{
    saveAndReport(&CLKalderMainWindow::saveCurrentStatisticRepository, true);
}

void CLKalderMainWindow::updateIfRepositoryChanged()
{
    if (!ModRep)
        return;
    fillModelTypeChoiceWind();
    SaveActGr->setEnabled(true);
    AddActGr->setEnabled(true);
}

void CLKalderMainWindow::updateIfUnitRepositoryChanged()
{
    // Without an edited unit repository there is nothing to save, so a late signal must not switch
    // the action on.
    if (EUnitsRep)
        UnitRepSaveActGr->setEnabled(true);
}

void CLKalderMainWindow::updateIfStatisticRepositoryChanged()
{
    if (EStatRep)
        StaRepSaveActGr->setEnabled(true);
}
