// Renders every window the program shows, while it is open, to a PNG for a
// look by eye, and checks each picture where a broken layout would show: no
// control reaches past its window's edge, none covers another, and every
// button is wide enough for its text.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "mainwin/namedialog.h"
#include "mainwin/passworddialogs.h"
#include "mainwin/productinfodialog.h"
#include "mainwin/settingsdialog.h"
#include "platform/window/resource.h"
#include "platform/window/windowprivate.h"
#include "resources/ids.h"
#include "tests/ui/program.h"
#include "tests/ui/tablefixture.h"

namespace {

// An empty TEST_OUTPUT_DIR counts as unset: the pictures would otherwise be aimed at the root
// folder, since callers append "/" and a name. Without it, the folder fixed at build time is used.
std::string outputFolder() {
    if (const char* dir = std::getenv("TEST_OUTPUT_DIR"); dir && *dir) return dir;
    return UI_SCREENSHOT_DIR;
}

// The controls of a window: its widgets that carry a control id.
std::vector<QWidget*> controlsOf(QWidget* window) {
    // Works on a window that is open or not: isVisibleTo asks whether a widget would show along
    // with the window, so only deliberately hidden controls drop out.
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        // findChildren goes down through the whole tree, also into frames that hang below this
        // one. Comparing the frame widgets keeps such a frame's controls out of this window's
        // layout check.
        if (w->property(vlx::idProperty).isValid() &&
            vlx::frameWidgetOf(w) == vlx::frameWidgetOf(window))
            out.push_back(w);
    }
    return out;
}

// Puts controls with different parents into one coordinate system, so that their rectangles can be
// compared. The window must be an ancestor of the widget, or the widget itself, for mapTo to work.
QRect placeIn(QWidget* window, QWidget* w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

std::string describe(QWidget* w) {
    return std::to_string(w->property(vlx::idProperty).toInt()) + " (" +
           w->metaObject()->className() + ")";
}

std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// Every control lies wholly inside the window; no two controls overlap
// unless one is a group box, and the controls inside a group box stay clear
// of its title, descenders included, since they are drawn over it; a button
// shows its whole text.
void expectTidyLayout(QWidget* window, const std::string& name) {
    // The window's own rectangle starts at 0,0 and leaves out the title bar and border, which
    // matches the coordinates that placeIn returns.
    const QRect inside = window->rect();
    const std::vector<QWidget*> controls = controlsOf(window);
    for (QWidget* c : controls) {
        const QRect r = placeIn(window, c);
        EXPECT_TRUE(inside.contains(r)) << name << ": control " << describe(c) << " at "
                                        << describe(r) << " outside " << describe(inside);
        if (auto* button = qobject_cast<QPushButton*>(c)) {
            // The & only marks the shortcut letter and takes no width of its own. text() returns a
            // copy, so removing it here leaves the button as it is.
            const int needed = button->fontMetrics().horizontalAdvance(button->text().remove('&'));
            // Three pixels are kept free at either side: a text 40 pixels wide needs a button of
            // at least 46.
            EXPECT_GE(button->width(), needed + 6)
                << name << ": button " << describe(c) << " \"" << button->text().toStdString()
                << "\" too narrow";
        }
    }
    // The inner loop starts behind the outer one, so a pair is compared once and no control with
    // itself.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // A group box is drawn around other controls, so covering them is its purpose; its
            // title strip gets a check of its own below.
            if (qobject_cast<QGroupBox*>(a) || qobject_cast<QGroupBox*>(b)) continue;
            // A control nested in another necessarily lies over its parent, so only controls from
            // separate branches count as overlapping.
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect ra = placeIn(window, a), rb = placeIn(window, b);
            // Neighbours may touch: a control whose last pixel column is 9 and one that starts at
            // column 10 do not intersect.
            EXPECT_FALSE(ra.intersects(rb))
                << name << ": " << describe(a) << " at " << describe(ra) << " overlaps "
                << describe(b) << " at " << describe(rb);
        }
    }
    for (QWidget* c : controls) {
        auto* group = qobject_cast<QGroupBox*>(c);
        if (!group || group->title().isEmpty()) continue;
        const QRect box = placeIn(window, group);
        // The title strip is taken across the full width of the box, however short the text, and
        // one font height deep, which includes the descenders.
        const QRect title(box.topLeft(), QSize(box.width(), group->fontMetrics().height()));
        for (QWidget* inside : controls) {
            const QRect r = placeIn(window, inside);
            // In this loop "inside" is a control and hides the window rectangle of the same name.
            // Controls that are not wholly within the box are passed over, as they do not belong
            // to it.
            if (inside == group || !box.contains(r)) continue;
            EXPECT_FALSE(r.intersects(title))
                << name << ": " << describe(inside) << " at " << describe(r)
                << " covers the title of " << describe(group) << " down to " << title.bottom();
        }
    }
}

// Run through scripts/with-wm.sh (on xcb, under a window manager), a
// picture is what the X server shows: the window with the manager's
// decoration and title. It is taken once the window is framed and has stood
// still for a moment; false when it cannot be (then the widget is grabbed).
bool saveAsShown(QWidget* window, const QString& path) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !std::getenv("VORELANDIX_WM") ||
        !window->isVisible())
        return false;
    const bool decorated = !(window->windowFlags() & Qt::Popup);
    QRect last;
    QElapsedTimer still;
    // The wait keeps the event loop running while it polls, which the window needs to be mapped,
    // moved and painted. After ten seconds it gives up and the caller falls back to a grab.
    const bool settled = QTest::qWaitFor(
        [&] {
            // The native window handle is null until the widget has been created on the screen,
            // and a window that is not exposed has nothing to photograph yet.
            QWindow* handle = window->windowHandle();
            if (!handle || !handle->isExposed()) return false;
            if (decorated && handle->frameMargins().top() <= 0) return false;
            const QRect now = window->frameGeometry();
            // The first look and any change of place or size restart the clock. A window that last
            // moved 120 ms into the wait is thus accepted at about 420 ms at the earliest.
            if (!still.isValid() || now != last) {
                last = now;
                still.start();
                return false;
            }
            return still.elapsed() >= 300;
        },
        10000);
    if (!settled) return false;
    // Builds the crop in width, height, x, y order: a frame of 600 by 400 at 40,40 gives
    // "600x400+40+40". "last" holds the geometry that stood still.
    const QString crop = QStringLiteral("%1x%2+%3+%4")
                             .arg(last.width())
                             .arg(last.height())
                             .arg(last.x())
                             .arg(last.y());
    // The root window is captured and cut down, because the window's own contents would come
    // without the decoration; +repage drops the crop's offset from the file. If the tool is
    // missing or fails, the result is not 0 and savePicture grabs the widget instead.
    return QProcess::execute("import", {"-window", "root", "-crop", crop, "+repage", path}) == 0;
}

// Saves a picture of the whole window; false when it could not be written.
bool savePicture(QWidget* window, const std::string& name) {
    // Lets pending layout and paint events run first, so that text typed or a line selected just
    // before is in the picture.
    uitest::processEvents();
    const std::string path = outputFolder() + "/" + name + ".png";
    const QString file = QString::fromStdString(path);
    // The grab runs only if no picture was taken from the screen; it renders the widget itself,
    // without decoration, and also works for a widget that is not shown. Neither way creates the
    // folder, so it must exist.
    const bool saved = saveAsShown(window, file) || window->grab().save(file, "PNG");
    if (saved)
        std::cout << name << " picture: " << path << " (title \""
                  << vlx::titleOf(window).toStdString() << "\")\n";
    return saved;
}

// Message boxes and the file dialog are answered by the modal script at
// once; for their picture the next one is caught here, shown, grabbed and
// then answered by `answer`.
void onNextStandardModal(std::function<void(QWidget*)> answer) {
    // Must be called before the box is opened: showing the box blocks the caller, and the timer
    // then fires from the box's own event loop. The timer has no parent and lives until it has met
    // its box.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        // Other modal windows are left to the modal script; the timer goes on polling until a
        // message box or file dialog is in front.
        if (!qobject_cast<QMessageBox*>(w) && !qobject_cast<QFileDialog*>(w)) return;
        // Stopped before the answer runs, because the answer usually calls savePicture, which
        // processes events; a timer still running would then call the answer a second time for the
        // same box.
        timer->stop();
        // Deletion is deferred because the timer is the sender of the signal being handled right
        // now.
        timer->deleteLater();
        answer(w);
    });
    timer->start();
}

// Ends a box when it does not matter which button does it: the callers ignore what show returns.
// The checks come first so that front is not taken from an empty list.
void pressFirstButton(QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->buttons().isEmpty());
    box->buttons().front()->click();
}

// The tests share one order: write the files, start the program, fill the table, register the
// script or the timer, and only then send the command. The command comes last because the window
// it opens is driven while the command is still running. The helpers used inside script lambdas
// are static, so lambdas that capture nothing can call them.
class WindowPictureTest : public ProgramTest {
  protected:
    // A picture of the frame the driver works on, checked for its layout.
    static void picture(DialogDriver& d, const std::string& name) {
        // The second window() climbs to the top level widget, so the picture and the layout check
        // take in the whole dialog.
        QWidget* w = d.window()->window();
        EXPECT_TRUE(savePicture(w, name)) << name;
        expectTidyLayout(w, name);
    }

    // A household year: rent, power, food and a refund, two decimals each.
    void fillHousehold() {
        // Nothing here triggers a recompute, so row totals, month sums and the grand total must be
        // worked out along with the amounts.
        struct Row {
            const char* name;
            float amount;
        };
        const Row household[] = {{"Miete", 750.00f},
                                 {"Strom", 68.40f},
                                 {"Lebensmittel", 412.35f},
                                 {"Versicherungen", 89.90f},
                                 {"Rückzahlung Strom"_cp, -45.30f},
                                 {"Telefon", 39.99f},
                                 {"Gehalt", 2450.00f}};
        std::array<float, 12> sums{};
        int r = 1;
        for (const Row& row : household) {
            std::array<float, 12> months{};
            months.fill(row.amount);
            // A positive amount repeats in all twelve months, a negative one falls in April only.
            // Miete therefore totals 9000.00 over the year and the refund -45.30.
            if (row.amount < 0) months = {0, 0, 0, row.amount, 0, 0, 0, 0, 0, 0, 0, 0};
            float total = 0;
            for (int m = 0; m < 12; ++m) {
                total += months[m];
                sums[m] += months[m];
            }
            // The seven entries take table rows 1 to 7; the rows after them stay as the start left
            // them.
            rows.replaceAtPosition(r++, RowRecord(row.name, months, total));
        }
        // Row 100 holds the month sums: 3810.64 for a month without the refund and 3765.34 for
        // April, which makes about 45682.38 for the year in float arithmetic.
        float grand = 0;
        for (float s : sums) grand += s;
        rows.replaceAtPosition(100, RowRecord("", sums, grand));
        window->refreshGrid();
    }

    static void writeTwoTemplates() {
        // Call this after writeQuietStartFiles, which writes an empty KELBA3.TPL over whatever is
        // there, and before start, which loads the file. The second template has an empty entry
        // between two filled ones.
        writeFile("KELBA3.TPL", tabletest::templateBytes({{"Haushalt", "Miete", "Strom"},
                                                          {"Verein", "Beitrag", "", "Kasse"}}));
    }
};

// The rule behind the pictures, for every dialog template the program has:
// after the conversion to pixels each control lies inside its frame's client
// area, none covers another, every button holds its text, every entry
// field is tall enough for a line of its text, and no control covers a
// group box's title.
TEST_F(WindowPictureTest, EveryTemplateConvertsToATidyLayout) {
    // Counts the templates found, so that the test cannot pass by finding none.
    int checked = 0;
    // Simply tries the ids from 1 to 32767 instead of keeping a list, so a template added later is
    // checked without a change here.
    for (int id = 1; id < 32768; ++id) {
        const res::DialogTemplate* dt = res::findDialog(id);
        if (!dt) continue;
        SCOPED_TRACE(id);
        // The frame is local to the loop, so it is gone again before the next template is built.
        IFrameWindow frame(id, IWindow::desktop(), nullptr);
        frame.show();
        uitest::processEvents();
        // The check is made against the client area rather than the frame, as a control could lie
        // inside the frame and still reach under its border.
        QWidget* client = frame.widget()->findChild<QWidget*>(QStringLiteral("client"));
        ASSERT_NE(client, nullptr);
        expectTidyLayout(client, "template " + std::to_string(id));
        for (QWidget* c : controlsOf(client)) {
            if (auto* field = qobject_cast<QLineEdit*>(c)) {
                // A line edit's size hint is the height that one line of its font needs together
                // with its margins.
                EXPECT_GE(field->height(), field->sizeHint().height())
                    << "entry field " << describe(c);
            }
        }
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

TEST_F(WindowPictureTest, MainWindowWithAHouseholdYear) {
    quietStart();
    fillHousehold();
    // The cursor lands on table row 1 + 3 - 1 = 3 and month 1 + 2 - 1 = 2, the February cell of
    // Lebensmittel.
    placeCursor(1, 3, 1, 2);
    QWidget* top = window->widget();
    ASSERT_TRUE(savePicture(top, "main-household"));
    // The rows show their names and two decimals, the refund with its sign.
    EXPECT_EQ(window->rowLabels[3]->text(), IString("Lebensmittel"));
    // Row 5, month 4 is the one cell that holds the refund. Looking for "45" and a leading minus
    // leaves open how the decimals are written.
    EXPECT_NE(window->cellText(5, 4).toUtf8().find("45"), std::string::npos);
    EXPECT_EQ(window->cellText(5, 4).toUtf8().front(), '-');
}

TEST_F(WindowPictureTest, SmallDialogs) {
    quietStart();
    fillHousehold();
    // "open" brings the dialog up and "fill" runs while it is open, called from the script. Some
    // entries send the menu's command, others construct the dialog directly, which is enough to
    // have it shown and answered.
    struct Case {
        int id;
        const char* name;
        const char* title;  // UTF-8
        std::function<void(DialogDriver&)> fill;
        std::function<void(MainWindow*)> open;
    };
    const std::vector<Case> cases = {
        {ids::kNewNameDialog, "dialog-200-name", "Neuer Name",
         [](DialogDriver& d) { d.type(ids::kNameField, "Gepäck Jäger"); },
         [](MainWindow* w) { NewNameDialog dialog(w); }},
        {ids::kAmountDialog, "dialog-800-amount", "Betrag",
         [](DialogDriver& d) { d.type(ids::kAmountField, "-45,30"); },
         [](MainWindow* w) { w->sendCommand(ids::kEnterAmount); }},
        {ids::kProductInfoDialog, "dialog-400-productinfo", "Produkt Information",
         [](DialogDriver&) {}, [](MainWindow* w) { w->sendCommand(ids::kShowProductInfo); }},
        {ids::kPasswordPromptDialog, "dialog-500-password", "HAUSHALT.TAB",
         [](DialogDriver& d) { d.type(ids::kPasswordPromptField, "geheim"); },
         [](MainWindow* w) { PasswordPromptDialog dialog(w, "HAUSHALT.TAB"); }},
        {ids::kChangePasswordDialog, "dialog-1500-changepassword", "Password ändern...",
         [](DialogDriver& d) {
             d.type(ids::kOldPasswordField, "alt")
                 .type(ids::kNewPasswordField, "neu12")
                 .type(ids::kRepeatPasswordField, "neu12");
         },
         [](MainWindow* w) { ChangePasswordDialog dialog(w); }},
        {ids::kNewPasswordDialog, "dialog-1900-newpassword", "Password...",
         [](DialogDriver& d) {
             // The repeated password is left half typed, which gives the picture two fields of
             // different length; the dialog is closed without being confirmed.
             d.type(ids::kNewPasswordField, "geheim").type(ids::kRepeatPasswordField, "geh");
         },
         [](MainWindow* w) { NewPasswordDialog dialog(w); }},
        {ids::kSettingsDialog, "dialog-1300-settings", "Einstellungen",
         [](DialogDriver& d) { d.check(ids::kStartWithLastTableBox, true); },
         [](MainWindow* w) { SettingsDialog dialog(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript script;
        // Capturing by reference is sound here because the dialog opens and closes within c.open
        // below, while c still exists.
        script.dialog(c.id, [&](DialogDriver& d) {
            d.expectTitle(c.title);
            c.fill(d);
            picture(d, c.name);
            d.window()->close();  // the title bar's close: cancel
        });
        c.open(window.get());
        script.finish();
    }
}

// Password fields show no typed character.
TEST_F(WindowPictureTest, PasswordFieldsHideTheirText) {
    quietStart();
    ModalScript script;
    script.dialog(ids::kChangePasswordDialog, [](DialogDriver& d) {
        d.type(ids::kOldPasswordField, "alt")
            .type(ids::kNewPasswordField, "neu12")
            .type(ids::kRepeatPasswordField, "neu12");
        // displayText is what the field paints, so a field that showed "neu12" would be caught by
        // the search for "neu", and the echo mode is checked besides.
        for (int id : {ids::kOldPasswordField, ids::kNewPasswordField, ids::kRepeatPasswordField}) {
            auto* field = qobject_cast<QLineEdit*>(d.control(id));
            ASSERT_NE(field, nullptr) << id;
            EXPECT_NE(field->echoMode(), QLineEdit::Normal) << id;
            EXPECT_EQ(field->displayText().indexOf(QStringLiteral("neu")), -1) << id;
        }
        d.window()->close();
    });
    ChangePasswordDialog dialog(window.get());
    script.finish();
}

// A group box's top line runs above the controls its template rectangle
// holds, not through them: found in the picture as the first row, from the
// top, whose right end is not the dialog's background.
TEST_F(WindowPictureTest, GroupBoxLinesRunAboveTheControlsInside) {
    quietStart();
    // "topmostInside" is the control that the line has to stay above. A dialog with two group
    // boxes appears twice and is opened afresh for each.
    struct Case {
        int dialog, group, topmostInside;
        std::function<void(MainWindow*)> open;
    };
    const Case cases[] = {
        {ids::kSettingsDialog, ids::kSecurityGroup, ids::kProtectBox,
         [](MainWindow* w) { SettingsDialog dialog(w); }},
        {ids::kSettingsDialog, ids::kTableGroup, ids::kStartWithLastTableBox,
         [](MainWindow* w) { SettingsDialog dialog(w); }},
        {ids::kChangePasswordDialog, ids::kOldPasswordGroup, ids::kOldPasswordField,
         [](MainWindow* w) { ChangePasswordDialog dialog(w); }},
        {ids::kChangePasswordDialog, ids::kNewPasswordGroup, ids::kNewPasswordField,
         [](MainWindow* w) { ChangePasswordDialog dialog(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        ModalScript script;
        script.dialog(c.dialog, [&](DialogDriver& d) {
            QWidget* top = d.window()->window();
            uitest::processEvents();
            // Widget coordinates are used directly as pixel positions in this picture, which holds
            // at a device pixel ratio of 1.
            const QImage picture = top->grab().toImage();
            const QRect group = placeIn(top, d.control(c.group));
            const QRect inside = placeIn(top, d.control(c.topmostInside));
            const QColor background = top->palette().color(QPalette::Window);
            // Close to the right edge the scan meets the frame line and not the title at the left.
            // For a box from x = 10 with a width of 200, right() is 209 and the scan runs down
            // column 205.
            const int column = group.right() - 4;
            int line = -1;
            for (int y = group.top(); y <= group.bottom() && line < 0; ++y)
                if (picture.pixelColor(column, y) != background) line = y;
            // If no pixel differs from the background, line is still -1 and fails here, instead of
            // passing as a line above the control.
            EXPECT_GE(line, group.top());
            EXPECT_LT(line, inside.top())
                << "line at " << line << ", control from " << inside.top();
            d.window()->close();
        });
        c.open(window.get());
        script.finish();
    }
}

TEST_F(WindowPictureTest, TemplateChoiceWithTwoTemplates) {
    writeQuietStartFiles();
    writeTwoTemplates();
    start();
    // Confirms that both templates were loaded before the list is opened, so that a failure to
    // read the file is not mistaken for one of the dialog.
    ASSERT_EQ(templates.numberOfElements(), 2u);
    ModalScript script;
    script.dialog(ids::kTemplateChoiceDialog, [](DialogDriver& d) {
        d.expectTitle("Tabelle neu nach Vorlage...");
        d.selectLine(ids::kTemplateList, 1);
        picture(d, "dialog-1700-templates");
        d.window()->close();
    });
    window->sendCommand(ids::kNewTableFromTemplate);
    script.finish();
}

// The two list editors and their move dialogs over a household year, each
// with a line selected. Besides the look: in the picture of each numbered
// list the column line stands at pixel 27 of every line, and the selected
// line alone is in the highlight colour.
void expectColumnList(DialogDriver& d, int listId) {
    auto* list = qobject_cast<QListWidget*>(d.control(listId));
    ASSERT_NE(list, nullptr);
    // The viewport leaves out the list's frame and scroll bars, and visualItemRect gives its
    // rectangles in the same coordinates.
    const QImage image = list->viewport()->grab().toImage();
    const QPalette& palette = list->palette();
    for (int i = 0; i < list->count(); ++i) {
        const QRect r = list->visualItemRect(list->item(i));
        // The lines run downwards, so the first one that does not fit ends the check. In a picture
        // 100 pixels high the last pixel row is 99, and a line whose bottom is at 100 is already
        // cut off.
        if (r.bottom() >= image.height()) break;  // below the visible lines
        const bool selected = list->item(i)->isSelected();
        // The expected colours come from the palette's active group, so the lists must look the
        // same whether or not they have the focus during the run.
        const QColor paper =
            palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base);
        const QColor ink =
            palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
        // One sample left of the column line must show the line's background and one on it the
        // text colour, both at mid height. On a selected line both colours switch to the highlight
        // pair.
        EXPECT_EQ(image.pixelColor(r.x() + 2, r.center().y()), paper) << "line " << i;
        EXPECT_EQ(image.pixelColor(r.x() + 27, r.center().y()), ink) << "line " << i;
        // Numbered lines are stacked without extra space, so a line is exactly as high as the
        // font's line spacing.
        EXPECT_EQ(r.height(), list->fontMetrics().lineSpacing()) << "line " << i;
    }
}

TEST_F(WindowPictureTest, TableEditorAndItsMoveDialog) {
    quietStart();
    fillHousehold();
    ModalScript script;
    script.dialog(ids::kTableEditDialog, [](DialogDriver& d) {
        d.expectTitle("Tabelle Editieren");
        d.selectLine(ids::kTableEditRowList, 2);
        picture(d, "dialog-600-tableedit");
        expectColumnList(d, ids::kTableEditRowList);
        d.press(ids::kTableEditMove);  // the move dialog, answered below
        d.press(ids::kCancel);
    });
    // This entry is used while the press on the move button in the entry above is still running;
    // only when this dialog is cancelled does the editor go on to its own cancel.
    script.dialog(ids::kMoveTargetDialog, [](DialogDriver& d) {
        d.expectTitle("Verschiebe nach...");
        d.selectLine(ids::kMoveTargetList, 5);
        picture(d, "dialog-1000-movetarget");
        expectColumnList(d, ids::kMoveTargetList);
        d.press(ids::kCancel);
    });
    window->sendCommand(ids::kEditTable);
    script.finish();
}

TEST_F(WindowPictureTest, TemplateEditorAndItsMoveDialog) {
    writeQuietStartFiles();
    writeTwoTemplates();
    start();
    ModalScript script;
    script.dialog(ids::kTemplateEditDialog, [](DialogDriver& d) {
        d.expectTitle("Vorlagen");
        d.selectLine(ids::kTemplateEditTemplateList, 0);
        d.selectLine(ids::kTemplateEditItemList, 1);
        picture(d, "dialog-1400-templateedit");
        expectColumnList(d, ids::kTemplateEditItemList);
        d.press(ids::kTemplateEditMoveItem);  // the move dialog, answered below
        d.press(ids::kCancel);
    });
    script.dialog(ids::kTemplateMoveDialog, [](DialogDriver& d) {
        d.expectTitle("Verschiebe nach...");
        d.selectLine(ids::kTemplateMoveList, 0);
        picture(d, "dialog-1800-templatemove");
        expectColumnList(d, ids::kTemplateMoveList);
        d.press(ids::kCancel);
    });
    window->sendCommand(ids::kEditTemplates);
    script.finish();
}

TEST_F(WindowPictureTest, NoteEntryWithATwoLineRemark) {
    quietStart();
    fillHousehold();
    // The dialog takes its title from the cursor cell: table row 1 is Miete and month 1 is Januar.
    placeCursor(1, 1, 1, 1);
    ModalScript script;
    script.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
        d.expectTitle("Miete/Januar");
        d.type(ids::kNoteAmountField, "750,00")
            .type(ids::kNoteDateField, "01.05.2026")
            .type(ids::kNoteRemarkField, "Miete Mai\nmit Nebenkosten");
        picture(d, "dialog-900-note");
        d.window()->close();
    });
    window->sendCommand(ids::kEnterAmountAndNote);
    script.finish();
}

TEST_F(WindowPictureTest, NotesWindowWithSomeNotes) {
    quietStart();
    fillHousehold();
    placeCursor(1, 3, 1, 1);
    // This is a copy of row 3's notes, and "list" refers into that copy. The notes added below
    // reach the table only through replaceAtPosition.
    MonthNotes entry = rowNotes.elementAtPosition(3);
    NoteList& list = entry.monthAt(1);
    list.addAsLast(NoteRecord("120.45", "03.01.2026", "Wochenmarkt"));
    list.addAsLast(NoteRecord("-12.00", "05.01.2026", "Pfand zurück"_cp));
    list.addAsLast(NoteRecord("85.10", "10.01.2026", "Supermarkt\r\nGetränke"_cp));
    rowNotes.replaceAtPosition(3, entry);
    ModalScript script;
    script.frame(ids::kNotesWindow, [](DialogDriver& d) {
        d.expectTitle("Lebensmittel im Monat Januar");
        QWidget* w = d.window()->window();
        EXPECT_TRUE(savePicture(w, "window-700-notes"));
        // Only the position inside the window is checked here, not overlaps or button widths as
        // picture() does for the dialogs.
        for (QWidget* c : controlsOf(w)) {
            const QRect r = placeIn(w, c);
            EXPECT_TRUE(w->rect().contains(r)) << describe(c) << " at " << describe(r);
        }
        d.key(0, Qt::Key_F10);
    });
    window->sendCommand(ids::kShowNotes);
    script.finish();
}

// Both charts of the household year, the second chosen from the canvas's
// pop-up menu.
TEST_F(WindowPictureTest, ChartWindowWithAHouseholdYear) {
    quietStart();
    fillHousehold();
    ModalScript script;
    script.frame(251, [](DialogDriver& d) {
        d.expectTitle("Einnahmen/Ausgaben");
        QWidget* w = d.window()->window();
        EXPECT_TRUE(savePicture(w, "window-251-chart-income-expense"));
        // The right click opens the canvas's menu, which the popupMenu entry registered below
        // answers before the next step. The new title then shows that the other chart was chosen.
        UiTest::click(IWindow::fromWidget(d.control(252)), Qt::RightButton);
        d.expectTitle("Vermögensverlauf");
        EXPECT_TRUE(savePicture(w, "window-251-chart-asset"));
        d.key(0, Qt::Key_Escape);
    });
    script.popupMenu(22503);
    window->sendCommand(1144);
    script.finish();
}

TEST_F(WindowPictureTest, QuestionNoticeAndFileDialog) {
    quietStart();
    fillHousehold();
    // Marks the table as changed, so that opening another one first raises the question whether to
    // save.
    tableModified = 1;
    // The open dialog chooses a table; then "Tabelle speichern ?" is answered No.
    const std::string chosen = (std::filesystem::current_path() / "NONAME.TAB").string();
    onNextStandardModal([chosen](QWidget* dialog) {
        EXPECT_TRUE(savePicture(dialog, "filedialog-open"));
        ASSERT_NE(qobject_cast<QFileDialog*>(dialog), nullptr);
        // The second catcher is set up only after the picture and just before accept. The file
        // dialog that is still open would match it too, so no events may be processed in between.
        onNextStandardModal([](QWidget* w) {
            EXPECT_TRUE(savePicture(w, "messagebox-question"));
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), "Tabelle speichern ?");
            ASSERT_EQ(box->buttons().size(), 2);
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == QStringLiteral("Nein")) b->click();
        });
        // "fileNameEdit" is the name Qt gives the entry field in its own file dialog, so this
        // relies on that dialog being used and not the system's.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromStdString(chosen));
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own handling of the typed name still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    window->sendCommand(ids::kOpenTable);
    EXPECT_EQ(tableModified, 0);  // the answer No loaded the chosen table

    onNextStandardModal([](QWidget* w) {
        EXPECT_TRUE(savePicture(w, "messagebox-error"));
        pressFirstButton(w);
    });
    IMessageBox(window.get())
        .show("Fehler im Dateiformat oder Dateizugriff nicht möglich !"_cp,
              IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

// Boxes whose titles are long beside their texts, and the one box with
// Eingabe and Abbruch.
TEST_F(WindowPictureTest, MessageBoxesShowTheirWholeTitles) {
    quietStart();
    struct Case {
        const char* name;
        const char* title;  // "" for the owner's
        const char* text;
        unsigned style;
    };
    const Case cases[] = {
        {"messagebox-printfailure", "Drucker Job...", "Drucker Fehler",
         IMessageBox::okButton | IMessageBox::warningIcon | IMessageBox::moveable},
        {"messagebox-nohelp", "", "Datei KELBA3.HLP nicht gefunden !",
         IMessageBox::enterCancelButton | IMessageBox::warningIcon},
        {"messagebox-selectfirst", "Tabelle neu nach Vorlage...",
         "Bitte zuerst einen Eintrag in der Listbox selektieren.",
         IMessageBox::okButton | IMessageBox::informationIcon | IMessageBox::moveable},
        {"messagebox-notesnotice", "Lebensmittel im Monat Januar",
         "Kein Eintrag zum Editieren selectiert.",
         IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference to c stays valid, since show below returns only after the box has been
        // answered.
        onNextStandardModal([&c](QWidget* w) {
            EXPECT_TRUE(savePicture(w, c.name));
            pressFirstButton(w);
        });
        IMessageBox box(window.get());
        if (*c.title) box.setTitle(IString(c.title));
        box.show(IString(c.text), c.style);
    }
}

// The printer selection over the main window.
TEST_F(WindowPictureTest, PrinterSelection) {
    quietStart();
    ModalScript script;
    script.dialog(ids::kPrinterSelectionDialog, [](DialogDriver& d) {
        picture(d, "dialog-22000-printer");
        d.press(ids::kPrinterCancel);
    });
    window->sendCommand(ids::kPrinterSetup);
    script.finish();
}

// The question before a save over a file another program wrote meanwhile.
TEST_F(WindowPictureTest, QuestionBeforeASaveOverAChangedFile) {
    quietStart();
    fillHousehold();
    // The first save puts the table on disk, so that the program has a state of its own to compare
    // the file with at the second save.
    window->sendCommand(1110);
    {
        // The block closes the stream, and so writes the added bytes out, before the second save
        // looks at the file.
        std::ofstream out("NONAME.TAB", std::ios::binary | std::ios::app);
        out << "changed";
    }
    onNextStandardModal([](QWidget* w) {
        EXPECT_TRUE(savePicture(w, "messagebox-changed-on-disk"));
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == QStringLiteral("Nein")) b->click();
    });
    window->sendCommand(1110);
    // A save would have written the file anew, so the added word can still be found only if the
    // answer No was respected.
    std::ifstream in("NONAME.TAB", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(bytes.find("changed"), std::string::npos);  // No wrote nothing
}

// The grid's pop-up menu while it is open, and the menu bar's menus.
TEST_F(WindowPictureTest, PopUpAndMenuBarMenus) {
    quietStart();
    fillHousehold();
    ModalScript script;
    script.popupMenu(0, [](QMenu* menu) {
        EXPECT_TRUE(savePicture(menu, "menu-popup"));
        const QRect inside = menu->rect();
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            EXPECT_TRUE(inside.contains(menu->actionGeometry(a))) << a->text().toStdString();
            // The shortcut marker is taken off before measuring, as it is for the buttons in
            // expectTidyLayout.
            EXPECT_GE(menu->actionGeometry(a).width(),
                      menu->fontMetrics().horizontalAdvance(a->text().remove('&')))
                << a->text().toStdString();
        }
    });
    click(&cell(2, 2), Qt::RightButton);
    script.finish();

    QMenuBar* bar = window->widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    int n = 0;
    for (QAction* item : bar->actions()) {
        QMenu* menu = item->menu();
        if (!menu) continue;
        // These menus are never opened, so they have no final style or size yet; both are settled
        // here for the picture, which is then a plain grab.
        menu->ensurePolished();
        menu->adjustSize();
        // Pictures are numbered from 1 in the order of the menu bar, and entries without a menu
        // use up no number.
        EXPECT_TRUE(savePicture(menu, "menu-" + std::to_string(++n)));
    }
    EXPECT_GE(n, 4);
}

TEST_F(WindowPictureTest, HelpWindowShowsAPanel) {
    quietStart();
    IHelpWindow* help = IHelpWindow::helpWindow(window.get());
    ASSERT_NE(help, nullptr);
    help->showPanel(113);
    uitest::processEvents();
    QWidget* shown = nullptr;
    // The help window is a top level window of its own, so it is looked up by object name among
    // the application's windows and not below the main window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("helpwindow") && w->isVisible()) shown = w;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(savePicture(shown, "window-help"));
    // Closed explicitly, because no script does it here and the window would otherwise still be
    // open when the test ends.
    shown->close();
}

}  // namespace
