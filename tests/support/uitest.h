#pragma once

// Fixture for tests that drive real windows on Qt's offscreen platform: one
// application for the whole test program, a fresh working directory per
// test, the program's resources registered when the test links them, and
// helpers that act as the user would (keys, clicks) or take a picture.
//
// Define UITEST_NO_PROGRAM_RESOURCES before including this header in tests
// that bring their own resource tables.

#include <QtTest/QTest>
#include <string>

#include "platform/window/iapplication.h"
#include "platform/window/iframe.h"
#include "tests/support/modalscript.h"
#include "tests/support/tempdir.h"

#if !defined(UITEST_NO_PROGRAM_RESOURCES) && __has_include("resources/resources.h")
#include "resources/resources.h"
#define UITEST_PROGRAM_RESOURCES 1
#endif

namespace uitest {
// The one application object (made on first use, offscreen unless the
// environment names another platform).
IApplication& application();
// Lets queued events run (posted events, deferred deletes, timers due).
void processEvents();
}  // namespace uitest

class UiTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        uitest::application();
#ifdef UITEST_PROGRAM_RESOURCES
        static const bool loaded = (LoadProgramResources(), true);
        (void)loaded;
#endif
    }
    void TearDown() override {
        uitest::processEvents();
        TempDirTest::TearDown();
    }

    // A key to the focused control of `window`'s frame (or to `window` itself
    // when it is a control), through the accelerator tables.
    static void sendKey(IWindow* window, Qt::Key key,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key as the window system delivers it (the frame must be shown): to
    // the window holding `window`, there to the control with the focus, with
    // Qt's shortcut stage ahead of it.
    static void windowKey(IWindow* window, Qt::Key key,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Mouse clicks in the middle of a control (its frame must be shown).
    static void click(IWindow* control, Qt::MouseButton button = Qt::LeftButton);
    static void doubleClick(IWindow* control, Qt::MouseButton button = Qt::LeftButton);
    // Renders the window (a frame with its menu bar, tool bar and client) to
    // a PNG file; false when it could not be written.
    static bool grabPng(IWindow* window, const std::string& path);
};
