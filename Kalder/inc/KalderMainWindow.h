#ifndef KALDER_KALDERMAINWINDOW_H
#define KALDER_KALDERMAINWINDOW_H

#include <QMainWindow>
#include <QString>
#include <functional>
#include <iosfwd>
#include <list>
#include <string>

class QAction;
class QActionGroup;
class QCheckBox;
class QCloseEvent;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class CLRepositoryInventory;
class CLProtoModelRepository;
class CLProtoModel;
class CLFitStatisticRepository;
class CLProtoUnitPUGroupRepositoryUnicoded;
class CLModelKalderForm;
class CLFitStatisticRepositoryForm;
struct CLSaveKind;
// Virtual model type and model message editors.
class CLVirtualModelForm;
class CLModelMessagesForm;
// Repository-level commands.
class CLRepositoryInventoryForm;
class CLRepositoryPlotTypeForm;
class QMdiSubWindow;

// What the status bar shows of the number editor that has the focus. Known is false for a
// widget that is no number editor; then every indicator is hidden.
struct CLNumberFormatState {
    bool Known = false;
    QString FormatText; // "SCI", "ENG", "FIX" or empty
    bool ThousandSeparator = false;
    bool CheckPrecision = false;
    bool AutoFormat = false;
    bool UnitsShown = false;
    bool AutoSIPrefix = false;
};

// The status bar's text of a number representation format: 1 "SCI", 2 "ENG", 3 "FIX", else empty.
QString numberFormatText(int representationFormat);
// Reads the format state of a number editor (plain or with a unit part); unknown widgets and
// null give a state that is not Known.
CLNumberFormatState describeNumberFormat(QWidget* w);

class CLKalderMainWindow : public QMainWindow {
    Q_OBJECT

public:
    CLKalderMainWindow();
    ~CLKalderMainWindow() override;

    bool programStartedSucessfully() const { return ProgramCouldBeStarted; }
    // True when the file exists, is a regular file and is readable; otherwise reports it,
    // clears the start flag, closes the main window and answers false.
    bool checkRelativePathPlusFileName(const std::string& pathUtf8);

    // The repositories folder the inventory was read from.
    const std::string& initialDirectory() const { return InitialDirectory; }
    CLRepositoryInventory* inventory() const { return Inventory; }

    // Stored settings: recent files, last folders, introductory window, window arrangement.
    // An empty group means "user" first, then "default".
    bool getRecentOpenRepositoryFiles(QString group);
    bool getRecentOpenUnitRepositoryFiles(QString group);
    bool getRecentOpenStatisticRepositoryFiles(QString group);
    QString getRecentOpenRepositoryPath(QString group) const;
    QString getRecentOpenUnitRepositoryPath(QString group) const;
    QString getRecentOpenStatisticRepositoryPath(QString group) const;
    void addToRecentOpenRepositoryFiles(QString FilePath);
    void addToRecentOpenUnitRepositoryFiles(QString FilePath);
    void addToRecentOpenStatisticRepositoryFiles(QString FilePath);
    void getMiscellaneousOptionFromSettings(bool* b);
    void getTileOrCascadeOptionFromSettings(bool* check);

    // Shows (on false) or hides (on true) the number format indicators; "ASI" only with units.
    void setHiddenDoubleFormatLabels(bool on, bool isUnitShown);

public Q_SLOTS:
    void fileExit();

    void fileNewRepository();
    void fileOpen();
    void fModelTypeRepositoryOpen(QString xFileName);
    void fUnitRepositoryOpen(QString xFileName);
    void fStatisticRepositoryOpen(QString xFileName);
    void fileSaveMRPAs();
    void fileSaveURPAs();
    void fileSaveSRPAs();
    void addNewProtoModel();
    void editRepositories();
    void editUnitPreferences();
    void editVirtualModelTypes();
    void editModelMessages();
    void editRepositoryPlotTypes();
    void generateSourceFiles();
    void showAbout();
    void showAboutQt();

    void openRecentFile(QAction* thisOne);
    void openRecentUnitRepositoryFile(QAction* thisOne);
    void openRecentStatisticRepositoryFile(QAction* thisOne);
    void setMiscellaneousOptionFromSettings(bool b);
    void tileWindows();
    void cascadeWindows();
    void unorderedWindows();
    void tabbedViewWindows(bool on);
    void closeAllWindows();

    void onDoubleSpinboxFormatUpdated(QWidget* w);

Q_SIGNALS:
    void updateRecentOpenRepositoryMenu();
    void updateRecentOpenUnitRepositoryMenu();
    void updateRecentOpenStatisticRepositoryMenu();
    void modelTypesMayBeChanged();
    void unitsMayBeChanged();
    void statisticsMayBeChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

    // Settings, actions, menus, tool bars and status bar.
    void generateDefaultSettings();
    void createActions();
    void setActionStateForNewRepository();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void fillModelTypeChoiceWind();
    void showFirstUserWindow();
    // Model type dock: the list of model types and the connections of its requests.
    void createModelTypeDockWindow();

public:
    // The list in the dock "Model Types" (null before the dock exists).
    class CLModelTypeView* modelTypeView() const;

protected:

    // The three save operations: 0 saved, 1 cancelled by the user, 2 failed.
    int saveCurrentModelTypeRepository(bool isCalledBySaveAs);
    int saveCurrentUnitRepository(bool isCalledBySaveAs);
    int saveCurrentStatisticRepository(bool isCalledBySaveAs);

protected Q_SLOTS:
    void recreateOpenRepositoryMenu();
    void recreateOpenUnitRepositoryMenu();
    void recreateOpenStatisticRepositoryMenu();

public Q_SLOTS:
    void fileSaveMRP();
    void fileSaveURP();
    void fileSaveSRP();

protected:
    // Answers whether the exit may go on after the offer to save: false when a save
    // the user asked for did not happen.
    bool offerToSaveBeforeExit(const QString& question);
    void closeAllForms();

    bool getRecentOpenRepositoryFilesAux(const QString& SettKey, QAction** RecFileActs, QString group);
    QString getRecentOpenRepPathAux(const QString& SettKey, QString group) const;
    bool addToRecentOpenRepositoryFilesaux(const QString& SettPathKey, const QString& SettRecFilesKey,
                                           QString FilePath);
    // Takes a file out of a recent list; true when the list changed.
    bool removeFromRecentOpenRepositoryFilesAux(const QString& SettRecFilesKey, const QString& FilePath);
    void getMiscellaneousOptionFromSettingsAux(QString group, bool* DoNotShowTheFirstUserWindow, bool* check);
    void getTileOrCascadeOptionFromSettingsAux(QString group, bool* check);
    // The recent-file entries share one road: a missing file is reported and leaves its list,
    // an unreadable one is refused, otherwise the opener runs.
    void openRecentAux(QAction* thisOne, const QString& notFoundText, const QString& SettRecFilesKey,
                       void (CLKalderMainWindow::*opener)(QString), void (CLKalderMainWindow::*changed)());
    void recreateRecentMenuAux(QMenu* menu, bool (CLKalderMainWindow::*load)(QString));
    void createRecentMenu(QMenu*& menu, const QString& title, QAction** acts,
                          void (CLKalderMainWindow::*recreate)(), void (CLKalderMainWindow::*open)(QAction*));
    void setWindowArrangementChecks(bool tile, bool cascade);
    void storeWindowArrangement();

    // Opening and saving repositories and model type files.
public Q_SLOTS:
    void fProtoModelOpen(QString xFileName);
    void updateIfRepositoryChanged();
    void updateIfUnitRepositoryChanged();
    void updateIfStatisticRepositoryChanged();

protected:
    bool checkModRepBeforeOpeningARepository(const QString& NewRepTypStr);
    bool checkUnitRepBeforeOpeningARepository(const QString& NewRepTypStr);
    bool checkStatisticRepBeforeOpeningARepository(const QString& NewRepTypStr);
    bool checkAllRepositoriesBeforeOpening(const QString& NewRepTypStr);
    // Asks, saves on Yes and closes every form; false when the opening has to stop.
    bool offerToSaveBeforeOpening(const QString& question, int (CLKalderMainWindow::*save)(bool),
                                  const QString& notSaved);
    // The save procedure shared by the three kinds.
    int saveRepositoryOfKind(const CLSaveKind& kind, bool isCalledBySaveAs);
    CLFitStatisticRepositoryForm* fitStatisticRepositoryForm() const;
    // Reports a missing or unreadable file as the start check does, but changes nothing else.
    bool reportIfFileIsNotReadable(const std::string& pathUtf8);
    // A file that exists but holds no valid repository: names it and the reason.
    void reportDamagedFile(const QString& path, const std::string& reason);
    // Writes a file whole or not at all (saveFileAtomically); a failure is told with the file and
    // the system's reason before the caller's own message.
    bool saveFileTellingWhy(const QString& path, const std::function<bool(std::ostream&)>& write);
    // One save or Save As with the slot's message on failure; answers the save result.
    int saveAndReport(int (CLKalderMainWindow::*save)(bool), bool isCalledBySaveAs);
    void setTitleToFile(const QString& file);

    // Model type commands and model type form routing.
public Q_SLOTS:
    void showProtoModel(std::string thisOne);
    void cloneProtoModel(std::string ThisOne);
    void saveProtoModel(std::string thisOne);
    void removeProtoModel(std::string thisOne);
    void changeModelTypeName(std::string oldname, std::string newname);
    void groupModelTypes(std::list<std::string>* Li);
    void addModelTypeToGroup(std::string thisModel, std::string toThisOne);
    void ungroupModelTypes(std::string thisOne);
    void removeModelTypeFromGroup(std::string thisModel, std::string fromThisOne);
    void renameModelTypeGroup(std::string a, std::string b);
    void changeMainModelState(std::string thisOne, bool b);
    void changeOutDatedModelState(std::string thisOne, bool b);
    void updateOutDatedInformation(std::string ThisOne, bool on);
    void closeProtoModelWindow(std::string thisOne);
    void refreshModelTypeWindowsAfterModelNameChange();
    void refreshModelTypeWindowsAfterModelTypeRemoval();

protected:
    CLModelKalderForm* createModelTypeEditor();
    // The first open form of that model type, in creation order, or null.
    CLModelKalderForm* modelTypeForm(const std::string& name) const;
    // Creates, binds and shows a form on a model type the repository holds.
    CLModelKalderForm* openModelTypeForm(CLProtoModel* model);
    // Stores the model type (a copy) and opens a form on the stored one; deletes `model`.
    bool addModelTypeAndShowIt(CLProtoModel* model);
    // The dock's model type list, when the dock holds one.
    QWidget* modelTypeList() const;

    bool ProgramCouldBeStarted = false;
    CLRepositoryInventory* Inventory = nullptr;
    CLProtoModelRepository* ModRep = nullptr;
    CLProtoUnitPUGroupRepositoryUnicoded* MUnitsRep = nullptr;
    CLFitStatisticRepository* MStatRep = nullptr;
    CLProtoUnitPUGroupRepositoryUnicoded* EUnitsRep = nullptr;
    CLFitStatisticRepository* EStatRep = nullptr;
    std::string ApplicationExecutablePath;
    std::string ApplicationExampleDocDirectoryPath;
    std::string InitialDirectory;
    std::string CurrentOpenUnitRepositoryFilePath;
    long ModelTypeCounter = 0;
    long MaxRecentFiles = 5;
    QMdiArea* MdiArea = nullptr;
    QDockWidget* ModelTypeChoiceWindow = nullptr;
    // Set by File > Exit so that the close it ends with does not ask again.
    bool ExitConfirmed = false;

    QActionGroup* OpenNewActGr = nullptr;
    QActionGroup* SaveActGr = nullptr;
    QActionGroup* UnitRepSaveActGr = nullptr;
    QActionGroup* StaRepSaveActGr = nullptr;
    QActionGroup* AddActGr = nullptr;

    QAction* FileNewRepositoryAct = nullptr;
    QAction* FileOpenAct = nullptr;
    QAction* FileSaveAsAct = nullptr;
    QAction* FileSaveAct = nullptr;
    QAction* FileSaveUnitRepositoryAsAct = nullptr;
    QAction* FileSaveUnitRepositoryAct = nullptr;
    QAction* FileSaveStatisticRepositoryAsAct = nullptr;
    QAction* FileSaveStatisticRepositoryAct = nullptr;
    QAction* FileExitAct = nullptr;
    QAction* AddModelTypeAct = nullptr;
    QAction* EditRepositoriesAct = nullptr;
    QAction* EditUnitPreferencesAct = nullptr;
    QAction* EditVirtualModelsAct = nullptr;
    QAction* EditModelMessagesAct = nullptr;
    QAction* EditRepositoryPlotTypesAct = nullptr;
    QAction* GenerateSourceFilesAct = nullptr;
    QAction* WindowTileAct = nullptr;
    QAction* WindowCascadeAct = nullptr;
    QAction* WindowUnorderedAct = nullptr;
    QAction* WindowTabbedViewAct = nullptr;
    QAction* WindowsCloseAct = nullptr;
    QAction* HelpManualAct = nullptr;
    QAction* HelpDemoAct = nullptr;
    QAction* HelpAboutAct = nullptr;
    QAction* HelpAboutQtAct = nullptr;
    QAction* WhatsThisAct = nullptr;

    // MaxRecentFiles actions each; the arrays are ours, the actions the window's children.
    QAction** RecentRepositoryFilesAct = nullptr;
    QAction** RecentUnitRepositoryFilesAct = nullptr;
    QAction** RecentStatisticRepositoryFilesAct = nullptr;

    QMenu* FileMenu = nullptr;
    QMenu* RecentFileOpenMenu = nullptr;
    QMenu* RecentUnitRepositoryFileOpenMenu = nullptr;
    QMenu* RecentStatisticRepositoryFileOpenMenu = nullptr;
    QMenu* AddMenu = nullptr;
    QMenu* EditMenu = nullptr;
    QMenu* GenerateMenu = nullptr;
    QMenu* WindowMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QToolBar* FileToolBar = nullptr;
    QToolBar* AddToolBar = nullptr;
    QToolBar* WindowsToolBar = nullptr;
    QToolBar* HelpToolBar = nullptr;

    QLabel* NumberFormatLabel = nullptr;
    QCheckBox* ThousandSeparatorCheckBox = nullptr;
    QCheckBox* CheckPrecisionCheckBox = nullptr;
    QCheckBox* AutoFormatCheckBox = nullptr;
    QCheckBox* AutoSIPrefixFormatCheckBox = nullptr;

    // Virtual model type and model message editors.
public Q_SLOTS:
    void updateVirtualModelInformationInModelTypeEditors();
    void updateVirtualModelTypeEditor();

protected:
    CLVirtualModelForm* showVirtualModelEditor();
    CLModelMessagesForm* showModelMessagesEditor();

    // Repository-level commands: wizard, inventory form, single forms, source files.
protected:
    CLRepositoryInventoryForm* showRepositoryInventory();
    CLRepositoryPlotTypeForm* showRepositoryPlotTypesEditor();
    // The first subwindow, in creation order, of that form class (or a subclass), or null.
    QMdiSubWindow* firstSubWindowOf(const QMetaObject& formClass) const;
    // True with an open model type repository; otherwise shows the warning and answers false.
    bool modelTypeRepositoryIsOpen(const QString& warningText);
    // Writes the inventory as it is in memory over the inventory file; a failure is told and
    // answers false.
    bool saveInventory();
    // The inventory file in the repositories folder, UTF-8.
    std::string inventoryFile() const { return InitialDirectory + "Repositories.rpi"; }
};

#endif
