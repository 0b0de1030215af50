/*
 * Points Qt's settings and standard paths away from the user's own and reads and writes whole
 * files. QSettings::setPath() does not affect existing QSettings objects, so a CLTestSettings must
 * be made before them.
 */
#include "TestSettings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

CLTestSettings::CLTestSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, Dir.path() + QStringLiteral("/system"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, Dir.path() + QStringLiteral("/system"));
}

QByteArray readWholeFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The data is buffered, so a failed write may show only in flush().
    return f.write(bytes) == bytes.size() && f.flush();
}
