#pragma once

#include "data/query/pooled_object.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace VortData {

// Makes room for one more element of `items`, growing its capacity geometrically, so that a
// following push_back cannot throw and a run of additions reallocates only a few times.
template <class T, class A>
void reserve_one_more(std::vector<T, A>& items)
{
    if (items.size() == items.capacity())
        items.reserve(items.empty() ? 8 : 2 * items.size());
}

// A set of column scans over one table, moved to the same row together. Owns every scan
// added to it (and to the filter containers built on it). One thread at a time. Positioning
// failures are false results; column reader exceptions pass through and leave the container
// destructible.
class qit_table_scan
{
public:
    class field_scan_base : public pooled_object, private boost::noncopyable
    {
    public:
        virtual ~field_scan_base() = default;
        virtual std::uint32_t row() const = 0;
        virtual bool seek(std::uint32_t row) = 0;
        virtual bool advance(std::uint32_t n) = 0;
        // A hint before seek(row): starts loading what the seek reads first. Changes nothing.
        virtual void prefetch(std::uint32_t) {}
    };

    class field_scan_base_acc : public field_scan_base
    {
    };

    // A column scan delivering values of type T.
    template <class T>
    class data_field_base : public field_scan_base_acc
    {
    public:
        virtual T value() = 0;
        virtual const T* value_ptr() = 0;
        virtual std::uint32_t run_length() = 0;
    };

    // A column scan over a copy of one column reader V<T, D>; B is its interface base.
    template <class T, template <class, class> class V, class D, class B = data_field_base<T>>
    class data_field_scan : public B
    {
    public:
        using reader_type = V<T, D>;

        explicit data_field_scan(const reader_type& reader) : reader_(reader) {}

        std::uint32_t row() const override { return reader_.row(); }
        bool seek(std::uint32_t row) override { return reader_.seek(row); }
        void prefetch(std::uint32_t row) override { reader_.prefetch(row); }
        // Short steps stay on the reader's sequential path; longer jumps seek.
        bool advance(std::uint32_t n) override
        {
            if (std::uint64_t(n) <= std::uint64_t(reader_.run_length()) + 1)
                return reader_.advance(n);
            const std::uint64_t target = std::uint64_t(reader_.row()) + n;
            return target <= std::numeric_limits<std::uint32_t>::max() && reader_.seek(std::uint32_t(target));
        }
        T value() override { return reader_.value(); }
        const T* value_ptr() override { return reader_.value_ptr(); }
        std::uint32_t run_length() override { return reader_.run_length(); }

    protected:
        reader_type reader_;
    };

    qit_table_scan() = default;
    ~qit_table_scan();
    qit_table_scan(const qit_table_scan&) = delete;
    qit_table_scan& operator=(const qit_table_scan&) = delete;

    // Adds a scan over a copy of `reader` (sharing its views and caches) to the owned and the
    // column scans; the container keeps ownership of the returned scan.
    template <class T, template <class, class> class V, class D>
    data_field_base<T>* add_field_scan(const V<T, D>& reader)
    {
        std::unique_ptr<data_field_scan<T, V, D>> scan(new data_field_scan<T, V, D>(reader));
        data_field_scan<T, V, D>* result = scan.get();
        add_column_scan(std::move(scan));
        return result;
    }

    // The current row of the first owned scan; 0 while the container holds none.
    std::uint32_t row() const { return owned_.empty() ? 0 : owned_.front()->row(); }
    // Seeks every column scan in order; false at the first that fails (later ones stay).
    bool set_row(std::uint32_t row);
    // Advances every column scan in order; false at the first that fails.
    bool advance(std::uint32_t n);

protected:
    void add_column_scan(std::unique_ptr<field_scan_base> scan);
    // Takes ownership of a scan that is not moved with the columns (a filter's scan).
    void add_owned_scan(std::unique_ptr<field_scan_base> scan);

private:
    pooled_vector<field_scan_base*> owned_;
    pooled_vector<field_scan_base*> columns_;
};

} // namespace VortData
