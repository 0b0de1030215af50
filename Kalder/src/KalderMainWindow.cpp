#include "KalderMainWindow.h"

#include "FitStatisticRepository.h"
#include "ProtoModelRepository.h"
#include "RepositoryInventory.h"
#include "RepositoryInventoryForm.h"
#include "UnicodeUnits.h"
#include "stringConstants.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <boost/nowide/fstream.hpp>

using namespace QOrvaneNamespace;

namespace {

// The toolkit's first size, two thirds of the screen, cuts the model type form beside the dock:
// most of the screen instead, centred on it.
void startOnMostOfTheScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size(available.width() * 19 / 20, available.height() * 19 / 20);
    window->resize(size);
    window->move(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2);
}

} // namespace

CLKalderMainWindow::CLKalderMainWindow() : QMainWindow(nullptr)
{
    generateDefaultSettings();
    ApplicationExecutablePath = toUtf8StdString(QApplication::applicationDirPath());
    ProgramCouldBeStarted = true;

    MdiArea = new QMdiArea(this);
    MdiArea->setActivationOrder(QMdiArea::CreationOrder);
    MdiArea->setTabsClosable(true);
    MdiArea->setTabsMovable(true);
    setCentralWidget(MdiArea);
    startOnMostOfTheScreen(this);

    MaxRecentFiles = 5;
    createActions();
    setActionStateForNewRepository();
    createMenus();
    connect(this, &CLKalderMainWindow::updateRecentOpenRepositoryMenu, this,
            &CLKalderMainWindow::recreateOpenRepositoryMenu, Qt::UniqueConnection);
    connect(this, &CLKalderMainWindow::updateRecentOpenUnitRepositoryMenu, this,
            &CLKalderMainWindow::recreateOpenUnitRepositoryMenu, Qt::UniqueConnection);
    connect(this, &CLKalderMainWindow::updateRecentOpenStatisticRepositoryMenu, this,
            &CLKalderMainWindow::recreateOpenStatisticRepositoryMenu, Qt::UniqueConnection);
    createToolBars();
    createStatusBar();

    ModelTypeCounter = 0;
    ApplicationExampleDocDirectoryPath = ApplicationExecutablePath + "//";
    InitialDirectory = ApplicationExampleDocDirectoryPath + "Repositories//";
    if (!QFileInfo(fromStdString(InitialDirectory)).isDir())
        InitialDirectory = ApplicationExampleDocDirectoryPath;

    const std::string inventoryPath = inventoryFile();
    if (checkRelativePathPlusFileName(inventoryPath)) {
        boost::nowide::ifstream in(inventoryPath.c_str());
        Inventory = new CLRepositoryInventory(in);
        in.close();
        if (!Inventory->readError().empty()) {
            // A half-read inventory would later be written back over the good parts of the file.
            reportDamagedFile(fromStdString(inventoryPath), Inventory->readError());
            delete Inventory;
            Inventory = nullptr;
            ProgramCouldBeStarted = false;
            close();
        }
    }

    CurrentOpenUnitRepositoryFilePath = "";
    ModelTypeChoiceWindow = nullptr;
    fillModelTypeChoiceWind();
    if (ProgramCouldBeStarted)
        showFirstUserWindow();
}

CLKalderMainWindow::~CLKalderMainWindow()
{
    delete[] RecentRepositoryFilesAct;
    delete[] RecentUnitRepositoryFilesAct;
    delete[] RecentStatisticRepositoryFilesAct;
    // Every form is gone before any core object it points at.
    closeAllForms();
    delete MdiArea;
    MdiArea = nullptr;
    delete Inventory;
    delete ModRep;
    delete MUnitsRep;
    delete MStatRep;
    delete EUnitsRep;
    delete EStatRep;
}

void CLKalderMainWindow::closeAllForms()
{
    if (!MdiArea)
        return;
    // Delete-on-close only schedules the deletion, and a closed form leaves the area's list at
    // once: keep hold of every form so that none outlives the core objects it shows.
    QList<QPointer<QMdiSubWindow>> forms;
    for (QMdiSubWindow* w : MdiArea->subWindowList())
        forms.append(w);
    MdiArea->closeAllSubWindows();
    for (const QPointer<QMdiSubWindow>& w : forms)
        delete w.data();
}

bool CLKalderMainWindow::checkRelativePathPlusFileName(const std::string& pathUtf8)
{
    if (reportIfFileIsNotReadable(pathUtf8))
        return true;
    ProgramCouldBeStarted = false;
    close();
    return false;
}

bool CLKalderMainWindow::offerToSaveBeforeExit(const QString& question)
{
    if (!ModRep && !EUnitsRep && !EStatRep)
        return true;
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("%1").arg(QApplication::applicationName()), question,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel || answer == QMessageBox::Escape)
        return false;
    if (answer != QMessageBox::Yes)
        return true;
    // A save the user asked for that did not happen keeps the program open, so no work is lost.
    // Each save reports its own failure, as File > Save does.
    if (ModRep && saveAndReport(&CLKalderMainWindow::saveCurrentModelTypeRepository, false) != 0)
        return false;
    if (EUnitsRep && saveAndReport(&CLKalderMainWindow::saveCurrentUnitRepository, false) != 0)
        return false;
    if (EStatRep && saveAndReport(&CLKalderMainWindow::saveCurrentStatisticRepository, false) != 0)
        return false;
    return true;
}

// A new inventory entry still waiting for its name is dropped before the exit asks anything: a
// question box or the closing takes the focus from the name field, which would propose the name.
static void abandonNewInventoryEntry(QMdiSubWindow* form)
{
    if (auto* inventoryForm = qobject_cast<CLRepositoryInventoryForm*>(form))
        inventoryForm->abandonPendingCreation();
}

void CLKalderMainWindow::fileExit()
{
    abandonNewInventoryEntry(firstSubWindowOf(CLRepositoryInventoryForm::staticMetaObject));
    if (!offerToSaveBeforeExit(tr("Do you want to save before exiting?")))
        return;
    closeAllForms();
    ExitConfirmed = true;
    close();
}

void CLKalderMainWindow::closeEvent(QCloseEvent* event)
{
    abandonNewInventoryEntry(firstSubWindowOf(CLRepositoryInventoryForm::staticMetaObject));
    if (ExitConfirmed || !ProgramCouldBeStarted) {
        event->accept();
        return;
    }
    if (!offerToSaveBeforeExit(tr("<html>Do you want to save before exiting?</html>"))) {
        event->ignore();
        return;
    }
    event->accept();
}
