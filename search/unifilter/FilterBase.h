#pragma once

#include "search/unifilter/IFilter.h"

namespace UniFilter {
namespace Impl {

// The common part of every filter: the descriptor that made it (not owned; descriptors live as
// long as the filters factory) and its display order, 0 until set. Copies keep both.
class FilterBase : public IFilter
{
public:
    explicit FilterBase(IFilterDescriptor* descriptor) : descriptor(descriptor) {}
    FilterBase(const FilterBase&) = default;

    IFilterDescriptor* GetDescriptor() const override { return descriptor; }
    std::string GetId() const override;
    int GetType() const override;
    void SetOrder(int value) override { order = value; }
    int GetOrder() const override { return order; }

protected:
    IFilterDescriptor* descriptor;
    int order = 0;
};

// The base of filters that carry one integer value.
class IntegerFilterBase : public FilterBase, public IIntegerFilter
{
public:
    IntegerFilterBase(IFilterDescriptor* descriptor, int value) : FilterBase(descriptor), value(value) {}
    IntegerFilterBase(const IntegerFilterBase&) = default;

    void SetValue(int new_value) override { value = new_value; }
    int GetValue() const override { return value; }

protected:
    int value;
};

} // namespace Impl
} // namespace UniFilter
