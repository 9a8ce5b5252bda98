#include "data/tables/directory/tbl_rub2.h"

#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/parent_run.h"

namespace VortData {

const std::string tbl_rub2::name_ = tbl_rub2::table_name();

std::string tbl_rub2::table_name()
{
    static const std::string name = "rub2";
    return name;
}

bool tbl_rub2::check_version(const database& db)
{
    return db.directory().find("rub1") != nullptr;
}

class tbl_rub2::query_rub1 : public tbl_rub2::i_query_rub1
{
public:
    explicit query_rub1(const tbl_rub2& table) : parent_(table.rub1_) {}

    std::uint32_t rub1_of(std::uint32_t row) override { return parent_.parent_of(row); }
    std::uint32_t find_rub1(std::uint32_t rub1) override { return parent_.find(rub1); }
    std::uint32_t found_count() override { return parent_.found_count(); }

private:
    parent_run_reader parent_;
};

tbl_rub2::tbl_rub2(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db),
      rub1_(open_field<srv_ifld_data_file_gen>(blocks, "rub1"))
{
}

tbl_rub2::~tbl_rub2() = default;

std::unique_ptr<tbl_rub2::i_query_rub1> tbl_rub2::get_rub1_query() const
{
    return std::make_unique<query_rub1>(*this);
}

} // namespace VortData
