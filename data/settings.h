#pragma once

// The main window's settings in the profile (names::kProfileFile): its
// position and size, the last table file, the start options and the notes
// sort order.

// Reads the password key setting into tablePasswordKey, then the nine keys in
// their order into the application state, stopping at the first that cannot
// be read. The stored window position goes to xPos and yPos as soon as both
// are read (positionRead, when given, tells whether they were, also after a
// later key failed); otherwise they keep their values.
// On a failure the defaults replace what was read (names::kDefaultTable, start with
// the last table, not at the current month, notes ascending by date, no
// protection or scrambling) and the result is false, so the caller shows its
// notice. Values are taken as stored, without range checks.
bool LoadMainSettings(int& xPos, int& yPos, bool* positionRead = nullptr);

// Writes the nine keys in their order from the window's position and size
// and the application state, in one replacement of the file; false when it
// cannot be written (the file then stays as it was).
bool SaveMainSettings(int xPos, int yPos, int xSize, int ySize);
