#pragma once

#include "data/records.h"

// The sum of the amounts of a note list, as the notes window compares it at
// opening and closing. Each amount text is read as the dialogs read amounts
// (the leading decimal number, 0 when there is none or it is no finite
// float), and the sum is built in single precision.
//
// The amounts are added in order of their values, not in list order: a
// single-precision sum depends on the order of its terms, and the list is
// re-sorted while the window is open, so only a fixed order makes an
// unchanged set of amounts give exactly the sum it gave before.
float NoteAmountSum(const NoteList& notes);
