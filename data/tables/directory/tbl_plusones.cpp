#include "data/tables/directory/tbl_plusones.h"

#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/keyed_rows.h"
#include "data/tables/base/srv_dictionary_impl.h"
#include "data/tables/directory/tbl_plusone_type.h"

namespace VortData {

namespace {
constexpr std::uint32_t plusones_number_cache = 0x4000;
constexpr std::uint32_t plusones_text_cache = 0x8000;
} // namespace

class tbl_plusones::query_cardscan final : public tbl_plusones::i_query_cardscan
{
public:
    query_cardscan(const tbl_plusones& table, database& db)
        : rows_(table.fil_),
          link_(add_column_scan<const wchar_t*, column_storage::separate, plusones_text_cache>(rows_.scan(), table.link_)),
          alias_(add_column_scan<const wchar_t*, column_storage::separate, plusones_text_cache>(rows_.scan(), table.alias_)),
          partner_(add_column_scan<const wchar_t*, column_storage::separate, plusones_text_cache>(rows_.scan(), table.partner_)),
          type_(add_column_scan<unsigned int, column_storage::separate, plusones_number_cache>(rows_.scan(), table.type_)),
          uid_upper_(add_column_scan<unsigned int, column_storage::grouped, plusones_number_cache>(rows_.scan(), table.uid_upper_)),
          uid_lower_(add_column_scan<unsigned int, column_storage::separate, plusones_number_cache>(rows_.scan(), table.uid_lower_))
    {
        if (const tbl_plusone_type* types = db.get_table<tbl_plusone_type>())
            type_names_ = types->get_cached_query();
    }

    bool find_fil(std::uint32_t fil) override { return rows_.select(fil); }
    const wchar_t* link() override { return link_->value(); }
    const wchar_t* alias() override { return alias_->value(); }
    const wchar_t* partner() override { return scan_value<const wchar_t*>(partner_, nullptr); }
    const std::wstring& type_name() override
    {
        if (!type_names_ || type_ == nullptr)
            return srv_dictionary_impl::empty_name();
        return type_names_->name(type_->value());
    }
    std::uint64_t uid() override
    {
        return (std::uint64_t(scan_value(uid_upper_, 0u)) << 32) + scan_value(uid_lower_, 0u);
    }
    bool next() override { return rows_.next(); }

private:
    keyed_rows<column_storage::separate, plusones_number_cache> rows_;
    // Owned by rows_; the optional ones null without their column.
    qit_table_scan::data_field_base<const wchar_t*>* link_;
    qit_table_scan::data_field_base<const wchar_t*>* alias_;
    qit_table_scan::data_field_base<const wchar_t*>* partner_;
    qit_table_scan::data_field_base<unsigned int>* type_;
    qit_table_scan::data_field_base<unsigned int>* uid_upper_;
    qit_table_scan::data_field_base<unsigned int>* uid_lower_;
    std::unique_ptr<srv_dictionary_impl::i_query> type_names_;   // null without "plusone_type"
};

const std::string tbl_plusones::name_ = "plusones";

bool tbl_plusones::check_prerequisites(const database& db)
{
    return db.has_tbl_fil();
}

tbl_plusones::tbl_plusones(const named_block_list& blocks, database& db)
    : fil_(open_field<srv_ifld_data_file_gen>(blocks, "fil")), link_(open_field<srv_fld_data_file_gen>(blocks, "link")),
      alias_(open_field<srv_fld_data_file_gen>(blocks, "alias")),
      partner_(open_optional_field<srv_fld_data_file_gen>(blocks, "partner")),
      type_(open_optional_field<srv_fld_data_file_gen>(blocks, "type")),
      uid_upper_(open_optional_field<srv_fld_data_file_gen>(blocks, "uid_upper")),
      uid_lower_(open_optional_field<srv_fld_data_file_gen>(blocks, "uid_lower")), database_(&db)
{
}

tbl_plusones::~tbl_plusones() = default;

std::unique_ptr<tbl_plusones::i_query_cardscan> tbl_plusones::get_cardscan_query() const
{
    return std::make_unique<query_cardscan>(*this, *database_);
}

} // namespace VortData
