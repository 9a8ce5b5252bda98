#include "data/tables/roads/tbl_road_interchange.h"
#include "data/tables/roads/tbl_route_attr.h"
#include "data/tables/roads/tbl_route_attr_desc.h"

#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"
#include "data/tables/roads/tbl_interchange_crossroad.h"

namespace VortData {

const std::string tbl_road_interchange::name_ = tbl_road_interchange::table_name();
const std::string tbl_route_attr::name_ = tbl_route_attr::table_name();
const std::string tbl_route_attr_desc::name_ = tbl_route_attr_desc::table_name();

std::string tbl_road_interchange::table_name()
{
    static const std::string name("road_interchange");
    return name;
}

std::string tbl_route_attr::table_name()
{
    static const std::string name("route_attr");
    return name;
}

std::string tbl_route_attr_desc::table_name()
{
    static const std::string name("route_attr_desc");
    return name;
}

class tbl_road_interchange::query_info : public tbl_road_interchange::i_query_info
{
public:
    explicit query_info(const tbl_road_interchange& table) : type_(table.type_, bad_interchange_type) {}
    std::uint32_t get_type(std::uint32_t row) override
    {
        const std::uint32_t type = type_.at(row);
        return type < 2 ? type : bad_interchange_type;
    }

private:
    column_reader<unsigned int, column_storage::grouped, 0x4000> type_;
};

tbl_road_interchange::tbl_road_interchange(const named_block_list& blocks, database&)
    : type_(open_field<srv_fld_data_file_gen>(blocks, "type"))
{
}

std::unique_ptr<tbl_road_interchange::i_query_info> tbl_road_interchange::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

class tbl_route_attr::query_route_attr : public tbl_route_attr::i_query_route_attr
{
public:
    explicit query_route_attr(const tbl_route_attr& table)
    {
        add_index_driver<column_storage::separate, 0x4000>(scan_, table.route_edge_to_);
        from_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.route_edge_from_);
        desc_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.attr_desc_);
        cmt_ = add_column_scan<const wchar_t*, column_storage::grouped, 0x8000>(scan_, table.attr_cmt_);
    }
    bool find(std::uint32_t route_edge_to) override { return scan_.find_value(route_edge_to); }
    bool next() override { return scan_.next(1); }
    std::uint32_t get_route_edge_from() override { return from_->value(); }
    std::uint32_t get_attr_desc() override { return desc_->value(); }
    const wchar_t* get_attr_cmt() override { return non_null_text(cmt_->value()); }

private:
    qit_table_idxfilter scan_;
    qit_table_scan::data_field_base<unsigned int>* from_;
    qit_table_scan::data_field_base<unsigned int>* desc_;
    qit_table_scan::data_field_base<const wchar_t*>* cmt_;
};

class tbl_route_attr::query_route_attr_desc : public tbl_route_attr::i_query_route_attr_desc
{
public:
    explicit query_route_attr_desc(const tbl_route_attr& table) : inner_(table.get_route_attr_query()) {}
    bool find(std::uint32_t route_edge_from, std::uint32_t route_edge_to) override
    {
        found_ = false;
        for (bool more = inner_->find(route_edge_to); more; more = inner_->next()) {
            const std::uint32_t from = inner_->get_route_edge_from();
            if (from > route_edge_from)
                return false;
            if (from == route_edge_from)
                return found_ = true;
        }
        return false;
    }
    std::uint32_t get_attr_desc() override { return found_ ? inner_->get_attr_desc() : 0; }
    const wchar_t* get_attr_cmt() override { return found_ ? inner_->get_attr_cmt() : nullptr; }

private:
    std::unique_ptr<i_query_route_attr> inner_;
    bool found_ = false;
};

tbl_route_attr::tbl_route_attr(const named_block_list& blocks, database&)
    : route_edge_from_(open_field<srv_fld_data_file_gen>(blocks, "route_edge_from")),
      route_edge_to_(open_field<srv_ifld_data_file_gen>(blocks, "route_edge_to")),
      attr_desc_(open_field<srv_fld_data_file_gen>(blocks, "attr_desc")),
      attr_cmt_(open_field<srv_fld_data_file_gen>(blocks, "attr_cmt"))
{
}

std::unique_ptr<tbl_route_attr::i_query_route_attr> tbl_route_attr::get_route_attr_query() const
{
    return std::make_unique<query_route_attr>(*this);
}

std::unique_ptr<tbl_route_attr::i_query_route_attr_desc> tbl_route_attr::get_route_attr_desc_query() const
{
    return std::make_unique<query_route_attr_desc>(*this);
}

class tbl_route_attr_desc::query_attr_desc : public tbl_route_attr_desc::i_query
{
public:
    explicit query_attr_desc(const tbl_route_attr_desc& table) : data_(table.data_) {}
    const wchar_t* get_data(std::uint32_t row) override { return data_.at(row); }

private:
    column_reader<const wchar_t*, column_storage::separate, 0x10000> data_;
};

tbl_route_attr_desc::tbl_route_attr_desc(const named_block_list& blocks, database&)
    : data_(open_field<srv_fld_data_file_gen>(blocks, "data"))
{
}

std::unique_ptr<tbl_route_attr_desc::i_query> tbl_route_attr_desc::get_attr_desc_query() const
{
    return std::make_unique<query_attr_desc>(*this);
}

std::uint32_t tbl_route_attr_desc::row_count() const
{
    return field_value_count(data_);
}

} // namespace VortData
