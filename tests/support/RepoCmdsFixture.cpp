/*
 * Copies the sample repositories into a temporary folder and reads the inventory from that copy.
 * The constructor only records whether the copying succeeded, so isValid() has to be asked before
 * the files are used.
 */
#include "RepoCmdsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <boost/nowide/fstream.hpp>

bool copyFolderRecursively(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    // Without NoDotAndDotDot the recursion would enter the folder itself and its parent.
    for (const QFileInfo& info : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + info.fileName();
        // QFile::copy does not overwrite, so a file already in the target ends the copying with
        // false.
        if (info.isDir() ? !copyFolderRecursively(info.filePath(), target) : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

CLRepoCmdsFolder::CLRepoCmdsFolder()
{
    Valid = Dir.isValid() && copyFolderRecursively(QStringLiteral(ORVANE_SOURCE_DIR "/Repositories"), Dir.path());
}

CLRepositoryInventory CLRepoCmdsFolder::readInventory() const
{
    boost::nowide::ifstream in(file(QStringLiteral("Repositories.rpi")).toUtf8().constData());
    return CLRepositoryInventory(in);
}
