// Message boxes and the file dialog.

#include "platform/window/idialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>
#include <algorithm>

#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

// A dialog's parent must be able to take input: a frame that is disabled,
// or blocked while another runs modally, would take its child dialog along.
QWidget* dialogParent(IWindow* owner) {
    // A null owner, or one without a widget, gives no candidate here; otherwise the top-level
    // window around the owner's widget is tried, so a control may be passed as owner.
    QWidget* w = owner && owner->widget() ? owner->widget()->window() : nullptr;
    if (w && w->isEnabled() && !isInputBlocked(w)) return w;
    // The second choice is the dialog that currently holds input, put to the same two tests. If it
    // fails them too, the null result leaves the new dialog without a parent.
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isEnabled() && !isInputBlocked(modal) ? modal : nullptr;
}

// One row of a message box's button table. Row order carries meaning: the first row becomes the
// default button, the last answers for closing the box.
struct ButtonSpec {
    const char16_t* caption;
    QMessageBox::ButtonRole role;
    IMessageBox::Response response;
};

}  // namespace

IMessageBox::IMessageBox(IWindow* owner) : owner_(owner) {}

bool IAskQuestion(IWindow* owner, const IString& text, unsigned extraStyle) {
    return IMessageBox(owner).show(text, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                             IMessageBox::moveable | extraStyle) ==
           IMessageBox::yes;
}

void IShowNotice(IWindow* owner, const IString& text, unsigned icon) {
    IMessageBox(owner).show(text, IMessageBox::okButton | icon | IMessageBox::moveable);
}

void IShowNotice(IWindow* owner, const IString& text, unsigned icon, const IString& title) {
    IMessageBox(owner).setTitle(title).show(text,
                                            IMessageBox::okButton | icon | IMessageBox::moveable);
}

IMessageBox& IMessageBox::setTitle(const IString& title) {
    title_ = title;
    // Kept apart from the text so that a title deliberately set to "" stays empty instead of being
    // replaced by the frame's title.
    hasTitle_ = true;
    return *this;
}

namespace {

// The window manager draws the title in a bold face beside its icon and its
// buttons, and cuts it where the box is narrower ("Drucker Job..." read
// "Dr...b..."): the box is made wide enough for it, as far as a message box
// may grow on the screen.
void makeRoomForTitle(QMessageBox& box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || title.isEmpty()) return;
    // Its face is its own: the wider of the program's and the desktop's.
    int titleWidth = 0, barHeight = 0;
    for (QFont face : {box.font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
        face.setBold(true);
        const QFontMetrics metrics(face);
        titleWidth = std::max(titleWidth, metrics.horizontalAdvance(title));
        barHeight = std::max(barHeight, metrics.height() + 6);
    }
    // The icon and three buttons are squares of the title bar's height; a
    // fifth square for the gaps between them.
    const int bar = std::max(decorationOf(&box).top(), barHeight);
    int width = titleWidth + 5 * bar;
    // Qt's own limit for a message box's width.
    if (const QScreen* screen = box.screen()) {
        const int screenWidth = screen->availableGeometry().width();
        width =
            std::min(width, screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000));
    }
    const QMargins m = grid->contentsMargins();
    grid->addItem(new QSpacerItem(std::max(0, width - m.left() - m.right()), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// A modal message box over `parent` (none: over the desktop), as IMessageBox
// shows it; the layer's own notices use it too.
IMessageBox::Response showMessageBox(QWidget* parent, const QString& title, const QString& text,
                                     unsigned style) {
    using Box = IMessageBox;
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("messagebox"));
    setLiteralTitle(&box, title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (style & Box::errorIcon)
        box.setIcon(QMessageBox::Critical);
    else if (style & Box::warningIcon)
        box.setIcon(QMessageBox::Warning);
    else if (style & Box::queryIcon)
        box.setIcon(QMessageBox::Question);
    else if (style & Box::informationIcon)
        box.setIcon(QMessageBox::Information);

    std::vector<ButtonSpec> specs;
    if (style & Box::yesNoButton)
        specs = {{u"Ja", QMessageBox::YesRole, Box::yes}, {u"Nein", QMessageBox::NoRole, Box::no}};
    else if (style & Box::enterCancelButton)
        specs = {{u"Eingabe", QMessageBox::AcceptRole, Box::enter},
                 {u"Abbruch", QMessageBox::RejectRole, Box::cancel}};
    else
        specs = {{u"OK", QMessageBox::AcceptRole, Box::ok}};
    std::vector<QPushButton*> buttons;
    for (const ButtonSpec& spec : specs) {
        QPushButton* b = box.addButton(QString::fromUtf16(spec.caption), spec.role);
        b->setProperty(responseProperty, static_cast<int>(spec.response));
        b->setObjectName(QStringLiteral("response-%1").arg(static_cast<int>(spec.response)));
        buttons.push_back(b);
    }
    makeRoomForTitle(box, title);
    box.setDefaultButton(style & Box::defaultButton2 && buttons.size() > 1 ? buttons[1]
                                                                           : buttons.front());
    // Closing the box from its title bar answers with the last button.
    box.setEscapeButton(buttons.back());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return specs.back().response;
    return static_cast<Box::Response>(clicked->property(responseProperty).toInt());
}

}  // namespace

IMessageBox::Response IMessageBox::show(const IString& text, unsigned style) {
    // Worked out on a copy at each call, so a box shown twice follows a frame title that changed
    // in between. An owner that belongs to no frame leaves the title empty.
    IString title = title_;
    if (!hasTitle_) {
        if (IFrameWindow* frame = frameOfWindow(owner_)) title = frame->titleText();
    }
    return showMessageBox(dialogParent(owner_), toQt(title), toQt(text), style);
}

namespace {

// Keeps file names to what the program's texts can hold.
class FileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    // Runs when the user confirms a name. Returning before the base class's accept() keeps the
    // dialog open, so another name can be typed after the warning.
    void accept() override {
        const QStringList files = selectedFiles();
        // The whole absolute path is tested, not just the last part, because the full path is what
        // IFileDialog hands out; a directory name can fail the test as well.
        if (!files.isEmpty() && !fitsCodePage(QFileInfo(files.first()).absoluteFilePath())) {
            showMessageBox(this, titleOf(this),
                           QStringLiteral("Der Dateiname enthält Zeichen, die das Programm nicht "
                                          "speichern kann. Bitte einen anderen Namen wählen."),
                           IMessageBox::okButton | IMessageBox::warningIcon);
            return;
        }
        QFileDialog::accept();
    }
};

bool isPattern(const QString& name) {
    return name.contains(u'*') || name.contains(u'?');
}

}  // namespace

IFileDialog::IFileDialog(IWindow* parent, IWindow* owner, const IFileDialogSettings& settings) {
    // The parent only stands in when no owner is given.
    FileDialog dialog(dialogParent(owner ? owner : parent));
    dialog.setObjectName(QStringLiteral("filedialog"));
    // The column setup below looks for Qt's own tree view, and accept() has to be reached on OK; a
    // native dialog would offer neither.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(settings.saveAs ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The caller decides what a name that does not exist yet means.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (settings.saveAs) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbruch"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    QString title = toQt(settings.title);
    if (title.isEmpty())
        title =
            settings.saveAs ? QStringLiteral("Speichern unter") : QStringLiteral("Datei öffnen");
    setLiteralTitle(&dialog, title);

    QString name = toQt(settings.fileName);
    QFileInfo info(name.isEmpty() ? QStringLiteral("*") : name);
    QString directory = info.absolutePath();
    // A start directory that doesn't exist falls back to the current one.
    if (!QFileInfo(directory).isDir()) directory = QDir::currentPath();
    dialog.setDirectory(directory);
    QStringList filters;
    QString allFiles = QStringLiteral("Alle Dateien (*)");
    // The first filter is the one in force at the start. "*.tab" gives "*.tab" and then all files,
    // "list.txt" gives "*.txt" and then all files, and "*" or a name without a suffix gives all
    // files only.
    if (isPattern(info.fileName())) {
        if (info.fileName() != QStringLiteral("*")) filters << info.fileName();
    } else {
        if (!info.suffix().isEmpty()) filters << QStringLiteral("*.") + info.suffix();
    }
    filters << allFiles;
    dialog.setNameFilters(filters);
    // "*.tab" finds "NONAME.TAB" too.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    // Only a real name is preselected; a pattern has already gone into the filters.
    if (!isPattern(info.fileName()) && !name.isEmpty()) dialog.selectFile(info.fileName());

    // Size, type and date show whole beside the name; the name column takes the rest.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        // The last column must not stretch, or it would share the spare width meant for the name
        // column.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }

    // Every early return from here on leaves ok_ false and fileName_ empty.
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return;
    // Set by the conversion below. ok_ and the name are stored together only after it succeeds, so
    // pressedOK() means that fileName() holds the complete path.
    bool fits = false;
    IString chosen =
        IString::fromUtf8(QFileInfo(files.first()).absoluteFilePath().toStdString(), &fits);
    if (!fits) return;
    ok_ = true;
    fileName_ = chosen;
}
