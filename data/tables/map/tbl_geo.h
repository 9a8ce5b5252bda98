#pragma once

#include "data/tables/base/object_uid.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// A map geometry table: per row the map object id ("map_oid", mandatory) of one object of a
// map layer, and optionally its uid. The subclasses only name the block. Construction throws
// std::runtime_error "unavailable part requested: map_oid" without the column. Shared
// read-only; queries belong to one thread and must not outlive the table.
class tbl_geo : public table_base, public table_with_uid
{
public:
    // Row reads; a row no column reaches (0, past the end) gives 0 and the uid {0, 0}.
    class i_query_geo
    {
    public:
        virtual std::uint32_t get_map_oid(std::uint32_t row) = 0;
        // {0, 0} also when "uid_gtk" or "uid_pk" is absent.
        virtual object_uid get_uid(std::uint32_t row) = 0;
        virtual ~i_query_geo() = default;
    };
    // The geometry query with a name that is always empty.
    class i_query_map_oid : public i_query_geo
    {
    public:
        virtual const std::wstring& get_name() = 0;
    };
    class query_geo;
    class query_map_oid;

    tbl_geo(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_geo> get_geo_query() const;
    std::unique_ptr<i_query_map_oid> get_map_oid_query() const;

private:
    srv_fld_data_file_gen map_oid_;
};

// The geometry table of one map layer, block "geo_" + the layer code in lower case.
template <const char* Name>
class tbl_geo_layer : public tbl_geo
{
public:
    static const std::string name_;
    static std::string table_name()
    {
        static const std::string name(Name);
        return name;
    }
    using tbl_geo::tbl_geo;
};

template <const char* Name>
const std::string tbl_geo_layer<Name>::name_ = tbl_geo_layer<Name>::table_name();

namespace geo_names {
extern const char umlrpoif[], umlrhous[], umlrroad[], umlrulic[], umlrostp[], umlrcity[];
}

class tbl_geo_umlrpoif final : public tbl_geo_layer<geo_names::umlrpoif>
{
    using tbl_geo_layer::tbl_geo_layer;
};
class tbl_geo_umlrhous final : public tbl_geo_layer<geo_names::umlrhous>
{
    using tbl_geo_layer::tbl_geo_layer;
};
class tbl_geo_umlrroad final : public tbl_geo_layer<geo_names::umlrroad>
{
    using tbl_geo_layer::tbl_geo_layer;
};
class tbl_geo_umlrulic final : public tbl_geo_layer<geo_names::umlrulic>
{
    using tbl_geo_layer::tbl_geo_layer;
};
class tbl_geo_umlrostp final : public tbl_geo_layer<geo_names::umlrostp>
{
    using tbl_geo_layer::tbl_geo_layer;
};
class tbl_geo_umlrcity final : public tbl_geo_layer<geo_names::umlrcity>
{
    using tbl_geo_layer::tbl_geo_layer;
};

} // namespace VortData
