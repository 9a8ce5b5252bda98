#include "data/tables/directory/rub_link_table.h"

#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/keyed_rows.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/directory/tbl_org_rub.h"

namespace VortData {

namespace {

constexpr std::uint32_t cache_size = 0x4000;

bool has_rubric_tables(const database& db)
{
    return db.directory().find("rub3") != nullptr && db.has_tbl_rub2();
}

} // namespace

class rub_link_table::query : public itf_rub::i_query_rub
{
public:
    query(const srv_ifld_data_file_gen& key, const srv_fld_data_file_gen& rub)
        : rows_(key), rub_(add_column_scan<unsigned int, column_storage::separate, cache_size>(rows_.scan(), rub))
    {
    }

    bool select(std::uint32_t key) override { return rows_.select(key); }
    std::uint32_t get_rub() override { return rub_->value(); }
    bool next() override { return rows_.next(); }

private:
    keyed_rows<column_storage::grouped, cache_size> rows_;
    qit_table_scan::data_field_base<unsigned int>* rub_;   // owned by rows_
};

rub_link_table::rub_link_table(const named_block_list& blocks, const char* key_column)
    : key_(open_field<srv_ifld_data_file_gen>(blocks, key_column)), rub_(open_field<srv_fld_data_file_gen>(blocks, "rub"))
{
}

rub_link_table::~rub_link_table() = default;

std::unique_ptr<itf_rub::i_query_rub> rub_link_table::get_query() const
{
    return std::make_unique<query>(key_, rub_);
}

const std::string tbl_fil_rub::name_ = tbl_fil_rub::table_name();

std::string tbl_fil_rub::table_name()
{
    static const std::string name = "fil_rub";
    return name;
}

bool tbl_fil_rub::check_prerequisites(const database& db)
{
    return db.has_tbl_fil() && has_rubric_tables(db);
}

tbl_fil_rub::tbl_fil_rub(const named_block_list& blocks, database&) : rub_link_table(blocks, "fil") {}

const std::string tbl_org_rub::name_ = tbl_org_rub::table_name();

std::string tbl_org_rub::table_name()
{
    static const std::string name = "org_rub";
    return name;
}

bool tbl_org_rub::check_prerequisites(const database& db)
{
    return db.has_tbl_org() && has_rubric_tables(db);
}

tbl_org_rub::tbl_org_rub(const named_block_list& blocks, database&) : rub_link_table(blocks, "org") {}

} // namespace VortData
