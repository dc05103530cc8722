/*
 * Drives the note entry dialog through scripted keystrokes and buttons, then checks what it leaves
 * behind. The dialog hands back its result code through result() and its three texts through the
 * globals noteEntryAmount, noteEntryDate and noteEntryRemark. Position 0 opens it for a new note;
 * a higher position, counted from 1, opens that note of currentNotes, so tests that edit fill the
 * list first. An amount is rewritten when OK is pressed, passing through a float, while date and
 * remark come back as text.
 */
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include "data/conversions.h"
#include "notes/noteentrydialog.h"
#include "platform/core/idate.h"
#include "resources/ids.h"
#include "tests/ui/notes_fixture.h"

namespace {

class NoteEntryTest : public NotesUiTest {
  protected:
    // The script has to be filled before the dialog is constructed, because the constructor runs
    // the dialog to its end: result() and the noteEntry globals are final on the next lines.
    // Callers may capture their locals by reference in the actions, since these have run by the
    // time this returns.
    int run(ModalScript& script, std::size_t position, const std::string& title,
            const std::function<void(DialogDriver&)>& actions) {
        script.dialog(ids::kNoteEntryDialog, [=](DialogDriver& d) {
            d.expectTitle(title);
            actions(d);
        });
        NoteEntryDialog dialog(IWindow::desktop(), position, IString::fromUtf8(title));
        script.finish();
        return dialog.result();
    }
};

TEST_F(NoteEntryTest, NewNoteOpensWithTodaysGermanDate) {
    const IDate today = IDate::today();
    const std::string expected = today.asString("%d.%m.%y").bytes();
    ModalScript script;
    const int result = run(script, 0, "Miete/Mai", [&](DialogDriver& d) {
        d.expectText(ids::kNoteAmountField, "")
            .expectText(ids::kNoteDateField, expected)
            .expectText(ids::kNoteRemarkField, "");
        d.expectFocus(ids::kNoteAmountField);
        d.press(ids::kOk);
    });
    EXPECT_EQ(result, ids::kOk);
    // The field was left empty, yet OK stores a zero amount; compare the cancelled dialog further
    // down, where the amount stays "".
    EXPECT_EQ(noteEntryAmount.bytes(), "0.00");
    EXPECT_EQ(noteEntryDate.bytes(), expected);
    // Two digits each for day, month and year plus two dots make 8 characters, so a four-digit
    // year would show up here.
    EXPECT_EQ(expected.size(), 8u);
}

TEST_F(NoteEntryTest, TodayFollowsTheCountrysOrderAndSeparator) {
    struct Case {
        int format;
        const char* separator;
        const char* pattern;
    };
    // Formats 0, 1 and 2 put month, day or year first. Format 5 is outside that range and has to
    // behave like 0.
    const Case cases[] = {
        {0, "/", "%m/%d/%y"}, {1, ".", "%d.%m.%y"}, {2, "-", "%y-%m-%d"}, {5, "/", "%m/%d/%y"}};
    for (const Case& c : cases) {
        ICountryInfo info;
        info.dateFormat = c.format;
        info.dateSeparator = c.separator;
        SetCountryInfoForTesting(&info);
        const std::string expected = IDate::today().asString(c.pattern).bytes();
        ModalScript script;
        run(script, 0, "x", [&](DialogDriver& d) {
            d.expectText(ids::kNoteDateField, expected);
            d.press(ids::kCancel);
        });
        // Holds although Cancel was pressed: the global already carries the date with which the
        // dialog opened.
        EXPECT_EQ(noteEntryDate.bytes(), expected) << "format " << c.format;
    }
}

TEST_F(NoteEntryTest, AmountsAreNormalisedThroughAFloat) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The comma counts as a decimal sign and reading stops at the first character that no longer
    // fits: "1.234,56" gives 1.234 and so 1.23, "0x10" gives 0. Floats near 123456789 lie 8 apart,
    // and the nearest one is 123456792. 7.125 is exact in binary, so the tie goes to the even
    // digit, 7.12.
    const Case cases[] = {
        {"12,5", "12.50"},    {"-3", "-3.00"},    {"", "0.00"},
        {"1.234,56", "1.23"}, {"12abc", "12.00"}, {"123456789", "123456792.00"},
        {" 7.125", "7.12"},   {"0x10", "0.00"},
    };
    for (const Case& c : cases) {
        ModalScript script;
        const int result = run(script, 0, "x", [&](DialogDriver& d) {
            d.type(ids::kNoteAmountField, c.typed)
                .type(ids::kNoteDateField, "31.02.95")
                .press(ids::kOk);
        });
        EXPECT_EQ(result, ids::kOk);
        EXPECT_EQ(noteEntryAmount.bytes(), c.stored) << "typed " << c.typed;
        EXPECT_EQ(noteEntryDate.bytes(), "31.02.95");  // as typed, not checked
    }
}

TEST_F(NoteEntryTest, AnAmountWithoutANumberIsRefusedAndTheNoteKept) {
    // Three ways to fail: no digits at all, a value that is not finite, and one beyond the largest
    // float (about 3.4e38).
    for (const char* typed : {"abc", "inf", "1e39"}) {
        ModalScript script;
        script
            .dialog(ids::kNoteEntryDialog,
                    [typed](DialogDriver& d) {
                        d.type(ids::kNoteAmountField, typed)
                            .type(ids::kNoteRemarkField, "Brot und Milch")
                            .press(ids::kOk);
                    })
            .messageBox("Der Betrag ist keine gültige Zahl. Bitte einen Betrag wie 12,50 eingeben.",
                        IMessageBox::ok, "x")
            .dialog(ids::kNoteEntryDialog, [typed](DialogDriver& d) {
                // Still open, with everything typed, the amount ready to correct.
                d.expectText(ids::kNoteAmountField, typed)
                    .expectText(ids::kNoteRemarkField, "Brot und Milch")
                    .expectFocus(ids::kNoteAmountField);
                d.type(ids::kNoteAmountField, "2,5").press(ids::kOk);
            });
        // Built here and not through run(), which scripts a single dialog step: this dialog needs
        // a second one after the notice, when the same window is still open.
        NoteEntryDialog dialog(IWindow::desktop(), 0, "x");
        script.finish();
        EXPECT_EQ(dialog.result(), ids::kOk) << typed;
        EXPECT_EQ(noteEntryAmount.bytes(), "2.50") << typed;
        EXPECT_EQ(noteEntryRemark.bytes(), "Brot und Milch") << typed;
    }
}

TEST_F(NoteEntryTest, EnterStartsANewLineInTheRemark) {
    ModalScript script;
    const int result = run(script, 0, "x", [](DialogDriver& d) {
        d.type(ids::kNoteRemarkField, "erste");
        d.key(ids::kNoteRemarkField, Qt::Key_Return);
        d.key(ids::kNoteRemarkField, Qt::Key_Enter);
        d.key(ids::kNoteRemarkField, Qt::Key_Z);
        d.type(ids::kNoteAmountField, "1");
        d.key(ids::kNoteAmountField, Qt::Key_Return);  // no OK either
        EXPECT_TRUE(d.window()->isVisible());
        d.press(ids::kOk);
    });
    EXPECT_EQ(result, ids::kOk);
    // Return and the keypad's Enter each add a line end, stored as CR LF, so an empty line lies
    // between the two words.
    EXPECT_EQ(noteEntryRemark.bytes(), "erste\r\n\r\nz");
}

TEST_F(NoteEntryTest, EscCancelsAndKeepsWhatTheDialogOpenedWith) {
    const std::string today = IDate::today().asString("%d.%m.%y").bytes();
    // A leftover from an earlier note: opening for a new note must clear it, or the check for ""
    // below fails.
    noteEntryAmount = "99.00";
    ModalScript script;
    const int result = run(script, 0, "x", [](DialogDriver& d) {
        d.type(ids::kNoteAmountField, "5").type(ids::kNoteRemarkField, "nicht");
        d.key(ids::kNoteRemarkField, Qt::Key_Escape);
    });
    EXPECT_EQ(result, ids::kCancel);
    EXPECT_EQ(noteEntryAmount.bytes(), "");
    EXPECT_EQ(noteEntryDate.bytes(), today);
    EXPECT_EQ(noteEntryRemark.bytes(), "");
}

TEST_F(NoteEntryTest, TitleBarCloseCancels) {
    ModalScript script;
    EXPECT_EQ(run(script, 0, "x", [](DialogDriver& d) { d.window()->close(); }), ids::kCancel);
}

TEST_F(NoteEntryTest, EditingShowsTheNoteAsStored) {
    currentNotes.addAsLast(NoteRecord("1.00", "", ""));
    currentNotes.addAsLast(NoteRecord("-2.50", "irgendwann", "Zeile 1\r\nZeile 2"));
    ModalScript script;
    const int result = run(script, 2, "Eintrag editieren", [](DialogDriver& d) {
        // Position 2 is the second note added. Its CR LF appears as a plain LF in the field and
        // must be CR LF again after OK.
        d.expectText(ids::kNoteAmountField, "-2.50")
            .expectText(ids::kNoteDateField, "irgendwann")
            .expectText(ids::kNoteRemarkField, "Zeile 1\nZeile 2");
        d.press(ids::kOk);
    });
    EXPECT_EQ(result, ids::kOk);
    EXPECT_EQ(noteEntryAmount.bytes(), "-2.50");
    EXPECT_EQ(noteEntryDate.bytes(), "irgendwann");
    EXPECT_EQ(noteEntryRemark.bytes(), "Zeile 1\r\nZeile 2");
}

// A table file may hold texts longer than a field takes by default; editing
// such a note must not cut them.
TEST_F(NoteEntryTest, EditingKeepsTextsLongerThanTheFieldLimit) {
    const std::string longDate(45, 'd');
    // 37 characters, and the date has 45: both exceed the default limit of 32, so a field that
    // kept that limit would cut them.
    const std::string longAmount = "1234567890123456789012345678901234.00";
    currentNotes.addAsLast(NoteRecord(IString(longAmount), IString(longDate), "r"));
    ModalScript script;
    run(script, 1, "Eintrag editieren", [&](DialogDriver& d) {
        d.expectText(ids::kNoteAmountField, longAmount).expectText(ids::kNoteDateField, longDate);
        d.press(ids::kOk);
    });
    EXPECT_EQ(noteEntryDate.bytes(), longDate);
    // The long amount cannot come back digit for digit, as a float holds about 7 significant
    // digits. The expected text therefore takes the same conversion; a cut text would give a far
    // smaller number.
    EXPECT_EQ(noteEntryAmount.bytes(), FormatAmount(AmountFromText(IString(longAmount))).bytes());

    // New notes keep the default limit of 32.
    ModalScript fresh;
    run(fresh, 0, "x", [](DialogDriver& d) {
        d.type(ids::kNoteDateField, std::string(40, '7'));
        d.press(ids::kOk);
    });
    EXPECT_EQ(noteEntryDate.length(), 32u);
}

// Qt's word wrapping reads a word longer than the line to its end again for
// every line it fills: a remark with such a run wraps anywhere instead, and
// one of words at its words. Either way the remark comes back as stored.
TEST_F(NoteEntryTest, ARemarkWithALongUnbrokenRunWrapsAnywhere) {
    const std::string letters(20000, 'x');
    const std::string prose = "Brot, Milch und Eier\r\nvom Markt";
    currentNotes.addAsLast(NoteRecord("1.00", "", IString("Anfang " + letters + "\r\nEnde")));
    currentNotes.addAsLast(NoteRecord("2.00", "", IString(prose)));
    const auto wrapOf = [](DialogDriver& d) {
        // The cast is unchecked, so the remark control has to remain a QPlainTextEdit.
        return static_cast<QPlainTextEdit*>(d.control(ids::kNoteRemarkField))->wordWrapMode();
    };
    ModalScript script;
    run(script, 1, "Eintrag editieren", [&](DialogDriver& d) {
        EXPECT_EQ(wrapOf(d), QTextOption::WrapAnywhere);
        d.press(ids::kOk);
    });
    EXPECT_EQ(noteEntryRemark.bytes(), "Anfang " + letters + "\r\nEnde");

    ModalScript words;
    run(words, 2, "Eintrag editieren", [&](DialogDriver& d) {
        EXPECT_EQ(wrapOf(d), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A run pasted into it: the field wraps anywhere from then on.
        auto* field = static_cast<QPlainTextEdit*>(d.control(ids::kNoteRemarkField));
        QApplication::clipboard()->setText(QString::fromStdString(letters));
        // Pasting happens at the cursor; moving it to the end first makes the expected remark
        // simply the prose followed by the run.
        field->moveCursor(QTextCursor::End);
        field->paste();
        // Checked while the dialog is still open, since the mode has to change with the edit and
        // not just when a note is loaded.
        EXPECT_EQ(wrapOf(d), QTextOption::WrapAnywhere);
        d.press(ids::kOk);
    });
    EXPECT_EQ(noteEntryRemark.bytes(), prose + letters);
}

}  // namespace
