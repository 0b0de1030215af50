#ifndef ORVANE_TEST_REPOCMDSFIXTURE_H
#define ORVANE_TEST_REPOCMDSFIXTURE_H

#include "RepositoryInventory.h"

#include <QString>
#include <QTemporaryDir>

// Copies a folder with everything in it; false when any part could not be copied.
bool copyFolderRecursively(const QString& from, const QString& to);

// A temporary repositories folder holding a copy of the sample repositories, so that tests
// that create or change repositories never touch the shared ones.
class CLRepoCmdsFolder {
public:
    CLRepoCmdsFolder();
    bool isValid() const { return Valid; }
    // The folder, without a trailing separator.
    QString path() const { return Dir.path(); }
    QString file(const QString& relative) const { return Dir.path() + QLatin1Char('/') + relative; }
    // The inventory file of the folder, as a fresh start reads it.
    CLRepositoryInventory readInventory() const;

private:
    QTemporaryDir Dir;
    bool Valid = false;
};

#endif
