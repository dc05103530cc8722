#pragma once

// The list boxes of a dialog that the modal script drives, read and clicked
// as a user would: by the dialog's control id, lines counted from 0.

#include <string>
#include <vector>

#include "tests/support/modalscript.h"

class QListWidget;

// The list box `id` of the dialog, or nullptr when it is none.
QListWidget* listOf(DialogDriver& d, int id);
// Every line's text, in order (UTF-8).
std::vector<std::string> linesOf(DialogDriver& d, int id);
// The selected line, -1 when none is.
int selectionOf(DialogDriver& d, int id);
// A click of the mouse on line `index`, scrolled into view first.
void clickLine(DialogDriver& d, int id, int index);
