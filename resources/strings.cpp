// String table: the month names, 300 + month - 1, and the chart window's
// titles.

#include "platform/core/istring.h"
#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

constexpr res::StringEntry strings[] = {
    {300, "Januar"_cp},
    {301, "Februar"_cp},
    {302, "März"_cp},
    {303, "April"_cp},
    {304, "Mai"_cp},
    {305, "Juni"_cp},
    {306, "Juli"_cp},
    {307, "August"_cp},
    {308, "September"_cp},
    {309, "Oktober"_cp},
    {310, "November"_cp},
    {311, "Dezember"_cp},
    {ids::chart::kIncomeExpenseTitle, "Einnahmen/Ausgaben"_cp},
    {ids::chart::kAssetTitle, "Vermögensverlauf"_cp},
};

}  // namespace

std::span<const res::StringEntry> Strings() {
    return strings;
}

}  // namespace resources
