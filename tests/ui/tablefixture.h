#pragma once

// A main window started in a fresh working folder, and table and template
// files built by hand from the byte layout, for the table file and table
// command tests (and any other test that writes such a file).

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "mainwin/mainwindow.h"
#include "platform/core/iprofile.h"
#include "resources/ids.h"
#include "tests/support/uitest.h"

namespace tabletest {

// The program's fixed password key.
constexpr std::uint8_t kPasswordKey = 0xA5;

// The byte-wise scramble of the table file, written out here so that the
// tests do not lean on the program's own scrambler.
inline std::string scramble(std::string text, std::uint8_t key) {
    if (key == 0) return text;
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^
                                    static_cast<unsigned char>((key + i + 1) & 0xFF));
    return text;
}

// Twice the first byte plus every other byte (two blanks for "").
inline std::uint8_t contentKeyOf(const std::string& password) {
    if (password.empty()) return 64;
    int sum = static_cast<unsigned char>(password[0]);
    for (unsigned char c : password) sum += c;
    return static_cast<std::uint8_t>(sum & 0xFF);
}

struct HandNote {
    std::string amount, date, remark;  // code page 850 bytes
};

struct HandRow {
    std::string name;
    float month[12] = {};
    std::vector<HandNote> notes[12];
    float total = 0.0f;
};

// A table file put together byte by byte: little-endian int32 and float32,
// texts as an int32 count and the bytes.
struct HandTable {
    std::int32_t encrypt = 0;
    std::int32_t protect = 0;
    std::string password;
    std::int32_t reserved = 0;
    std::vector<HandRow> rows = std::vector<HandRow>(100);

    std::string bytes() const {
        std::string out;
        auto i32 = [&](std::int32_t v) {
            const std::uint32_t u = static_cast<std::uint32_t>(v);
            for (int b = 0; b < 4; ++b) out += static_cast<char>((u >> (8 * b)) & 0xFF);
        };
        auto f32 = [&](float f) {
            std::uint32_t u;
            std::memcpy(&u, &f, 4);
            i32(static_cast<std::int32_t>(u));
        };
        auto text = [&](const std::string& s) {
            i32(static_cast<std::int32_t>(s.size()));
            out += s;
        };
        const std::uint8_t key = encrypt == 1 ? contentKeyOf(password) : 0;
        i32(encrypt);
        i32(protect);
        text(scramble(password, kPasswordKey));
        i32(reserved);
        for (const HandRow& row : rows) {
            text(scramble(row.name, key));
            for (int m = 0; m < 12; ++m) {
                f32(row.month[m]);
                i32(static_cast<std::int32_t>(row.notes[m].size()));
                for (const HandNote& n : row.notes[m]) {
                    text(scramble(n.amount, key));
                    text(scramble(n.date, key));
                    text(scramble(n.remark, key));
                }
            }
            f32(row.total);
        }
        return out;
    }
};

// A template file put together byte by byte, as the table file above: an
// int32 count, then per entry its name and 99 items as texts. Each entry is
// (name, item 1, item 2, ...); the items not given are "".
inline std::string templateBytes(const std::vector<std::vector<std::string>>& list) {
    std::string out;
    auto i32 = [&](std::int32_t v) {
        for (int b = 0; b < 4; ++b)
            out += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xFF);
    };
    auto text = [&](const std::string& s) {
        i32(static_cast<std::int32_t>(s.size()));
        out += s;
    };
    i32(static_cast<std::int32_t>(list.size()));
    for (const auto& entry : list) {
        text(entry.empty() ? std::string() : entry[0]);
        for (std::size_t i = 1; i <= 99; ++i) text(i < entry.size() ? entry[i] : std::string());
    }
    return out;
}

// A year with names (one with an umlaut), values in several months, notes
// with a CR LF remark, totals that do not match their months and a sums row
// that matches nothing, as the file may hold them.
inline HandTable sampleTable() {
    HandTable t;
    t.rows[0].name = "Miete";
    t.rows[0].month[0] = -750.5f;
    t.rows[0].month[1] = -750.5f;
    t.rows[0].total = -1501.0f;
    t.rows[0].notes[0] = {{"-750.50", "01.01.2024", "Januar\r\nMiete"}, {"0.00", "", ""}};
    t.rows[1].name = "Gehalt M\x84rz";  // "März" in code page 850
    t.rows[1].month[2] = 2400.25f;
    t.rows[1].total = 9999.0f;  // out of line, shown as stored
    t.rows[1].notes[2] = {{"2400.25", "31.03.2024", "Lohn"}};
    t.rows[13].name = "Strom";
    t.rows[13].month[11] = -80.0f;
    t.rows[13].total = -80.0f;
    t.rows[98].name = "Letzte";
    t.rows[98].month[5] = 1.5f;
    t.rows[98].total = 1.5f;
    t.rows[99].name = "";
    for (int m = 0; m < 12; ++m) t.rows[99].month[m] = 100.0f + m;
    t.rows[99].total = 12345.0f;
    return t;
}

}  // namespace tabletest

// A main window over a fresh working folder whose profile and template file
// are in place, so the start shows no notice unless a test wants one.
class MainWindowTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        resetGlobals();
    }
    void TearDown() override {
        window.reset();
        resetGlobals();
        UiTest::TearDown();
    }

    // The globals live for the whole test program; each test starts clean.
    static void resetGlobals() {
        rows.removeAll();
        rowNotes.removeAll();
        currentNotes.removeAll();
        templates.removeAll();
        tableFileName = "";
        tableModified = 0;
        tableProtection = TableProtection();
        startWithLastTable = 0;
        startAtCurrentMonth = 0;
        enteredPassword = newPassword = newPasswordRepeat = "";
        changeOldPassword = changeNewPassword = changeNewPasswordRepeat = "";
        chosenTemplatePosition = 0;
    }

    // All nine keys of the main window's settings.
    static void writeProfile(const std::string& tableName, int startWithLast,
                             int startAtMonth = 0) {
        IProfile profile("KELBA3.INI");
        profile.addOrReplaceElementWithKey("MainWinXPos", 10, "MainWin")
            .addOrReplaceElementWithKey("MainWinYPos", 10, "MainWin")
            .addOrReplaceElementWithKey("MainWinXSize", 600, "MainWin")
            .addOrReplaceElementWithKey("MainWinYSize", 400, "MainWin")
            .addOrReplaceElementWithKey("TabellenName", IString(tableName), "MainData")
            .addOrReplaceElementWithKey("StartMitTabelle", startWithLast, "SetupData")
            .addOrReplaceElementWithKey("StartMitMonat", startAtMonth, "SetupData")
            .addOrReplaceElementWithKey("SortRichtung", 0, "SetupData")
            .addOrReplaceElementWithKey("SortFeld", 1, "SetupData");
    }

    // A template file of (name, item 1, item 2, ...) entries; other items "".
    static void writeTemplates(const std::vector<std::vector<std::string>>& list) {
        writeFile("KELBA3.TPL", templateBytes(list));
    }
    static std::string templateBytes(const std::vector<std::vector<std::string>>& list) {
        return tabletest::templateBytes(list);
    }

    // Starts the program with an empty table and no templates unless the
    // test has written its own profile or template file.
    void start() {
        if (!std::filesystem::exists("KELBA3.INI")) writeProfile("NONAME.TAB", 0);
        if (!std::filesystem::exists("KELBA3.TPL")) writeTemplates({});
        window = std::make_unique<MainWindow>(ids::kMainWindow);
        window->show();
        uitest::processEvents();
    }

    void command(int id) {
        window->sendCommand(id);
        uitest::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        sendKey(window.get(), k, modifiers);
        uitest::processEvents();
    }

    std::string title() const { return window->titleText().toUtf8(); }
    static std::string titleFor(const std::string& name, bool modified) {
        return "VORELANDIX 0.99.8" + std::string(modified ? " *" : " ") + "[" + name + "]";
    }

    // Every text the grid shows, in one string.
    std::string gridTexts() const {
        std::string out;
        for (int r = 1; r <= 13; ++r) {
            out += window->rowLabels[r]->text().bytes() + "|";
            for (int c = 1; c <= 4; ++c) out += window->cells[c][r]->text().bytes() + "|";
            out += window->rowTotals[r]->text().bytes() + "\n";
        }
        for (int c = 1; c <= 4; ++c)
            out += window->monthHeaders[c]->text().bytes() + "=" +
                   window->columnSums[c]->text().bytes() + "|";
        return out + window->grandTotalText->text().bytes();
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::unique_ptr<MainWindow> window;
};
