#pragma once

#include "data/query/qit_table_scan.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace LangService {
class LangServiceOp;
}

namespace VortData {

struct srv_filter_substring;
struct srv_filter_flag;
template <class V>
struct srv_filter_eq_val;

// A table scan with field filters that reject rows and say how far to skip, and free filters
// that it owns. Filters see candidate rows in increasing order; the column scans move only to
// accepted rows. One thread at a time.
class qit_table_filter : public qit_table_scan
{
public:
    // A filter's side that judges the row it stands on. status(): 0 accepts; n > 0 rejects and
    // no row before row + n can be accepted; -1 rejects this and every later row.
    class field_filter_base
    {
    public:
        virtual std::uint32_t row() const = 0;
        virtual bool seek(std::uint32_t row) = 0;
        virtual int status() = 0;
        virtual ~field_filter_base() = default;
    };

    // A filter object of the query's own, owned by the container.
    class free_filter_base : public pooled_object
    {
    public:
        virtual ~free_filter_base() = default;
    };

    // Value filters (data_filter_field.h): a column scan that also judges its row by the
    // filter kind F with the argument it was given.
    template <class T, class F>
    class data_filter_field_base2;
    template <class T, template <class, class> class R, class D, class F>
    class data_filter_field;

    // Makes an object F with seek(row) -> bool, distance() -> int and sought_row() a filter
    // (free_filter.h): a false seek or a distance of -1 ends the scan, a positive distance skips.
    template <class F>
    class free_filter;

    qit_table_filter() = default;
    ~qit_table_filter();

    // Takes `filter` into an owned free_filter<F>, consulted after the filters added before it.
    template <class F>
    free_filter<F>* add_free_filter(F filter);

    // Adds a filter of kind F over a copy of `reader` (sharing its views and caches), consulted
    // after the filters added before it; the container owns the returned filter.
    template <class F, class T, template <class, class> class R, class D, class... Args>
    data_filter_field<T, R, D, F>* add_filter(const R<T, D>& reader, Args&&... argument);
    // Accepts rows whose text holds `text` by the language's character comparison.
    template <template <class, class> class R, class D>
    data_filter_field<const wchar_t*, R, D, srv_filter_substring>*
    add_substring_filter(const R<const wchar_t*, D>& reader, const std::wstring& text,
                         const boost::shared_ptr<LangService::LangServiceOp>& language);
    // Accepts rows whose flag is true (bool) or not 0 (unsigned int).
    template <class T, template <class, class> class R, class D>
    data_filter_field<T, R, D, srv_filter_flag>* add_flag_filter(const R<T, D>& reader);
    // Accepts rows whose unsigned value equals `wanted` (V is int or unsigned int).
    template <class V, template <class, class> class R, class D>
    data_filter_field<unsigned int, R, D, srv_filter_eq_val<V>>* add_eq_filter(const R<unsigned int, D>& reader,
                                                                                V wanted);

    // Positions every column scan on the first accepted row at or after `row`; false when no
    // row is accepted or a filter cannot reach the candidate row.
    bool next_accepted(std::uint32_t row);
    // next_accepted(row() + n); false past the last row.
    bool next(std::uint32_t n);

    // Takes ownership of a filter scan and consults `filter` (its filter side) after the
    // filters added before it.
    void add_filter_scan(std::unique_ptr<field_scan_base> scan, field_filter_base* filter);
    // Takes ownership of a free filter; `filter`, when not null, is consulted like a field filter.
    void add_free_filter(std::unique_ptr<free_filter_base> owner, field_filter_base* filter);

private:
    pooled_vector<field_filter_base*> filters_;
    pooled_vector<free_filter_base*> free_filters_;
};

} // namespace VortData

#include "data/query/data_filter_field.h"
#include "data/query/free_filter.h"
