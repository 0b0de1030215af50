// Parts of the main window that later work fills in; each stays a no-op until then.
#include "KalderMainWindow.h"
