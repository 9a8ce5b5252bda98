#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "payment_type": the payment kinds, one row per kind (the row is the kind's id) with a code
// and a display name. Needs no other table. Shared and read-only; queries belong to one thread.
// Construction throws std::runtime_error "unavailable part requested: code|name".
class tbl_payment_type : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    // Getters only after select or next returned true; texts valid until the query moves.
    class i_query_payment_type
    {
    public:
        virtual ~i_query_payment_type() = default;
        // False for a row the table does not have.
        virtual bool select(std::uint32_t row) = 0;
        virtual bool next() = 0;
        virtual const wchar_t* get_code() = 0;
        virtual const wchar_t* get_name() = 0;
    };
    class query_payment_type;

    tbl_payment_type(const named_block_list& blocks, database& db);
    ~tbl_payment_type() override;

    std::unique_ptr<i_query_payment_type> get_payment_type_query() const;

private:
    srv_fld_data_file_gen code_;
    srv_fld_data_file_gen name_column_;
};

} // namespace VortData
