// The main window's commands: actions and their groups, the menu bar and the tool bars.
#include "KalderMainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Builds the window's QAction objects once, keeps them in members and puts the same objects into
// menus and tool bars, so a change of an action's state shows in both places. createActions comes
// first, because setActionStateForNewRepository, createMenus and createToolBars use the pointers
// it fills. Groups switch the save and add commands in blocks, and triggered signals lead to the
// window's slots. The recent-file submenus differ: their entries are blanks allocated in advance,
// and one slot per submenu receives the chosen entry. MaxRecentFiles has to be set before all
// this, as the constructor does.
QAction* newAction(QObject* parent, const QString& text, const QKeySequence& shortcut, const QString& iconPath,
                   const QString& statusTip, QActionGroup* group, const char* name)
{
    // An empty path gives a null icon, so the action shows as text alone. The parent owns the
    // action and deletes it with itself.
    QAction* act = new QAction(iconPath.isEmpty() ? QIcon() : QIcon(iconPath), text, parent);
    act->setObjectName(QString::fromLatin1(name));
    // An empty key sequence leaves the action without a shortcut.
    act->setShortcut(shortcut);
    act->setStatusTip(statusTip);
    // A null group leaves the action on its own: enabling or disabling a group then has no effect
    // on it.
    if (group)
        act->setActionGroup(group);
    return act;
}

// Members of one group are switched by a single setEnabled call on it. The parent owns the group.
QActionGroup* newGroup(QObject* parent)
{
    QActionGroup* group = new QActionGroup(parent);
    // The groups only enable and disable their members together.
    group->setExclusive(false);
    return group;
}

// Allocates the pointers and the actions separately, and they are freed separately: the window's
// destructor releases the array with delete[], while the actions are children of the parent and go
// with it. Deleting the actions through the array as well is not needed.
QAction** newRecentActions(QObject* parent, long count)
{
    QAction** acts = new QAction*[static_cast<size_t>(count)];
    // With a count of 5 the valid indexes are 0 to 4. The array does not carry its length, so
    // other loops over it have to use the same count.
    for (long i = 0; i < count; ++i) {
        acts[i] = new QAction(parent);
        // Blank entries stay out of sight until a stored list gives them a file.
        acts[i]->setVisible(false);
    }
    return acts;
}

} // namespace

// Runs once per window. A second call would create a second set of actions and overwrite the
// members, and the unique connections would not prevent it, since they compare sender objects and
// these would be new ones.
void CLKalderMainWindow::createActions()
{
    // Stands for "no shortcut" in the calls below.
    const QKeySequence none;
    // Qt refuses a unique connection when the same signal of the same object already leads to the
    // same slot, so one click cannot run a slot twice through a repeated connect.
    const auto unique = Qt::UniqueConnection;

    // New and Open have a group of their own, which setActionStateForNewRepository leaves alone:
    // they are the way to get a repository when none is loaded.
    OpenNewActGr = newGroup(this);
    FileNewRepositoryAct = newAction(this, tr("&New Repository"), QKeySequence(tr("Ctrl+N")),
                                     QStringLiteral(":/images/filenew.png"), tr("Create a new Repository"),
                                     OpenNewActGr, "FileNewRepositoryAct");
    connect(FileNewRepositoryAct, &QAction::triggered, this, &CLKalderMainWindow::fileNewRepository, unique);
    FileOpenAct = newAction(this, tr("&Open"), QKeySequence(tr("Ctrl+O")), QStringLiteral(":/images/fileopen.png"),
                            tr("Open a file"), OpenNewActGr, "FileOpenAct");
    connect(FileOpenAct, &QAction::triggered, this, &CLKalderMainWindow::fileOpen, unique);

    // The three arrays have the same length, MaxRecentFiles, and createRecentMenu walks them with
    // that member. Raising it after this point would make that loop read past their ends.
    RecentRepositoryFilesAct = newRecentActions(this, MaxRecentFiles);
    RecentUnitRepositoryFilesAct = newRecentActions(this, MaxRecentFiles);
    RecentStatisticRepositoryFilesAct = newRecentActions(this, MaxRecentFiles);

    // The save commands fall into three groups, one for each kind of repository, so that each kind
    // can be made savable without enabling the others.
    SaveActGr = newGroup(this);
    FileSaveAsAct = newAction(this, tr("Save &As"), QKeySequence(tr("Ctrl+S")), QStringLiteral(":/images/filesave.png"),
                              tr("Save as"), SaveActGr, "FileSaveAsAct");
    connect(FileSaveAsAct, &QAction::triggered, this, &CLKalderMainWindow::fileSaveMRPAs, unique);
    FileSaveAct = newAction(this, tr("&Save"), none, QString(), tr("Save"), SaveActGr, "FileSaveAct");
    connect(FileSaveAct, &QAction::triggered, this, &CLKalderMainWindow::fileSaveMRP, unique);

    // Covers both ways of saving a unit repository, to a chosen file or to the current one; they
    // are enabled and disabled as a pair.
    UnitRepSaveActGr = newGroup(this);
    FileSaveUnitRepositoryAsAct = newAction(this, tr("Save Unit Repository As"), none, QString(),
                                            tr("Save Unit Repository as"), UnitRepSaveActGr,
                                            "FileSaveUnitRepositoryAsAct");
    connect(FileSaveUnitRepositoryAsAct, &QAction::triggered, this, &CLKalderMainWindow::fileSaveURPAs, unique);
    FileSaveUnitRepositoryAct = newAction(this, tr("Save Unit Repository"), none, QString(), tr("Save"),
                                          UnitRepSaveActGr, "FileSaveUnitRepositoryAct");
    connect(FileSaveUnitRepositoryAct, &QAction::triggered, this, &CLKalderMainWindow::fileSaveURP, unique);

    // The same pairing for the statistic repository, independent of the model type and unit
    // groups.
    StaRepSaveActGr = newGroup(this);
    FileSaveStatisticRepositoryAsAct = newAction(this, tr("Save Statistic Repository As"), none, QString(),
                                                 tr("Save Statistic Repository as"), StaRepSaveActGr,
                                                 "FileSaveStatisticRepositoryAsAct");
    connect(FileSaveStatisticRepositoryAsAct, &QAction::triggered, this, &CLKalderMainWindow::fileSaveSRPAs, unique);
    FileSaveStatisticRepositoryAct = newAction(this, tr("Save Statistic Repository"), none, QString(), tr("Save"),
                                               StaRepSaveActGr, "FileSaveStatisticRepositoryAct");
    connect(FileSaveStatisticRepositoryAct, &QAction::triggered, this, &CLKalderMainWindow::fileSaveSRP, unique);

    // Belongs to no group, so the program can be left from the menu whatever is loaded.
    FileExitAct = newAction(this, tr("E&xit"), QKeySequence(tr("Ctrl+X")), QString(), tr("Exit"), nullptr,
                            "FileExitAct");
    // fileExit asks about saving first and then marks the exit as confirmed, so the close event it
    // causes does not ask a second time.
    connect(FileExitAct, &QAction::triggered, this, &CLKalderMainWindow::fileExit);

    // A group with one member for now; setActionStateForNewRepository needs it to switch adding
    // off while there is no repository to add to.
    AddActGr = newGroup(this);
    AddModelTypeAct = newAction(this, tr("New &Model Type"), none, QStringLiteral(":/images/Ruvor.svg"),
                                tr("Add New Model Type"), AddActGr, "AddModelTypeAct");
    connect(AddModelTypeAct, &QAction::triggered, this, &CLKalderMainWindow::addNewProtoModel, unique);

    // The editing commands and the source generation below have no group.
    // setActionStateForNewRepository therefore does not disable them, and their slots can be
    // called with no repository loaded.
    EditRepositoriesAct = newAction(this, tr("Edit &Repositories"), none, QString(),
                                    tr("Edit Model Type Repositories"), nullptr, "EditRepositoriesAct");
    connect(EditRepositoriesAct, &QAction::triggered, this, &CLKalderMainWindow::editRepositories, unique);
    EditUnitPreferencesAct = newAction(this, tr("Edit &Unit Preferences"), none, QString(),
                                       tr("Edit Default Unit Preferences"), nullptr, "EditUnitPreferencesAct");
    connect(EditUnitPreferencesAct, &QAction::triggered, this, &CLKalderMainWindow::editUnitPreferences, unique);
    EditVirtualModelsAct = newAction(this, tr("Edit Virtual Model Types"), none, QString(),
                                     tr("Edit Virtual Model Types"), nullptr, "EditVirtualModelsAct");
    connect(EditVirtualModelsAct, &QAction::triggered, this, &CLKalderMainWindow::editVirtualModelTypes, unique);
    EditModelMessagesAct = newAction(this, tr("Edit Model Messages"), none, QString(), tr("Edit Model Messages"),
                                     nullptr, "EditModelMessagesAct");
    connect(EditModelMessagesAct, &QAction::triggered, this, &CLKalderMainWindow::editModelMessages, unique);
    EditRepositoryPlotTypesAct = newAction(this, tr("Edit Plot Types"), none, QString(), tr("Edit Plot Types"),
                                           nullptr, "EditRepositoryPlotTypesAct");
    connect(EditRepositoryPlotTypesAct, &QAction::triggered, this, &CLKalderMainWindow::editRepositoryPlotTypes,
            unique);
    GenerateSourceFilesAct = newAction(this, tr("Generate source files"), none, QString(),
                                       tr("Generate files to be used in simulation source"), nullptr,
                                       "GenerateSourceFilesAct");
    connect(GenerateSourceFilesAct, &QAction::triggered, this, &CLKalderMainWindow::generateSourceFiles, unique);

    // The four layout commands are checkable but share no exclusive group. Qt flips the mark of
    // the clicked action before it emits triggered, and does not clear the marks of the other
    // three.
    WindowTileAct = newAction(this, tr("Tile"), none, QString(), tr("Tile windows"), nullptr, "WindowTileAct");
    // Without a tool tip of its own an action shows its menu text, here just "Tile".
    WindowTileAct->setToolTip(tr("Tile windows"));
    WindowTileAct->setCheckable(true);
    connect(WindowTileAct, &QAction::triggered, this, &CLKalderMainWindow::tileWindows, unique);
    WindowCascadeAct = newAction(this, tr("Cascade"), none, QString(), tr("Cascade windows"), nullptr,
                                 "WindowCascadeAct");
    WindowCascadeAct->setToolTip(tr("Cascade windows"));
    WindowCascadeAct->setCheckable(true);
    connect(WindowCascadeAct, &QAction::triggered, this, &CLKalderMainWindow::cascadeWindows, unique);
    WindowUnorderedAct = newAction(this, tr("Do not order"), none, QString(), tr("Do not order windows"), nullptr,
                                   "WindowUnorderedAct");
    WindowUnorderedAct->setToolTip(tr("Do not order windows (not tile or cascade)"));
    WindowUnorderedAct->setCheckable(true);
    connect(WindowUnorderedAct, &QAction::triggered, this, &CLKalderMainWindow::unorderedWindows, unique);
    WindowTabbedViewAct = newAction(this, tr("Tabbed View"), none, QString(), QString(), nullptr,
                                    "WindowTabbedViewAct");
    WindowTabbedViewAct->setToolTip(tr("Use tabbed view for windows"));
    WindowTabbedViewAct->setCheckable(true);
    connect(WindowTabbedViewAct, &QAction::triggered, this, &CLKalderMainWindow::tabbedViewWindows, unique);
    // Unlike the four layout commands this one is not checkable: it does something once and has no
    // state to display.
    WindowsCloseAct = newAction(this, tr("&Close All"), none, QStringLiteral(":/images/AblakZar2.svg"),
                                tr("Close all windows"), nullptr, "WindowsCloseAct");
    WindowsCloseAct->setToolTip(tr("Close all windows"));
    connect(WindowsCloseAct, &QAction::triggered, this, &CLKalderMainWindow::closeAllWindows, unique);
    bool check = true;
    getTileOrCascadeOptionFromSettings(&check);

    // The manual, the demos and What is this? trigger nothing yet.
    HelpManualAct = newAction(this, tr("User &Manual"), none, QString(), tr("User Manual"), nullptr, "HelpManualAct");
    HelpDemoAct = newAction(this, tr("&Demos"), none, QString(), tr("Demos"), nullptr, "HelpDemoAct");
    HelpAboutAct = newAction(this, tr("&About Orvane Kalder"), none, QString(), tr("About program"), nullptr,
                             "HelpAboutAct");
    connect(HelpAboutAct, &QAction::triggered, this, &CLKalderMainWindow::showAbout, unique);
    HelpAboutQtAct = newAction(this, tr("About Qt"), none, QString(), tr("About Qt"), nullptr, "HelpAboutQtAct");
    connect(HelpAboutQtAct, &QAction::triggered, this, &CLKalderMainWindow::showAboutQt, unique);
    WhatsThisAct = newAction(this, tr("What is this?"), QKeySequence(tr("Shift+F1")),
                             QStringLiteral(":/images/whatsthis.png"), QString(), nullptr, "WhatsThisAct");
}

// Puts the commands into the state for no loaded repository. It dereferences the groups, so
// createActions must have run. Disabling a group disables its members wherever they appear and
// also silences their shortcuts: with SaveActGr off, Ctrl+S does nothing.
void CLKalderMainWindow::setActionStateForNewRepository()
{
    SaveActGr->setEnabled(false);
    UnitRepSaveActGr->setEnabled(false);
    StaRepSaveActGr->setEnabled(false);
    AddActGr->setEnabled(false);
}

// Builds one recent-file submenu of the File menu. The menu parameter is a reference to the
// window's member pointer, so the member is already set when the recreate function runs. The two
// function pointers are what distinguishes the three kinds of repository.
void CLKalderMainWindow::createRecentMenu(QMenu*& menu, const QString& title, QAction** acts,
                                          void (CLKalderMainWindow::*recreate)(),
                                          void (CLKalderMainWindow::*open)(QAction*))
{
    // FileMenu must exist by now; the new submenu belongs to it.
    menu = FileMenu->addMenu(title);
    // Every entry is added, also the blank ones. Hidden actions take up no room, so the submenu
    // can later change its length by visibility and text alone, without adding or removing
    // actions.
    for (long i = 0; i < MaxRecentFiles; ++i)
        menu->addAction(acts[i]);
    menu->setEnabled(true);
    (this->*recreate)();
    // The menu's triggered signal passes on the action that was chosen, so a single slot serves
    // all entries and finds out from its argument which one was meant.
    connect(menu, &QMenu::triggered, this, open, Qt::UniqueConnection);
    menu->update();
}

// Needs the actions and the three recent arrays from createActions. The order of the calls is the
// order on screen.
void CLKalderMainWindow::createMenus()
{
    // Assigned before the createRecentMenu calls, which add their submenus to this pointer.
    FileMenu = menuBar()->addMenu(tr("&File"));
    FileMenu->addAction(FileNewRepositoryAct);
    FileMenu->addAction(FileOpenAct);

    // The submenu titles are not translated.
    createRecentMenu(RecentFileOpenMenu, QStringLiteral("Recent &Model Type Repository"), RecentRepositoryFilesAct,
                     &CLKalderMainWindow::recreateOpenRepositoryMenu, &CLKalderMainWindow::openRecentFile);
    // The array, the recreate function and the open slot have to be of the same kind. Mixed up
    // they would still compile, since the types are equal, but the chosen file would go to the
    // wrong slot.
    createRecentMenu(RecentUnitRepositoryFileOpenMenu, QStringLiteral("Recent &Unit Repositories"),
                     RecentUnitRepositoryFilesAct, &CLKalderMainWindow::recreateOpenUnitRepositoryMenu,
                     &CLKalderMainWindow::openRecentUnitRepositoryFile);
    createRecentMenu(RecentStatisticRepositoryFileOpenMenu, QStringLiteral("Recent S&tatistic Repositories"),
                     RecentStatisticRepositoryFilesAct, &CLKalderMainWindow::recreateOpenStatisticRepositoryMenu,
                     &CLKalderMainWindow::openRecentStatisticRepositoryFile);

    // The separators divide the menu into opening, saving and leaving.
    FileMenu->addSeparator();
    FileMenu->addAction(FileSaveAsAct);
    FileMenu->addAction(FileSaveAct);
    FileMenu->addAction(FileSaveUnitRepositoryAsAct);
    FileMenu->addAction(FileSaveUnitRepositoryAct);
    FileMenu->addAction(FileSaveStatisticRepositoryAsAct);
    FileMenu->addAction(FileSaveStatisticRepositoryAct);
    FileMenu->addSeparator();
    FileMenu->addAction(FileExitAct);

    // The menu itself stays enabled when AddActGr is off; just its entry turns grey.
    AddMenu = menuBar()->addMenu(tr("&Add"));
    AddMenu->addAction(AddModelTypeAct);

    EditMenu = menuBar()->addMenu(tr("&Edit"));
    EditMenu->addAction(EditRepositoriesAct);
    EditMenu->addAction(EditUnitPreferencesAct);
    EditMenu->addAction(EditVirtualModelsAct);
    EditMenu->addAction(EditModelMessagesAct);
    EditMenu->addAction(EditRepositoryPlotTypesAct);

    GenerateMenu = menuBar()->addMenu(tr("&Generate"));
    GenerateMenu->addAction(GenerateSourceFilesAct);
    // A separator in the menu bar itself, not in a menu; the widget style decides whether anything
    // is drawn.
    menuBar()->addSeparator();

    WindowMenu = menuBar()->addMenu(tr("&Window"));
    WindowMenu->addAction(WindowTileAct);
    WindowMenu->addAction(WindowCascadeAct);
    WindowMenu->addAction(WindowUnorderedAct);
    WindowMenu->addAction(WindowTabbedViewAct);
    WindowMenu->addAction(WindowsCloseAct);
    menuBar()->addSeparator();

    HelpMenu = menuBar()->addMenu(tr("&Help"));
    HelpMenu->addAction(HelpManualAct);
    HelpMenu->addAction(HelpDemoAct);
    HelpMenu->addSeparator();
    HelpMenu->addAction(HelpAboutAct);
    HelpMenu->addAction(HelpAboutQtAct);
    HelpMenu->addAction(WhatsThisAct);
}

// Places existing actions in the bars, so no further connections are needed and the group states
// apply here too. The six actions used all have an icon; one without would appear as its text.
void CLKalderMainWindow::createToolBars()
{
    FileToolBar = addToolBar(tr("File"));
    FileToolBar->addAction(FileNewRepositoryAct);
    FileToolBar->addAction(FileOpenAct);
    FileToolBar->addSeparator();
    FileToolBar->addAction(FileSaveAsAct);

    // Greys out together with the entry in the Add menu, as both show the same action.
    AddToolBar = addToolBar(tr("Add"));
    AddToolBar->addAction(AddModelTypeAct);

    WindowsToolBar = addToolBar(tr("Windows"));
    WindowsToolBar->addAction(WindowsCloseAct);

    HelpToolBar = addToolBar(tr("Help"));
    HelpToolBar->addAction(WhatsThisAct);
}
