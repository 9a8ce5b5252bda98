#include "data/tables/map/tbl_map_to_object.h"

#include "data/columns/table_scan_columns.h"

namespace VortData {

const std::string tbl_map_to_object::name_ = "map_to_object";

class tbl_map_to_object::query_map_to_object : public tbl_map_to_object::i_query_map_to_object
{
public:
    explicit query_map_to_object(const tbl_map_to_object& table) : cursor_(table, {0x4000, 0x4000, 0x4000}) {}
    bool select(std::uint32_t map_oid) override { return cursor_.select(map_oid); }
    std::uint32_t get_map_layer_id() override { return cursor_.value(0); }
    std::uint32_t get_dir_object_gtk() override { return cursor_.value(1); }
    std::uint32_t get_dir_object_pk() override { return cursor_.value(2); }
    bool next() override { return cursor_.next(); }

private:
    cursor cursor_;
};

class tbl_map_to_object::sequential_query : public tbl_map_to_object::i_sequential_query
{
public:
    explicit sequential_query(const tbl_map_to_object& table)
    {
        layer_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.column(0));
        map_oid_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.key_field());
        gtk_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.column(1));
        pk_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.column(2));
    }
    bool first() override { return scan_.set_row(1); }
    bool next() override { return scan_.advance(1); }
    std::uint32_t get_map_layer_id() override { return layer_->value(); }
    std::uint32_t get_map_oid() override { return map_oid_->value(); }
    std::uint32_t get_dir_object_gtk() override { return gtk_->value(); }
    std::uint32_t get_dir_object_pk() override { return pk_->value(); }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<unsigned int>*layer_, *map_oid_, *gtk_, *pk_;
};

tbl_map_to_object::tbl_map_to_object(const named_block_list& blocks, database&)
    : map_link_table<3>(blocks, {"map_oid", "map_layer_id", "dir_object_gtk", "dir_object_pk"})
{
}

std::unique_ptr<tbl_map_to_object::i_query_map_to_object> tbl_map_to_object::get_map_to_object_query() const
{
    return std::make_unique<query_map_to_object>(*this);
}

std::unique_ptr<tbl_map_to_object::i_sequential_query> tbl_map_to_object::get_sequential_query() const
{
    return std::make_unique<sequential_query>(*this);
}

object_uid tbl_map_to_object::dir_object_of(i_query_map_to_object& query, const map_object_key& key)
{
    for (bool found = query.select(key.map_oid); found; found = query.next())
        if (query.get_map_layer_id() == key.layer_id)
            return {query.get_dir_object_gtk(), query.get_dir_object_pk()};
    return {};
}

} // namespace VortData
