#include "data/tables/address/tbl_address_elem.h"

#include "data/columns/table_scan_columns.h"
#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"

namespace VortData {

class tbl_address_elem::query_address : public tbl_address_elem::i_query_address
{
public:
    explicit query_address(const tbl_address_elem& table)
        : table_(&table), is_map_(table.is_map_field()), is_dir_(table.is_dir_field()),
          map_oid_(table.map_oid_field()), importance_(table.importance_field()),
          n_street_list_(table.n_street_list_field(), true)
    {
    }

    std::unique_ptr<address_entry> address(std::uint32_t id) override
    {
        if (!scan_)
            open_scan();
        if (!scan_->set_row(id))
            return nullptr;
        const unsigned int street_id = street_->value();
        tbl_street::street_full_name unnamed;
        unnamed.id = street_id;
        const tbl_street::street_full_name& street =
            street_names_ ? street_names_->street_name(street_id) : unnamed;
        return std::make_unique<address_entry>(street, non_null_text(building_->value()),
                                               scan_value<unsigned int>(priority_, 0), id);
    }

    bool is_map(std::uint32_t id) override { return is_map_.at(id); }
    bool is_dir(std::uint32_t id) override { return is_dir_.at(id); }
    unsigned int map_oid(std::uint32_t id) override { return map_oid_.at(id); }

    const unsigned int* importance(std::uint32_t id) override
    {
        if (!importance_.seek(id))
            return nullptr;
        importance_value_ = importance_.get()->value();
        return &importance_value_;
    }

    bool in_street_list(std::uint32_t id) override
    {
        return !n_street_list_.available() || !n_street_list_.at(id);
    }

private:
    void open_scan()
    {
        auto scan = std::make_unique<qit_table_scan>();
        street_ = add_column_scan<unsigned int, column_storage::grouped, street_column::cache_size>(
            *scan, table_->street_field());
        building_ = add_column_scan<const wchar_t*, column_storage::separate, building_column::cache_size>(
            *scan, table_->building_field());
        priority_ = add_column_scan<unsigned int, column_storage::separate, priority_column::cache_size>(
            *scan, table_->priority_field());
        if (tbl_street* streets = table_->owner().get_table<tbl_street>())
            street_names_ = streets->get_street_name_query();
        scan_ = std::move(scan);
    }

    const tbl_address_elem* table_;
    std::unique_ptr<qit_table_scan> scan_;
    qit_table_scan::data_field_base<unsigned int>* street_ = nullptr;   // owned by scan_
    qit_table_scan::data_field_base<const wchar_t*>* building_ = nullptr;                      // owned by scan_
    qit_table_scan::data_field_base<unsigned int>* priority_ = nullptr;                        // owned by scan_
    std::unique_ptr<tbl_street::i_query_street_name> street_names_;   // null only when the street table failed to open
    flag_column is_map_;
    flag_column is_dir_;
    map_oid_column map_oid_;
    importance_column importance_;
    unsigned int importance_value_ = 0;
    flag_column n_street_list_;   // fallback true: an unreachable row is not in the list
};

class tbl_address_elem::query_street : public tbl_address_elem::i_query_street
{
public:
    explicit query_street(const tbl_address_elem& table) : street_(table.street_field()) {}
    unsigned int street(std::uint32_t id) override { return street_.at(id); }

private:
    street_column street_;
};

const std::string& tbl_address_elem::table_name()
{
    static const std::string name = "address_elem";
    return name;
}

const std::string tbl_address_elem::name_ = tbl_address_elem::table_name();

bool tbl_address_elem::check_prerequisites(const database& db)
{
    return db.has_tbl_street();
}

const std::wstring& tbl_address_elem::address_separator()
{
    static const std::wstring separator = L", ";
    return separator;
}

namespace {

// "map_x" and "map_y" only as a pair.
std::unique_ptr<srv_fld_data_file_gen> open_coordinate(const named_block_list& blocks, const char* name)
{
    if (blocks.find("map_x") == nullptr || blocks.find("map_y") == nullptr)
        return nullptr;
    return open_optional_field<srv_fld_data_file_gen>(blocks, name);
}

// Visits the accepted rows of `street` until `visit` returns false; gives the visits.
template <class Visit>
int walk_street(qit_table_idxfilter& scan, std::uint32_t street, const Visit& visit)
{
    int calls = 0;
    for (bool found = scan.find_value(street); found; found = scan.next(1)) {
        ++calls;
        if (!visit(scan.row()))
            break;
    }
    return calls;
}

} // namespace

tbl_address_elem::tbl_address_elem(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db), database_(&db), street_(open_field<srv_ifld_data_file_gen>(blocks, "street")),
      building_(open_field<srv_fld_data_file_gen>(blocks, "building")),
      priority_(open_optional_field<srv_fld_data_file_gen>(blocks, "priority")),
      map_oid_(open_field<srv_fld_data_file_gen>(blocks, "map_oid")),
      is_map_(open_field<srv_fld_data_file_gen>(blocks, "is_map")),
      is_dir_(open_field<srv_fld_data_file_gen>(blocks, "is_dir")), map_x_(open_coordinate(blocks, "map_x")),
      map_y_(open_coordinate(blocks, "map_y")), map_z_(open_optional_field<srv_fld_data_file_gen>(blocks, "map_z")),
      importance_(open_optional_field<srv_fld_data_file_gen>(blocks, "importance")),
      n_street_list_(open_optional_field<srv_fld_data_file_gen>(blocks, "n_street_list"))
{
}

tbl_address_elem::~tbl_address_elem() = default;

std::uint32_t tbl_address_elem::row_count() const
{
    return field_value_count(building_);
}

bool tbl_address_elem::is_dir(std::uint32_t id) const
{
    return flag_column(is_dir_).at(id);
}

bool tbl_address_elem::is_map(std::uint32_t id) const
{
    return flag_column(is_map_).at(id);
}

std::unique_ptr<tbl_address_elem::i_query_address> tbl_address_elem::get_address_query() const
{
    return std::make_unique<query_address>(*this);
}

std::unique_ptr<tbl_address_elem::i_query_street> tbl_address_elem::get_street_query() const
{
    return std::make_unique<query_street>(*this);
}

std::wstring tbl_address_elem::address_text(const address_entry& entry)
{
    const std::wstring street = entry.text();
    std::wstring result;
    result.reserve(street.size() + entry.building.size() + address_separator().size());
    for (const std::wstring* part : {&street, &entry.building}) {
        if (part->empty())
            continue;
        if (!result.empty())
            result += address_separator();
        result += *part;
    }
    return result;
}

int tbl_address_elem::scan_street_addresses(const address_callback& callback, std::uint32_t street,
                                            const wchar_t* house, const srv_fld_data_file_gen* flag) const
{
    qit_table_idxfilter scan;
    if (flag != nullptr)
        scan.add_flag_filter(scan_reader<flag_column>(*flag));
    add_index_driver<column_storage::grouped, street_column::cache_size>(scan, street_);
    qit_table_scan::data_field_base<const wchar_t*>* building = nullptr;
    if (house != nullptr && *house != L'\0')
        building = scan.add_substring_filter(scan_reader<building_column>(building_), house,
                                             database_->language_operations());
    else
        building = scan.add_field_scan(scan_reader<building_column>(building_));
    return walk_street(scan, street, [&](std::uint32_t row) { return callback(row, building->value()); });
}

int tbl_address_elem::enum_street_addresses(address_callback callback, std::uint32_t street,
                                            const wchar_t* house) const
{
    return scan_street_addresses(callback, street, house, nullptr);
}

int tbl_address_elem::enum_street_dir_addresses(address_callback callback, std::uint32_t street,
                                                const wchar_t* house) const
{
    return scan_street_addresses(callback, street, house, &is_dir_);
}

int tbl_address_elem::enum_street_map_addresses(address_callback callback, std::uint32_t street,
                                                const wchar_t* house) const
{
    return scan_street_addresses(callback, street, house, &is_map_);
}

int tbl_address_elem::enum_street_dir_ids(const id_callback& callback, std::uint32_t street) const
{
    qit_table_idxfilter scan;
    scan.add_flag_filter(scan_reader<flag_column>(is_dir_));
    add_index_driver<column_storage::grouped, street_column::cache_size>(scan, street_);
    return walk_street(scan, street, [&](std::uint32_t row) { return callback(row); });
}

} // namespace VortData
