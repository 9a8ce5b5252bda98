#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "fil_address": the address elements of each filial, rows grouped by filial ("fil", ascending)
// in stored order. Needs no other table. Read-only after construction and shared by all
// threads; queries belong to one thread and must not outlive the database. Construction throws
// std::runtime_error "unavailable part requested: fil|address" and the openers' errors.
class tbl_fil_address : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    // Calling order: select, get_address, then next and get_address until next is false.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        // The filial's first address row; false (count 0) when it has none.
        virtual bool select(std::uint32_t fil) = 0;
        // The row count of the last select.
        virtual std::uint32_t address_count() = 0;
        virtual std::uint32_t get_address() = 0;
        virtual bool next() = 0;
    };
    class query;

    tbl_fil_address(const named_block_list& blocks, database& db);
    ~tbl_fil_address() override;

    std::unique_ptr<i_query> get_query() const;

private:
    srv_ifld_data_file_gen fil_;
    srv_fld_data_file_gen address_;
};

} // namespace VortData
