// The help window: panels from the help library, shown by number, by the
// help table's window entries, as contents or as an index.

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <algorithm>
#include <map>

#include "platform/core/iexception.h"
#include "platform/window/framegeometry.h"
#include "platform/window/idialogs.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

// One help topic. The title is plain text for the topic list; the HTML is finished when the
// library is read and already contains the title as its heading.
struct Panel {
    QString title;
    QString html;
};

// Which help window serves which frame: one per frame at most, while several frames may share one.
// Neither side is owned, so an entry has to be removed when its frame or its help window goes
// away.
std::map<IFrameWindow*, IHelpWindow*>& associations() {
    static std::map<IFrameWindow*, IHelpWindow*> map;
    return map;
}

// Turns one panel's lines into HTML: blank lines part paragraphs, "- "
// starts a list item, "= " a sub-heading.
QString panelHtml(const QString& title, const QStringList& lines) {
    QString html = QStringLiteral("<h2>%1</h2>").arg(title.toHtmlEscaped());
    QString paragraph;
    bool inList = false;
    // The collected paragraph is already escaped, so it goes into the HTML as it is. An empty one
    // adds nothing, which makes repeated blank lines harmless.
    auto flush = [&] {
        if (!paragraph.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(paragraph);
        paragraph.clear();
    };
    auto closeList = [&] {
        if (inList) html += QStringLiteral("</ul>");
        inList = false;
    };
    // A paragraph and a list are never open together, since an item flushes the paragraph and
    // plain text closes the list. The lines "a", "b", "- c", "d" give a paragraph "a b", a list
    // with "c" and a paragraph "d". The markers count only at the very start of a line; an
    // indented "- " is plain text.
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) {
            flush();
            closeList();
        } else if (line.startsWith(QStringLiteral("- "))) {
            flush();
            if (!inList) html += QStringLiteral("<ul>");
            inList = true;
            html += QStringLiteral("<li>%1</li>").arg(line.mid(2).toHtmlEscaped());
        } else if (line.startsWith(QStringLiteral("= "))) {
            flush();
            closeList();
            html += QStringLiteral("<h3>%1</h3>").arg(line.mid(2).toHtmlEscaped());
        } else {
            // A plain line after an item ends the list, so the text of an item must fit on one
            // line.
            closeList();
            if (!paragraph.isEmpty()) paragraph += u' ';
            paragraph += line.trimmed().toHtmlEscaped();
        }
    }
    flush();
    closeList();
    return html;
}

// Reads a help library; never fails on its contents, only on reading.
std::map<int, Panel> parseLibrary(const QByteArray& bytes) {
    // Keyed by panel number, so a number that occurs twice keeps its later panel.
    std::map<int, Panel> panels;
    const QString text = QString::fromUtf8(bytes);
    // -1 means that no panel is open; lines before the first header are skipped.
    int current = -1;
    QString title;
    QStringList lines;
    // Stores the panel collected so far, if one is open. It has to run before `current` and
    // `title` take the values of the next header.
    auto finish = [&] {
        if (current >= 0) panels[current] = Panel{title, panelHtml(title, lines)};
        lines.clear();
    };
    for (QString line : text.split(u'\n')) {
        // Splitting at the line feed leaves the carriage return of a CR LF file at the end of the
        // line.
        if (line.endsWith(u'\r')) line.chop(1);
        // Comment lines vanish even inside a panel and do not count as blank, so they do not split
        // a paragraph.
        if (line.startsWith(u'#')) continue;
        if (line.startsWith(QStringLiteral(".panel"))) {
            finish();
            QString rest = line.mid(6).trimmed();
            // For ".panel 12 Drucken" the rest is "12 Drucken", the space is at 2, the number is
            // 12 and the title "Drucken". Without a space the title stays empty and the topic list
            // shows the number instead.
            int space = rest.indexOf(u' ');
            bool ok = false;
            long long number = rest.left(space < 0 ? rest.size() : space).toLongLong(&ok);
            // The number is read as a long long, so one too large for an int is rejected here
            // instead of wrapping round.
            if (ok && number >= 0 && number <= 0x7fffffff) {
                current = static_cast<int>(number);
                title = space < 0 ? QString() : rest.mid(space + 1).trimmed();
            } else {
                current = -1;  // a broken header: its lines belong to no panel
            }
            continue;
        }
        if (current >= 0) lines << line;
    }
    // The last panel has no header after it that would store it.
    finish();
    return panels;
}

// The order is the order of precedence, starting with the current folder. The program's own folder
// is known only once an application object exists.
QStringList searchFolders() {
    QStringList folders;
    folders << QDir::currentPath();
    if (QCoreApplication::instance()) {
        QString exe = QCoreApplication::applicationDirPath();
        folders << exe << QDir(exe).absoluteFilePath(QStringLiteral("../share/vorelandix"));
    }
    folders << QStringLiteral("/usr/local/share/vorelandix")
            << QStringLiteral("/usr/share/vorelandix");
    return folders;
}

// Returns the path of a library, or an empty string if there is none. Each folder is tried with
// all spellings before the next one, so a lower-case match in an early folder beats an exact match
// in a later one. An absolute path is taken only as written.
QString findLibrary(const QString& name) {
    QStringList names{name, name.toUpper(), name.toLower()};
    names.removeDuplicates();
    if (QFileInfo(name).isAbsolute()) return QFileInfo(name).isFile() ? name : QString();
    for (const QString& folder : searchFolders())
        for (const QString& n : names) {
            QString path = QDir(folder).absoluteFilePath(n);
            if (QFileInfo(path).isFile()) return path;
        }
    return QString();
}

const QString usingHelpHtml = QStringLiteral(
    "<h2>Hilfe zu Hilfe</h2>"
    "<p>Die Online-Hilfe erklärt die Fenster und Befehle des Programms.</p>"
    "<ul><li>F1 zeigt die Hilfe zu dem Fenster, in dem Sie gerade arbeiten.</li>"
    "<li>Im Menü Hilfe finden Sie den Index (alle Themen nach dem Alphabet), die allgemeine "
    "Hilfe und die Hilfe für Kurztasten.</li>"
    "<li>Wählen Sie in der Liste links ein Thema aus, um seinen Text rechts zu lesen.</li>"
    "<li>Schließen Sie das Hilfefenster über seine Titelleiste.</li></ul>");

}  // namespace

// The state and the work behind IHelpWindow. The Qt window is built on first use, so a method that
// touches `list` or `browser` must call ensureWindow() first or know that `window` is set; both
// are children of that window and are gone when it is.
class IHelpWindow::Impl {
  public:
    IHelpWindow* self = nullptr;
    int tableId = 0;
    IFrameWindow* frame = nullptr;
    std::map<int, Panel> panels;
    QString title = QStringLiteral("Hilfe");
    // While help is shown over a modal frame, that frame's widget is the parent and deletes this
    // window along with itself. The QPointer then turns null, and ensureWindow() builds a new one.
    QPointer<QWidget> window;
    QListWidget* list = nullptr;
    QTextBrowser* browser = nullptr;

    void ensureWindow() {
        if (window) return;
        auto* w = new QWidget(nullptr, Qt::Window);
        w->setObjectName(QStringLiteral("helpwindow"));
        // Closing only hides the window, so its list and text are still there the next time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QHBoxLayout(w);
        auto* splitter = new QSplitter(w);
        list = new QListWidget(splitter);
        list->setObjectName(QStringLiteral("helptopics"));
        browser = new QTextBrowser(splitter);
        browser->setObjectName(QStringLiteral("helptext"));
        // A click on a link must not make the browser leave the panel's text.
        browser->setOpenLinks(false);
        // Index 1 is the text pane, which takes the extra width when the window grows.
        splitter->setStretchFactor(1, 3);
        layout->addWidget(splitter);
        // Activating the item that is already current changes nothing in the selection, so this
        // connection is what brings its text back, for example after the help on using help
        // replaced it.
        QObject::connect(list, &QListWidget::itemActivated, w, [this](QListWidgetItem* item) {
            showPanelText(item->data(Qt::UserRole).toInt());
        });
        QObject::connect(list, &QListWidget::currentItemChanged, w,
                         [this](QListWidgetItem* item, QListWidgetItem*) {
                             // The item is null when the list loses its current item, as when it
                             // is cleared.
                             if (item) showPanelText(item->data(Qt::UserRole).toInt());
                         });
        setLiteralTitle(w, title);
        w->resize(640, 440);
        window = w;
    }

    // Shown over a modal frame, the help window must not be blocked by it.
    void present() {
        QWidget* modal = QApplication::activeModalWidget();
        // Qt blocks input to windows outside the modal one but not to its children, hence the
        // change of parent.
        if (modal && modal != window && window->parentWidget() != modal) {
            window->setParent(modal, Qt::Window);
        } else if (!modal && window->parentWidget()) {
            // With no modal window left, the help window is detached, so that it does not depend
            // on the life of an earlier parent.
            window->setParent(nullptr, Qt::Window);
        }
        setLiteralTitle(window, title);
        // A visible window stays where the user put it. setParent() hides the window, so a change
        // of parent also leads to a new placement.
        if (!window->isVisible()) placeOver(modal ? modal : QApplication::activeWindow());
        window->show();
        vlx::raiseWindow(window);
        window->activateWindow();
    }

    // Centred over the window that asked for help (the associated frame when
    // none is active), and wholly on the screen, decoration included: the
    // window manager's own placement may let it hang off the bottom.
    void placeOver(QWidget* asking) {
        // Help asked for from the help window itself must not centre the window on its own
        // position.
        if ((!asking || asking == window) && frame && frame->widget())
            asking = frame->widget()->window();
        const QSize whole = window->size().grownBy(decorationOf(window));
        // The area to centre on is the asking window if it is visible, else the screen under the
        // mouse pointer, else the primary screen.
        QRect over;
        if (asking && asking != window && asking->isVisible())
            over = asking->geometry().marginsAdded(decorationOf(asking));
        else if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
            over = screen->availableGeometry();
        else if (QScreen* primary = QGuiApplication::primaryScreen())
            over = primary->availableGeometry();
        // A window of 640 by 440 centred on (500,400) gets its upper-left corner at (180,180).
        placeOnScreen(window, over.center() - QPoint(whole.width() / 2, whole.height() / 2));
    }

    void fillList(bool alphabetical) {
        // Clearing and filling must not fire the signals that show a panel; the caller decides
        // which text appears.
        QSignalBlocker block(list);
        list->clear();
        std::vector<std::pair<QString, int>> entries;
        for (const auto& [id, panel] : panels) entries.emplace_back(panel.title, id);
        if (alphabetical)
            std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return QString::localeAwareCompare(a.first, b.first) < 0;
            });
        for (const auto& [t, id] : entries) {
            auto* item = new QListWidgetItem(t.isEmpty() ? QString::number(id) : t, list);
            // The row depends on the sorting, so each item carries its panel number for the way
            // back from a click to the panel.
            item->setData(Qt::UserRole, id);
        }
    }

    // Changes only the text pane; neither the selection nor the visibility of the window. A number
    // that no library defines gets a message instead of an error.
    void showPanelText(int id) {
        auto it = panels.find(id);
        if (it == panels.end()) {
            browser->setHtml(
                QStringLiteral("<p>Zu diesem Thema (%1) gibt es keine Hilfe.</p>").arg(id));
            return;
        }
        browser->setHtml(it->second.html);
        // Marks the window with the number of the panel shown; the help on using help, which is no
        // panel, sets -1.
        window->setProperty("vorelandixPanel", id);
    }

    void showPanel(int id) {
        ensureWindow();
        // The list is empty in a new window and after addLibraries(). Otherwise it keeps its
        // order, so an index stays alphabetical.
        if (list->count() == 0) fillList(false);
        {
            // The signals are held back while the row is selected, so that the text is set once,
            // by the call below. That call also covers a number missing from the list.
            QSignalBlocker block(list);
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->data(Qt::UserRole).toInt() == id) list->setCurrentRow(i);
        }
        showPanelText(id);
        present();
    }

    // Finds the general help panel that the help table gives for a window id. The first matching
    // entry counts; -1 means no table or no entry.
    int extendedPanelFor(int windowId) const {
        const res::HelpTable* table = res::findHelpTable(tableId);
        if (!table) return -1;
        for (const res::HelpWindowEntry& entry : table->windows)
            if (entry.windowId == windowId) return entry.extendedHelpPanel;
        return -1;
    }

    // Tries the given window id, then the associated frame's id, and falls back to the contents.
    // Only negative values count as missing, so panel 0 can be shown.
    void showGeneralFor(int windowId) {
        int panel = extendedPanelFor(windowId);
        if (panel < 0 && frame) panel = extendedPanelFor(frame->id());
        if (panel < 0) {
            showContents();
            return;
        }
        showPanel(panel);
    }

    void showContents() {
        ensureWindow();
        fillList(false);
        if (list->count() > 0) {
            // Signals are not blocked here: selecting the first row is what puts its text into the
            // browser.
            list->setCurrentRow(0);
        } else {
            browser->setHtml(QStringLiteral("<p>Keine Hilfethemen vorhanden.</p>"));
        }
        present();
    }

    // Lets the frames name the panel for their keys: first the asking frame, then the associated
    // one if it is a different frame. With no answer the contents appear.
    void showKeys(IFrameWindow* asking) {
        std::vector<IFrameWindow*> frames;
        if (asking) frames.push_back(asking);
        if (frame && frame != asking) frames.push_back(frame);
        for (IFrameWindow* f : frames) {
            KeysHelpEvent e(f);
            // A handler must both handle the event and set a result above 0; panel 0 therefore
            // cannot be chosen this way.
            if (IWindowPrivate::dispatch(f, e) && e.result() > 0) {
                showPanel(static_cast<int>(e.result()));
                return;
            }
        }
        showContents();
    }
};

// The frame may be null; the help window then serves no frame until associateHelp() is called.
IHelpWindow::IHelpWindow(int helpTableId, IFrameWindow* frame) : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    impl_->tableId = helpTableId;
    impl_->frame = frame;
    if (frame) associateHelp(frame, this);
}

IHelpWindow::~IHelpWindow() {
    // The associations go first, so that no frame can find this object while it is being
    // destroyed. The pointer below may be null, which delete accepts.
    dissociateHelp(this);
    delete impl_->window.data();
}

IHelpWindow& IHelpWindow::addLibraries(const IString& names) {
    // Blanks separate the names, so a path containing a blank cannot be given.
    const QStringList list = toQt(names).split(u' ', Qt::SkipEmptyParts);
    if (list.isEmpty()) throw IAccessError("no help library named");
    for (const QString& name : list) {
        QString path = findLibrary(name);
        // Libraries named before the one that fails have been loaded by then and stay loaded.
        if (path.isEmpty()) throw IAccessError("help library " + name.toStdString() + " not found");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw IAccessError("help library " + name.toStdString() + " cannot be read");
        QByteArray bytes = file.readAll();
        // readAll() returns what it got even after a failure, so only the error state tells a
        // short read from a complete one.
        if (file.error() != QFileDevice::NoError)
            throw IAccessError("help library " + name.toStdString() + " cannot be read");
        // A panel with a number already known replaces the earlier one, across libraries and
        // across calls.
        for (auto& [id, panel] : parseLibrary(bytes)) impl_->panels[id] = std::move(panel);
    }
    // The topics listed are out of date now. An empty list makes the next showPanel() fill it
    // again; the other views refill it anyway.
    if (impl_->window) impl_->list->clear();
    return *this;
}

IHelpWindow& IHelpWindow::setTitle(const IString& title) {
    // Kept here as well, because the window may not exist yet; ensureWindow() and present() apply
    // it.
    impl_->title = toQt(title);
    if (impl_->window) setLiteralTitle(impl_->window, impl_->title);
    return *this;
}

IHelpWindow& IHelpWindow::show(Kind kind) {
    switch (kind) {
        case contents:
            impl_->showContents();
            break;
        case general:
            impl_->showGeneralFor(impl_->frame ? impl_->frame->id() : 0);
            break;
        case keys:
            // No frame is asking here, so only the associated frame is asked for its keys panel.
            impl_->showKeys(nullptr);
            break;
        case index:
            impl_->ensureWindow();
            // The index is the same list as the contents, sorted by title.
            impl_->fillList(true);
            if (impl_->list->count() > 0) impl_->list->setCurrentRow(0);
            impl_->present();
            break;
        case usingHelp:
            impl_->ensureWindow();
            impl_->browser->setHtml(usingHelpHtml);
            impl_->window->setProperty("vorelandixPanel", -1);
            impl_->present();
            break;
    }
    return *this;
}

IHelpWindow& IHelpWindow::showPanel(int panelId) {
    impl_->showPanel(panelId);
    return *this;
}

IHelpWindow* IHelpWindow::helpWindow(const IWindow* window) {
    IFrameWindow* frame = frameOfWindow(const_cast<IWindow*>(window));
    // Walks from the window's frame up through the owners, so a dialog without help of its own
    // uses that of the frame it belongs to. The limit of 32 steps ends the walk if owners form a
    // circle.
    for (int depth = 0; frame && depth < 32; ++depth) {
        if (IHelpWindow* help = helpFor(frame)) return help;
        frame = frameOfWindow(frame->owner());
    }
    return nullptr;
}

// Gives the free functions below access to the Impl, whose methods can take a particular frame,
// while the public show() works with the associated one.
struct IHelpAccess {
    static IHelpWindow::Impl* of(IHelpWindow* help) { return help->impl_.get(); }
};

namespace vlx {

void associateHelp(IFrameWindow* frame, IHelpWindow* help) {
    // A frame that already has a help window is switched over to the new one.
    associations()[frame] = help;
}

void dissociateHelp(IHelpWindow* help) {
    auto& map = associations();
    for (auto it = map.begin(); it != map.end();)
        it = it->second == help ? map.erase(it) : std::next(it);
}

// Has to be called when a frame goes away; otherwise a later frame at the same address would
// inherit its help window.
void forgetFrame(IFrameWindow* frame) {
    associations().erase(frame);
}

IHelpWindow* helpFor(const IFrameWindow* frame) {
    auto it = associations().find(const_cast<IFrameWindow*>(frame));
    return it == associations().end() ? nullptr : it->second;
}

// Returns false when neither the frame nor its owners have a help window, so the caller can tell
// that nothing was shown.
bool showFrameHelp(IFrameWindow* frame) {
    IHelpWindow* help = IHelpWindow::helpWindow(frame);
    if (!help) return false;
    IHelpAccess::of(help)->showGeneralFor(frame->id());
    return true;
}

void helpSystemCommand(IFrameWindow* frame, int systemCommand) {
    IHelpWindow* help = IHelpWindow::helpWindow(frame);
    if (!help) return;
    switch (systemCommand) {
        case SC_HELPKEYS:
            // Passing the frame on lets it name its own keys panel before the associated frame is
            // asked.
            IHelpAccess::of(help)->showKeys(frame);
            break;
        case SC_HELPINDEX:
            help->show(IHelpWindow::index);
            break;
        case SC_HELPEXTENDED:
            IHelpAccess::of(help)->showGeneralFor(frame->id());
            break;
        default:
            break;
    }
}

}  // namespace vlx
