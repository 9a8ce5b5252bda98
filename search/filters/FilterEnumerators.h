#pragma once

#include "system/strings/UIString.h"

#include <QList>

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>
#include <vector>


namespace UniFilter {
class FilterList;
class IFilter;
class ISwitch;
struct SwitchGroup;
} // namespace UniFilter

namespace Core {

// What a panel line stands for: its filter (never null for a line an enumerator made), its
// switch (null for a boolean filter's line and for a group line) and its on state when filled.
// Toggles hold the owning wrapper's mutex, so they never overlap a filter pass over the list.
struct SwitchInfo
{
    boost::shared_ptr<UniFilter::IFilter> filter;
    boost::shared_ptr<UniFilter::ISwitch> switch_ptr;
    bool on = false;
    // The owning wrapper's mutex; null when the list has no wrapper.
    boost::shared_ptr<std::recursive_mutex> mutex;

    // The switch's state, else the boolean filter's; a group line changes nothing.
    void SetOn(bool value);
    // False for a group line.
    bool IsOn() const;
};

class ISwitchInfoHolder
{
public:
    virtual ~ISwitchInfoHolder() = default;
    virtual void GetSwitchInfo(SwitchInfo& info) = 0;
};

// A forward cursor over the lines of a filter panel. Only AtEnd and Next may be called at the
// end. Enumerators copy what they need and take no lock of their own.
class IFiltersEnumerator : public ISwitchInfoHolder
{
public:
    virtual void Next() = 0;
    virtual bool AtEnd() = 0;
    // The current line is a switch group with a second level.
    virtual bool HasGroup() = 0;
    // The caption of group lines and second-level switch lines; empty otherwise.
    virtual System::UIString GetCaption() = 0;
    // For a group line, an enumerator over its switches; null otherwise.
    virtual boost::shared_ptr<IFiltersEnumerator> CreateSwitchesEnumerator() = 0;
};

// The first level: the filters by order number (list order among equals); a boolean filter is
// one line, each switch of a "WorkTime" or "common" group one line, any other group with
// switches one group line. Over no list it is at its end at once.
class FiltersEnumeratorImpl : public IFiltersEnumerator
{
public:
    FiltersEnumeratorImpl(const boost::shared_ptr<UniFilter::FilterList>& list, const boost::shared_ptr<std::recursive_mutex>& mutex);

    void GetSwitchInfo(SwitchInfo& info) override;
    void Next() override;
    bool AtEnd() override;
    bool HasGroup() override;
    System::UIString GetCaption() override;
    boost::shared_ptr<IFiltersEnumerator> CreateSwitchesEnumerator() override;

private:
    struct Line
    {
        boost::shared_ptr<UniFilter::IFilter> filter;
        boost::shared_ptr<UniFilter::SwitchGroup> group;
        boost::shared_ptr<UniFilter::ISwitch> switch_ptr;
    };

    QList<Line> lines;
    int cursor = 0;
    const boost::shared_ptr<std::recursive_mutex> mutex;
};

// The second level: the switches of one group, in group order.
class FilterSwitchesEnumerator : public IFiltersEnumerator
{
public:
    FilterSwitchesEnumerator(const boost::shared_ptr<UniFilter::IFilter>& filter,
                             const boost::shared_ptr<UniFilter::SwitchGroup>& group,
                             const boost::shared_ptr<std::recursive_mutex>& mutex);

    void GetSwitchInfo(SwitchInfo& info) override;
    void Next() override;
    bool AtEnd() override;
    bool HasGroup() override;
    System::UIString GetCaption() override;
    boost::shared_ptr<IFiltersEnumerator> CreateSwitchesEnumerator() override;

private:
    // Holding the filter keeps the group and its switches alive.
    const boost::shared_ptr<UniFilter::IFilter> filter;
    const std::vector<boost::shared_ptr<UniFilter::ISwitch>> switches;
    std::size_t cursor = 0;
    const boost::shared_ptr<std::recursive_mutex> mutex;
};

// The caption of a line whose enumerator gives none: its switch's, else its filter id's.
System::UIString SwitchInfoCaption(const SwitchInfo& info);
// `caption` untranslated; when empty, `id` translated in context "GraphicsFilterListPanel" (the
// id itself without a translation).
System::UIString FilterCaption(const std::wstring& caption, const std::string& id);

} // namespace Core
