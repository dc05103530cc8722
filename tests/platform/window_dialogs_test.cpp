// Message boxes, the file dialog, menus, the tool bar and the help window.

#define UITEST_NO_PROGRAM_RESOURCES
#include <gtest/gtest-spi.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/iexception.h"
#include "platform/window/icontrols.h"
#include "platform/window/idialogs.h"
#include "platform/window/resource.h"
#include "tests/support/uitest.h"

namespace {

using namespace res;

// The frame has no controls, which the tool bar test relies on. The frames 7100 made further down
// have no entry here.
constexpr DialogTemplate dialogs[] = {
    {7000, "Haupt", 0, 0, 150, 80, DialogBorder | TitleBar | SystemMenu, "8.SYSTEM", {}},
};
constexpr MenuItem passwordItems[] = {
    {1160, MenuItemKind::Command, "Eingeben...", nullptr},
    {1161, MenuItemKind::Command, "Ändern..."_cp, nullptr},
};
// The submenu nests the password items one level deeper, so looking up 1160 or 1161 has to go
// through submenus.
constexpr MenuItem fileItems[] = {
    {1105, MenuItemKind::Command, "Tabelle ~Laden...", "F3"},
    {0, MenuItemKind::Separator, "", nullptr},
    {1158, MenuItemKind::Submenu, "~Password", nullptr, passwordItems},
};
// A SystemCommand item is delivered through systemCommand instead of command; the tests expect
// this id to arrive as SC_HELPEXTENDED.
constexpr MenuItem helpItems[] = {
    {32788, MenuItemKind::SystemCommand, "A~llgemeine Hilfe", nullptr},
};
constexpr MenuItem barItems[] = {
    {1100, MenuItemKind::Submenu, "~Datei", nullptr, fileItems},
    {1167, MenuItemKind::Submenu, "~Hilfe", nullptr, helpItems},
};
// Uses the same file items as the menu bar, so 1105 and 1160 can be chosen from either menu.
constexpr MenuItem popupItems[] = {
    {1100, MenuItemKind::Submenu, "Datei", nullptr, fileItems},
    {1127, MenuItemKind::Command, "Betrag Eingeben", nullptr},
    {32788, MenuItemKind::SystemCommand, "Hilfe", nullptr},
};
constexpr MenuTemplate menus[] = {{7000, barItems}, {7001, popupItems}};
constexpr HelpSubItem subItems[] = {{7000, 100}};
constexpr HelpSubTable subTables[] = {{7901, subItems}};
// Links a frame to its help panel: 7000 leads to panel 100 and 7100 to panel 900. The help files
// written in the tests use these panel numbers.
constexpr HelpWindowEntry helpWindows[] = {{7000, 7901, 100}, {7100, 7901, 900}};
constexpr HelpTable helpTables[] = {{7900, helpWindows, subTables}};

// Sorts what arrives by kind, so a test can see that an item came through the right one of the two
// channels.
class Commands : public ICommandHandler {
  public:
    std::vector<int> commands, systemCommands;

  protected:
    bool command(ICommandEvent& e) override {
        commands.push_back(e.commandId());
        return true;
    }
    bool systemCommand(ICommandEvent& e) override {
        systemCommands.push_back(e.commandId());
        // Passed on, so a help command is recorded here and can still open the help window.
        return false;
    }
};

class DialogsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        addDialogs(dialogs);
        // Dialogs, menus and help tables are registered before the frame exists, since the windows
        // made afterwards look them up by id.
        addMenus(menus);
        addHelpTables(helpTables);
        main = std::make_unique<IFrameWindow>(7000, IWindow::desktop(), nullptr);
        // The message box test expects this title, taken from the owner, on boxes that set none of
        // their own.
        ITitle(main.get(), "VORELANDIX 0.99.8 [NONAME.TAB]");
        main->show();
        handler.handleEventsFor(main.get());
    }
    void TearDown() override {
        // The handler is a member and outlives the frame, so it is detached while the frame still
        // exists.
        handler.stopHandlingEventsFor(main.get());
        main.reset();
        UiTest::TearDown();
    }
    // Runs `look` on the next modal window as soon as it shows.
    static void inspectNextModal(std::function<void(QWidget*)> look) {
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, look] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                // Stopped before `look` runs, because `look` may process events itself and would
                // otherwise be called again from the timer.
                timer->stop();
                // The timer is the sender of the signal being handled, so it cannot be deleted on
                // the spot.
                timer->deleteLater();
                look(w);
            }
        });
        timer->start();
    }
    std::unique_ptr<IFrameWindow> main;
    Commands handler;
};

// The first button is the default, unless the style names the second.
TEST_F(DialogsTest, MessageBoxesShowOurCaptionsTheOwnersTitleAndTheirDefaultButton) {
    // The captions are listed in button order: the last one decides the answer expected when the
    // box is closed from its title bar.
    struct Case {
        unsigned style;
        std::vector<QString> captions;
        QMessageBox::Icon icon;
        QString defaultCaption;
    } cases[] = {
        {IMessageBox::yesNoButton | IMessageBox::queryIcon | IMessageBox::moveable,
         {"Ja", "Nein"},
         QMessageBox::Question,
         "Ja"},
        {IMessageBox::yesNoButton | IMessageBox::queryIcon | IMessageBox::defaultButton2,
         {"Ja", "Nein"},
         QMessageBox::Question,
         "Nein"},
        {IMessageBox::okButton | IMessageBox::errorIcon, {"OK"}, QMessageBox::Critical, "OK"},
        {IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::defaultButton2,
         {"OK"},
         QMessageBox::Critical,
         "OK"},
        {IMessageBox::enterCancelButton | IMessageBox::warningIcon,
         {"Eingabe", "Abbruch"},
         QMessageBox::Warning,
         "Eingabe"},
        {IMessageBox::okButton | IMessageBox::informationIcon,
         {"OK"},
         QMessageBox::Information,
         "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions.front().toStdString());
        std::vector<QString> captions;
        QString title, text, defaultCaption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool blocksOwner = false;
        // All values are copied out while the box is open, since it cannot be asked any more once
        // show() has returned.
        inspectNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) captions.push_back(b->text());
            // Both lists are sorted before they are compared, so the order in which Qt hands out
            // the buttons does not matter.
            std::sort(captions.begin(), captions.end());
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Without a default button the pointer is null; the empty string then fails the
            // comparison instead of crashing the test.
            defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
            blocksOwner = QApplication::activeModalWidget() == box;
            box->close();  // from the title bar
        });
        IMessageBox::Response r = IMessageBox(main.get()).show("Tabelle <speichern> ?", c.style);
        std::vector<QString> expected = c.captions;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(captions, expected);
        EXPECT_EQ(title, QStringLiteral("VORELANDIX 0.99.8 [NONAME.TAB]"));
        // The angle brackets come back as given and are not taken for markup.
        EXPECT_EQ(text, QStringLiteral("Tabelle <speichern> ?"));
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(defaultCaption, c.defaultCaption);
        EXPECT_TRUE(blocksOwner);
        // Closed from the title bar: the last button.
        IMessageBox::Response last = c.captions.back() == "Nein"      ? IMessageBox::no
                                     : c.captions.back() == "Abbruch" ? IMessageBox::cancel
                                                                      : IMessageBox::ok;
        // Closing does not mean the default button: the first case has "Ja" as its default and
        // still answers no.
        EXPECT_EQ(r, last);
    }
}

// Enter presses the default button: Yes of a plain question, No of one whose
// second button is the default.
TEST_F(DialogsTest, EnterInAQuestionGivesItsDefaultButton) {
    ModalScript script;
    // The answers are queued in the order the questions will come, before the first of them
    // blocks.
    script.messageBoxEnter("Tabelle speichern ?").messageBoxEnter("Trotzdem speichern ?");
    // The object is used as a truth value: true stands for Yes.
    EXPECT_TRUE(IAskQuestion(main.get(), "Tabelle speichern ?"));
    EXPECT_FALSE(IAskQuestion(main.get(), "Trotzdem speichern ?", IMessageBox::defaultButton2));
    script.finish();
}

// A window manager draws the title bold, beside its icon and three buttons
// (squares of a title bar about 20 pixels high), and cuts what does not
// fit: a box with a short text is as wide as its title needs, and a title
// too long for any box makes it no wider than Qt lets a message box grow.
TEST_F(DialogsTest, MessageBoxesAreWideEnoughForTheirTitles) {
    struct Case {
        const char* title;
        const char* text;
        bool whole;
    } cases[] = {
        {"Drucker Job...", "Drucker Fehler", true},
        {"VORELANDIX 0.99.8 *[NONAME.TAB]", "Tabelle speichern ?", true},
        {"Tabelle neu nach Vorlage...", "Bitte zuerst einen Eintrag in der Listbox selektieren.",
         true},
        {"VORELANDIX 0.99.8 [/home/anwender/Dokumente/Haushalt/Jahre/2026/Haushaltsbuch mit "
         "einem sehr langen Namen, der ganz bestimmt in keine Titelzeile passt.TAB]",
         "Tabelle speichern ?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        int width = 0, needed = 0, text = 0;
        inspectNextModal([&](QWidget* w) {
            // Lets the layout settle, since the widths read below are not final when the box first
            // shows.
            uitest::processEvents();
            QFont bold = w->font();
            bold.setBold(true);
            // The bold width of the title plus four squares of 20 pixels, one for the icon and
            // three for the buttons: a title 200 wide needs a box of 280.
            needed = QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(c.title)) + 4 * 20;
            width = w->width();
            text = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->width();
            w->close();
        });
        IMessageBox(main.get()).setTitle(c.title).show(c.text, IMessageBox::okButton);
        if (c.whole) {
            EXPECT_GE(width, needed);
        } else {
            // Proves that this title really is too long, so the limit on the next line is put to
            // use.
            EXPECT_LT(width, needed);
            EXPECT_LE(width, 1000);
        }
        // The text label has to be at least half as wide as the text on a single line, so a box
        // sized by its title does not squeeze the text into a narrow column.
        EXPECT_GE(text, QFontMetrics(main->widget()->font()).horizontalAdvance(c.text) / 2);
    }
}

TEST_F(DialogsTest, ScriptAnswersMessageBoxesByTextAndTitle) {
    ModalScript script;
    script.messageBox("Tabelle speichern ?", IMessageBox::yes, "Eigener Titel")
        .messageBox("Soll das Programm wirklich beendet werden ?", IMessageBox::no);
    IMessageBox own(main.get());
    // A title of its own takes the place of the owner's, and the script step above asks for
    // exactly this one.
    own.setTitle("Eigener Titel");
    EXPECT_EQ(own.show("Tabelle speichern ?", IMessageBox::yesNoButton | IMessageBox::queryIcon),
              IMessageBox::yes);
    EXPECT_EQ(IMessageBox(main.get())
                  .show("Soll das Programm wirklich beendet werden ?",
                        IMessageBox::yesNoButton | IMessageBox::informationIcon),
              IMessageBox::no);
    script.finish();

    // A wrong text is reported.
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Declared after the reporter and so destroyed before it: a failure raised as late as the
        // script's destructor is still caught in the array and does not fail this test.
        ModalScript wrong;
        wrong.messageBox("Etwas anderes", IMessageBox::ok);
        IMessageBox(main.get()).show("Fehler !", IMessageBox::okButton);
    }
    // How many failures one wrong text causes is left open; at least one must be reported.
    EXPECT_GE(failures.size(), 1);
}

TEST_F(DialogsTest, FileDialogMatchesPatternsRegardlessOfCaseAndTakesNewNames) {
    // Created by a relative name but addressed through dir_ below, so the test counts on dir_
    // being the current folder.
    std::filesystem::create_directory("daten");
    writeFile("daten/NONAME.TAB", "x");
    writeFile("daten/andere.txt", "x");
    QStringList shown;
    QString acceptLabel;
    inspectNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Let the folder be read.
        for (int i = 0; i < 50 && shown.isEmpty(); ++i) {
            // Qt reads the folder in the background. Waiting in steps of 10 ms lets events run and
            // ends with the first names seen, or after half a second.
            QTest::qWait(10);
            auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            if (!view) break;
            QAbstractItemModel* model = view->model();
            QModelIndex root = view->rootIndex();
            // Counts the rows below the view's root, which are the files left after the pattern
            // was applied.
            for (int r = 0; r < model->rowCount(root); ++r)
                shown << model->index(r, 0, root).data().toString();
        }
        acceptLabel = dialog->labelText(QFileDialog::Accept);
        dialog->reject();
    });
    IFileDialogSettings open;
    open.fileName = IString((dir_ / "daten" / "*.tab").string());
    // The constructor itself runs the dialog and returns after it has closed; pressedOK() then
    // tells how it ended.
    IFileDialog cancelled(IWindow::desktop(), main.get(), open);
    EXPECT_FALSE(cancelled.pressedOK());
    // The pattern is "*.tab" and the file is in capitals, so the match has to ignore case even
    // where the file system does not.
    EXPECT_TRUE(shown.contains(QStringLiteral("NONAME.TAB"))) << shown.join(u',').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("andere.txt")));
    EXPECT_EQ(acceptLabel, QStringLiteral("OK"));

    ModalScript script;
    // No file of this name exists; opening must still accept it and hand the name back.
    std::string fresh = (dir_ / "daten" / "neu.tab").string();
    script.fileDialog("Datei öffnen", fresh);
    IFileDialog chosen(IWindow::desktop(), main.get(), open);
    EXPECT_TRUE(chosen.pressedOK());
    EXPECT_EQ(chosen.fileName(), IString(fresh));

    // Save as: no question before replacing an existing file.
    IFileDialogSettings save;
    save.fileName = IString((dir_ / "daten" / "NONAME.TAB").string());
    save.title = "Tabelle speichern unter...";
    save.saveAs = true;
    // The file named here exists. The script holds one answer for this dialog, so a further
    // question about replacing it would have none.
    script.fileDialog("Tabelle speichern unter...", (dir_ / "daten" / "NONAME.TAB").string());
    IFileDialog saved(IWindow::desktop(), main.get(), save);
    EXPECT_TRUE(saved.pressedOK());
    script.fileDialog("", "");
    IFileDialog cancel(IWindow::desktop(), main.get(), save);
    EXPECT_FALSE(cancel.pressedOK());
    script.finish();
}

TEST_F(DialogsTest, FileDialogRefusesANameTheCodePageCannotHold) {
    std::string bad = (dir_ / "\xe4\xb8\xad.tab").string();  // 中
    std::string good = (dir_ / "gut.tab").string();
    bool noticeSeen = false;
    inspectNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Queued before accept(), because accept() blocks while the notice is open. No events run
        // in between, so the timer cannot mistake the file dialog for the notice.
        inspectNextModal([&](QWidget* notice) {
            auto* box = qobject_cast<QMessageBox*>(notice);
            noticeSeen = box && box->text().startsWith(QStringLiteral("Der Dateiname"));
            if (!box) return;
            // A warning titled as the dialog, with OK alone.
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Datei öffnen"));
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("OK"));
            box->buttons().front()->click();
        });
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QString::fromStdString(bad));
        // QFileDialog makes accept() protected while it is public in QDialog. The call is virtual,
        // so the override is still the one that runs.
        static_cast<QDialog*>(dialog)->accept();
        // After the notice the dialog is still open and the name can be corrected; the second
        // accept() is the one that closes it.
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QString::fromStdString(good));
        static_cast<QDialog*>(dialog)->accept();
    });
    IFileDialogSettings open;
    open.fileName = "*.tab";
    IFileDialog dialog(IWindow::desktop(), main.get(), open);
    EXPECT_TRUE(noticeSeen);
    EXPECT_TRUE(dialog.pressedOK());
    EXPECT_EQ(dialog.fileName(), IString(good));
}

TEST_F(DialogsTest, MenuBarItemsSendCommandsAndAreEnabledById) {
    IMenuBar bar(7000, main.get());
    auto* qbar = main->widget()->findChild<QMenuBar*>(QStringLiteral("menu-7000"));
    ASSERT_NE(qbar, nullptr);
    // Menus and items are found by object names built from their ids, such as "item-1105", so
    // these names are something the tests depend on.
    QAction* load = qbar->findChild<QAction*>(QStringLiteral("item-1105"));
    ASSERT_NE(load, nullptr);
    // The tilde becomes Qt's ampersand, and the key follows a tab, where Qt shows it in the
    // shortcut column.
    EXPECT_EQ(load->text(), QStringLiteral("Tabelle &Laden...\tF3"));
    // The key is just shown. A real shortcut would make Qt trigger the item on F3 by itself.
    EXPECT_TRUE(load->shortcut().isEmpty());
    load->trigger();
    EXPECT_EQ(handler.commands, (std::vector<int>{1105}));
    bar.disableItem(1161);  // nested in a submenu
    EXPECT_FALSE(bar.isItemEnabled(1161));
    // The neighbour in the same submenu stays enabled, so the item alone was switched and not its
    // menu.
    EXPECT_TRUE(bar.isItemEnabled(1160));
    bar.enableItem(1161);
    EXPECT_TRUE(bar.isItemEnabled(1161));
    bar.checkItem(1160);
    EXPECT_TRUE(bar.isItemChecked(1160));
    qbar->findChild<QAction*>(QStringLiteral("item-32788"))->trigger();
    EXPECT_EQ(handler.systemCommands, (std::vector<int>{SC_HELPEXTENDED}));
    // No menu template has this id, so the constructor raises.
    EXPECT_THROW(IMenuBar(4711, main.get()), IException);
}

TEST_F(DialogsTest, PopUpMenuDeliversTheChosenCommandAfterItCloses) {
    ModalScript script;
    // Starts as true so that the test fails if the third step, which should find the item
    // disabled, does not run.
    bool loadEnabled = true;
    // Four steps for the four show() calls below: 1127, the nested 1160, a look at the menu that
    // chooses nothing, and the help item.
    script.popupMenu(1127)
        .popupMenu(1160)
        .popupMenu(0, [&](QMenu* menu) { loadEnabled = ModalScript::isItemEnabled(menu, 1105); })
        .popupMenu(32788);
    {
        // This menu is destroyed right after show(), and its command 1127 still has to be among
        // those delivered.
        IPopUpMenu menu(7001, main.get());
        menu.show({10, 10});
    }
    IPopUpMenu nested(7001, main.get());
    nested.show({10, 10});
    // Disabled between two calls of show(), so the state has to carry over to the next time the
    // menu opens.
    nested.disableItem(1105);
    EXPECT_FALSE(nested.isItemEnabled(1105));
    nested.show({10, 10});
    nested.show({10, 10});
    script.finish();
    EXPECT_EQ(handler.commands, (std::vector<int>{1127, 1160}));
    EXPECT_FALSE(loadEnabled);
    EXPECT_EQ(handler.systemCommands, (std::vector<int>{SC_HELPEXTENDED}));
}

TEST_F(DialogsTest, PopUpMenuShowsTheCheckMarksSetBeforeIt) {
    ModalScript script;
    // Both start with the opposite of what is expected, so a callback that did not run cannot pass
    // unnoticed.
    bool loadChecked = false, amountChecked = true;
    script.popupMenu(1127, [&](QMenu* menu) {
        loadChecked = ModalScript::isItemChecked(menu, 1105);
        amountChecked = ModalScript::isItemChecked(menu, 1127);
    });
    IPopUpMenu menu(7001, main.get());
    menu.checkItem(1105).checkItem(1127).uncheckItem(1127);
    EXPECT_TRUE(menu.isItemChecked(1105));
    EXPECT_FALSE(menu.isItemChecked(1127));
    // An id the menu does not contain counts as unchecked and does not raise.
    EXPECT_FALSE(menu.isItemChecked(4711));
    menu.show({10, 10});
    script.finish();
    EXPECT_TRUE(loadChecked);
    EXPECT_FALSE(amountChecked);
    // A checked item is chosen as any other.
    EXPECT_EQ(handler.commands, (std::vector<int>{1127}));
}

TEST_F(DialogsTest, ToolBarSitsAboveTheClientAndSendsItsIds) {
    // The test works on a frame and a handler of its own, so the bar does not alter the fixture's
    // main window and the commands are counted apart.
    IFrameWindow frame(7000, IWindow::desktop(), nullptr);
    Commands commands;
    commands.handleEventsFor(&frame);
    frame.show();
    uitest::processEvents();
    int before = frame.widget()->height();
    IToolBar bar(250, &frame);
    // The last argument puts a separator with the button, which is the one counted below.
    bar.addButton(1102, "Neu").addButton(1105, "Laden").addButton(1135, "Drucken", true);
    auto* qbar = frame.widget()->findChild<QToolBar*>();
    ASSERT_NE(qbar, nullptr);
    EXPECT_FALSE(qbar->isMovable());
    EXPECT_EQ(qbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    int separators = 0;
    for (QAction* a : qbar->actions()) separators += a->isSeparator();
    EXPECT_EQ(separators, 1);
    uitest::processEvents();
    // The template's height already holds room for bars above its controls:
    // this frame without controls keeps its height, its client gives way.
    EXPECT_EQ(frame.widget()->height(), before);
    // The button is a window whose id is the command it sends, so a click on 1105 arrives as
    // command 1105.
    IWindow* load = bar.buttonWithId(1105);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->id(), 1105);
    click(load);
    EXPECT_EQ(commands.commands, (std::vector<int>{1105}));
    QWidget* client = frame.widget()->findChild<QWidget*>(QStringLiteral("client"));
    // The client starts at or below the lower edge of the bar, so the bar hides none of it.
    EXPECT_GE(client->y(), qbar->y() + qbar->height());
    // With the variable set, a picture of the frame is written for looking at; the result of the
    // test does not depend on it.
    if (const char* keep = std::getenv("VORELANDIX_KEEP_PNG"))
        grabPng(&frame, std::string(keep) + ".toolbar.png");
}

class KeysHelp : public IHelpHandler {
  protected:
    bool keysHelp(IEvent& e) override {
        // Answers which panel lists the keys. Returning true marks the question as answered, and
        // the help window then shows panel 153.
        e.setResult(153);
        return true;
    }
};

TEST_F(DialogsTest, HelpLibraryIsFoundShownAndRobust) {
    // Covers a comment, text before the first panel, a list item and a subheading. The literal is
    // split after \xc3\xa4 because a hex escape takes in all hex digits that follow, and the d of
    // "dt" would be read as one.
    writeFile("kelba3.hlp",
              "# comment\n"
              "vor dem ersten Panel\n"
              ".panel 100 Hauptfenster\n"
              "Das Hauptfenster zeigt die Tabelle.\n"
              "\n"
              "- erster Punkt\n"
              "= Unterthema\n"
              ".panel 153 Kurztasten\n"
              "F3 l\xc3\xa4"
              "dt eine Tabelle.\n"
              ".panel 900 Neuer Name\n"
              "Name eingeben.\n");
    IHelpWindow help(7900, main.get());
    help.addLibraries("kelba3.hlp");
    help.setTitle("Vorelandix Online Hilfe");
    EXPECT_EQ(IHelpWindow::helpWindow(main.get()), &help);
    // Searches anew on each call and gives null if no help window is visible, so no pointer is
    // kept across the calls that change the window.
    auto window = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("helpwindow") && w->isVisible()) return w;
        return static_cast<QWidget*>(nullptr);
    };
    help.show(IHelpWindow::general);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Vorelandix Online Hilfe"));
    // The general help of frame 7000 is panel 100, as its entry in helpWindows says.
    EXPECT_EQ(window()->property("vorelandixPanel").toInt(), 100);
    EXPECT_TRUE(window()->findChild<QTextBrowser*>()->toPlainText().contains(
        QStringLiteral("erster Punkt")));
    KeysHelp keys;
    keys.handleEventsFor(main.get());
    help.show(IHelpWindow::keys);
    EXPECT_EQ(window()->property("vorelandixPanel").toInt(), 153);
    EXPECT_TRUE(
        window()->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("lädt")));
    help.show(IHelpWindow::index);
    auto* topics = window()->findChild<QListWidget*>();
    // Three .panel lines give three topics in file order; the text before the first panel makes no
    // topic of its own.
    ASSERT_EQ(topics->count(), 3);
    EXPECT_EQ(topics->item(0)->text(), QStringLiteral("Hauptfenster"));
    EXPECT_EQ(topics->item(1)->text(), QStringLiteral("Kurztasten"));
    keys.stopHandlingEventsFor(main.get());

    // F1 in a frame owned by the main window shows that frame's panel.
    IFrameWindow owned(7100, IWindow::desktop(), main.get());
    owned.show();
    sendKey(&owned, Qt::Key_F1);
    EXPECT_EQ(window()->property("vorelandixPanel").toInt(), 900);
    // The help system commands reach the help window when no handler takes them.
    main->sendSystemCommand(SC_HELPEXTENDED);
    EXPECT_EQ(window()->property("vorelandixPanel").toInt(), 100);
}

TEST_F(DialogsTest, HelpShownOverAModalFrameTakesInput) {
    writeFile("kelba3.hlp", ".panel 100 Hauptfenster\nText.\n.panel 900 Neuer Name\nName.\n");
    IHelpWindow help(7900, main.get());
    help.addLibraries("kelba3.hlp");
    IFrameWindow owned(7100, IWindow::desktop(), main.get());
    int panelAfterClick = 0;
    ModalScript script;
    // Runs while showModally() below is blocking, so the help window opens with a modal frame
    // already on the screen.
    script.frame(7100, [&](DialogDriver& d) {
        d.key(0, Qt::Key_F1);
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("helpwindow") && w->isVisible()) shown = w;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->property("vorelandixPanel").toInt(), 900);
        auto* topics = shown->findChild<QListWidget*>();
        QRect first = topics->visualItemRect(topics->item(0));
        // Sent to the window and not to the list widget, so Qt applies its blocking by modal
        // windows. If the help window were blocked, the click would be lost and the panel would
        // stay at 900.
        QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          topics->viewport()->mapTo(shown, first.center()));
        panelAfterClick = shown->property("vorelandixPanel").toInt();
        // Ends showModally(), which would otherwise go on waiting.
        d.window()->close();
    });
    owned.showModally();
    script.finish();
    EXPECT_EQ(panelAfterClick, 100);  // the click reached the help window
}

TEST_F(DialogsTest, MissingHelpLibraryRaisesAndBrokenOnesDoNotCrash) {
    IHelpWindow help(7900, main.get());
    // Nothing has been written yet, so the library does not exist and the call raises.
    EXPECT_THROW(help.addLibraries("kelba3.hlp"), IAccessError);
    // Among these are panel numbers that are missing, not numeric, too large for an int or
    // negative, list marks without text, and an empty file.
    const char* broken[] = {
        ".panel\n.panel x y\n.panel 99999999999999 zu gross\n.panel -1 negativ\n",
        "\xff\xfe\x00\x01 garbage\n.panel 5",
        ".panel 7 Sieben\n\r\n\r\n- \n= \n",
        "",
    };
    for (const char* bytes : broken) {
        // Written in capitals and asked for in small letters: the library has to be found
        // regardless of case.
        writeFile("KELBA3.HLP", bytes);
        // A new help window for each content, so no panel from the case before can answer the
        // calls below.
        IHelpWindow other(7900, main.get());
        EXPECT_NO_THROW(other.addLibraries("kelba3.hlp"));
        EXPECT_NO_THROW(other.show(IHelpWindow::contents));
        // Of these contents, the third is the one with a panel 7; with the others the call must
        // put up with a number it cannot find.
        EXPECT_NO_THROW(other.showPanel(7));
        EXPECT_NO_THROW(other.show(IHelpWindow::usingHelp));
    }
    // The file goes first, so that the folder created next is the one thing the name can match.
    std::filesystem::remove("KELBA3.HLP");
    std::filesystem::create_directory("kelba3.hlp");  // not a file
    EXPECT_THROW(help.addLibraries("kelba3.hlp"), IAccessError);
}

}  // namespace
