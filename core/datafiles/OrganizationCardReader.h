#pragma once

#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_org_columns.h"

#include <cstdint>

namespace Core {

// The fields an organization object keeps of its row, read column by column: each column seeks
// only the row asked for (the table's card scan moves every column on each positioning). The
// name stays valid until the next Read. Belongs to one thread, like the query cache that holds
// it; must not outlive the table. Reader errors pass through.
class OrganizationCardReader
{
public:
    struct Card
    {
        std::uint32_t id = 0;
        const wchar_t* name = nullptr;
        std::uint32_t adLevel = 0;   // 0 without the column
        std::uint32_t adFile = 0;    // 0 without the column
        bool hasDiscounts = false;   // false without the column
    };

    explicit OrganizationCardReader(const VortData::tbl_org& table);

    // The fields of organization row `row`; false, leaving `card` as it was, for a row whose id
    // or name cannot be read.
    bool Read(std::uint32_t row, Card& card);

private:
    VortData::org_columns::id id_;
    VortData::org_columns::name name_;
    VortData::org_columns::number adLevel_, adFile_;
    VortData::org_columns::flag hasDiscounts_;
};

} // namespace Core
