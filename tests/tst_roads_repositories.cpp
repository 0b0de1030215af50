// A unit repository and a statistic repository edited through the real main window as a user
// meets them: File > Open, editors opened with clicks and typed into, a refused edit on the way,
// File > Save, then File > Open again and the edits found in the core and in the new form.

#include "DoubleSpinBox.h"
#include "FitStatisticItemModel.h"
#include "FitStatisticRepository.h"
#include "FitStatisticRepositoryForm.h"
#include "FitStatisticTreeView.h"
#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
#include "RoadCommands.h"
#include "ProtoUnitGroupItemModel.h"
#include "ProtoUnitGroupView.h"
#include "ProtoUnitItemModel.h"
#include "ProtoUnitView.h"
#include "RecommendationEditor.h"
#include "RepositoryInventory.h"
#include "RepositoryInventoryForm.h"
#include "TestSettings.h"
#include "UnicodeLineEdit.h"
#include "UnicodeUnits.h"
#include "UnitRepositoryForm.h"
#include "stringConstants.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QtTest>

#include <boost/nowide/fstream.hpp>
#include <memory>
#include <sstream>

using namespace QOrvaneNamespace;
typedef CLProtoUnitItemModel UM;
typedef CLProtoUnitGroupItemModel GM;

namespace {

const QString UnitFilter = "unit repository file (*.urp) (*.urp)";
const QString StatisticFilter = "statistic repository file (*.srp) (*.srp)";

QModelIndex childNamed(const QAbstractItemModel* m, const QString& text, const QModelIndex& parent = QModelIndex(),
                       int column = 0)
{
    for (int r = 0; r < m->rowCount(parent); ++r)
        if (m->index(r, column, parent).data().toString() == text)
            return m->index(r, column, parent);
    return QModelIndex();
}

QStringList childTexts(const QAbstractItemModel* m, const QModelIndex& parent, int column = 0)
{
    QStringList texts;
    for (int r = 0; r < m->rowCount(parent); ++r)
        texts << m->index(r, column, parent).data().toString();
    return texts;
}

// Shows the window at a size a user works with, as the active window: its shortcuts are live.
bool showActive(QWidget& w)
{
    w.resize(1400, 900);
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Chooses File > Open, picks the file with the filter of its kind and answers the save question,
// when the window asks one, with No.
template <typename Form> Form* openThroughFileMenu(CLOpenSaveWindow& w, CLModalAnswerer& answerer,
                                                   const QString& file, const QString& filter, bool asksToSave)
{
    QAction* open = RoadCommands::menuAction(&w, "&File", "&Open");
    if (!open || !open->isEnabled())
        return nullptr;
    answerer.fillFileName(file, filter);
    if (asksToSave)
        answerer.pressButton(QMessageBox::No);
    open->trigger();
    // The window is active again once the dialogs are gone, as it is for the user.
    if (answerer.pendingAnswers() != 0 || !showActive(w))
        return nullptr;
    for (QMdiSubWindow* sub : w.forms())
        if (Form* form = qobject_cast<Form*>(sub))
            return form;
    return nullptr;
}

bool chooseFileCommand(CLOpenSaveWindow& w, const QString& entry)
{
    QAction* command = RoadCommands::menuAction(&w, "&File", entry);
    if (!command || !command->isEnabled())
        return false;
    command->trigger();
    return true;
}

// Commits an open editor with Return and waits until the view has closed it.
bool commitWithReturn(QWidget* editor)
{
    QPointer<QWidget> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !open || !open->isVisible(); });
}

const CLProtoUnitUnicoded* unicodedUnit(const CLProtoUnitPUGroupRepositoryUnicoded* rep, const std::string& unit,
                                        const std::string& group = std::string())
{
    const CLProtoUnit* u = group.empty() ? rep->protoUnit(unit, false) : rep->unitGroup(group)->protoUnit(unit);
    return dynamic_cast<const CLProtoUnitUnicoded*>(u);
}

// One record of a unit group in a unit repository file: from its first line to the next group's.
QByteArray groupRecord(const QByteArray& file, const QByteArray& head, const QByteArray& next)
{
    const int from = file.indexOf(head);
    const int to = file.indexOf(next, from);
    return from < 0 || to < 0 ? QByteArray() : file.mid(from, to - from);
}

std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> readUnits(const QByteArray& bytes)
{
    std::istringstream in(bytes.toStdString());
    return std::make_unique<CLProtoUnitPUGroupRepositoryUnicoded>(in);
}

const STRealParameterDefaultLimits& relativeError(const CLFitStatisticRepository* rep)
{
    return rep->fitStatistic("ChiSquareWithRelativeSystematicError")->StatRealParametersLimitsDefaults.at("relativeError");
}

QStringList recommended(const CLFitStatisticRepository* rep, const std::string& distribution)
{
    QStringList names;
    if (const std::list<std::string>* list = rep->RecommendedStatisticsForDistribution.at(distribution))
        for (const std::string& n : *list)
            names << QString::fromStdString(n);
    return names;
}

// What the consistency area of a statistic repository form tells the user.
QString consistencyReport(const CLFitStatisticRepositoryForm* form)
{
    return form->ErrorScrollArea->isHidden() ? QString() : form->ErrorWarningLabel->text();
}

// The program started again over the repositories folder of an earlier window: a new main
// window that reads the inventory file from there.
class CLRestartedWindow : public CLKalderMainWindow {
public:
    explicit CLRestartedWindow(const QString& folder)
    {
        closeAllForms();
        InitialDirectory = toUtf8StdString(folder);
        delete Inventory;
        boost::nowide::ifstream in(inventoryFile().c_str());
        Inventory = new CLRepositoryInventory(in);
    }
};

// Edit > Edit Repositories, then "New Repository" on the model type group, the name typed and
// the proposed file accepted. The form, or null.
CLRepositoryInventoryForm* addModelTypeEntry(CLKalderMainWindow& w, CLModalAnswerer& answerer, const QString& name)
{
    if (!RoadCommands::choose(&w, "&Edit", "Edit &Repositories"))
        return nullptr;
    auto* form = w.findChild<CLRepositoryInventoryForm*>();
    if (!form)
        return nullptr;
    QTreeWidget* tree = form->RepositoryTreeWidget;
    if (RoadCommands::rightClick(tree, tree->model()->index(0, 0), "&New Repository") != QStringList{"&New Repository"})
        return nullptr;
    QLineEdit* field = form->NameLineEdit;
    answerer.pressButton(QMessageBox::Yes);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
    return answerer.pendingAnswers() == 0 && form->newRepositoryAdded() ? form : nullptr;
}

bool hasModelTypeEntry(const CLKalderMainWindow& w, const std::string& name)
{
    return w.inventory() && w.inventory()->ModelTypeRepositories.count(name) == 1;
}

} // namespace

class TestRepositoryRoads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Settings = std::make_unique<CLTestSettings>(); }
    void cleanup() { Settings.reset(); }
    void unitRepository();
    void statisticRepository();
    void inventoryEntryKeptAcrossARestart();

private:
    std::unique_ptr<CLTestSettings> Settings;
};

void TestRepositoryRoads::unitRepository()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    QVERIFY(showActive(w));
    const QString file = w.unitRepositoryFile();
    const QByteArray original = readWholeFile(file);
    const std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> before = readUnits(original);

    auto* form = openThroughFileMenu<CLUnitRepositoryForm>(w, answerer, file, UnitFilter, false);
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("StandardUnits.urp - Unit Repository"));
    QVERIFY(w.eUnitsRep());

    // The Unicode name of ohm gets a Greek capital omega, entered with Alt and its code: the
    // menu bar's Alt+A must not take the A.
    CLProtoUnitView* units = form->ProtoUnitView;
    const QAbstractItemModel* um = units->model();
    const QModelIndex ohm = childNamed(um, "ohm");
    QVERIFY(ohm.isValid());
    RoadCommands::expandByKeys(units, ohm);
    QTRY_VERIFY(units->isExpanded(ohm));
    const QModelIndex ohmName = um->index(UM::PrefixlessNameRow, 2, ohm);
    auto* unicodeEdit = qobject_cast<CLUnicodeLineEdit*>(RoadCommands::doubleClickToEdit(units, ohmName));
    QVERIFY(unicodeEdit);
    QCOMPARE(unicodeEdit->text(), QString("ohm"));
    QTest::keyClick(unicodeEdit, Qt::Key_End);
    QTest::keyClicks(unicodeEdit, " (");
    RoadCommands::typeCodeWithAlt(unicodeEdit, "3a9");
    QTest::keyClicks(unicodeEdit, ")");
    const QString newName = QString::fromUtf8("ohm (\u03A9)");
    QCOMPARE(unicodeEdit->text(), newName);
    QVERIFY(commitWithReturn(unicodeEdit));
    QCOMPARE(unicodedUnit(w.eUnitsRep(), "ohm")->unicodeName(), newName);
    QCOMPARE(unicodedUnit(w.eUnitsRep(), "ohm", "Resistance")->unicodeName(), newName);
    QCOMPARE(ohmName.data().toString(), newName);

    // degreeCelsius becomes the default unit of Temperature through the group tree's menu.
    CLProtoUnitGroupView* groups = form->ProtoUnitGroupView;
    const QAbstractItemModel* gm = groups->model();
    QModelIndex temperature = childNamed(gm, "Temperature");
    QVERIFY(temperature.isValid());
    RoadCommands::expandByKeys(groups, temperature);
    QModelIndex others = gm->index(GM::OtherUnitsRow, 0, temperature);
    RoadCommands::expandByKeys(groups, others);
    QTRY_VERIFY(groups->isExpanded(others));
    QCOMPARE(childTexts(gm, others), (QStringList{"degreeCelsius", "degreeFahrenheit"}));
    {
        const QStringList offered =
            RoadCommands::rightClick(groups, childNamed(gm, "degreeCelsius", others), "Let It Be The &Default");
        QVERIFY2(offered.contains("Let It Be The &Default"), qPrintable(offered.join("|")));
    }
    QTRY_COMPARE(w.eUnitsRep()->unitGroup("Temperature")->defaultUnitName(), std::string("degreeCelsius"));
    temperature = childNamed(gm, "Temperature");
    QCOMPARE(gm->index(GM::DefaultUnitRow, 1, temperature).data().toString(), QString("degreeCelsius"));
    QCOMPARE(childTexts(gm, gm->index(GM::OtherUnitsRow, 0, temperature)), (QStringList{"kelvin", "degreeFahrenheit"}));
    QVERIFY(form->repositoryChangedSinceTheLastSave());

    QVERIFY(chooseFileCommand(w, "Save Unit Repository"));
    QVERIFY2(answerer.seen().size() == 1, qPrintable(answerer.texts().join("|")));
    QVERIFY(!form->repositoryChangedSinceTheLastSave());
    const QByteArray saved = readWholeFile(file);

    // The file keeps its layout: every record as it was, but for the Unicode name of both ohm
    // records (count of UTF-16 code units, each after a tab, CR LF) and the Temperature group.
    const QByteArray oldNameLine = "\"ohm\" \"Ohm\" 1 1 10 1 0 \"\" \"\" \"\" \"\"\n3\t111\t104\t109\r\n";
    const QByteArray newNameLine = "\"ohm\" \"Ohm\" 1 1 10 1 0 \"\" \"\" \"\" \"\"\n7\t111\t104\t109\t32\t40\t937\t41\r\n";
    QCOMPARE(original.count(oldNameLine), 2);
    QByteArray expected = original;
    expected.replace(oldNameLine, newNameLine);
    const QByteArray oldTemperature = groupRecord(original, "0.0151 10 \"Temperature\"", "0.0151 10 \"Time\"");
    const QByteArray newTemperature = groupRecord(saved, "0.0151 10 \"Temperature\"", "0.0151 10 \"Time\"");
    QVERIFY(!oldTemperature.isEmpty() && !newTemperature.isEmpty());
    expected.replace(oldTemperature, newTemperature);
    QCOMPARE(saved, expected);
    QList<QByteArray> oldLines = oldTemperature.split('\n');
    QList<QByteArray> newLines = newTemperature.split('\n');
    QCOMPARE(newLines.takeFirst(), QByteArray("0.0151 10 \"Temperature\" \"degreeCelsius\""));
    oldLines.removeFirst();
    // The units in their order, then the count of conversions and one line for each other unit.
    QCOMPARE(newLines.size(), oldLines.size());
    QCOMPARE(newLines.mid(0, newLines.size() - 4), oldLines.mid(0, oldLines.size() - 4));
    QCOMPARE(newLines.at(newLines.size() - 4), QByteArray("2"));
    const QRegularExpression conversionLine("^\"(\\w+)\" \\d+ \\S+ \\S+ \\S+$");
    QStringList converted;
    for (int i = newLines.size() - 3; i < newLines.size() - 1; ++i) {
        const QRegularExpressionMatch m = conversionLine.match(QString::fromLatin1(newLines.at(i)));
        QVERIFY2(m.hasMatch(), newLines.at(i).constData());
        converted << m.captured(1);
    }
    QCOMPARE(converted, (QStringList{"degreeFahrenheit", "kelvin"}));

    // A rename to a name another unit bears is refused: no box, the cell and the file stay.
    const QModelIndex ohmAscii = um->index(UM::PrefixlessNameRow, 1, ohm);
    auto* asciiEdit = qobject_cast<QLineEdit*>(RoadCommands::doubleClickToEdit(units, ohmAscii));
    QVERIFY(asciiEdit);
    QCOMPARE(asciiEdit->text(), QString("ohm"));
    asciiEdit->selectAll();
    QTest::keyClicks(asciiEdit, "volt");
    QVERIFY(commitWithReturn(asciiEdit));
    QCOMPARE(ohmAscii.data().toString(), QString("ohm"));
    QCOMPARE(ohm.data().toString(), QString("ohm"));
    QVERIFY(w.eUnitsRep()->protoUnit("ohm", false) && w.eUnitsRep()->protoUnit("volt", false));
    QVERIFY(!form->repositoryChangedSinceTheLastSave());
    QVERIFY(chooseFileCommand(w, "Save Unit Repository"));
    QCOMPARE(readWholeFile(file), saved);
    QVERIFY2(answerer.seen().size() == 1, qPrintable(answerer.texts().join("|")));

    // Opened again: the edits are in the core and in the new form.
    answerer.clear();
    form = openThroughFileMenu<CLUnitRepositoryForm>(w, answerer, file, UnitFilter, true);
    QVERIFY(form);
    QCOMPARE(answerer.texts().last(), QString("<html>There is already an open unit repository. Do you want to save it?</html>"));
    CLProtoUnitPUGroupRepositoryUnicoded* again = w.eUnitsRep();
    QCOMPARE(unicodedUnit(again, "ohm")->unicodeName(), newName);
    QCOMPARE(unicodedUnit(again, "ohm", "Resistance")->unicodeName(), newName);
    const CLUnitGroup* newGroup = again->unitGroup("Temperature");
    const CLUnitGroup* oldGroup = before->unitGroup("Temperature");
    QCOMPARE(newGroup->defaultUnitName(), std::string("degreeCelsius"));
    // Re-based: every unit gives the same temperature in degrees Celsius as it gave through kelvin.
    const CLConversion* celsiusInKelvin = oldGroup->conversion("degreeCelsius");
    for (const char* unit : {"kelvin", "degreeFahrenheit"}) {
        const CLConversion* toCelsius = newGroup->conversion(unit);
        QVERIFY2(toCelsius, unit);
        const CLConversion* toKelvin = oldGroup->conversion(unit);
        for (double x : {-40.0, 0.0, 100.0, 373.15}) {
            const double kelvin = toKelvin ? toKelvin->toDefault(x) : x;
            QVERIFY2(qAbs(toCelsius->toDefault(x) - celsiusInKelvin->fromDefault(kelvin)) < 1e-9,
                     qPrintable(QString("%1 at %2").arg(unit).arg(x)));
        }
    }

    const QAbstractItemModel* um2 = form->ProtoUnitView->model();
    QCOMPARE(um2->index(UM::PrefixlessNameRow, 2, childNamed(um2, "ohm")).data().toString(), newName);
    const QAbstractItemModel* gm2 = form->ProtoUnitGroupView->model();
    const QModelIndex temperature2 = childNamed(gm2, "Temperature");
    QCOMPARE(gm2->index(GM::DefaultUnitRow, 1, temperature2).data().toString(), QString("degreeCelsius"));
    const QModelIndex kelvinRow = childNamed(gm2, "kelvin", gm2->index(GM::OtherUnitsRow, 0, temperature2));
    QVERIFY(kelvinRow.isValid());
    const CLConversion* kelvin = newGroup->conversion("kelvin");
    QCOMPARE(gm2->index(GM::ConversionTypeRow, 1, kelvinRow).data(Qt::UserRole).toInt(), int(kelvin->conversionType()));
    QCOMPARE(gm2->index(GM::FactorSRow, 1, kelvinRow).data(Qt::ToolTipRole).toDouble(), kelvin->factorS());
}

void TestRepositoryRoads::statisticRepository()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    QVERIFY(showActive(w));
    const QString file = w.statisticRepositoryFile();

    auto* form = openThroughFileMenu<CLFitStatisticRepositoryForm>(w, answerer, file, StatisticFilter, false);
    QVERIFY(form);
    form->showMaximized();
    const QString report = consistencyReport(form);

    // The statistic is chosen in the list, its parameter opened, its default typed in.
    QListWidget* list = form->StatisticsListWidget;
    const QList<QListWidgetItem*> items = list->findItems("ChiSquareWithRelativeSystematicError", Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(items.first()).center());
    CLFitStatisticTreeView* tree = form->FitStatisticTreeView;
    auto* m = qobject_cast<CLFitStatisticItemModel*>(tree->model());
    QVERIFY(m);
    QTRY_VERIFY(m->statistic() && m->statistic()->name() == "ChiSquareWithRelativeSystematicError");
    const QModelIndex parameter = childNamed(m, "relativeError", m->RealParIndex);
    QVERIFY(parameter.isValid());
    RoadCommands::expandByKeys(tree, parameter);
    QTRY_VERIFY(tree->isExpanded(parameter));
    const QModelIndex value = m->index(0, 1, parameter);
    QCOMPARE(m->index(0, 0, parameter).data().toString(), QString("Value"));
    auto* number = qobject_cast<CLDoubleSpinBox*>(RoadCommands::doubleClickToEdit(tree, value));
    QVERIFY(number);
    QTest::keyClicks(number, "0.05");
    QVERIFY(commitWithReturn(number));
    QCOMPARE(relativeError(w.eStatRep()).defValue, 0.05);
    QCOMPARE(value.data().toDouble(), 0.05);

    // PearsonChiSquare is recommended for Gaussian through the recommendation tree's menu.
    CLRecommendedStatSDGTreeView* recommendations = form->RecommendedStatisticsTreeView;
    const QAbstractItemModel* rm = recommendations->model();
    QVERIFY(!RoadCommands::rightClick(recommendations, childNamed(rm, "Gaussian"), "PearsonChiSquare").isEmpty());
    const QStringList gaussian{"ChiSquare", "ChiSquareWithRelativeSystematicError", "LeastSquares", "MeanSquareError",
                               "RootMeanSquareError", "PearsonChiSquare"};
    QTRY_COMPARE(recommended(w.eStatRep(), "Gaussian"), gaussian);
    QCOMPARE(childTexts(rm, childNamed(rm, "Gaussian"), 1), gaussian);
    QVERIFY(form->repositoryChangedSinceTheLastSave());
    QCOMPARE(consistencyReport(form), report);

    QVERIFY(chooseFileCommand(w, "Save Statistic Repository"));
    QVERIFY2(answerer.seen().size() == 1, qPrintable(answerer.texts().join("|")));
    QVERIFY(!form->repositoryChangedSinceTheLastSave());
    const QByteArray saved = readWholeFile(file);

    // Refused on the way: a default outside the parameter's range, silently; the name of another
    // statistic, with its box. Neither changes a cell, the change mark or the saved bytes.
    number = qobject_cast<CLDoubleSpinBox*>(RoadCommands::doubleClickToEdit(tree, value));
    QVERIFY(number);
    QTest::keyClicks(number, "2");
    QVERIFY(commitWithReturn(number));
    QCOMPARE(relativeError(w.eStatRep()).defValue, 0.05);
    QCOMPARE(value.data().toDouble(), 0.05);
    QVERIFY2(answerer.seen().size() == 1, qPrintable(answerer.texts().join("|")));

    auto* nameEdit = qobject_cast<QLineEdit*>(RoadCommands::doubleClickToEdit(tree, m->NameStIndex));
    QVERIFY(nameEdit);
    nameEdit->selectAll();
    QTest::keyClicks(nameEdit, "ChiSquare");
    QVERIFY(commitWithReturn(nameEdit));
    QTRY_COMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen().last().Kind, QString("critical"));
    QCOMPARE(answerer.seen().last().Text,
             QString("<html>There is already a statistic named <b>ChiSquare</b>. Please choose another name.</html>"));
    QCOMPARE(m->NameStIndex.data().toString(), QString("ChiSquareWithRelativeSystematicError"));
    QVERIFY(w.eStatRep()->fitStatistic("ChiSquareWithRelativeSystematicError"));
    QCOMPARE(childTexts(rm, childNamed(rm, "Gaussian"), 1), gaussian);
    QVERIFY(!form->repositoryChangedSinceTheLastSave());
    QVERIFY(chooseFileCommand(w, "Save Statistic Repository"));
    QCOMPARE(readWholeFile(file), saved);

    // Opened again: kept in the core and in the new form, with the same report.
    answerer.clear();
    form = openThroughFileMenu<CLFitStatisticRepositoryForm>(w, answerer, file, StatisticFilter, true);
    QVERIFY(form);
    QCOMPARE(answerer.texts().last(),
             QString("<html>There is already an open statistic repository. Do you want to save it?</html>"));
    QCOMPARE(relativeError(w.eStatRep()).defValue, 0.05);
    QCOMPARE(recommended(w.eStatRep(), "Gaussian"), gaussian);
    QCOMPARE(consistencyReport(form), report);
    list = form->StatisticsListWidget;
    QListWidgetItem* item = list->findItems("ChiSquareWithRelativeSystematicError", Qt::MatchExactly).value(0);
    QVERIFY(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    m = qobject_cast<CLFitStatisticItemModel*>(form->FitStatisticTreeView->model());
    QTRY_VERIFY(m->statistic() && m->statistic()->name() == "ChiSquareWithRelativeSystematicError");
    QCOMPARE(m->index(0, 1, childNamed(m, "relativeError", m->RealParIndex)).data().toDouble(), 0.05);
    rm = form->RecommendedStatisticsTreeView->model();
    QCOMPARE(childTexts(rm, childNamed(rm, "Gaussian"), 1), gaussian);
}

void TestRepositoryRoads::inventoryEntryKeptAcrossARestart()
{
    CLModalAnswerer answerer;
    CLOpenSaveWindow w;
    QVERIFY(showActive(w));
    const QString inventoryFile = w.folder() + "Repositories.rpi";
    CLRepositoryInventoryForm* form = addModelTypeEntry(w, answerer, "Omega");
    QVERIFY(form);
    QCOMPARE(form->currentRepository(), std::string("Omega"));
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
    QVERIFY(RoadCommands::fileBytes(inventoryFile).contains("Omega"));
    QVERIFY(RoadCommands::choose(&w, "&File", "E&xit"));
    QVERIFY(!w.isVisible());

    // Started again: the entry is there; another one added and cancelled is not, then or later.
    const QByteArray written = RoadCommands::fileBytes(inventoryFile);
    {
        CLRestartedWindow again(w.folder());
        QVERIFY(again.programStartedSucessfully());
        QVERIFY(showActive(again));
        QVERIFY(hasModelTypeEntry(again, "Omega"));
        form = addModelTypeEntry(again, answerer, "Sigma");
        QVERIFY(form);
        QVERIFY(hasModelTypeEntry(again, "Sigma"));
        QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        QVERIFY(!hasModelTypeEntry(again, "Sigma"));
        QVERIFY(hasModelTypeEntry(again, "Omega"));
        QVERIFY(RoadCommands::choose(&again, "&File", "E&xit"));
    }
    QCOMPARE(RoadCommands::fileBytes(inventoryFile), written);
    CLRestartedWindow third(w.folder());
    QVERIFY(hasModelTypeEntry(third, "Omega"));
    QVERIFY(!hasModelTypeEntry(third, "Sigma"));
    QVERIFY2(answerer.seen().size() == 2, qPrintable(answerer.texts().join('\n')));
}

QTEST_MAIN(TestRepositoryRoads)
#include "tst_roads_repositories.moc"
