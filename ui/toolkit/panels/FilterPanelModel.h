#pragma once

#include "system/strings/UIString.h"

#include <QString>

#include <boost/shared_ptr.hpp>

namespace Core {

// One filter, or one variant of a filter, as a filter panel shows and switches it. SetOn writes
// into the filter set at once. GUI thread.
class IFilterPanelSwitch
{
public:
    virtual ~IFilterPanelSwitch() = default;
    // The filter's identifier; empty when the line stands for no filter (it is then never written).
    virtual QString FilterId() const = 0;
    // The variant's identifier; empty for a filter without variants.
    virtual QString SwitchId() const = 0;
    virtual bool IsOn() const = 0;
    virtual void SetOn(bool on) = 0;
    virtual System::UIString Caption() const = 0;
};

// A forward cursor over the filters of a filter set, or over the variants of one filter. Only
// AtEnd and Next may be called at the end.
class IFilterPanelEnumerator
{
public:
    virtual ~IFilterPanelEnumerator() = default;
    virtual void Next() = 0;
    virtual bool AtEnd() = 0;
    // The current filter has variants (always false over variants).
    virtual bool HasSwitches() = 0;
    // The display name of the current item.
    virtual System::UIString Caption() = 0;
    // The variants of the current filter; null over variants.
    virtual boost::shared_ptr<IFilterPanelEnumerator> Switches() = 0;
    // The current filter or variant; never null before the end.
    virtual boost::shared_ptr<IFilterPanelSwitch> Current() = 0;
};

// What a filter panel reads of the filter set of one search: its filters and its search circle.
// The result filters implement it over their filter set. GUI thread.
class IFilterPanelModel
{
public:
    virtual ~IFilterPanelModel() = default;
    // No search circle is set.
    virtual bool IsEmpty() const = 0;
    // "Near me | <distance>", empty without a circle.
    virtual System::UIString CircleCaption() const = 0;
    // The caption of the object at the circle's centre; empty when set by coordinates.
    virtual System::UIString CircleCentreCaption() const = 0;
    // A new enumerator over the filters, in order; at its end at once without filters.
    virtual boost::shared_ptr<IFilterPanelEnumerator> Enumerate() const = 0;
};

} // namespace Core
