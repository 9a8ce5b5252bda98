#pragma once

#include "search/unifilter/IFilter.h"

#include <boost/make_shared.hpp>

#include <string>

namespace UniFilter {
namespace Impl {

// What a compact switch stands for: its value, its place in its table, its id and caption.
template <typename T>
struct SwitchDescriptor
{
    T value;
    int index = 0;
    std::string id;
    std::wstring caption;
};

// An on/off switch that is only a pointer into a shared descriptor table and a flag. Whoever
// holds the switch keeps the table alive.
template <typename T>
class CompactBoolSwitch final : public ISwitch
{
public:
    explicit CompactBoolSwitch(const SwitchDescriptor<T>* descriptor, bool on = false) : descriptor(descriptor), on(on) {}

    void SetOn(bool value) override { on = value; }
    bool IsOn() const override { return on; }
    std::string GetId() const override { return descriptor->id; }
    std::wstring GetCaption() const override { return descriptor->caption; }
    int GetIndex() const { return descriptor->index; }
    const T* GetValue() const { return &descriptor->value; }
    boost::shared_ptr<CompactBoolSwitch> Clone() const { return boost::make_shared<CompactBoolSwitch>(descriptor, on); }
    void Assign(const CompactBoolSwitch& other)
    {
        descriptor = other.descriptor;
        on = other.on;
    }

private:
    const SwitchDescriptor<T>* descriptor;
    bool on;
};

// Whether any switch of any group of the filter is on.
bool AnySwitchOn(const ISwitchFilter& filter);

} // namespace Impl
} // namespace UniFilter
