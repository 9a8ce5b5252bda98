#include "data/tables/directory/tbl_rub1.h"

#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"

namespace VortData {

const std::string tbl_rub1::name_ = tbl_rub1::table_name();

std::string tbl_rub1::table_name()
{
    static const std::string name = "rub1";
    return name;
}

class tbl_rub1::query_rub1 : public tbl_rub1::i_query_rub1
{
public:
    explicit query_rub1(const tbl_rub1& table)
        : name_(table.name_field()), pict_(table.pict_), priority_(table.priority_)
    {
    }

    std::wstring name(std::uint32_t row) override { return name_.text(row); }
    std::uint32_t pict(std::uint32_t row) override { return pict_.at(row); }
    std::uint32_t priority(std::uint32_t row) override { return priority_.at(row); }

private:
    column_reader<const wchar_t*, column_storage::separate, 0x10000> name_;
    column_reader<unsigned int, column_storage::separate, 0x4000> pict_;
    column_reader<unsigned int, column_storage::grouped, 0x4000> priority_;
};

tbl_rub1::tbl_rub1(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db),
      pict_(open_optional_field<srv_fld_data_file_gen>(blocks, "pict")),
      priority_(open_optional_field<srv_fld_data_file_gen>(blocks, "priority"))
{
}

tbl_rub1::~tbl_rub1() = default;

std::unique_ptr<tbl_rub1::i_query_rub1> tbl_rub1::get_rub1_query() const
{
    return std::make_unique<query_rub1>(*this);
}

} // namespace VortData
