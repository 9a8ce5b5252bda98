#include "data/tables/roads/tbl_route_edge_type.h"
#include "data/tables/roads/tbl_route_maneuver_desc.h"
#include "data/tables/roads/tbl_route_road_class.h"

#include "data/query/qit_table_idxfilter.h"
#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

#include <algorithm>
#include <climits>

namespace VortData {

namespace {

constexpr std::uint32_t name_cache = 0x10000;
constexpr std::uint32_t code_cache = 0x8000;
constexpr std::uint32_t edge_cache = 0x4000;

using text_scan = qit_table_scan::data_field_base<const wchar_t*>*;

} // namespace

namespace tbl_route_edge_kinds_detail {

// A walk over the "name" and "code" texts of a small dictionary table, from row 1 on.
class name_code_scan
{
public:
    name_code_scan(const srv_fld_data_file_gen& name, const srv_fld_data_file_gen& code)
        : name_(add_column_scan<const wchar_t*, column_storage::separate, name_cache>(scan_, name)),
          code_(add_column_scan<const wchar_t*, column_storage::separate, code_cache>(scan_, code))
    {
    }
    bool seek(std::uint32_t row) { return scan_.set_row(row); }
    bool next() { return scan_.advance(1); }
    std::uint32_t row() const { return scan_.row(); }
    const wchar_t* name() { return non_null_text(name_->value()); }
    const wchar_t* code() { return non_null_text(code_->value()); }

private:
    qit_table_scan scan_;
    text_scan name_, code_;
};

} // namespace tbl_route_edge_kinds_detail

namespace {

using tbl_route_edge_kinds_detail::name_code_scan;

} // namespace

const std::string tbl_route_edge_type::name_ = tbl_route_edge_type::table_name();
const std::string tbl_route_road_class::name_ = tbl_route_road_class::table_name();
const std::string tbl_route_maneuver_desc::name_ = tbl_route_maneuver_desc::table_name();

std::string tbl_route_edge_type::table_name()
{
    static const std::string name("route_edge_type");
    return name;
}

std::string tbl_route_road_class::table_name()
{
    static const std::string name("route_road_class");
    return name;
}

std::string tbl_route_maneuver_desc::table_name()
{
    static const std::string name("route_maneuver_desc");
    return name;
}

// ---- edge types

class tbl_route_edge_type::query_route_edge_type : public tbl_route_edge_type::i_query_route_edge_type
{
public:
    explicit query_route_edge_type(const tbl_route_edge_type& table) : scan_(table.name_column_, table.code_column_) {}
    bool first() override { return scan_.seek(1); }
    bool next() override { return scan_.next(); }
    bool seek(std::uint32_t row) override { return scan_.seek(row); }
    std::wstring name() override { return scan_.name(); }
    std::wstring code() override { return scan_.code(); }

private:
    name_code_scan scan_;
};

tbl_route_edge_type::tbl_route_edge_type(const named_block_list& blocks, database&)
    : name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      code_column_(open_field<srv_fld_data_file_gen>(blocks, "code"))
{
}

std::unique_ptr<tbl_route_edge_type::i_query_route_edge_type> tbl_route_edge_type::get_route_edge_type_query() const
{
    return std::make_unique<query_route_edge_type>(*this);
}

// ---- road classes

class tbl_route_road_class::query_road_class : public tbl_route_road_class::i_query_road_class
{
public:
    explicit query_road_class(const tbl_route_road_class& table) : name_(table.name_column_), code_(table.code_column_)
    {
    }
    std::wstring name(std::uint32_t row) override { return name_.text(row); }
    std::wstring code(std::uint32_t row) override { return code_.text(row); }
    const wchar_t* name_text(std::uint32_t row) override { return non_null_text(name_.at(row)); }
    const wchar_t* code_text(std::uint32_t row) override { return non_null_text(code_.at(row)); }

private:
    column_reader<const wchar_t*, column_storage::separate, name_cache> name_;
    column_reader<const wchar_t*, column_storage::separate, code_cache> code_;
};

class tbl_route_road_class::query_scan_road_classes : public tbl_route_road_class::i_query_scan_road_classes
{
public:
    explicit query_scan_road_classes(const tbl_route_road_class& table)
        : scan_(table.name_column_, table.code_column_)
    {
    }
    bool first() override { return scan_.seek(1); }
    std::uint32_t current_row() override { return scan_.row(); }
    bool next() override { return scan_.next(); }
    const wchar_t* name() override { return scan_.name(); }
    const wchar_t* code() override { return scan_.code(); }

private:
    name_code_scan scan_;
};

tbl_route_road_class::tbl_route_road_class(const named_block_list& blocks, database&)
    : name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      code_column_(open_field<srv_fld_data_file_gen>(blocks, "code"))
{
}

std::uint32_t tbl_route_road_class::row_count() const
{
    return field_value_count(name_column_);
}

std::unique_ptr<tbl_route_road_class::i_query_road_class> tbl_route_road_class::get_road_class_query() const
{
    return std::make_unique<query_road_class>(*this);
}

std::unique_ptr<tbl_route_road_class::i_query_scan_road_classes>
tbl_route_road_class::get_scan_road_classes_query() const
{
    return std::make_unique<query_scan_road_classes>(*this);
}

road_class_codes road_class_codes::read(const tbl_route_road_class* table)
{
    road_class_codes result;
    if (table == nullptr)
        return result;
    const auto scan = table->get_scan_road_classes_query();
    for (bool more = scan->first(); more; more = scan->next())
        result.codes_.push_back(parse_code(scan->code()));
    return result;
}

int road_class_codes::parse_code(const std::wstring& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - L'0'), 1LL + INT_MAX);
    if (negative)
        value = -value;
    return int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

std::optional<int> road_class_codes::code_of(std::uint32_t road_class) const
{
    if (road_class == 0 || road_class > codes_.size())
        return std::nullopt;
    return codes_[road_class - 1];
}

// ---- manoeuvre descriptions

class tbl_route_maneuver_desc::query_route_maneuver : public tbl_route_maneuver_desc::i_query_route_maneuver
{
public:
    explicit query_route_maneuver(const tbl_route_maneuver_desc& table)
    {
        add_index_driver<column_storage::separate, edge_cache>(scan_, table.route_edge_to_);
        from_ = add_column_scan<unsigned int, column_storage::separate, edge_cache>(scan_, table.route_edge_from_);
        description_ = add_column_scan<const wchar_t*, column_storage::separate, code_cache>(scan_, table.description_);
    }
    query_route_maneuver(const query_route_maneuver&) = delete;
    query_route_maneuver& operator=(const query_route_maneuver&) = delete;

    bool find(std::uint32_t edge) override { return scan_.find_value(edge); }
    bool next() override { return scan_.next(1); }
    std::uint32_t route_edge_from() override { return from_->value(); }
    std::wstring description() override { return non_null_text(description_->value()); }

private:
    qit_table_idxfilter scan_;
    qit_table_scan::data_field_base<unsigned int>* from_;
    text_scan description_;
};

class tbl_route_maneuver_desc::query_route_maneuver_desc
    : public tbl_route_maneuver_desc::i_query_route_maneuver_desc
{
public:
    explicit query_route_maneuver_desc(const tbl_route_maneuver_desc& table) : rows_(table) {}

    std::wstring describe(std::uint32_t from_edge, std::uint32_t to_edge) override
    {
        std::wstring result;
        for (bool more = rows_.find(to_edge); more; more = rows_.next()) {
            const std::uint32_t from = rows_.route_edge_from();
            if (from == 0) {
                result = rows_.description();
            } else if (from == from_edge) {
                return rows_.description();
            } else if (from > from_edge) {
                break;
            }
        }
        return result;
    }

private:
    query_route_maneuver rows_;
};

tbl_route_maneuver_desc::tbl_route_maneuver_desc(const named_block_list& blocks, database&)
    : route_edge_to_(open_field<srv_ifld_data_file_gen>(blocks, "route_edge_to")),
      route_edge_from_(open_field<srv_fld_data_file_gen>(blocks, "route_edge_from")),
      description_(open_field<srv_fld_data_file_gen>(blocks, "description"))
{
}

std::unique_ptr<tbl_route_maneuver_desc::i_query_route_maneuver>
tbl_route_maneuver_desc::get_route_maneuver_query() const
{
    return std::make_unique<query_route_maneuver>(*this);
}

std::unique_ptr<tbl_route_maneuver_desc::i_query_route_maneuver_desc>
tbl_route_maneuver_desc::get_route_maneuver_desc_query() const
{
    return std::make_unique<query_route_maneuver_desc>(*this);
}

} // namespace VortData
