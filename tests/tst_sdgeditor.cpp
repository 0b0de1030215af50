/*
 * Tests the item model, item delegate and tree view through which the synthetic data generators of
 * a repository are edited. Most tests load a fresh repository from sample() into a model or view,
 * act on it, then compare three things: what the cells or list show, what the repository holds,
 * and which signals or modal messages came out. The model tests call the setters directly, the
 * delegate test goes through real line editors, and the view tests work through a list widget, two
 * text edits and the context menu. Message and menu helpers are constructed before the action
 * whose popup they observe.
 */
#include "CoreEditCheck.h"
#include "FitStatisticRepository.h"
#include "ModalAnswerer.h"
#include "PopupMenuReader.h"
#include "SyntheticDataGeneratorEditor.h"
#include "StatisticFixtures.h"
#include "TestSettings.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using namespace OrvaneNamespace;
typedef CLFitStatisticRepository Rep;

namespace {

// Generators poisson and gauss, and a statistic whose function name the generators may not take.
std::unique_ptr<Rep> sample()
{
    std::unique_ptr<Rep> rep(new Rep);
    // The statistic goes into the repository before its function name is set, because that call
    // finds it by the name chi2. The raw pointer is handed over and not deleted here.
    auto* s = new CLFitStatistic;
    s->setName("chi2");
    rep->addFitStatistic(s);
    rep->setFitStatisticFunctionName("chi2", "chiSquare");
    addTestGenerator(*rep, "poisson", "poissonData")->setHelpPrefix("poissonHelp");
    addTestGenerator(*rep, "gauss", "gaussData");
    return rep;
}

} // namespace

class TestSDGEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows();
    void automaticNamesAndClones();
    // Qt Test treats this as the data source of edits(), which then runs once per row with a new
    // repository each time.
    void edits_data();
    void edits();
    void editorsAndValidators();
    void viewListMenuAndNotes();
    void notesWithNoGeneratorShown();

private:
    CLTestSettings Settings;
};

void TestSDGEditor::rows()
{
    std::unique_ptr<Rep> rep = sample();
    CLSyntheticDataGeneratorItemModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.addRepositoryGenerator(rep.get(), nullptr);
    // The null generator argument leaves the choice to the model, which shows poisson: the first
    // one added, not the alphabetically first, which would be gauss.
    QCOMPARE(m.generator(), rep->syntheticDataGenerator("poisson"));
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Value"));
    QCOMPARE(m.index(1, 0).data().toString(), QString("Function name"));
    QCOMPARE(m.GenFuncNameIndex.data().toString(), QString("poissonData"));
    QCOMPARE(m.HelpPrefixIndex.data().toString(), QString("poissonHelp"));
    // Column 0 holds only labels, so its buddy is the value cell of the same row. The call goes
    // through the base class, where buddy() is public.
    QCOMPARE(static_cast<QAbstractItemModel&>(m).buddy(m.index(2, 0)), m.HelpPrefixIndex);
    Rep empty;
    m.addRepositoryGenerator(&empty, nullptr);
    // Loading a repository without generators drops both rows and columns to zero, and a removal
    // is then refused.
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.columnCount(), 0);
    QCOMPARE(int(m.removeSyntheticDataGenerator("x")), int(ewNotOk));
}

void TestSDGEditor::automaticNamesAndClones()
{
    std::unique_ptr<Rep> rep = sample();
    CLSyntheticDataGeneratorItemModel m;
    // With no repository loaded nothing can be added, and the returned name is empty.
    QCOMPARE(m.addNewSyntheticDataGenerator(), std::string());
    m.addRepositoryGenerator(rep.get(), nullptr);
    QCOMPARE(m.addNewSyntheticDataGenerator(), std::string("noname0"));
    QCOMPARE(m.addNewSyntheticDataGenerator(), std::string("noname1"));
    // Clones have their own counter after the source name, so the two noname generators do not
    // influence it: the suffixes are again 0 and 1.
    QCOMPARE(m.cloneSyntheticDataGenerator("poisson"), std::string("poisson_Clone0"));
    QCOMPARE(m.cloneSyntheticDataGenerator("poisson"), std::string("poisson_Clone1"));
    QCOMPARE(m.cloneSyntheticDataGenerator("absent"), std::string());
    const CLSyntheticDataGenerator* clone = rep->syntheticDataGenerator("poisson_Clone0");
    QCOMPARE(clone->notes(), std::string("notes of poisson"));
    QCOMPARE(clone->helpPrefix(), std::string("poissonHelp"));
    // The clone keeps the function name of its source, so two generators may share one function.
    // Only a clash with an object of another type is refused, as edits() shows.
    QCOMPARE(clone->generatorName(), std::string("poissonData"));
    // A true result accompanies a message full of complaints, so it must not be read as a pass.
    std::string message;
    // New generators have no function name yet: the check names each.
    QVERIFY(rep->checkRepository(message));
    QVERIFY(message.find("<b>noname1</b> has no function name") != std::string::npos);
}

void TestSDGEditor::edits_data()
{
    // The cell column selects the setter, code is the expected outcome, and message is the
    // expected text of the modal messages, empty when the edit must stay silent.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("rename") << "name" << "noise" << int(ewOk) << "";
    // Setting the value already present counts as no edit: it gives ewNotOk but no message, unlike
    // the refused names below.
    QTest::newRow("rename to itself") << "name" << "poisson" << int(ewNotOk) << "";
    QTest::newRow("rename illegal") << "name" << "a:b" << int(ewNotOk) << "<html>Illegal name.</html>";
    QTest::newRow("rename taken") << "name" << "gauss" << int(ewNotOk)
                                  << "<html>There is already a synthetic data generator named <b>gauss</b>. Please "
                                     "choose another name.</html>";
    QTest::newRow("function") << "function" << "poissonDraw" << int(ewOk) << "";
    QTest::newRow("function unchanged") << "function" << "poissonData" << int(ewNotOk) << "";
    // chiSquare belongs to the statistic chi2 that sample() creates.
    QTest::newRow("function of a statistic") << "function" << "chiSquare" << int(ewNotOk)
                                             << "<html>There is already a function with name <b>chiSquare</b> in the "
                                                "current repository, but with a different type. Please choose another "
                                                "name.</html>";
    QTest::newRow("help prefix") << "help" << "otherHelp" << int(ewOk) << "";
    QTest::newRow("help prefix unchanged") << "help" << "poissonHelp" << int(ewNotOk) << "";
}

void TestSDGEditor::edits()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, message);
    std::unique_ptr<Rep> rep = sample();
    CLSyntheticDataGeneratorItemModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.addRepositoryGenerator(rep.get(), nullptr);
    // Must exist before the edit, since it collects the texts of messages raised during it.
    CLModalAnswerer answerer;
    const QModelIndex shown = cell == "name" ? m.NameStIndex : cell == "function" ? m.GenFuncNameIndex : m.HelpPrefixIndex;
    const QString before = shown.data().toString();
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(
        *rep,
        [&] {
            // The outcome is derived from the signals: either one makes it ewOk, silence from both
            // makes it ewNotOk. The spies live inside the lambda, so loading the repository is not
            // counted.
            QSignalSpy changed(&m, &CLSyntheticDataGeneratorItemModel::repositoryChanged);
            QSignalSpy renamed(&m, &CLSyntheticDataGeneratorItemModel::syntheticDataGeneratorNameChanged);
            if (cell == "name")
                m.setName(text.toStdString());
            else if (cell == "function")
                m.setFunctionName(text.toStdString());
            else
                m.setHelpPrefix(text.toStdString());
            return changed.isEmpty() && renamed.isEmpty() ? int(ewNotOk) : int(ewOk);
        },
        code));
    QCOMPARE(answerer.texts().join("|"), message);
    // A refused edit must leave the cell alone: after a:b the name cell still reads poisson.
    QCOMPARE(shown.data().toString(), code == ewOk ? text : before);
}

void TestSDGEditor::editorsAndValidators()
{
    std::unique_ptr<Rep> rep = sample();
    CLSyntheticDataGeneratorItemModel m;
    m.addRepositoryGenerator(rep.get(), nullptr);
    CLSyntheticDataGeneratorItemDelegate d;
    QWidget parent;
    auto editorFor = [&](const QModelIndex& i) {
        // The editor is a child of parent but is owned by the returned pointer. Those pointers are
        // declared after parent and so die first, each editor detaching itself, which avoids a
        // double delete.
        return std::unique_ptr<QWidget>(d.createEditor(&parent, QStyleOptionViewItem(), i));
    };
    auto accepts = [](QWidget* w, QString text) {
        auto* line = qobject_cast<QLineEdit*>(w);
        int pos = 0;
        // Intermediate input counts as accepted, because a line edit blocks only Invalid. Without
        // a validator anything can be typed.
        return !line->validator() || line->validator()->validate(text, pos) != QValidator::Invalid;
    };
    std::unique_ptr<QWidget> name = editorFor(m.NameStIndex);
    std::unique_ptr<QWidget> function = editorFor(m.GenFuncNameIndex);
    std::unique_ptr<QWidget> help = editorFor(m.HelpPrefixIndex);
    // The name editor does not restrict typing; illegal names are refused later, when the model
    // receives them.
    QVERIFY(accepts(name.get(), "any thing: at all"));
    QVERIFY(accepts(function.get(), "with_underscore"));
    QVERIFY(!accepts(function.get(), "with space"));
    QVERIFY(!accepts(help.get(), "with_underscore"));
    // Row 5 lies outside the three rows, so the index is invalid and no editor is made.
    QVERIFY(!editorFor(m.index(0, 0).sibling(5, 0)));
    d.setReadOnly(true);
    QVERIFY(!editorFor(m.NameStIndex));
    d.setReadOnly(false);
    // The typed name reaches the repository simplified.
    d.setEditorData(name.get(), m.NameStIndex);
    QCOMPARE(qobject_cast<QLineEdit*>(name.get())->text(), QString("poisson"));
    // This becomes "new poisson": outer blanks go and inner runs shrink to one, but the remaining
    // space still makes the name illegal.
    qobject_cast<QLineEdit*>(name.get())->setText("  new   poisson ");
    CLModalAnswerer answerer;
    d.setModelData(name.get(), &m, m.NameStIndex);
    QCOMPARE(answerer.texts().join("|"), QString("<html>Illegal name.</html>"));
    qobject_cast<QLineEdit*>(name.get())->setText("  renamed  ");
    d.setModelData(name.get(), &m, m.NameStIndex);
    QVERIFY(rep->syntheticDataGenerator("renamed"));
}

void TestSDGEditor::viewListMenuAndNotes()
{
    std::unique_ptr<Rep> rep = sample();
    const std::string d = rep->addNewDistribution();
    rep->recommendAdditionalSDGeneratorForDistribution("gauss", d);
    CLSyntheticDataGeneratorTreeView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QListWidget list;
    QTextEdit notes, html;
    // The fixed size leaves empty space below the items, where the point (150, 190) used later
    // falls.
    list.resize(200, 200);
    view.setListOfSyntheticDataGeneratorsWidget(&list);
    view.setNotesTextEdits(&notes, &html);
    QSignalSpy changed(&view, &CLSyntheticDataGeneratorTreeView::repositoryChanged);
    QSignalSpy reload(&view, &CLSyntheticDataGeneratorTreeView::pleaseReloadSyntheticDataGenerators);
    view.addRepositoryGenerator(rep.get(), std::string(), false);
    // Connected only after the load; from here on a change of the current item switches the
    // generator whose notes are shown.
    connect(&list, &QListWidget::currentItemChanged, &view, &CLSyntheticDataGeneratorTreeView::onCurrentChanged);
    QCOMPARE(list.count(), 2);
    QCOMPARE(notes.toPlainText(), QString("notes of poisson"));
    list.setCurrentRow(1);
    QCOMPARE(notes.toPlainText(), QString("notes of gauss"));
    // Switching generators rewrites the notes editor, yet this must not count as an edit.
    QCOMPARE(changed.count(), 0);
    // The source text is stored as typed, tags included, while the second editor renders it and
    // shows just "new".
    notes.setPlainText("<b>new</b>");
    QCOMPARE(rep->syntheticDataGenerator("gauss")->notes(), std::string("<b>new</b>"));
    QCOMPARE(html.toPlainText(), QString("new"));
    QCOMPARE(changed.count(), 1);

    // Over empty space only the addition; over an item also clone and remove of that item.
    {
        CLPopupMenuReader reader("&Add new synthetic data generator");
        view.showCustomContextMenuRequestedForWidget(QPoint(150, 190));
        QCOMPARE(reader.texts(), QStringList{"&Add new synthetic data generator"});
    }
    QTRY_COMPARE(list.count(), 3);
    QCOMPARE(list.currentItem()->text(), QString("noname0"));
    // One change from the notes and one from the addition.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(reload.count(), 0);
    {
        // The menu acts on the item under the pointer, not the current one: noname0 is current,
        // yet poisson gets cloned.
        const QRect first = list.visualItemRect(list.item(0));
        CLPopupMenuReader reader("&Clone synthetic data generator");
        view.showCustomContextMenuRequestedForWidget(first.center());
        QCOMPARE(reader.texts(), (QStringList{"&Add new synthetic data generator", "&Clone synthetic data generator",
                                               "&Remove synthetic data generator"}));
    }
    QTRY_COMPARE(list.count(), 4);
    QCOMPARE(list.currentItem()->text(), QString("poisson_Clone0"));
    // A direct call of the slots does nothing.
    view.removeSyntheticDataGenerator();
    QCOMPARE(list.count(), 4);
    QAction* remove = actionNamed(&view, "&Remove synthetic data generator");
    // The slot takes its target from the data of the triggered action, so gauss is removed
    // although poisson_Clone0 is current.
    remove->setData("gauss");
    // Fetched before the removal, after which the pointer is still read.
    CLSyntheticDataGenerator* gauss = rep->syntheticDataGenerator("gauss");
    remove->trigger();
    QCOMPARE(list.count(), 3);
    // Row 0 is poisson, which makes it the generator that the rename below applies to.
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(reload.count(), 1);
    QCOMPARE(gauss->name(), std::string("gauss"));   // retired, still readable
    QVERIFY(rep->RecommendedSyntheticDataGeneratorsForDistribution[d]->empty());
    // A rename keeps the generator current under its new name and reaches the recommendations.
    rep->recommendAdditionalSDGeneratorForDistribution("poisson", d);
    auto* m = qobject_cast<CLSyntheticDataGeneratorItemModel*>(view.model());
    m->setName("noise");
    QCOMPARE(list.currentItem()->text(), QString("noise"));
    QCOMPARE(reload.count(), 2);
    QCOMPARE(*rep->RecommendedSyntheticDataGeneratorsForDistribution[d], std::list<std::string>{"noise"});
}

void TestSDGEditor::notesWithNoGeneratorShown()
{
    Rep empty;
    CLSyntheticDataGeneratorTreeView view;
    QListWidget list;
    QTextEdit notes, html;
    view.setListOfSyntheticDataGeneratorsWidget(&list);
    view.setNotesTextEdits(&notes, &html);
    view.addRepositoryGenerator(&empty, std::string(), false);
    // Created after the first load, so it counts only what follows, including the second load.
    QSignalSpy changed(&view, &CLSyntheticDataGeneratorTreeView::repositoryChanged);
    notes.setPlainText("nowhere to go");
    QCOMPARE(changed.count(), 0);
    std::unique_ptr<Rep> rep = sample();
    view.addRepositoryGenerator(rep.get(), std::string(), false);
    QAction* remove = actionNamed(&view, "&Remove synthetic data generator");
    // Removing an unknown name changes nothing in the repository but leaves no generator shown, so
    // the notes typed next have no owner even though generators exist.
    remove->setData("absent");
    remove->trigger();
    // Taken after the failed removal, so the comparison isolates the effect of typing notes.
    const std::string before = savedBytes(*rep);
    notes.setPlainText("still nowhere");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(savedBytes(*rep), before);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSDGEditor)
#include "tst_sdgeditor.moc"
