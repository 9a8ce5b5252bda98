#include "search/filters/FiltersWrapper.h"

#include "core/common/IActiveGeocodedPoint.h"
#include "core/localisation/LocaleFormats.h"
#include "search/filters/FilterEngine.h"
#include "search/filters/FilterEnumerators.h"
#include "search/unifilter/FilterList.h"
#include "system/objects/SpatialObject.h"
#include "system/registry/Resolve.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Core {
namespace {

const char* const kCircleFilterId = "ByCircle";
const char* const kRubricsFilterId = "Rubrics";
const char* const kAttributesFilterId = "ExtraAttributes";

void AddInt(QCryptographicHash& hash, int value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    hash.addData(bytes, 4);
}

// Adds what one filter has switched on to the key; true when it has something on.
bool AddSwitchedOn(QCryptographicHash& hash, const UniFilter::IFilter& filter)
{
    bool any_on = false;
    const std::string id = filter.GetId();
    if (filter.GetType() == UniFilter::Boolean) {
        const auto* boolean = dynamic_cast<const UniFilter::IBooleanFilter*>(&filter);
        if (boolean != nullptr && boolean->IsOn()) {
            hash.addData(id.data(), static_cast<int>(id.size()));
            hash.addData(";", 1);
            any_on = true;
        }
    } else if (filter.GetType() == UniFilter::Switch) {
        const auto* switches = dynamic_cast<const UniFilter::ISwitchFilter*>(&filter);
        if (switches == nullptr)
            return false;
        for (const auto& group : switches->GetSwitchGroups()) {
            bool group_started = false;
            for (const auto& item : group->switches) {
                if (!item || !item->IsOn())
                    continue;
                if (!group_started) {
                    const std::string prefix = id + ":" + group->id + ":";
                    hash.addData(prefix.data(), static_cast<int>(prefix.size()));
                    group_started = true;
                }
                const std::string switch_id = item->GetId() + ";";
                hash.addData(switch_id.data(), static_cast<int>(switch_id.size()));
                any_on = true;
            }
        }
    }
    return any_on;
}

} // namespace

bool FiltersWrapper::SimpleFilterStopper::IsStopped() const
{
    return stopped.load();
}

FiltersWrapper::FiltersWrapper()
    : stopper(boost::make_shared<SimpleFilterStopper>()), shared_mutex(boost::make_shared<std::recursive_mutex>()),
      mutex(*shared_mutex)
{
}

FiltersWrapper::~FiltersWrapper() = default;

void FiltersWrapper::Stop()
{
    stopper->stopped.store(true);
}

bool FiltersWrapper::HasFilterList() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return filter_list != nullptr;
}

bool FiltersWrapper::IsEmpty() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return circle_radius < 1;
}

bool FiltersWrapper::IsPristine() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return !filter_list && circle_radius < 1 && preset_attribute_id.empty() && !state_source;
}

void FiltersWrapper::SetPreselection(int rubric_id, const char* attribute_id)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    ClearCaption();
    preset_rubric_id = rubric_id;
    preset_attribute_id = attribute_id != nullptr ? attribute_id : "";
}

void FiltersWrapper::SetCircle(int x, int y, int radius)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    ClearCaption();
    circle_x = x;
    circle_y = y;
    circle_radius = radius;
    circle_caption.clear();
    const auto filter = UniFilter::FindFilter(filter_list, kCircleFilterId);
    if (auto* circle = dynamic_cast<UniFilter::IByCircleFilter*>(filter.get())) {
        circle->SetCircle(circle_x, circle_y, circle_radius);
        ClearCaption();
    }
}

void FiltersWrapper::SetReferencePoint(const Cartography::IReferencePoint::Data& data)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    ClearCaption();
    circle_radius = 0;
    const auto spatial = data.object ? data.object->GetSpatialObject() : boost::shared_ptr<System::SpatialObject>();
    if (!spatial)
        return;
    const System::SpatialPoint centre = spatial->GetCenter();
    SetCircle(centre.x, centre.y, data.radius);
    circle_caption = ReferenceCaption(data);
}

void FiltersWrapper::InheritStatesFrom(const boost::shared_ptr<FiltersWrapper>& other)
{
    // The other wrapper's list is read under its own lock, before this one's is taken, so two
    // wrappers inheriting from each other never wait on each other.
    boost::shared_ptr<UniFilter::FilterList> source;
    if (other && other.get() != this) {
        std::lock_guard<std::recursive_mutex> other_lock(other->mutex);
        source = other->filter_list;
    }
    std::lock_guard<std::recursive_mutex> lock(mutex);
    ClearCaption();
    state_source = source;
}

void FiltersWrapper::CopyStatesFrom(const FiltersWrapper& other)
{
    if (&other == this)
        return;
    boost::shared_ptr<UniFilter::FilterList> source;
    {
        std::lock_guard<std::recursive_mutex> other_lock(other.mutex);
        source = other.filter_list;
    }
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (filter_list && source)
        filter_list->CopyStatesFrom(source);
}

void FiltersWrapper::Reset()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    ClearCaption();
    filter_list.reset();
    state_source.reset();
    circle_radius = 0;
    preset_rubric_id = 0;
}

void FiltersWrapper::Refresh()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    bool built = false;
    if (!filter_list && loaded_result) {
        const auto engine = Resolve<FilterEngine>();
        if (!engine)
            return;
        FilterEngine::Circle circle;
        if (!IsEmpty()) {
            // Stations take their points from the map.
            if (loaded_result->class_id == FilterEngine::StationClassId())
                engine->PrepareMapProxy();
            circle = FilterEngine::Circle{circle_x, circle_y, circle_radius};
        }
        filter_list = engine->CreateFilterList(loaded_result->class_id, loaded_result->ids, &circle);
        if (preset_rubric_id > 0)
            ApplyPreselection();
        built = true;
    }
    if (state_source) {
        if (filter_list)
            filter_list->CopyStatesFrom(state_source);
        state_source.reset();
        RebuildCaption();
    } else if (built || selection_key.isEmpty()) {
        RebuildCaption();
    }
}

void FiltersWrapper::ApplyPreselection()
{
    if (!filter_list || preset_rubric_id <= 0)
        return;
    const auto rubrics = UniFilter::FindFilter(filter_list, kRubricsFilterId);
    if (dynamic_cast<const UniFilter::ISwitchFilter*>(rubrics.get()) == nullptr)
        return;
    FilterEngine::SetSwitch(filter_list, kRubricsFilterId, std::to_string(preset_rubric_id), true);
    if (!preset_attribute_id.empty())
        FilterEngine::SetSwitch(filter_list, kAttributesFilterId, preset_attribute_id, true);
    ClearCaption();
}

void FiltersWrapper::Apply(int class_id, QList<int>& ids)
{
    stopper->stopped.store(false);
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (IsPristine() && preset_rubric_id == 0)
        return;
    if (!filter_list)
        Refresh();
    if (const auto engine = Resolve<FilterEngine>())
        engine->ApplyFilterList(filter_list, class_id, &ids, stopper);
}

bool FiltersWrapper::HasActiveFilter()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (!filter_list)
        return false;
    FilterEngine::SetCurrentTime(filter_list);
    for (const auto& filter : filter_list->filters)
        if (filter && filter->IsActive() && filter->NeedsReapply())
            return true;
    return false;
}

bool FiltersWrapper::IsEquivalent(const FiltersWrapper* other)
{
    if (other == this)
        return true;
    if (other == nullptr)
        return false;
    // The other's key is read under its own lock before this one is taken: two wrappers
    // comparing themselves with each other never wait on each other.
    auto* peer = const_cast<FiltersWrapper*>(other);
    bool peer_has_list = false;
    QString peer_key;
    {
        std::lock_guard<std::recursive_mutex> peer_lock(peer->mutex);
        peer_has_list = peer->filter_list != nullptr;
        peer_key = peer->Caption();
    }
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return peer_has_list && filter_list && Caption() == peer_key;
}

System::UIString FiltersWrapper::NearMeCaption(const FiltersWrapper& wrapper)
{
    int radius = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(wrapper.mutex);
        radius = wrapper.circle_radius;
    }
    if (radius <= 0)
        return System::UIString::null;
    const int metres = std::max(0, static_cast<int>(static_cast<float>(radius) / 100.0));
    System::UIString caption("FiltersWrapper", "Near me | %1");
    caption.arg(FormatDistance(metres, System::UIString("%1%2")));
    return caption;
}

boost::shared_ptr<IFiltersEnumerator> FiltersWrapper::CreateEnumerator() const
{
    boost::shared_ptr<UniFilter::FilterList> list;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        list = filter_list;
    }
    return boost::make_shared<FiltersEnumeratorImpl>(list, shared_mutex);
}

System::UIString FiltersWrapper::ReferenceCaption(const Cartography::IReferencePoint::Data& data)
{
    System::IActiveObjectPtr object = data.object;
    if (!object)
        return System::UIString();
    // A point named by the geocoder is shown as the object it was named after.
    if (const auto* geocoded = dynamic_cast<const Cartography::IActiveGeocodedPoint*>(object.get())) {
        object = geocoded->GetFoundObject();
        if (!object)
            return System::UIString();
    }
    return object->GetCaption();
}

bool FiltersWrapper::HasLoadedResult() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return loaded_result.has_value();
}

void FiltersWrapper::SetLoadedResult(const FiltersInitData& data)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    ClearCaption();
    loaded_result = data;
}

bool FiltersWrapper::HasCachedCaption() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return !selection_key.isEmpty();
}

void FiltersWrapper::ClearCaption()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (!selection_key.isNull())
        selection_key = QString();
}

QString FiltersWrapper::Caption()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (!HasCachedCaption())
        RebuildCaption();
    return selection_key;
}

void FiltersWrapper::RebuildCaption()
{
    ClearCaption();
    if (!filter_list)
        return;
    QCryptographicHash hash(QCryptographicHash::Md4);
    bool any_on = false;
    for (const auto& filter : filter_list->filters)
        if (filter && AddSwitchedOn(hash, *filter))
            any_on = true;
    if (circle_radius >= 1) {
        hash.addData(QByteArray(kCircleFilterId) + ';');
        AddInt(hash, circle_x);
        AddInt(hash, circle_y);
        AddInt(hash, circle_radius);
    } else if (!any_on) {
        return;
    }
    selection_key = QString::fromLatin1(hash.result().toHex());
}

} // namespace Core
