#pragma once

#include "data/query/qit_field_sepval_cached.h"
#include "data/query/qit_table_scan.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace LangService {
class LangServiceOp;
}

namespace VortData {

class named_block_list;
class qit_table_filter;

// The base of the tables of names: the required text column "name" and the data file's text
// operations for the name search. Read-only after construction and shared by all threads;
// queries belong to one thread each and must not outlive the table. Construction throws
// std::runtime_error "unavailable part requested: name" without the column and the column
// opener's errors for a malformed one; queries pass column read errors through.
class srv_dictionary_impl : public table_base
{
public:
    // The name of a row; an unreachable row gives a reference to one shared empty string. The
    // text stays valid until the next call on the same query.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual const std::wstring& name(std::uint32_t row) = 0;
    };

    // Reads names through R<const wchar_t*, D>: srv_field_separate_val_file or the caching
    // qit_field_sepval_cached.
    template <template <class, class> class R>
    class query;

    using name_callback = std::function<bool(std::uint32_t row, const wchar_t* name)>;

    srv_dictionary_impl(const named_block_list& blocks, const boost::shared_ptr<LangService::LangServiceOp>& language);
    ~srv_dictionary_impl() override;

    std::unique_ptr<i_query> get_simple_query() const;
    std::unique_ptr<i_query> get_cached_query() const;
    // Empty when the row cannot be reached.
    std::wstring name_of(std::uint32_t row) const;
    // The rows of "name": its sentinel's first row minus the first row of its first segment.
    std::uint32_t row_count() const;
    // Calls `callback` for each row, in order, whose name holds `text` (every row when `text` is
    // null or empty) until it returns false; gives the number of calls.
    int scan_by_name(const name_callback& callback, const wchar_t* text) const;

    static const std::wstring& empty_name();

protected:
    const srv_fld_data_file_gen& name_field() const { return name_; }
    const boost::shared_ptr<LangService::LangServiceOp>& language() const { return language_; }
    // Adds to `scan` the names holding `text` (a substring filter) or, for a null or empty text,
    // a plain name scan; the scan owns it.
    qit_table_scan::data_field_base<const wchar_t*>* add_name_scan(qit_table_filter& scan, const wchar_t* text) const;
    // Visits the accepted rows from row 1 on until `visit` returns false; gives the visits.
    static int walk(qit_table_filter& scan, const std::function<bool(std::uint32_t row)>& visit);

private:
    srv_fld_data_file_gen name_;
    boost::shared_ptr<LangService::LangServiceOp> language_;
};

template <template <class, class> class R>
class srv_dictionary_impl::query : public srv_dictionary_impl::i_query
{
public:
    static constexpr std::uint32_t cache_size = 65536;

    explicit query(const srv_dictionary_impl& table)
        : table_(&table), reader_(table.name_field().get_data_file(), cache_size)
    {
    }

    const std::wstring& name(std::uint32_t row) override
    {
        if (!reader_.seek(row))
            return empty_name();
        const wchar_t* text = reader_.value();
        text_.assign(text != nullptr ? text : L"");
        return text_;
    }

private:
    const srv_dictionary_impl* table_;
    R<const wchar_t*, srv_fld_data_file_gen::data_file> reader_;
    std::wstring text_;
};

} // namespace VortData
