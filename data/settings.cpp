/*
 * Moves the main window's position and the program's start options between the profile and the
 * application state, which both functions share as globals. Loading overwrites those globals one
 * by one as the keys are read, so a failure midway leaves a mixture that takeDefaults then
 * replaces as a whole. Saving only reads them. Both functions turn an IException into a log entry
 * and a false result.
 */
#include "data/settings.h"

#include "data/datastore.h"
#include "data/tablefile.h"
#include "platform/core/iexception.h"
#include "platform/core/ifailurelog.h"
#include "platform/core/iprofile.h"
#include "resources/ids.h"

namespace {

// Load and save share these application names; changing one leaves the values in existing profiles
// unread.
constexpr const char* kMainWin = "MainWin";
constexpr const char* kMainData = "MainData";
constexpr const char* kSetupData = "SetupData";

// Leaves the password and tablePasswordKey alone: with encrypt at 0, ContentKey gives 0 whatever
// the password, and a key already read from the profile stays in use.
void takeDefaults() {
    tableFileName = names::kDefaultTable;
    startWithLastTable = 1;
    startAtCurrentMonth = 0;
    notesSortDescending = 0;
    notesSortField = 1;
    tableProtection.encrypt = 0;
    tableProtection.protect = 0;
}

}  // namespace

bool LoadMainSettings(int& xPos, int& yPos, bool* positionRead) {
    // Cleared before the profile is opened, so a failure there also reports false.
    if (positionRead) *positionRead = false;
    try {
        IProfile profile(names::kProfileFile);
        // Optional and apart from the others: read whatever else is missing.
        tablePasswordKey = PasswordKeySetting(profile);
        // Held in locals until both reads succeed: with MainWinXPos present but MainWinYPos
        // missing, xPos must not change alone.
        const int x = static_cast<int>(profile.integerWithKey("MainWinXPos", kMainWin));
        const int y = static_cast<int>(profile.integerWithKey("MainWinYPos", kMainWin));
        xPos = x;
        yPos = y;
        if (positionRead) *positionRead = true;
        // The size must be there, but the window keeps its own.
        profile.integerWithKey("MainWinXSize", kMainWin);
        profile.integerWithKey("MainWinYSize", kMainWin);
        tableFileName = profile.elementWithKey("TabellenName", kMainData);
        startWithLastTable =
            static_cast<int>(profile.integerWithKey("StartMitTabelle", kSetupData));
        startAtCurrentMonth = static_cast<int>(profile.integerWithKey("StartMitMonat", kSetupData));
        notesSortDescending = static_cast<int>(profile.integerWithKey("SortRichtung", kSetupData));
        notesSortField = static_cast<int>(profile.integerWithKey("SortFeld", kSetupData));
        return true;
    } catch (const IException& failure) {
        ILogFailure("Einstellungen laden", failure);
        // If only SortFeld is missing, the table name just read is still dropped here, while xPos
        // and yPos keep the stored position.
        takeDefaults();
        return false;
    }
}

bool SaveMainSettings(int xPos, int yPos, int xSize, int ySize) {
    try {
        IProfile profile(names::kProfileFile);
        profile.addOrReplaceElementWithKey("MainWinXPos", xPos, kMainWin)
            .addOrReplaceElementWithKey("MainWinYPos", yPos, kMainWin)
            .addOrReplaceElementWithKey("MainWinXSize", xSize, kMainWin)
            .addOrReplaceElementWithKey("MainWinYSize", ySize, kMainWin)
            .addOrReplaceElementWithKey("TabellenName", tableFileName, kMainData)
            .addOrReplaceElementWithKey("StartMitTabelle", startWithLastTable, kSetupData)
            .addOrReplaceElementWithKey("StartMitMonat", startAtCurrentMonth, kSetupData)
            .addOrReplaceElementWithKey("SortRichtung", notesSortDescending, kSetupData)
            .addOrReplaceElementWithKey("SortFeld", notesSortField, kSetupData);
        // One replacement of the file for all nine keys.
        profile.commit();
        // Reached only after the commit, so true means the file was replaced.
        return true;
    } catch (const IException& failure) {
        ILogFailure("Einstellungen speichern", failure);
        return false;
    }
}
