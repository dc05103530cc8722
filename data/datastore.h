#pragma once

#include <array>
#include <cstdint>

#include "data/records.h"
#include "platform/core/ifile.h"

// The data store, the application state and the dialog results: globals alive
// for the whole run, used by the one user-interface thread.

// Data store.
extern NoteList currentNotes;
extern RowNotesList rowNotes;
extern RowNotesList editRowNotes;
extern TemplateList templates;
extern TemplateList editTemplates;
extern RowList rows;
extern RowList editRows;

// Application state.
extern IString tableFileName;
extern int tableModified;
extern TableProtection tableProtection;
// The file the table was last loaded from or saved to, and that file's
// identity then, so a save can tell whether someone else changed it since.
// An empty name: the table has no file of its own yet.
struct TableFileStamp {
    IString name;
    IFileIdentity identity;
};
extern TableFileStamp tableFileStamp;
// The key the table password is stored with, read from the profile once at
// start (kDefaultPasswordKey unless the profile names another).
extern std::uint8_t tablePasswordKey;
extern int startWithLastTable;
extern int startAtCurrentMonth;
extern int notesSortDescending;
extern int notesSortField;
extern int chartType;
extern int chartFirstMonth;
extern int chartLastMonth;
extern int currentMonth;
extern int currentRow;
extern int visibleColumn;
extern int visibleRow;
extern int firstVisibleMonth;
extern int firstVisibleRow;

// Dialog results.
extern IString newName;
extern IString enteredAmount;
extern IString noteEntryAmount;
extern IString noteEntryDate;
extern IString noteEntryRemark;
extern IString enteredPassword;
extern IString newPassword;
extern IString newPasswordRepeat;
extern IString changeOldPassword;
extern IString changeNewPassword;
extern IString changeNewPasswordRepeat;
extern int moveTargetPosition;
extern int moveItemTemplate;
extern int moveItemTarget;
extern int chosenTemplatePosition;
extern int notesSumChanged;
extern float notesSumDelta;

// "" and the German month names, January at 1, code page 850.
extern const char* const monthNames[13];

// The scratch row: positions 1 to 12 the months, 13 the total; 0 is unused.
extern std::array<float, 14> rowValues;

// Fills `r` and `n` with the 100 empty rows and their empty notes.
void MakeEmptyTable(RowList& r, RowNotesList& n);
