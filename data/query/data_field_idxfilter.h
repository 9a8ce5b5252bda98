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
        return locate(this->reader_, value, 0);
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
        case this->mode_value:
            return this->reader_.value() == this->key_ ? 0 : -1;
        case this->mode_row:
            return this->reader_.row() == this->key_ ? 0 : -1;
        default:
            return -1;
        }
    }

private:
    // Grouped values: the reader's own value search.
    template <class Reader>
    static auto locate(Reader& reader, std::uint32_t value, int) -> decltype(reader.seek_value(value))
    {
        return reader.seek_value(value) && reader.value() == value;
    }

    // Separately stored values: read forward from a value just below, else locate the
    // segment of value - 1 (a value's rows may start in the segment before) and walk on.
    template <class Reader>
    static bool locate(Reader& reader, std::uint32_t value, long)
    {
        if (reader.positioned()) {
            const std::uint32_t current = reader.value();
            if (current < value && std::uint64_t(value) < std::uint64_t(current) + 8)
                return read_forward(reader, value);
        }
        const std::uint32_t first = reader.locate_value(value == 0 ? 0 : value - 1);
        if (!reader.positioned())
            return false;
        if (first >= value)
            return reader.value() == value;
        return read_forward(reader, value);
    }

    template <class Reader>
    static bool read_forward(Reader& reader, std::uint32_t value)
    {
        while (reader.value() < value)
            if (!reader.advance(1))
                return false;
        return reader.value() == value;
    }
};

template <template <class, class> class R, class D>
qit_table_idxfilter::data_field_idxfilter<R, D>* qit_table_idxfilter::add_idxfilter(const R<unsigned int, D>& reader)
{
    std::unique_ptr<data_field_idxfilter<R, D>> filter(new data_field_idxfilter<R, D>(reader));
    data_field_idxfilter<R, D>* result = filter.get();
    add_driving_filter(std::move(filter), result, result);
    return result;
}

} // namespace VortData
