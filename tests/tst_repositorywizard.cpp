// The repository wizard run through its pages in a repositories folder of the test's own, and
// once through File > New Repository of a program started from a temporary application folder.
#include "KalderMainWindow.h"
#include "ModalAnswerer.h"
#include "ProtoModelRepository.h"
#include "RepoCmdsFixture.h"
#include "RepositoryInventory.h"
#include "RepositoryInventoryForm.h"
#include "RepositoryWizard.h"
#include "TestSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>
#include <cstdio>
#include <cstring>

namespace {

// Fills the name page and goes on to the paths page; answers whether it got there.
bool toPathsPage(CLRepositoryWizard& wizard, const QString& name)
{
    // QWizard::restart() goes back to the start page, so the helper can be called on a wizard in
    // whatever state it was left. The start page lies before the name page, and for that reason
    // next() is called once before the name is filled in and once after it.
    wizard.restart();
    wizard.next();
    wizard.findChild<QLineEdit*>(QStringLiteral("RepositoryNameLineEdit"))->setText(name);
    // The id is kept before next() because a page that refuses to be left does not change
    // currentId(). With a taken name the id afterwards equals namePage and the answer is false;
    // otherwise it must be exactly one higher, which relies on the paths page having the id that
    // follows.
    const int namePage = wizard.currentId();
    wizard.next();
    return wizard.currentId() == namePage + 1;
}

// Puts a new item into the cell instead of editing the old one, so it also works where the cell
// has no item yet. The table takes ownership of the item and deletes the one it replaces.
void setCell(CLRepositoryWizard& wizard, int row, int column, const QString& text)
{
    wizard.findChild<QTableWidget*>(QStringLiteral("ContributorsTableWidget"))
        ->setItem(row, column, new QTableWidgetItem(text));
}

// Sends key presses instead of calling setText(), because QLineEdit emits textEdited for typing
// but not for text set by a program. A page that derives its other paths from what the user types
// therefore sees real typing.
void typeRoot(CLRepositoryWizard& wizard, const QString& root)
{
    QLineEdit* edit = wizard.findChild<QLineEdit*>(QStringLiteral("CurrentRepositoryRootPathLineEdit"));
    edit->clear();
    QTest::keyClicks(edit, root);
}

// QWizard answers an invalid QVariant for a name that no page has registered, and toString() turns
// that into an empty string. A misspelt field name therefore looks like an empty field; only a
// comparison with a non-empty value tells the two apart.
QString field(const CLRepositoryWizard& wizard, const char* name)
{
    return wizard.field(QString::fromLatin1(name)).toString();
}

// Parses the file from disk into an object of its own, so that nothing the wizard still holds in
// memory can make a check pass. The pointer is set even when the content could not be read, so
// callers look at readError(). The nowide stream takes the file name as UTF-8 on each platform.
std::unique_ptr<CLProtoModelRepository> readRepository(const QString& file, const QString& folder)
{
    boost::nowide::ifstream in(file.toUtf8().constData());
    return std::unique_ptr<CLProtoModelRepository>(
        new CLProtoModelRepository(in, folder.toUtf8().constData(), nullptr));
}

// Drives a wizard that File > New Repository opened: name, default paths, default choices, Finish.
int runAsProgram(int argc, char** argv, const QString& mode)
{
    CLTestSettings settings;
    QApplication app(argc, argv);
    CLModalAnswerer answerer;
    CLKalderMainWindow* window = new CLKalderMainWindow();
    // The exit codes tell the parent test how far the run came: 3 when the main window did not
    // start, 4 when the wizard did not appear as expected or did not reach its paths page, 0 at
    // the end.
    if (!window->programStartedSucessfully())
        return 3;
    if (mode == QLatin1String("create")) {
        window->fileNewRepository();
        CLRepositoryWizard* wizard = window->findChild<CLRepositoryWizard*>();
        // The order of the conditions matters: the null check guards the later ones, and
        // toPathsPage() is not a mere check but fills in the name and moves the wizard on. The
        // wizard must not be modal, since this function goes on driving it after
        // fileNewRepository() has returned.
        if (!wizard || !wizard->isVisible() || wizard->isModal() || !toPathsPage(*wizard, QStringLiteral("Gamma")))
            return 4;
        // One more step leads from the paths page to the page of choices, where nothing is changed
        // before accept(). QDialog::Accepted is 1, so the parent waits for the line "accepted|1".
        wizard->next();
        wizard->accept();
        std::printf("accepted|%d\n", wizard->result());
    } else {
        // A fresh start: what the inventory read from the repositories folder holds, each
        // repository opened as File > Open does.
        const CLRepositoryInventory* inventory = window->inventory();
        // The second opening closes the first without saving it.
        answerer.pressButton(QMessageBox::No);
        for (const auto& entry : inventory->ModelTypeRepositories) {
            const QString folder = QString::fromStdString(window->initialDirectory());
            // The two parts are joined without a separator, so initialDirectory() has to end with
            // one. TestWindow keeps the same rule when it appends "//" to its folder.
            window->fModelTypeRepositoryOpen(folder + QString::fromStdString(entry.second.RelativeFilePath));
            std::printf("repository|%s|%s|%s\n", entry.first.c_str(), entry.second.RelativeFilePath.c_str(),
                        qPrintable(window->windowTitle()));
        }
    }
    // The boxes shown are printed after the other lines, so an unexpected message breaks the
    // parent's exact comparison of the output. The "create" run should show none; the "list" run,
    // which opens two repositories, should show one question.
    for (const CLModalAnswerer::Seen& s : answerer.seen())
        std::printf("%s|%s\n", qPrintable(s.Kind), qPrintable(s.Text));
    // Output into a pipe is buffered. It is flushed before the window is destroyed, so the parent
    // gets the lines even if the process should end badly while the window is torn down. The
    // window is deleted here, while the application object still exists.
    std::fflush(stdout);
    delete window;
    return 0;
}

// A main window working on a repositories folder of the test's own.
class TestWindow : public CLKalderMainWindow {
public:
    // Replaces the inventory that the window loaded by one read from the test's folder; the window
    // owns the new one. A pointer taken from inventory() before the call is dangling afterwards,
    // so the tests call this before they open any form or wizard.
    void useRepositoriesFolder(const CLRepoCmdsFolder& folder)
    {
        // Relative file paths are appended to this string as they are, so it must end with a
        // separator. init() gives its wizard the folder in the same form, with two slashes.
        InitialDirectory = folder.path().toStdString() + "//";
        delete Inventory;
        Inventory = new CLRepositoryInventory(folder.readInventory());
    }
    bool hasModelTypeRepository() const { return ModRep != nullptr; }
};

} // namespace

// Drives the wizard by its pages and fields and judges the outcome by the files on disk, the
// inventory in memory and the boxes shown. Qt Test calls init() before and cleanup() after each
// test function and each of its data rows, so every row starts with a new folder, inventory,
// wizard and answerer. A slot ending in _data supplies the rows for the slot of the same name. The
// last two tests build a main window on the folder instead of using the wizard made by init().
class TestRepositoryWizard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void finishCreatesFoldersFilesAndEntry();
    void rootNumbering_data();
    void rootNumbering();
    void typedRootDerivesEveryPath_data();
    void typedRootDerivesEveryPath();
    void rootButtonGivesPathRelativeToTheFolder();
    void takenNameStaysOnNamePage_data();
    void takenNameStaysOnNamePage();
    void emptyChoicesKeepFinishDisabled();
    void existingFileAsksBeforeOverwriting();
    void refusedEntryCreatesNothing_data();
    void refusedEntryCreatesNothing();
    void folderThatCannotBeMadeIsReported();
    void failedInventoryWriteTakesTheEntryBack_data();
    void failedInventoryWriteTakesTheEntryBack();
    void mainWindowRoadAndFreshStart();
    void openInventoryFormFollowsTheWrittenInventory();
    void openRepositoryIsOfferedForSavingFirst_data();
    void openRepositoryIsOfferedForSavingFirst();

private:
    std::unique_ptr<CLRepoCmdsFolder> Folder;
    std::unique_ptr<CLRepositoryInventory> Inventory;
    std::unique_ptr<CLRepositoryWizard> Wizard;
    std::unique_ptr<CLModalAnswerer> Answerer;
};

// The inventory is read from the new folder, so memory and file agree at the start. Later checks
// build on that: a refused Finish must leave the inventory equal to a copy taken before, and a
// successful one must leave it equal to the file.
void TestRepositoryWizard::init()
{
    Folder.reset(new CLRepoCmdsFolder);
    QVERIFY(Folder->isValid());
    Inventory.reset(new CLRepositoryInventory(Folder->readInventory()));
    QVERIFY(Inventory->readError().empty());
    Wizard.reset(new CLRepositoryWizard(nullptr));
    Wizard->setInventory(Inventory.get(), Folder->path() + QStringLiteral("//"));
    Answerer.reset(new CLModalAnswerer);
}

// The wizard was given a plain pointer to the inventory, so it is destroyed before it. The folder
// goes last, once nothing that was made from its files is left.
void TestRepositoryWizard::cleanup()
{
    Wizard.reset();
    Answerer.reset();
    Inventory.reset();
    Folder.reset();
}

// The way without obstacles: with the name Alpha and no typed path, the wizard proposes everything
// below user/Alpha/. The fields are compared first, then the folders, the repository file and the
// inventory file, so a failure shows whether the proposal or the writing went wrong.
void TestRepositoryWizard::finishCreatesFoldersFilesAndEntry()
{
    CLRepositoryWizard& w = *Wizard;
    QCOMPARE(w.windowTitle(), QStringLiteral("Model Type Repository Wizard"));
    QVERIFY(toPathsPage(w, QStringLiteral("Alpha")));
    QVERIFY(w.currentPage()->title().endsWith(QFileInfo(Folder->path()).canonicalFilePath()));
    w.findChild<QTextEdit*>(QStringLiteral("InfoTextEdit"))->setPlainText(QStringLiteral("Decays ő"));
    setCell(w, 0, 0, QStringLiteral("Ann"));
    setCell(w, 0, 1, QStringLiteral("Lab"));
    setCell(w, 0, 2, QStringLiteral("code"));
    setCell(w, 1, 0, QStringLiteral("Bob"));
    // This third row has an affiliation but no name and must be dropped, which is why two
    // contributors are expected below. Bob, in contrast, has a name and nothing else; his two
    // missing cells are stored as empty strings and the entry is kept.
    setCell(w, 2, 1, QStringLiteral("nobody's affiliation"));
    QCOMPARE(field(w, "reprootpath"), QStringLiteral("user/Alpha/"));
    QCOMPARE(field(w, "filepath"), QStringLiteral("user/Alpha/Alpha.mrp"));
    QCOMPARE(field(w, "generatedsourcepathfilename"), QStringLiteral("user/Alpha/src/generated/AlphaStruct"));
    QCOMPARE(field(w, "pdfdocname"), QStringLiteral("AlphaModels.pdf"));
    w.next();
    // No choice has been made at this point. The page preselects the two standard repositories
    // from the folder's inventory, and that is enough to enable Finish.
    QCOMPARE(field(w, "unitrepository"), QStringLiteral("StandardUnits"));
    QCOMPARE(field(w, "fitstatisticrepository"), QStringLiteral("StandardFitStatistics"));
    QVERIFY(w.button(QWizard::FinishButton)->isEnabled());
    w.accept();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(Answerer->seen().isEmpty());

    for (const char* folder : {"user/Alpha", "user/Alpha/src", "user/Alpha/doc", "user/Alpha/src/generated",
                               "user/Alpha/lib"})
        QVERIFY2(QFileInfo(Folder->file(QString::fromLatin1(folder))).isDir(), folder);
    auto repository = readRepository(Folder->file(QStringLiteral("user/Alpha/Alpha.mrp")), Folder->path());
    QCOMPARE(QString::fromStdString(repository->readError()), QString());
    QCOMPARE(repository->name(), std::string("Alpha"));
    QCOMPARE(repository->pathAndFileName(), std::string("user/Alpha/Alpha.mrp"));
    QCOMPARE(repository->generatedSourcePathAndFileName(), std::string("user/Alpha/src/generated/AlphaStruct"));
    // The comparison is exact down to the last slash: the library path is stored without one,
    // while the documentation path below keeps it.
    QCOMPARE(repository->libraryPath(), std::string("user/Alpha/lib"));
    QCOMPARE(repository->libraryName(), std::string("Alpha"));
    QCOMPARE(repository->docPath(), std::string("user/Alpha/doc/"));
    QCOMPARE(repository->pdfDocName(), std::string("AlphaModels.pdf"));

    // The file holds exactly the inventory in memory, new entry and contributors included.
    const CLRepositoryInventory written = Folder->readInventory();
    QVERIFY(written.readError().empty());
    QVERIFY(written == *Inventory);
    QCOMPARE(written.modelTypeRepositoryFilePath("Alpha"), std::string("user/Alpha/Alpha.mrp"));
    QCOMPARE(written.modelTypeRepositoryInfo("Alpha"), std::string("Decays ő"));
    QCOMPARE(written.unitRepositoryNameBelongingTo("Alpha"), std::string("StandardUnits"));
    const auto* contributors = written.modelTypeRepositoryContributors("Alpha");
    QVERIFY(contributors);
    QCOMPARE(contributors->size(), std::size_t(2));
    QCOMPARE(*contributors->at("Ann"), (std::list<std::string>{"Lab", "code"}));
    QCOMPARE(*contributors->at("Bob"), (std::list<std::string>{"", ""}));
}

// "filled" names folders below user/ that hold a file, "empty" those that hold nothing. The
// expected root is the first of user/Alpha, user/Alpha1, user/Alpha2 that is not filled: with
// Alpha and Alpha1 filled it is user/Alpha2/ and the message names 2, while an empty Alpha1 is
// used as it stands.
void TestRepositoryWizard::rootNumbering_data()
{
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("message");
    const QString appended =
        QStringLiteral("<font color=\"red\"> The directory <b>user/Alpha</b> exists and is not empty, therefore "
                       "<b>%1</b> was appended.</font>\n");
    QTest::newRow("free") << QStringList() << QStringList() << "user/Alpha/" << "";
    QTest::newRow("empty folder is used") << QStringList() << QStringList{"Alpha"} << "user/Alpha/" << "";
    QTest::newRow("filled") << QStringList{"Alpha"} << QStringList() << "user/Alpha1/" << appended.arg(1);
    QTest::newRow("two filled") << QStringList{"Alpha", "Alpha1"} << QStringList() << "user/Alpha2/"
                                << appended.arg(2);
    QTest::newRow("next is empty") << QStringList{"Alpha"} << QStringList{"Alpha1"} << "user/Alpha1/"
                                   << appended.arg(1);
}

void TestRepositoryWizard::rootNumbering()
{
    QFETCH(QStringList, filled);
    QFETCH(QStringList, empty);
    QFETCH(QString, root);
    QFETCH(QString, message);
    for (const QString& f : filled) {
        QVERIFY(QDir().mkpath(Folder->file("user/" + f)));
        // One small file is all that makes a folder count as not empty. The folders are prepared
        // before the wizard goes to the paths page, since the proposed root depends on what is on
        // disk by then.
        QVERIFY(writeWholeFile(Folder->file("user/" + f + "/keep"), "x"));
    }
    for (const QString& e : empty)
        QVERIFY(QDir().mkpath(Folder->file("user/" + e)));
    QVERIFY(toPathsPage(*Wizard, QStringLiteral("Alpha")));
    QCOMPARE(field(*Wizard, "reprootpath"), root);
    // The number goes into the folder name alone. For the row "filled" the file is
    // user/Alpha1/Alpha.mrp, still named after the repository.
    QCOMPARE(field(*Wizard, "filepath"), root + "Alpha.mrp");
    QCOMPARE(Wizard->currentPage()->findChild<QLabel*>(QStringLiteral("MessageLabel"))->text(), message);
}

// The derived paths are the typed root plus a slash, whether or not the root already ends with
// one: "abc" gives "abc/N.mrp" and "abc/" gives "abc//N.mrp". The second form can be typed but is
// refused at Finish, as a row of refusedEntryCreatesNothing shows.
void TestRepositoryWizard::typedRootDerivesEveryPath_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("plain") << "abc" << "abc/";
    QTest::newRow("with slash") << "abc/" << "abc//";
}

void TestRepositoryWizard::typedRootDerivesEveryPath()
{
    QFETCH(QString, typed);
    QFETCH(QString, prefix);
    QVERIFY(toPathsPage(*Wizard, QStringLiteral("N")));
    typeRoot(*Wizard, typed);
    // The root field keeps exactly what was typed; the slash is added in the derived fields alone.
    // The library name and the PDF name come from the repository name and do not depend on the
    // root.
    QCOMPARE(field(*Wizard, "reprootpath"), typed);
    QCOMPARE(field(*Wizard, "filepath"), prefix + "N.mrp");
    QCOMPARE(field(*Wizard, "sourcepath"), prefix + "src/");
    QCOMPARE(field(*Wizard, "generatedsourcepathfilename"), prefix + "src/generated/NStruct");
    QCOMPARE(field(*Wizard, "libpath"), prefix + "lib/");
    QCOMPARE(field(*Wizard, "libname"), QStringLiteral("N"));
    QCOMPARE(field(*Wizard, "documentationpath"), prefix + "doc/");
    QCOMPARE(field(*Wizard, "pdfdocname"), QStringLiteral("NModels.pdf"));
    // Going back and choosing another name gives new defaults.
    Wizard->back();
    Wizard->findChild<QLineEdit*>(QStringLiteral("RepositoryNameLineEdit"))->setText(QStringLiteral("M"));
    Wizard->next();
    // The typed root does not survive the change of name: the path is built from the default again
    // and does not become abc/M.mrp.
    QCOMPARE(field(*Wizard, "filepath"), QStringLiteral("user/M/M.mrp"));
}

void TestRepositoryWizard::rootButtonGivesPathRelativeToTheFolder()
{
    QVERIFY(QDir().mkpath(Folder->file("user/chosen/place")));
    QVERIFY(toPathsPage(*Wizard, QStringLiteral("Alpha")));
    // The answer is queued before the click because the file dialog opens and closes inside
    // click(). It is given an absolute path; the field must then show the part below the
    // repositories folder, with a slash added.
    Answerer->fillFileName(Folder->file("user/chosen/place"));
    Wizard->findChild<QAbstractButton*>(QStringLiteral("CurrentRepositoryRootPathButton"))->click();
    QCOMPARE(field(*Wizard, "reprootpath"), QStringLiteral("user/chosen/place/"));
    QCOMPARE(field(*Wizard, "filepath"), QStringLiteral("user/chosen/place/Alpha.mrp"));
}

// A name is taken only if a model type repository has exactly the same one. Another case makes it
// a different name, and the names of unit repositories are not looked at.
void TestRepositoryWizard::takenNameStaysOnNamePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("taken") << "StandardModelTypes" << true;
    QTest::newRow("other case") << "standardmodeltypes" << false;
    QTest::newRow("a unit repository's name") << "StandardUnits" << false;
}

void TestRepositoryWizard::takenNameStaysOnNamePage()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    // toPathsPage() answers false when the wizard stayed on the name page. A refusal must come
    // with exactly one box, and an accepted name with none.
    QCOMPARE(toPathsPage(*Wizard, name), !refused);
    if (refused)
        QCOMPARE(Answerer->texts(),
                 QStringList{"<html>There is already a model type repository with such a name! Please choose "
                             "another one.</html>"});
    else
        QVERIFY(Answerer->seen().isEmpty());
}

void TestRepositoryWizard::emptyChoicesKeepFinishDisabled()
{
    // An inventory with no entries leaves the choices without anything to preselect, unlike the
    // one from init(). It is declared before the wizard that points to it and is therefore
    // destroyed after it.
    CLRepositoryInventory bare;
    CLRepositoryWizard wizard(nullptr);
    wizard.setInventory(&bare, Folder->path());
    QVERIFY(toPathsPage(wizard, QStringLiteral("Alpha")));
    QVERIFY(wizard.button(QWizard::NextButton)->isEnabled());
    wizard.next();
    QCOMPARE(field(wizard, "unitrepository"), QString());
    // The paths page let the user go on, so the missing choice alone makes this page incomplete,
    // and QWizard keeps Finish disabled while that is so.
    QVERIFY(!wizard.currentPage()->isComplete());
    QVERIFY(!wizard.button(QWizard::FinishButton)->isEnabled());
    // An emptied name keeps Next disabled too.
    wizard.back();
    // Two steps back lead from the choices over the paths page to the name page.
    wizard.back();
    wizard.findChild<QLineEdit*>(QStringLiteral("RepositoryNameLineEdit"))->clear();
    QVERIFY(!wizard.currentPage()->isComplete());
}

void TestRepositoryWizard::existingFileAsksBeforeOverwriting()
{
    const QString file = Folder->file(QStringLiteral("user/Alpha/Alpha.mrp"));
    QVERIFY(QDir().mkpath(Folder->file("user/Alpha")));
    QVERIFY(writeWholeFile(file, "precious"));
    const CLRepositoryInventory before = *Inventory;
    const QByteArray inventoryBytes = readWholeFile(Folder->file("Repositories.rpi"));
    QVERIFY(toPathsPage(*Wizard, QStringLiteral("Alpha")));
    // The root has to be typed: user/Alpha now holds a file, so the wizard would propose
    // user/Alpha1/ and no file would be in the way.
    typeRoot(*Wizard, QStringLiteral("user/Alpha"));
    Wizard->next();

    // With No the wizard must behave as if Finish had not been pressed: the old file, the
    // inventory file and the inventory in memory are unchanged. It also stays usable, since the
    // same wizard is finished again below with Yes.
    Answerer->pressButton(QMessageBox::No);
    Wizard->accept();
    QCOMPARE(Answerer->texts(), QStringList{"Do you want to overwrite the file <b>" + file + "</b>?"});
    QCOMPARE(Answerer->seen().first().Kind, QStringLiteral("question"));
    QCOMPARE(readWholeFile(file), QByteArray("precious"));
    QCOMPARE(readWholeFile(Folder->file("Repositories.rpi")), inventoryBytes);
    QVERIFY(*Inventory == before);
    QVERIFY(Wizard->result() != QDialog::Accepted);

    Answerer->pressButton(QMessageBox::Yes);
    Wizard->accept();
    QCOMPARE(Wizard->result(), int(QDialog::Accepted));
    QVERIFY(readRepository(file, Folder->path())->readError().empty());
    QCOMPARE(Folder->readInventory().modelTypeRepositoryFilePath("Alpha"), std::string("user/Alpha/Alpha.mrp"));
}

// Each root leads to a repository path that the inventory refuses for the same reason. The third
// does so through the added slash: "abc/" becomes "abc//Alpha.mrp".
void TestRepositoryWizard::refusedEntryCreatesNothing_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("reason");
    QTest::newRow("above the folder") << "../outside" << "the file path is not a plain relative path";
    QTest::newRow("absolute") << QDir::tempPath() + "/elsewhere" << "the file path is not a plain relative path";
    QTest::newRow("double slash") << "abc/" << "the file path is not a plain relative path";
}

void TestRepositoryWizard::refusedEntryCreatesNothing()
{
    QFETCH(QString, root);
    QFETCH(QString, reason);
    const CLRepositoryInventory before = *Inventory;
    // The list holds the names directly inside the folder, so it would show a new "abc" or "user".
    // It cannot show something created next to the folder, and for that reason ../outside is
    // looked up separately at the end.
    const QStringList entriesBefore = QDir(Folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY(toPathsPage(*Wizard, QStringLiteral("Alpha")));
    typeRoot(*Wizard, root);
    Wizard->next();
    Wizard->accept();
    QCOMPARE(Answerer->seen().size(), 1);
    QCOMPARE(Answerer->seen().first().Kind, QStringLiteral("warning"));
    QVERIFY2(Answerer->seen().first().Text.contains(reason), qPrintable(Answerer->seen().first().Text));
    QVERIFY(Wizard->result() != QDialog::Accepted);
    QVERIFY(*Inventory == before);
    QCOMPARE(QDir(Folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
    QVERIFY(!QFileInfo::exists(Folder->file("../outside")));
}

void TestRepositoryWizard::folderThatCannotBeMadeIsReported()
{
    // A plain file named "blocked" stands where the root folder should be made, so creating that
    // folder fails. The message gives the canonical path, without the two slashes that the
    // wizard's folder ends with.
    QVERIFY(writeWholeFile(Folder->file("blocked"), "a plain file"));
    const CLRepositoryInventory before = *Inventory;
    QVERIFY(toPathsPage(*Wizard, QStringLiteral("Alpha")));
    typeRoot(*Wizard, QStringLiteral("blocked"));
    Wizard->next();
    Wizard->accept();
    const QString expected = "Path " + QFileInfo(Folder->path()).canonicalFilePath() +
                             "/blocked could not be created please try it again";
    QCOMPARE(Answerer->texts(), QStringList{expected});
    QVERIFY(*Inventory == before);
    QVERIFY(Wizard->result() != QDialog::Accepted);
}

void TestRepositoryWizard::failedInventoryWriteTakesTheEntryBack_data()
{
    // The flag decides three things in the test: whether the question about overwriting comes
    // first, whether the message has a second sentence about the repository file, and whether that
    // file is still there afterwards.
    QTest::addColumn<bool>("fileExisted"); // the repository file was there (and may be overwritten)
    QTest::newRow("new repository file") << false;
    QTest::newRow("overwritten repository file") << true;
}

// The repository file is written before the inventory: when the inventory cannot be written, a
// file and folders the wizard made go again, and a file it overwrote is named.
void TestRepositoryWizard::failedInventoryWriteTakesTheEntryBack()
{
    QFETCH(bool, fileExisted);
    // A folder where the inventory file should be makes its replacement fail.
    QVERIFY(QFile::remove(Folder->file("Repositories.rpi")));
    // The inventory was already read in init(), so the wizard works normally until Finish tries to
    // write the file and meets the folder.
    QVERIFY(QDir().mkpath(Folder->file("Repositories.rpi/inside")));
    const QString repositoryFile = Folder->file("user/Alpha/Alpha.mrp");
    if (fileExisted) {
        QVERIFY(QDir().mkpath(Folder->file("user/Alpha")));
        QVERIFY(writeWholeFile(repositoryFile, "precious"));
    }
    // Taken after the preparations, so the folder standing in for the inventory file belongs to
    // the expected state. At the end the list must be the same again, whatever the wizard made in
    // between.
    const QStringList entriesBefore = QDir(Folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const CLRepositoryInventory before = *Inventory;
    QVERIFY(toPathsPage(*Wizard, QStringLiteral("Alpha")));
    typeRoot(*Wizard, QStringLiteral("user/Alpha"));
    Wizard->next();
    if (fileExisted)
        Answerer->pressButton(QMessageBox::Yes);
    Wizard->accept();
    // The first text, the question about overwriting, is taken off where it was asked. What
    // remains is compared in the same way for both rows.
    QStringList texts = Answerer->texts();
    if (fileExisted)
        QCOMPARE(texts.takeFirst(), "Do you want to overwrite the file <b>" + repositoryFile + "</b>?");
    const QString inventoryFile = QFileInfo(Folder->path()).canonicalFilePath() + "/Repositories.rpi";
    QString expected = "<html>The file <i>" + inventoryFile + "</i> could not be written: " + inventoryFile +
                       " is a folder";
    if (fileExisted)
        expected += "<br>The repository file <i>" + QFileInfo(repositoryFile).canonicalFilePath() +
                    "</i> was written all the same.";
    QCOMPARE(texts, QStringList{expected + "</html>"});
    QVERIFY(*Inventory == before);
    QVERIFY(Wizard->result() != QDialog::Accepted);
    QCOMPARE(QFileInfo::exists(repositoryFile), fileExisted);
    // What is left in the overwritten case is the newly written repository, not the old text:
    // "precious" would not parse without an error. In the other case even the folder user/Alpha
    // must be gone.
    if (fileExisted)
        QVERIFY(readRepository(repositoryFile, Folder->path())->readError().empty());
    else
        QVERIFY(!QFileInfo::exists(Folder->file("user/Alpha")));
    QCOMPARE(QDir(Folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
}

void TestRepositoryWizard::mainWindowRoadAndFreshStart()
{
    // The test program copies itself under the application's name into a temporary folder beside a
    // copy of the repositories, and starts that copy with --as-program. The child thus finds its
    // repositories next to its own executable, as an installed program does.
    QTemporaryDir app;
    const QString program = app.filePath("OrvaneKalder");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(copyFolderRecursively(QStringLiteral(ORVANE_SOURCE_DIR "/Repositories"), app.filePath("Repositories")));
    // Gives back the child's output, or a text beginning with "failed" that holds its exit code
    // and error output. Such a text equals none of the expected ones, so the comparison fails and
    // prints the cause. The offscreen platform lets the child run without a display.
    auto run = [&](const QString& mode) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(program, {"--as-program", mode});
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            return QString("failed %1: %2").arg(process.exitCode()).arg(QString::fromUtf8(process.readAllStandardError()));
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    QCOMPARE(run("create"), QStringLiteral("accepted|1\n"));
    // Nothing beside the installation: the new repository is inside the repositories folder.
    QVERIFY(QFileInfo(app.filePath("Repositories/user/Gamma/Gamma.mrp")).isFile());
    QVERIFY(!QFileInfo::exists(app.filePath("../Repositories")) ||
            !QFileInfo::exists(app.filePath("../Repositories/user/Gamma")));
    // This is a second process, so whatever it lists was read from the files that the first one
    // wrote. The closing warning comes from opening StandardModelTypes while Gamma is still open.
    const QString listed = run("list");
    QCOMPARE(listed, QStringLiteral("repository|Gamma|user/Gamma/Gamma.mrp|Orvane Kalder - Gamma.mrp\n"
                                    "repository|StandardModelTypes|vendor/StandardModelTypes/StandardModelTypes.mrp|"
                                    "Orvane Kalder - StandardModelTypes.mrp\n"
                                    "warning|<html>There is already an open model type repository. Do you want to "
                                    "save it?</html>\n"));
}

void TestRepositoryWizard::openInventoryFormFollowsTheWrittenInventory()
{
    TestWindow window;
    QVERIFY(window.programStartedSucessfully());
    window.useRepositoriesFolder(*Folder);
    window.editRepositories();
    CLRepositoryInventoryForm* form = window.findChild<CLRepositoryInventoryForm*>();
    QVERIFY(form);
    QLineEdit* name = form->findChild<QLineEdit*>(QStringLiteral("NameLineEdit"));
    name->setText(QStringLiteral("Renamed"));
    // setText() does not make a line edit emit editingFinished, so the signal is emitted by hand
    // to let the form take over the new name. After this the inventory in memory differs from the
    // file, and the wizard starts from that state.
    emit name->editingFinished();
    QVERIFY(window.inventory()->ModelTypeRepositories.count("Renamed"));

    window.fileNewRepository();
    CLRepositoryWizard* wizard = window.findChild<CLRepositoryWizard*>();
    QVERIFY(wizard);
    QVERIFY(wizard->isVisible());
    QVERIFY(!wizard->isModal());
    QVERIFY(toPathsPage(*wizard, QStringLiteral("Delta")));
    wizard->next();
    wizard->accept();
    QVERIFY(Answerer->seen().isEmpty());
    // What is on disk now is what the form shows, and its Cancel keeps it so.
    const CLRepositoryInventory written = Folder->readInventory();
    QVERIFY(written == *window.inventory());
    QVERIFY(written.ModelTypeRepositories.count("Delta"));
    QTreeWidget* tree = form->findChild<QTreeWidget*>(QStringLiteral("RepositoryTreeWidget"));
    // The form was opened before the wizard added its entry, so two children, the repository there
    // from the start and Delta, mean that the open form was brought up to date.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    form->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    QVERIFY(written == *window.inventory());
}

// Cancel ends the command before a wizard is made and leaves the repository open; No closes it
// unsaved and goes on to the wizard.
void TestRepositoryWizard::openRepositoryIsOfferedForSavingFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("wizardShown");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
    QTest::newRow("No") << int(QMessageBox::No) << true;
}

void TestRepositoryWizard::openRepositoryIsOfferedForSavingFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, wizardShown);
    TestWindow window;
    window.useRepositoriesFolder(*Folder);
    window.fModelTypeRepositoryOpen(Folder->file("vendor/StandardModelTypes/StandardModelTypes.mrp"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvane Kalder - StandardModelTypes.mrp"));
    // Opening the repository comes before this point, so after clearing, the texts compared below
    // come from fileNewRepository() alone.
    Answerer->clear();
    Answerer->pressButton(QMessageBox::StandardButton(answer));
    window.fileNewRepository();
    QCOMPARE(Answerer->texts(),
             QStringList{"<html>There is already an open model type repository. Do you want to save it?</html>"});
    // The two results are opposites: either the wizard exists and the repository is closed, or
    // there is no wizard and the repository is still open.
    QCOMPARE(window.findChild<CLRepositoryWizard*>() != nullptr, wizardShown);
    QCOMPARE(window.hasModelTypeRepository(), !wizardShown);
}

int main(int argc, char** argv)
{
    // The program has two roles, and this one is chosen before any other object is made, because
    // runAsProgram() creates its own settings and QApplication and a process can have just one
    // application object. The loop stops before the last argument, so argv[i + 1] exists; a final
    // --as-program without a mode goes on to Qt Test.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--as-program") == 0)
            return runAsProgram(argc, argv, QString::fromLatin1(argv[i + 1]));
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestRepositoryWizard test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_repositorywizard.moc"
