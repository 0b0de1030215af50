// What the main window keeps between runs: recent files, last folders, the introductory window
// switch and the arrangement of the subwindows.
#include "KalderMainWindow.h"

#include "FilePathAuxiliaryFunctions.h"
#include "stringConstants.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <QVector>

using namespace QOrvaneNamespace;

namespace {

// Works on a per-user INI store in which every value sits under a topic group and then under
// "user" or "default". Opening or changing something writes to "user", generateDefaultSettings
// fills "default", and the list and folder getters try "user" first when they are called with an
// empty group. A successful add to a recent list emits a signal for rebuilding the menu; the menu
// actions carry the paths that openRecentAux later reads back. The arrangement is stored from the
// check marks of the window actions, so the marks have to be set before the store is written.
const QString FilesPathsGroup = QStringLiteral("ORVANEKalderFilesPaths");
const QString MiscSettingsGroup = QStringLiteral("ORVANEKalderMiscSettings");
const QString UserGroup = QStringLiteral("user");
const QString DefaultGroup = QStringLiteral("default");
// Key of one path inside a recent-file array. With the groups around it, the first entry of a list
// is ORVANEKalderFilesPaths/user/RecentOpenRepositoryFiles/1/repository.
const QString RecentEntryKey = QStringLiteral("repository");
const QString RecentRepositoriesKey = QStringLiteral("RecentOpenRepositoryFiles");
const QString RecentUnitRepositoriesKey = QStringLiteral("RecentOpenUnitRepositoryFiles");
const QString RecentStatisticRepositoriesKey = QStringLiteral("RecentOpenStatisticRepositoryFiles");
const QString LastRepositoryPathKey = QStringLiteral("lastRepositoryPath");
const QString LastUnitRepositoryPathKey = QStringLiteral("lastUnitRepositoryPath");
const QString LastStatisticRepositoryPathKey = QStringLiteral("lastStatisticRepositoryPath");
// The window keys are spelt as the stores of earlier versions have them.
const QString TileKey = QStringLiteral("TileWidows");
const QString CascadeKey = QStringLiteral("CascadeWidows");
const QString TabbedViewKey = QStringLiteral("TabbedViewWidows");
const QString DoNotShowFirstUserWindowKey = QStringLiteral("DoNotShowTheFirstUserWindow");
const QString DefaultDoNotShowFirstUserWindowKey = QStringLiteral("DoNotShowFirstUserWindow");

// The caller owns the returned object and has to delete it on every path; deleting it also writes
// out changes that are still pending.
QSettings* openStore()
{
    return new QSettings(QSettings::IniFormat, QSettings::UserScope, SettingsDirectoryName, SettingsKalderApplName);
}

// Reads relative to the group that is open in settings, so the caller must have entered the topic
// and user or default groups. A missing array has size 0 and gives an empty list, which is why
// callers that must tell missing from empty look at childGroups first.
QStringList readRecentList(QSettings& settings, const QString& key)
{
    QStringList files;
    const int n = settings.beginReadArray(key);
    for (int i = 0; i < n; ++i) {
        // The index counts from 0 here, although QSettings numbers the stored entries from 1.
        settings.setArrayIndex(i);
        files.append(settings.value(RecentEntryKey).toString());
    }
    settings.endArray();
    return files;
}

// Replaces the whole array under the currently open group; the order of files becomes the order in
// the menu.
void writeRecentList(QSettings& settings, const QString& key, const QStringList& files)
{
    // Old entries beyond the new size must not linger in the store.
    settings.remove(key);
    // Passing the size writes a size entry even for an empty list. The array then still shows up
    // in childGroups, so readers find a list without entries rather than no list.
    settings.beginWriteArray(key, files.size());
    for (int i = 0; i < files.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(RecentEntryKey, files.at(i));
    }
    settings.endArray();
}

// Paths may hold '&', which a menu would take for a mnemonic.
QString menuText(const QString& path)
{
    QString text = path;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// Writes the fallback values and leaves the "user" group alone, so running it again does not undo
// what the user has chosen.
void CLKalderMainWindow::generateDefaultSettings()
{
    QSettings* settings = openStore();
    settings->beginGroup(FilesPathsGroup);
    settings->beginGroup(DefaultGroup);
    // Stores an empty list on purpose: a lookup in "default" then counts as found and clears the
    // menu actions.
    writeRecentList(*settings, RecentRepositoriesKey, QStringList());
    settings->endGroup();
    settings->endGroup();
    settings->beginGroup(MiscSettingsGroup);
    settings->beginGroup(DefaultGroup);
    settings->setValue(DefaultDoNotShowFirstUserWindowKey, false);
    settings->setValue(CascadeKey, false);
    settings->setValue(TileKey, true);
    settings->setValue(TabbedViewKey, true);
    settings->endGroup();
    settings->endGroup();
    settings->sync();
    delete settings;
}

// Recent-file lists

bool CLKalderMainWindow::getRecentOpenRepositoryFiles(QString group)
{
    return getRecentOpenRepositoryFilesAux(RecentRepositoriesKey, RecentRepositoryFilesAct, group);
}

bool CLKalderMainWindow::getRecentOpenUnitRepositoryFiles(QString group)
{
    return getRecentOpenRepositoryFilesAux(RecentUnitRepositoriesKey, RecentUnitRepositoryFilesAct, group);
}

bool CLKalderMainWindow::getRecentOpenStatisticRepositoryFiles(QString group)
{
    return getRecentOpenRepositoryFilesAux(RecentStatisticRepositoriesKey, RecentStatisticRepositoryFilesAct, group);
}

// Loads one list into its menu actions and answers whether the list has entries. RecFileActs must
// point to at least MaxRecentFiles valid actions, because each of them is written without a null
// check.
bool CLKalderMainWindow::getRecentOpenRepositoryFilesAux(const QString& SettKey, QAction** RecFileActs, QString group)
{
    // An empty group means "user" first, then "default". The recursion goes one level deep, since
    // both names passed on are not empty. A user list that exists but is empty also leads on to
    // "default".
    if (group.isEmpty()) {
        if (getRecentOpenRepositoryFilesAux(SettKey, RecFileActs, UserGroup))
            return true;
        return getRecentOpenRepositoryFilesAux(SettKey, RecFileActs, DefaultGroup);
    }
    if (!RecFileActs)
        return false;
    QSettings* settings = openStore();
    settings->beginGroup(FilesPathsGroup);
    bool found = false;
    QStringList files;
    if (settings->childGroups().contains(group)) {
        settings->beginGroup(group);
        // QSettings arrays are stored as groups, so the list's key is looked up among the child
        // groups.
        if (settings->childGroups().contains(SettKey)) {
            found = true;
            files = readRecentList(*settings, SettKey);
        }
        settings->endGroup();
    }
    settings->endGroup();
    delete settings;
    // Without a stored list the actions keep their former texts and data; a list that is found but
    // empty goes on and clears them.
    if (!found)
        return false;
    // Runs over the actions, not the files: surplus actions are blanked and hidden, and stored
    // paths beyond MaxRecentFiles are ignored. With two files, actions 0 and 1 are shown and the
    // rest disappear.
    for (long i = 0; i < MaxRecentFiles; ++i) {
        QAction* act = RecFileActs[i];
        const bool used = i < files.size();
        act->setText(used ? menuText(files.at(static_cast<int>(i))) : QString());
        // The data holds the plain path, without the doubled '&' of the text, because
        // openRecentAux opens the file from it.
        act->setData(used ? files.at(static_cast<int>(i)) : QString());
        act->setEnabled(used);
        act->setVisible(used);
    }
    return !files.isEmpty();
}

// The member pointer selects which of the three lists is loaded, so the menus share one procedure.
void CLKalderMainWindow::recreateRecentMenuAux(QMenu* menu, bool (CLKalderMainWindow::*load)(QString))
{
    if (!menu)
        return;
    // Stays disabled unless the load reports at least one entry, so an empty submenu cannot be
    // opened.
    menu->setEnabled(false);
    if ((this->*load)(QString()))
        menu->setEnabled(true);
}

void CLKalderMainWindow::recreateOpenRepositoryMenu()
{
    recreateRecentMenuAux(RecentFileOpenMenu, &CLKalderMainWindow::getRecentOpenRepositoryFiles);
}

void CLKalderMainWindow::recreateOpenUnitRepositoryMenu()
{
    recreateRecentMenuAux(RecentUnitRepositoryFileOpenMenu, &CLKalderMainWindow::getRecentOpenUnitRepositoryFiles);
}

void CLKalderMainWindow::recreateOpenStatisticRepositoryMenu()
{
    recreateRecentMenuAux(RecentStatisticRepositoryFileOpenMenu,
                          &CLKalderMainWindow::getRecentOpenStatisticRepositoryFiles);
}

void CLKalderMainWindow::addToRecentOpenRepositoryFiles(QString FilePath)
{
    if (addToRecentOpenRepositoryFilesaux(LastRepositoryPathKey, RecentRepositoriesKey, FilePath))
        Q_EMIT updateRecentOpenRepositoryMenu();
}

void CLKalderMainWindow::addToRecentOpenUnitRepositoryFiles(QString FilePath)
{
    if (addToRecentOpenRepositoryFilesaux(LastUnitRepositoryPathKey, RecentUnitRepositoriesKey, FilePath))
        Q_EMIT updateRecentOpenUnitRepositoryMenu();
}

void CLKalderMainWindow::addToRecentOpenStatisticRepositoryFiles(QString FilePath)
{
    if (addToRecentOpenRepositoryFilesaux(LastStatisticRepositoryPathKey, RecentStatisticRepositoriesKey, FilePath))
        Q_EMIT updateRecentOpenStatisticRepositoryMenu();
}

// Records the file's folder and puts the file at the head of the user list. The result tells
// whether the list was rewritten, and the callers emit their menu signal only then.
bool CLKalderMainWindow::addToRecentOpenRepositoryFilesaux(const QString& SettPathKey, const QString& SettRecFilesKey,
                                                           QString FilePath)
{
    if (FilePath.isEmpty())
        return false;
    QSettings* settings = openStore();
    settings->beginGroup(FilesPathsGroup);
    settings->beginGroup(UserGroup);
    // The folder is stored even if the file already heads the list and the result is false.
    settings->setValue(SettPathKey, QFileInfo(FilePath).absolutePath());

    // The file moves to the front; the entries before it move down one place, those after it stay.
    QVector<QString> entries(static_cast<int>(MaxRecentFiles));
    // found means the path is in the list; shift means it was found behind the first place and has
    // been taken out of entries.
    bool found = false;
    bool shift = false;
    int n = 0;
    if (settings->childGroups().contains(SettRecFilesKey)) {
        const QStringList stored = readRecentList(*settings, SettRecFilesKey);
        n = stored.size();
        for (int i = 0; i < n && i < MaxRecentFiles; ++i) {
            // Once the file has been met, later entries are copied one place lower and overwrite
            // it. For stored A, B, C and file B, entries becomes A, C and n drops from 3 to 2.
            const int j = shift ? i - 1 : i;
            entries[j] = stored.at(i);
            // The comparison is an exact string match, so two spellings of the same path count as
            // two files.
            if (entries[j] == FilePath) {
                found = true;
                if (j > 0)
                    shift = true;
            }
        }
    }
    if (shift)
        --n;
    bool rewritten = false;
    // A file already in first place needs no rewrite; a new file or one from further down does.
    if (!found || shift) {
        // One place is for the file itself, the others for the n remaining entries. In a full list
        // a new file makes n + 1 exceed MaxRecentFiles, and the last entry drops out.
        const int count = static_cast<int>(qMin<long>(n + 1, MaxRecentFiles));
        QStringList files;
        files.append(FilePath);
        // entries has no place for the new file, hence the offset: with A, C left and B at the
        // front, the written list is B, A, C.
        for (int i = 1; i < count; ++i)
            files.append(entries[i - 1]);
        writeRecentList(*settings, SettRecFilesKey, files);
        rewritten = true;
    }
    settings->endGroup();
    settings->endGroup();
    settings->sync();
    delete settings;
    return rewritten;
}

// Takes every exact match out of the "user" list and rewrites it only if something was removed.
// The result lets openRecentAux leave out the menu signal when nothing changed.
bool CLKalderMainWindow::removeFromRecentOpenRepositoryFilesAux(const QString& SettRecFilesKey,
                                                                const QString& FilePath)
{
    QSettings* settings = openStore();
    settings->beginGroup(FilesPathsGroup);
    settings->beginGroup(UserGroup);
    bool changed = false;
    if (settings->childGroups().contains(SettRecFilesKey)) {
        QStringList files = readRecentList(*settings, SettRecFilesKey);
        changed = files.removeAll(FilePath) > 0;
        if (changed)
            writeRecentList(*settings, SettRecFilesKey, files);
    }
    settings->endGroup();
    settings->endGroup();
    settings->sync();
    delete settings;
    return changed;
}

// Last folders

QString CLKalderMainWindow::getRecentOpenRepositoryPath(QString group) const
{
    return getRecentOpenRepPathAux(LastRepositoryPathKey, group);
}

QString CLKalderMainWindow::getRecentOpenUnitRepositoryPath(QString group) const
{
    return getRecentOpenRepPathAux(LastUnitRepositoryPathKey, group);
}

QString CLKalderMainWindow::getRecentOpenStatisticRepositoryPath(QString group) const
{
    return getRecentOpenRepPathAux(LastStatisticRepositoryPathKey, group);
}

// For an empty group the search goes from "user" to "default" and ends at InitialDirectory. With a
// named group there is no such fallback, and the result is empty if nothing is stored.
QString CLKalderMainWindow::getRecentOpenRepPathAux(const QString& SettKey, QString group) const
{
    if (group.isEmpty()) {
        QString path = getRecentOpenRepPathAux(SettKey, UserGroup);
        if (path.isEmpty())
            path = getRecentOpenRepPathAux(SettKey, DefaultGroup);
        if (path.isEmpty())
            path = fromStdString(InitialDirectory);
        return path;
    }
    QSettings* settings = openStore();
    settings->beginGroup(FilesPathsGroup);
    settings->beginGroup(group);
    const QString path = settings->value(SettKey).toString();
    settings->endGroup();
    settings->endGroup();
    delete settings;
    return path;
}

// Opening a recent file

void CLKalderMainWindow::openRecentAux(QAction* thisOne, const QString& notFoundText, const QString& SettRecFilesKey,
                                       void (CLKalderMainWindow::*opener)(QString),
                                       void (CLKalderMainWindow::*changed)())
{
    if (!thisOne)
        return;
    // Unused actions carry an empty path and end here without a message.
    const QString path = thisOne->data().toString();
    if (path.isEmpty())
        return;
    const QString title = tr("%1").arg(QApplication::applicationName());
    const QFileInfo info(path);
    // isFile is also false for a folder, so an entry that now names a folder is treated like a
    // missing file.
    if (!info.isFile()) {
        // The message is HTML, so characters such as '<' or '&' in the path are escaped to appear
        // literally.
        QMessageBox::warning(this, title, notFoundText.arg(path.toHtmlEscaped()), QMessageBox::Ok);
        // A file that is gone has no place in the list any more.
        if (removeFromRecentOpenRepositoryFilesAux(SettRecFilesKey, path))
            Q_EMIT(this->*changed)();
        return;
    }
    if (!isFileReadable(this, path))
        return;
    (this->*opener)(path);
}

void CLKalderMainWindow::openRecentFile(QAction* thisOne)
{
    openRecentAux(thisOne, tr("<html>The file <i>%1</i> could not be found.</html>"), RecentRepositoriesKey,
                  &CLKalderMainWindow::fModelTypeRepositoryOpen, &CLKalderMainWindow::updateRecentOpenRepositoryMenu);
}

void CLKalderMainWindow::openRecentUnitRepositoryFile(QAction* thisOne)
{
    openRecentAux(thisOne, tr("<html>The unit repository file <i>%1</i> could not be found.</html>"),
                  RecentUnitRepositoriesKey, &CLKalderMainWindow::fUnitRepositoryOpen,
                  &CLKalderMainWindow::updateRecentOpenUnitRepositoryMenu);
}

void CLKalderMainWindow::openRecentStatisticRepositoryFile(QAction* thisOne)
{
    openRecentAux(thisOne, tr("<html>The  statistic repository file <i>%1</i> could not be found.</html>"),
                  RecentStatisticRepositoriesKey, &CLKalderMainWindow::fStatisticRepositoryOpen,
                  &CLKalderMainWindow::updateRecentOpenStatisticRepositoryMenu);
}

// Introductory window switch

void CLKalderMainWindow::getMiscellaneousOptionFromSettings(bool* b)
{
    bool check = true;
    getMiscellaneousOptionFromSettingsAux(UserGroup, b, &check);
    getMiscellaneousOptionFromSettingsAux(DefaultGroup, b, &check);
}

void CLKalderMainWindow::getMiscellaneousOptionFromSettingsAux(QString group, bool* DoNotShowTheFirstUserWindow,
                                                               bool* check)
{
    if (!*check)
        return;
    QSettings* settings = openStore();
    settings->beginGroup(MiscSettingsGroup);
    settings->beginGroup(group);
    *DoNotShowTheFirstUserWindow = settings->value(DoNotShowFirstUserWindowKey, false).toBool();
    *check = false;
    settings->endGroup();
    settings->endGroup();
    delete settings;
}

// Stores the choice under "user", with the same key that getMiscellaneousOptionFromSettingsAux
// reads.
void CLKalderMainWindow::setMiscellaneousOptionFromSettings(bool b)
{
    QSettings* settings = openStore();
    settings->beginGroup(MiscSettingsGroup);
    settings->beginGroup(UserGroup);
    settings->setValue(DoNotShowFirstUserWindowKey, b);
    settings->endGroup();
    settings->endGroup();
    settings->sync();
    delete settings;
}

// Window arrangement

void CLKalderMainWindow::getTileOrCascadeOptionFromSettings(bool* check)
{
    getTileOrCascadeOptionFromSettingsAux(UserGroup, check);
    getTileOrCascadeOptionFromSettingsAux(DefaultGroup, check);
}

void CLKalderMainWindow::getTileOrCascadeOptionFromSettingsAux(QString group, bool* check)
{
    if (!*check)
        return;
    QSettings* settings = openStore();
    settings->beginGroup(MiscSettingsGroup);
    settings->beginGroup(group);
    const bool cascade = settings->value(CascadeKey, false).toBool();
    const bool tile = settings->value(TileKey, false).toBool();
    const bool tabbed = settings->value(TabbedViewKey, false).toBool();
    // A missing key reads as false, just like a stored false, so presence has to be asked for
    // separately.
    const bool complete = settings->contains(CascadeKey) && settings->contains(TileKey) &&
                          settings->contains(TabbedViewKey);
    settings->endGroup();
    settings->endGroup();
    // Closed before tabbedViewWindows opens a store object of its own and writes to it.
    delete settings;
    // Only the check marks are set: nothing is rearranged at start.
    WindowCascadeAct->setChecked(cascade);
    WindowTileAct->setChecked(tile);
    WindowTabbedViewAct->setChecked(tabbed);
    // Beyond the mark, this switches the view mode of the area and stores the value under "user",
    // even when it was read from "default".
    tabbedViewWindows(tabbed);
    *check = !complete;
    WindowUnorderedAct->setChecked(!cascade && !tile);
}

// Keeps the three marks consistent: with neither tile nor cascade, the unordered mark is set.
void CLKalderMainWindow::setWindowArrangementChecks(bool tile, bool cascade)
{
    WindowTileAct->setChecked(tile);
    WindowCascadeAct->setChecked(cascade);
    WindowUnorderedAct->setChecked(!tile && !cascade);
}

// Reads the marks rather than taking arguments, so setWindowArrangementChecks has to run first.
// Unordered has no key of its own and is stored as tile and cascade both false.
void CLKalderMainWindow::storeWindowArrangement()
{
    QSettings* settings = openStore();
    settings->beginGroup(MiscSettingsGroup);
    settings->beginGroup(UserGroup);
    settings->setValue(TileKey, WindowTileAct->isChecked());
    settings->setValue(CascadeKey, WindowCascadeAct->isChecked());
    settings->endGroup();
    settings->endGroup();
    settings->sync();
    delete settings;
}

void CLKalderMainWindow::tileWindows()
{
    setWindowArrangementChecks(true, false);
    if (MdiArea)
        MdiArea->tileSubWindows();
    storeWindowArrangement();
}

void CLKalderMainWindow::cascadeWindows()
{
    setWindowArrangementChecks(false, true);
    if (MdiArea)
        MdiArea->cascadeSubWindows();
    storeWindowArrangement();
}

// Leaves the subwindows where they are; just the marks and the stored values change.
void CLKalderMainWindow::unorderedWindows()
{
    setWindowArrangementChecks(false, false);
    storeWindowArrangement();
}

// Tabbed view is independent of tile and cascade and leaves their marks alone. The value is stored
// even if there is no MdiArea to switch.
void CLKalderMainWindow::tabbedViewWindows(bool on)
{
    QSettings* settings = openStore();
    settings->beginGroup(MiscSettingsGroup);
    settings->beginGroup(UserGroup);
    settings->setValue(TabbedViewKey, on);
    settings->endGroup();
    settings->endGroup();
    settings->sync();
    delete settings;
    if (MdiArea)
        MdiArea->setViewMode(on ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
}

// Each subwindow gets a close event and may refuse it, so some can still be open afterwards.
void CLKalderMainWindow::closeAllWindows()
{
    if (MdiArea)
        MdiArea->closeAllSubWindows();
}
