// Opening and saving the three kinds of repository, importing model type files, and the offers
// to save before another repository is opened and before the program ends.
#include "FilePathAuxiliaryFunctions.h"
#include "FileSizeLimit.h"
#include "FitStatisticRepository.h"
#include "FitStatisticRepositoryForm.h"
#include "JsonFile.h"
#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
#include "ModelKalderForm.h"
#include "ProtoModelRepository.h"
#include "TestSettings.h"
#include "UnicodeUnits.h"
#include "UnitRepositoryForm.h"
#include "stringConstants.h"

#include <QDir>
#include <QFile>
#include <QActionGroup>
#include <QFileInfo>
#include <QIcon>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <sstream>
#include <boost/nowide/fstream.hpp>
#include <memory>

using namespace QOrvaneNamespace;

namespace {

// Start of the main window's caption. What follows depends on the kind and the command: after
// opening, a model type repository adds its bare file name, the other two their canonical path;
// after Save As only a statistic repository still shows the full path.
const QString Title = "Orvane Kalder - ";

// Reads a saved file again, as the program would.
template <typename T, typename... Args>
std::unique_ptr<T> reread(const QString& path, Args... args)
{
    // The name goes in as UTF-8 through boost::nowide, so that names outside the local code page,
    // such as the CJK ones in saveAs, also open on Windows. The reader takes the stream in its
    // constructor; callers ask readError() before they rely on the result.
    boost::nowide::ifstream in(toUtf8StdString(path).c_str());
    return std::unique_ptr<T>(new T(in, args...));
}

// A kind other than "mrp" and "urp" falls through to the statistic repository, here and in
// saveKind, isOpen, setRecordedFile, edit and editIsIn. So "mdt" must not be passed to them; the
// tests that use it treat it separately.
QString fileOf(CLOpenSaveWindow& w, const QString& kind)
{
    if (kind == "mrp")
        return w.modelTypeRepositoryFile();
    if (kind == "urp")
        return w.unitRepositoryFile();
    return w.statisticRepositoryFile();
}

// Opens a file as one kind: "mrp", "urp", "srp" or "mdt" (a model type file).
void openFile(CLOpenSaveWindow& w, const QString& kind, const QString& path)
{
    if (kind == "mrp")
        w.fModelTypeRepositoryOpen(path);
    else if (kind == "urp")
        w.fUnitRepositoryOpen(path);
    else if (kind == "srp")
        w.fStatisticRepositoryOpen(path);
    else
        w.fProtoModelOpen(path);
}

// Opens one kind ("mrp", "urp", "srp") of the sample repositories.
void openKind(CLOpenSaveWindow& w, const QString& kind) { openFile(w, kind, fileOf(w, kind)); }

// The plain Save of the kind's repository.
void saveKind(CLOpenSaveWindow& w, const QString& kind)
{
    if (kind == "mrp")
        w.fileSaveMRP();
    else if (kind == "urp")
        w.fileSaveURP();
    else
        w.fileSaveSRP();
}

// A model type repository comes with its own unit and statistic repositories, mUnitsRep and
// mStatRep, and counts as open only with all three present. The ones opened by themselves are
// separate objects, eUnitsRep and eStatRep.
bool isOpen(CLOpenSaveWindow& w, const QString& kind)
{
    if (kind == "mrp")
        return w.modRep() && w.mUnitsRep() && w.mStatRep();
    if (kind == "urp")
        return w.eUnitsRep();
    return w.eStatRep();
}

// Points the open repository of the kind at another file.
void setRecordedFile(CLOpenSaveWindow& w, const QString& kind, const QString& path)
{
    // Only the path that a later plain Save writes to is changed; the file on disk and the edits
    // in memory stay. The repository must be open, as its pointer is used unchecked. For units the
    // path is reached through the window, for the other two through the repository itself.
    const std::string p = toUtf8StdString(path);
    if (kind == "mrp")
        w.modRep()->RepositoryPathAndFileName = p;
    else if (kind == "urp")
        w.recordedUnitRepositoryFile() = p;
    else
        w.eStatRep()->RepositoryPathAndFileName = p;
}

// A change that shows in the saved file.
void edit(CLOpenSaveWindow& w, const QString& kind)
{
    // Each change has its counterpart in editIsIn, so the two must be altered together. A failing
    // QVERIFY here returns only from this helper: the test is marked as failed, but its remaining
    // lines still run.
    if (kind == "mrp")
        w.modRep()->setAsOutDatedModelType("Pendulum", true);
    else if (kind == "urp")
        QVERIFY(w.eUnitsRep()->tryToChangeProtoUnitName("ampere", "amperex"));
    else
        w.eStatRep()->setDefaultStatisticName("ChiSquareWithRelativeSystematicError");
}

// True only if the file can be read without error and holds the change made by edit. False
// therefore stands for an unedited file as well as for an unreadable one.
bool editIsIn(const QString& kind, const QString& path)
{
    if (kind == "mrp") {
        // A root folder and no unit repository are enough here, because only one flag of one model
        // type is looked at.
        auto rep = reread<CLProtoModelRepository>(path, std::string("/"), nullptr);
        return rep->readError().empty() && rep->isOutDatedModelType("Pendulum");
    }
    if (kind == "urp") {
        auto rep = reread<CLProtoUnitPUGroupRepositoryUnicoded>(path);
        // Both halves of the renaming are checked: a file with the new unit beside the old one
        // would not count as edited.
        return rep->readError().empty() && rep->protoUnit("amperex") && !rep->protoUnit("ampere");
    }
    auto rep = reread<CLFitStatisticRepository>(path, std::string("/"));
    return rep->readError().empty() && rep->DefaultStatisticName == "ChiSquareWithRelativeSystematicError";
}

// Everything but "urp" and "srp" gives the list of model type repositories, also "mdt". The checks
// that a file is not in a list prove something only as long as these keys are the ones the program
// writes.
QString recentKey(const QString& kind)
{
    if (kind == "urp")
        return "RecentOpenUnitRepositoryFiles";
    if (kind == "srp")
        return "RecentOpenStatisticRepositoryFiles";
    return "RecentOpenRepositoryFiles";
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name and "_data". A test
// opens a window on the sample files, queues its answers in the answerer and only then calls the
// command, because the dialogs run inside that call. Afterwards it looks at the dialogs seen, the
// files and the window. The answerer is declared before the window, so it is destroyed after it.
class TestOpenSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void openEditSaveReopen_data();
    void openEditSaveReopen();
    void fileOpenChoosesByFilter_data();
    void fileOpenChoosesByFilter();
    void checksBeforeOpening_data();
    void checksBeforeOpening();
    void saveAs_data();
    void saveAs();
    void saveFails_data();
    void saveFails();
    void failedWriteUnderANameTellsWhy_data();
    void failedWriteUnderANameTellsWhy();
    void importModelTypeFile();
    void importTooLongToRenameIsRefusedWithAMessage_data();
    void importTooLongToRenameIsRefusedWithAMessage();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void missingDefaultRepository_data();
    void missingDefaultRepository();
    void exitAndClose_data();
    void exitAndClose();
    void formsGoBeforeTheirRepository();
    void saveCommandsFollowTheOpenRepository();

private:
    // Created in initTestCase and kept until the test object goes, so that every test runs while
    // it exists.
    std::unique_ptr<CLTestSettings> Settings;
};

void TestOpenSave::initTestCase()
{
    Settings.reset(new CLTestSettings);
    // By default Qt asks the application to quit once the last visible window is closed.
    // exitAndClose closes shown windows, and the tests after it still need a running application.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestOpenSave::openEditSaveReopen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("model type repository") << "mrp";
    QTest::newRow("unit repository") << "urp";
    QTest::newRow("statistic repository") << "srp";
}

void TestOpenSave::openEditSaveReopen()
{
    QFETCH(QString, kind);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    openKind(w, kind);
    QVERIFY(isOpen(w, kind));
    const QString file = fileOf(w, kind);
    // The kinds differ in what opening shows: a model type repository opens no form of its own,
    // while a unit or statistic repository brings up its form at once. Tests that need a form for
    // "mrp" therefore call showProtoModel.
    if (kind == "mrp") {
        QCOMPARE(w.modRep()->RepositoryPathAndFileName, toUtf8StdString(file));
        QCOMPARE(w.windowTitle(), Title + "StandardModelTypes.mrp");
        QVERIFY(w.forms().isEmpty());
    } else if (kind == "urp") {
        // canonicalFilePath resolves symbolic links, so the expected caption is also right where
        // the test folder is reached through one.
        QCOMPARE(w.windowTitle(), Title + QFileInfo(file).canonicalFilePath());
        QCOMPARE(w.forms().size(), 1);
        auto* form = qobject_cast<CLUnitRepositoryForm*>(w.forms().first());
        QVERIFY(form);
        // The form must work on the window's own repository and not on a copy, or edits made in
        // the form would be missing from what Save writes.
        QCOMPARE(form->unitRepository(), w.eUnitsRep());
        QCOMPARE(form->windowTitle(), QString("StandardUnits.urp - Unit Repository"));
        // Without this attribute a closed form would only be hidden and would live on with a
        // pointer to its repository.
        QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    } else {
        QCOMPARE(w.eStatRep()->RepositoryPathAndFileName, toUtf8StdString(file));
        QCOMPARE(w.windowTitle(), Title + QFileInfo(file).canonicalFilePath());
        // value(0) gives a null pointer for an empty list, which the next check reports as a
        // failure; first() must not be called on an empty list.
        auto* form = qobject_cast<CLFitStatisticRepositoryForm*>(w.forms().value(0));
        QVERIFY(form);
        QCOMPARE(form->repository(), w.eStatRep());
        QCOMPARE(form->windowTitle(), QString("StandardFitStatistics.srp - Statistic repository"));
        QCOMPARE(form->DefaultFitStatisticComboBox->currentText(), QString("ChiSquare"));
        // edit changes the repository directly and not through the form, so the form's mark for
        // unsaved changes is set by hand. The save below has to take it away again.
        form->setRepositoryChangedSinceTheLastSave(true);
    }
    // The newest file stands first in the list. With an empty list value(0) is an empty string,
    // and the comparison fails as it should.
    QCOMPARE(recentFiles(recentKey(kind)).value(0), file);

    edit(w, kind);
    // Shows that the change is only in memory so far; otherwise finding it in the file after the
    // save would prove nothing.
    QVERIFY(!editIsIn(kind, file));
    saveKind(w, kind);
    // A plain Save under a known name must neither ask nor report anything. If a dialog did
    // appear, its text is printed with the failure.
    QVERIFY2(answerer.seen().isEmpty(), qPrintable(answerer.texts().join("|")));
    QVERIFY(editIsIn(kind, file));
    if (kind == "srp") {
        auto* form = w.statisticForm();
        QVERIFY(!form->repositoryChangedSinceTheLastSave());
    }

    // Opened again, the saved file gives what was saved.
    if (kind == "mrp") {
        // Whole repositories are compared here, so the reader gets the real folder and the open
        // unit repository, unlike in editIsIn.
        auto again = reread<CLProtoModelRepository>(file, absolutePath(toUtf8StdString(w.folder())), w.mUnitsRep());
        QVERIFY(*again == *w.modRep());
    } else if (kind == "srp") {
        auto again = reread<CLFitStatisticRepository>(file, toUtf8StdString(w.folder()));
        QVERIFY(*again == *w.eStatRep());
    } else {
        // Units are compared by their bytes instead of with operator==: the saved file is read and
        // written again under a second name, and both files must be the same. Anything the reader
        // drops or the writer puts in another order would show as a difference.
        const QByteArray saved = readWholeFile(file);
        auto again = reread<CLProtoUnitPUGroupRepositoryUnicoded>(file);
        const QString copy = w.folder() + "again.urp";
        QVERIFY(OrvaneNamespace::saveFileAtomically(toUtf8StdString(copy), [&](std::ostream& out) { return again->saveTo(out); }));
        QCOMPARE(readWholeFile(copy), saved);
    }
}

void TestOpenSave::fileOpenChoosesByFilter_data()
{
    QTest::addColumn<bool>("modelTypesOpen");
    QTest::newRow("nothing open") << false;
    QTest::newRow("model type repository open") << true;
}

void TestOpenSave::fileOpenChoosesByFilter()
{
    QFETCH(bool, modelTypesOpen);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    if (modelTypesOpen)
        openKind(w, "mrp");
    // The chosen filter, not the extension, says what the file is.
    const QString units = w.folder() + "units.txt";
    QVERIFY(QFile::copy(w.unitRepositoryFile(), units));
    answerer.fillFileName(units, "unit repository file (*.urp) (*.urp)");
    // An open repository brings the offer to save after the file has been chosen, so this answer
    // is queued behind the file name. With nothing open there is no such question, and the answer
    // must not be queued.
    if (modelTypesOpen)
        answerer.pressButton(QMessageBox::No);
    w.fileOpen();
    QVERIFY(w.eUnitsRep());
    // Both rows end without model types: in one none were open, in the other they gave way to the
    // unit repository.
    QVERIFY(!w.modRep());
    QCOMPARE(w.recordedUnitRepositoryFile(), toUtf8StdString(units));
    QCOMPARE(answerer.seen().first().Kind, QString("file"));
    QCOMPARE(answerer.seen().first().Title, QString("Choose a file to  open."));
    const QString filters = answerer.seen().first().Text;
    QVERIFY(filters.startsWith("model type repository file (*.mrp) (*.mrp);;unit repository file (*.urp) (*.urp);;"
                               "statistic repository file (*.srp) (*.srp)"));
    // A model type file can only be imported into an open model type repository, so its filter is
    // offered only then.
    QCOMPARE(filters.contains("model type file (*.mdt) (*.mdt)"), modelTypesOpen);

    // Forgets the dialogs of the first round, so that the count at the end covers the second call
    // alone: one file dialog and, since it was cancelled, no offer to save.
    answerer.clear();
    answerer.cancelFileDialog();
    w.fileOpen();
    QVERIFY(w.eUnitsRep());
    QCOMPARE(answerer.seen().size(), 1);
}

void TestOpenSave::checksBeforeOpening_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    // What the save meets after "Yes": "ok" leaves the recorded path alone, "cancelled" makes the
    // program ask for a name and refuses it, "failing" records a path that cannot be written. It
    // is empty where nothing is to be saved.
    QTest::addColumn<QString>("save");
    QTest::addColumn<bool>("proceeds");
    const QStringList kinds{"mrp", "urp", "srp"};
    for (const QString& kind : kinds) {
        // newRow copies the name it is given, so the temporary made by each concatenation lives
        // long enough.
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + " cancel") << kind << "Cancel" << "" << false;
        QTest::newRow(k + " no") << kind << "No" << "" << true;
        QTest::newRow(k + " yes saved") << kind << "Yes" << "ok" << true;
        QTest::newRow(k + " yes save as cancelled") << kind << "Yes" << "cancelled" << false;
        QTest::newRow(k + " yes save fails") << kind << "Yes" << "failing" << false;
    }
}

void TestOpenSave::checksBeforeOpening()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(QString, save);
    QFETCH(bool, proceeds);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    openKind(w, kind);
    // Gives this kind a form too, so that each kind starts with exactly one and the later checks
    // on forms hold for all three.
    if (kind == "mrp")
        w.showProtoModel("Pendulum");
    // A QPointer becomes null when its window is destroyed. That tells a form that is really gone
    // from one that is merely closed or no longer listed.
    QList<QPointer<QMdiSubWindow>> oldForms;
    for (QMdiSubWindow* f : w.forms())
        oldForms << f;
    QCOMPARE(oldForms.size(), 1);
    edit(w, kind);
    const QString file = fileOf(w, kind);
    const QByteArray before = readWholeFile(file);
    // With this recorded name a plain Save asks for a file name, which is what the cancelled
    // dialog queued below needs.
    if (save == "cancelled") {
        setRecordedFile(w, kind, "Untitled");
    } else if (save == "failing") {
        QVERIFY(QDir().mkpath(w.folder() + "adir"));
        // A folder in place of the file makes the save fail whatever rights the user running the
        // tests has.
        setRecordedFile(w, kind, w.folder() + "adir");
    }
    // The three repository types have nothing in common that could be compared here, so the
    // address is kept as a plain pointer and held against the one found afterwards.
    const void* oldRepository = kind == "mrp"   ? static_cast<void*>(w.modRep())
                                : kind == "urp" ? static_cast<void*>(w.eUnitsRep())
                                                : static_cast<void*>(w.eStatRep());

    // Answers are used in the order of queuing: first the question whether to save, then, if it
    // leads there, the dialog for the name.
    answerer.pressButton(answer == "Yes" ? QMessageBox::Yes : answer == "No" ? QMessageBox::No : QMessageBox::Cancel);
    if (save == "cancelled")
        answerer.cancelFileDialog();
    // The file to open is a copy under another name. So even for "srp", where old and new are of
    // the same kind, the recorded path tells whether the new one was opened.
    const QString other = w.folder() + "other.srp";
    QVERIFY(QFile::copy(w.statisticRepositoryFile(), other));
    w.fStatisticRepositoryOpen(other);

    const QString name = kind == "mrp" ? "model type" : kind == "urp" ? "unit" : "statistic";
    QCOMPARE(answerer.seen().first().Kind, QString("warning"));
    QCOMPARE(answerer.seen().first().Text,
             QString("<html>There is already an open %1 repository. Do you want to save it?</html>").arg(name));
    // No answer may be left over: in the "cancelled" rows this proves that the dialog for the name
    // really came up.
    QCOMPARE(answerer.pendingAnswers(), 0);
    if (proceeds) {
        QVERIFY(w.eStatRep());
        QCOMPARE(w.eStatRep()->RepositoryPathAndFileName, toUtf8StdString(other));
        // Left out for "srp", because isOpen would find the statistic repository that has just
        // been opened.
        if (kind != "srp")
            QVERIFY(!isOpen(w, kind));
        QVERIFY(!w.modRep() && !w.mUnitsRep() && !w.mStatRep() && !w.eUnitsRep());
        for (const QPointer<QMdiSubWindow>& f : oldForms)
            QVERIFY(!f);
        QCOMPARE(w.forms().size(), 1);
        // With "No" the edit is lost and the old file stays as it was; with "Yes" the edit must
        // have reached the old file before its repository was closed.
        QCOMPARE(editIsIn(kind, file), answer == "Yes");
    } else {
        const void* now = kind == "mrp"   ? static_cast<void*>(w.modRep())
                          : kind == "urp" ? static_cast<void*>(w.eUnitsRep())
                                          : static_cast<void*>(w.eStatRep());
        // The same address, not merely equal content: the repository must not have been closed and
        // read again, as the form still shows it.
        QCOMPARE(now, oldRepository);
        QVERIFY(isOpen(w, kind));
        if (kind != "srp")
            QVERIFY(!w.eStatRep());
        QCOMPARE(w.forms().size(), 1);
        QVERIFY(oldForms.first());
        QCOMPARE(readWholeFile(file), before);
        // A failed save may bring messages of its own first, so the one about the repository that
        // was not opened is looked for at the end. After "Cancel" the question must have been the
        // only dialog.
        if (answer == "Yes")
            QCOMPARE(answerer.seen().last().Text,
                     QString("<html>The %1 repository has not been saved. New statistic repository has not been "
                             "opened.</html>")
                         .arg(name));
        else
            QCOMPARE(answerer.seen().size(), 1);
    }
}

void TestOpenSave::saveAs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name"); // empty: the dialog is cancelled
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<bool>("saved");
    QTest::newRow("model types") << "mrp" << "new.mrp" << "new.mrp" << true;
    QTest::newRow("model types, extension added") << "mrp" << "new" << "new.mrp" << true;
    QTest::newRow("units") << "urp" << "ab.urp" << "ab.urp" << true;
    QTest::newRow("units, name with a blank") << "urp" << "my units.urp" << "my units.urp" << true;
    QTest::newRow("statistics") << "srp" << "s.srp" << "s.srp" << true;
    QTest::newRow("statistics, name with blanks") << "srp" << "my statistics.srp" << "my statistics.srp" << true;
    // 80 CJK characters: 244 bytes with the extension, near the system's limit of 255 for a name.
    const QString cjk = QString(80, QChar(0x6F22));
    // The character takes 3 bytes in UTF-8, so 80 of them and the 4 bytes of ".mrp" make 244. That
    // leaves 11 bytes: a temporary name made by adding more than that to the file name would be
    // refused by the system.
    for (const QString kind : {"mrp", "urp", "srp"})
        QTest::newRow(qPrintable(kind + ", name of 244 bytes")) << kind << cjk + "." + kind << cjk + "." + kind << true;
    QTest::newRow("model types cancelled") << "mrp" << "" << "" << false;
    QTest::newRow("units cancelled") << "urp" << "" << "" << false;
    QTest::newRow("statistics cancelled") << "srp" << "" << "" << false;
}

void TestOpenSave::saveAs()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, savedAs);
    QFETCH(bool, saved);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    openKind(w, kind);
    edit(w, kind);
    const QString title = w.windowTitle();
    const QString target = w.folder() + savedAs;
    // A cancelled dialog ends with the result 1, without a further message and with the caption
    // unchanged. A missing repository gives 2 instead, as saveCommandsFollowTheOpenRepository
    // shows. The argument true asks for a name although one is recorded.
    if (name.isEmpty()) {
        answerer.cancelFileDialog();
        const int result = kind == "mrp" ? w.saveModelTypes(true) : kind == "urp" ? w.saveUnits(true) : w.saveStatistics(true);
        QCOMPARE(result, 1);
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(w.windowTitle(), title);
        return;
    }
    answerer.fillFileName(w.folder() + name);
    if (kind == "mrp")
        w.fileSaveMRPAs();
    else if (kind == "urp")
        w.fileSaveURPAs();
    else
        w.fileSaveSRPAs();
    const QString caption = kind == "mrp"   ? "Please give a name for the repository."
                            : kind == "urp" ? "Please give a name for unit repository."
                                            : "Please give a name for the statistic repository.";
    QCOMPARE(answerer.seen().first().Title, caption);
    // The first text belongs to the file dialog. What remains are messages to the user, and a
    // successful save has none.
    QStringList messages = answerer.texts();
    messages.removeFirst();
    if (saved) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("|")));
        // Looks in the file under its final name, so the row with "new" also proves that ".mrp"
        // was added.
        QVERIFY(editIsIn(kind, target));
        QCOMPARE(recentFiles(recentKey(kind)).value(0), target);
        QCOMPARE(w.windowTitle(), Title + (kind == "srp" ? target : QFileInfo(target).fileName()));
        if (kind == "srp")
            QCOMPARE(w.statisticForm()->windowTitle(), QFileInfo(target).fileName() + " - Statistic repository");
    } else {
        QCOMPARE(messages, QStringList{"<html>File could not be saved.</html>>"});
        QVERIFY(!QFile::exists(target));
        QVERIFY(!recentFiles(recentKey(kind)).contains(target));
        QCOMPARE(w.windowTitle(), title);
    }
}

void TestOpenSave::saveFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    for (const QString kind : {"mrp", "urp", "srp"}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + ", file is a folder") << kind << "folder";
        QTest::newRow(k + ", file was deleted") << kind << "deleted";
        QTest::newRow(k + ", folder is a file") << kind << "in a file";
        QTest::newRow(k + ", past the file-size limit") << kind << "limit";
    }
}

void TestOpenSave::saveFails()
{
    QFETCH(QString, kind);
    QFETCH(QString, how);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    openKind(w, kind);
    edit(w, kind);
    // Set by hand, as edit goes past the form. The mark has to survive the failed save, or the
    // program would take the edits for saved.
    if (kind == "srp")
        w.statisticForm()->setRepositoryChangedSinceTheLastSave(true);
    const QString file = fileOf(w, kind);
    const QByteArray before = readWholeFile(file);
    const QStringList recentBefore = recentFiles(recentKey(kind));
    QString target;
    QStringList expected;
    if (how == "folder") {
        target = w.folder() + "adir";
        QVERIFY(QDir().mkpath(target));
    } else if (how == "deleted") {
        // This file does not exist. A plain Save must refuse it with a message and not create it,
        // which the last checks confirm.
        target = w.folder() + "gone." + kind;
    } else if (how == "in a file") {
        QVERIFY(writeWholeFile(w.folder() + "afile", "x"));
        // A path that leads through an ordinary file can neither exist nor be created.
        target = w.folder() + "afile/x." + kind;
    } else {
        // The recorded path stays the real file, so this row also shows that a write broken off
        // halfway leaves the old content whole.
        target = file;
    }
    setRecordedFile(w, kind, target);
    // The reason comes first and the general message of the command after it. Where %1 stands
    // twice, a single arg fills both places.
    if (how == "limit")
        // As on a full disk: the system's reason reaches the user.
        expected << QString("<html>The file %1 could not be written: writing %1 failed (File too large).</html>").arg(target);
    else if (how != "folder")
        expected << QString("<html>You do not have the right to write the file %1.</html>").arg(target);
    else
        expected << QString("<html>The file %1 could not be written: %1 is a folder.</html>").arg(target);
    expected << "<html>Repository could not be saved.</html>";
    std::unique_ptr<CLFileSizeLimit> limit;
    if (how == "limit") {
        // Half the size lets the write begin and then fail partway: a file of 1000 bytes would be
        // cut off at 500. The edit changes the length only a little, so the new text is surely
        // longer than the limit.
        limit.reset(new CLFileSizeLimit(rlim_t(before.size() / 2)));
        QVERIFY(limit->isActive());
    }
    saveKind(w, kind);
    // Lifted before the checks, so that nothing but the save itself runs under the limit. This is
    // why the limit is held by a pointer and not as a plain local object.
    limit.reset();
    QCOMPARE(answerer.texts(), expected);
    // Must hold in every row: a failed save leaves the sample file byte for byte as it was.
    QCOMPARE(readWholeFile(file), before);
    QCOMPARE(recentFiles(recentKey(kind)), recentBefore);
    // Hidden files are listed too, as a temporary file left behind might have a name that begins
    // with a dot.
    if (how == "limit")
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"),
                 QStringList());
    else
        QVERIFY(!QFileInfo(target).isFile());
    if (kind == "srp")
        QVERIFY(w.statisticForm()->repositoryChangedSinceTheLastSave());
}

void TestOpenSave::failedWriteUnderANameTellsWhy_data()
{
    QTest::addColumn<QString>("kind"); // "mrp", "urp", "srp": Save As; "mdt": Export of a model type
    QTest::newRow("model type repository, Save As") << "mrp";
    QTest::newRow("unit repository, Save As") << "urp";
    QTest::newRow("statistic repository, Save As") << "srp";
    QTest::newRow("model type, Export") << "mdt";
}

// A name the user chose that passed its checks, but the write fails: the user learns the file and
// the system's reason before the command's own message, as after Save.
void TestOpenSave::failedWriteUnderANameTellsWhy()
{
    QFETCH(QString, kind);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    // A model type is exported from an open model type repository, so that is what "mdt" needs.
    const QString repositoryKind = kind == "mdt" ? "mrp" : kind;
    openKind(w, repositoryKind);
    const QString title = w.windowTitle();
    const QString target = w.folder() + "written." + kind;
    // Written into memory first, just to learn how long the file would become. Export writes a
    // single model type, so for "mdt" only that text is measured; the limit of the whole
    // repository would be too high to stop it.
    std::ostringstream text;
    if (kind == "mdt")
        QVERIFY(w.modRep()->modelType("Pendulum")->save(text));
    else if (kind == "mrp")
        QVERIFY(w.modRep()->save(text));
    else if (kind == "urp")
        QVERIFY(w.eUnitsRep()->saveTo(text));
    else
        QVERIFY(w.eStatRep()->save(text));
    // Taken before the command runs, while the target does not exist yet. The same list afterwards
    // proves that neither a partial target nor a temporary file was left.
    const QStringList filesBefore = QDir(w.folder()).entryList(QDir::Files | QDir::Hidden);
    answerer.fillFileName(target);
    {
        // The block ends the limit right after the command. Half the measured size makes the write
        // fail in the middle and not at its start.
        CLFileSizeLimit limit(rlim_t(text.str().size() / 2));
        QVERIFY(limit.isActive());
        if (kind == "mdt")
            w.saveProtoModel("Pendulum");
        else if (kind == "mrp")
            w.fileSaveMRPAs();
        else if (kind == "urp")
            w.fileSaveURPAs();
        else
            w.fileSaveSRPAs();
    }
    QStringList messages = answerer.texts();
    QVERIFY(!messages.isEmpty());
    messages.removeFirst(); // the file dialog
    QCOMPARE(messages,
             QStringList({QString("<html>The file %1 could not be written: writing %1 failed (File too large).</html>")
                              .arg(target),
                          "<html>File could not be saved.</html>>"}));
    QCOMPARE(QDir(w.folder()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    // The window must keep naming the old file, since nothing was stored under the new one.
    QCOMPARE(w.windowTitle(), title);
    QVERIFY(!recentFiles(recentKey(repositoryKind)).contains(target));
}

void TestOpenSave::importModelTypeFile()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    openKind(w, "mrp");
    const CLProtoModel* original = w.modRep()->modelType("Pendulum");
    QVERIFY(original);
    const QString file = w.folder() + "pendulum.mdt";
    // The exported file carries the name "Pendulum", which the open repository already has, so the
    // import below cannot keep it.
    QVERIFY(OrvaneNamespace::saveFileAtomically(toUtf8StdString(file),
                                                [&](std::ostream& out) { return original->save(out); }));
    QSignalSpy changed(&w, &CLKalderMainWindow::modelTypesMayBeChanged);
    // The same file is imported three times. The first import adds "_Loaded"; the second finds
    // that name taken and appends 1, the third appends 2.
    const QStringList names{"Pendulum_Loaded", "Pendulum_Loaded1", "Pendulum_Loaded2"};
    for (int i = 0; i < names.size(); ++i) {
        w.fProtoModelOpen(file);
        const std::string name = toUtf8StdString(names.at(i));
        CLProtoModel* stored = w.modRep()->modelType(name);
        QVERIFY2(stored, name.c_str());
        // The stored model type must equal the original in everything but the name, so the
        // expected one is a copy with only the name replaced.
        CLProtoModel expected;
        expected.copyProtoModel(*original);
        expected.setName(name);
        QVERIFY(*stored == expected);
        QCOMPARE(w.modelTypeForms().size(), i + 1);
        QCOMPARE(w.modelTypeForms().last()->definedProtoModel(), stored);
        QCOMPARE(w.modelTypeForms().last()->windowTitle(), names.at(i) + " - Model Type Editor");
        // Exactly one signal for each import: with none the views would miss the new model type,
        // with more they would be refreshed needlessly.
        QCOMPARE(changed.size(), i + 1);
    }
    QVERIFY(answerer.seen().isEmpty());
    // Nothing to import into without an open model type repository.
    CLOpenSaveWindow empty;
    empty.fProtoModelOpen(file);
    QVERIFY(!empty.modRep());
    QVERIFY(empty.forms().isEmpty());
}

void TestOpenSave::importTooLongToRenameIsRefusedWithAMessage_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("imported");
    // The suffix has 7 characters. A name of the maximum length less 7 grows to exactly the
    // maximum and fits; with one character more the new name is too long by one.
    const int loaded = int(std::string("_Loaded").size());
    QTest::newRow("the new name just fits") << int(OrvaneNamespace::csMaxNameLength) - loaded << true;
    QTest::newRow("one byte more") << int(OrvaneNamespace::csMaxNameLength) - loaded + 1 << false;
}

void TestOpenSave::importTooLongToRenameIsRefusedWithAMessage()
{
    QFETCH(int, length);
    QFETCH(bool, imported);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    openKind(w, "mrp");
    const std::string name(static_cast<std::size_t>(length), 'M');
    // The open repository has to hold the same long name as the file, because it is this clash
    // that makes the import add the suffix.
    QCOMPARE(int(w.modRep()->renameModelType("Pendulum", name)), int(OrvaneNamespace::ewOk));
    const QString file = w.folder() + "long.mdt";
    QVERIFY(OrvaneNamespace::saveFileAtomically(
        toUtf8StdString(file), [&](std::ostream& out) { return w.modRep()->modelType(name)->save(out); }));
    const std::size_t before = w.modRep()->ModelTypeMap.size();
    w.fProtoModelOpen(file);
    // A refused import leaves nothing behind: the number of model types stays the same and no
    // editor opens.
    QCOMPARE(w.modRep()->ModelTypeMap.size(), before + (imported ? 1 : 0));
    QCOMPARE(w.modelTypeForms().size(), imported ? 1 : 0);
    QCOMPARE(answerer.texts().size(), imported ? 0 : 1);
    if (!imported) {
        QCOMPARE(answerer.seen().first().Kind, QString("warning"));
        // The message shows the first 80 characters of the name followed by an ellipsis, so a name
        // near the maximum length does not blow up the dialog.
        QVERIFY(answerer.texts().first().startsWith("<html>The model type <b>" + QString(80, 'M') + QChar(0x2026) +
                                                    "</b> was not imported"));
    }
}

void TestOpenSave::damagedFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("damage");
    for (const QString kind : {"mrp", "urp", "srp", "mdt"}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + " garbage") << kind << "garbage";
        QTest::newRow(k + " truncated") << kind << "truncated";
        QTest::newRow(k + " empty") << kind << "empty";
        QTest::newRow(k + " wrong version") << kind << "version";
    }
}

void TestOpenSave::damagedFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, damage);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.show();
    // A model type repository with one editor is open in every row. It is what a refused file of
    // whichever kind must leave untouched.
    openKind(w, "mrp");
    w.showProtoModel("Pendulum");
    QPointer<QMdiSubWindow> form = w.forms().value(0);
    QVERIFY(form);
    CLProtoModelRepository* rep = w.modRep();
    const QString title = w.windowTitle();

    QByteArray bytes;
    // The samples offer no model type file through fileOf, so one is made from the open
    // repository.
    if (kind == "mdt") {
        std::ostringstream out;
        rep->modelType("Pendulum")->save(out);
        bytes = QByteArray::fromStdString(out.str());
    } else {
        bytes = readWholeFile(fileOf(w, kind));
    }
    // For the version, the unit file has its first six bytes overwritten, while the other kinds
    // have the number behind their JSON key changed. Should the key be spelled differently one
    // day, the replacement finds nothing, the file stays readable and the test fails for want of a
    // message.
    if (damage == "garbage")
        bytes = "\x01\x02 not a repository {{{";
    else if (damage == "truncated")
        bytes.truncate(bytes.size() / 2);
    else if (damage == "empty")
        bytes.clear();
    else if (kind == "urp")
        bytes.replace(0, 6, "9.9999");
    else
        bytes.replace("\"version\": 1", "\"version\": 99");
    const QString damaged = w.folder() + "damaged." + kind;
    QVERIFY(writeWholeFile(damaged, bytes));

    openFile(w, kind, damaged);

    // Told once, before any offer to save; everything open stays.
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("critical"));
    QVERIFY2(answerer.seen().first().Text.startsWith(QString("<html><i>%1</i> cannot be read.<br>").arg(damaged)),
             qPrintable(answerer.seen().first().Text));
    // The address must be the same, because the open editor points to a model type inside this
    // repository.
    QCOMPARE(w.modRep(), rep);
    QVERIFY(w.mUnitsRep() && w.mStatRep() && !w.eUnitsRep() && !w.eStatRep());
    QVERIFY(form);
    QCOMPARE(w.forms().size(), 1);
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.modRep()->ModelTypeMap.size(), size_t(3));
    // For "mdt" this looks in the list of model type repositories, where a model type file must
    // not turn up either.
    QVERIFY(!recentFiles(recentKey(kind)).contains(damaged));
}

void TestOpenSave::missingDefaultRepository_data()
{
    // Relative to the window's folder. Opening the model type repository needs both of these
    // files, which it does not hold itself.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("problem");
    QTest::newRow("unit repository missing") << "vendor/StandardUnits.urp" << "missing";
    QTest::newRow("statistic repository missing") << "vendor/StandardFitStatistics.srp" << "missing";
    QTest::newRow("unit repository damaged") << "vendor/StandardUnits.urp" << "damaged";
    QTest::newRow("statistic repository damaged") << "vendor/StandardFitStatistics.srp" << "damaged";
}

void TestOpenSave::missingDefaultRepository()
{
    QFETCH(QString, file);
    QFETCH(QString, problem);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.show();
    // The repository that must stay open comes from a copy outside the vendor folder, so removing
    // or damaging the vendor file does not touch it.
    const QString editedStatistics = w.folder() + "edit.srp";
    QVERIFY(QFile::copy(w.statisticRepositoryFile(), editedStatistics));
    w.fStatisticRepositoryOpen(editedStatistics);
    CLFitStatisticRepository* open = w.eStatRep();
    QVERIFY(open);
    const QString path = w.folder() + file;
    if (problem == "missing")
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(writeWholeFile(path, "0.0151\n\"broken"));

    w.fModelTypeRepositoryOpen(w.modelTypeRepositoryFile());
    // A single message also means that the offer to save the open statistic repository did not
    // appear: the files needed are checked before anything is given up.
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("critical"));
    if (problem == "missing")
        QCOMPARE(answerer.seen().first().Text, QString("<html><i>%1</i> could not be found.</html>").arg(path));
    else
        QVERIFY(answerer.seen().first().Text.startsWith(QString("<html><i>%1</i> cannot be read.<br>").arg(path)));
    // The program goes on with what was open.
    QVERIFY(w.programStartedSucessfully());
    QVERIFY(w.isVisible());
    QVERIFY(!w.modRep() && !w.mUnitsRep() && !w.mStatRep());
    // Still the very object opened before, with its one form, although the opening had already
    // begun.
    QCOMPARE(w.eStatRep(), open);
    QCOMPARE(w.forms().size(), 1);
}

void TestOpenSave::exitAndClose_data()
{
    QTest::addColumn<bool>("byExit");
    QTest::addColumn<QString>("kind"); // empty: nothing open
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("save");
    QTest::addColumn<bool>("closes");
    // Twelve cases, each run once through the exit command and once by closing the window, which
    // makes 24 rows.
    for (const bool byExit : {true, false}) {
        const QByteArray p = byExit ? "exit: " : "close: ";
        QTest::newRow(p + "nothing open") << byExit << "" << "" << "" << true;
        QTest::newRow(p + "mrp cancel") << byExit << "mrp" << "Cancel" << "" << false;
        QTest::newRow(p + "mrp no") << byExit << "mrp" << "No" << "" << true;
        QTest::newRow(p + "mrp yes") << byExit << "mrp" << "Yes" << "ok" << true;
        QTest::newRow(p + "mrp yes, untitled, cancelled") << byExit << "mrp" << "Yes" << "cancelled" << false;
        QTest::newRow(p + "mrp yes, fails") << byExit << "mrp" << "Yes" << "failing" << false;
        QTest::newRow(p + "urp cancel") << byExit << "urp" << "Cancel" << "" << false;
        QTest::newRow(p + "urp yes") << byExit << "urp" << "Yes" << "ok" << true;
        QTest::newRow(p + "urp yes, fails") << byExit << "urp" << "Yes" << "failing" << false;
        QTest::newRow(p + "srp no") << byExit << "srp" << "No" << "" << true;
        QTest::newRow(p + "srp yes") << byExit << "srp" << "Yes" << "ok" << true;
        QTest::newRow(p + "srp yes, untitled, cancelled") << byExit << "srp" << "Yes" << "cancelled" << false;
    }
}

void TestOpenSave::exitAndClose()
{
    QFETCH(bool, byExit);
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(QString, save);
    QFETCH(bool, closes);
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.show();
    QString file;
    if (!kind.isEmpty()) {
        openKind(w, kind);
        if (kind == "mrp")
            w.showProtoModel("Pendulum");
        edit(w, kind);
        file = fileOf(w, kind);
        if (save == "cancelled") {
            setRecordedFile(w, kind, "Untitled");
        } else if (save == "failing") {
            QVERIFY(QDir().mkpath(w.folder() + "adir"));
            setRecordedFile(w, kind, w.folder() + "adir");
        }
        answerer.pressButton(answer == "Yes"  ? QMessageBox::Yes
                             : answer == "No" ? QMessageBox::No
                                              : QMessageBox::Cancel);
        if (save == "cancelled")
            answerer.cancelFileDialog();
    }
    // Counted before the attempt, as the number differs by case. A refused exit must not have
    // closed some of the forms on its way.
    const int formsBefore = w.forms().size();
    if (byExit)
        w.fileExit();
    else
        w.close();

    QCOMPARE(answerer.pendingAnswers(), 0);
    if (kind.isEmpty()) {
        QVERIFY(answerer.seen().isEmpty());
    } else {
        QCOMPARE(answerer.seen().first().Kind, QString("question"));
        // The two ways out word the question slightly differently: only closing the window wraps
        // it in html tags.
        QCOMPARE(answerer.seen().first().Text, byExit ? QString("Do you want to save before exiting?")
                                                      : QString("<html>Do you want to save before exiting?</html>"));
        // Asked once, whatever follows.
        int questions = 0;
        // Each comparison adds 1 or 0. If leaving by the exit command also closed the window and
        // that asked again, the sum would be 2.
        for (const CLModalAnswerer::Seen& seen : answerer.seen())
            questions += seen.Kind == "question";
        QCOMPARE(questions, 1);
    }
    QCOMPARE(!w.isVisible(), closes);
    if (closes) {
        // Forms are checked only after the exit command; for a plain close the window being hidden
        // is enough.
        if (byExit)
            QVERIFY(w.forms().isEmpty());
    } else {
        QCOMPARE(w.forms().size(), formsBefore);
        // Each row that does not close has a kind, so isOpen is never asked with an empty one.
        QVERIFY(isOpen(w, kind));
    }
    if (save == "failing")
        QCOMPARE(answerer.seen().last().Text, QString("<html>Repository could not be saved.</html>"));
    // The edit may be in the file only after "Yes" with a save that worked. "No", "Cancel" and a
    // failed save must all leave it out.
    if (!kind.isEmpty() && save != "cancelled")
        QCOMPARE(editIsIn(kind, file), answer == "Yes" && save == "ok");
}

void TestOpenSave::formsGoBeforeTheirRepository()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.show();
    openKind(w, "mrp");
    w.showProtoModel("Pendulum");
    w.showProtoModel("DecayChain");
    // Two editors, so that closing only the active one would be noticed.
    QList<QPointer<QMdiSubWindow>> forms;
    for (QMdiSubWindow* f : w.forms())
        forms << f;
    QCOMPARE(forms.size(), 2);
    answerer.pressButton(QMessageBox::No);
    w.fUnitRepositoryOpen(w.unitRepositoryFile());
    // Gone at once, not only scheduled: the model types they showed are freed.
    for (const QPointer<QMdiSubWindow>& f : forms)
        QVERIFY(!f);
    QPointer<QMdiSubWindow> unitForm = w.forms().value(0);
    QVERIFY(qobject_cast<CLUnitRepositoryForm*>(unitForm.data()));
    answerer.pressButton(QMessageBox::No);
    w.fStatisticRepositoryOpen(w.statisticRepositoryFile());
    // The same rule for a unit form: it must be gone when the call that frees its repository
    // returns.
    QVERIFY(!unitForm);
    // Runs the deletions put off with deleteLater, then whatever else is waiting. A form still
    // scheduled, or an event aimed at a freed one, would come to light here, and the statistic
    // form must be the only one left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(w.forms().size(), 1);
}

void TestOpenSave::saveCommandsFollowTheOpenRepository()
{
    CLModalAnswerer answerer;
    answerer.setAnswerUnexpectedWithDefault(false);
    CLOpenSaveWindow w;
    const QStringList kinds{"mrp", "urp", "srp"};
    // Switched off by hand, so that an enabled group later can only come from the update methods
    // and not from the way the window was built.
    for (const QString& kind : kinds)
        w.saveGroup(kind)->setEnabled(false);
    w.addGroup()->setEnabled(false);
    // With nothing open, nothing is enabled.
    w.updateIfRepositoryChanged();
    w.updateIfUnitRepositoryChanged();
    w.updateIfStatisticRepositoryChanged();
    for (const QString& kind : kinds)
        QVERIFY(!w.saveGroup(kind)->isEnabled());
    QVERIFY(!w.addGroup()->isEnabled());
    // Without a repository there is nothing to save.
    QCOMPARE(w.saveModelTypes(false), 2);
    QCOMPARE(w.saveUnits(true), 2);
    QCOMPARE(w.saveStatistics(false), 2);
    QVERIFY(answerer.seen().isEmpty());

    openKind(w, "mrp");
    w.updateIfRepositoryChanged();
    QVERIFY(w.saveGroup("mrp")->isEnabled());
    QVERIFY(w.addGroup()->isEnabled());
    answerer.pressButton(QMessageBox::No);
    openKind(w, "urp");
    // Both are called with only a unit repository open: each must look at its own kind, so the
    // unit group is enabled and the statistic group stays off.
    w.updateIfUnitRepositoryChanged();
    w.updateIfStatisticRepositoryChanged();
    QVERIFY(w.saveGroup("urp")->isEnabled());
    QVERIFY(!w.saveGroup("srp")->isEnabled());
    answerer.pressButton(QMessageBox::No);
    openKind(w, "srp");
    w.updateIfStatisticRepositoryChanged();
    QVERIFY(w.saveGroup("srp")->isEnabled());
    // Both offers to save did come up, one for the model types and one for the units, and each
    // used its "No".
    QCOMPARE(answerer.pendingAnswers(), 0);
}

// Provides main with a QApplication, which the windows need. The moc output is included below it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestOpenSave)
#include "tst_opensave.moc"
