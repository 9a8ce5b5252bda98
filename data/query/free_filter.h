#pragma once

#include "data/query/qit_table_filter.h"

#include <utility>

namespace VortData {

// Owned by its table scan; one thread.
template <class F>
class qit_table_filter::free_filter : public qit_table_filter::free_filter_base, public qit_table_filter::field_filter_base
{
public:
    explicit free_filter(F filter) : filter_(std::move(filter)) {}

    std::uint32_t row() const override { return filter_.sought_row(); }
    bool seek(std::uint32_t row) override { return filter_.seek(row); }
    int status() override { return filter_.distance(); }

    F& filter() { return filter_; }

private:
    F filter_;
};

template <class F>
qit_table_filter::free_filter<F>* qit_table_filter::add_free_filter(F filter)
{
    std::unique_ptr<free_filter<F>> owner(new free_filter<F>(std::move(filter)));
    free_filter<F>* result = owner.get();
    add_free_filter(std::move(owner), result);
    return result;
}

} // namespace VortData
