#ifndef ORVANE_TEST_TESTSETTINGS_H
#define ORVANE_TEST_TESTSETTINGS_H

#include <QString>
#include <QTemporaryDir>

// Sends every QSettings store of the process (INI, user and system scope) into a temporary
// folder of the test's own, so no test reads or writes the user's settings.
class CLTestSettings {
public:
    CLTestSettings();
    QString path() const { return Dir.path(); }

private:
    QTemporaryDir Dir;
};

// Reads a whole file, for comparing saved bytes.
QByteArray readWholeFile(const QString& path);
bool writeWholeFile(const QString& path, const QByteArray& bytes);

#endif
