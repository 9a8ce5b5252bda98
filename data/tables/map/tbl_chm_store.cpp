#include "data/tables/map/tbl_chm_store.h"

#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

const std::string tbl_chm_store::name_ = "chm_store";

class tbl_chm_store::query : public tbl_chm_store::i_query
{
public:
    // A read cache of one byte: a row's read fills the cache with that row's segment only.
    explicit query(const tbl_chm_store& table)
        : data_(add_column_scan<std::vector<unsigned char>, column_storage::separate, 1>(scan_, table.data_))
    {
    }
    bool seek(std::uint32_t row) override { return scan_.set_row(row); }
    const std::vector<unsigned char>& data() override { return *data_->value_ptr(); }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<std::vector<unsigned char>>* data_;
};

tbl_chm_store::tbl_chm_store(const named_block_list& blocks, database&)
    : data_(open_field<srv_fld_data_file_gen>(blocks, "data"))
{
}

std::unique_ptr<tbl_chm_store::i_query> tbl_chm_store::get_query() const
{
    return std::make_unique<query>(*this);
}

} // namespace VortData
