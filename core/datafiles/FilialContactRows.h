#pragma once

#include "data/columns/column_reader.h"
#include "data/columns/keyed_rows.h"
#include "data/tables/directory/tbl_fil_contact.h"

#include <cstdint>
#include <string>

namespace Core {

// The contact rows of one filial at a time, as the contact table's card scan lists them, with
// each column read only when its value is asked for: a phone row never positions the e-mail
// columns, nor a web row the phone columns. Texts stay valid until the rows move. Belongs to
// one thread, like the query cache that holds it; must not outlive the table. Reader errors pass
// through.
class FilialContactRows : public VortData::tbl_fil_contact::i_query_cardscan
{
public:
    explicit FilialContactRows(const VortData::tbl_fil_contact& table);

    bool select(std::uint32_t fil) override { return rows_.select(fil); }
    bool next() override { return rows_.next(); }
    const wchar_t* get_grpname() override { return Text(grpname_); }
    std::uint32_t get_type() override { return type_.at(rows_.current_row()); }
    std::wstring get_phone() override { return Text(phone_); }
    const wchar_t* get_ph_ext() override { return Text(phExt_); }
    std::uint32_t get_ph_format() override { return phFormat_.at(rows_.current_row()); }
    const wchar_t* get_eaddr() override { return Text(eaddr_); }
    const wchar_t* get_eaddr_name() override { return Text(eaddrName_); }
    const wchar_t* get_eaddr_pure() override { return Text(eaddrPure_); }
    const wchar_t* get_comment() override { return Text(comment_); }

private:
    using GroupedText = VortData::column_reader<const wchar_t*, VortData::column_storage::grouped, 0x8000>;
    using SeparateText = VortData::column_reader<const wchar_t*, VortData::column_storage::separate, 0x8000>;

    // The current row's text of a column; "" for none and for an absent column.
    template <class Column>
    const wchar_t* Text(Column& column)
    {
        return VortData::non_null_text(column.at(rows_.current_row()));
    }

    VortData::keyed_rows<VortData::column_storage::grouped, 0x4000> rows_;
    GroupedText grpname_, phExt_, eaddrName_, eaddrPure_, comment_;
    SeparateText phone_, eaddr_;
    VortData::column_reader<unsigned int, VortData::column_storage::separate, 0x4000> type_;
    VortData::column_reader<unsigned int, VortData::column_storage::grouped, 0x4000> phFormat_;
};

} // namespace Core
