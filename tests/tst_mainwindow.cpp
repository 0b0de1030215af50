// The main window's commands, status bar and stored settings. The test folder holds no inventory,
// so every window here reports that and stays unshown; what it builds before that is tested.
#include "KalderMainWindow.h"
#include "ModalAnswerer.h"
#include "TestSettings.h"
#include "stringConstants.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>
#include <unistd.h>

using namespace QOrvaneNamespace;

namespace {

// Runs Qt Test checks on the main window by acting on it through its own functions and comparing
// its actions, menus and status bar with what lands in the settings file. The tests share one
// user-scope INI store, reached through store(); init() empties it before each test row, so the
// defaults come from the window a test builds. A typical test calls newWindow(), changes the store
// or the window, then compares readList() with shownTexts(). CLWindowUnderTest makes members of
// its base class reachable and picks among three parallel sets by a kind string, where anything
// but "unit" or "statistic" means the model set.
class CLWindowUnderTest : public CLKalderMainWindow {
public:
    // Hands out the start of a run of action pointers with no length attached. shownTexts() reads
    // five of them, and index 0 is the newest entry.
    QAction* const* recentActs(const QString& kind) const
    {
        if (kind == "unit")
            return RecentUnitRepositoryFilesAct;
        if (kind == "statistic")
            return RecentStatisticRepositoryFilesAct;
        return RecentRepositoryFilesAct;
    }
    QMenu* recentMenu(const QString& kind) const
    {
        if (kind == "unit")
            return RecentUnitRepositoryFileOpenMenu;
        if (kind == "statistic")
            return RecentStatisticRepositoryFileOpenMenu;
        return RecentFileOpenMenu;
    }
    // Goes through the window's own function, so one call exercises the stored list, the last
    // folder, the update signal and the submenu together. recentList() checks all four.
    void addRecent(const QString& kind, const QString& path)
    {
        if (kind == "unit")
            addToRecentOpenUnitRepositoryFiles(path);
        else if (kind == "statistic")
            addToRecentOpenStatisticRepositoryFiles(path);
        else
            addToRecentOpenRepositoryFiles(path);
    }
    // The empty argument names no subgroup and so asks for the whole search: "user", then
    // "default", then the initial directory. lastFolderFallbacks() walks through these steps.
    QString lastFolder(const QString& kind) const
    {
        if (kind == "unit")
            return getRecentOpenUnitRepositoryPath(QString());
        if (kind == "statistic")
            return getRecentOpenStatisticRepositoryPath(QString());
        return getRecentOpenRepositoryPath(QString());
    }
    // Calls the handler directly with the chosen action, so a test needs no open menu. The action
    // must come from recentActs() of the same kind.
    void openRecent(const QString& kind, QAction* act)
    {
        if (kind == "unit")
            openRecentUnitRepositoryFile(act);
        else if (kind == "statistic")
            openRecentStatisticRepositoryFile(act);
        else
            openRecentFile(act);
    }
    QMdiArea* area() const { return MdiArea; }
    QLabel* formatLabel() const { return NumberFormatLabel; }
    // The order matters: statusBar() compares the texts in this order and addresses the boxes by
    // position, with 2 for the automatic format and 3 for the automatic SI prefix.
    QList<QCheckBox*> formatBoxes() const
    {
        return {ThousandSeparatorCheckBox, CheckPrecisionCheckBox, AutoFormatCheckBox, AutoSIPrefixFormatCheckBox};
    }
};

// The caller owns the returned object, and the callers here put it into a unique_ptr. Qt lets
// QSettings objects for the same file within one process see each other's changes, so a test can
// keep one open while the window writes through another.
QSettings* store()
{
    return new QSettings(QSettings::IniFormat, QSettings::UserScope, SettingsDirectoryName, SettingsKalderApplName);
}

// Gives the name of the stored array for a kind. An unknown kind falls through to the model array,
// just as in the window's accessors, so a mistyped kind would test the model list without any
// error.
QString arrayKey(const QString& kind)
{
    if (kind == "unit")
        return "RecentOpenUnitRepositoryFiles";
    if (kind == "statistic")
        return "RecentOpenStatisticRepositoryFiles";
    return "RecentOpenRepositoryFiles";
}

QString folderKey(const QString& kind)
{
    if (kind == "unit")
        return "lastUnitRepositoryPath";
    if (kind == "statistic")
        return "lastStatisticRepositoryPath";
    return "lastRepositoryPath";
}

// Stores a list in the layout that QSettings arrays use. Writing {"/u/mine.mrp"} to "user" gives
// RecentOpenRepositoryFiles/size = 1 and RecentOpenRepositoryFiles/1/repository = /u/mine.mrp,
// because index 0 is stored as 1.
void writeList(const QString& subgroup, const QString& key, const QStringList& files)
{
    std::unique_ptr<QSettings> s(store());
    s->beginGroup("ORVANEKalderFilesPaths/" + subgroup);
    // Without this, writing a shorter list over a longer one would leave the old entries beyond
    // the new size in the file.
    s->remove(key);
    // Passing the size explicitly makes an empty list store size 0, which
    // recentListFallsBackToDefault() uses as its empty "user" list.
    s->beginWriteArray(key, files.size());
    for (int i = 0; i < files.size(); ++i) {
        s->setArrayIndex(i);
        s->setValue("repository", files.at(i));
    }
    s->endArray();
    s->endGroup();
    s->sync();
}

// Reads the "user" subgroup alone, with no fallback to "default". An array that is not stored has
// size 0 and gives an empty list.
QStringList readList(const QString& key)
{
    std::unique_ptr<QSettings> s(store());
    s->beginGroup("ORVANEKalderFilesPaths/user");
    QStringList files;
    const int n = s->beginReadArray(key);
    for (int i = 0; i < n; ++i) {
        s->setArrayIndex(i);
        files << s->value("repository").toString();
    }
    s->endArray();
    return files;
}

// Collects the paths of the visible slots among the five. The path is taken from data() and not
// from text(), because the text has its ampersands doubled for display.
QStringList shownTexts(QAction* const* acts)
{
    QStringList texts;
    for (int i = 0; i < 5; ++i)
        if (acts[i]->isVisible())
            texts << acts[i]->data().toString();
    return texts;
}

// Flattens a menu or tool bar into strings that can be compared in one step. A separator becomes
// "|" and a submenu its title, so a missing or misplaced separator fails the comparison as well.
QStringList entries(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* a : actions)
        texts << (a->isSeparator() ? QString("|") : a->menu() ? a->menu()->title() : a->text());
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the rows for the slot
// of the same name without that ending. newWindow() sits outside the slots section and so is not
// run as a test. Because the class is declared in a .cpp file, its moc output has to be included
// at the end.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // The answerer must exist before the constructor runs, so that it sees message boxes opened
    // during the start. It is gone once this returns, so a test that expects a box later has to
    // create its own. A message at the start gives a warning in the log but does not fail the
    // test.
    std::unique_ptr<CLWindowUnderTest> newWindow()
    {
        CLModalAnswerer answerer;
        std::unique_ptr<CLWindowUnderTest> w(new CLWindowUnderTest());
        // The tests' folder holds the sample repositories: a start asks and reports nothing.
        if (!answerer.seen().isEmpty())
            qWarning("unexpected start messages: %s", qPrintable(answerer.texts().join(" / ")));
        return w;
    }

private Q_SLOTS:
    void init();

    void actionTable_data();
    void actionTable();
    void menusAndToolBars();
    void imagesLoad_data();
    void imagesLoad();

    void defaultsWrittenAtStart();
    void firstStart();
    void recentList_data();
    void recentList();
    void recentListFallsBackToDefault();
    void lastFolderFallbacks();
    void recentFileThatIsGone_data();
    void recentFileThatIsGone();
    void recentFileThatCannotBeRead();
    void recentFileThatExistsIsOpened();
    void pathWithAmpersandInMenu();

    void arrangementSurvivesRestart_data();
    void arrangementSurvivesRestart();
    void tabbedViewOffWithoutArrangementReturns();
    void introductoryWindowSwitch();
    void startsOnMostOfTheScreen();

    void statusBar();
    void numberFormatTexts();
};

// Qt Test calls this before each row and not just once per function. Without it, the arrangement
// or recent files stored by one row would replace the defaults that the next row expects.
void TestMainWindow::init()
{
    std::unique_ptr<QSettings> s(store());
    s->clear();
    s->sync();
}

void TestMainWindow::actionTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("toolTip"); // empty: the toolkit's own, made from the text
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    // The three flags at the end are icon, enabled and checkable, in that order, and must match
    // the order of the columns. For FileSaveAsAct, true, false, false means that it has an icon,
    // starts disabled and cannot be checked. The name serves both as the row's tag and as the
    // object name to search for.
    auto row = [](const char* name, const char* text, const char* shortcut, const char* status, const char* tip,
                  bool icon, bool enabled, bool checkable) {
        QTest::newRow(name) << name << text << shortcut << status << tip << icon << enabled << checkable;
    };
    row("FileNewRepositoryAct", "&New Repository", "Ctrl+N", "Create a new Repository", "", true, true, false);
    row("FileOpenAct", "&Open", "Ctrl+O", "Open a file", "", true, true, false);
    row("FileSaveAsAct", "Save &As", "Ctrl+S", "Save as", "", true, false, false);
    row("FileSaveAct", "&Save", "", "Save", "", false, false, false);
    row("FileSaveUnitRepositoryAsAct", "Save Unit Repository As", "", "Save Unit Repository as", "", false, false,
        false);
    row("FileSaveUnitRepositoryAct", "Save Unit Repository", "", "Save", "", false, false, false);
    row("FileSaveStatisticRepositoryAsAct", "Save Statistic Repository As", "", "Save Statistic Repository as", "",
        false, false, false);
    row("FileSaveStatisticRepositoryAct", "Save Statistic Repository", "", "Save", "", false, false, false);
    row("FileExitAct", "E&xit", "Ctrl+X", "Exit", "", false, true, false);
    row("AddModelTypeAct", "New &Model Type", "", "Add New Model Type", "", true, false, false);
    row("EditRepositoriesAct", "Edit &Repositories", "", "Edit Model Type Repositories", "", false, true, false);
    row("EditUnitPreferencesAct", "Edit &Unit Preferences", "", "Edit Default Unit Preferences", "", false, true,
        false);
    row("EditVirtualModelsAct", "Edit Virtual Model Types", "", "Edit Virtual Model Types", "", false, true, false);
    row("EditModelMessagesAct", "Edit Model Messages", "", "Edit Model Messages", "", false, true, false);
    row("EditRepositoryPlotTypesAct", "Edit Plot Types", "", "Edit Plot Types", "", false, true, false);
    row("GenerateSourceFilesAct", "Generate source files", "", "Generate files to be used in simulation source", "",
        false, true, false);
    row("WindowTileAct", "Tile", "", "Tile windows", "Tile windows", false, true, true);
    row("WindowCascadeAct", "Cascade", "", "Cascade windows", "Cascade windows", false, true, true);
    row("WindowUnorderedAct", "Do not order", "", "Do not order windows",
        "Do not order windows (not tile or cascade)", false, true, true);
    row("WindowTabbedViewAct", "Tabbed View", "", "", "Use tabbed view for windows", false, true, true);
    row("WindowsCloseAct", "&Close All", "", "Close all windows", "Close all windows", true, true, false);
    row("HelpManualAct", "User &Manual", "", "User Manual", "", false, true, false);
    row("HelpDemoAct", "&Demos", "", "Demos", "", false, true, false);
    row("HelpAboutAct", "&About Orvane Kalder", "", "About program", "", false, true, false);
    row("HelpAboutQtAct", "About Qt", "", "About Qt", "", false, true, false);
    row("WhatsThisAct", "What is this?", "Shift+F1", "", "", true, true, false);
}

// Each row builds its own window, so the enabled flags describe a window straight after its start,
// before any repository has been opened.
void TestMainWindow::actionTable()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(QString, statusTip);
    QFETCH(QString, toolTip);
    QFETCH(bool, icon);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    auto w = newWindow();
    QAction* act = w->findChild<QAction*>(name);
    // QVERIFY returns from the function on failure, so a renamed action ends the row here and the
    // null pointer is not used below.
    QVERIFY(act);
    QCOMPARE(act->text(), text);
    QCOMPARE(act->shortcut(), QKeySequence(shortcut));
    QCOMPARE(act->statusTip(), statusTip);
    if (!toolTip.isEmpty())
        QCOMPARE(act->toolTip(), toolTip);
    QCOMPARE(!act->icon().isNull(), icon);
    // An icon made from a file name counts as not null even when the file cannot be loaded.
    // Rendering a pixmap shows that the image is really there.
    if (icon)
        QVERIFY(!act->icon().pixmap(16, 16).isNull());
    QCOMPARE(act->isEnabled(), enabled);
    QCOMPARE(act->isCheckable(), checkable);
}

void TestMainWindow::menusAndToolBars()
{
    auto w = newWindow();
    QCOMPARE(entries(w->menuBar()->actions()),
             QStringList({"&File", "&Add", "&Edit", "&Generate", "|", "&Window", "|", "&Help"}));
    QList<QMenu*> menus;
    // Separators are skipped, so positions here differ from those on the menu bar: "&Window" is at
    // 5 on the bar but at 4 in this list, and "&Help" at 7 becomes 5.
    for (QAction* a : w->menuBar()->actions())
        if (a->menu())
            menus << a->menu();
    // Guards the fixed indices 0 to 5 used below.
    QCOMPARE(menus.size(), 6);
    QStringList file = entries(menus[0]->actions());
    QCOMPARE(file, QStringList({"&New Repository", "&Open", "Recent &Model Type Repository",
                                "Recent &Unit Repositories", "Recent S&tatistic Repositories", "|", "Save &As",
                                "&Save", "Save Unit Repository As", "Save Unit Repository",
                                "Save Statistic Repository As", "Save Statistic Repository", "|", "E&xit"}));
    QCOMPARE(entries(menus[1]->actions()), QStringList({"New &Model Type"}));
    QCOMPARE(entries(menus[2]->actions()),
             QStringList({"Edit &Repositories", "Edit &Unit Preferences", "Edit Virtual Model Types",
                          "Edit Model Messages", "Edit Plot Types"}));
    QCOMPARE(entries(menus[3]->actions()), QStringList({"Generate source files"}));
    QCOMPARE(entries(menus[4]->actions()),
             QStringList({"Tile", "Cascade", "Do not order", "Tabbed View", "&Close All"}));
    QCOMPARE(entries(menus[5]->actions()), QStringList({"User &Manual", "&Demos", "|", "&About Orvane Kalder",
                                                        "About Qt", "What is this?"}));
    // All five slots exist from the start, even with no recent file. Unused ones are hidden rather
    // than left out, which is why firstStart() finds no visible entry in the same menus.
    for (const QString& kind : QStringList({"model", "unit", "statistic"}))
        QCOMPARE(w->recentMenu(kind)->actions().size(), 5);

    QStringList bars;
    // The bars are compared in the order findChildren() returns them, so a change in that order
    // fails the test even when their contents stay the same.
    for (QToolBar* bar : w->findChildren<QToolBar*>())
        bars << bar->windowTitle() + ":" + entries(bar->actions()).join(",");
    QCOMPARE(bars, QStringList({"File:&New Repository,&Open,|,Save &As", "Add:New &Model Type",
                                "Windows:&Close All", "Help:What is this?"}));

    // The shortcut Ctrl+S is Save As's alone; Ctrl+X is Exit's.
    int withCtrlS = 0;
    // Searches the actions of the whole window and not just the File menu. When two active actions
    // share a shortcut, Qt treats it as ambiguous and triggers neither.
    for (QAction* a : w->findChildren<QAction*>())
        if (a->shortcut() == QKeySequence("Ctrl+S"))
            ++withCtrlS;
    QCOMPARE(withCtrlS, 1);
}

void TestMainWindow::imagesLoad_data()
{
    QTest::addColumn<QString>("path");
    for (const char* name : {"OV.png", "filenew.png", "fileopen.png", "filesave.png", "whatsthis.png",
                             "folder3.png", "next.png", "prev.png", "Ruvor.svg", "AblakZar2.svg", "convert2.svg",
                             "reconvert2.svg"})
        QTest::newRow(name) << QString(":/images/") + name;
}

// The checks go from the resource being present, to the image being decoded, to an icon being
// drawn. For SVG files Qt uses an image format plugin for the pixmap and a separate icon engine
// for the icon, so one can work while the other is absent.
void TestMainWindow::imagesLoad()
{
    QFETCH(QString, path);
    QVERIFY(QFile::exists(path));
    QVERIFY2(!QPixmap(path).isNull(), qPrintable(QImageReader(path).errorString()));
    QVERIFY(!QIcon(path).pixmap(24, 24).isNull());
}

void TestMainWindow::defaultsWrittenAtStart()
{
    auto w = newWindow();
    // This temporary object is used just to ask Qt where the file is. The comparison below covers
    // the end of the path, since the beginning depends on where user settings are kept.
    const QString file = QSettings(QSettings::IniFormat, QSettings::UserScope, SettingsDirectoryName,
                                   SettingsKalderApplName)
                             .fileName();
    QVERIFY(file.endsWith("/Brenmoor-TQLA_ZVNO/OrvaneKalder_1.0.ini"));
    std::unique_ptr<QSettings> s(store());
    // An absent key also converts to 0, so this check alone would pass with nothing written. The
    // contains() check after it proves that the size was stored.
    QCOMPARE(s->value("ORVANEKalderFilesPaths/default/RecentOpenRepositoryFiles/size").toInt(), 0);
    QVERIFY(s->contains("ORVANEKalderFilesPaths/default/RecentOpenRepositoryFiles/size"));
    s->beginGroup("ORVANEKalderMiscSettings/default");
    // Compares the complete set of keys, so an added or renamed default fails here. The spelling
    // "Widows" is part of the stored names and has to match exactly.
    QCOMPARE(s->childKeys(),
             QStringList({"CascadeWidows", "DoNotShowFirstUserWindow", "TabbedViewWidows", "TileWidows"}));
    QCOMPARE(s->value("DoNotShowFirstUserWindow").toBool(), false);
    QCOMPARE(s->value("CascadeWidows").toBool(), false);
    QCOMPARE(s->value("TileWidows").toBool(), true);
    QCOMPARE(s->value("TabbedViewWidows").toBool(), true);
    s->endGroup();
    // The arrangement pass writes only the view mode into "user".
    s->beginGroup("ORVANEKalderMiscSettings/user");
    // The tile and cascade keys stay absent from "user" until an arrangement is chosen.
    // tabbedViewOffWithoutArrangementReturns() depends on this state.
    QCOMPARE(s->childKeys(), QStringList({"TabbedViewWidows"}));
    QCOMPARE(s->value("TabbedViewWidows").toBool(), true);
}

// Relies on init() having emptied the store: the recent menus are disabled, and tiling with tabbed
// view comes from the defaults.
void TestMainWindow::firstStart()
{
    auto w = newWindow();
    for (const QString& kind : QStringList({"model", "unit", "statistic"})) {
        QVERIFY2(!w->recentMenu(kind)->isEnabled(), qPrintable(kind));
        QCOMPARE(shownTexts(w->recentActs(kind)), QStringList());
    }
    QVERIFY(w->findChild<QAction*>("WindowTileAct")->isChecked());
    QVERIFY(w->findChild<QAction*>("WindowTabbedViewAct")->isChecked());
    QVERIFY(!w->findChild<QAction*>("WindowCascadeAct")->isChecked());
    QVERIFY(!w->findChild<QAction*>("WindowUnorderedAct")->isChecked());
    QCOMPARE(w->area()->viewMode(), QMdiArea::TabbedView);
}

// "rewritten" says whether adding the path should change the stored list and so send the update
// signal exactly once. The rows cover insertion, moving to the front, the limit of five and input
// that changes nothing.
void TestMainWindow::recentList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("before"); // absent: no array stored
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("rewritten");
    const QStringList five = {"/r/A.mrp", "/r/B.mrp", "/r/C.mrp", "/r/D.mrp", "/r/E.mrp"};
    QTest::newRow("into no list") << "model" << QStringList() << "/r/A.mrp" << QStringList({"/r/A.mrp"}) << true;
    // The path is already in front, so the list stays as it is and no signal is expected. The last
    // folder is still stored.
    QTest::newRow("re-open first") << "model" << five << "/r/A.mrp" << five << false;
    // Moving D to the front keeps the order of the others: A B C D E becomes D A B C E, without a
    // second D.
    QTest::newRow("re-open middle") << "model" << five << "/r/D.mrp"
                                    << QStringList({"/r/D.mrp", "/r/A.mrp", "/r/B.mrp", "/r/C.mrp", "/r/E.mrp"})
                                    << true;
    QTest::newRow("re-open last") << "unit" << five << "/r/E.mrp"
                                  << QStringList({"/r/E.mrp", "/r/A.mrp", "/r/B.mrp", "/r/C.mrp", "/r/D.mrp"})
                                  << true;
    // F goes in front and the list is cut back to five, so E, the oldest entry, drops out.
    QTest::newRow("new drops the last") << "statistic" << five << "/r/F.mrp"
                                        << QStringList({"/r/F.mrp", "/r/A.mrp", "/r/B.mrp", "/r/C.mrp", "/r/D.mrp"})
                                        << true;
    QTest::newRow("new into short list") << "unit" << QStringList({"/r/A.mrp", "/r/B.mrp"}) << "/r/C.mrp"
                                         << QStringList({"/r/C.mrp", "/r/A.mrp", "/r/B.mrp"}) << true;
    // Seven entries are stored and G, the last, is opened again. It moves to the front, and the
    // cut to five then leaves G A B C D, dropping E and F.
    QTest::newRow("more than five stored")
        << "model" << (five + QStringList({"/r/F.mrp", "/r/G.mrp"})) << "/r/G.mrp"
        << QStringList({"/r/G.mrp", "/r/A.mrp", "/r/B.mrp", "/r/C.mrp", "/r/D.mrp"}) << true;
    // Paths are compared with regard to case, so /r/a.mrp and /r/A.mrp stay two separate entries.
    QTest::newRow("case differs") << "model" << QStringList({"/r/a.mrp"}) << "/r/A.mrp"
                                  << QStringList({"/r/A.mrp", "/r/a.mrp"}) << true;
    // An empty path must leave the list, the signal count and the last folder untouched.
    QTest::newRow("empty path") << "statistic" << five << "" << five << false;
}

void TestMainWindow::recentList()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    QFETCH(bool, rewritten);
    // The window is built before the list is stored, so addRecent() has to read the current list
    // from the store. A copy kept since the start would lack these entries.
    auto w = newWindow();
    if (!before.isEmpty())
        writeList("user", arrayKey(kind), before);
    // The string form of the signal allows the choice at run time. The signatures must match the
    // class exactly: a spy on an unknown signal counts 0, which would let the rows that expect no
    // signal pass.
    const char* signal = kind == "unit"        ? SIGNAL(updateRecentOpenUnitRepositoryMenu())
                         : kind == "statistic" ? SIGNAL(updateRecentOpenStatisticRepositoryMenu())
                                               : SIGNAL(updateRecentOpenRepositoryMenu());
    QSignalSpy spy(w.get(), signal);
    w->addRecent(kind, added);
    QCOMPARE(spy.count(), rewritten ? 1 : 0);
    QCOMPARE(readList(arrayKey(kind)), after.isEmpty() ? before : after);
    std::unique_ptr<QSettings> s(store());
    const QString folder = s->value("ORVANEKalderFilesPaths/user/" + folderKey(kind)).toString();
    // The folder is the path without its file name, so /r/A.mrp gives /r. It is expected even in
    // the row where the list is not rewritten; with the empty path the key stays absent and reads
    // as an empty string.
    QCOMPARE(folder, added.isEmpty() ? QString() : QString("/r"));
    if (rewritten) {
        // The submenu follows the list.
        QVERIFY(w->recentMenu(kind)->isEnabled());
        QCOMPARE(shownTexts(w->recentActs(kind)), after.mid(0, 5));
    }
}

void TestMainWindow::recentListFallsBackToDefault()
{
    auto w = newWindow();
    writeList("default", "RecentOpenRepositoryFiles", {"/d/one.mrp", "/d/two.mrp"});
    // The empty argument requests the search through both subgroups. The result is true when a
    // list was found, and the call also refreshes the menu entries compared below.
    QVERIFY(w->getRecentOpenRepositoryFiles(QString()));
    QCOMPARE(shownTexts(w->recentActs("model")), QStringList({"/d/one.mrp", "/d/two.mrp"}));
    // Once "user" holds an entry, "default" is not looked at.
    writeList("user", "RecentOpenRepositoryFiles", {"/u/mine.mrp"});
    QVERIFY(w->getRecentOpenRepositoryFiles(QString()));
    QCOMPARE(shownTexts(w->recentActs("model")), QStringList({"/u/mine.mrp"}));
    // An empty "user" list falls back again.
    writeList("user", "RecentOpenRepositoryFiles", {});
    QVERIFY(w->getRecentOpenRepositoryFiles(QString()));
    QCOMPARE(shownTexts(w->recentActs("model")), QStringList({"/d/one.mrp", "/d/two.mrp"}));
    // A subgroup asked for by name that does not exist leaves the entries as they are.
    QVERIFY(!w->getRecentOpenRepositoryFiles("nosuchgroup"));
    QCOMPARE(shownTexts(w->recentActs("model")), QStringList({"/d/one.mrp", "/d/two.mrp"}));
}

void TestMainWindow::lastFolderFallbacks()
{
    auto w = newWindow();
    const QString repositories = fromStdString(w->initialDirectory());
    QVERIFY(!repositories.isEmpty());
    // No last folder is stored yet, so each kind ends at the last step of the search, the initial
    // directory.
    for (const QString& kind : QStringList({"model", "unit", "statistic"}))
        QCOMPARE(w->lastFolder(kind), repositories);
    std::unique_ptr<QSettings> s(store());
    s->setValue("ORVANEKalderFilesPaths/default/lastUnitRepositoryPath", "/from/default");
    s->sync();
    QCOMPARE(w->lastFolder("unit"), QString("/from/default"));
    s->setValue("ORVANEKalderFilesPaths/user/lastUnitRepositoryPath", "/from/user");
    s->sync();
    QCOMPARE(w->lastFolder("unit"), QString("/from/user"));
    // Naming a subgroup switches the search off: "default" is returned although "user" now has a
    // value, and an unknown name gives an empty string instead of the initial directory.
    QCOMPARE(w->getRecentOpenUnitRepositoryPath("default"), QString("/from/default"));
    QCOMPARE(w->getRecentOpenUnitRepositoryPath("nosuchgroup"), QString());
    // Each kind has its own folder.
    QCOMPARE(w->lastFolder("model"), repositories);
    w->addRecent("statistic", "/s/x.srp");
    QCOMPARE(w->lastFolder("statistic"), QString("/s"));
    QCOMPARE(w->lastFolder("model"), repositories);
}

void TestMainWindow::recentFileThatIsGone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("model") << "model" << "<html>The file <i>%1</i> could not be found.</html>";
    QTest::newRow("unit") << "unit" << "<html>The unit repository file <i>%1</i> could not be found.</html>";
    // The two spaces after "The" belong to the text the window shows, and the comparison is exact.
    QTest::newRow("statistic") << "statistic"
                               << "<html>The  statistic repository file <i>%1</i> could not be found.</html>";
}

void TestMainWindow::recentFileThatIsGone()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.rep");
    QVERIFY(writeWholeFile(kept, "x"));
    // This file is never created. The markup in its name checks that the message escapes the path;
    // unescaped, it would turn part of the name bold inside the HTML text.
    const QString gone = dir.filePath("<b>gone</b>.rep");
    auto w = newWindow();
    // The order of the two calls puts the missing file in front, so it is the action at index 0
    // that is opened below.
    w->addRecent(kind, kept);
    w->addRecent(kind, gone);
    QCOMPARE(shownTexts(w->recentActs(kind)), QStringList({gone, kept}));
    CLModalAnswerer answerer;
    w->openRecent(kind, w->recentActs(kind)[0]);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("warning"));
    QCOMPARE(answerer.seen().first().Text, message.arg(gone.toHtmlEscaped()));
    // Opening a missing file removes its entry from the store and from the menu, and leaves the
    // other entry in place.
    QCOMPARE(readList(arrayKey(kind)), QStringList({kept}));
    QCOMPARE(shownTexts(w->recentActs(kind)), QStringList({kept}));
    // A folder in the place of the file is no file either.
    QVERIFY(QDir(dir.path()).mkdir("afolder"));
    w->addRecent(kind, dir.filePath("afolder"));
    // Forgets the first warning, so that the count of 1 below belongs to the folder alone.
    answerer.clear();
    w->openRecent(kind, w->recentActs(kind)[0]);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(readList(arrayKey(kind)), QStringList({kept}));
}

void TestMainWindow::recentFileThatCannotBeRead()
{
    // Root can read a file whatever its permission bits say, so the refusal tested here would not
    // occur.
    if (geteuid() == 0)
        QSKIP("permission bits do not stop root from reading");
    QTemporaryDir dir;
    const QString locked = dir.filePath("locked.mrp");
    QVERIFY(writeWholeFile(locked, "x"));
    // Leaves the owner with write permission alone, so the file exists but cannot be opened for
    // reading.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    auto w = newWindow();
    w->addRecent("model", locked);
    CLModalAnswerer answerer;
    w->openRecent("model", w->recentActs("model")[0]);
    QCOMPARE(answerer.texts(), QStringList({"<html>You do not have the right to read this file.</html>"}));
    // Unlike a missing file, an unreadable one stays in the list.
    QCOMPARE(readList("RecentOpenRepositoryFiles"), QStringList({locked}));
}

void TestMainWindow::recentFileThatExistsIsOpened()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("there.mrp");
    QVERIFY(writeWholeFile(file, "x"));
    auto w = newWindow();
    w->addRecent("model", file);
    CLModalAnswerer answerer;
    // The entry reaches the opener, which refuses the file's content and names the file.
    w->openRecent("model", w->recentActs("model")[0]);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().Kind, QString("critical"));
    // Compares just the beginning of the message, up to the file's name and the refusal. The
    // reason that follows is left open.
    QVERIFY2(answerer.seen().first().Text.startsWith(QString("<html><i>%1</i> cannot be read.").arg(file)),
             qPrintable(answerer.seen().first().Text));
    // A failed opening does not remove the entry, since the file itself exists.
    QCOMPARE(readList("RecentOpenRepositoryFiles"), QStringList({file}));
}

// In an action's text a single ampersand marks the keyboard mnemonic and is not shown, so it is
// doubled for display. The real path is kept in data() unchanged, and that is the form used for
// finding the file.
void TestMainWindow::pathWithAmpersandInMenu()
{
    auto w = newWindow();
    w->addRecent("model", "/r/Tom & Jerry.mrp");
    QAction* act = w->recentActs("model")[0];
    QCOMPARE(act->text(), QString("/r/Tom && Jerry.mrp"));
    QCOMPARE(act->data().toString(), QString("/r/Tom & Jerry.mrp"));
}

void TestMainWindow::arrangementSurvivesRestart_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("tabbed");
    QTest::addColumn<bool>("tile");
    QTest::addColumn<bool>("cascade");
    // Tiling is already the default, but choosing it must still write it to "user". The key would
    // otherwise be absent there and read as false.
    QTest::newRow("tile") << "WindowTileAct" << true << true << false;
    QTest::newRow("cascade") << "WindowCascadeAct" << true << false << true;
    QTest::newRow("do not order, untabbed") << "WindowUnorderedAct" << false << false << false;
    QTest::newRow("tile, untabbed") << "WindowTileAct" << false << true << false;
}

// The inner block stands for the first session: its window is destroyed at the closing brace,
// before the second window is built from what was stored.
void TestMainWindow::arrangementSurvivesRestart()
{
    QFETCH(QString, choice);
    QFETCH(bool, tabbed);
    QFETCH(bool, tile);
    QFETCH(bool, cascade);
    {
        auto w = newWindow();
        w->findChild<QAction*>(choice)->trigger();
        QAction* tabbedAct = w->findChild<QAction*>("WindowTabbedViewAct");
        // Triggering toggles the action, so it is done just when the state differs. A fresh window
        // starts tabbed, so the two rows that want tabs skip this.
        if (tabbedAct->isChecked() != tabbed)
            tabbedAct->trigger();
        QCOMPARE(w->area()->viewMode(), tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
        std::unique_ptr<QSettings> s(store());
        s->beginGroup("ORVANEKalderMiscSettings/user");
        QCOMPARE(s->value("TileWidows").toBool(), tile);
        QCOMPARE(s->value("CascadeWidows").toBool(), cascade);
        QCOMPARE(s->value("TabbedViewWidows").toBool(), tabbed);
    }
    auto w = newWindow();
    QCOMPARE(w->findChild<QAction*>("WindowTileAct")->isChecked(), tile);
    QCOMPARE(w->findChild<QAction*>("WindowCascadeAct")->isChecked(), cascade);
    // The unordered choice is recognised by tile and cascade both being false. The row with
    // WindowUnorderedAct stores false for both and gets this action checked after the restart.
    QCOMPARE(w->findChild<QAction*>("WindowUnorderedAct")->isChecked(), !tile && !cascade);
    QCOMPARE(w->findChild<QAction*>("WindowTabbedViewAct")->isChecked(), tabbed);
    QCOMPARE(w->area()->viewMode(), tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
}

void TestMainWindow::tabbedViewOffWithoutArrangementReturns()
{
    {
        auto w = newWindow();
        // Changes the view mode without choosing an arrangement. In arrangementSurvivesRestart()
        // an arrangement is triggered first, and there the untabbed view survives.
        w->findChild<QAction*>("WindowTabbedViewAct")->trigger();
        QCOMPARE(w->area()->viewMode(), QMdiArea::SubWindowView);
    }
    // "user" lacks the tile and cascade keys, so the defaults are applied over it.
    auto w = newWindow();
    QVERIFY(w->findChild<QAction*>("WindowTabbedViewAct")->isChecked());
    QVERIFY(w->findChild<QAction*>("WindowTileAct")->isChecked());
    QCOMPARE(w->area()->viewMode(), QMdiArea::TabbedView);
}

void TestMainWindow::introductoryWindowSwitch()
{
    auto w = newWindow();
    // Starts as true so that a call which leaves the variable untouched is noticed.
    bool doNotShow = true;
    w->getMiscellaneousOptionFromSettings(&doNotShow);
    QVERIFY(!doNotShow);
    // The default subgroup's key is never read.
    std::unique_ptr<QSettings> s(store());
    s->setValue("ORVANEKalderMiscSettings/default/DoNotShowFirstUserWindow", true);
    // Both spellings are stored under "default", so the result below does not depend on which of
    // the two names might be looked up there.
    s->setValue("ORVANEKalderMiscSettings/default/DoNotShowTheFirstUserWindow", true);
    s->sync();
    w->getMiscellaneousOptionFromSettings(&doNotShow);
    QVERIFY(!doNotShow);
    // Writes the key with "The" in its name to "user". From here on the getter reports true.
    w->setMiscellaneousOptionFromSettings(true);
    QCOMPARE(s->value("ORVANEKalderMiscSettings/user/DoNotShowTheFirstUserWindow").toBool(), true);
    w->getMiscellaneousOptionFromSettings(&doNotShow);
    QVERIFY(doNotShow);
}

// The model type form and the dock need more than the toolkit's first size of two thirds.
void TestMainWindow::startsOnMostOfTheScreen()
{
    auto w = newWindow();
    w->show();
    // The position and size of the window frame are settled by the window system, so they are
    // measured after the window has appeared on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                       .arg(frame.width()).arg(frame.height())));
    // Multiplying before dividing keeps the integer arithmetic meaningful: for a width of 1920 the
    // limit is 1920 * 85 / 100 = 1632, while 85 / 100 alone would be 0.
    QVERIFY(frame.width() >= available.width() * 85 / 100);
    QVERIFY(frame.height() >= available.height() * 85 / 100);
    // Centred up to the window frame, which is not known before the window is shown.
    QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 10);
    // Ten pixels of slack in each direction allow for rounding and for a frame that is not equally
    // thick on all sides.
    QVERIFY(qAbs(frame.center().y() - available.center().y()) <= 10);
}

void TestMainWindow::statusBar()
{
    auto w = newWindow();
    QCOMPARE(w->statusBar()->currentMessage(), QString("Ready"));
    QLabel* label = w->formatLabel();
    const QList<QCheckBox*> boxes = w->formatBoxes();
    QVERIFY(label);
    QCOMPARE(label->parentWidget(), static_cast<QWidget*>(w->statusBar()));
    QStringList texts;
    for (QCheckBox* box : boxes) {
        QVERIFY(box);
        texts << box->text();
        QVERIFY(!box->isEnabled());
        // Right to left puts the text to the left of its box.
        QCOMPARE(box->layoutDirection(), Qt::RightToLeft);
        // isHidden() is used because the window itself is not shown here. isVisible() would be
        // false for every child and could not tell a hidden indicator from one that is ready to
        // appear.
        QVERIFY(box->isHidden());
        QVERIFY(box->toolTip().startsWith("<html>It is checked when"));
    }
    QCOMPARE(texts, QStringList({"TSep", "Prec", "AF", "ASI"}));
    QVERIFY(label->isHidden());
    QVERIFY(label->toolTip().startsWith("<html>Number format: SCIentific, FIXed, ENGineering."));

    // The two arguments work in opposite directions: false as the first shows the indicators,
    // while the second must be true for the SI prefix box to appear as well. With false, false the
    // label and the "AF" box show and "ASI" stays hidden.
    w->setHiddenDoubleFormatLabels(false, false);
    QVERIFY(!label->isHidden());
    QVERIFY(!boxes[2]->isHidden());
    QVERIFY(boxes[3]->isHidden());
    w->setHiddenDoubleFormatLabels(false, true);
    QVERIFY(!boxes[3]->isHidden());
    // Losing the focus, or a widget that is no number editor, hides every indicator.
    w->onDoubleSpinboxFormatUpdated(nullptr);
    QVERIFY(label->isHidden());
    QVERIFY(boxes[3]->isHidden());
    // Shows the indicators again, since otherwise the next check would find them hidden from the
    // call before and prove nothing.
    w->setHiddenDoubleFormatLabels(false, true);
    QLabel other;
    w->onDoubleSpinboxFormatUpdated(&other);
    QVERIFY(label->isHidden());
    QVERIFY(boxes[0]->isHidden());
    // The description reports Known as false for a foreign widget and for a null pointer alike, so
    // callers can pass whatever has the focus.
    QVERIFY(!describeNumberFormat(&other).Known);
    QVERIFY(!describeNumberFormat(nullptr).Known);
}

// Covers the three known codes and the values just outside them, 0 and 4, which give an empty
// text.
void TestMainWindow::numberFormatTexts()
{
    QCOMPARE(numberFormatText(1), QString("SCI"));
    QCOMPARE(numberFormatText(2), QString("ENG"));
    QCOMPARE(numberFormatText(3), QString("FIX"));
    QCOMPARE(numberFormatText(0), QString());
    QCOMPARE(numberFormatText(4), QString());
}

int main(int argc, char** argv)
{
    // Created first and so destroyed last: it is in place before the application object and the
    // first window exist, and stays until both are gone.
    CLTestSettings settings;
    QApplication app(argc, argv);
    TestMainWindow test;
    // Returns the number of failed tests, so the process ends with 0 when all of them pass.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow.moc"
