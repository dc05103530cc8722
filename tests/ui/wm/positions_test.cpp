// Frame positions under a decorating window manager: what a run saves is
// where the next run puts the frame, decoration included, so a window stays
// where the user left it however often the program starts or the window
// opens; and a window is always wholly on the screen, title bar included.

#include <climits>

#include "platform/core/iprofile.h"
#include "platform/window/windowprivate.h"
#include "resources/ids.h"
#include "tests/ui/wm/wmtest.h"

inline void PrintTo(const IPoint& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace {

const char* const kExitQuestion = "Soll das Programm wirklich beendet werden ?";

QRect screenRect() {
    return QGuiApplication::primaryScreen()->geometry();
}

class PositionTest : public WmTest {
  protected:
    static IPoint saved(const char* x, const char* y, const char* application) {
        IProfile profile(names::kProfileFile);
        return {static_cast<int>(profile.integerWithKey(x, application)),
                static_cast<int>(profile.integerWithKey(y, application))};
    }
    static IPoint savedMainPosition() { return saved("MainWinXPos", "MainWinYPos", "MainWin"); }
    QWidget* mainFrame() const { return window->widget()->window(); }

    // "Programm Ende" and Yes to the exit question: the settings are written
    // and the window goes, as at the end of main().
    void endProgram() {
        ModalScript script;
        script.messageBox(kExitQuestion, IMessageBox::yes);
        window->sendCommand(1125);
        script.finish();
        ASSERT_FALSE(window->isVisible());
        window.reset();
        uitest::processEvents();
    }

    // The visible help window, once the window manager has framed it.
    static QWidget* framedHelpWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("helpwindow") && w->isVisible() &&
                w->windowHandle() && w->windowHandle()->isExposed() &&
                w->windowHandle()->frameMargins().top() > 0)
                return w;
        return nullptr;
    }
};

TEST_F(PositionTest, TheMainWindowStartsWhereTheLastRunLeftItRunAfterRun) {
    writeQuietStartFiles(200, 400);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        startProgram();
        IPoint seen;
        EXPECT_TRUE(waitUntilFrameAt(mainFrame(), {200, 400}, seen))
            << "the frame's lower-left corner is at " << seen.x << ", " << seen.y;
        EXPECT_EQ(window->position(), (IPoint{200, 400}));
        endProgram();
        EXPECT_EQ(savedMainPosition(), (IPoint{200, 400}));
    }
}

TEST_F(PositionTest, TheNotesWindowOpensWhereItWasClosedTimeAfterTime) {
    writeQuietStartFiles(40, 40);
    {
        IProfile profile(names::kProfileFile);
        profile.addOrReplaceElementWithKey("NotizWinXPos", 300, "ClientWin");
        profile.addOrReplaceElementWithKey("NotizWinYPos", 350, "ClientWin");
        profile.addOrReplaceElementWithKey("NotizWinXSize", 560, "ClientWin");
        profile.addOrReplaceElementWithKey("NotizWinYSize", 360, "ClientWin");
        profile.addOrReplaceElementWithKey("NotizWinSplitBar", 150, "ClientWin");
    }
    startProgram();
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        ModalScript script;
        script.frame(700, [](DialogDriver& d) {
            QWidget* notes = d.window();
            ASSERT_TRUE(waitUntilFramed(vlx::frameOf(notes)));
            IPoint seen;
            EXPECT_TRUE(waitUntilFrameAt(notes, {300, 350}, seen))
                << "the frame's lower-left corner is at " << seen.x << ", " << seen.y;
            d.press(705);
        });
        window->sendCommand(1145);
        script.finish();
        EXPECT_EQ(saved("NotizWinXPos", "NotizWinYPos", "ClientWin"), (IPoint{300, 350}));
        EXPECT_EQ(saved("NotizWinXSize", "NotizWinYSize", "ClientWin"), (IPoint{560, 360}));
    }
}

// The first start writes its defaults while the window is still being made
// (the menu bar and the tool bar grow it after it was placed): what it
// writes is where the frame then shows, and where the next start puts it.
TEST_F(PositionTest, TheFirstStartSavesThePlaceItsFrameShowsAt) {
    IPoint first{};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ModalScript script;
        if (run == 1)
            script.messageBox(
                "Fehler beim laden der Programm Einstellungen. Einstellungen werden neu erzeugt.",
                IMessageBox::ok);
        script.messageBox("Fehler beim laden der Vorlagen.", IMessageBox::ok)
            .messageBox("Fehler im Dateiformat oder Dateizugriff nicht möglich !", IMessageBox::ok);
        startProgram();
        script.finish();
        ServerPlace seen;
        ASSERT_TRUE(waitUntilStill(mainFrame(), seen));
        const IPoint shown = lowerLeft(seen.frame);
        if (run == 1) {
            first = shown;
            EXPECT_EQ(savedMainPosition(), shown) << "the profile holds a place never shown";
        } else {
            EXPECT_EQ(shown, first) << "the second start does not open where the first showed";
        }
        // Ended without a save: the place is the one the first start wrote.
        window.reset();
        uitest::processEvents();
    }
}

// A dialog opened from the notes window has a decoration of its own (no
// resize handle at the bottom): the notes window must still count its own
// when it is closed, or it comes back a few pixels higher each time. The
// keys go through the X server, as a user types them.
TEST_F(PositionTest, TheNotesWindowStaysPutWhenANoteEntryWasOpenedFromIt) {
    writeQuietStartFiles(40, 40);
    startProgram();
    IPoint first{};
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        ModalScript script;
        IPoint shown{};
        script.frame(700, [&](DialogDriver& d) {
            QWidget* notes = d.window();
            ServerPlace seen;
            ASSERT_TRUE(waitUntilStill(notes, seen));
            shown = lowerLeft(seen.frame);
            ASSERT_TRUE(typeOnServer(notes, "ctrl+Insert"));
            ASSERT_TRUE(waitUntil([&] {
                return script.remaining() == 0 && QApplication::activeModalWidget() == notes &&
                       notes->isActiveWindow();
            })) << "the note entry never came and went";
            ASSERT_TRUE(typeOnServer(notes, "Escape"));
            ASSERT_TRUE(waitUntil([&] { return !notes->isVisible(); }))
                << "Esc left the notes window open";
        });
        script.dialog(900, [](DialogDriver& d) {
            QWidget* entry = d.window();
            ASSERT_TRUE(waitUntilSettled(entry));
            ASSERT_TRUE(typeOnServer(entry, "Escape"));
            ASSERT_TRUE(waitUntil([&] { return !entry->isVisible(); }))
                << "Esc left the note entry open";
        });
        window->sendCommand(1145);
        script.finish();
        const IPoint savedPlace = saved("NotizWinXPos", "NotizWinYPos", "ClientWin");
        EXPECT_EQ(savedPlace, shown) << "the profile holds a place the frame never had";
        if (opening == 1) first = savedPlace;
        EXPECT_EQ(savedPlace, first);
    }
}

// Profile positions that would put some of the main window off the screen:
// the whole frame comes back on it, title bar first, and the next run keeps
// the place this run saved.
struct ClampCase {
    const char* name;
    int x, y;
};

void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << c.name;
}

class ClampTest : public PositionTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, TheWholeFrameStaysOnTheScreenAndStaysPut) {
    const ClampCase c = GetParam();
    writeQuietStartFiles(c.x, c.y);
    IPoint first;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        startProgram();
        QRect whole;
        EXPECT_TRUE(waitUntil([&] {
            whole = frameOnServer(mainFrame());
            return whole.isValid() && screenRect().contains(whole);
        })) << "frame at "
            << whole.x() << ", " << whole.y() << ", " << whole.width() << " x " << whole.height();
        if (run == 1) first = lowerLeft(whole);
        EXPECT_EQ(lowerLeft(whole), first);
        endProgram();
        EXPECT_EQ(savedMainPosition(), first);
    }
}

INSTANTIATE_TEST_SUITE_P(OffTheScreen, ClampTest,
                         ::testing::Values(ClampCase{"TitleBarAboveTheTop", 200, 700},
                                           ClampCase{"FarAboveTheTop", 200, INT_MAX},
                                           ClampCase{"FarBelowTheBottom", 200, INT_MIN},
                                           ClampCase{"FarLeftAndBelow", INT_MIN, INT_MIN},
                                           ClampCase{"OverTheRightEdge", 1000, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// The help window, asked for from a main window in a corner of the screen,
// opens over it and wholly on the screen, decoration included.
class HelpPlaceTest : public PositionTest, public ::testing::WithParamInterface<IPoint> {};

TEST_P(HelpPlaceTest, TheHelpWindowOpensWhollyOnTheScreen) {
    writeQuietStartFiles(GetParam().x, GetParam().y);
    startProgram();
    window->sendCommand(1168);
    QWidget* help = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (help = framedHelpWindow()) != nullptr; }));
    QRect whole;
    EXPECT_TRUE(waitUntil([&] {
        whole = frameOnServer(help);
        return whole.isValid() && screenRect().contains(whole) &&
               whole.intersects(frameOnServer(mainFrame()));
    })) << "help window at "
        << whole.x() << ", " << whole.y() << ", " << whole.width() << " x " << whole.height();
    help->close();
}

INSTANTIATE_TEST_SUITE_P(Corners, HelpPlaceTest,
                         ::testing::Values(IPoint{0, 0}, IPoint{634, 0}, IPoint{634, 611}),
                         [](const auto& info) {
                             return "At" + std::to_string(info.param.x) + "_" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
