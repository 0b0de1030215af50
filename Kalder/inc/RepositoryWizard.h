/*
 * Declares a wizard that gathers, on separate pages, a new repository's name, info text and
 * contributors, its paths, and its unit and fit statistic repositories. The pages with outside
 * data get it through setters and hold no inventory pointer; that pointer belongs to the wizard
 * and is null until setInventory, so that call comes before the wizard is run. QWizard leaves a
 * page by Next or Finish only when its validatePage returns true, and Finish then leads to accept.
 */
#ifndef KALDER_REPOSITORYWIZARD_H
#define KALDER_REPOSITORYWIZARD_H

#include <QString>
#include <QWizard>
#include <QWizardPage>
#include <list>
#include <string>

// Forward declarations suffice because these classes appear here just as pointers and references;
// using a type nested in CLRepositoryInventory would need its full header.
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QToolButton;
class CLRepositoryInventory;

class CLIntroRepositoryWizardPage : public QWizardPage {
    Q_OBJECT

public:
    explicit CLIntroRepositoryWizardPage(QWidget* parent = nullptr);

protected:
    QLabel* BevezetoFelirat = nullptr;
};

class CLRepositoryNameInfoWizardPage : public QWizardPage {
    Q_OBJECT

public:
    explicit CLRepositoryNameInfoWizardPage(QWidget* parent = nullptr);

    void setPresentRepositoryNameList(std::list<std::string>& names);
    int contributorRowCount() const;
    int contributorColumnCount() const;
    QString contributorCellText(int row, int column) const;
    bool validatePage() override;

public Q_SLOTS:
    void appendNewContributorRow();

protected:
    // Held by value, so names added to the caller's list later do not show up here until the list
    // is set again.
    std::list<std::string> PresentRepositoryNameList;
    QLabel* RepositoryNameLabel = nullptr;
    QLineEdit* RepositoryNameLineEdit = nullptr;
    QLabel* InfoTextLabel = nullptr;
    QTextEdit* InfoTextEdit = nullptr;
    QLabel* ContributorsLabel = nullptr;
    QTableWidget* ContributorsTableWidget = nullptr;
    QPushButton* NewContributorPushButton = nullptr;
    QLabel* OccupiedNamesLabel = nullptr;
    QListWidget* OccupiedNamesListWidget = nullptr;
};

class CLRepositoryFilePathsWizardPage : public QWizardPage {
    Q_OBJECT

public:
    explicit CLRepositoryFilePathsWizardPage(QWidget* parent = nullptr);

    // Every path of the page is relative to this folder (the repositories folder).
    void setRepositoriesFolder(const QString& folder);
    // The reference follows the member: a later setRepositoriesFolder changes what it reads, so
    // copy the string to keep the old folder.
    const QString& repositoriesFolder() const { return OrvaneMainPath; }
    // QWizard calls this when the page is reached by Next, not when the user comes back to it by
    // Back.
    void initializePage() override;
    bool validatePage() override;

public Q_SLOTS:
    // Because of the default argument, moc also registers a one-argument form, so a string-based
    // connection from a signal carrying just a QString works and arrives with the flag true.
    void setRepositoryRoot(const QString& root, bool FromCurrentRepositoryRootPathLineEdit = true);
    void onCurrentRepositoryRootPathButtonClicked();

protected:
    QString OrvaneMainPath;
    QLabel* MessageLabel = nullptr;
    QLabel* CurrentRepositoryRootPathLabel = nullptr;
    QLineEdit* CurrentRepositoryRootPathLineEdit = nullptr;
    QToolButton* CurrentRepositoryRootPathButton = nullptr;
    QLabel* FilePathLabel = nullptr;
    QLineEdit* FilePathLineEdit = nullptr;
    QToolButton* FilePathButton = nullptr;
    QLabel* SrcPathLabel = nullptr;
    QLineEdit* SrcPathLineEdit = nullptr;
    QToolButton* SrcPathButton = nullptr;
    QLabel* GenSrcFilePathLabel = nullptr;
    QLineEdit* GenSrcFilePathLineEdit = nullptr;
    QToolButton* GenSrcFilePathButton = nullptr;
    QLabel* LibPathLabel = nullptr;
    QLineEdit* LibPathLineEdit = nullptr;
    QToolButton* LibPathButton = nullptr;
    QLabel* LibNameLabel = nullptr;
    QLineEdit* LibNameLineEdit = nullptr;
    QLabel* DocPathLabel = nullptr;
    QLineEdit* DocPathLineEdit = nullptr;
    QToolButton* DocPathButton = nullptr;
    QLabel* PdfDocNameLabel = nullptr;
    QLineEdit* PdfDocNameLineEdit = nullptr;
    QToolButton* PdfDocNameButton = nullptr;
};

class CLAuxiliaryRepositoryChoiceWizardPage : public QWizardPage {
    Q_OBJECT

public:
    explicit CLAuxiliaryRepositoryChoiceWizardPage(QWidget* parent = nullptr);

    void setUnitRepositoryNameList(std::list<std::string>& names);
    void setFitStatisticRepositoryNameList(std::list<std::string>& names);

protected:
    QLabel* UnitRepositoryLabel = nullptr;
    QComboBox* UnitRepositoryComboBox = nullptr;
    QLabel* FitStatisticRepositoryLabel = nullptr;
    QComboBox* FitStatisticRepositoryComboBox = nullptr;
};

// Creates a new model type repository: its folders and file inside the repositories folder,
// its entry in the inventory, and the inventory file of that folder.
class CLRepositoryWizard : public QWizard {
    Q_OBJECT

public:
    explicit CLRepositoryWizard(QWidget* parent);

    // The inventory stays the caller's. `repositoriesFolder` is the folder the inventory was
    // read from: the new repository's paths are relative to it and its inventory file is written.
    void setInventory(CLRepositoryInventory* inventory, const QString& repositoriesFolder);
    // Overrides a virtual slot of QDialog, so the Finish button reaches it without a slots section
    // here; the dialog closes with an accepted result only if the base class accept is called.
    void accept() override;

protected:
    // QWizard page ids are never negative, so -1 stands for a page not yet added.
    int NamePage = -1;
    int AuxRepPage = -1;
    CLRepositoryInventory* Inventory = nullptr;
    CLRepositoryNameInfoWizardPage* NameInfoPage = nullptr;
    CLRepositoryFilePathsWizardPage* PathsPage = nullptr;
    CLAuxiliaryRepositoryChoiceWizardPage* AuxiliaryPage = nullptr;

private:
    // Being const, it cannot reassign the wizard's members, but the compiler does not stop it from
    // changing the inventory behind the pointer.
    QString refusalReason(const std::string& name, const std::string& path, const std::string& units,
                          const std::string& statistics) const;
};

#endif
