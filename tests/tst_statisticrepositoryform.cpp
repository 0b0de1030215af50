/*
 * Tests the form that edits a statistic repository, mostly by driving its widgets and item models
 * and then looking at three places: the repository object, the other editors on the form, and the
 * error area. Some tests open the sample file through a main window, which brings in saving, the
 * change mark and closing; others build a small repository in memory and wrap it in CLFormOf. The
 * form works on a repository it is handed, so a repository built here has to outlive its form.
 * Dialogs are answered by a CLModalAnswerer, which must exist before the call that may open one.
 */
#include "FitStatisticItemModel.h"
#include "FitStatisticRepository.h"
#include "FitStatisticRepositoryForm.h"
#include "FitStatisticTreeView.h"
#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
#include "RecommendationEditor.h"
#include "SyntheticDataGeneratorEditor.h"
#include "StatisticFixtures.h"
#include "TestSettings.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <sstream>

using namespace OrvaneNamespace;
typedef CLFitStatisticRepository Rep;

namespace {

// QIcon has no equality operator, so both icons are rendered at 16 by 16 pixels and the images
// compared. The null test comes first because a missing window icon and a mistyped resource path
// would both render as null images and count as equal.
bool sameIcon(const QIcon& a, const char* resource)
{
    return !a.isNull() && a.pixmap(16, 16).toImage() == QIcon(resource).pixmap(16, 16).toImage();
}

// Saves into memory instead of a file. The tests use the result both to compare with a file's
// bytes and to feed the reading constructor of the repository.
std::string bytesOf(const Rep& rep)
{
    std::ostringstream out;
    rep.save(out);
    return out.str();
}

// A repository with one problem of each kind the editors can reach.
std::unique_ptr<Rep> troubled()
{
    std::unique_ptr<Rep> rep(new Rep);
    addTestStatistic(*rep, "good", "goodStatistic");
    CLFitStatistic* bare = addTestStatistic(*rep, "bare", "");
    // "ghost" names no statistic at all, while "good" on the next line exists but may not serve as
    // a parameter error statistic. The two lines therefore lead to two different messages.
    bare->setGoodnessOfFitStatisticName("ghost");
    bare->setParameterErrorStatisticName("good");
    auto* g = new CLSyntheticDataGenerator;
    g->setName("silent");
    rep->addSDGenerator(g);
    // The returned name is the key in both recommendation maps. In this fresh repository it is
    // "noname0", the name the expected messages spell out.
    const std::string d = rep->addNewDistribution();
    rep->RecommendedStatisticsForDistribution[d]->push_back("vanished");
    // The map holds plain pointers, so erasing the entry alone would leak the list, and deleting
    // the list alone would leave a dangling pointer in the map. After both steps the distribution
    // is known to the statistics map only, which is the inconsistency wanted here.
    delete rep->RecommendedSyntheticDataGeneratorsForDistribution[d];
    rep->RecommendedSyntheticDataGeneratorsForDistribution.erase(d);
    rep->setDefaultStatisticName("missing");
    return rep;
}

// Shows a repository in a form without a main window. The form is created with WA_DeleteOnClose
// and may be gone before this object, so a QPointer holds it: it turns null by itself, and
// deleting null does nothing. Declare the repository before the CLFormOf, since locals are
// destroyed in reverse order and the form must go first.
struct CLFormOf {
    explicit CLFormOf(Rep* rep) : Form(new CLFitStatisticRepositoryForm(nullptr, nullptr, Qt::WA_DeleteOnClose))
    {
        Form->addRepository(rep);
        Form->refreshName();
    }
    ~CLFormOf() { delete Form.data(); }
    QPointer<CLFitStatisticRepositoryForm> Form;
};

} // namespace

class TestStatisticRepositoryForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before and cleanup() after each test function. Because cleanup() has
    // emptied the pointer, the new settings object is not built while the previous one is still
    // alive.
    void init() { Settings.reset(new CLTestSettings); }
    void cleanup() { Settings.reset(); }
    void bindsEveryEditor();
    void changeMarkAcrossChangeSaveAndFailedSave();
    void saveAndReopenGivesTheSameBytes();
    void consistencyMessageNamesEveryProblem();
    void longNamesGiveABoundedReport();
    void defaultStatistic();
    void renamesReachRecommendationsAndDefault();
    void distributionsShowInBothEditors();
    void closedBeforeItsRepository();

private:
    std::unique_ptr<CLTestSettings> Settings;
};

// Opens the sample file and compares what each editor shows with the repository behind the window.
// The counts are taken from the repository and not written as numbers, so the sample can grow
// without a change here.
void TestStatisticRepositoryForm::bindsEveryEditor()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.fStatisticRepositoryOpen(w.statisticRepositoryFile());
    CLFitStatisticRepositoryForm* form = w.statisticForm();
    QVERIFY(form);
    // Each tester is a child of its view and is deleted with it. Until then it watches the model,
    // so a broken index or a wrong row signal during the rest of the test is reported as a failure
    // too.
    for (QTreeView* v : std::initializer_list<QTreeView*>{form->FitStatisticTreeView, form->SyntheticDataGeneratorTreeView,
                                                          form->RecommendedStatisticsTreeView,
                                                          form->RecommendedSyntheticDataGeneratorsTreeView})
        new QAbstractItemModelTester(v->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, v);
    Rep* rep = w.eStatRep();
    QCOMPARE(form->repository(), rep);
    // The title carries the bare file name without its folder, so the check doesn't depend on
    // where the test folder lies.
    QCOMPARE(form->windowTitle(), QString("StandardFitStatistics.srp - Statistic repository"));
    QCOMPARE(form->StatSyntDatGenTabWidget->currentIndex(), 0);
    QCOMPARE(form->StatSyntDatGenTabWidget->tabPosition(), QTabWidget::West);
    QCOMPARE(form->StatisticsListWidget->count(), int(rep->FitStatisticList.size()));
    QCOMPARE(form->SyntheticDataGeneratorsListWidget->count(), int(rep->SyntheticDataGeneratorList.size()));
    QCOMPARE(form->RecommendedStatisticsTreeView->model()->rowCount(),
             int(rep->RecommendedStatisticsForDistribution.size()));
    QCOMPARE(form->RecommendedSyntheticDataGeneratorsTreeView->model()->headerData(1, Qt::Horizontal).toString(),
             QString("Synthetic data generator"));
    // Nothing has been selected by the test, so the notes of the first statistic show that opening
    // the file selects the first entry. The generator notes below rely on the same.
    QCOMPARE(form->StatisticNotesTextEdit->toPlainText(),
             QString::fromStdString(rep->FitStatisticList.front()->notes()));
    QCOMPARE(form->SDGNotesTextEdit->toPlainText(),
             QString::fromStdString(rep->SyntheticDataGeneratorList.front()->notes()));
    // The sample is consistent: no report.
    QVERIFY(form->ErrorScrollArea->isHidden());
    // Filling the editors also sets their texts, and this must not count as a change by the user.
    QVERIFY(!form->repositoryChangedSinceTheLastSave());
    QVERIFY(answerer.seen().isEmpty());
}

// Follows the mark through four states: set by an edit, cleared by a save, set by a second edit,
// and kept by a save that fails. Flag and icon are checked together, as either could be left
// behind.
void TestStatisticRepositoryForm::changeMarkAcrossChangeSaveAndFailedSave()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.fStatisticRepositoryOpen(w.statisticRepositoryFile());
    CLFitStatisticRepositoryForm* form = w.statisticForm();
    // Kept for the comparison after the edit: the change is shown by the window icon, and the
    // title has to stay as it was.
    const QString title = form->windowTitle();
    form->SDGNotesTextEdit->setPlainText("changed");
    QVERIFY(form->repositoryChangedSinceTheLastSave());
    QVERIFY(sameIcon(form->windowIcon(), ":/images/filesave.png"));
    QCOMPARE(form->windowTitle(), title);
    // A return value of 0 means that the file was written; only then may the mark go.
    QCOMPARE(w.saveStatistics(false), 0);
    QVERIFY(!form->repositoryChangedSinceTheLastSave());
    QVERIFY(sameIcon(form->windowIcon(), ":/images/OV.png"));
    // A change after the save marks again; a save that fails keeps the mark.
    form->StatisticNotesTextEdit->setPlainText("again");
    QVERIFY(form->repositoryChangedSinceTheLastSave());
    const std::string file = w.eStatRep()->RepositoryPathAndFileName;
    // The folder does not exist, so the file cannot be created. The path is converted because the
    // repository keeps it as a UTF-8 std::string.
    w.eStatRep()->RepositoryPathAndFileName = QOrvaneNamespace::toUtf8StdString(w.folder() + "no/such/folder/x.srp");
    w.saveStatistics(false);
    // The failure has to reach the user as a dialog, which the answerer closes and records.
    QVERIFY(!answerer.seen().isEmpty());
    QVERIFY(form->repositoryChangedSinceTheLastSave());
    QVERIFY(sameIcon(form->windowIcon(), ":/images/filesave.png"));
    // The window is about to be destroyed with the edit still unsaved, so the repository gets its
    // real path back first.
    w.eStatRep()->RepositoryPathAndFileName = file;
}

// Edits through three routes, saves, and reads the file back. Two comparisons follow: operator==
// on the objects, and a second save of the reread repository against the file, which also catches
// differences in order or layout.
void TestStatisticRepositoryForm::saveAndReopenGivesTheSameBytes()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.fStatisticRepositoryOpen(w.statisticRepositoryFile());
    CLFitStatisticRepositoryForm* form = w.statisticForm();
    auto* m = qobject_cast<CLFitStatisticItemModel*>(form->FitStatisticTreeView->model());
    m->setName("Renamed");
    m->addNewRealParameter();
    form->RecommendedStatisticsTreeView->addNewDistribution();
    QVERIFY(form->repositoryChangedSinceTheLastSave());
    QCOMPARE(w.saveStatistics(false), 0);
    // Read before anything else can write the file, so these are the bytes of the save just made.
    const QByteArray saved = readWholeFile(w.statisticRepositoryFile());
    std::istringstream in(saved.toStdString());
    Rep again(in, "");
    // Checked before the comparisons, so that a reading error is shown with its own text and not
    // as two repositories that differ.
    QCOMPARE(again.readError(), std::string());
    QVERIFY(again == *w.eStatRep());
    QCOMPARE(QByteArray::fromStdString(bytesOf(again)), saved);
    QVERIFY(again.fitStatistic("Renamed"));
}

// First expects one message for each problem that troubled() plants, then removes the problems and
// watches the error area go.
void TestStatisticRepositoryForm::consistencyMessageNamesEveryProblem()
{
    std::unique_ptr<Rep> rep = troubled();
    CLFormOf f(rep.get());
    QVERIFY(!f.Form->ErrorScrollArea->isHidden());
    const QString text = f.Form->ErrorWarningLabel->text();
    QVERIFY(text.startsWith("<html>") && text.endsWith("</html>"));
    for (const char* problem : {"The fit statistic <b>bare</b> has no function name.",
                                "The goodness of fit statistic <b>ghost</b> of <b>bare</b> does not exist.",
                                "The parameter error statistic <b>good</b> of <b>bare</b> may not be used",
                                "The synthetic data generator <b>silent</b> has no function name.",
                                "The default fit statistic <b>missing</b> does not exist.",
                                "The distribution <b>noname0</b> is missing from one of the recommendation lists.",
                                "The fit statistic <b>vanished</b> recommended for <b>noname0</b> does not exist."})
        QVERIFY2(text.contains(problem), qPrintable(problem + QString(" in ") + text));
    // Repairs through the editors take the problems away one by one; the last one hides the area.
    rep->RecommendedSyntheticDataGeneratorsForDistribution["noname0"] = new std::list<std::string>;
    // Empties the list but keeps the distribution's entry, which takes away "vanished" without
    // making the distribution incomplete again.
    rep->RecommendedStatisticsForDistribution["noname0"]->clear();
    rep->fitStatistic("bare")->setGoodnessOfFitStatisticName("");
    rep->fitStatistic("bare")->setParameterErrorStatisticName("");
    rep->setSyntheticDataGeneratorFunctionName("silent", "silentData");
    // The repairs above went straight to the repository, and a choice in this box makes the check
    // run again. Entry 0 is already shown, because an unknown default falls back to the first
    // entry, and choosing the shown entry again would emit no change. Going to 1 and back to 0
    // does emit one and leaves "good" as the default.
    f.Form->DefaultFitStatisticComboBox->setCurrentIndex(1);
    f.Form->DefaultFitStatisticComboBox->setCurrentIndex(0);
    // One problem is left, the missing function name of "bare", so the area must still be visible.
    QVERIFY(!f.Form->ErrorScrollArea->isHidden());
    auto* m = qobject_cast<CLFitStatisticItemModel*>(f.Form->FitStatisticTreeView->model());
    // Row 1 is "bare", the second statistic added. The item model edits the selected statistic, so
    // without this step the function name would go to "good".
    f.Form->StatisticsListWidget->setCurrentRow(1);
    QCOMPARE(m->statistic(), rep->fitStatistic("bare"));
    // This edit goes through the model, so the form has to run its check without further help and
    // find nothing more to report.
    m->setFunctionName("bareStatistic", m->FitStatiFuncNameIndex);
    QVERIFY2(f.Form->ErrorScrollArea->isHidden(), qPrintable(f.Form->ErrorWarningLabel->text()));
    QCOMPARE(f.Form->ErrorWarningLabel->text(), QString());
}

void TestStatisticRepositoryForm::longNamesGiveABoundedReport()
{
    // Names at the readers' limit and thousands of problems: the file opens, and the report that the
    // label shows cuts each name and lists only the first problems.
    std::unique_ptr<Rep> source = troubled();
    // Exactly the limit, not one more: the reader has to accept this length, and the test then
    // compares the whole name.
    source->setDefaultStatisticName(std::string(csMaxNameLength, 'd'));
    source->fitStatistic("bare")->setGoodnessOfFitStatisticName(std::string(csMaxNameLength, 'g'));
    std::list<std::string>* recommended = source->RecommendedStatisticsForDistribution.at("noname0");
    // The number at the end makes the 2000 names distinct. It lies beyond the cut, so the label
    // shows the same 80 letters for each of them.
    for (int i = 0; i < 2000; ++i)
        recommended->push_back(std::string(4000, 'r') + std::to_string(i));
    // The repository goes through its saved form, so the limits of the reader apply to the long
    // names as well.
    std::istringstream in(bytesOf(*source));
    Rep rep(in, "");
    QCOMPARE(QString::fromStdString(rep.readError()), QString());
    QCOMPARE(rep.DefaultStatisticName, std::string(csMaxNameLength, 'd'));
    CLFormOf f(&rep);
    QVERIFY(!f.Form->ErrorScrollArea->isHidden());
    const QString text = f.Form->ErrorWarningLabel->text();
    const QChar ellipsis(0x2026);
    // 80 characters and an ellipsis stand for each long name, and the end of the report counts
    // what was left out. That count depends on the problems planted by troubled() and by the loop,
    // so a change there has to be carried over here.
    for (const QString& part : {"The default fit statistic <b>" + QString(80, 'd') + ellipsis + "</b> does not exist.",
                                "The goodness of fit statistic <b>" + QString(80, 'g') + ellipsis + "</b> of <b>bare</b>",
                                "<b>" + QString(80, 'r') + ellipsis + "</b> recommended for <b>noname0</b>",
                                ellipsis + QString(" and 1956 more problems.</html>")})
        QVERIFY2(text.contains(part), qPrintable(part));
    // Uncut, the recommended names alone would take more than 2000 * 4000 = 8 million characters,
    // which a label could hardly lay out.
    QVERIFY2(text.size() < 20000, qPrintable(QString::number(text.size())));
}

void TestStatisticRepositoryForm::defaultStatistic()
{
    std::unique_ptr<Rep> rep(new Rep);
    addTestStatistic(*rep, "first", "firstStatistic");
    addTestStatistic(*rep, "second", "secondStatistic");
    rep->setDefaultStatisticName("gone");
    CLFormOf f(rep.get());
    QComboBox* combo = f.Form->DefaultFitStatisticComboBox;
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QString("first"));
    // The box shows "first" merely for want of a match. Showing it must not write to the
    // repository, or opening a file would silently replace its default.
    QCOMPARE(rep->DefaultStatisticName, std::string("gone"));
    QVERIFY(f.Form->ErrorWarningLabel->text().contains("<b>gone</b>"));
    // A choice takes effect at once, sets no mark, and the check runs again.
    combo->setCurrentIndex(1);
    QCOMPARE(rep->DefaultStatisticName, std::string("second"));
    QVERIFY(!f.Form->repositoryChangedSinceTheLastSave());
    QVERIFY(f.Form->ErrorScrollArea->isHidden());
    // An empty repository gives an empty box, with no entry to fall back to. It is declared before
    // its form so that it is destroyed after it.
    Rep empty;
    CLFormOf g(&empty);
    QCOMPARE(g.Form->DefaultFitStatisticComboBox->count(), 0);
}

// Statistics and generators are referred to by name, so a rename has to be carried to the default,
// the combo box, the list and the recommendation trees.
void TestStatisticRepositoryForm::renamesReachRecommendationsAndDefault()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.fStatisticRepositoryOpen(w.statisticRepositoryFile());
    CLFitStatisticRepositoryForm* form = w.statisticForm();
    Rep* rep = w.eStatRep();
    // A copy, because the rename changes the string in the repository.
    const std::string old = rep->DefaultStatisticName;
    auto* m = qobject_cast<CLFitStatisticItemModel*>(form->FitStatisticTreeView->model());
    // The test needs the selected statistic to be the default one; otherwise the rename would
    // leave the default alone and the next checks would mean nothing.
    QCOMPARE(m->statistic()->name(), old);
    m->setName("Renamed");
    QCOMPARE(rep->DefaultStatisticName, std::string("Renamed"));
    QCOMPARE(form->DefaultFitStatisticComboBox->currentText(), QString("Renamed"));
    QCOMPARE(form->StatisticsListWidget->currentItem()->text(), QString("Renamed"));
    // In this tree the distributions are the top rows and the recommended names sit below them in
    // column 1. The names are collected from the model, so a repository that is right behind a
    // stale view would still fail.
    const QAbstractItemModel* recommended = form->RecommendedStatisticsTreeView->model();
    QStringList shown;
    for (int d = 0; d < recommended->rowCount(); ++d)
        for (int r = 0; r < recommended->rowCount(recommended->index(d, 0)); ++r)
            shown << recommended->index(r, 1, recommended->index(d, 0)).data().toString();
    QVERIFY(shown.contains("Renamed"));
    QVERIFY(!shown.contains(QString::fromStdString(old)));
    // A generator rename reaches the generator recommendations shown.
    auto* gm = qobject_cast<CLSyntheticDataGeneratorItemModel*>(form->SyntheticDataGeneratorTreeView->model());
    const QString oldGenerator = QString::fromStdString(gm->generator()->name());
    gm->setName("RenamedGenerator");
    const QAbstractItemModel* gens = form->RecommendedSyntheticDataGeneratorsTreeView->model();
    QStringList generators;
    for (int d = 0; d < gens->rowCount(); ++d)
        for (int r = 0; r < gens->rowCount(gens->index(d, 0)); ++r)
            generators << gens->index(r, 1, gens->index(d, 0)).data().toString();
    QVERIFY(generators.contains("RenamedGenerator"));
    QVERIFY(!generators.contains(oldGenerator));
    // A reference left with an old name would be reported as one that does not exist, so a hidden
    // area confirms that both renames are complete.
    QVERIFY(form->ErrorScrollArea->isHidden());
}

// Adds one distribution in each tree and counts the rows in the other one: 1 after the first, 2
// after the second. Both maps need an entry for each distribution, or the consistency check
// complains.
void TestStatisticRepositoryForm::distributionsShowInBothEditors()
{
    std::unique_ptr<Rep> rep(new Rep);
    addTestStatistic(*rep, "s", "sStatistic");
    CLFormOf f(rep.get());
    f.Form->RecommendedSyntheticDataGeneratorsTreeView->addNewDistribution();
    QCOMPARE(f.Form->RecommendedStatisticsTreeView->model()->rowCount(), 1);
    QVERIFY(f.Form->repositoryChangedSinceTheLastSave());
    f.Form->RecommendedStatisticsTreeView->addNewDistribution();
    QCOMPARE(f.Form->RecommendedSyntheticDataGeneratorsTreeView->model()->rowCount(), 2);
}

void TestStatisticRepositoryForm::closedBeforeItsRepository()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    w.fStatisticRepositoryOpen(w.statisticRepositoryFile());
    // The QPointer turns null when the form is deleted, which is how the test can see the deletion
    // without touching a dead object.
    QPointer<CLFitStatisticRepositoryForm> form = w.statisticForm();
    form->StatisticNotesTextEdit->setPlainText("unsaved");
    // Queued before the call below, because the question about the unsaved edit blocks until it is
    // answered.
    answerer.pressButton(QMessageBox::No);
    // Opening another repository closes the form at once, then deletes the old repository.
    w.fStatisticRepositoryOpen(w.statisticRepositoryFile());
    // No event loop runs between the opening and this line, so a form deleted later would still be
    // found here.
    QVERIFY(!form);
    QVERIFY(w.statisticForm());
    QCOMPARE(w.statisticForm()->repository(), w.eStatRep());
    // The edit was dropped with the old form, and the new form starts without a mark although it
    // shows the same file.
    QVERIFY(!w.statisticForm()->repositoryChangedSinceTheLastSave());
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestStatisticRepositoryForm)
#include "tst_statisticrepositoryform.moc"
