/*
 * Checks and completes file paths before the program reads or writes them, and tells the user in a
 * message box when a path cannot be used. The save dialog loops over name completion, the
 * directory test and the overwrite question until it has a usable path or the user gives up. The
 * permission checks are separate calls that return true or false after showing their own warning.
 */
#include "FilePathAuxiliaryFunctions.h"

#include "stringConstants.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace QOrvaneNamespace {

namespace {

QString messageTitle()
{
    return QApplication::translate("QOrvaneNamespace", "%1").arg(QApplication::applicationName());
}

QString tr(const char* text)
{
    return QApplication::translate("QOrvaneNamespace", text);
}

// Returns -1 for a bare name, so callers can add 1 and get the start of the name part, 0 in that
// case. The backslash counts on Windows only, as elsewhere it may be part of a name.
int lastSeparator(const QString& path)
{
    int at = path.lastIndexOf(QLatin1Char('/'));
#ifdef Q_OS_WIN
    at = qMax(at, path.lastIndexOf(QLatin1Char('\\')));
#endif
    return at;
}

void warn(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, messageTitle(), text, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace

// Changes `filename` in place even when it returns false. With ".txt", "dir/ a" becomes
// "dir/a.txt", and "a.txt.txt" becomes "a.txt".
bool checkFileNameAddExtension(QString& filename, const QString& fileExtension)
{
    filename = filename.trimmed();
    const int sep = lastSeparator(filename);
    const QString namePart = filename.mid(sep + 1);
    if (namePart != namePart.trimmed())
        filename = filename.left(sep + 1) + namePart.trimmed();
    if (!filename.endsWith(fileExtension))
        filename += fileExtension;
    const QString twice = fileExtension + fileExtension;
    // An empty extension must stay out of this loop: each name ends with it and chopping nothing
    // would never finish.
    while (!fileExtension.isEmpty() && filename.endsWith(twice))
        filename.chop(fileExtension.size());
    // Blanks left before the extension go too: "a .txt" is cut to "a ", trimmed, and becomes
    // "a.txt".
    if (filename.endsWith(QLatin1Char(' ') + fileExtension)) {
        filename.chop(fileExtension.size());
        filename = filename.trimmed() + fileExtension;
    }
    // A folder followed by nothing but the extension names no file either.
    const int nameStart = lastSeparator(filename) + 1;
    // For "dir/" the name is now "dir/.txt": 8 characters less a start of 4 leaves 4, not more
    // than the extension's 4, so it is refused.
    return !filename.isEmpty() && filename.size() - nameStart > fileExtension.size();
}

QString askUserSaveFileNamePath(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                const QString& fileExtension)
{
    QString result;
    QFileDialog* dialog = new QFileDialog(parent, caption, dir, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The question about an existing file is ours, asked after the extension is added.
    dialog->setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    // The same dialog is run again on each round. Only the two accepting branches set `result`, so
    // an empty string means the user cancelled.
    for (;;) {
        if (dialog->exec() != QDialog::Accepted)
            break;
        const QStringList chosen = dialog->selectedFiles();
        QString name = chosen.isEmpty() ? QString() : chosen.first();
        if (!checkFileNameAddExtension(name, fileExtension))
            continue;
        const QFileInfo info(name);
        // Tested before exists(), which is true for a directory as well and would lead to the
        // overwrite question.
        if (info.isDir()) {
            warn(parent, tr("Please choose a file, not a directory."));
            continue;
        }
        if (info.exists()) {
            const QMessageBox::StandardButton answer = QMessageBox::question(
                parent, messageTitle(), tr("Do you want to overwrite the file <b>%1</b>?").arg(name.toHtmlEscaped()),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            if (answer == QMessageBox::Yes) {
                result = name;
                break;
            }
            // No goes back to the file dialog, while Cancel gives up the whole save.
            if (answer == QMessageBox::No)
                continue;
            break;
        }
        result = name;
        break;
    }
    delete dialog;
    return result;
}

bool isFileReadable(QWidget* parent, const QString& path)
{
    if (QFileInfo(path).isReadable())
        return true;
    warn(parent, tr("<html>You do not have the right to read this file.</html>"));
    return false;
}

// Has a side effect: when neither the file nor its folder exists, the folder is created with its
// missing parents, and stays even if nothing is written later.
bool isFilePathOk(QWidget* widg, QString NewFilePathName, QString FileType, QString FileProblemConsequence,
                  bool IdenticalConsequences, QString DirectoryProblemConsequence)
{
    const QFileInfo file(NewFilePathName);
    if (file.exists()) {
        if (file.isWritable())
            return true;
        warn(widg, tr("<html>You do not have the right to write the %2 file <b>%1</b>. %3</html>")
                       .arg(NewFilePathName.toHtmlEscaped(), FileType, FileProblemConsequence));
        return false;
    }
    const QString folder = file.path();
    const QString consequence = IdenticalConsequences ? FileProblemConsequence : DirectoryProblemConsequence;
    const QFileInfo folderInfo(folder);
    if (folderInfo.exists()) {
        if (folderInfo.isDir() && folderInfo.isWritable())
            return true;
        warn(widg, tr("<html>You do not have the right to write in the directory <b>%1</b>. %2</html>")
                       .arg(folder.toHtmlEscaped(), consequence));
        return false;
    }
    if (QDir().mkpath(folder))
        return true;
    warn(widg, tr("<html>The directory <b>%1</b> could not be created. %2</html>")
                   .arg(folder.toHtmlEscaped(), consequence));
    return false;
}

// Works on the text of the path, so the file need not exist. From the working directory /home/u,
// "a/../b.txt" gives "/home/u/b.txt".
std::string absolutePath(std::string FromThis)
{
    const QString path = fromStdString(FromThis);
    return toUtf8StdString(QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath())));
}

} // namespace QOrvaneNamespace
