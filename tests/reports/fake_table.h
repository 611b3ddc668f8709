#pragma once

// A window table for the report values, made of rows of cells (row 0 the
// titles). Reading a cell outside it throws, as the real grid does, so a key
// that forgets to stay inside the table fails its test.
#include "reports/report_values.h"

#include <memory>
#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

inline reports::Table fakeTable(Rows rows)
{
    const auto data = std::make_shared<const Rows>(std::move(rows));
    reports::Table t;
    t.rowCount = [data] { return int(data->size()); };
    t.colCount = [data] { return data->empty() ? 0 : int(data->front().size()); };
    t.cell = [data](int col, int row) { return data->at(row).at(col); };
    return t;
}

// A key and the text it must answer; kUntouched where the value must stay as
// it was.
struct Expected {
    std::string key;
    std::string text;
};
using Answers = std::vector<Expected>;

inline const std::string kUntouched = "<untouched>";
