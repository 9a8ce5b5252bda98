#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The addresses of the buildings on the map (block "building_address"): one row per map
// object and address element, the rows of one map object stored next to each other (indexed
// "map_oid"). Opens whenever the block exists; construction throws "unavailable part
// requested: " + "map_oid" or "address". Read-only and shared by all threads; queries belong
// to one thread each, must not outlive the table and pass column read errors through.
class tbl_building_address : public table_base
{
public:
    // The address elements of one map object, in stored order. address_elem only while the
    // last find or next returned true.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual bool find(std::uint32_t map_oid) = 0;
        // Rows of the last found map object; 0 before a find and after a failed one.
        virtual unsigned int count() = 0;
        virtual unsigned int address_elem() = 0;
        virtual bool next() = 0;
    };
    // Random access by row; 0 for a row that cannot be reached.
    class i_query_scan
    {
    public:
        virtual ~i_query_scan() = default;
        virtual unsigned int map_oid_at(std::uint32_t row) = 0;
        virtual unsigned int address_at(std::uint32_t row) = 0;
    };
    class query;
    class query_scan;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_building_address(const named_block_list& blocks, database& db);
    ~tbl_building_address() override;

    std::unique_ptr<i_query> get_query() const;
    std::unique_ptr<i_query_scan> get_scan_query() const;

private:
    srv_ifld_data_file_gen map_oid_;
    srv_fld_data_file_gen address_;
};

} // namespace VortData
