/*
 * Declares the accessors through which each resource table leaves its source file as a read-only
 * span, a pointer with a count; no entry is copied, so the arrays behind them must outlive every
 * use.
 */
#pragma once

// The tables of the resource files, gathered by LoadProgramResources.

#include <span>

#include "platform/window/resource.h"

namespace resources {

std::span<const res::DialogTemplate> MainDialogs();
std::span<const res::DialogTemplate> SmallDialogs();
std::span<const res::DialogTemplate> EditorDialogs();
std::span<const res::DialogTemplate> PrintDialogs();
std::span<const res::MenuTemplate> Menus();
std::span<const res::AcceleratorTable> AcceleratorTables();
std::span<const res::AcceleratorTable> EditorAccelerators();
std::span<const res::StringEntry> Strings();
std::span<const res::HelpTable> HelpTables();

}  // namespace resources
