#include "mainwin/mainwindow.h"
#include "platform/window/iapplication.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
    IApplication application(argc, argv);
    LoadProgramResources();

    MainWindow mainWindow(250);
    mainWindow.setIcon(260);
    mainWindow.addToWindowList();
    mainWindow.setFocus();
    mainWindow.show();

    application.run();
    return 0;
}
