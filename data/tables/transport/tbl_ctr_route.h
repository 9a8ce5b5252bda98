#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"
#include "data/tables/transport/transport_city_name.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The public-transport routes (block "ctr_route"): per route its city row, type code and name,
// and the optional "entr_info_icon", "color_code" and "interval". No prerequisite tables.
// Read-only after construction and shared by all threads; queries belong to one thread each
// and must not outlive the table. Construction throws std::runtime_error
// "unavailable part requested: " + column for a missing "city", "type" or "name"; queries pass
// column read errors through. Rows the table lacks give the answers documented per operation.
class tbl_ctr_route : public table_base, public table_with_uid
{
public:
    using route_info = city_named_record;

    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        // Valid until the next get_info; an unreachable row gives {row, "", 0, ""}.
        virtual const route_info& get_info(std::uint32_t row) = 0;
        // 0xFFFFFFFF when the row cannot be read.
        virtual std::uint32_t get_type(std::uint32_t row) = 0;
        // 0 when the column is absent or the row cannot be read.
        virtual std::uint32_t get_interval(std::uint32_t row) = 0;
        virtual std::uint32_t get_entr_info_icon(std::uint32_t row) = 0;
        // "" when absent or unreadable; valid until the next get_color_code.
        virtual const wchar_t* get_color_code(std::uint32_t row) = 0;
    };
    class query_info;

    using row_callback = boost::function<bool(std::uint32_t row)>;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_ctr_route(const named_block_list& blocks, database& db);
    ~tbl_ctr_route() override;

    std::unique_ptr<i_query_info> get_info_query() const;
    std::uint32_t row_count() const;
    // The name, or "name (city name)" when the record shows its city.
    static std::wstring full_name(const route_info& info);
    bool has_route_of_type(std::uint32_t type) const;
    // Calls `callback` for each row whose name holds `text` (every row for a null or empty
    // text), in row order, until it returns false; gives the number of calls. An empty callback
    // throws boost::bad_function_call at the first row to deliver.
    int scan_by_name(const row_callback& callback, const wchar_t* text) const;

private:
    database* database_;
    srv_fld_data_file_gen city_;
    srv_fld_data_file_gen type_;
    srv_fld_data_file_gen name_column_;
    std::unique_ptr<srv_fld_data_file_gen> entr_info_icon_;
    std::unique_ptr<srv_fld_data_file_gen> color_code_;
    std::unique_ptr<srv_fld_data_file_gen> interval_;
};

} // namespace VortData
