#pragma once

#include "data/query/qit_table_filter.h"
#include "data/query/srv_filter_eq_val.h"
#include "data/query/srv_filter_flag.h"
#include "data/query/srv_filter_substring.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace VortData {

// The interface of a value filter: a column scan of T with its filter side. status(): 0 when
// the current row passes F; otherwise the rows left in the current run (at least 1), so that
// a rejected run is skipped whole.
template <class T, class F>
class qit_table_filter::data_filter_field_base2 : public qit_table_scan::data_field_base<T>,
                                                  public qit_table_filter::field_filter_base
{
public:
    using argument_type = typename F::argument;

    virtual const argument_type& argument() const = 0;
    int status() override = 0;
};

// A value filter over a copy of a column reader R<T, D>. Owned by its table scan; one thread.
template <class T, template <class, class> class R, class D, class F>
class qit_table_filter::data_filter_field
    : public qit_table_scan::data_field_scan<T, R, D, qit_table_filter::data_filter_field_base2<T, F>>
{
    using scan = qit_table_scan::data_field_scan<T, R, D, qit_table_filter::data_filter_field_base2<T, F>>;

public:
    using argument_type = typename F::argument;

    data_filter_field(const R<T, D>& reader, argument_type argument) : scan(reader), argument_(std::move(argument)) {}

    const argument_type& argument() const override { return argument_; }
    int status() override
    {
        if (F::accept(this->reader_.value(), argument_))
            return 0;
        const std::uint32_t skip = std::max<std::uint32_t>(this->reader_.run_length(), 1);
        return int(std::min<std::uint32_t>(skip, INT_MAX));
    }

private:
    argument_type argument_;
};

template <class F, class T, template <class, class> class R, class D, class... Args>
qit_table_filter::data_filter_field<T, R, D, F>* qit_table_filter::add_filter(const R<T, D>& reader,
                                                                               Args&&... argument)
{
    std::unique_ptr<data_filter_field<T, R, D, F>> filter(
        new data_filter_field<T, R, D, F>(reader, typename F::argument{std::forward<Args>(argument)...}));
    data_filter_field<T, R, D, F>* result = filter.get();
    add_filter_scan(std::move(filter), result);
    return result;
}

template <template <class, class> class R, class D>
qit_table_filter::data_filter_field<const wchar_t*, R, D, srv_filter_substring>*
qit_table_filter::add_substring_filter(const R<const wchar_t*, D>& reader, const std::wstring& text,
                                       const boost::shared_ptr<LangService::LangServiceOp>& language)
{
    return add_filter<srv_filter_substring>(reader, text, language);
}

template <class T, template <class, class> class R, class D>
qit_table_filter::data_filter_field<T, R, D, srv_filter_flag>* qit_table_filter::add_flag_filter(const R<T, D>& reader)
{
    return add_filter<srv_filter_flag>(reader);
}

template <class V, template <class, class> class R, class D>
qit_table_filter::data_filter_field<unsigned int, R, D, srv_filter_eq_val<V>>*
qit_table_filter::add_eq_filter(const R<unsigned int, D>& reader, V wanted)
{
    return add_filter<srv_filter_eq_val<V>>(reader, wanted);
}

} // namespace VortData
