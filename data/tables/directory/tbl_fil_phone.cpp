#include "data/tables/directory/tbl_fil_phone.h"

#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/keyed_rows.h"

namespace VortData {

namespace {
constexpr std::uint32_t number_cache = 0x4000;
constexpr std::uint32_t text_cache = 0x8000;
}

class tbl_fil_phone::query_cardscan : public tbl_fil_phone::i_query_cardscan
{
public:
    explicit query_cardscan(const tbl_fil_phone& table)
        : rows_(table.fil_),
          phone_(add_column_scan<const wchar_t*, column_storage::separate, text_cache>(rows_.scan(), table.phone_)),
          type_(add_column_scan<unsigned int, column_storage::separate, number_cache>(rows_.scan(), table.type_)),
          comment_(add_column_scan<const wchar_t*, column_storage::grouped, text_cache>(rows_.scan(), table.comment_))
    {
    }

    bool select(std::uint32_t fil) override { return rows_.select(fil); }
    std::uint32_t current_row() override { return rows_.current_row(); }
    const wchar_t* get_phone() override { return phone_->value(); }
    std::uint32_t get_type() override { return type_->value(); }
    const wchar_t* get_comment() override { return comment_->value(); }
    bool next() override { return rows_.next(); }

private:
    keyed_rows<column_storage::grouped, number_cache> rows_;
    // Owned by rows_.
    qit_table_scan::data_field_base<const wchar_t*>* phone_;
    qit_table_scan::data_field_base<unsigned int>* type_;
    qit_table_scan::data_field_base<const wchar_t*>* comment_;
};

const std::string tbl_fil_phone::name_ = tbl_fil_phone::table_name();

std::string tbl_fil_phone::table_name()
{
    static const std::string name = "fil_phone";
    return name;
}

bool tbl_fil_phone::check_prerequisites(const database& db)
{
    return db.has_tbl_fil();
}

tbl_fil_phone::tbl_fil_phone(const named_block_list& blocks, database&)
    : fil_(open_field<srv_ifld_data_file_gen>(blocks, "fil")), phone_(open_field<srv_fld_data_file_gen>(blocks, "phone")),
      type_(open_field<srv_fld_data_file_gen>(blocks, "type")),
      comment_(open_field<srv_fld_data_file_gen>(blocks, "comment"))
{
}

tbl_fil_phone::~tbl_fil_phone() = default;

std::unique_ptr<tbl_fil_phone::i_query_cardscan> tbl_fil_phone::get_cardscan_query() const
{
    return std::make_unique<query_cardscan>(*this);
}

} // namespace VortData
