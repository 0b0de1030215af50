/*
 * Leads the user through an introduction, the names, the paths and the choice of companion
 * repositories, and then creates a new model type repository. The pages hand their values over as
 * wizard fields, except the contributor table, which is read through methods of its page.
 * setInventory supplies the lists and the base folder and belongs before the wizard is run. accept
 * does the real work: it asks the inventory, makes the folders, adds the entry in memory and
 * writes the repository file and then the inventory file. If a write fails, it restores the
 * inventory and removes the folders it made, as far as they are empty.
 */
#include "RepositoryWizard.h"

#include "JsonFile.h"
#include "ProtoModelRepository.h"
#include "RepositoryInventory.h"
#include "stringConstants.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace QOrvaneNamespace;

namespace {

QString messageTitle()
{
    return QObject::tr("%1").arg(QApplication::applicationName());
}

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    QLabel* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The folder part of a relative file path ("" when it has no folder).
QString folderPart(const QString& relativeFile)
{
    // The slash stays with the folder: "user/a/a.mrp" gives "user/a/", and "a.mrp" gives an empty
    // string.
    const int slash = relativeFile.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relativeFile.left(slash + 1);
}

} // namespace

// ---------------------------------------------------------------- introduction

CLIntroRepositoryWizardPage::CLIntroRepositoryWizardPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Introduction"));
    BevezetoFelirat = wrappedLabel(tr("This wizard will help to you to set the mandatory properties (as file paths and "
                                      "names) of the new repository appropriately."),
                                   this);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(BevezetoFelirat);
}

// ---------------------------------------------------------------- names and description

CLRepositoryNameInfoWizardPage::CLRepositoryNameInfoWizardPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Set repository names and description of the new repository"));

    RepositoryNameLabel = new QLabel(tr("&Repository name:"), this);
    RepositoryNameLineEdit = new QLineEdit(this);
    RepositoryNameLineEdit->setObjectName(QStringLiteral("RepositoryNameLineEdit"));
    // The validator limits what can be typed. As the field is registered as mandatory below, Next
    // also waits until the text matches the whole pattern.
    RepositoryNameLineEdit->setValidator(
        new QRegExpValidator(QRegExp(RegExpForNames, Qt::CaseSensitive), RepositoryNameLineEdit));
    RepositoryNameLabel->setBuddy(RepositoryNameLineEdit);

    OccupiedNamesLabel = new QLabel(tr("&List of present repositories"), this);
    OccupiedNamesListWidget = new QListWidget(this);
    OccupiedNamesListWidget->setObjectName(QStringLiteral("OccupiedNamesListWidget"));
    OccupiedNamesLabel->setBuddy(OccupiedNamesListWidget);

    InfoTextLabel = wrappedLabel(tr("&Description of the repository (this may be updated later):"), this);
    InfoTextEdit = new QTextEdit(this);
    InfoTextEdit->setObjectName(QStringLiteral("InfoTextEdit"));
    InfoTextLabel->setBuddy(InfoTextEdit);

    ContributorsLabel = wrappedLabel(tr("&Informations about the contributors (this may be updated later):"), this);
    NewContributorPushButton = new QPushButton(QStringLiteral("&Append new row to table"), this);
    NewContributorPushButton->setObjectName(QStringLiteral("NewContributorPushButton"));
    // Starts with three blank rows; appendNewContributorRow adds more. The order of the columns
    // matters, as accept takes column 0 as the contributor and passes the others on in sequence.
    ContributorsTableWidget = new QTableWidget(3, 3, this);
    ContributorsTableWidget->setObjectName(QStringLiteral("ContributorsTableWidget"));
    ContributorsTableWidget->setHorizontalHeaderLabels(
        {QStringLiteral("Contributor"), QStringLiteral("Affiliation"), QStringLiteral("Contribution")});
    ContributorsTableWidget->horizontalHeader()->setStretchLastSection(true);
    ContributorsLabel->setBuddy(ContributorsTableWidget);

    QVBoxLayout* left = new QVBoxLayout;
    left->addWidget(RepositoryNameLabel);
    left->addWidget(RepositoryNameLineEdit);
    QVBoxLayout* right = new QVBoxLayout;
    right->addWidget(OccupiedNamesLabel);
    right->addWidget(OccupiedNamesListWidget);
    QHBoxLayout* names = new QHBoxLayout;
    names->addLayout(left);
    names->addLayout(right);
    QHBoxLayout* contributors = new QHBoxLayout;
    contributors->addWidget(ContributorsLabel);
    contributors->addStretch();
    contributors->addWidget(NewContributorPushButton);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(InfoTextLabel);
    layout->addWidget(InfoTextEdit);
    layout->addLayout(contributors);
    layout->addWidget(ContributorsTableWidget);

    // The asterisk makes the field mandatory: Next stays disabled until its value differs from the
    // first one. The paths page and accept read the name back under this key without the asterisk,
    // so the spellings have to agree.
    registerField(QStringLiteral("repositoryName*"), RepositoryNameLineEdit);
    // The property is given by name because QWizard has no default one for a QTextEdit. Taking
    // plainText keeps rich text markup out of the description.
    registerField(QStringLiteral("repositoryInfo"), InfoTextEdit, "plainText", SIGNAL(textChanged()));
    registerField(QStringLiteral("repositoryContributors"), ContributorsTableWidget);
    connect(NewContributorPushButton, SIGNAL(clicked()), this, SLOT(appendNewContributorRow()));
}

// The names are copied, once for validatePage to compare with and once for display, so later
// changes of the inventory show only after another call. A new call replaces the old list.
void CLRepositoryNameInfoWizardPage::setPresentRepositoryNameList(std::list<std::string>& names)
{
    PresentRepositoryNameList.clear();
    OccupiedNamesListWidget->clear();
    for (const std::string& name : names) {
        PresentRepositoryNameList.push_back(name);
        OccupiedNamesListWidget->addItem(fromStdString(name));
    }
}

// accept walks the contributor table with this and the next two methods instead of a wizard field.
int CLRepositoryNameInfoWizardPage::contributorRowCount() const
{
    return ContributorsTableWidget->rowCount();
}

int CLRepositoryNameInfoWizardPage::contributorColumnCount() const
{
    return ContributorsTableWidget->columnCount();
}

QString CLRepositoryNameInfoWizardPage::contributorCellText(int row, int column) const
{
    // A cell that was never filled in has no item at all, so the null case is normal and reads as
    // empty text.
    const QTableWidgetItem* item = ContributorsTableWidget->item(row, column);
    return item ? item->text() : QString();
}

void CLRepositoryNameInfoWizardPage::appendNewContributorRow()
{
    // The index equals the present number of rows, so the new row goes to the end: with 3 rows it
    // gets index 3.
    ContributorsTableWidget->insertRow(ContributorsTableWidget->rowCount());
}

// Runs when the user leaves the page with Next; returning false keeps the page open. This is an
// early answer for the name alone, as accept asks the inventory again. The comparison is exact, so
// names that differ only in case pass here.
bool CLRepositoryNameInfoWizardPage::validatePage()
{
    const std::string name = toUtf8StdString(field(QStringLiteral("repositoryName")).toString());
    for (const std::string& present : PresentRepositoryNameList) {
        if (present == name) {
            QMessageBox::warning(this, messageTitle(),
                                 tr("<html>There is already a model type repository with such a name! Please choose "
                                    "another one.</html>"),
                                 QMessageBox::Ok);
            return false;
        }
    }
    return QWizardPage::validatePage();
}

// ---------------------------------------------------------------- paths

CLRepositoryFilePathsWizardPage::CLRepositoryFilePathsWizardPage(QWidget* parent) : QWizardPage(parent)
{
    setSubTitle(tr("We recommend the following paths and file names, but you may change them before they are "
                   "generated at finish."));
    MessageLabel = wrappedLabel(QString(), this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(MessageLabel);

    // One path item: a label over its line edit and, unless `button` is null, its tool button.
    auto addItem = [this, layout](QLabel*& label, const QString& text, const QString& toolTip, QLineEdit*& edit,
                                  const char* editName, QToolButton** button) {
        // label and edit are references to the page's member pointers, so the widgets made here
        // end up in those members.
        label = wrappedLabel(text, this);
        label->setToolTip(toolTip);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editName));
        label->setBuddy(edit);
        layout->addWidget(label);
        // Only the library name is added without a button; its line edit goes straight into the
        // layout and needs no row of its own.
        if (!button) {
            layout->addWidget(edit);
            return;
        }
        *button = new QToolButton(this);
        QHBoxLayout* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(*button);
        layout->addLayout(row);
    };
    addItem(CurrentRepositoryRootPathLabel, tr("&Root path:"),
            tr("<html>Relative path and name of the root directory of the new repository.</html>"),
            CurrentRepositoryRootPathLineEdit, "CurrentRepositoryRootPathLineEdit", &CurrentRepositoryRootPathButton);
    addItem(FilePathLabel, tr("Repository &path and filename:"),
            tr("<html>Relative &path and name for repository file.</html>"), FilePathLineEdit, "FilePathLineEdit",
            &FilePathButton);
    addItem(SrcPathLabel, tr("&Source path:"),
            tr("<html>Relative path of the directory containing the source files</html>"), SrcPathLineEdit,
            "SrcPathLineEdit", &SrcPathButton);
    addItem(GenSrcFilePathLabel, tr("&Generated source (Path and extensionless filename):"),
            tr("<html>Relative path and file name of the Orvane Kalder generated source files (with proper "
               "extensions as .h, .cpp and .f, .for for C(++) and Fortran respectively). Here te extension should "
               "not be given.</html>"),
            GenSrcFilePathLineEdit, "GenSrcFilePathLineEdit", &GenSrcFilePathButton);
    addItem(LibPathLabel, tr("&Library path:"),
            tr("<html>Relative path of the shared (linux, unix) or dinamically linked (windows) Library file which "
               "should be created from the source codes belonging to repository.</html>"),
            LibPathLineEdit, "LibPathLineEdit", &LibPathButton);
    addItem(LibNameLabel, tr("Library &name:"),
            tr("<html>Name of the shared (linux, unix) or dinamically linked (windows) Library file which should be "
               "created from the source codes belonging to repository.</html>"),
            LibNameLineEdit, "LibNameLineEdit", nullptr);
    addItem(DocPathLabel, tr("&Documentation path:"),
            tr("<html>Relative path of of the directory containing the documentation, help files.</html>"),
            DocPathLineEdit, "DocPathLineEdit", &DocPathButton);
    addItem(PdfDocNameLabel, tr(" Pd&f  document name:"),
            tr("<html>It is the name of the pdf file which will contain the documentation.</html>"),
            PdfDocNameLineEdit, "PdfDocNameLineEdit", &PdfDocNameButton);

    CurrentRepositoryRootPathButton->setObjectName(QStringLiteral("CurrentRepositoryRootPathButton"));
    CurrentRepositoryRootPathButton->setIcon(QIcon(QStringLiteral(":/images/folder3.png")));
    CurrentRepositoryRootPathButton->setToolTip(QStringLiteral("Choose a path"));
    // Only the root is edited: every other path follows from it.
    for (QLineEdit* edit : {FilePathLineEdit, SrcPathLineEdit, GenSrcFilePathLineEdit, LibPathLineEdit,
                            LibNameLineEdit, DocPathLineEdit, PdfDocNameLineEdit})
        edit->setEnabled(false);
    for (QToolButton* button : {FilePathButton, SrcPathButton, GenSrcFilePathButton, LibPathButton, DocPathButton,
                                PdfDocNameButton})
        button->hide();

    // All of these are mandatory. They are empty when the page is built and initializePage fills
    // them, so Next is available as soon as the suggestion stands. Emptying the root field blocks
    // it again.
    registerField(QStringLiteral("reprootpath*"), CurrentRepositoryRootPathLineEdit);
    registerField(QStringLiteral("filepath*"), FilePathLineEdit);
    registerField(QStringLiteral("sourcepath*"), SrcPathLineEdit);
    registerField(QStringLiteral("generatedsourcepathfilename*"), GenSrcFilePathLineEdit);
    registerField(QStringLiteral("libpath*"), LibPathLineEdit);
    registerField(QStringLiteral("libname*"), LibNameLineEdit);
    registerField(QStringLiteral("documentationpath*"), DocPathLineEdit);
    registerField(QStringLiteral("pdfdocname*"), PdfDocNameLineEdit);

    // textEdited reports only what the user types and not a setText, so setRepositoryRoot can
    // write the root field without being called again by it.
    connect(CurrentRepositoryRootPathLineEdit, SIGNAL(textEdited(const QString&)), this,
            SLOT(setRepositoryRoot(const QString&)));
    connect(CurrentRepositoryRootPathButton, SIGNAL(clicked()), this, SLOT(onCurrentRepositoryRootPathButtonClicked()));
    // Gives the page a title and a defined base folder until setInventory supplies the real one.
    setRepositoriesFolder(QString());
}

void CLRepositoryFilePathsWizardPage::setRepositoriesFolder(const QString& folder)
{
    // canonicalFilePath resolves links and dots but returns an empty string for a folder that does
    // not exist; then the cleaned spelling of the argument is used. The code that uses
    // OrvaneMainPath puts the separating slash behind it itself.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    OrvaneMainPath = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
    setTitle(tr("Set filepaths and names relative to the directory %1").arg(OrvaneMainPath));
}

// Called when the page is reached with Next. Going back to change the name and returning therefore
// gives fresh suggestions, and a root typed before is replaced.
void CLRepositoryFilePathsWizardPage::initializePage()
{
    const QString name = field(QStringLiteral("repositoryName")).toString();
    const QString base = QStringLiteral("user/") + name;
    QString root = base;
    long k = 0;
    // Looks for a folder that is absent or empty, where hidden files count as content. If
    // user/Plasma holds files, k becomes 1 and user/Plasma1 is tried, then user/Plasma2. The
    // number goes behind the base and not behind the last attempt, which would give user/Plasma12.
    for (;;) {
        const QDir candidate(OrvaneMainPath + QLatin1Char('/') + root);
        if (!candidate.exists() ||
            candidate.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
            break;
        ++k;
        root = base + QString::number(k);
    }
    // k is still 0 when the plain name was free; then a notice from an earlier visit is removed.
    if (k > 0)
        MessageLabel->setText(
            tr("<font color=\"red\"> The directory <b>%1</b> exists and is not empty, therefore <b>%2</b> was "
               "appended.</font>")
                .arg(base, QString::number(k)) +
            QLatin1Char('\n'));
    else
        MessageLabel->clear();
    // With false the suggestion is written into the root field too.
    setRepositoryRoot(root, false);
}

bool CLRepositoryFilePathsWizardPage::validatePage()
{
    return QWizardPage::validatePage();
}

// Derives the other paths from the root and the repository name. The root user/Plasma and the name
// Plasma give the file user/Plasma/Plasma.mrp, the generated source
// user/Plasma/src/generated/PlasmaStruct and the document PlasmaModels.pdf.
void CLRepositoryFilePathsWizardPage::setRepositoryRoot(const QString& root, bool FromCurrentRepositoryRootPathLineEdit)
{
    const QString name = field(QStringLiteral("repositoryName")).toString();
    const QString p = root + QLatin1Char('/');
    // Typing is never overwritten.
    if (!FromCurrentRepositoryRootPathLineEdit)
        CurrentRepositoryRootPathLineEdit->setText(p);
    FilePathLineEdit->setText(p + name + QStringLiteral(".mrp"));
    SrcPathLineEdit->setText(p + QStringLiteral("src/"));
    GenSrcFilePathLineEdit->setText(p + QStringLiteral("src/generated/") + name + QStringLiteral("Struct"));
    // The slash at the end is needed: accept cuts the library path at its last slash and would
    // otherwise lose the folder lib.
    LibPathLineEdit->setText(p + QStringLiteral("lib/"));
    LibNameLineEdit->setText(name);
    DocPathLineEdit->setText(p + QStringLiteral("doc/"));
    PdfDocNameLineEdit->setText(name + QStringLiteral("Models.pdf"));
}

void CLRepositoryFilePathsWizardPage::onCurrentRepositoryRootPathButtonClicked()
{
    QFileDialog dialog(this, QString(), QString(), QString());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setDirectory(OrvaneMainPath + QStringLiteral("/user/"));
    // Cancelling the dialog leaves the paths as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    // The page works with paths relative to the repositories folder, so the absolute choice is
    // converted. A folder outside gives a path with leading ".." parts, and the file path built
    // from it is put to the inventory in accept.
    setRepositoryRoot(QDir(OrvaneMainPath).relativeFilePath(chosen), false);
}

// ---------------------------------------------------------------- unit and statistic repositories

CLAuxiliaryRepositoryChoiceWizardPage::CLAuxiliaryRepositoryChoiceWizardPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Choose the unit and the fit statistic repository"));
    setSubTitle(tr("We recommend the followings (you may change this later on)."));
    UnitRepositoryLabel = wrappedLabel(tr("&Unit repository:"), this);
    UnitRepositoryComboBox = new QComboBox(this);
    UnitRepositoryComboBox->setObjectName(QStringLiteral("UnitRepositoryComboBox"));
    UnitRepositoryLabel->setBuddy(UnitRepositoryComboBox);
    FitStatisticRepositoryLabel = wrappedLabel(tr("Fit &statistic repository:"), this);
    FitStatisticRepositoryComboBox = new QComboBox(this);
    FitStatisticRepositoryComboBox->setObjectName(QStringLiteral("FitStatisticRepositoryComboBox"));
    FitStatisticRepositoryLabel->setBuddy(FitStatisticRepositoryComboBox);
    QGridLayout* grid = new QGridLayout(this);
    grid->addWidget(UnitRepositoryLabel, 0, 0);
    grid->addWidget(UnitRepositoryComboBox, 0, 1);
    grid->addWidget(FitStatisticRepositoryLabel, 1, 0);
    grid->addWidget(FitStatisticRepositoryComboBox, 1, 1);

    // Without an explicit property the field would yield the index of the box and not the chosen
    // name. The boxes are still empty when the page joins the wizard, so a selected name counts as
    // a filled mandatory field.
    registerField(QStringLiteral("unitrepository*"), UnitRepositoryComboBox, "currentText",
                  SIGNAL(currentIndexChanged(const QString&)));
    registerField(QStringLiteral("fitstatisticrepository*"), FitStatisticRepositoryComboBox, "currentText",
                  SIGNAL(currentIndexChanged(const QString&)));
}

// Adding to an empty box selects its first item, so the first name of the list becomes the
// suggestion. Clearing first drops the names of an earlier call.
static void fillNames(QComboBox* box, const std::list<std::string>& names)
{
    box->clear();
    for (const std::string& name : names)
        box->addItem(fromStdString(name));
}

void CLAuxiliaryRepositoryChoiceWizardPage::setUnitRepositoryNameList(std::list<std::string>& names)
{
    fillNames(UnitRepositoryComboBox, names);
}

void CLAuxiliaryRepositoryChoiceWizardPage::setFitStatisticRepositoryNameList(std::list<std::string>& names)
{
    fillNames(FitStatisticRepositoryComboBox, names);
}

// ---------------------------------------------------------------- the wizard

CLRepositoryWizard::CLRepositoryWizard(QWidget* parent) : QWizard(parent)
{
    // The pages appear in the order in which they are added. The names page has to come before the
    // paths page, which builds its suggestions from the name entered there.
    addPage(new CLIntroRepositoryWizardPage);
    NameInfoPage = new CLRepositoryNameInfoWizardPage;
    NamePage = addPage(NameInfoPage);
    PathsPage = new CLRepositoryFilePathsWizardPage;
    addPage(PathsPage);
    AuxiliaryPage = new CLAuxiliaryRepositoryChoiceWizardPage;
    AuxRepPage = addPage(AuxiliaryPage);
    setWindowTitle(tr("Model Type Repository Wizard"));
    setDefaultProperty("QTextEdit", "plainText", SIGNAL(textChanged()));
    setDefaultProperty("QComboBox", "currentText", SIGNAL(currentIndexChanged(const QString&)));
    // Set later by setInventory; while it is null, accept skips the check against the inventory.
    Inventory = nullptr;
}

// Copies the names in the order of the map, so the pages hold lists of their own and no reference
// into the inventory.
static std::list<std::string> keys(const CLRepositoryInventory::EntryMap& map)
{
    std::list<std::string> result;
    for (const auto& entry : map)
        result.push_back(entry.first);
    return result;
}

// The pointer is kept and accept changes the object behind it, so the inventory must stay alive as
// long as the wizard is used. With a null inventory the folder is still set, but the lists on the
// pages remain as they were.
void CLRepositoryWizard::setInventory(CLRepositoryInventory* inventory, const QString& repositoriesFolder)
{
    Inventory = inventory;
    PathsPage->setRepositoriesFolder(repositoriesFolder);
    if (!Inventory)
        return;
    // A named variable is needed because the page methods take a non-const reference, which cannot
    // bind to the temporary returned by keys.
    std::list<std::string> names = keys(Inventory->ModelTypeRepositories);
    NameInfoPage->setPresentRepositoryNameList(names);
    names = keys(Inventory->UnitRepositories);
    AuxiliaryPage->setUnitRepositoryNameList(names);
    names = keys(Inventory->FitStatisticRepositories);
    AuxiliaryPage->setFitStatisticRepositoryNameList(names);
}

// Returns the first reason against the new entry, or an empty string when there is none. It only
// asks, so accept can call it before it touches the disk. The inventory must not be null. The
// reasons are written as half sentences because accept puts them behind a colon.
QString CLRepositoryWizard::refusalReason(const std::string& name, const std::string& path, const std::string& units,
                                          const std::string& statistics) const
{
    if (!Inventory->isNameAcceptable(name, CLRepositoryInventory::IsModelRepository))
        return tr("the name is already used or is not a legal name");
    if (!Inventory->isFilePathNameAcceptable(path, CLRepositoryInventory::IsModelRepository))
        return tr("the file path is not a plain relative path inside the repositories folder, or another repository "
                  "already has it");
    // Both companion names have to exist as entries, otherwise the new entry would refer to a
    // repository the inventory does not have.
    if (Inventory->UnitRepositories.find(units) == Inventory->UnitRepositories.end())
        return tr("there is no unit repository of that name");
    if (Inventory->FitStatisticRepositories.find(statistics) == Inventory->FitStatisticRepositories.end())
        return tr("there is no fit statistic repository of that name");
    return QString();
}

// Runs on Finish. The early returns leave the wizard open with its fields intact, since only
// QWizard::accept at the very end closes it.
void CLRepositoryWizard::accept()
{
    const QString name = field(QStringLiteral("repositoryName")).toString();
    const QString info = field(QStringLiteral("repositoryInfo")).toString();
    const QString rootPath = field(QStringLiteral("reprootpath")).toString();
    const QString filePath = field(QStringLiteral("filepath")).toString();
    const QString sourcePath = field(QStringLiteral("sourcepath")).toString();
    const QString generatedSource = field(QStringLiteral("generatedsourcepathfilename")).toString();
    const QString libPath = field(QStringLiteral("libpath")).toString();
    const QString libName = field(QStringLiteral("libname")).toString();
    const QString docPath = field(QStringLiteral("documentationpath")).toString();
    const QString pdfName = field(QStringLiteral("pdfdocname")).toString();
    const QString unitRepository = field(QStringLiteral("unitrepository")).toString();
    const QString fitStatisticRepository = field(QStringLiteral("fitstatisticrepository")).toString();

    // The inventory and CLProtoModelRepository work with UTF-8 strings, so the values are
    // converted once here and the same ones are checked, entered and written.
    const std::string nameUtf8 = toUtf8StdString(name);
    const std::string filePathUtf8 = toUtf8StdString(filePath);
    const std::string unitsUtf8 = toUtf8StdString(unitRepository);
    const std::string statisticsUtf8 = toUtf8StdString(fitStatisticRepository);

    // Ask the inventory first, so that an entry it would refuse leaves no folders behind.
    if (Inventory) {
        const QString reason = refusalReason(nameUtf8, filePathUtf8, unitsUtf8, statisticsUtf8);
        if (!reason.isEmpty()) {
            QMessageBox::warning(this, messageTitle(),
                                 tr("<html>The repository inventory refused the new model type repository "
                                    "<b>%1</b> with the file <i>%2</i>: %3.</html>")
                                     .arg(name.toHtmlEscaped(), filePath.toHtmlEscaped(), reason),
                                 QMessageBox::Ok);
            return;
        }
    }

    // The paths in the fields are relative to the repositories folder. The folder is put in front
    // only for work on the disk, while the inventory gets the relative form.
    const QString mainPath = PathsPage->repositoriesFolder() + QLatin1Char('/');
    const QString repositoryFile = mainPath + filePath;
    // Remembered before anything is written, because after the write the file exists in any case.
    // It decides below whether a failure may delete the file.
    const bool repositoryFileExisted = QFileInfo::exists(repositoryFile);
    // Asked before the folders are made, so that answering No leaves the disk as it was.
    if (repositoryFileExisted &&
        QMessageBox::question(this, messageTitle(),
                              tr("Do you want to overwrite the file <b>%1</b>?").arg(repositoryFile.toHtmlEscaped()),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;

    // The folders made here, parents first: a failed write takes them away again.
    QStringList madeFolders;
    for (const QString& folder :
         {rootPath, sourcePath, docPath, folderPart(filePath), folderPart(generatedSource), libPath}) {
        // Fixes the place where the steps of this folder go into the list, behind those of the
        // folders handled before.
        const int madeBefore = madeFolders.size();
        // Walks up from the wanted folder to the first one that exists and notes each missing
        // step. Inserting at the same index turns the order round: if user is missing too,
        // user/Plasma is noted first and user is then put before it. cleanPath removes the
        // trailing slash, without which path() would return the same folder once more.
        for (QString missing = QDir::cleanPath(mainPath + folder); !QFileInfo::exists(missing);
             missing = QFileInfo(missing).path())
            madeFolders.insert(madeBefore, missing);
        // mkpath also makes the missing parents and succeeds when the folder is already there, as
        // happens when two of the paths share one.
        if (!QDir().mkpath(mainPath + folder)) {
            QMessageBox::warning(nullptr, messageTitle(),
                                 tr("Path %1 could not be created please try it again").arg(mainPath + folder),
                                 QMessageBox::Ok);
            return;
        }
    }
    if (!Inventory)
        return;

    // A failed write takes the new entry out again, so memory and the inventory file agree.
    const CLRepositoryInventory before = *Inventory;
    // The inventory has the last word although refusalReason was asked before: contributors and
    // files follow only for an entry it has accepted.
    if (!Inventory->addModelTypeRepository(nameUtf8, filePathUtf8, toUtf8StdString(info), unitsUtf8,
                                           statisticsUtf8)) {
        QMessageBox::warning(this, messageTitle(),
                             tr("<html>The repository inventory refused the new model type repository <b>%1</b>."
                                "</html>")
                                 .arg(name.toHtmlEscaped()),
                             QMessageBox::Ok);
        return;
    }
    // A row counts only when column 0 names a contributor. Blank rows are passed over, and so is a
    // row in which only the other cells are filled.
    for (int row = 0; row < NameInfoPage->contributorRowCount(); ++row) {
        const std::string contributor = toUtf8StdString(NameInfoPage->contributorCellText(row, 0));
        if (contributor.empty())
            continue;
        // Empty cells are kept as empty strings to hold their place: a row with a blank
        // affiliation and the contribution "tests" gives two strings, the first of them empty.
        // Leaving the blank out would move the contribution into the place of the affiliation.
        std::list<std::string> otherCells;
        for (int column = 1; column < NameInfoPage->contributorColumnCount(); ++column)
            otherCells.push_back(toUtf8StdString(NameInfoPage->contributorCellText(row, column)));
        Inventory->addNewModelTypeRepositoryContributorInformation(nameUtf8, contributor, otherCells);
    }

    // This object lives only until accept returns and serves to write the repository file.
    CLProtoModelRepository repository(nameUtf8, toUtf8StdString(generatedSource), filePathUtf8);
    // Cuts the trailing slash: user/Plasma/lib/ becomes user/Plasma/lib. A path without any slash
    // is taken whole, but user/lib would shrink to user, so the field has to end in a slash as
    // setRepositoryRoot leaves it.
    const int lastSlash = libPath.lastIndexOf(QLatin1Char('/'));
    repository.setLibraryPath(toUtf8StdString(lastSlash < 0 ? libPath : libPath.left(lastSlash)));
    repository.setLibraryName(toUtf8StdString(libName));
    repository.setDocPath(toUtf8StdString(docPath));
    repository.setPdfDocName(toUtf8StdString(pdfName));

    // The inventory file has a fixed name and lies directly in the repositories folder.
    const QString inventoryFile = mainPath + QStringLiteral("Repositories.rpi");
    // A file replaced although its folder could not be flushed holds the new data: it counts as
    // written, and the user is told that a crash may still undo it.
    QStringList notFlushed;
    const auto save = [&notFlushed](const QString& file, const std::function<bool(std::ostream&)>& write,
                                    std::string& error) {
        // There are three outcomes. A clean write gives true. A file that was replaced in spite of
        // an error also gives true, and the error text is kept in notFlushed. A file that was not
        // replaced gives false and leaves the text in error for the message below.
        bool replaced = false;
        if (OrvaneNamespace::saveFileAtomically(toUtf8StdString(file), write, &error, &replaced))
            return true;
        if (replaced)
            notFlushed << fromStdString(error).toHtmlEscaped();
        return replaced;
    };
    // Shared by both writes. The second is tried only when the first counts as done, so there is
    // at most one failed file to report.
    std::string error;
    QString failedFile;
    bool repositoryFileLeft = false;
    // The repository file goes first, so that the inventory on disk is not made to name a file
    // that could not be written.
    if (!save(repositoryFile, [&repository](std::ostream& out) { return repository.save(out); }, error)) {
        failedFile = repositoryFile;
    } else if (!save(inventoryFile, [this](std::ostream& out) { return Inventory->save(out); }, error)) {
        // A repository file that was there before has been overwritten by now and is not deleted.
        // repositoryFileLeft is also true when the removal fails, and the message then mentions
        // the file.
        failedFile = inventoryFile;
        // The inventory does not name the new file, so a file the wizard made goes again.
        repositoryFileLeft = repositoryFileExisted || !QFile::remove(QFileInfo(repositoryFile).canonicalFilePath());
    }
    // failedFile is still empty when both writes count as done. Otherwise the inventory object
    // gets its old contents back, contributors included.
    if (!failedFile.isEmpty()) {
        *Inventory = before;
        // Goes backwards through the list so that children come before their parents, as rmdir
        // removes only empty folders. With user, user/Plasma and user/Plasma/src noted, src goes
        // first. A folder that still holds something, such as a repository file that was left,
        // stays.
        for (auto folder = madeFolders.crbegin(); folder != madeFolders.crend(); ++folder)
            QDir().rmdir(*folder);
        QString text = tr("<html>The file <i>%1</i> could not be written: %2")
                           .arg(failedFile.toHtmlEscaped(), fromStdString(error).toHtmlEscaped());
        if (repositoryFileLeft)
            text += tr("<br>The repository file <i>%1</i> was written all the same.").arg(repositoryFile.toHtmlEscaped());
        QMessageBox::warning(this, messageTitle(), text + QStringLiteral("</html>"), QMessageBox::Ok);
        return;
    }
    // This is only a notice: the new entry stays and the wizard finishes as usual.
    if (!notFlushed.isEmpty())
        QMessageBox::warning(this, messageTitle(),
                             tr("<html>The new repository was written, but it may not be safe on the disk: %1.</html>")
                                 .arg(notFlushed.join(QStringLiteral("; "))),
                             QMessageBox::Ok);
    // Reached only when both files hold the new data; it closes the wizard with the result
    // Accepted.
    QWizard::accept();
}
