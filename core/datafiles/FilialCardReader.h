#pragma once

#include "data/columns/column_reader.h"
#include "data/tables/directory/tbl_fil.h"

#include <cstdint>

namespace Core {

// The card fields of one filial row, read column by column: each column seeks only the row
// asked for (the table's card scan moves every column and reads every address on each
// positioning). Texts stay valid until the next Read. Belongs to one thread, like the query
// cache that holds it; must not outlive the table. Reader errors pass through.
class FilialCardReader
{
public:
    struct Card
    {
        const wchar_t* title = L"";           // "" without the column
        const wchar_t* office = nullptr;
        const wchar_t* adComment = nullptr;   // null without the column
        std::uint32_t adCommentWarning = 0;
        std::uint32_t workTime = 0;
        const wchar_t* workTimeComment = nullptr; // null without the column
        bool isRealFilial = true;             // true without the column
    };

    explicit FilialCardReader(const VortData::tbl_fil& table);

    // The fields of filial row `fil`; false, leaving `card` as it was, for a row the table lacks.
    bool Read(std::uint32_t fil, Card& card);

private:
    using Text = VortData::column_reader<const wchar_t*, VortData::column_storage::grouped, 0x8000>;
    using Number = VortData::column_reader<unsigned int, VortData::column_storage::grouped, 0x4000>;
    using Flag = VortData::column_reader<bool, VortData::column_storage::grouped, 0x2000>;

    const VortData::tbl_fil& table_;
    Text title_, office_, adComment_, workTimeComment_;
    Number adCommentWarning_, workTime_;
    Flag realFilial_;
};

} // namespace Core
