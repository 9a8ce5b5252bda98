#include "data/tables/base/srv_map_dictionary_impl.h"

#include "data/query/qit_table_filter.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace {

using map_oid_reader = srv_field_separate_val_file<unsigned int, srv_fld_data_file_gen::data_file>;

} // namespace

class srv_map_dictionary_impl::map_oid_query : public srv_map_dictionary_impl::i_query_map_oid
{
public:
    explicit map_oid_query(const srv_map_dictionary_impl& table) : table_(&table) {}

    const std::wstring& name(std::uint32_t row) override
    {
        if (!names_)
            names_ = table_->get_simple_query();
        if (!names_)
            return empty_;
        return names_->name(row);
    }

    std::uint32_t map_oid(std::uint32_t row) override
    {
        if (map_oid_ == nullptr)
            map_oid_ =
                scan_.add_field_scan(map_oid_reader(table_->map_oid_field().get_data_file(), map_oid_cache_size));
        return scan_.set_row(row) ? map_oid_->value() : 0;
    }

private:
    const srv_map_dictionary_impl* table_;
    std::unique_ptr<srv_dictionary_impl::i_query> names_;
    qit_table_scan scan_;
    qit_table_scan::data_field_base<unsigned int>* map_oid_ = nullptr;   // owned by scan_
    const std::wstring empty_;
};

srv_map_dictionary_impl::srv_map_dictionary_impl(const named_block_list& blocks,
                                                 const boost::shared_ptr<LangService::LangServiceOp>& language)
    : srv_dictionary_impl(blocks, language), map_oid_(open_field<srv_fld_data_file_gen>(blocks, "map_oid"))
{
}

srv_map_dictionary_impl::~srv_map_dictionary_impl() = default;

std::unique_ptr<srv_map_dictionary_impl::i_query_map_oid> srv_map_dictionary_impl::get_map_oid_query() const
{
    return std::make_unique<map_oid_query>(*this);
}

std::uint32_t srv_map_dictionary_impl::map_oid_of(std::uint32_t row) const
{
    map_oid_reader reader(map_oid_.get_data_file(), map_oid_cache_size);
    return reader.seek(row) ? reader.value() : 0;
}

int srv_map_dictionary_impl::scan_by_name_with_map_oid(const name_map_oid_callback& callback,
                                                       const wchar_t* text) const
{
    qit_table_filter scan;
    qit_table_scan::data_field_base<const wchar_t*>* names = add_name_scan(scan, text);
    qit_table_scan::data_field_base<unsigned int>* map_oids =
        scan.add_field_scan(map_oid_reader(map_oid_.get_data_file(), map_oid_cache_size));
    return walk(scan, [&](std::uint32_t row) { return callback(row, names->value(), map_oids->value()); });
}

} // namespace VortData
