// The two tables of one text column: working schedules and waymarks.

#include "data/tables/address/tbl_waymark.h"
#include "data/tables/directory/tbl_wrk_time.h"

#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace {

constexpr std::uint32_t text_cache = 0x8000;
using text_column = column_reader<const wchar_t*, column_storage::separate, text_cache>;

class schedule_query final : public tbl_wrk_time::i_query
{
public:
    explicit schedule_query(const srv_fld_data_file_gen& column) : text_(column, nullptr) {}
    const wchar_t* schedule(std::uint32_t row) override { return text_.at(row); }

private:
    text_column text_;
};

class waymark_query final : public tbl_waymark::i_query_waymark
{
public:
    explicit waymark_query(const srv_fld_data_file_gen& column) : text_(column, nullptr) {}
    const wchar_t* text(std::uint32_t row) override { return text_.at(row); }

private:
    text_column text_;
};

} // namespace

const std::string tbl_wrk_time::name_ = "wrk_time";

tbl_wrk_time::tbl_wrk_time(const named_block_list& blocks, database&)
    : schedule_(open_field<srv_fld_data_file_gen>(blocks, "schedule"))
{
}

tbl_wrk_time::~tbl_wrk_time() = default;

std::unique_ptr<tbl_wrk_time::i_query> tbl_wrk_time::get_query() const
{
    return std::make_unique<schedule_query>(schedule_);
}

std::uint32_t tbl_wrk_time::row_count() const
{
    // The sentinel's row bounds every readable row, whatever row the column starts at.
    const keyed_entry_table& dir = schedule_.dir();
    return dir.last_key() > dir.first_key() ? dir.last_key() - 1 : 0;
}

const std::string tbl_waymark::name_ = tbl_waymark::table_name();

std::string tbl_waymark::table_name()
{
    static const std::string name = "waymark";
    return name;
}

tbl_waymark::tbl_waymark(const named_block_list& blocks, database&)
    : text_(open_field<srv_fld_data_file_gen>(blocks, "text"))
{
}

tbl_waymark::~tbl_waymark() = default;

std::unique_ptr<tbl_waymark::i_query_waymark> tbl_waymark::get_waymark_query() const
{
    return std::make_unique<waymark_query>(text_);
}

} // namespace VortData
