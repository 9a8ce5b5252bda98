#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "fil_payment": the payment kinds (rows of "payment_type") a filial accepts, rows grouped by
// filial. Needs "fil" with "org" and "payment_type". Shared and read-only; queries belong to one
// thread. Construction throws std::runtime_error "unavailable part requested: fil|payment".
class tbl_fil_payment : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    // Getters only after select or next returned true.
    class i_query_cardscan
    {
    public:
        virtual ~i_query_cardscan() = default;
        virtual bool select(std::uint32_t fil) = 0;
        virtual std::uint32_t current_row() = 0;
        virtual std::uint32_t get_payment() = 0;   // 0: none
        virtual bool next() = 0;
    };
    class query_cardscan;

    tbl_fil_payment(const named_block_list& blocks, database& db);
    ~tbl_fil_payment() override;

    std::unique_ptr<i_query_cardscan> get_cardscan_query() const;

private:
    srv_ifld_data_file_gen fil_;
    srv_fld_data_file_gen payment_;
};

} // namespace VortData
