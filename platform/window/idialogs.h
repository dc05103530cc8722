#pragma once

// Message boxes, the file dialog and the help window.

#include <memory>

#include "platform/window/iframe.h"

class IMessageBox {
  public:
    enum Style : unsigned {
        okButton = 1u << 0,
        yesNoButton = 1u << 1,
        enterCancelButton = 1u << 2,
        informationIcon = 1u << 4,
        queryIcon = 1u << 5,
        warningIcon = 1u << 6,
        errorIcon = 1u << 7,
        moveable = 1u << 8,
        // The second button is the default, for a question whose Yes cannot
        // be undone; otherwise the first one is.
        defaultButton2 = 1u << 9,
    };
    enum Response { unknown, ok, yes, no, enter, cancel };

    // Owned by `owner`; the title is the owner frame's current title unless set.
    explicit IMessageBox(IWindow* owner);
    IMessageBox& setTitle(const IString& title);
    // Modal; the first button is the default unless the style says the
    // second. Buttons read "Ja", "Nein", "OK",
    // "Eingabe", "Abbruch". Closing the box from its title bar gives the last
    // button (No, Cancel) or OK.
    Response show(const IString& text, unsigned style);

  private:
    IWindow* owner_;
    IString title_;
    bool hasTitle_ = false;
};

// The two common forms, movable and owned by `owner`: a question with Yes and
// No and the query icon, true on Yes (`extraStyle` may add defaultButton2); a
// notice with OK and the given icon.
bool IAskQuestion(IWindow* owner, const IString& text, unsigned extraStyle = 0);
void IShowNotice(IWindow* owner, const IString& text, unsigned icon);
// The notice under a title of its own instead of the owner frame's.
void IShowNotice(IWindow* owner, const IString& text, unsigned icon, const IString& title);

struct IFileDialogSettings {
    IString fileName;     // initial name, or a pattern such as "*.tab"
    IString title;        // "" for the dialog's default title
    bool saveAs = false;  // a save-as dialog (asks nothing before replacing)
};

// Runs the file dialog modally in its constructor. An open dialog accepts a
// name that does not exist yet; patterns match regardless of case.
class IFileDialog {
  public:
    IFileDialog(IWindow* parent, IWindow* owner, const IFileDialogSettings& settings);
    bool pressedOK() const { return ok_; }
    IString fileName() const { return fileName_; }  // the full name chosen

  private:
    bool ok_ = false;
    IString fileName_;
};

// The on-line help of a frame: panels from a help library file, in a window
// with its own title.
class IHelpWindow {
  public:
    enum Kind { contents, general, index, keys, usingHelp };
    IHelpWindow(int helpTableId, IFrameWindow* frame);
    ~IHelpWindow();
    // Looks for each library in the current directory, beside the executable
    // and in the installed data folder; raises IAccessError when one is missing
    // or unreadable.
    IHelpWindow& addLibraries(const IString& names);
    IHelpWindow& setTitle(const IString& title);
    IHelpWindow& show(Kind kind);
    IHelpWindow& showPanel(int panelId);
    // The help window associated with `window` or its frame, or nullptr.
    static IHelpWindow* helpWindow(const IWindow* window);

  private:
    friend struct IHelpAccess;  // the layer's F1 and help system commands
    class Impl;
    std::unique_ptr<Impl> impl_;
};
