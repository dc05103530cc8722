#pragma once

#include <functional>

#include "mainwin/columnlistbox.h"
#include "platform/window/imodaldialog.h"

// What the table editor and the template editor share: both edit numbered
// lists on working copies, and both end alike.
//
// `modified` is 0 after the working copies were loaded and 1 from the first
// completed change on. OK without a change ends as Cancel, so the caller
// commits and writes nothing; OK after a change asks the editor's question
// (Yes ends with OK, No with Cancel). Cancel after a change asks
// "Alle gemachten Änderungen verwerfen ?" and stays open on No. The title
// bar's close is Cancel, question included, so changes are never dropped
// without being asked.
class ListEditorDialog : public IModalDialog {
  public:
    // A question over the editor: Yes and No, the query icon, movable.
    bool ask(const IString& text);

  protected:
    // `takeOver` is the OK question, a code page 850 text that lives as long
    // as the program.
    ListEditorDialog(int templateId, IWindow* owner, const char* takeOver);

    // OK and Cancel, as above; any other command is the editor's own and
    // not handled here.
    bool command(ICommandEvent& event) override;

    int modified = 0;

  private:
    void confirmOk();
    void confirmCancel();

    const char* takeOver_;
};

// "Verschiebe nach...", the move dialog of both editors: the places a line
// can go to, as numbered lines. OK takes the selected place (from 1) into
// the dialog-result global `target`; without a selected line it shows
// `selectFirst` and stays open.
class ListMoveDialog : public IModalDialog {
  public:
    bool accept();
    void showSelectFirst();

  protected:
    // The derived dialog fills `targetList` and runs.
    ListMoveDialog(int templateId, int listId, IWindow* owner, const char* selectFirst,
                   int& target);

    bool command(ICommandEvent& event) override;

    ColumnListBox targetList;

  private:
    const char* selectFirst_;
    int& target_;
};

// The editors' lists alike: the number right-aligned in pixels 0 to 25, the
// name from pixel 30, with lines between the columns.
void SetUpNumberedColumns(ColumnListBox& list);

// Replaces the lines of `list` by those of positions 1 to `count`, named by
// `nameAt`. Painting is off meanwhile, so the list is drawn once, when it is
// full; no line is selected afterwards.
void FillNumberedLines(ColumnListBox& list, int count, const std::function<IString(int)>& nameAt);
