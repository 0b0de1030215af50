/*
 * Runs the fit statistic model, its delegate and its tree view against a small repository that
 * sample() builds afresh for each test. Edits go in through the model's setters, the delegate's
 * editors or the view's actions, and the tests then look at the repository, the cells shown and
 * the repositoryChanged signal. An edit that is refused or changes nothing must leave all three as
 * they were. Message boxes and popup menus are modal, so the object that answers or reads them is
 * created before the call that opens them.
 */
#include "CoreEditCheck.h"
#include "FitStatisticItemDelegate.h"
#include "FitStatisticItemModel.h"
#include "FitStatisticRepository.h"
#include "FitStatisticTreeView.h"
#include "ModalAnswerer.h"
#include "PopupMenuReader.h"
#include "StatisticFixtures.h"
#include "SyntheticDataGeneratorEditor.h"
#include "TestSettings.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>
#include <cfloat>
#include <climits>
#include <memory>

using namespace OrvaneNamespace;
typedef CLFitStatisticRepository Rep;

// Lets a QVariant hold a std::string, which QSignalSpy needs in order to record a signal argument
// of that type.
Q_DECLARE_METATYPE(std::string)

namespace {

// chi2 (chi-square, may be a parameter error statistic, with parameters), cash and third.
std::unique_ptr<Rep> sample()
{
    std::unique_ptr<Rep> rep(new Rep);
    CLFitStatistic* chi = addTestStatistic(*rep, "chi2", "chiSquare");
    // After this call and the next, chi2 is also its own goodness-of-fit and parameter error
    // statistic. rows() and flagToggles() count on that.
    chi->setHasChiSquareDistributionAtLeastAsymptotically(true, true);
    chi->setMayBeParameterErrorStatistic(true, true);
    chi->setNotes("<b>chi</b> notes");
    // The arguments after the name are value, minimum and maximum. The value has more digits than
    // the model displays, so rounding becomes visible.
    chi->addRealParameter("scale", 1.23456789, -DBL_MAX, DBL_MAX);
    // A subnormal number: it lies below DBL_MIN, about 2.2e-308, but is not zero.
    chi->addRealParameter("tiny", 1e-320, -1, 1);
    // The lower limit is one above LONG_MIN, which leaves integerLimitsAtTheirExtremes() one
    // smaller value to type.
    chi->addIntegerParameter("count", 0, -LONG_MAX, LONG_MAX);
    CLFitStatistic* cash = addTestStatistic(*rep, "cash", "cashStatistic");
    cash->setNormalizationEffect(CLFitStatistic::NORMStatisticParameter);
    cash->setNotes("cash notes");
    addTestStatistic(*rep, "third", "thirdStatistic");
    return rep;
}

// Finds a direct child by the text in its first column. A missing name gives an invalid index, and
// used as a parent that means the top level, so a misspelt name makes later lookups read top-level
// rows.
QModelIndex child(const QAbstractItemModel& m, const QModelIndex& parent, const QString& name)
{
    for (int r = 0; r < m.rowCount(parent); ++r)
        if (m.index(r, 0, parent).data().toString() == name)
            return m.index(r, 0, parent);
    return QModelIndex();
}

} // namespace

class TestFitStatisticModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows();
    void emptyAndNullStatistics();
    void automaticNames();
    void copyTooLongToNameIsRefusedWithAMessage_data();
    void copyTooLongToNameIsRefusedWithAMessage();
    void cellEdits_data();
    void cellEdits();
    void numberDisplayFallsBackWithoutSettings();
    void integerLimitsAtTheirExtremes();
    void choiceEditorsCommitOnlyAChoice();
    void flagToggles();
    void viewListAndNotes();
    void notesWithNoStatisticShown();
    void parameterMenus_data();
    void parameterMenus();

private:
    // QTEST_MAIN supplies main(), so the settings are held here and last for all the tests. A test
    // that stores a value has to remove it again, or the next ones will see it.
    CLTestSettings Settings;
};

void TestFitStatisticModel::rows()
{
    std::unique_ptr<Rep> rep = sample();
    CLFitStatisticItemModel m;
    // The tester checks the model's structure whenever it signals a change and reports breaches as
    // test failures. It is attached while the model is still empty, so the first fill is watched
    // too.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.refreshEditorOptions();
    // The signal is sent while the model is being filled, so the spy has to exist before that.
    QSignalSpy expand(&m, &CLFitStatisticItemModel::pleaseExpand);
    // With no statistic given, the model shows the first one in the repository.
    m.addRepositoryStatistic(rep.get(), nullptr);
    QCOMPARE(m.statistic(), rep->fitStatistic("chi2"));
    QCOMPARE(m.rowCount(), 15);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QString("Property"));
    QCOMPARE(m.NameStIndex.data().toString(), QString("chi2"));
    QCOMPARE(m.index(0, 0).data().toString(), QString("Name"));
    QCOMPARE(m.NormalizationEffectIndex.data().toString(), QString("No Effect"));
    QCOMPARE(m.AtLeastAsympChiSqDistIndex.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m.GoodnessOfFitStatisticNameIndex.data().toString(), QString("chi2"));
    QCOMPARE(m.FitStatiFuncNameIndex.data().toString(), QString("chiSquare"));
    QCOMPARE(m.index(2, 0).data().toString(), QString("At least asymptotically\nconverges to \u03c7\u00b2 distribution"));
    QCOMPARE(expand.count(), 2);
    // Parameters in name order, each with its own summary.
    QCOMPARE(m.rowCount(m.RealParIndex), 2);
    const QModelIndex scale = child(m, m.RealParIndex, "scale");
    // Row 0 is the value, row 1 the minimum and row 2 the maximum, with the numbers in column 1.
    // The other tests address them by these positions.
    QCOMPARE(m.rowCount(scale), 3);
    // Six significant digits are shown, so 1.23456789 becomes 1.23457. The tool tip keeps the full
    // value and the cell is blue.
    QCOMPARE(m.index(0, 1, scale).data().toDouble(), 1.23457);
    QCOMPARE(m.index(0, 1, scale).data(Qt::ToolTipRole).toDouble(), 1.23456789);
    QCOMPARE(m.index(0, 1, scale).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // The summary lists value, minimum and maximum, rounded to the same six digits.
    QCOMPARE(scale.sibling(scale.row(), 1).data().toString(), QString("[1.23457, -1.79769e+308, 1.79769e+308]"));
    // Below the smallest normalised double the display shows 0 and the tool tip keeps the value.
    const QModelIndex tiny = child(m, m.RealParIndex, "tiny");
    QCOMPARE(m.index(0, 1, tiny).data().toDouble(), 0.0);
    QCOMPARE(m.index(0, 1, tiny).data(Qt::ToolTipRole).toDouble(), 1e-320);
    const QModelIndex count = child(m, m.IntParIndex, "count");
    // Integers are not rounded, so both limits appear with all their digits.
    QCOMPARE(count.sibling(count.row(), 1).data().toString(),
             QString("[0, %1, %2]").arg(-qlonglong(LONG_MAX)).arg(qlonglong(LONG_MAX)));
    // Buddies: a label edits its value, a summary the name, a number label the number.
    QCOMPARE(static_cast<QAbstractItemModel&>(m).buddy(m.index(12, 0)), m.HelpPrefixIndex);
    QCOMPARE(static_cast<QAbstractItemModel&>(m).buddy(scale.sibling(scale.row(), 1)), scale);
    QCOMPARE(static_cast<QAbstractItemModel&>(m).buddy(m.index(1, 0, scale)), m.index(1, 1, scale));
    // A group row has no value to edit and stays its own buddy.
    QCOMPARE(static_cast<QAbstractItemModel&>(m).buddy(m.RealParIndex), m.RealParIndex);
    // Another statistic rebuilds every row.
    m.addRepositoryStatistic(rep.get(), rep->fitStatistic("cash"));
    QCOMPARE(m.NormalizationEffectIndex.data().toString(), QString("Is real parameter"));
    // The user role carries the number of the choice. It is -1 for this effect, whereas
    // setNormalizationEffect() takes 0 and 1 in cellEdits().
    QCOMPARE(m.NormalizationEffectIndex.data(Qt::UserRole).toInt(), -1);
    QCOMPARE(m.rowCount(m.RealParIndex), 0);
}

void TestFitStatisticModel::emptyAndNullStatistics()
{
    CLFitStatisticItemModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Rep empty;
    m.addRepositoryStatistic(&empty, nullptr);
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.columnCount(), 0);
    // The model's index members have to be reset along with the rows; a stale one would point into
    // rows that are gone.
    QVERIFY(!m.NameStIndex.isValid());
    // With no statistic shown the answer is ewNotOk. The code for an unknown name comes only when
    // there is something to search, as in automaticNames().
    QCOMPARE(int(m.removeFitStatistic("x")), int(ewNotOk));
    std::unique_ptr<Rep> rep = sample();
    // A null entry is passed over when the first statistic is chosen, so chi2 is still the one
    // shown.
    rep->FitStatisticList.push_front(nullptr);
    m.addRepositoryStatistic(rep.get(), nullptr);
    QCOMPARE(m.NameStIndex.data().toString(), QString("chi2"));
    m.addRepositoryStatistic(nullptr, nullptr);
    QCOMPARE(m.rowCount(), 0);
    // The null entry was put straight into the list, so it is taken out again before the
    // repository is destroyed.
    rep->FitStatisticList.pop_front();
}

void TestFitStatisticModel::automaticNames()
{
    std::unique_ptr<Rep> rep = sample();
    // With 0 and 2 taken, the lowest free number is 1. The next new statistic then finds 0, 1 and
    // 2 in use and gets 3.
    addTestStatistic(*rep, "noname0", "n0");
    addTestStatistic(*rep, "noname2", "n2");
    CLFitStatisticItemModel m;
    m.addRepositoryStatistic(rep.get(), nullptr);
    QCOMPARE(m.addNewFitStatistic(), std::string("noname1"));
    QCOMPARE(m.addNewFitStatistic(), std::string("noname3"));
    QCOMPARE(m.cloneFitStatistic("chi2"), std::string("chi2_Clone0"));
    QCOMPARE(m.cloneFitStatistic("chi2"), std::string("chi2_Clone1"));
    // A clone of an unknown statistic yields an empty name and no copy.
    QCOMPARE(m.cloneFitStatistic("absent"), std::string());
    // The expected value is an ordinary copy of chi2 with only its name set, so the clone has to
    // match it in everything else.
    QVERIFY(*rep->fitStatistic("chi2_Clone0") == [&] {
        CLFitStatistic copy(*rep->fitStatistic("chi2"));
        copy.setName("chi2_Clone0");
        return copy;
    }());
    // The spy starts after the statistics were added and cloned, so it counts the three new
    // parameters alone.
    QSignalSpy changed(&m, &CLFitStatisticItemModel::repositoryChanged);
    m.addNewRealParameter();
    m.addNewRealParameter();
    m.addNewIntegerParameter();
    QCOMPARE(changed.count(), 3);
    // Adding and cloning left chi2 on show, so the new parameters went to it.
    const CLFitStatistic* chi = rep->fitStatistic("chi2");
    QVERIFY(chi->StatRealParametersLimitsDefaults.count("noname0") && chi->StatRealParametersLimitsDefaults.count("noname1"));
    // Each kind of parameter is numbered on its own: the integer one becomes noname0 although a
    // real parameter and a statistic already have that name.
    const STIntegerParameterDefaultLimits& n = chi->StatIntegerParametersLimitsDefaults.at("noname0");
    QCOMPARE(n.minValue, -LONG_MAX);
    QCOMPARE(n.maxValue, LONG_MAX);
    QVERIFY(child(m, m.IntParIndex, "noname0").isValid());
    m.removeRealParameter("noname0");
    QVERIFY(!child(m, m.RealParIndex, "noname0").isValid());
    // A removal forgets the shown statistic; every later edit does nothing until another is shown.
    QCOMPARE(int(m.removeFitStatistic("absent")), int(ewThereIsNoSuchStatistic));
    QVERIFY(!m.statistic());
    // The prefix of chi2 has to stay empty, which shows that the edit did not reach the statistic
    // shown before.
    m.setHelpPrefix("ignored");
    QCOMPARE(chi->helpPrefix(), std::string());
}

void TestFitStatisticModel::copyTooLongToNameIsRefusedWithAMessage_data()
{
    QTest::addColumn<bool>("generator");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("code");
    for (bool generator : {false, true}) {
        const QByteArray kind = generator ? "synthetic data generator: " : "statistic: ";
        // "_Clone0" is 7 bytes long, so a name of csMaxNameLength - 7 bytes gives a copy of
        // exactly the greatest length. With one byte more the copy would exceed it by one.
        QTest::newRow(kind + "the copy's name just fits") << generator << int(csMaxNameLength - 7) << int(ewOk);
        QTest::newRow(kind + "one byte more") << generator << int(csMaxNameLength - 6) << int(ewIllegalName);
    }
}

void TestFitStatisticModel::copyTooLongToNameIsRefusedWithAMessage()
{
    QFETCH(bool, generator);
    QFETCH(int, length);
    QFETCH(int, code);
    std::unique_ptr<Rep> rep = sample();
    const std::string name(static_cast<std::size_t>(length), 's');
    // Both models are created, but only the one under test is given the repository.
    CLFitStatisticItemModel statistics;
    CLSyntheticDataGeneratorItemModel generators;
    if (generator) {
        addTestGenerator(*rep, name, "longData");
        generators.addRepositoryGenerator(rep.get(), nullptr);
    } else {
        addTestStatistic(*rep, name, "longStatistic");
        statistics.addRepositoryStatistic(rep.get(), nullptr);
    }
    CLModalAnswerer answerer;
    std::string copy;
    // The clone is made inside the check, which also receives the code the edit should end with.
    // The clone functions return a name and no code, so an empty name is turned into ewIllegalName
    // here.
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(*rep, [&] {
        copy = generator ? generators.cloneSyntheticDataGenerator(name) : statistics.cloneFitStatistic(name);
        return int(copy.empty() ? ewIllegalName : ewOk);
    }, code));
    QCOMPARE(QString::fromStdString(copy), code == ewOk ? QString::fromStdString(name + "_Clone0") : QString());
    QCOMPARE(answerer.texts().size(), code == ewOk ? 0 : 1);
    // The message quotes only the first 80 characters of the name, followed by an ellipsis.
    if (code != ewOk)
        QVERIFY(answerer.texts().first().startsWith("<html>No copy of <b>" + QString(80, 's') + QChar(0x2026) +
                                                    "</b> was made"));
}

void TestFitStatisticModel::cellEdits_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    // Here ewOk means that repositoryChanged was sent and ewNotOk that it was not. It is not the
    // code the core returned.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("rename") << "name" << "pearson" << int(ewOk) << "";
    // Entering the old value again is no edit: no signal and no message either. The unchanged
    // effect and real value behave the same way.
    QTest::newRow("rename to itself") << "name" << "chi2" << int(ewNotOk) << "";
    QTest::newRow("rename illegal") << "name" << "a b" << int(ewNotOk) << "<html>Illegal name.</html>";
    QTest::newRow("rename taken") << "name" << "cash" << int(ewNotOk)
                                  << "<html>There is already a statistic named <b>cash</b>. Please choose another "
                                     "name.</html>";
    QTest::newRow("function") << "function" << "chiSquareNew" << int(ewOk) << "";
    // cashStatistic is already the function of cash, and a function name may not serve for two
    // kinds, so it is refused in the other function row.
    QTest::newRow("function of another kind") << "dfunction" << "cashStatistic" << int(ewNotOk)
                                              << "<html>There is already a function with name <b>cashStatistic</b> in "
                                                 "the current repository, but with a different type. Please choose "
                                                 "another name.</html>";
    QTest::newRow("function emptied") << "function" << "" << int(ewOk) << "";
    QTest::newRow("help prefix") << "help" << "chiHelp" << int(ewOk) << "";
    QTest::newRow("goodness of fit") << "goodness" << "cash" << int(ewOk) << "";
    QTest::newRow("parameter error") << "error" << "" << int(ewOk) << "";
    QTest::newRow("effect") << "effect" << "1" << int(ewOk) << "";
    // Only 0 and 1 can be chosen; chi2 already has 0.
    QTest::newRow("effect out of range") << "effect" << "2" << int(ewNotOk) << "";
    QTest::newRow("effect unchanged") << "effect" << "0" << int(ewNotOk) << "";
    QTest::newRow("real parameter rename") << "realName" << "factor" << int(ewOk) << "";
    QTest::newRow("real parameter taken") << "realName" << "tiny" << int(ewNotOk)
                                          << "<html>There is already a real parameter named <b>tiny</b>. Please "
                                             "choose another name.</html>";
    QTest::newRow("integer parameter illegal") << "intName" << "n-1" << int(ewNotOk) << "<html>Illegal name.</html>";
    QTest::newRow("real value") << "realValue" << "2.5" << int(ewOk) << "";
    // The comparison is with the stored value and not with the 1.23457 on display, so entering the
    // full number changes nothing.
    QTest::newRow("real value unchanged") << "realValue" << "1.23456789" << int(ewNotOk) << "";
    // The minimum may not exceed the value: 3 is above 1.23456789. In the same way the maximum -5
    // further down is below the count of 0. Both are refused without a message.
    QTest::newRow("real minimum above value") << "realMin" << "3" << int(ewNotOk) << "";
    QTest::newRow("integer maximum") << "intMax" << "99" << int(ewOk) << "";
    QTest::newRow("integer maximum below value") << "intMax" << "-5" << int(ewNotOk) << "";
}

void TestFitStatisticModel::cellEdits()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, message);
    std::unique_ptr<Rep> rep = sample();
    CLFitStatisticItemModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.refreshEditorOptions();
    m.addRepositoryStatistic(rep.get(), nullptr);
    const QModelIndex scale = child(m, m.RealParIndex, "scale");
    const QModelIndex count = child(m, m.IntParIndex, "count");
    const std::string t = text.toStdString();
    // The cell the edit works on, kept so that its text can be read afterwards. Edits that set no
    // cell leave it invalid, and the checks below pass them by.
    QModelIndex shown;
    QString before;
    CLModalAnswerer answerer;
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(
        *rep,
        [&] {
            // The setters' results are not used; whether the signal was sent decides the code. The
            // spy lives inside the edit, so it counts nothing from the fill.
            QSignalSpy changed(&m, &CLFitStatisticItemModel::repositoryChanged);
            if (cell == "name")
                m.setName(t);
            else if (cell == "function")
                m.setFunctionName(t, shown = m.FitStatiFuncNameIndex);
            else if (cell == "dfunction")
                m.setFunctionName(t, shown = m.DFitStatiFuncNameIndex);
            else if (cell == "help")
                m.setHelpPrefix(t);
            else if (cell == "goodness")
                m.setGoodnessOfFitStatistic(t);
            else if (cell == "error")
                m.setParameterErrorStatistic(t);
            else if (cell == "effect")
                m.setNormalizationEffect(text.toInt());
            else if (cell == "realName")
                m.renameRealParameterAtIndex(t, shown = scale);
            else if (cell == "intName")
                m.renameIntegerParameterAtIndex(t, shown = count);
            else if (cell == "realValue" || cell == "realMin") {
                shown = m.index(cell == "realValue" ? 0 : 1, 1, scale);
                // The number is read before the edit, so that a refusal can be shown to leave the
                // old text in the cell.
                before = shown.data().toString();
                m.setRealParameterValueAtIndex(text.toDouble(), shown);
            } else if (cell == "intMax") {
                shown = m.index(2, 1, count);
                before = shown.data().toString();
                m.setIntegerParameterValueAtIndex(text.toLong(), shown);
            }
            return changed.isEmpty() ? int(ewNotOk) : int(ewOk);
        },
        code));
    // Joining the texts lets one comparison cover both cases: no box gives an empty string, and a
    // second box would add a bar.
    QCOMPARE(answerer.texts().join("|"), message);
    // After a refusal the cell has to show the old name again. It is empty for dfunction, as chi2
    // has no function of that kind. The index is a plain QModelIndex, so the edit must leave the
    // rows in place for it to stay usable.
    if (cell == "realName" || cell == "intName" || cell == "function" || cell == "dfunction")
        QCOMPARE(shown.data().toString(), code == ewOk ? text : (cell == "realName" ? QString("scale")
                                                                : cell == "intName" ? QString("count")
                                                                : cell == "dfunction" ? QString() : QString("chiSquare")));
    if (!before.isEmpty() && code != ewOk)
        QCOMPARE(shown.data().toString(), before);
    // A changed number also has to reach the summary in the parameter's own row.
    if (cell == "realValue" && code == ewOk)
        QCOMPARE(scale.sibling(scale.row(), 1).data().toString(), QString("[2.5, -1.79769e+308, 1.79769e+308]"));
    if (cell == "intMax" && code == ewOk)
        QCOMPARE(count.sibling(count.row(), 1).data().toString(), QString("[0, %1, 99]").arg(-qlonglong(LONG_MAX)));
}

void TestFitStatisticModel::numberDisplayFallsBackWithoutSettings()
{
    // No settings stored at all: built-in digits, not 0 (which would show every digit in blue-free text).
    std::unique_ptr<Rep> rep = sample();
    CLFitStatisticItemModel m;
    m.refreshEditorOptions();
    m.addRepositoryStatistic(rep.get(), nullptr);
    const QModelIndex value = m.index(0, 1, child(m, m.RealParIndex, "scale"));
    QCOMPARE(value.data().toDouble(), 1.23457);
    QCOMPARE(value.data(Qt::ToolTipRole).toDouble(), 1.23456789);
    // The delegate reads its options separately from the model: the editor works with 15 digits
    // while the cell shows six.
    CLFitStatisticItemDelegate d;
    d.refreshEditorOptions();
    QWidget parent;
    std::unique_ptr<QWidget> editor(d.createEditor(&parent, QStyleOptionViewItem(), value));
    auto* box = qobject_cast<CLDoubleSpinBox*>(editor.get());
    QVERIFY(box);
    QCOMPARE(box->precision(), 15);
    // The editor starts from the stored value. If it took the rounded text, merely opening and
    // closing it would lose digits.
    QCOMPARE(box->value(), 1.23456789);
    // Settings that are there are used.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Brenmoor-TQLA_ZVNO", "Orvane_1.0");
    s.setValue("ORVANEEditorSettings/user/ParameterPrecision", 9);
    s.setValue("ORVANEEditorSettings/user/ParameterDisplayPrecision", 3);
    // Writes the values out, so that they are found when the settings are opened again elsewhere.
    s.sync();
    // The options are read first and the statistic is then added again, which rebuilds the cells.
    // With 3 digits 1.23456789 shows as 1.23.
    m.refreshEditorOptions();
    m.addRepositoryStatistic(rep.get(), nullptr);
    QCOMPARE(m.index(0, 1, child(m, m.RealParIndex, "scale")).data().toDouble(), 1.23);
    // The whole group goes, so that later tests run without stored settings again.
    s.remove("ORVANEEditorSettings");
    s.sync();
}

void TestFitStatisticModel::integerLimitsAtTheirExtremes()
{
    std::unique_ptr<Rep> rep = sample();
    CLFitStatisticItemModel m;
    m.addRepositoryStatistic(rep.get(), nullptr);
    CLFitStatisticItemDelegate d;
    QWidget parent;
    const QModelIndex count = child(m, m.IntParIndex, "count");
    QSignalSpy changed(&m, &CLFitStatisticItemModel::repositoryChanged);
    // Each editor is opened and committed untouched. If a limit were cut short on its way through
    // the spin box, the commit would count as a change.
    for (int row = 0; row < 3; ++row) {
        const QModelIndex number = m.index(row, 1, count);
        std::unique_ptr<QWidget> editor(d.createEditor(&parent, QStyleOptionViewItem(), number));
        auto* box = qobject_cast<CLLongSpinBox*>(editor.get());
        QVERIFY(box);
        QCOMPARE(box->value(), row == 0 ? 0L : row == 1 ? -LONG_MAX : LONG_MAX);
        d.setModelData(box, &m, number);
    }
    QCOMPARE(changed.count(), 0);
    // Typing the largest long into the minimum is refused by the core (above the default).
    const QModelIndex minimum = m.index(1, 1, count);
    std::unique_ptr<QWidget> editor(d.createEditor(&parent, QStyleOptionViewItem(), minimum));
    auto* box = qobject_cast<CLLongSpinBox*>(editor.get());
    // The text goes into the inner line edit, as if typed. LONG_MIN is one below the present
    // minimum and also below the default of 0, so it is accepted.
    box->findChild<QLineEdit*>()->setText(QString::number(qlonglong(LONG_MIN)));
    d.setModelData(box, &m, minimum);
    QCOMPARE(rep->fitStatistic("chi2")->StatIntegerParametersLimitsDefaults.at("count").minValue, LONG_MIN);
    QCOMPARE(minimum.data().toString(), QString::number(qlonglong(LONG_MIN)));
    // 1 is above the default of 0, so the minimum is refused and the cell keeps LONG_MIN.
    box->findChild<QLineEdit*>()->setText("1");
    d.setModelData(box, &m, minimum);
    QCOMPARE(minimum.data().toString(), QString::number(qlonglong(LONG_MIN)));
    // The three untouched commits and the refused one sent nothing, so LONG_MIN is the only
    // change.
    QCOMPARE(changed.count(), 1);
}

void TestFitStatisticModel::choiceEditorsCommitOnlyAChoice()
{
    std::unique_ptr<Rep> rep = sample();
    // Gives the list a second entry: chi2 and third then both have the distribution flag, while
    // cash has not.
    rep->fitStatistic("third")->setHasChiSquareDistributionAtLeastAsymptotically(true, false);
    CLFitStatisticItemModel m;
    m.addRepositoryStatistic(rep.get(), rep->fitStatistic("cash"));
    CLFitStatisticItemDelegate d;
    QWidget parent;
    std::unique_ptr<QWidget> editor(d.createEditor(&parent, QStyleOptionViewItem(), m.GoodnessOfFitStatisticNameIndex));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QString("chi2"));
    QCOMPARE(combo->itemText(1), QString("third"));
    // cash names no goodness-of-fit statistic: nothing is chosen, and leaving changes nothing.
    QCOMPARE(combo->currentIndex(), -1);
    d.setModelData(combo, &m, m.GoodnessOfFitStatisticNameIndex);
    QCOMPARE(rep->fitStatistic("cash")->goodnessOfFitStatisticName(), std::string());
    // An index set by the program is not a choice by the user, so committing still writes nothing.
    combo->setCurrentIndex(1);
    d.setModelData(combo, &m, m.GoodnessOfFitStatisticNameIndex);
    QCOMPARE(rep->fitStatistic("cash")->goodnessOfFitStatisticName(), std::string());
    combo->setFocus();
    // A key press is a choice: Up moves from third to chi2, and this time the commit stores it.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), QString("chi2"));
    d.setModelData(combo, &m, m.GoodnessOfFitStatisticNameIndex);
    QCOMPARE(rep->fitStatistic("cash")->goodnessOfFitStatisticName(), std::string("chi2"));
    // The parameter error list holds only statistics that may be one.
    editor.reset(d.createEditor(&parent, QStyleOptionViewItem(), m.ParameterErrorStatisticNameIndex));
    combo = qobject_cast<QComboBox*>(editor.get());
    // Only chi2 was marked by sample() as a possible parameter error statistic.
    QCOMPARE(combo->count(), 1);
}

void TestFitStatisticModel::flagToggles()
{
    std::unique_ptr<Rep> rep = sample();
    CLFitStatisticItemModel m;
    m.addRepositoryStatistic(rep.get(), nullptr);
    CLFitStatisticItemDelegate d;
    QMouseEvent right(QEvent::MouseButtonDblClick, QPointF(1, 1), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // A right double click is not handled, and the flag keeps its value.
    QVERIFY(!d.editorEvent(&right, &m, QStyleOptionViewItem(), m.MayBeParameterErrorStatisticIndex));
    QVERIFY(rep->fitStatistic("chi2")->mayBeParameterErrorStatistic());
    QMouseEvent left(QEvent::MouseButtonDblClick, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    ORVANE_VERIFY_EDIT(checkStatisticRepositoryEdit(*rep, [&] {
        return d.editorEvent(&left, &m, QStyleOptionViewItem(), m.MayBeParameterErrorStatisticIndex) ? int(ewOk)
                                                                                                      : int(ewNotOk);
    }, ewOk));
    QVERIFY(!rep->fitStatistic("chi2")->mayBeParameterErrorStatistic());
    QCOMPARE(m.MayBeParameterErrorStatisticIndex.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The core stops naming the statistic its own parameter error statistic; the row shows it.
    QCOMPARE(m.ParameterErrorStatisticNameIndex.data().toString(), QString());
    // The second flag behaves alike: once it is off, chi2 no longer stands as its own
    // goodness-of-fit statistic and that row goes empty.
    QVERIFY(d.editorEvent(&left, &m, QStyleOptionViewItem(), m.AtLeastAsympChiSqDistIndex));
    QCOMPARE(m.GoodnessOfFitStatisticNameIndex.data().toString(), QString());
}

void TestFitStatisticModel::viewListAndNotes()
{
    std::unique_ptr<Rep> rep = sample();
    CLFitStatisticTreeView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QListWidget list;
    QTextEdit notes, html;
    // The view is given the list and the text edits before the repository, because adding the
    // repository is what fills them.
    view.setListOfFitStatisticsWidget(&list);
    view.setNotesTextEdits(&notes, &html);
    QSignalSpy changed(&view, &CLFitStatisticTreeView::repositoryChanged);
    QSignalSpy reload(&view, &CLFitStatisticTreeView::pleaseReloadStatistics);
    // An empty name selects the first statistic.
    view.addRepositoryStatistic(rep.get(), std::string(), false);
    // Connected after the fill, so that only later changes of the current item reach the view
    // through this connection.
    connect(&list, &QListWidget::currentItemChanged, &view, &CLFitStatisticTreeView::onCurrentChanged);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.currentRow(), 0);
    // One edit holds the notes as written, tags included, the other shows them rendered.
    QCOMPARE(notes.toPlainText(), QString("<b>chi</b> notes"));
    QCOMPARE(html.toPlainText(), QString("chi notes"));
    list.setCurrentRow(1);
    auto* m = qobject_cast<CLFitStatisticItemModel*>(view.model());
    QCOMPARE(m->statistic(), rep->fitStatistic("cash"));
    QCOMPARE(notes.toPlainText(), QString("cash notes"));
    // Selecting cash put its notes into the edit, which must not be taken for typing by the user.
    QCOMPARE(changed.count(), 0);
    notes.setPlainText("typed <i>x</i>");
    QCOMPARE(rep->fitStatistic("cash")->notes(), std::string("typed <i>x</i>"));
    QCOMPARE(changed.count(), 1);
    // Clone and remove act on the item under the menu, not the current one; direct calls do nothing.
    QAction* clone = actionNamed(&view, "&Clone fit statistic");
    QAction* remove = actionNamed(&view, "&Remove fit statistic");
    // The action carries no name yet, so the direct call finds nothing to clone.
    view.cloneFitStatistic();
    QCOMPARE(list.count(), 3);
    // The menu leaves the name of the item under it in the action's data. Here that is third while
    // cash is current, so a clone of cash would show that the wrong one was used.
    clone->setData("third");
    clone->trigger();
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.currentItem()->text(), QString("third_Clone0"));
    QCOMPARE(reload.count(), 1);
    actionNamed(&view, "&Add new fit statistic")->trigger();
    QCOMPARE(list.currentItem()->text(), QString("noname0"));
    remove->setData("chi2");
    // Fetched before the removal, since the name can no longer be looked up afterwards.
    CLFitStatistic* chi = rep->fitStatistic("chi2");
    remove->trigger();
    // Three at the start, plus the clone and the new one, less chi2. cash has moved up to row 0
    // and becomes current in place of noname0.
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(m->statistic(), rep->fitStatistic("cash"));
    QCOMPARE(chi->name(), std::string("chi2"));   // retired, still readable
    // A rename through the Name row keeps the statistic current under its new name.
    m->setName("renamed");
    QCOMPARE(list.currentItem()->text(), QString("renamed"));
    QCOMPARE(m->NameStIndex.data().toString(), QString("renamed"));
    // One reload each for the clone, the addition, the removal and the rename.
    QCOMPARE(reload.count(), 4);
}

void TestFitStatisticModel::notesWithNoStatisticShown()
{
    Rep empty;
    CLFitStatisticTreeView view;
    QListWidget list;
    QTextEdit notes, html;
    view.setListOfFitStatisticsWidget(&list);
    view.setNotesTextEdits(&notes, &html);
    view.addRepositoryStatistic(&empty, std::string(), false);
    QSignalSpy changed(&view, &CLFitStatisticTreeView::repositoryChanged);
    // With no statistic shown the text has nowhere to be stored, so no change may be reported.
    notes.setPlainText("nowhere to go");
    QCOMPARE(changed.count(), 0);
    // After a refused removal the model holds no statistic either.
    std::unique_ptr<Rep> rep = sample();
    view.addRepositoryStatistic(rep.get(), std::string(), false);
    QAction* remove = actionNamed(&view, "&Remove fit statistic");
    remove->setData("absent");
    remove->trigger();
    // The saved form covers the whole repository, so text written to any statistic would show up
    // as a difference.
    const std::string before = savedBytes(*rep);
    notes.setPlainText("still nowhere");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(savedBytes(*rep), before);
}

void TestFitStatisticModel::parameterMenus_data()
{
    QTest::addColumn<QString>("row");
    // The entries the menu should offer; an empty list means that no menu opens. An empty choice
    // reads the menu and picks nothing.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("realParameters");
    // The new parameter sorts before scale, so it comes first in the expected names.
    QTest::newRow("real group") << "real" << QStringList{"&Add new real parameter"} << "&Add new real parameter"
                                << QStringList{"noname0", "scale", "tiny"};
    QTest::newRow("real parameter") << "scale" << QStringList{"&Add new real parameter", "&Remove real parameter"}
                                    << "&Remove real parameter" << QStringList{"tiny"};
    QTest::newRow("integer parameter") << "count"
                                       << QStringList{"&Add new integer parameter", "&Remove integer parameter"}
                                       << QString() << QStringList{"scale", "tiny"};
    QTest::newRow("number under a parameter") << "value" << QStringList() << QString() << QStringList{"scale", "tiny"};
    QTest::newRow("a field") << "name" << QStringList() << QString() << QStringList{"scale", "tiny"};
}

void TestFitStatisticModel::parameterMenus()
{
    QFETCH(QString, row);
    QFETCH(QStringList, texts);
    QFETCH(QString, choice);
    QFETCH(QStringList, realParameters);
    std::unique_ptr<Rep> rep = sample();
    CLFitStatisticTreeView view;
    view.resize(500, 600);
    view.addRepositoryStatistic(rep.get(), std::string(), false);
    view.show();
    // The position of a row is known only once the view has been laid out on screen. The rows are
    // expanded as well, since a row under a closed parent has no rectangle.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* m = qobject_cast<CLFitStatisticItemModel*>(view.model());
    view.expandAll();
    QModelIndex at = row == "real" ? m->RealParIndex
                     : row == "scale" ? child(*m, m->RealParIndex, "scale")
                     : row == "count" ? child(*m, m->IntParIndex, "count")
                     : row == "value" ? m->index(0, 0, child(*m, m->RealParIndex, "scale"))
                                      : m->index(0, 0);
    // The reader has to be waiting before the menu opens, because the menu holds up the call below
    // until it is closed.
    CLPopupMenuReader reader(choice);
    view.showCustomContextMenuRequested(view.visualRect(at).center());
    QCOMPARE(reader.seen(), !texts.isEmpty());
    QCOMPARE(reader.texts(), texts);
    QStringList names;
    // Tries again until the names match, so the chosen action may also take effect a little later.
    // Each try clears the list first, or the names would pile up. The map is sorted by name, which
    // fixes their order.
    QTRY_VERIFY([&] {
        names.clear();
        for (const auto& p : rep->fitStatistic("chi2")->StatRealParametersLimitsDefaults)
            names << QString::fromStdString(p.first);
        return names == realParameters;
    }());
}

// Creates the application object that the widgets need and runs the slots in the order they are
// declared.
QTEST_MAIN(TestFitStatisticModel)
#include "tst_fitstatisticmodel.moc"
