#pragma once

// The program's ids and names in one place: the resource tables and the code
// that answers them both take them from here, so a dialog, a control or a
// command is renamed or renumbered once. The numbers are those of the original
// resources and stay as they are.

namespace ids {

// Buttons every dialog shares; a dialog ends with the id of the one pressed.
inline constexpr int kOk = 405;
inline constexpr int kCancel = 607;

}  // namespace ids

namespace names {

// Files the program keeps in its working directory.
inline constexpr const char* kProfileFile = "KELBA3.INI";
inline constexpr const char* kTemplateFile = "KELBA3.TPL";
inline constexpr const char* kDefaultTable = "NONAME.TAB";

}  // namespace names
