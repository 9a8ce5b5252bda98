#pragma once

#include "data/query/qit_table_idxfilter.h"

#include <cstdint>

namespace VortData {

// The interface of an index filter: a column scan of unsigned values with its filter side and
// its driver side. status(): by value, 0 while the row's value is the key, else -1; by row, 0
// on the key row, else -1; with no mode yet, -1.
class qit_table_idxfilter::data_field_idxfilter_base2 : public qit_table_scan::data_field_base<unsigned int>,
                                                        public qit_table_filter::field_filter_base,
                                                        public qit_table_idxfilter::data_field_idxfilter_base
{
public:
    enum filter_mode { mode_none = 0, mode_value = 1, mode_row = 2 };

    bool find_value(std::uint32_t value) override = 0;
    bool goto_row(std::uint32_t row) override = 0;
    int status() override = 0;

    filter_mode mode() const { return mode_; }
    std::uint32_t key() const { return key_; }

protected:
    // Stands on the first row whose value is at least `value`; false when there is none.
    // Grouped values use the reader's own value search.
    template <class Reader>
    static auto seek_at_least(Reader& reader, std::uint32_t value) -> decltype(reader.seek_value(value))
    {
        return reader.seek_value(value);
    }

    // Separately stored values: read forward from a value fewer than 8 below, else locate the
    // segment of value - 1 (a value's rows may start in the segment before) and walk on.
    template <class Reader, class... Unused>
    static bool seek_at_least(Reader& reader, std::uint32_t value, Unused...)
    {
        if (reader.positioned()) {
            const std::uint32_t current = reader.value();
            if (current < value && std::uint64_t(value) < std::uint64_t(current) + 8)
                return read_forward(reader, value);
        }
        reader.locate_value(value == 0 ? 0 : value - 1);
        return reader.positioned() && read_forward(reader, value);
    }

    template <class Reader>
    static bool read_forward(Reader& reader, std::uint32_t value)
    {
        while (reader.value() < value)
            if (!reader.advance(1))
                return false;
        return true;
    }

    filter_mode mode_ = mode_none;
    std::uint32_t key_ = 0;
};

// An index filter over a copy of an indexed column reader R<unsigned int, D> (separate or
// grouped over srv_ifld_data_file_gen::data_file). find_value(v): positions on the first row
// of v; false when no row holds v. goto_row(r): positions on row r. Owned by its scan; one
// thread; reader exceptions pass through.
template <template <class, class> class R, class D>
class qit_table_idxfilter::data_field_idxfilter
    : public qit_table_scan::data_field_scan<unsigned int, R, D, qit_table_idxfilter::data_field_idxfilter_base2>
{
    using scan = qit_table_scan::data_field_scan<unsigned int, R, D, qit_table_idxfilter::data_field_idxfilter_base2>;

public:
    explicit data_field_idxfilter(const R<unsigned int, D>& reader) : scan(reader) {}

    bool find_value(std::uint32_t value) override
    {
        this->mode_ = this->mode_value;
        this->key_ = value;
        return this->seek_at_least(this->reader_, value) && this->reader_.value() == value;
    }

    bool goto_row(std::uint32_t row) override
    {
        this->mode_ = this->mode_row;
        this->key_ = row;
        return this->reader_.seek(row);
    }

    int status() override
    {
        switch (this->mode_) {
        case qit_table_idxfilter::data_field_idxfilter_base2::mode_value:
            return this->reader_.value() == this->key_ ? 0 : -1;
        case qit_table_idxfilter::data_field_idxfilter_base2::mode_row:
            return this->reader_.row() == this->key_ ? 0 : -1;
        default:
            return -1;
        }
    }
};

// A key-start filter over a copy of an indexed column reader R<unsigned int, D>: find_value(v)
// stands on the first row whose value is at least v (false past the last value) and accepts
// every row from there on, so the scan walks on past the run of v. goto_row and the other
// rules are those of data_field_idxfilter.
template <template <class, class> class R, class D>
class qit_table_idxfilter::data_field_idxstart : public qit_table_idxfilter::data_field_idxfilter<R, D>
{
public:
    using qit_table_idxfilter::data_field_idxfilter<R, D>::data_field_idxfilter;

    bool find_value(std::uint32_t value) override
    {
        this->mode_ = this->mode_value;
        this->key_ = value;
        return this->seek_at_least(this->reader_, value);
    }

    int status() override { return this->mode_ == this->mode_value ? 0 : data_field_idxfilter<R, D>::status(); }
};

namespace detail {

// Builds an index filter of class Filter over a copy of `reader` and makes it the scan's driver.
template <class Filter, class Reader>
Filter* add_driver(qit_table_idxfilter& scan, const Reader& reader)
{
    std::unique_ptr<Filter> filter(new Filter(reader));
    Filter* result = filter.get();
    scan.add_driving_filter(std::move(filter), result, result);
    return result;
}

} // namespace detail

template <template <class, class> class R, class D>
qit_table_idxfilter::data_field_idxfilter<R, D>* qit_table_idxfilter::add_idxfilter(const R<unsigned int, D>& reader)
{
    return detail::add_driver<data_field_idxfilter<R, D>>(*this, reader);
}

template <template <class, class> class R, class D>
qit_table_idxfilter::data_field_idxstart<R, D>* qit_table_idxfilter::add_idxstart(const R<unsigned int, D>& reader)
{
    return detail::add_driver<data_field_idxstart<R, D>>(*this, reader);
}

} // namespace VortData
