#ifndef KALDER_KALDERMAINWINDOW_H
#define KALDER_KALDERMAINWINDOW_H

#include <QMainWindow>
#include <string>

class QCloseEvent;
class QDockWidget;
class QMdiArea;
class CLRepositoryInventory;
class CLProtoModelRepository;
class CLFitStatisticRepository;
class CLProtoUnitPUGroupRepositoryUnicoded;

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

public Q_SLOTS:
    void fileExit();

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
};

#endif
