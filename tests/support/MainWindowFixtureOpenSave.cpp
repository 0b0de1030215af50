/*
 * Gives tests a main window whose repository files can be overwritten without touching the source
 * tree. The constructor copies the samples first, then points InitialDirectory at the copy and
 * loads the inventory from there, so paths built on folder() stay inside the temporary folder.
 * recentFiles reads the user-scope settings instead and needs no window.
 */
#include "MainWindowFixtureOpenSave.h"

#include "ModelKalderForm.h"
#include "RepositoryInventory.h"
#include "stringConstants.h"

#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <boost/nowide/fstream.hpp>

using namespace QOrvaneNamespace;

bool copyFolder(const QString& from, const QString& to)
{
    // QFile::copy creates no folders, so the top one must exist before the files directly below
    // `from` are copied.
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(source, target)) {
            // QFile::copy refuses to overwrite, so a file already at the target ends the run with
            // false; what was copied before stays.
            return false;
        }
    }
    return true;
}

QStringList recentFiles(const QString& key)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, SettingsDirectoryName, SettingsKalderApplName);
    s.beginGroup("ORVANEKalderFilesPaths/user");
    QStringList files;
    // A key that was never written gives 0, hence an empty list.
    const int n = s.beginReadArray(key);
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        files << s.value("repository").toString();
    }
    s.endArray();
    return files;
}

CLOpenSaveWindow::CLOpenSaveWindow()
{
    // A first start shows the introductory window; the tests here count their own forms.
    closeAllForms();
    copyFolder(QString(ORVANE_SOURCE_DIR) + "/Repositories", Dir.path() + "/Repositories");
    InitialDirectory = toUtf8StdString(folder());
    delete Inventory;
    boost::nowide::ifstream in((InitialDirectory + "Repositories.rpi").c_str());
    Inventory = new CLRepositoryInventory(in);
}

QString CLOpenSaveWindow::folder() const
{
    return Dir.path() + "/Repositories/";
}

QList<QMdiSubWindow*> CLOpenSaveWindow::forms() const
{
    return MdiArea->subWindowList(QMdiArea::CreationOrder);
}

QList<CLModelKalderForm*> CLOpenSaveWindow::modelTypeForms() const
{
    QList<CLModelKalderForm*> result;
    // Subwindows of other kinds cast to null and are skipped; the creation order is kept.
    for (QMdiSubWindow* w : forms())
        if (CLModelKalderForm* f = qobject_cast<CLModelKalderForm*>(w))
            result << f;
    return result;
}

void CLOpenSaveWindow::setModelTypeListForTest(QWidget* list)
{
    if (!ModelTypeChoiceWindow)
        ModelTypeChoiceWindow = new QDockWidget(tr("Model Types"), this);
    ModelTypeChoiceWindow->setWidget(list);
}
