#pragma once

// Shared set-up of the notes UI tests: an empty table with a named row under
// the grid cursor, German country settings, and helpers that reach the notes
// window's real widgets.

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSplitter>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "notes/noteswindow.h"
#include "platform/core/icountry.h"
#include "platform/window/windowprivate.h"
#include "tests/support/uitest.h"

class NotesUiTest : public UiTest {
  protected:
    static constexpr int kRow = 3;
    static constexpr int kMonth = 5;

    void SetUp() override {
        UiTest::SetUp();
        ICountryInfo german;
        german.dateFormat = 1;
        german.dateSeparator = ".";
        german.decimal = ",";
        german.thousandsSeparator = ".";
        SetCountryInfoForTesting(&german);
        MakeEmptyTable(rows, rowNotes);
        RowRecord named = rows.elementAtPosition(kRow);
        named.name = "Miete";
        rows.replaceAtPosition(kRow, named);
        currentRow = kRow;
        currentMonth = kMonth;
        firstVisibleRow = visibleRow = firstVisibleMonth = visibleColumn = 1;
        notesSortField = 0;
        notesSortDescending = 0;
        notesSumChanged = 0;
        notesSumDelta = 0.0f;
        tableModified = 0;
        currentNotes.removeAll();
    }
    void TearDown() override {
        SetCountryInfoForTesting(nullptr);
        currentNotes.removeAll();
        UiTest::TearDown();
    }

    struct Note {
        std::string amount, date, remark;
    };

    static void giveCell(const std::vector<Note>& notes) {
        MonthNotes entry = rowNotes.elementAtPosition(kRow);
        NoteList& list = entry.monthAt(kMonth);
        list.removeAll();
        for (const Note& n : notes)
            list.addAsLast(NoteRecord(IString(n.amount), IString(n.date), IString(n.remark)));
        rowNotes.replaceAtPosition(kRow, entry);
    }
    static const NoteList& cell() { return rowNotes.elementAtPosition(kRow).monthAt(kMonth); }
    static std::vector<std::string> amounts(const NoteList& notes) {
        std::vector<std::string> out;
        for (const NoteRecord& n : notes) out.push_back(n.amount.bytes());
        return out;
    }

    // The notes window the script step is working on.
    static NotesWindow& notesWindow(DialogDriver& d) {
        auto* window = dynamic_cast<NotesWindow*>(vlx::frameOf(d.window()));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // What the container shows, line by line: "amount|date|remark".
    static std::vector<std::string> lines(NotesWindow& w) {
        std::vector<std::string> out;
        for (std::size_t p = 1; p <= w.container.objectCount(); ++p)
            out.push_back(w.container.cellText(p, 1).bytes() + "|" +
                          w.container.cellText(p, 2).bytes() + "|" +
                          w.container.cellText(p, 3).bytes());
        return out;
    }
    // The panes as the user meets them: once the command that changed the
    // list has returned to the event loop.
    static QTableView* pane(NotesWindow& w, const char* name) {
        QCoreApplication::sendPostedEvents();
        return w.container.widget()->findChild<QTableView*>(QString::fromLatin1(name));
    }
    // What the panes show, line by line, in the container's terms:
    // "amount|date|remark" in code page 850 with the remark's lines joined by
    // CR LF, as the notes hold them.
    static std::vector<std::string> shownLines(NotesWindow& w) {
        QTableView* left = pane(w, "left-pane");
        QTableView* right = pane(w, "right-pane");
        std::vector<std::string> out;
        if (!left || !right) return out;
        const auto text = [](QAbstractItemView* view, int row, int column) {
            IString t = vlx::fromQt(view->model()->index(row, column).data().toString());
            return t.change("\n", "\r\n").bytes();
        };
        for (int row = 0; row < left->model()->rowCount(); ++row)
            out.push_back(text(left, row, 0) + "|" + text(left, row, 1) + "|" +
                          text(right, row, 2));
        return out;
    }
    static std::vector<std::string> noteLines(const NoteList& notes) {
        std::vector<std::string> out;
        for (const NoteRecord& n : notes)
            out.push_back(n.amount.bytes() + "|" + n.date.bytes() + "|" + n.remark.bytes());
        return out;
    }
    // A click on line `position` of the list in one of its panes, as the
    // user makes it: on the pane's first column.
    static void clickLine(NotesWindow& w, int position, Qt::MouseButton button = Qt::LeftButton,
                          const char* paneName = "left-pane") {
        QTableView* view = pane(w, paneName);
        ASSERT_NE(view, nullptr);
        int column = 0;
        while (column < view->model()->columnCount() && view->isColumnHidden(column)) ++column;
        const QRect r = view->visualRect(view->model()->index(position - 1, column));
        ASSERT_TRUE(r.isValid()) << "line " << position << " is not shown";
        QTest::mouseClick(view->viewport(), button, Qt::NoModifier, r.center());
    }
    // A right click below the lines (no line under the pointer).
    static void rightClickList(NotesWindow& w) {
        QTableView* view = pane(w, "right-pane");
        ASSERT_NE(view, nullptr);
        QWidget* viewport = view->viewport();
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier,
                          QPoint(viewport->width() / 2, viewport->height() - 5));
    }
    static QSplitter* splitter(NotesWindow& w) {
        return w.container.widget()->findChild<QSplitter*>();
    }
    // Drags the split bar by `dx` pixels with the left button held.
    static void dragSplitBar(NotesWindow& w, int dx) {
        QWidget* handle = splitter(w)->handle(1);
        ASSERT_NE(handle, nullptr);
        const QPoint from = handle->rect().center();
        const QPoint globalFrom = handle->mapToGlobal(from);
        auto send = [handle](QEvent::Type type, QPoint global, Qt::MouseButton button,
                             Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(handle->mapFromGlobal(global)), QPointF(global), button,
                          buttons, Qt::NoModifier);
            QApplication::sendEvent(handle, &e);
        };
        send(QEvent::MouseButtonPress, globalFrom, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, globalFrom + QPoint(dx * step / 4, 0), Qt::NoButton,
                 Qt::LeftButton);
        send(QEvent::MouseButtonRelease, globalFrom + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
    }
};
