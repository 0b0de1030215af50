// Parts of the main window that later work fills in; each stays a no-op until then.
#include "KalderMainWindow.h"

void CLKalderMainWindow::generateDefaultSettings() {}
void CLKalderMainWindow::createActions() {}
void CLKalderMainWindow::setActionStateForNewRepository() {}
void CLKalderMainWindow::createMenus() {}
void CLKalderMainWindow::createToolBars() {}
void CLKalderMainWindow::createStatusBar() {}
void CLKalderMainWindow::fillModelTypeChoiceWind() {}
void CLKalderMainWindow::showFirstUserWindow() {}
void CLKalderMainWindow::recreateOpenRepositoryMenu() {}
void CLKalderMainWindow::recreateOpenUnitRepositoryMenu() {}
void CLKalderMainWindow::recreateOpenStatisticRepositoryMenu() {}
int CLKalderMainWindow::saveCurrentModelTypeRepository(bool) { return 2; }
int CLKalderMainWindow::saveCurrentUnitRepository(bool) { return 2; }
int CLKalderMainWindow::saveCurrentStatisticRepository(bool) { return 2; }
void CLKalderMainWindow::fileSaveMRP() {}
void CLKalderMainWindow::fileSaveURP() {}
void CLKalderMainWindow::fileSaveSRP() {}
