// Built only by the test "layers.QtStaysInsideTheLayer", which passes when
// this does not compile: the program's own code must not reach Qt.
#include <QWidget>

#include "mainwin/mainwindow.h"

int main() {
    return 0;
}
