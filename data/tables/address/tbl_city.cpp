#include "data/tables/address/tbl_city.h"

#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/address/tbl_street.h"

namespace VortData {

namespace {

using name_column = column_reader<const wchar_t*, column_storage::separate, 0x10000>;
using id_column = column_reader<unsigned int, column_storage::separate, 0x4000>;
using default_column = column_reader<bool, column_storage::grouped, 0x2000>;

} // namespace

class tbl_city::query_city : public tbl_city::i_query_city
{
public:
    explicit query_city(const tbl_city& table)
        : table_(&table), name_(table.name_field()), map_oid_(table.map_oid_), city_type_(table.city_type_)
    {
    }

    std::wstring name(std::uint32_t row) override { return name_.text(row); }
    unsigned int map_oid(std::uint32_t row) override { return map_oid_.at(row); }
    unsigned int city_type(std::uint32_t row) override { return city_type_.at(row); }
    bool is_default_city(std::uint32_t row) override { return row == 1 && table_->first_row_default(); }

private:
    const tbl_city* table_;
    name_column name_;
    id_column map_oid_;
    id_column city_type_;
};

const std::string& tbl_city::table_name()
{
    static const std::string name = "city";
    return name;
}

const std::string tbl_city::name_ = tbl_city::table_name();

bool tbl_city::check_prerequisites(const database&)
{
    return true;
}

tbl_city::tbl_city(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db), database_(&db),
      map_oid_(open_optional_field<srv_fld_data_file_gen>(blocks, "map_oid")),
      city_type_(open_optional_field<srv_fld_data_file_gen>(blocks, "city_type")),
      default_city_(open_optional_field<srv_fld_data_file_gen>(blocks, "default_city"))
{
}

tbl_city::~tbl_city() = default;

std::unique_ptr<tbl_city::i_query_city> tbl_city::get_city_query() const
{
    return std::make_unique<query_city>(*this);
}

unsigned int tbl_city::map_oid_of(std::uint32_t row) const
{
    return query_city(*this).map_oid(row);
}

bool tbl_city::first_row_default() const
{
    std::call_once(default_flag_once_, [this] {
        if (!default_city_)
            return;
        default_flag_ = read_column_value<bool, column_storage::grouped, 0x2000>(default_city_.get(), 1, false);
        default_city_.reset();
    });
    return default_flag_;
}

int tbl_city::default_city_value() const
{
    std::call_once(default_value_once_, [this] {
        const tbl_street* streets = database_->get_table<tbl_street>();
        if (streets != nullptr && streets->has_street_without_city())
            default_value_ = 0;
        else
            default_value_ = first_row_default() ? 1 : -1;
    });
    return default_value_;
}

} // namespace VortData
