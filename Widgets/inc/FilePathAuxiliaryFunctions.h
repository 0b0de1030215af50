#ifndef WIDGETS_FILEPATHAUXILIARYFUNCTIONS_H
#define WIDGETS_FILEPATHAUXILIARYFUNCTIONS_H

#include <QString>
#include <string>

class QWidget;

namespace QOrvaneNamespace {

// Asks for the name of a file to write: the extension is added, a folder is refused and an existing
// file is written over only after the user said so. Empty when the user cancelled.
QString askUserSaveFileNamePath(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                const QString& fileExtension);

// True when the file may be written: an existing file must be writable, otherwise its folder, which is
// created when missing. Every problem is reported to the user.
bool isFilePathOk(QWidget* widg, QString NewFilePathName, QString FileType, QString FileProblemConsequence,
                  bool IdenticalConsequences, QString DirectoryProblemConsequence);

// True when the file may be read; otherwise the user is told so.
bool isFileReadable(QWidget* parent, const QString& path);

// Trims the name, ends it in exactly one fileExtension (compared case-sensitively) and answers whether
// more than the extension is left.
bool checkFileNameAddExtension(QString& filename, const QString& fileExtension);

// The folder made absolute against the working directory, cleaned, with native separators (UTF-8).
std::string absolutePath(std::string FromThis);

} // namespace QOrvaneNamespace

#endif
