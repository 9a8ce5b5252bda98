#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VortData {

class database;
class named_block_list;

// "route_road_class": the road classes, a "name" and a decimal "code" text per row; a row is
// the "class" of an edge. Both columns mandatory: construction throws std::runtime_error
// "unavailable part requested: " + the missing column. Every data file is accepted. Shared
// read-only; queries belong to one thread and must not outlive the table.
class tbl_route_road_class : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_version(const database&) { return true; }

    // Texts of a row; a row that cannot be reached gives "" (the pointers are never null and
    // stay valid until the same column is read again through the same query).
    class i_query_road_class
    {
    public:
        virtual ~i_query_road_class() = default;
        virtual std::wstring name(std::uint32_t row) = 0;
        virtual std::wstring code(std::uint32_t row) = 0;
        virtual const wchar_t* name_text(std::uint32_t row) = 0;
        virtual const wchar_t* code_text(std::uint32_t row) = 0;
    };
    // Every row from 1 on; texts only while standing on a row.
    class i_query_scan_road_classes
    {
    public:
        virtual ~i_query_scan_road_classes() = default;
        virtual bool first() = 0;
        virtual std::uint32_t current_row() = 0;
        virtual bool next() = 0;
        virtual const wchar_t* name() = 0;
        virtual const wchar_t* code() = 0;
    };
    class query_road_class;
    class query_scan_road_classes;

    tbl_route_road_class(const named_block_list& blocks, database& db);

    // The number of road classes (rows of "name").
    std::uint32_t row_count() const;

    std::unique_ptr<i_query_road_class> get_road_class_query() const;
    std::unique_ptr<i_query_scan_road_classes> get_scan_road_classes_query() const;

private:
    srv_fld_data_file_gen name_column_, code_column_;
};

// The numeric codes of all road classes in row order, each code text read as strtol does in
// base 10 (0 when it does not start with a number). An edge's "class" comes from the file, so
// code_of checks it: class c is entry c - 1, and class 0 or a class past the list has none.
class road_class_codes
{
public:
    road_class_codes() = default;
    // Empty for a null table.
    static road_class_codes read(const tbl_route_road_class* table);
    // The text's code: leading blanks and a sign allowed, digits up to the first other
    // character; 0 without digits; clamped to the int range.
    static int parse_code(const std::wstring& text);

    std::optional<int> code_of(std::uint32_t road_class) const;
    const std::vector<int>& codes() const { return codes_; }

private:
    std::vector<int> codes_;
};

} // namespace VortData
