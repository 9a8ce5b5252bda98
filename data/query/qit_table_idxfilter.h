#pragma once

#include "data/query/qit_table_filter.h"

#include <cstdint>
#include <memory>

namespace VortData {

// A filtered table scan driven by one index filter over a sorted column: find_value starts
// the walk at the first accepted row of a value. One thread at a time.
class qit_table_idxfilter : public qit_table_filter
{
public:
    // The driver side of an index filter.
    class data_field_idxfilter_base
    {
    public:
        virtual std::uint32_t row() const = 0;
        virtual bool find_value(std::uint32_t value) = 0;
        virtual bool goto_row(std::uint32_t row) = 0;
        virtual ~data_field_idxfilter_base() = default;
    };

    // Index filters (data_field_idxfilter.h): a column scan over a sorted unsigned column that
    // judges rows by the value or row it was sent to and drives the scan.
    class data_field_idxfilter_base2;
    template <template <class, class> class R, class D>
    class data_field_idxfilter;
    template <template <class, class> class R, class D>
    class data_field_idxstart;

    qit_table_idxfilter() = default;

    // False without a driver or when the driver finds no row of `value`; otherwise
    // next_accepted from the driver's row.
    bool find_value(std::uint32_t value);
    // False without a driver or when the driver cannot reach `row`; otherwise next_accepted(row).
    bool goto_row(std::uint32_t row);
    // The driver seen as a column scan of unsigned values, or null.
    data_field_base<unsigned int>* driving_scan() const { return driving_scan_; }

    // Takes ownership of an index filter scan, consults its filter side like a field filter and
    // makes its driver side the scan's driver (replacing an earlier one).
    void add_driving_filter(std::unique_ptr<field_scan_base> scan, field_filter_base* filter,
                            data_field_idxfilter_base* driver);

    // Adds an index filter over a copy of `reader` (sharing its views and caches) and makes it
    // the scan's driver; the container owns the returned filter.
    template <template <class, class> class R, class D>
    data_field_idxfilter<R, D>* add_idxfilter(const R<unsigned int, D>& reader);
    // The same with a key-start filter (data_field_idxstart) as the driver.
    template <template <class, class> class R, class D>
    data_field_idxstart<R, D>* add_idxstart(const R<unsigned int, D>& reader);

private:
    data_field_idxfilter_base* driver_ = nullptr;
    data_field_base<unsigned int>* driving_scan_ = nullptr;   // driver_ seen as a column scan
};

} // namespace VortData

#include "data/query/data_field_idxfilter.h"
