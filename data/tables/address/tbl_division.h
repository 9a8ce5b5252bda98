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

// "division": the city's administrative divisions, a dictionary of names with map objects,
// uids and, in newer data files, the division's city ("city"). Needs no other table. Shared
// and read-only; queries belong to one thread. Construction throws std::runtime_error
// "unavailable part requested: name|map_oid".
class tbl_division : public srv_map_dictionary_impl, public table_with_uid
{
public:
    static const std::string name_;
    static std::string table_name();

    // Name and map object as the map dictionary gives them; get_city 0 without the column or
    // for a row past its end.
    class i_query : public srv_map_dictionary_impl::i_query_map_oid
    {
    public:
        virtual std::uint32_t get_city(std::uint32_t row) = 0;
    };
    class query;

    tbl_division(const named_block_list& blocks, database& db);
    ~tbl_division() override;

    std::unique_ptr<i_query> get_query() const;

    const srv_fld_data_file_gen* city_field() const { return city_.get(); }

private:
    std::unique_ptr<srv_fld_data_file_gen> city_;   // null in older data files
};

} // namespace VortData
