// The shared edit check must catch the faults it exists for, or every edit table that relies on
// it passes vacuously.

#include "CoreEditCheck.h"
#include "CoreSamples.h"

#include <QtTest>

#include <memory>

using namespace OrvaneNamespace;

// Tests the edit check itself, on a model repository taken from the samples. Correct edits, one
// accepted and one refused, must pass the check; edits that are wrong on purpose must make it
// return a text naming the problem. The faulty rows carry only a number, which the test function
// turns into the edit.
class TestCoreEditCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void acceptsSoundEdits();
    void catchesFaults_data();
    void catchesFaults();
};

void TestCoreEditCheck::acceptsSoundEdits()
{
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->renameModelType("Pendulum", "Swing")); }, ewOk));
    QVERIFY(repo->modelType("Swing"));
    // DecayChain is already in the samples, so the rename is refused, and Swing must still be
    // found afterwards.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(
        *repo, [&] { return int(repo->renameModelType("Swing", "DecayChain")); }, ewThereIsAlreadySuchAProtoModel));
    QVERIFY(repo->modelType("Swing"));
}

void TestCoreEditCheck::catchesFaults_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("problem");
    // The edit answers ewOk, which is 0, where ewNotOk, which is 3, is expected.
    QTest::newRow("wrong answer") << 0 << "answered 0, expected 3";
    QTest::newRow("refusal that changes") << 1 << "changed the saved file";
    QTest::newRow("accepted edit that does not reopen") << 2 << "does not reopen";
}

void TestCoreEditCheck::catchesFaults()
{
    QFETCH(int, fault);
    QFETCH(QString, problem);
    std::unique_ptr<CLProtoModelRepository> repo(CoreSamples::standardModelTypes());
    // Points into the repository, so the edits below change what the check saves.
    CLProtoModel* m = repo->modelType("Pendulum");
    QVERIFY(m);
    QString why;
    if (fault == 0)
        why = checkModelRepositoryEdit(*repo, [] { return int(ewOk); }, ewNotOk);
    else if (fault == 1)
        why = checkModelRepositoryEdit(
            *repo, [&] { m->setHelpPrefix("changed"); return int(ewNotOk); }, ewNotOk);
    else
        // A property without a name is something the reader refuses.
        why = checkModelRepositoryEdit(
            *repo, [&] { m->treeRoot()->adoptProperty(new CLProtoProperty("")); return int(ewOk); }, ewOk);
    // Looks for a part of the text only, so the check may add details around it.
    QVERIFY2(why.contains(problem), qPrintable(why));
}

QTEST_GUILESS_MAIN(TestCoreEditCheck)
#include "tst_coreeditcheck.moc"
