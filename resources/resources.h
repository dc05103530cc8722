#pragma once

// Hands the program's dialog templates, menus, accelerator tables, month
// names and help table to the window layer and makes the compiled-in icons and
// tool-bar bitmaps known. Call once at start, before the first window is built.
void LoadProgramResources();
