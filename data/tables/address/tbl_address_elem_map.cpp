#include "data/tables/address/tbl_address_elem.h"

#include "data/columns/table_scan_columns.h"
#include "data/columns/column_scan_reader.h"

#include <boost/noncopyable.hpp>

#include <map>
#include <stdexcept>

namespace VortData {

namespace {

using id_scan = qit_table_scan::data_field_base<unsigned int>;
using coord_scan = qit_table_scan::data_field_base<int>;

template <class C>
auto* add_declared_scan(qit_table_scan& scan, const srv_fld_data_file_gen* opener)
{
    return add_column_scan<typename C::value_type, column_storage::separate, C::cache_size>(scan, opener);
}

} // namespace

class tbl_address_elem::query_mapoid_only : public tbl_address_elem::i_query_mapoid_only
{
public:
    explicit query_mapoid_only(const tbl_address_elem& table) : map_oid_(table.map_oid_field()) {}
    unsigned int map_oid(std::uint32_t id) override { return map_oid_.at(id); }

private:
    map_oid_column map_oid_;
};

class tbl_address_elem::query_mapoid : public tbl_address_elem::i_query_mapoid
{
public:
    explicit query_mapoid(const tbl_address_elem& table)
        : map_oid_(add_declared_scan<map_oid_column>(scan_, &table.map_oid_field())),
          map_x_(add_declared_scan<coord_column>(scan_, table.map_x_field())),
          map_y_(add_declared_scan<coord_column>(scan_, table.map_y_field())),
          map_z_(add_declared_scan<coord_column>(scan_, table.map_z_field()))
    {
    }

    unsigned int lookup(std::uint32_t id) override
    {
        has_coords_ = false;
        if (id == 0 || !scan_.set_row(id))
            return 0;
        const unsigned int oid = map_oid_->value();
        has_coords_ = oid != 0 && map_x_ != nullptr && map_y_ != nullptr;
        return oid;
    }

    bool has_coords() override { return has_coords_; }
    int map_x() override { return coordinate(map_x_); }
    int map_y() override { return coordinate(map_y_); }
    int map_z() override { return coordinate(map_z_); }

private:
    int coordinate(coord_scan* scan) { return has_coords_ ? scan_value<int>(scan, 0) : 0; }

    qit_table_scan scan_;
    bool has_coords_ = false;
    id_scan* map_oid_;      // owned by scan_
    coord_scan* map_x_;     // owned by scan_; null with map_y_ when the table has no coordinates
    coord_scan* map_y_;     // owned by scan_
    coord_scan* map_z_;     // owned by scan_; null without "map_z"
};

class tbl_address_elem::query_mapcoord_cached : public tbl_address_elem::i_query_mapcoord_cached,
                                                private boost::noncopyable
{
public:
    query_mapcoord_cached(std::unique_ptr<i_query_obj2addr> filials, const tbl_address_elem& table)
        : filials_(std::move(filials)), mapoid_(table)
    {
    }

    unsigned int lookup(std::uint32_t id) override
    {
        auto found = cache_.find(id);
        if (found == cache_.end()) {
            entry stored;
            stored.map_oid = mapoid_.lookup(id);
            if (stored.map_oid != 0 && mapoid_.has_coords())
                stored = {stored.map_oid, true, mapoid_.map_x(), mapoid_.map_y(), mapoid_.map_z()};
            found = cache_.emplace(id, stored).first;
        }
        current_ = &found->second;
        return current_->map_oid;
    }

    bool has_coords() override { return current_ != nullptr && current_->has_coords; }
    int map_x() override { return current_ != nullptr ? current_->x : 0; }
    int map_y() override { return current_ != nullptr ? current_->y : 0; }
    int map_z() override { return current_ != nullptr ? current_->z : 0; }

    unsigned int lookup_fil(std::uint32_t filial) override
    {
        if (!filials_->find(filial)) {
            current_ = nullptr;
            return 0;
        }
        return lookup(filials_->address_elem());
    }

    bool has_coords_fil(std::uint32_t filial) override { return lookup_fil(filial) != 0 && has_coords(); }

private:
    struct entry
    {
        unsigned int map_oid = 0;
        bool has_coords = false;
        int x = 0, y = 0, z = 0;
    };

    std::map<unsigned int, entry> cache_;   // every address element looked up, for the query's life
    const entry* current_ = nullptr;        // into cache_; null before a lookup and after a failed lookup_fil
    std::unique_ptr<i_query_obj2addr> filials_;
    query_mapoid mapoid_;
};

class tbl_address_elem::query_mapcoord_scan : public tbl_address_elem::i_query_mapcoord_scan
{
public:
    query_mapcoord_scan(const tbl_address_elem& table, bool directory_only)
    {
        if (directory_only)
            scan_.add_flag_filter(scan_reader<flag_column>(table.is_dir_field()));
        map_oid_ = scan_.add_flag_filter(scan_reader<map_oid_column>(table.map_oid_field()));
        map_x_ = add_declared_scan<coord_column>(scan_, table.map_x_field());
        map_y_ = add_declared_scan<coord_column>(scan_, table.map_y_field());
        map_z_ = add_declared_scan<coord_column>(scan_, table.map_z_field());
    }

    bool first() override { return scan_.next_accepted(1); }
    bool next() override { return scan_.next(1); }
    unsigned int address_elem() override { return scan_.row(); }
    unsigned int map_oid() override { return map_oid_->value(); }
    int map_x() override { return scan_value<int>(map_x_, 0); }
    int map_y() override { return scan_value<int>(map_y_, 0); }
    int map_z() override { return scan_value<int>(map_z_, 0); }

private:
    qit_table_filter scan_;
    qit_table_scan::data_field_base<unsigned int>* map_oid_ = nullptr;   // owned by scan_
    coord_scan* map_x_ = nullptr;                                          // owned by scan_
    coord_scan* map_y_ = nullptr;                                          // owned by scan_
    coord_scan* map_z_ = nullptr;                                          // owned by scan_; null without "map_z"
};

class tbl_address_elem::query_unisearch_fill : public tbl_address_elem::i_query_unisearch_fill
{
public:
    explicit query_unisearch_fill(const tbl_address_elem& table)
        : street_(add_column_scan<unsigned int, column_storage::grouped, street_column::cache_size>(
              scan_, table.street_field())),
          building_(add_column_scan<const wchar_t*, column_storage::separate, building_column::cache_size>(
              scan_, table.building_field()))
    {
    }

    bool first() override { return scan_.set_row(1); }
    bool next() override { return scan_.advance(1); }
    unsigned int address_elem() override { return scan_.row(); }
    unsigned int street() override { return street_->value(); }
    const wchar_t* building() override { return building_->value(); }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<unsigned int>* street_;   // owned by scan_
    qit_table_scan::data_field_base<const wchar_t*>* building_;                      // owned by scan_
};

std::unique_ptr<tbl_address_elem::i_query_mapoid_only> tbl_address_elem::get_mapoid_only_query() const
{
    return std::make_unique<query_mapoid_only>(*this);
}

std::unique_ptr<tbl_address_elem::i_query_mapoid> tbl_address_elem::get_mapoid_query(const tbl_address_elem* table)
{
    if (table == nullptr)
        throw std::runtime_error("");
    return std::make_unique<query_mapoid>(*table);
}

std::unique_ptr<tbl_address_elem::i_query_mapcoord_cached> tbl_address_elem::get_mapcoord_cached_query() const
{
    if (!has_coords())
        return nullptr;
    std::unique_ptr<i_query_obj2addr> filials = get_obj2addr_fil_query();
    if (!filials)
        return nullptr;
    return std::make_unique<query_mapcoord_cached>(std::move(filials), *this);
}

std::unique_ptr<tbl_address_elem::i_query_mapcoord_scan> tbl_address_elem::get_mapcoord_scan_query(
    bool directory_only) const
{
    if (!has_coords())
        return nullptr;
    return std::make_unique<query_mapcoord_scan>(*this, directory_only);
}

std::unique_ptr<tbl_address_elem::i_query_unisearch_fill> tbl_address_elem::get_unisearch_fill_query() const
{
    return std::make_unique<query_unisearch_fill>(*this);
}

unsigned int tbl_address_elem::map_oid_of(std::uint32_t id) const
{
    return query_mapoid(*this).lookup(id);
}

} // namespace VortData
