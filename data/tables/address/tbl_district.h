#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/srv_map_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "district": the city's districts, a dictionary of names with map objects, uids and, in newer
// data files, the district's city ("city", a row of "city"). Needs no other table. Read-only
// after construction and shared by all threads; queries belong to one thread and must not
// outlive the database. Construction throws std::runtime_error
// "unavailable part requested: name|map_oid".
class tbl_district : public srv_map_dictionary_impl, public table_with_uid
{
public:
    static const std::string name_;
    static std::string table_name();

    // A district with its city. city is 0 and city_name empty without the "city" column or
    // the city table; city_name is also empty for the default city and for a city named like
    // the district.
    struct district_full_name
    {
        std::uint32_t district = 0;
        std::wstring district_name;
        std::uint32_t city = 0;
        std::wstring city_name;

        // "city, district"; either name alone when the other is empty.
        std::wstring text_city_first() const;
        // "district (city)"; either name alone when the other is empty.
        std::wstring text_district_first() const;
    };

    // The result stays valid until the next call on the query; a row the table lacks gives
    // one shared empty record.
    class i_query_full_district_name
    {
    public:
        virtual ~i_query_full_district_name() = default;
        virtual const district_full_name& full_district_name(std::uint32_t row) = 0;
    };
    class i_query_district : public i_query_full_district_name, public srv_map_dictionary_impl::i_query_map_oid
    {
    };
    class query_full_district_name;
    class query_district;

    tbl_district(const named_block_list& blocks, database& db);
    ~tbl_district() override;

    std::unique_ptr<i_query_district> get_district_query() const;
    std::unique_ptr<i_query_full_district_name> get_full_district_name_query() const;

    const srv_fld_data_file_gen& own_name_field() const { return own_name_; }
    const srv_fld_data_file_gen* city_field() const { return city_.get(); }
    database& owner() const { return *database_; }

private:
    srv_fld_data_file_gen own_name_;
    database* database_;
    std::unique_ptr<srv_fld_data_file_gen> city_;   // null in older data files
};

} // namespace VortData
