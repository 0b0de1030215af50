#ifndef KALDER_REPOSITORYINVENTORYFORM_H
#define KALDER_REPOSITORYINVENTORYFORM_H

#include "RepositoryInventory.h"
#include "ui_RepositoryInventoryForm.h"

#include <QMdiSubWindow>
#include <QString>
#include <string>

class QAction;
class QCloseEvent;
class QTreeWidgetItem;

// Shows the repository inventory and edits it in memory: renames, other files, new entries.
class CLRepositoryInventoryForm : public QMdiSubWindow, public Ui::RepositoryInventoryForm {
    Q_OBJECT

public:
    enum EnNewRepositoryCreationPhase { phNothingCurrently = 0, phWaitingForName = 1, phWaitingForFilePathName = 2 };
    typedef CLRepositoryInventory::EnRepositoryType EnRepositoryType;

    CLRepositoryInventoryForm(QWidget* parent, const char* name, Qt::WidgetAttribute attribute);
    ~CLRepositoryInventoryForm() override;

    // `defaultPath` is the repositories folder; the entries' file paths are relative to it.
    // The inventory as first handed over is what Cancel restores.
    void setInventory(CLRepositoryInventory* inventory, const QString& defaultPath);
    // The inventory has been written as it is now: Cancel no longer goes back behind it.
    void inventoryWasSaved();
    // The write that OK or Apply asked for failed: the form stays open with its changes.
    void inventoryWasNotSaved() { SaveFailed = true; }
    void setUnitStatComboVisible(bool visible);
    // Drops a new entry that is still being created, without a question; the inventory stays
    // as it was before the entry was begun.
    void abandonPendingCreation();

    const std::string& currentRepository() const { return CurrentRep; }
    EnRepositoryType currentType() const { return CurrentType; }
    EnNewRepositoryCreationPhase creationPhase() const { return NewRepositoryCreationPhase; }
    bool newRepositoryAdded() const { return NewRepositoryAdded; }

Q_SIGNALS:
    void pleaseCancelInventoryChanges();
    void pleaseSaveInventoryChanges();

protected:
    void closeEvent(QCloseEvent* event) override;
    void setEnabledAllExceptCancel(bool enabled);
    void fillContributorTableWidget(const std::map<std::string, std::list<std::string>*>* contributors);
    void updateTreeWidgetAfterRenaming(QTreeWidgetItem* groupRow);

protected Q_SLOTS:
    void onCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void renamed();
    void chooseFilePath();
    void createFilePath();
    void onCancel();
    void onOk();
    void onApply();
    void showCustomContextMenuRequestedForTreeWidget(const QPoint& pos);
    void startRepositoryCreation();
    void finishRepositoryCreation();

protected:
    QTreeWidgetItem* ModelRepRoot = nullptr;
    QTreeWidgetItem* UnitRepRoot = nullptr;
    QTreeWidgetItem* FitStatisticRepRoot = nullptr;
    QAction* NewRepositoryAct = nullptr;
    CLRepositoryInventory* Inventory = nullptr;
    QString DefaultPath;
    std::string CurrentRep;
    EnRepositoryType CurrentType = CLRepositoryInventory::Undefined;
    bool NewRepositoryAdded = false;
    EnNewRepositoryCreationPhase NewRepositoryCreationPhase = phNothingCurrently;
    EnRepositoryType CandidateType = CLRepositoryInventory::Undefined;
    std::string RepositoryNameCandidate;
    std::string FilePathNameCandidate;

private:
    void fillTree();
    void proposeNewRepositoryName();
    void abandonRepositoryCreation();
    // The detail fields serve an entry only; a group row leaves them empty and disabled.
    void setDetailsEnabled(bool enabled);
    void clearDetails();
    void refreshDetailState();
    QTreeWidgetItem* groupRow(EnRepositoryType type) const;
    EnRepositoryType groupType(const QTreeWidgetItem* item) const;
    QString absolutePathOf(const QString& relative) const;
    QString relativePathOf(const QString& absolute) const;
    QString fileFilter(EnRepositoryType type) const;
    QString pathRequest() const;
    // Another file for the current entry, when the inventory takes it.
    void giveCurrentRepositoryFile(const QString& relative);
    // Asks for the inventory to be written; false when the write failed.
    bool askToSave();

    CLRepositoryInventory InventoryAtOpening;
    const CLRepositoryInventory* InventoryOfSnapshot = nullptr;
    bool InRenamed = false;
    bool SaveFailed = false;
};

#endif
