#include "data/tables/address/tbl_usearch_district_to_addr.h"
#include "data/tables/address/tbl_usearch_division_to_addr.h"
#include "data/tables/address/tbl_usearch_larial_to_addr.h"
#include "data/tables/address/tbl_usearch_territory_to_addr.h"

#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

namespace {
constexpr std::uint32_t number_cache = 0x4000;
using number_column = column_reader<unsigned int, column_storage::separate, number_cache>;
} // namespace

class usearch_to_addr_table::query_addr final : public usearch_to_addr_table::i_query_addr
{
public:
    explicit query_addr(const srv_fld_data_file_gen& address) : address_(address, 0u) {}
    std::uint32_t address(std::uint32_t row) override { return address_.at(row); }

private:
    number_column address_;
};

class usearch_to_addr_table::query_scan final : public usearch_to_addr_table::i_query_scan
{
public:
    query_scan(const srv_fld_data_file_gen& area, const srv_fld_data_file_gen& address)
        : area_(add_column_scan<unsigned int, column_storage::separate, number_cache>(scan_, area)),
          address_(add_column_scan<unsigned int, column_storage::separate, number_cache>(scan_, address))
    {
    }

    bool first() override { return scan_.set_row(1); }
    bool next() override { return scan_.advance(1); }
    std::uint32_t row() override { return scan_.row(); }
    std::uint32_t address() override { return address_->value(); }
    std::uint32_t area() override { return area_->value(); }

private:
    qit_table_scan scan_;
    // Owned by scan_.
    qit_table_scan::data_field_base<unsigned int>* area_;
    qit_table_scan::data_field_base<unsigned int>* address_;
};

usearch_to_addr_table::usearch_to_addr_table(const named_block_list& blocks, database& db,
                                             const std::string& area_column)
    : table_with_uid(blocks, db), area_(open_field<srv_fld_data_file_gen>(blocks, area_column)),
      address_(open_field<srv_fld_data_file_gen>(blocks, "address"))
{
}

usearch_to_addr_table::~usearch_to_addr_table() = default;

std::unique_ptr<usearch_to_addr_table::i_query_addr> usearch_to_addr_table::get_addr_query() const
{
    return std::make_unique<query_addr>(address_);
}

std::unique_ptr<usearch_to_addr_table::i_query_scan> usearch_to_addr_table::get_scan_query() const
{
    return std::make_unique<query_scan>(area_, address_);
}

#define QZ_USEARCH_TO_ADDR_TABLE(area)                                                                             \
    const std::string tbl_usearch_##area##_to_addr::name_ = tbl_usearch_##area##_to_addr::table_name();            \
    std::string tbl_usearch_##area##_to_addr::table_name()                                                         \
    {                                                                                                              \
        static const std::string name = "usearch_" #area "_to_addr";                                               \
        return name;                                                                                               \
    }                                                                                                              \
    tbl_usearch_##area##_to_addr::tbl_usearch_##area##_to_addr(const named_block_list& blocks, database& db)       \
        : usearch_to_addr_table(blocks, db, #area)                                                                 \
    {                                                                                                              \
    }

QZ_USEARCH_TO_ADDR_TABLE(district)
QZ_USEARCH_TO_ADDR_TABLE(larial)
QZ_USEARCH_TO_ADDR_TABLE(territory)
QZ_USEARCH_TO_ADDR_TABLE(division)

#undef QZ_USEARCH_TO_ADDR_TABLE

} // namespace VortData
