#pragma once

#include "tools/datafile_builder/column_writer.h"
#include "tools/datafile_builder/index_writer.h"

#include <boost/variant/get.hpp>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace demo_city {

// A column of a demo table: rows from 1, texts default to "", flags to false, numbers to 0.
inline datafile_builder::column_spec demo_column(const char* name, datafile_builder::value_type type,
                                                 datafile_builder::storage_kind storage, bool indexed = false)
{
    namespace db = datafile_builder;
    db::column_spec spec{name, type, storage, indexed};
    spec.default_value = type == db::value_type::wide_text ? db::cell(L"")
                         : type == db::value_type::boolean ? db::cell(false)
                                                           : db::cell(0u);
    spec.first_row = 1;
    spec.rows_per_segment = 16;
    return spec;
}

// The unsigned number of a cell; 0 for texts and flags.
inline std::uint32_t number_of(const datafile_builder::cell& cell)
{
    if (const std::uint32_t* u = boost::get<std::uint32_t>(&cell))
        return *u;
    if (const std::int32_t* i = boost::get<std::int32_t>(&cell))
        return std::uint32_t(*i);
    return 0;
}

// Short names of the column kinds, for `using namespace demo_city::column_kinds;`.
namespace column_kinds {
constexpr auto wide = datafile_builder::value_type::wide_text;
constexpr auto u32 = datafile_builder::value_type::uint32;
constexpr auto sint = datafile_builder::value_type::int32;
constexpr auto flag = datafile_builder::value_type::boolean;
constexpr auto blob = datafile_builder::value_type::byte_string;
constexpr auto narrow = datafile_builder::value_type::narrow_text;
constexpr auto separate = datafile_builder::storage_kind::separate;
constexpr auto grouped = datafile_builder::storage_kind::grouped;
} // namespace column_kinds

// Adds the uid columns "uid_gtk" (grouped) and "uid_pk" to `table`; rows then give the two
// after the table's other cells.
inline datafile_builder::table& with_uid_columns(datafile_builder::table& table)
{
    using namespace column_kinds;
    return table.column(demo_column("uid_gtk", u32, grouped)).column(demo_column("uid_pk", u32, separate));
}

// A table that starts with the uid columns "uid_gtk" (grouped) and "uid_pk"; rows then give
// the two before the table's other cells.
inline datafile_builder::table uid_table()
{
    datafile_builder::table table;
    with_uid_columns(table);
    return table;
}

// An alias table: the indexed key column `key` (rows of the named table) and "alias".
inline datafile_builder::table alias_table(const char* key)
{
    using namespace column_kinds;
    datafile_builder::table table;
    table.column(demo_column(key, u32, grouped, true)).column(demo_column("alias", wide, separate));
    return table;
}

// An empty index of the demo city's segment size.
inline datafile_builder::index_spec demo_index()
{
    datafile_builder::index_spec spec;
    spec.groups_per_segment = 16;
    return spec;
}

// A demo index of `groups`: each key with its values in ascending order.
inline datafile_builder::index_spec demo_index(const std::map<std::uint32_t, std::set<std::uint32_t>>& groups)
{
    datafile_builder::index_spec spec = demo_index();
    for (const auto& group : groups)
        spec.groups.emplace_back(group.first, std::vector<std::uint32_t>(group.second.begin(), group.second.end()));
    return spec;
}

// A number from low to high, both included.
inline std::uint32_t draw_between(std::mt19937& rng, std::uint32_t low, std::uint32_t high)
{
    return std::uniform_int_distribution<std::uint32_t>(low, high)(rng);
}

} // namespace demo_city
