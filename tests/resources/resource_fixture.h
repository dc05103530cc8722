/*
 * Gives resource tests a common base that loads the program's tables before the first test of a
 * suite and offers lookups on them. Single dialogs are found by id through the registry, while the
 * full list is gathered from the table functions directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/istring.h"
#include "platform/window/resource.h"
#include "resources/resources.h"
#include "resources/tables.h"

// Registers the program's tables once; each test then reads them back through
// the registry, as the window layer does.
class ResourceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { LoadProgramResources(); }

    static const res::DialogTemplate& dialog(int id) {
        const res::DialogTemplate* d = res::findDialog(id);
        // A reference cannot be null, so a missing dialog ends the test here with its id in the
        // message.
        if (!d) throw std::runtime_error("no dialog " + std::to_string(id));
        return *d;
    }
    static const res::ControlTemplate* control(const res::DialogTemplate& d, int id) {
        for (const auto& c : d.controls)
            if (c.id == id) return &c;
        // Null leaves it to the caller to decide whether a missing control is a failure.
        return nullptr;
    }
    static std::string utf8(const char* cp850Text) { return IString(cp850Text).toUtf8(); }

    static std::vector<const res::DialogTemplate*> allDialogs() {
        std::vector<const res::DialogTemplate*> out;
        for (const auto& d : resources::MainDialogs()) out.push_back(&d);
        for (const auto& d : resources::SmallDialogs()) out.push_back(&d);
        for (const auto& d : resources::EditorDialogs()) out.push_back(&d);
        for (const auto& d : resources::PrintDialogs()) out.push_back(&d);
        return out;
    }
};
