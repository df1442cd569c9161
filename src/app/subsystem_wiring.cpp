// Where the main window creates each subsystem's controller and connects it to the window's
// controls and state. Each subsystem adds its own block here; the logic stays in the subsystem.
#include "app/main_window.h"

void MainWindow::attachSubsystems()
{
}
