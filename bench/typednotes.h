#pragma once

// Notes as people type them, the same for every benchmark that needs a
// household year: amounts with two decimals, mostly valid dates with two- or
// four-digit years and a few free texts, remarks of 10 to 40 bytes of
// everyday words. The sequence is fixed by its seed, so runs compare.

#include <cstdio>
#include <iterator>
#include <random>
#include <string>

#include "data/records.h"

namespace bench {

// A remark of whole words up to a length of 10 to 40 bytes drawn first: it
// may end a few bytes past that length, or, with `cut`, exactly at it.
inline std::string TypedRemark(std::mt19937& random, bool cut = false) {
    static const char* const words[] = {"Einkauf",
                                        "Supermarkt",
                                        "Tanken",
                                        "B\x84"
                                        "cker",
                                        "Miete",
                                        "Strom",
                                        "Versicherung",
                                        "Geschenk",
                                        "Arzt",
                                        "Apotheke",
                                        "Kino",
                                        "Zeitung"};
    std::string remark;
    const std::size_t length = 10 + random() % 31;
    while (remark.size() < length) {
        if (!remark.empty()) remark += ' ';
        remark += words[random() % std::size(words)];
    }
    if (cut) remark.resize(length);
    return remark;
}

// `count` notes; with `secondLines`, every twentieth remark has a second line.
inline NoteList MakeTypedNotes(std::size_t count, bool secondLines = false) {
    std::mt19937 random(1997);
    NoteList notes(count);
    for (std::size_t n = 0; n < count; ++n) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", double(random() % 100000) / 100.0 - 300.0);
        char date[16];
        switch (random() % 10) {
            case 0:
                std::snprintf(date, sizeof date, "Anfang Mai");
                break;
            case 1:
            case 2:
                std::snprintf(date, sizeof date, "%02d.%02d.%02d", int(random() % 28) + 1,
                              int(random() % 12) + 1, int(random() % 100));
                break;
            default:
                std::snprintf(date, sizeof date, "%02d.%02d.%04d", int(random() % 28) + 1,
                              int(random() % 12) + 1, 1990 + int(random() % 20));
                break;
        }
        std::string remark = TypedRemark(random);
        if (secondLines && n % 20 == 19) remark += "\r\nmit Quittung";
        notes.addAsLast(NoteRecord(IString(amount), IString(date), IString(remark)));
    }
    return notes;
}

}  // namespace bench
