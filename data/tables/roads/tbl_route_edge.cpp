#include "data/tables/roads/tbl_route_edge.h"

#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

namespace {

constexpr std::uint32_t small_cache = 0x2000;
constexpr std::uint32_t large_cache = 0x4000;

using unsigned_scan = qit_table_scan::data_field_base<unsigned int>*;

template <column_storage S = column_storage::separate>
using edge_value = column_reader<unsigned int, S, large_cache>;

} // namespace

const std::string tbl_route_edge::name_ = tbl_route_edge::table_name();

std::string tbl_route_edge::table_name()
{
    static const std::string name("route_edge");
    return name;
}

class tbl_route_edge::query_info : public tbl_route_edge::i_query_info
{
public:
    explicit query_info(const tbl_route_edge& table)
        : map_oid_(table.map_oid_), class_(table.class_), direct_(table.direct_), street_(table.street_),
          type_(table.type_), turn_to_(table.turn_to_), graph_id_(table.graph_id_),
          zlevel_from_(table.zlevel_from_), zlevel_to_(table.zlevel_to_), subclass_(table.subclass_)
    {
    }
    bool direct(std::uint32_t row) override { return direct_.at(row); }
    std::uint32_t map_oid(std::uint32_t row) override { return map_oid_.at(row); }
    std::uint32_t road_class(std::uint32_t row) override { return class_.at(row); }
    std::uint32_t street(std::uint32_t row) override { return street_.at(row); }
    std::uint32_t type(std::uint32_t row) override { return type_.at(row); }
    std::uint32_t turn_to(std::uint32_t row) override { return turn_to_.at(row); }
    std::uint32_t graph_id(std::uint32_t row) override { return graph_id_.at(row); }
    std::uint32_t zlevel_from(std::uint32_t row) override { return zlevel_from_.at(row); }
    std::uint32_t zlevel_to(std::uint32_t row) override { return zlevel_to_.at(row); }
    std::uint32_t subclass(std::uint32_t row) override { return subclass_.at(row); }

private:
    column_reader<unsigned int, column_storage::separate, small_cache> map_oid_;
    edge_value<column_storage::grouped> class_;
    column_reader<bool, column_storage::separate, small_cache> direct_;
    edge_value<> street_;
    edge_value<column_storage::grouped> type_;
    edge_value<> turn_to_, graph_id_, zlevel_from_, zlevel_to_, subclass_;
};

// One positioned cursor over a scan of some of the edge columns.
class edge_scan
{
public:
    bool seek(std::uint32_t row) { return scan_.set_row(row); }
    bool next() { return scan_.advance(1); }
    std::uint32_t row() const { return scan_.row(); }

protected:
    template <class T, column_storage S, std::uint32_t CacheSize, class Opener>
    qit_table_scan::data_field_base<T>* add(const Opener& opener)
    {
        return add_column_scan<T, S, CacheSize>(scan_, opener);
    }
    unsigned_scan add_unsigned(const std::unique_ptr<srv_fld_data_file_gen>& opener)
    {
        return add<unsigned int, column_storage::separate, large_cache>(opener);
    }

    qit_table_scan scan_;
};

class tbl_route_edge::query_route_edge : public tbl_route_edge::i_query_route_edge, private edge_scan
{
public:
    explicit query_route_edge(const tbl_route_edge& table)
        : map_oid_(add<unsigned int, column_storage::separate, small_cache>(table.map_oid_)),
          direct_(add<bool, column_storage::separate, small_cache>(table.direct_)),
          type_(add<unsigned int, column_storage::grouped, large_cache>(table.type_)),
          graph_id_(add_unsigned(table.graph_id_)), zlevel_from_(add_unsigned(table.zlevel_from_)),
          zlevel_to_(add_unsigned(table.zlevel_to_)), subclass_(add_unsigned(table.subclass_))
    {
    }
    bool seek(std::uint32_t row) override { return edge_scan::seek(row); }
    std::uint32_t map_oid() override { return map_oid_->value(); }
    bool direct() override { return direct_->value(); }
    std::uint32_t type() override { return scan_value(type_); }
    std::uint32_t graph_id() override { return scan_value(graph_id_); }
    std::uint32_t zlevel_from() override { return scan_value(zlevel_from_); }
    std::uint32_t zlevel_to() override { return scan_value(zlevel_to_); }
    std::uint32_t subclass() override { return scan_value(subclass_, default_subclass); }

private:
    unsigned_scan map_oid_;
    qit_table_scan::data_field_base<bool>* direct_;
    unsigned_scan type_, graph_id_, zlevel_from_, zlevel_to_, subclass_;
};

// A positioned query over one unsigned column; without the column, seek succeeds and the
// value is 0.
template <class Interface>
class single_edge_column : public Interface, protected edge_scan
{
public:
    bool seek(std::uint32_t row) override { return edge_scan::seek(row); }

protected:
    template <column_storage S>
    void set_column(const srv_fld_data_file_gen* opener)
    {
        if (opener != nullptr)
            value_ = add<unsigned int, S, large_cache>(*opener);
    }
    std::uint32_t value() { return scan_value(value_); }

private:
    unsigned_scan value_ = nullptr;
};

class tbl_route_edge::query_route_edge_class : public single_edge_column<i_query_route_edge_class>
{
public:
    explicit query_route_edge_class(const tbl_route_edge* table)
    {
        set_column<column_storage::grouped>(table != nullptr ? &table->class_ : nullptr);
    }
    std::uint32_t road_class() override { return value(); }
};

class tbl_route_edge::query_route_edge_street : public single_edge_column<i_query_route_edge_street>
{
public:
    explicit query_route_edge_street(const tbl_route_edge& table)
    {
        set_column<column_storage::separate>(table.street_.get());
    }
    std::uint32_t street() override { return value(); }
};

class tbl_route_edge::query_route_edge_turn : public single_edge_column<i_query_route_edge_turn>
{
public:
    explicit query_route_edge_turn(const tbl_route_edge& table)
    {
        set_column<column_storage::separate>(table.turn_to_.get());
    }
    std::uint32_t turn_to() override { return value(); }
};

class tbl_route_edge::query_scan_edges : public tbl_route_edge::i_query_scan_edges, private edge_scan
{
public:
    explicit query_scan_edges(const tbl_route_edge& table)
        : map_oid_(add<unsigned int, column_storage::separate, small_cache>(table.map_oid_)),
          class_(add<unsigned int, column_storage::grouped, large_cache>(table.class_)),
          direct_(add<bool, column_storage::separate, small_cache>(table.direct_)),
          street_(add_unsigned(table.street_)),
          type_(add<unsigned int, column_storage::grouped, large_cache>(table.type_)),
          turn_to_(add_unsigned(table.turn_to_)), graph_id_(add_unsigned(table.graph_id_)),
          zlevel_from_(add_unsigned(table.zlevel_from_)), zlevel_to_(add_unsigned(table.zlevel_to_)),
          subclass_(add_unsigned(table.subclass_))
    {
    }
    bool first() override { return edge_scan::seek(1); }
    std::uint32_t current_row() override { return row(); }
    bool next() override { return edge_scan::next(); }
    bool direct() override { return direct_->value(); }
    std::uint32_t map_oid() override { return map_oid_->value(); }
    std::uint32_t road_class() override { return class_->value(); }
    std::uint32_t street() override { return scan_value(street_); }
    std::uint32_t type() override { return scan_value(type_); }
    std::uint32_t turn_to() override { return scan_value(turn_to_); }
    std::uint32_t graph_id() override { return scan_value(graph_id_); }
    std::uint32_t zlevel_from() override { return scan_value(zlevel_from_); }
    std::uint32_t zlevel_to() override { return scan_value(zlevel_to_); }
    std::uint32_t subclass() override { return scan_value(subclass_, default_subclass); }

private:
    unsigned_scan map_oid_, class_;
    qit_table_scan::data_field_base<bool>* direct_;
    unsigned_scan street_, type_, turn_to_, graph_id_, zlevel_from_, zlevel_to_, subclass_;
};

tbl_route_edge::tbl_route_edge(const named_block_list& blocks, database&)
    : map_oid_(open_field<srv_fld_data_file_gen>(blocks, "map_oid")),
      class_(open_field<srv_fld_data_file_gen>(blocks, "class")),
      direct_(open_field<srv_fld_data_file_gen>(blocks, "direct")),
      street_(open_optional_field<srv_fld_data_file_gen>(blocks, "street")),
      type_(open_optional_field<srv_fld_data_file_gen>(blocks, "type")),
      turn_to_(open_optional_field<srv_fld_data_file_gen>(blocks, "turn_to")),
      graph_id_(open_optional_field<srv_fld_data_file_gen>(blocks, "graph_id")),
      zlevel_from_(open_optional_field<srv_fld_data_file_gen>(blocks, "zlevel_from")),
      zlevel_to_(open_optional_field<srv_fld_data_file_gen>(blocks, "zlevel_to")),
      subclass_(open_optional_field<srv_fld_data_file_gen>(blocks, "subclass"))
{
}

tbl_route_edge::~tbl_route_edge() = default;

std::uint32_t tbl_route_edge::row_count() const
{
    return field_value_count(class_);
}

std::unique_ptr<tbl_route_edge::i_query_info> tbl_route_edge::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

std::unique_ptr<tbl_route_edge::i_query_route_edge> tbl_route_edge::get_route_edge_query() const
{
    return std::make_unique<query_route_edge>(*this);
}

std::unique_ptr<tbl_route_edge::i_query_route_edge_class> tbl_route_edge::get_route_edge_class_query(
    const tbl_route_edge* table)
{
    return std::make_unique<query_route_edge_class>(table);
}

std::unique_ptr<tbl_route_edge::i_query_route_edge_street> tbl_route_edge::get_route_edge_street_query() const
{
    return std::make_unique<query_route_edge_street>(*this);
}

std::unique_ptr<tbl_route_edge::i_query_route_edge_turn> tbl_route_edge::get_route_edge_turn_query() const
{
    return std::make_unique<query_route_edge_turn>(*this);
}

std::unique_ptr<tbl_route_edge::i_query_scan_edges> tbl_route_edge::get_scan_edges_query() const
{
    return std::make_unique<query_scan_edges>(*this);
}

} // namespace VortData
