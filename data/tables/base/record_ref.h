#pragma once

#include <cstdint>

namespace VortData {

class table_base;

// A row of a table (rows count from 1). Row 0 with a null table is the empty reference. The
// table is not owned; it lives as long as its database.
struct record_ref
{
    std::uint32_t row = 0;
    table_base* table = nullptr;

    bool empty() const { return row == 0 || table == nullptr; }
    bool operator==(const record_ref& other) const { return row == other.row && table == other.table; }
    bool operator!=(const record_ref& other) const { return !(*this == other); }
};

} // namespace VortData
