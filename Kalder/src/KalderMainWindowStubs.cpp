// Parts of the main window that later work fills in; each stays a no-op until then.
#include "KalderMainWindow.h"

int CLKalderMainWindow::saveCurrentModelTypeRepository(bool) { return 2; }
int CLKalderMainWindow::saveCurrentUnitRepository(bool) { return 2; }
int CLKalderMainWindow::saveCurrentStatisticRepository(bool) { return 2; }
void CLKalderMainWindow::fileSaveMRP() {}
void CLKalderMainWindow::fileSaveURP() {}
void CLKalderMainWindow::fileSaveSRP() {}
void CLKalderMainWindow::fileSaveMRPAs() {}
void CLKalderMainWindow::fileSaveURPAs() {}
void CLKalderMainWindow::fileSaveSRPAs() {}
void CLKalderMainWindow::fileNewRepository() {}
void CLKalderMainWindow::fileOpen() {}
void CLKalderMainWindow::fModelTypeRepositoryOpen(QString) {}
void CLKalderMainWindow::fUnitRepositoryOpen(QString) {}
void CLKalderMainWindow::fStatisticRepositoryOpen(QString) {}
void CLKalderMainWindow::addNewProtoModel() {}
void CLKalderMainWindow::editRepositories() {}
void CLKalderMainWindow::editUnitPreferences() {}
void CLKalderMainWindow::editVirtualModelTypes() {}
void CLKalderMainWindow::editModelMessages() {}
void CLKalderMainWindow::editRepositoryPlotTypes() {}
void CLKalderMainWindow::generateSourceFiles() {}
