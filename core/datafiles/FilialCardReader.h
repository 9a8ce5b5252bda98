#pragma once

#include "data/columns/column_reader.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/directory/tbl_fil.h"

#include <cstdint>

namespace Core {

// The card fields of one filial row and the place of an address element, read column by column:
// each column seeks only the row asked for (the filial table's card scan moves every column and
// reads every address on each positioning). Texts stay valid until the next Read. Belongs to one
// thread, like the query cache that holds it; must not outlive the tables. Reader errors pass
// through.
class FilialCardReader
{
public:
    struct Card
    {
        const wchar_t* title = L"";           // "" without the column
        const wchar_t* office = nullptr;
        const wchar_t* adComment = nullptr;   // null without the column
        std::uint32_t adCommentWarning = 0;  // 0 without a comment
        std::uint32_t workTime = 0;
        const wchar_t* workTimeComment = nullptr; // null without the column
        bool isRealFilial = true;             // true without the column
    };

    // Where an address element lies: its map object and, when it has one and the address table
    // has coordinates, its position.
    struct Place
    {
        std::uint32_t mapObject = 0;
        bool hasPosition = false;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    // `addresses` may be null: every element then lies nowhere.
    FilialCardReader(const VortData::tbl_fil& table, const VortData::tbl_address_elem* addresses);

    // The fields of filial row `fil`; false, leaving `card` as it was, for a row the table lacks.
    bool Read(std::uint32_t fil, Card& card);
    // The map object of an address element; 0 for none and for an element the table lacks.
    std::uint32_t MapObjectOf(std::uint32_t element) { return element != 0 ? mapObject_.at(element) : 0; }
    Place PlaceOf(std::uint32_t element);

private:
    using Text = VortData::column_reader<const wchar_t*, VortData::column_storage::grouped, 0x8000>;
    using Number = VortData::column_reader<unsigned int, VortData::column_storage::grouped, 0x4000>;
    using Flag = VortData::column_reader<bool, VortData::column_storage::grouped, 0x2000>;

    const VortData::tbl_fil& table_;
    Text title_, office_, adComment_, workTimeComment_;
    Number adCommentWarning_, workTime_;
    Flag realFilial_;
    VortData::tbl_address_elem::map_oid_column mapObject_;
    VortData::tbl_address_elem::coord_column x_, y_;
};

} // namespace Core
