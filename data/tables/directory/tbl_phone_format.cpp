#include "data/tables/directory/tbl_phone_format.h"

#include "data/tables/directory/filter_phone.h"
#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

#include <map>

namespace VortData {

namespace {
constexpr std::uint32_t phone_format_cache_size = 0x8000;
}

class tbl_phone_format::query_phone_format : public tbl_phone_format::i_query_phone_format
{
public:
    explicit query_phone_format(const tbl_phone_format* table)
        : format_(table != nullptr
                      ? add_column_scan<const wchar_t*, column_storage::separate, phone_format_cache_size>(scan_, table->format_)
                      : nullptr)
    {
    }

    const wchar_t* get_format(std::uint32_t id) override
    {
        if (id == 0 || format_ == nullptr)
            return default_phone_format.c_str();
        const auto known = formats_.find(id);
        if (known != formats_.end())
            return known->second.c_str();
        const wchar_t* text = scan_.set_row(id) ? format_->value() : nullptr;
        if (text == nullptr || text[0] == 0)
            return default_phone_format.c_str();
        return formats_.emplace(id, text).first->second.c_str();
    }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<const wchar_t*>* format_;   // owned by scan_; null without a table
    std::map<std::uint32_t, std::wstring> formats_;             // every pattern read so far
};

const std::string tbl_phone_format::name_ = tbl_phone_format::table_name();

std::string tbl_phone_format::table_name()
{
    static const std::string name = "phone_format";
    return name;
}

tbl_phone_format::tbl_phone_format(const named_block_list& blocks, database&)
    : format_(open_field<srv_fld_data_file_gen>(blocks, "format"))
{
}

tbl_phone_format::~tbl_phone_format() = default;

std::unique_ptr<tbl_phone_format::i_query_phone_format>
tbl_phone_format::get_phone_format_query(const tbl_phone_format* table)
{
    return std::make_unique<query_phone_format>(table);
}

} // namespace VortData
