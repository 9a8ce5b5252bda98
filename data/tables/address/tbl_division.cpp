#include "data/tables/address/tbl_division.h"

#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"

#include <optional>

namespace VortData {

namespace {
using city_column = column_reader<unsigned int, column_storage::grouped, 0x4000>;
}

class tbl_division::query : public tbl_division::i_query
{
public:
    explicit query(const tbl_division& table) : table_(&table), city_(table.city_field(), 0u) {}

    const std::wstring& name(std::uint32_t row) override
    {
        return map_query() ? map_oid_->name(row) : srv_dictionary_impl::empty_name();
    }
    std::uint32_t map_oid(std::uint32_t row) override { return map_query() ? map_oid_->map_oid(row) : 0; }
    std::uint32_t get_city(std::uint32_t row) override { return city_.at(row); }

private:
    bool map_query()
    {
        if (!map_oid_)
            map_oid_ = table_->get_map_oid_query();
        return map_oid_ != nullptr;
    }

    const tbl_division* table_;
    std::unique_ptr<srv_map_dictionary_impl::i_query_map_oid> map_oid_;   // made on first use
    city_column city_;                                                    // reader made on first use
};

const std::string tbl_division::name_ = tbl_division::table_name();

std::string tbl_division::table_name()
{
    static const std::string name = "division";
    return name;
}

tbl_division::tbl_division(const named_block_list& blocks, database& db)
    : srv_map_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db),
      city_(open_optional_field<srv_fld_data_file_gen>(blocks, "city"))
{
}

tbl_division::~tbl_division() = default;

std::unique_ptr<tbl_division::i_query> tbl_division::get_query() const
{
    return std::make_unique<query>(*this);
}

} // namespace VortData
