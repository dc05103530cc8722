/*
 * Gathers the parsed amounts in a vector, sorts them ascending and adds from the lowest up; an
 * empty list gives 0.
 */
#include "notes/notesum.h"

#include <algorithm>
#include <vector>

#include "data/conversions.h"

float NoteAmountSum(const NoteList& notes) {
    std::vector<float> amounts;
    amounts.reserve(notes.numberOfElements());
    for (const NoteRecord& note : notes) amounts.push_back(AmountFromText(note.amount));
    std::sort(amounts.begin(), amounts.end());
    float sum = 0.0f;
    for (float amount : amounts) sum = static_cast<float>(sum + amount);
    return sum;
}
