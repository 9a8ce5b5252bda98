#include "search/filters/FilterEnumerators.h"

#include "search/unifilter/FilterList.h"


#include <boost/make_shared.hpp>

#include <algorithm>
#include <mutex>
#include <set>

namespace Core {
namespace {

const char* const kWorkTimeGroupId = "WorkTime";
const char* const kCommonGroupId = "common";

// A translation source must outlive every string made from it: ids are kept for the process.
const char* InternedId(const std::string& id)
{
    static std::mutex guard;   // guards ids
    static std::set<std::string> ids;
    std::lock_guard<std::mutex> lock(guard);
    return ids.insert(id).first->c_str();
}

// Locks the wrapper's mutex when there is one.
class OptionalLock
{
public:
    explicit OptionalLock(const boost::shared_ptr<std::recursive_mutex>& mutex) : mutex_(mutex.get())
    {
        if (mutex_ != nullptr)
            mutex_->lock();
    }
    ~OptionalLock()
    {
        if (mutex_ != nullptr)
            mutex_->unlock();
    }
    OptionalLock(const OptionalLock&) = delete;
    OptionalLock& operator=(const OptionalLock&) = delete;

private:
    std::recursive_mutex* mutex_;
};

} // namespace

void SwitchInfo::SetOn(bool value)
{
    OptionalLock lock(mutex);
    if (switch_ptr)
        switch_ptr->SetOn(value);
    else if (auto* boolean = dynamic_cast<UniFilter::IBooleanFilter*>(filter.get()))
        boolean->SetOn(value);
}

bool SwitchInfo::IsOn() const
{
    OptionalLock lock(mutex);
    if (switch_ptr)
        return switch_ptr->IsOn();
    const auto* boolean = dynamic_cast<const UniFilter::IBooleanFilter*>(filter.get());
    return boolean != nullptr && boolean->IsOn();
}

FiltersEnumeratorImpl::FiltersEnumeratorImpl(const boost::shared_ptr<UniFilter::FilterList>& list,
                                             const boost::shared_ptr<std::recursive_mutex>& mutex)
    : mutex(mutex)
{
    if (!list)
        return;
    OptionalLock lock(mutex);
    std::vector<boost::shared_ptr<UniFilter::IFilter>> ordered;
    for (const auto& filter : list->filters)
        if (filter)
            ordered.push_back(filter);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->GetOrder() < b->GetOrder(); });
    for (const auto& filter : ordered) {
        if (dynamic_cast<UniFilter::IBooleanFilter*>(filter.get()) != nullptr) {
            lines.append(Line{filter, nullptr, nullptr});
            continue;
        }
        const auto* switches = dynamic_cast<const UniFilter::ISwitchFilter*>(filter.get());
        if (switches == nullptr)
            continue;
        for (const auto& group : switches->GetSwitchGroups()) {
            if (!group)
                continue;
            if (group->id == kWorkTimeGroupId || group->id == kCommonGroupId) {
                for (const auto& item : group->switches)
                    if (item)
                        lines.append(Line{filter, nullptr, item});
            } else if (!group->switches.empty()) {
                lines.append(Line{filter, group, nullptr});
            }
        }
    }
}

void FiltersEnumeratorImpl::GetSwitchInfo(SwitchInfo& info)
{
    const Line& line = lines.at(cursor);
    info.filter = line.filter;
    info.switch_ptr = line.switch_ptr;
    info.mutex = mutex;
    info.on = line.group ? false : info.IsOn();
}

void FiltersEnumeratorImpl::Next()
{
    if (cursor < lines.size())
        ++cursor;
}

bool FiltersEnumeratorImpl::AtEnd()
{
    return cursor >= lines.size();
}

bool FiltersEnumeratorImpl::HasGroup()
{
    return lines.at(cursor).group != nullptr;
}

System::UIString FiltersEnumeratorImpl::GetCaption()
{
    const Line& line = lines.at(cursor);
    if (!line.group)
        return System::UIString();
    return FilterCaption(line.group->caption, line.group->id);
}

boost::shared_ptr<IFiltersEnumerator> FiltersEnumeratorImpl::CreateSwitchesEnumerator()
{
    const Line& line = lines.at(cursor);
    if (!line.group)
        return boost::shared_ptr<IFiltersEnumerator>();
    return boost::make_shared<FilterSwitchesEnumerator>(line.filter, line.group, mutex);
}

FilterSwitchesEnumerator::FilterSwitchesEnumerator(const boost::shared_ptr<UniFilter::IFilter>& filter,
                                                   const boost::shared_ptr<UniFilter::SwitchGroup>& group,
                                                   const boost::shared_ptr<std::recursive_mutex>& mutex)
    : filter(filter), switches(group ? group->switches : std::vector<boost::shared_ptr<UniFilter::ISwitch>>()),
      mutex(mutex)
{
}

void FilterSwitchesEnumerator::GetSwitchInfo(SwitchInfo& info)
{
    info.filter = filter;
    info.switch_ptr = switches.at(cursor);
    info.mutex = mutex;
    info.on = info.IsOn();
}

void FilterSwitchesEnumerator::Next()
{
    if (cursor < switches.size())
        ++cursor;
}

bool FilterSwitchesEnumerator::AtEnd()
{
    return cursor >= switches.size();
}

bool FilterSwitchesEnumerator::HasGroup()
{
    return false;
}

System::UIString FilterSwitchesEnumerator::GetCaption()
{
    const auto& item = switches.at(cursor);
    return item ? FilterCaption(item->GetCaption(), item->GetId()) : System::UIString();
}

boost::shared_ptr<IFiltersEnumerator> FilterSwitchesEnumerator::CreateSwitchesEnumerator()
{
    return boost::shared_ptr<IFiltersEnumerator>();
}

System::UIString SwitchInfoCaption(const SwitchInfo& info)
{
    if (info.switch_ptr)
        return FilterCaption(info.switch_ptr->GetCaption(), info.switch_ptr->GetId());
    return FilterCaption(std::wstring(), info.filter ? info.filter->GetId() : std::string());
}

System::UIString FilterCaption(const std::wstring& caption, const std::string& id)
{
    const QString text = QString::fromStdWString(caption);
    if (!text.isEmpty())
        return System::UIString(text);
    if (!id.empty())
        return System::UIString("GraphicsFilterListPanel", InternedId(id));
    return System::UIString(QString::fromLatin1(id.c_str()));
}

} // namespace Core
