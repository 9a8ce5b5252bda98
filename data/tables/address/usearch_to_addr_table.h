#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The layout of the unified-search links from an area to an address: each row pairs a row of
// the area table (the column named after it) with a row of "address_elem" ("address"), plus
// the optional uid columns. Read-only after construction and shared by all threads; queries
// belong to one thread each. Construction throws std::runtime_error
// "unavailable part requested: " + the missing column (the area column or "address").
class usearch_to_addr_table : public table_base, public table_with_uid
{
public:
    // The address of a row; 0 for row 0 and rows past the last. Column read errors pass through.
    class i_query_addr
    {
    public:
        virtual ~i_query_addr() = default;
        virtual std::uint32_t address(std::uint32_t row) = 0;
    };
    class query_addr;

    // Every row in order: first(), then next() while it returns true; row(), address() and
    // area() only after one of them returned true.
    class i_query_scan
    {
    public:
        virtual ~i_query_scan() = default;
        virtual bool first() = 0;
        virtual bool next() = 0;
        virtual std::uint32_t row() = 0;
        virtual std::uint32_t address() = 0;
        virtual std::uint32_t area() = 0;
    };
    class query_scan;

    ~usearch_to_addr_table() override;

    std::unique_ptr<i_query_addr> get_addr_query() const;
    std::unique_ptr<i_query_scan> get_scan_query() const;

protected:
    usearch_to_addr_table(const named_block_list& blocks, database& db, const std::string& area_column);

private:
    srv_fld_data_file_gen area_;
    srv_fld_data_file_gen address_;
};

} // namespace VortData
