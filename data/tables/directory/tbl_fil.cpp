#include "data/tables/directory/tbl_fil.h"

#include "data/container/meta_block.h"
#include "data/container/named_block_list.h"
#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace {

using org_column = column_reader<unsigned int, column_storage::grouped, 0x4000, srv_ifld_data_file_gen>;

// The ".meta" text of an optional column; empty without the column or its ".meta".
std::string meta_text(const named_block_list& blocks, const char* column)
{
    const named_block* block = blocks.find(column);
    if (block == nullptr)
        return std::string();
    return meta_block(named_block_list(block->view)).text();
}

} // namespace

class tbl_fil::query_org : public tbl_fil::i_query_org
{
public:
    explicit query_org(const srv_ifld_data_file_gen& org) : org_(org) {}

    std::uint32_t org_of(std::uint32_t fil) override
    {
        org_column::reader_type* reader = org_.get();
        return reader->seek(fil) ? reader->value() : 0;
    }

    std::uint32_t first_fil(std::uint32_t org) override
    {
        org_column::reader_type* reader = org_.get();
        if (!reader->seek_value(org) || reader->value() != org)
            return 0;
        return reader->row();
    }

    std::uint32_t fil_count() override
    {
        org_column::reader_type* reader = org_.get();
        return reader->positioned() ? reader->run_length() : 0;
    }

private:
    org_column org_;
};

const std::string tbl_fil::name_ = tbl_fil::table_name();

std::string tbl_fil::table_name()
{
    static const std::string name = "fil";
    return name;
}

bool tbl_fil::check_prerequisites(const database& db)
{
    return db.has_tbl_fil();
}

tbl_fil::tbl_fil(const named_block_list& blocks, database& db) : table_with_uid(blocks, db), database_(&db)
{
    columns& c = columns_;
    c.org = std::make_unique<srv_ifld_data_file_gen>(open_field<srv_ifld_data_file_gen>(blocks, "org"));
    c.office = std::make_unique<srv_fld_data_file_gen>(open_field<srv_fld_data_file_gen>(blocks, "office"));
    const auto optional = [&blocks](const char* name) { return open_optional_field<srv_fld_data_file_gen>(blocks, name); };
    c.ad_comment = optional("ad_comment");
    c.title = optional("title");
    c.http = optional("http");
    c.mailto = optional("mailto");
    c.wrk_time = optional("wrk_time");
    if (c.wrk_time)
        c.wrk_time_comment = optional("wrk_time_comment");
    c.real_fil = optional("real_fil");
    c.ad_comment_warning = optional("ad_comment_warning");
    c.show_rovena_link = optional("show_rovena_link");
    c.rovena_review_count = optional("rovena_review_count");
    c.plusone_link = optional("plusone_link");
    c.plusone_alias = optional("plusone_alias");
    c.ad_comment_html = optional("ad_comment_html");
    c.extra = optional("extra");
    c.xfilters = optional("xfilters");
    c.uid_gtk = optional("uid_gtk");
    c.uid_pk = optional("uid_pk");
    extra_meta_ = meta_text(blocks, "extra");
    xfilters_meta_ = meta_text(blocks, "xfilters");
}

tbl_fil::~tbl_fil() = default;

std::uint32_t tbl_fil::row_count() const
{
    return field_value_count(*columns_.org);
}

std::unique_ptr<tbl_fil::i_query_org> tbl_fil::get_org_query() const
{
    return std::make_unique<query_org>(*columns_.org);
}

std::uint32_t tbl_fil::org_of_fil(std::uint32_t fil) const
{
    return query_org(*columns_.org).org_of(fil);
}

} // namespace VortData
