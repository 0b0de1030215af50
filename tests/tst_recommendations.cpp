/*
 * Checks how distributions and the statistics or generators recommended for them are listed,
 * ordered, renamed and removed. A test fills a fresh repository and binds it with addRepository,
 * whose second argument selects statistics (true) or generators (false), to a bare model or a tree
 * view. The repository keeps two maps keyed by distribution name, one for each kind, and an edit
 * of a distribution must reach both. Menu tests create a CLPopupMenuReader before they ask for the
 * menu, then wait for the change signal before they look at the rows.
 */
#include "CoreEditCheck.h"
#include "FitStatisticRepository.h"
#include "ModalAnswerer.h"
#include "PopupMenuReader.h"
#include "RecommendationEditor.h"
#include "StatisticFixtures.h"
#include "TestSettings.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace OrvaneNamespace;
typedef CLFitStatisticRepository Rep;

namespace {

// Statistics a, b, c and generators g1, g2; distribution "Zeta" recommends a, b, c and g1,
// "alpha" recommends nothing.
std::unique_ptr<Rep> sample()
{
    std::unique_ptr<Rep> rep(new Rep);
    for (const char* n : {"a", "b", "c"})
        addTestStatistic(*rep, n, "");
    addTestGenerator(*rep, "g1", "");
    addTestGenerator(*rep, "g2", "");
    // The name returned by addNewDistribution serves as the old name for the rename. "alpha" is
    // added first but listed second, so the row order can't come from the order of insertion.
    rep->renameDistribution(rep->addNewDistribution(), "alpha");
    rep->renameDistribution(rep->addNewDistribution(), "Zeta");
    for (const char* n : {"a", "b", "c"})
        rep->recommendAdditionalStatisticForDistribution(n, "Zeta");
    // Only one of the two generators is recommended, which leaves g2 as a candidate.
    rep->recommendAdditionalSDGeneratorForDistribution("g1", "Zeta");
    return rep;
}

// Recommended names stand in column 1 under a distribution, whose own name is in column 0. A
// distribution without recommendations gives an empty list.
QStringList childTexts(const QAbstractItemModel& m, int row)
{
    QStringList texts;
    const QModelIndex d = m.index(row, 0);
    for (int r = 0; r < m.rowCount(d); ++r)
        texts << m.index(r, 1, d).data().toString();
    return texts;
}

} // namespace

class TestRecommendations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows();
    void menus_data();
    void menus();
    void recommendAndOrder_data();
    void recommendAndOrder();
    void distributions();
    void renames();
    void noDistributionStillOffersAnAddition();

private:
    // Constructed with the test object, so it exists before the first test runs and lasts until
    // the last one has ended.
    CLTestSettings Settings;
};

// Binds one model again and again, to statistics, generators, a null list and an empty repository,
// so leftovers from an earlier binding would show up.
void TestRecommendations::rows()
{
    std::unique_ptr<Rep> rep = sample();
    CLRecommendedStatSDGItemModel m;
    // Checks the model's structure and signals on every change and reports a breach as a test
    // failure.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Has to exist before addRepository, which emits the signal while it binds.
    QSignalSpy expand(&m, &CLRecommendedStatSDGItemModel::pleaseExpand);
    m.addRepository(rep.get(), true);
    QCOMPARE(m.rowCount(), 2);
    // Byte order: "Zeta" comes before "alpha".
    QCOMPARE(m.index(0, 0).data().toString(), QString("Zeta"));
    QCOMPARE(m.index(1, 0).data().toString(), QString("alpha"));
    QCOMPARE(childTexts(m, 0), (QStringList{"a", "b", "c"}));
    QCOMPARE(m.rowCount(m.index(1, 0)), 0);
    QCOMPARE(expand.count(), 1);
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Statistic"));
    // The empty cell beside a distribution leads to its name, so an edit started there renames it.
    QCOMPARE(static_cast<QAbstractItemModel&>(m).buddy(m.index(0, 1)), m.index(0, 0));
    m.addRepository(rep.get(), false);
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Synthetic data generator"));
    QCOMPARE(childTexts(m, 0), QStringList{"g1"});
    // A null list pointer shows no children and makes everything a candidate.
    delete rep->RecommendedSyntheticDataGeneratorsForDistribution["Zeta"];
    // The map holds bare pointers, so the old list is deleted first. The key stays, which keeps
    // the distribution listed although it has no list.
    rep->RecommendedSyntheticDataGeneratorsForDistribution["Zeta"] = nullptr;
    m.addRepository(rep.get(), false);
    QCOMPARE(m.rowCount(m.index(0, 0)), 0);
    std::list<std::string> candidates;
    // Returns true when something is left to recommend. With no list at all, both g1 and g2 are.
    QVERIFY(m.notRecommendedStatSDGForDist(candidates, "Zeta"));
    QCOMPARE(candidates, (std::list<std::string>{"g1", "g2"}));
    m.addRepository(rep.get(), true);
    // False covers two cases: all three statistics are already recommended, or the distribution is
    // unknown.
    QVERIFY(!m.notRecommendedStatSDGForDist(candidates, "Zeta"));
    QVERIFY(!m.notRecommendedStatSDGForDist(candidates, "absent"));
    Rep empty;
    m.addRepository(&empty, true);
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QString("Distribution"));
}

void TestRecommendations::menus_data()
{
    // An item of -1 means the distribution's own row, and a distribution of -1 means the empty
    // space below the rows.
    QTest::addColumn<int>("distribution");
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("texts");
    const QString add = "&Add new distribution";
    QTest::newRow("distribution, all recommended") << 0 << -1 << QStringList{add, "&Remove distribution"};
    // The reader writes a submenu as its title with the entries in brackets. It appears only while
    // there are candidates, so a distribution that recommends everything lacks it.
    QTest::newRow("distribution, none recommended")
        << 1 << -1 << QStringList{add, "&Remove distribution", "Recommend[a,b,c]"};
    // Moves that would have no effect are left out: the first item can't go up or to the front,
    // the last can't go down or to the end.
    QTest::newRow("first item") << 0 << 0 << QStringList{add, "Do &not recommend", "Move to &end", "Move &down"};
    QTest::newRow("middle item") << 0 << 1
                                 << QStringList{add, "Do &not recommend", "Move to &front", "Move to &end", "Move &up",
                                                "Move &down"};
    QTest::newRow("last item") << 0 << 2 << QStringList{add, "Do &not recommend", "Move to &front", "Move &up"};
    QTest::newRow("empty space") << -1 << -1 << QStringList{add};
}

void TestRecommendations::menus()
{
    QFETCH(int, distribution);
    QFETCH(int, item);
    QFETCH(QStringList, texts);
    std::unique_ptr<Rep> rep = sample();
    CLRecommendedStatSDGTreeView view;
    view.resize(400, 400);
    view.addRepository(rep.get(), true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QAbstractItemModel& m = *view.model();
    // Near the bottom of the 400 by 400 view, below the few sample rows.
    QPoint where(200, 380);
    if (distribution >= 0)
        where = view.visualRect(item < 0 ? m.index(distribution, 0) : m.index(item, 1, m.index(distribution, 0))).center();
    // The menu opens within the request below, so the reader must be in place before it.
    CLPopupMenuReader reader;
    view.showCustomContextMenuRequested(where);
    QVERIFY(reader.seen());
    QCOMPARE(reader.texts(), texts);
}

// Each case starts from a, b, c. For example, moving item 2 to the front gives c, a, b, and the
// other two keep their order.
void TestRecommendations::recommendAndOrder_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("do not recommend") << "Do &not recommend" << 1 << QStringList{"a", "c"};
    QTest::newRow("front") << "Move to &front" << 2 << QStringList{"c", "a", "b"};
    QTest::newRow("end") << "Move to &end" << 0 << QStringList{"b", "c", "a"};
    QTest::newRow("up") << "Move &up" << 1 << QStringList{"b", "a", "c"};
    QTest::newRow("down") << "Move &down" << 1 << QStringList{"a", "c", "b"};
}

void TestRecommendations::recommendAndOrder()
{
    QFETCH(QString, choice);
    QFETCH(int, item);
    QFETCH(QStringList, order);
    std::unique_ptr<Rep> rep = sample();
    CLRecommendedStatSDGTreeView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.resize(400, 400);
    view.addRepository(rep.get(), true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Created after binding, so that only signals from the menu command are counted.
    QSignalSpy changed(&view, &CLRecommendedStatSDGTreeView::repositoryChanged);
    const QAbstractItemModel& m = *view.model();
    const QPoint where = view.visualRect(m.index(item, 1, m.index(0, 0))).center();
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(*rep, [&] {
        CLPopupMenuReader reader(choice);
        view.showCustomContextMenuRequested(where);
        // The change may arrive after the menu has closed, so this waits for it. If the time runs
        // out, the edit counts as failed.
        return QTest::qWaitFor([&] { return changed.count() == 1; }) ? int(ewOk) : int(ewNotOk);
    }, ewOk));
    QCOMPARE(childTexts(m, 0), order);
}

void TestRecommendations::distributions()
{
    std::unique_ptr<Rep> rep = sample();
    CLRecommendedStatSDGTreeView stats, gens;
    stats.resize(400, 400);
    stats.addRepository(rep.get(), true);
    gens.addRepository(rep.get(), false);
    // Two views on one repository don't notice each other's edits by themselves; this connection
    // makes the second one reload.
    connect(&stats, &CLRecommendedStatSDGTreeView::distributionsChanged, &gens, &CLRecommendedStatSDGTreeView::reloadRepository);
    stats.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stats));
    QSignalSpy changed(&stats, &CLRecommendedStatSDGTreeView::repositoryChanged);
    // Recommending from the candidate submenu appends the name at the end.
    {
        // The inner block ends the reader's life before the next one is created.
        CLPopupMenuReader reader("b");
        stats.showCustomContextMenuRequested(stats.visualRect(stats.model()->index(1, 0)).center());
    }
    // The spy is never cleared, so the counts in this test add up: 1, 2, then 3.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(childTexts(*stats.model(), 1), QStringList{"b"});
    // "a" lands after "b", so the list keeps the order of recommendation and isn't sorted.
    rep->recommendAdditionalStatisticForDistribution("a", "alpha");
    QCOMPARE(*rep->RecommendedStatisticsForDistribution["alpha"], (std::list<std::string>{"b", "a"}));
    // A new distribution shows in the other instance at once.
    {
        CLPopupMenuReader reader("&Add new distribution");
        stats.showCustomContextMenuRequested(stats.visualRect(stats.model()->index(0, 0)).center());
    }
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(gens.model()->rowCount(), 3);
    // Byte order puts the new name last: "Zeta", "alpha", "noname0".
    QCOMPARE(gens.model()->index(2, 0).data().toString(), QString("noname0"));
    // Removing one takes it out of both maps, and the other instance follows.
    {
        CLPopupMenuReader reader("&Remove distribution");
        stats.showCustomContextMenuRequested(stats.visualRect(stats.model()->index(0, 0)).center());
    }
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(gens.model()->rowCount(), 2);
    QVERIFY(!rep->RecommendedStatisticsForDistribution.count("Zeta"));
    QVERIFY(!rep->RecommendedSyntheticDataGeneratorsForDistribution.count("Zeta"));
}

// Covers renaming a distribution through the delegate, then a statistic and a generator through
// the repository, with the effect on all names that refer to them.
void TestRecommendations::renames()
{
    std::unique_ptr<Rep> rep = sample();
    CLRecommendedStatSDGItemModel m;
    m.addRepository(rep.get(), true);
    CLRecommendedStatSDGItemDelegate d;
    QWidget parent;
    // Only distributions can be renamed in this tree; a recommended name gets no editor.
    QVERIFY(!d.createEditor(&parent, QStyleOptionViewItem(), m.index(0, 1, m.index(0, 0))));
    // Declared after parent, so the editor is destroyed first and isn't deleted a second time by
    // its parent.
    std::unique_ptr<QWidget> editor(d.createEditor(&parent, QStyleOptionViewItem(), m.index(1, 0)));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(line);
    d.setEditorData(line, m.index(1, 0));
    QCOMPARE(line->text(), QString("alpha"));
    QSignalSpy distributions(&m, &CLRecommendedStatSDGItemModel::distributionsChanged);
    // Must exist before setModelData, because the message about a taken name is modal and would
    // block the test.
    CLModalAnswerer answerer;
    line->setText("Zeta");
    d.setModelData(line, &m, m.index(1, 0));
    QCOMPARE(answerer.texts(), QStringList{"<html>There is already a distribution named <b>Zeta</b>. Please choose "
                                           "another name.</html>"});
    QCOMPARE(m.index(1, 0).data().toString(), QString("alpha"));
    // Without its outer blanks this is the present name, so nothing changes and no signal is sent.
    // The zero below also covers the refused "Zeta".
    line->setText(" alpha ");
    d.setModelData(line, &m, m.index(1, 0));
    QCOMPARE(distributions.count(), 0);
    line->setText("Beta");
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(*rep, [&] {
        d.setModelData(line, &m, m.index(1, 0));
        return distributions.count() == 1 ? int(ewOk) : int(ewNotOk);
    }, ewOk));
    // The row keeps its place until the next rebuild; both maps know the new name.
    QCOMPARE(m.index(1, 0).data().toString(), QString("Beta"));
    QVERIFY(rep->RecommendedSyntheticDataGeneratorsForDistribution.count("Beta"));
    // Renaming a statistic or generator reaches the recommendation lists and the default name.
    rep->setDefaultStatisticName("b");
    // "b" sits in the middle of the list and is the default, so this shows that a rename keeps the
    // position and that the default follows.
    QCOMPARE(rep->renameFitStatistic("b", "bee"), ewOk);
    QCOMPARE(*rep->RecommendedStatisticsForDistribution["Zeta"], (std::list<std::string>{"a", "bee", "c"}));
    QCOMPARE(rep->DefaultStatisticName, std::string("bee"));
    QCOMPARE(rep->renameSDGenerator("g1", "gee"), ewOk);
    QCOMPARE(*rep->RecommendedSyntheticDataGeneratorsForDistribution["Zeta"], std::list<std::string>{"gee"});
    // Nothing recommended or chosen names a statistic or generator that is gone.
    std::string message;
    // The check writes its findings into message, which is searched only for references to missing
    // names; other findings don't fail the test.
    rep->checkRepository(message);
    QVERIFY2(message.find("does not exist") == std::string::npos, message.c_str());
}

// Even with no row to click on, the menu must offer the addition, or an empty repository could
// never get its first distribution.
void TestRecommendations::noDistributionStillOffersAnAddition()
{
    Rep rep;
    addTestStatistic(rep, "a", "");
    CLRecommendedStatSDGTreeView view;
    view.resize(300, 300);
    view.addRepository(&rep, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy distributions(&view, &CLRecommendedStatSDGTreeView::distributionsChanged);
    // One reader both records the entries and picks the given one.
    CLPopupMenuReader reader("&Add new distribution");
    view.showCustomContextMenuRequested(QPoint(150, 150));
    QCOMPARE(reader.texts(), QStringList{"&Add new distribution"});
    QTRY_COMPARE(distributions.count(), 1);
    QCOMPARE(view.model()->rowCount(), 1);
    // Equal sizes show that the new distribution was entered in both maps, although the view shows
    // only statistics.
    QCOMPARE(rep.RecommendedStatisticsForDistribution.size(), rep.RecommendedSyntheticDataGeneratorsForDistribution.size());
}

QTEST_MAIN(TestRecommendations)
#include "tst_recommendations.moc"
