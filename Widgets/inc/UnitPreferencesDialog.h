#ifndef ORVANE_UNITPREFERENCESDIALOG_H
#define ORVANE_UNITPREFERENCESDIALOG_H

// Editing a set of unit preferences: the preferred unit of every branch below each parameter type,
// in two trees (normal and correlation-function parameters), with special, saved and exported sets.

#include <QDialog>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLUnit;
class CLUnitPreferences;
class CLPhysicalUnitComboBox;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class UnitPreferencesDialog;
}

class CLUnitPreferencesDialog : public QDialog {
    Q_OBJECT

public:
    typedef std::list<std::string> Branch;
    typedef std::map<std::string, std::list<Branch*>> BranchMap;
    typedef std::map<Branch*, CLUnit*> UnitMap;

    // CreatedByOrvaneKalder: this program's variant (special sets "Internal" and "User", export);
    // otherwise the variant with named saved sets and a reset to the default set.
    CLUnitPreferencesDialog(bool CreatedByOrvaneKalder, QWidget* parent = nullptr,
                            Qt::WindowFlags fl = Qt::WindowFlags());
    ~CLUnitPreferencesDialog() override;

    // Edits a copy of Preferences; the three sets stay the caller's.
    void addPreferences(CLUnitPreferences* Preferences, CLUnitPreferences* defaultPreferences,
                        CLUnitPreferences* internUnitPref, bool SetUserPreferencesToo);
    // The working copy; it stays the dialog's.
    CLUnitPreferences* preferences() const { return Pref; }
    // The named saved sets, owned by the dialog; fill them, then call setSavedPreferences().
    std::map<std::string, CLUnitPreferences*>* savedUnitPreferences() { return &SavedUnitPreferences; }
    void setSavedPreferences();
    bool savedUnitPreferencesChanged() const { return SavedUnitPreferencesChanged; }

public Q_SLOTS:
    // An open unit editor is committed before the dialog is accepted.
    void accept() override;
    void onItemDoubleClicked(QTreeWidgetItem* item, int column);
    void onItemChanged(QTreeWidgetItem* item, int column);
    void onUnitChanged(CLPhysicalUnitComboBox* phyx);
    void onUnitChanged();
    void refreshItems();

protected Q_SLOTS:
    void updateNotes();
    void useSIUnitsIfPossible();
    void useSIOrSIAcceptableUnitsIfPossible();
    void useSIOrSIUnsanctionedUnitsIfPossible();
    void resetToDefaultUnitPreferences();
    void onCurrentSpecialPreferenceChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void onCurrentSavedPreferenceChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void saveUsingName();
    void deleteCurrent();
    void saveCurrent();
    void saveUnitPreferencesIntoFile();

protected:
    void addPreferencesAux(QTreeWidget* tree, BranchMap& branches, UnitMap& units, std::vector<CLUnit*>& unitArray,
                           std::vector<Branch*>& branchArray);
    void refreshItemsAux(QTreeWidget* tree, BranchMap& branches, UnitMap& units, std::vector<CLUnit*>& unitArray);

    std::unique_ptr<Ui::UnitPreferencesDialog> Form;
    CLUnitPreferences* Pref = nullptr;
    CLUnitPreferences* DefaultPreferences = nullptr;
    CLUnitPreferences* UserPreferences = nullptr;
    CLUnitPreferences* InternalPreferences = nullptr;
    std::vector<CLUnit*> UnitArray;
    std::vector<Branch*> BranchArray;
    std::vector<CLUnit*> CorrUnitArray;
    std::vector<Branch*> CorrBranchArray;
    std::map<std::string, CLUnitPreferences*> SavedUnitPreferences;
    bool SavedUnitPreferencesChanged = false;
    bool IsADialogForOrvaneKalder = true;
    QTreeWidgetItem* EditedItem = nullptr;

private:
    void fillBranches(QTreeWidgetItem* item, std::list<Branch*>& branches);
    CLUnit* setUnitsAccordingChildren(QTreeWidgetItem* item);
    CLUnit* getFirstPossibleUnitFromChildren(QTreeWidgetItem* item);
    bool isCorrelationTree(const QTreeWidget* tree) const;
    std::vector<CLUnit*>& unitArrayOf(const QTreeWidget* tree);
    CLUnit* unitOfItem(QTreeWidgetItem* item);
    void showUnit(QTreeWidgetItem* item, const std::vector<CLUnit*>& unitArray, int index);
    void useUnitsOfKind(int usageMask);
    void loadSet(CLUnitPreferences* set);
    void setCurrentSpecialItem(const QString& text);
    QString messageTitle() const;
    static QString notesToolTip(const CLUnitPreferences* set);
};

#endif
