#pragma once

#include "platform/window/icontrols.h"

// The check every amount field makes before its dialog takes OK: a text with
// no number at all is refused with a notice and the field keeps the text, so
// the user can correct it instead of silently adding 0.
// Returns true when the field's text (every "," read as ".") can be taken.
bool CheckAmountField(IWindow* dialog, IEntryField& field);
