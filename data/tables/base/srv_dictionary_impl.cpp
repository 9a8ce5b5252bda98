#include "data/tables/base/srv_dictionary_impl.h"

#include "data/query/qit_table_filter.h"
#include "data/columns/field_block.h"
#include "data/tables/base/name_scan.h"

namespace VortData {

srv_dictionary_impl::srv_dictionary_impl(const named_block_list& blocks,
                                         const boost::shared_ptr<LangService::LangServiceOp>& language)
    : name_(open_field<srv_fld_data_file_gen>(blocks, "name")), language_(language)
{
}

srv_dictionary_impl::~srv_dictionary_impl() = default;

const std::wstring& srv_dictionary_impl::empty_name()
{
    static const std::wstring empty;
    return empty;
}

std::unique_ptr<srv_dictionary_impl::i_query> srv_dictionary_impl::get_simple_query() const
{
    return std::make_unique<query<srv_field_separate_val_file>>(*this);
}

std::unique_ptr<srv_dictionary_impl::i_query> srv_dictionary_impl::get_cached_query() const
{
    return std::make_unique<query<qit_field_sepval_cached>>(*this);
}

std::wstring srv_dictionary_impl::name_of(std::uint32_t row) const
{
    return get_simple_query()->name(row);
}

std::uint32_t srv_dictionary_impl::row_count() const
{
    const keyed_entry_table& dir = name_.dir();
    return dir.last_key() >= dir.first_key() ? dir.last_key() - dir.first_key() : 0;
}

int srv_dictionary_impl::scan_by_name(const name_callback& callback, const wchar_t* text) const
{
    qit_table_filter scan;
    qit_table_scan::data_field_base<const wchar_t*>* names = add_name_scan(scan, text);
    return walk(scan, [&](std::uint32_t row) { return callback(row, names->value()); });
}

qit_table_scan::data_field_base<const wchar_t*>* srv_dictionary_impl::add_name_scan(qit_table_filter& scan,
                                                                                  const wchar_t* text) const
{
    const srv_field_separate_val_file<const wchar_t*, srv_fld_data_file_gen::data_file> reader(
        name_.get_data_file(), query<srv_field_separate_val_file>::cache_size);
    return add_name_filter(scan, reader, text, language_);
}

int srv_dictionary_impl::walk(qit_table_filter& scan, const std::function<bool(std::uint32_t row)>& visit)
{
    return walk_accepted(scan, visit);
}

} // namespace VortData
