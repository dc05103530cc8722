#pragma once

// An empty table whose cells a test fills, and the chart settings set
// before each test.

#include <initializer_list>

#include "data/datastore.h"

struct ChartTable {
    ChartTable() {
        MakeEmptyTable(rows, rowNotes);
        chartType = 0;
        chartFirstMonth = 1;
        chartLastMonth = 12;
    }
    // Puts `amount` into table row `row`, month `month`.
    static void put(int row, int month, float amount) {
        RowRecord record = rows.elementAtPosition(static_cast<std::size_t>(row));
        record.monthAt(month) = amount;
        rows.replaceAtPosition(static_cast<std::size_t>(row), record);
    }
    // One amount per month in `row`, January first.
    static void putMonths(int row, std::initializer_list<float> amounts) {
        int month = 1;
        for (float amount : amounts) put(row, month++, amount);
    }
};
