#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/srv_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The cities of a data file (block "city"): a dictionary of names with uids and the optional
// columns "map_oid", "city_type" and "default_city". Opens whenever the block exists.
// Read-only after construction but for two caches built once, safely from any thread
// (first_row_default, default_city_value). Construction throws "unavailable part requested:
// name" without names; queries belong to one thread each, must not outlive the table, and pass
// column read errors through. Unreachable rows give "", 0 or false.
class tbl_city : public srv_dictionary_impl, public table_with_uid
{
public:
    class i_query_city
    {
    public:
        virtual ~i_query_city() = default;
        virtual std::wstring name(std::uint32_t row) = 0;
        virtual unsigned int map_oid(std::uint32_t row) = 0;
        virtual unsigned int city_type(std::uint32_t row) = 0;
        // Only row 1 can be the default city.
        virtual bool is_default_city(std::uint32_t row) = 0;
    };
    class query_city;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_city(const named_block_list& blocks, database& db);
    ~tbl_city() override;

    std::unique_ptr<i_query_city> get_city_query() const;
    unsigned int map_oid_of(std::uint32_t row) const;
    // The "default_city" flag of row 1; false without the column.
    bool first_row_default() const;
    // The city row whose objects show no city name: 0 when some street has no city, else 1
    // when row 1 is the default city, else -1. Computed once; asks the database for the street
    // table, so it must not be called while the database builds a table.
    int default_city_value() const;

private:
    database* database_;
    std::unique_ptr<srv_fld_data_file_gen> map_oid_;
    std::unique_ptr<srv_fld_data_file_gen> city_type_;
    mutable std::unique_ptr<srv_fld_data_file_gen> default_city_;   // read and released under default_flag_once_
    mutable bool default_flag_ = false;                              // written under default_flag_once_
    mutable std::once_flag default_flag_once_;
    mutable int default_value_ = -1;                                 // written under default_value_once_
    mutable std::once_flag default_value_once_;
};

} // namespace VortData
