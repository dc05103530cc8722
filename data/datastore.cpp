#include "data/datastore.h"

#include <utility>

#include "data/tablefile.h"

// One unit, so the order of construction is the order below and destruction
// runs in reverse after main returns.

NoteList currentNotes(100);
RowNotesList rowNotes(100);
RowNotesList editRowNotes(100);
TemplateList templates(100);
TemplateList editTemplates(100);
RowList rows(100);
RowList editRows(100);

IString newName;
IString enteredAmount;
IString noteEntryAmount;
IString noteEntryDate;
IString noteEntryRemark;
IString enteredPassword;
IString newPassword;
IString newPasswordRepeat;
IString changeOldPassword;
IString changeNewPassword;
IString changeNewPasswordRepeat;
TableProtection tableProtection;
std::uint8_t tablePasswordKey = kDefaultPasswordKey;
TableFileStamp tableFileStamp;
IString tableFileName;

int tableModified = 0;
int startWithLastTable = 0;
int startAtCurrentMonth = 0;
int notesSortDescending = 0;
int notesSortField = 0;
int chartType = 0;
int chartFirstMonth = 0;
int chartLastMonth = 0;
int currentMonth = 0;
int currentRow = 0;
int visibleColumn = 0;
int visibleRow = 0;
int firstVisibleMonth = 0;
int firstVisibleRow = 0;

int moveTargetPosition = 0;
int moveItemTemplate = 0;
int moveItemTarget = 0;
int chosenTemplatePosition = 0;
int notesSumChanged = 0;
float notesSumDelta = 0.0f;

// Index 0 is a blank filler so that a month number serves directly as index: monthNames[3] is the
// März entry. That name alone has a letter outside ASCII, hence its _cp suffix.
const char* const monthNames[13] = {"",        "Januar",   "Februar", "März"_cp, "April",
                                    "Mai",     "Juni",     "Juli",    "August",  "September",
                                    "Oktober", "November", "Dezember"};

std::array<float, 14> rowValues{};

// Built aside and then moved in: when memory runs out on the way, r and n
// stay as they were, never a table of fewer rows.
void MakeEmptyTable(RowList& r, RowNotesList& n) {
    RowList emptyRows;
    RowNotesList emptyNotes;
    for (int i = 0; i < kTableRows; ++i) {
        emptyRows.addAsLast(RowRecord());
        emptyNotes.addAsLast(MonthNotes());
    }
    r = std::move(emptyRows);
    n = std::move(emptyNotes);
}
