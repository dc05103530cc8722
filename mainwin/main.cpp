/*
 * Starts the program and runs its event loop; resources are loaded first because the main window's
 * constructor already looks up month names.
 */
#include "mainwin/mainwindow.h"
#include "platform/window/iapplication.h"
#include "resources/ids.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
    IApplication application(argc, argv);
    LoadProgramResources();

    MainWindow mainWindow(ids::kMainWindow);
    mainWindow.setIcon(ids::kProgramIcon);
    mainWindow.addToWindowList();
    mainWindow.setFocus();
    mainWindow.show();

    application.run();
    return 0;
}
