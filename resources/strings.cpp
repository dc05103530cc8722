// String table: the month names, January first, and the chart window's
// titles.

#include "platform/core/istring.h"
#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

// MonthName counts from 1, so MonthName(3) is the id of "März". The chart menu's month items
// repeat these twelve spellings in their own table; a changed name has to be changed in both.
constexpr res::StringEntry strings[] = {
    {ids::MonthName(1), "Januar"_cp},
    {ids::MonthName(2), "Februar"_cp},
    {ids::MonthName(3), "März"_cp},
    {ids::MonthName(4), "April"_cp},
    {ids::MonthName(5), "Mai"_cp},
    {ids::MonthName(6), "Juni"_cp},
    {ids::MonthName(7), "Juli"_cp},
    {ids::MonthName(8), "August"_cp},
    {ids::MonthName(9), "September"_cp},
    {ids::MonthName(10), "Oktober"_cp},
    {ids::MonthName(11), "November"_cp},
    {ids::MonthName(12), "Dezember"_cp},
    {ids::chart::kIncomeExpenseTitle, "Einnahmen/Ausgaben"_cp},
    {ids::chart::kAssetTitle, "Vermögensverlauf"_cp},
};

}  // namespace

// The span views the static array and stays valid after the return.
std::span<const res::StringEntry> Strings() {
    return strings;
}

}  // namespace resources
