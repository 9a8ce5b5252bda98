#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "fil_phone": phone and fax numbers of filials in data files without "fil_contact", rows
// grouped by filial. Needs "fil" with "org". Shared and read-only; queries belong to one thread.
// Construction throws std::runtime_error "unavailable part requested: " + the missing column.
class tbl_fil_phone : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    // Getters only after select or next returned true; texts valid until the query moves.
    class i_query_cardscan
    {
    public:
        virtual ~i_query_cardscan() = default;
        virtual bool select(std::uint32_t fil) = 0;
        virtual std::uint32_t current_row() = 0;
        virtual const wchar_t* get_phone() = 0;
        virtual std::uint32_t get_type() = 0;   // 0: phone, else fax
        virtual const wchar_t* get_comment() = 0;
        virtual bool next() = 0;
    };
    class query_cardscan;

    tbl_fil_phone(const named_block_list& blocks, database& db);
    ~tbl_fil_phone() override;

    std::unique_ptr<i_query_cardscan> get_cardscan_query() const;

    const srv_ifld_data_file_gen& fil_field() const { return fil_; }
    const srv_fld_data_file_gen& phone_field() const { return phone_; }

private:
    srv_ifld_data_file_gen fil_;
    srv_fld_data_file_gen phone_;
    srv_fld_data_file_gen type_;
    srv_fld_data_file_gen comment_;
};

} // namespace VortData
