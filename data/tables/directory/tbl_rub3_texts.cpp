#include "data/tables/directory/tbl_rub3_alias.h"
#include "data/tables/directory/tbl_rub3_keyword.h"

#include "data/query/qit_table_filter.h"
#include "data/columns/table_scan_columns.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace {

bool rubric_tables_present(const database& db)
{
    return db.directory().find("rub3") != nullptr && db.has_tbl_rub2();
}

// The rows whose text holds `text` (every row for null or empty), each with its rubric.
template <column_storage KeyStorage, class K>
int scan_texts(const srv_fld_data_file_gen& texts, const K& rubrics, const database& db,
               const boost::function<bool(unsigned int, const wchar_t*)>& callback, const wchar_t* text)
{
    qit_table_filter scan;
    using reader = column_reader_type<const wchar_t*, column_storage::separate, srv_fld_data_file_gen>;
    const reader text_reader(texts.get_data_file(), 0x8000);
    qit_table_scan::data_field_base<const wchar_t*>* values =
        (text != nullptr && *text != L'\0')
            ? static_cast<qit_table_scan::data_field_base<const wchar_t*>*>(
                  scan.add_substring_filter(text_reader, text, db.language_operations()))
            : scan.add_field_scan(text_reader);
    auto* keys = add_column_scan<unsigned int, KeyStorage, 0x4000>(scan, rubrics);
    int calls = 0;
    for (bool found = scan.next_accepted(1); found; found = scan.next(1)) {
        ++calls;
        if (!callback(keys->value(), values->value()))
            break;
    }
    return calls;
}

} // namespace

const std::string tbl_rub3_alias::name_ = tbl_rub3_alias::table_name();

std::string tbl_rub3_alias::table_name()
{
    static const std::string name = "rub3_alias";
    return name;
}

bool tbl_rub3_alias::check_prerequisites(const database& db)
{
    return rubric_tables_present(db);
}

tbl_rub3_alias::tbl_rub3_alias(const named_block_list& blocks, database& db)
    : srv_alias_table_impl(blocks, "rub3"), database_(&db)
{
}

tbl_rub3_alias::~tbl_rub3_alias() = default;

int tbl_rub3_alias::scan_aliases(const text_callback& callback, const wchar_t* text) const
{
    // The alias base stores the key in runs.
    return scan_texts<column_storage::grouped>(alias_field(), key_field(), *database_, callback, text);
}

const std::string tbl_rub3_keyword::name_ = tbl_rub3_keyword::table_name();

std::string tbl_rub3_keyword::table_name()
{
    static const std::string name = "rub3_keyword";
    return name;
}

bool tbl_rub3_keyword::check_prerequisites(const database& db)
{
    return rubric_tables_present(db);
}

tbl_rub3_keyword::tbl_rub3_keyword(const named_block_list& blocks, database& db)
    : kwd_(open_field<srv_fld_data_file_gen>(blocks, "kwd")), rub3_(open_field<srv_fld_data_file_gen>(blocks, "rub3")),
      database_(&db)
{
}

tbl_rub3_keyword::~tbl_rub3_keyword() = default;

int tbl_rub3_keyword::scan_keywords(const text_callback& callback, const wchar_t* text) const
{
    return scan_texts<column_storage::separate>(kwd_, rub3_, *database_, callback, text);
}

} // namespace VortData
