/*
 * Checks the texts and pictures that are built into the program. The text tests gather strings
 * from the tables or look them up by id, and examine them both as code page 850 bytes and as
 * Unicode. The image tests open Qt resource paths, inspect size and pixels, and match icon
 * controls with the pictures they name. Both suites derive from ResourceTest, whose setup has to
 * fill the registry before a lookup by id can succeed.
 */
#include <QColor>
#include <QFile>
#include <QImage>
#include <set>

#include "resource_fixture.h"
#include "resources/ids.h"

namespace {

// Every text of every table, with where it stands.
std::vector<std::pair<std::string, const char*>> allTexts() {
    // The pairs hold plain char pointers, not copies, so the table strings must outlive this list.
    std::vector<std::pair<std::string, const char*>> out;
    for (const auto& list : {resources::MainDialogs(), resources::SmallDialogs()}) {
        for (const auto& d : list) {
            out.emplace_back("dialog " + std::to_string(d.id), d.title);
            for (const auto& c : d.controls)
                out.emplace_back("control " + std::to_string(d.id) + "/" + std::to_string(c.id),
                                 c.text);
        }
    }
    // A std::function because the lambda calls itself for submenus. owner stays the id of the top
    // menu at any depth, so a nested item is reported under the menu it hangs from.
    std::function<void(std::span<const res::MenuItem>, int)> menu = [&](auto items, int owner) {
        for (const auto& item : items) {
            std::string where =
                "menu " + std::to_string(owner) + " item " + std::to_string(item.id);
            out.emplace_back(where, item.text);
            // A key label may be null and is then left out; a null item text is kept, so that the
            // test reports it.
            if (item.keyLabel) out.emplace_back(where + " key", item.keyLabel);
            menu(item.submenu, owner);
        }
    };
    for (const auto& m : resources::Menus()) menu(m.items, m.id);
    for (const auto& s : resources::Strings())
        out.emplace_back("string " + std::to_string(s.id), s.text);
    return out;
}

bool isBoxDrawing(char32_t ch) {
    // 0x2017, the double low line, is also in code page 850 but lies outside the block, so it is
    // named separately. The UTF-8 bytes of "ü", C3 and BC, show as U+251C and U+255D, and both are
    // caught.
    return (ch >= 0x2500 && ch <= 0x25FF) || ch == 0x2017;
}

}  // namespace

class Texts : public ResourceTest {};

// A literal written without _cp keeps its UTF-8 bytes, which code page 850
// shows as box-drawing pieces ("ü" becomes two of them); the round trip
// through Unicode must give back the same bytes.
TEST_F(Texts, AreCodePage850AndRoundTripThroughUnicode) {
    for (const auto& [where, text] : allTexts()) {
        // Stops the test on null, because the next line builds a string from the pointer.
        ASSERT_NE(text, nullptr) << where;
        IString bytes(text);
        // unsigned char matters: as signed char, a byte from 0x80 up would be negative and fail
        // the check for control characters below 0x20.
        for (unsigned char b : bytes.bytes()) {
            EXPECT_GE(b, 0x20) << where;
            EXPECT_FALSE(isBoxDrawing(cp850::toUnicode(b))) << where << ": " << bytes.toUtf8();
        }
        bool ok = false;
        IString back = IString::fromUtf8(bytes.toUtf8(), &ok);
        EXPECT_TRUE(ok) << where;
        EXPECT_EQ(back, bytes) << where;
    }
}

TEST_F(Texts, MonthNamesAreTheStringTable) {
    const char* months[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                            "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    for (int m = 1; m <= 12; ++m) {
        const char* text = res::findString(ids::MonthName(m));
        ASSERT_NE(text, nullptr) << m;
        EXPECT_EQ(utf8(text), months[m - 1]);
    }
    // Months 0 and 13 give ids 299 and 312, the direct neighbours of the twelve names, which must
    // stay unused.
    EXPECT_EQ(res::findString(ids::MonthName(0)), nullptr);
    EXPECT_EQ(res::findString(ids::MonthName(13)), nullptr);
    // The umlaut is one code page byte, not two UTF-8 bytes.
    EXPECT_EQ(IString(res::findString(ids::MonthName(3))).length(), 4u);
}

TEST_F(Texts, ChartTitlesAreTheStringTable) {
    ASSERT_NE(res::findString(320), nullptr);
    ASSERT_NE(res::findString(321), nullptr);
    EXPECT_EQ(utf8(res::findString(320)), "Einnahmen/Ausgaben");
    EXPECT_EQ(utf8(res::findString(321)), "Vermögensverlauf");
    // Sixteen letters with "ö" as one byte; in UTF-8 the same word would take 17.
    EXPECT_EQ(IString(res::findString(321)).length(), 16u);
}

class Images : public ResourceTest {};

TEST_F(Images, ToolBarBitmapsAndIconsAreCompiledIn) {
    struct Want {
        const char* path;
        int width, height;
    };
    const Want wants[] = {
        {":/bitmaps/1102.png", 20, 17}, {":/bitmaps/1105.png", 20, 17},
        {":/bitmaps/1110.png", 20, 17}, {":/bitmaps/1135.png", 20, 17},
        {":/bitmaps/1156.png", 20, 17}, {":/bitmaps/1168.png", 20, 17},
        {":/bitmaps/1144.png", 32, 32}, {":/bitmaps/1145.png", 32, 32},
        {":/icons/260.png", 32, 32},    {":/icons/261.png", 32, 32},
    };
    for (const auto& w : wants) {
        SCOPED_TRACE(w.path);
        // The leading ":" makes Qt look in the resources linked into the program, so the test does
        // not depend on the working directory.
        ASSERT_TRUE(QFile(w.path).exists());
        QImage image(w.path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), w.width);
        EXPECT_EQ(image.height(), w.height);
        // Sixteen colours at most, and something actually drawn.
        std::set<QRgb> colours;
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QRgb p = image.pixel(x, y);
                // Fully transparent pixels may still carry some RGB value, so they count neither
                // as a colour nor as drawn.
                if (qAlpha(p) == 0) continue;
                ++opaque;
                colours.insert(p);
            }
        }
        // Fifteen visible colours, with the transparent one as the sixteenth.
        EXPECT_LE(colours.size(), 15u);
        EXPECT_GE(colours.size(), 3u);
        // For 20 by 17 pixels the bound is 340 / 4 = 85, so at least 86 must be opaque; for 32 by
        // 32 it is 257.
        EXPECT_GT(opaque, image.width() * image.height() / 4);
        // Transparent corners let the button face show through.
        EXPECT_EQ(qAlpha(image.pixel(0, image.height() - 1)), 0);
    }
}

TEST_F(Images, IconControlsNameIconsThatExist) {
    for (const auto* d : allDialogs()) {
        for (const auto& c : d->controls) {
            if (c.kind != res::ControlKind::Icon) continue;
            // The picture is named by iconId; the control's own id only serves the message.
            EXPECT_TRUE(QFile(QString(":/icons/%1.png").arg(c.iconId)).exists())
                << d->id << "/" << c.id;
        }
    }
}
