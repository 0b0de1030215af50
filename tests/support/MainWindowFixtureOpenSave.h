#ifndef ORVANE_TEST_MAINWINDOWFIXTUREOPENSAVE_H
#define ORVANE_TEST_MAINWINDOWFIXTUREOPENSAVE_H

#include "KalderMainWindow.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

class CLModelKalderForm;
class CLFitStatisticRepositoryForm;
class QMdiSubWindow;
class QActionGroup;

// A main window working on a copy of the sample repositories in a temporary folder, with its
// repositories and forms in reach of the tests.
class CLOpenSaveWindow : public CLKalderMainWindow {
public:
    CLOpenSaveWindow();

    // The copied repositories folder (ends in '/'), and the sample files in it.
    QString folder() const;
    QString modelTypeRepositoryFile() const { return folder() + "vendor/StandardModelTypes/StandardModelTypes.mrp"; }
    QString unitRepositoryFile() const { return folder() + "vendor/StandardUnits.urp"; }
    QString statisticRepositoryFile() const { return folder() + "vendor/StandardFitStatistics.srp"; }

    CLProtoModelRepository* modRep() const { return ModRep; }
    CLProtoUnitPUGroupRepositoryUnicoded* mUnitsRep() const { return MUnitsRep; }
    CLFitStatisticRepository* mStatRep() const { return MStatRep; }
    CLProtoUnitPUGroupRepositoryUnicoded* eUnitsRep() const { return EUnitsRep; }
    CLFitStatisticRepository* eStatRep() const { return EStatRep; }
    std::string& recordedUnitRepositoryFile() { return CurrentOpenUnitRepositoryFilePath; }
    long modelTypeCounter() const { return ModelTypeCounter; }
    QList<QMdiSubWindow*> forms() const;
    QList<CLModelKalderForm*> modelTypeForms() const;

    int saveModelTypes(bool as) { return saveCurrentModelTypeRepository(as); }
    int saveUnits(bool as) { return saveCurrentUnitRepository(as); }
    int saveStatistics(bool as) { return saveCurrentStatisticRepository(as); }
    CLModelKalderForm* newModelTypeEditor() { return createModelTypeEditor(); }
    CLFitStatisticRepositoryForm* statisticForm() const { return fitStatisticRepositoryForm(); }
    // The save action group of a kind ("mrp", "urp", "srp"), and the add action group.
    QActionGroup* saveGroup(const QString& kind) const
    {
        return kind == "urp" ? UnitRepSaveActGr : kind == "srp" ? StaRepSaveActGr : SaveActGr;
    }
    QActionGroup* addGroup() const { return AddActGr; }
    // Puts a stand-in for the model type list into a dock of the window's own.
    void setModelTypeListForTest(QWidget* list);

private:
    QTemporaryDir Dir;
};

// Copies a folder with everything below it.
bool copyFolder(const QString& from, const QString& to);
QStringList recentFiles(const QString& key);

#endif
