#include "data/tables/base/srv_alias_table_impl.h"

#include "data/query/qit_table_idxfilter.h"
#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace {

using key_reader = srv_field_grouped_val_file<unsigned int, srv_ifld_data_file_gen::data_file>;
using alias_reader = srv_field_separate_val_file<const wchar_t*, srv_fld_data_file_gen::data_file>;

key_reader make_key_reader(const srv_alias_table_impl& table)
{
    return key_reader(table.key_field().get_data_file(), srv_alias_table_impl::key_cache_size);
}

alias_reader make_alias_reader(const srv_alias_table_impl& table)
{
    return alias_reader(table.alias_field().get_data_file(), srv_alias_table_impl::alias_cache_size);
}

} // namespace

class srv_alias_table_impl::query : public srv_alias_table_impl::i_query
{
public:
    explicit query(const srv_alias_table_impl& table)
    {
        scan_.add_idxfilter(make_key_reader(table));
        alias_ = scan_.add_field_scan(make_alias_reader(table));
    }

    bool first(std::uint32_t owner_row) override { return scan_.find_value(owner_row); }
    bool next() override { return scan_.next(1); }
    std::uint32_t row() override { return scan_.row(); }
    const wchar_t* alias() override { return alias_->value(); }

private:
    qit_table_idxfilter scan_;
    qit_table_scan::data_field_base<const wchar_t*>* alias_;   // owned by scan_
};

class srv_alias_table_impl::query_scan : public srv_alias_table_impl::i_query_scan
{
public:
    explicit query_scan(const srv_alias_table_impl& table)
        : key_(scan_.add_field_scan(make_key_reader(table))), alias_(scan_.add_field_scan(make_alias_reader(table)))
    {
    }

    bool first() override { return scan_.set_row(1); }
    bool next() override { return scan_.advance(1); }
    std::uint32_t row() override { return scan_.row(); }
    std::uint32_t key() override { return key_->value(); }
    const wchar_t* alias() override { return alias_->value(); }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<unsigned int>* key_;       // owned by scan_
    qit_table_scan::data_field_base<const wchar_t*>* alias_;   // owned by scan_
};

class srv_alias_table_impl::query_alias : public srv_alias_table_impl::i_query_alias
{
public:
    explicit query_alias(const srv_alias_table_impl& table) : table_(&table) {}

    std::uint32_t first_alias_row(std::uint32_t owner_row) override
    {
        if (!keys_)
            keys_ = std::make_unique<key_reader>(make_key_reader(*table_));
        return keys_->seek_value(owner_row) && keys_->value() == owner_row ? keys_->row() : 0;
    }

    const wchar_t* alias_text(std::uint32_t alias_row) override
    {
        if (!aliases_)
            aliases_ = std::make_unique<alias_reader>(make_alias_reader(*table_));
        return aliases_->seek(alias_row) ? aliases_->value() : nullptr;
    }

private:
    const srv_alias_table_impl* table_;
    std::unique_ptr<key_reader> keys_;
    std::unique_ptr<alias_reader> aliases_;
};

class srv_alias_table_impl::query_orig : public srv_alias_table_impl::i_query_orig
{
public:
    explicit query_orig(const srv_alias_table_impl& table) : keys_(make_key_reader(table)) {}

    std::uint32_t key(std::uint32_t alias_row) override { return keys_.seek(alias_row) ? keys_.value() : 0; }

private:
    key_reader keys_;
};

srv_alias_table_impl::srv_alias_table_impl(const named_block_list& blocks, const char* key_column)
    : key_(open_field<srv_ifld_data_file_gen>(blocks, key_column)),
      alias_(open_field<srv_fld_data_file_gen>(blocks, "alias"))
{
}

srv_alias_table_impl::~srv_alias_table_impl() = default;

std::unique_ptr<srv_alias_table_impl::i_query> srv_alias_table_impl::get_query() const
{
    return std::make_unique<query>(*this);
}

std::unique_ptr<srv_alias_table_impl::i_query_alias> srv_alias_table_impl::get_alias_query() const
{
    return std::make_unique<query_alias>(*this);
}

std::unique_ptr<srv_alias_table_impl::i_query_scan> srv_alias_table_impl::get_scan_query() const
{
    return std::make_unique<query_scan>(*this);
}

std::unique_ptr<srv_alias_table_impl::i_query_orig> srv_alias_table_impl::get_orig_query() const
{
    return std::make_unique<query_orig>(*this);
}

} // namespace VortData
