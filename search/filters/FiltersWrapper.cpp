#include "search/filters/FiltersWrapper.h"

#include "system/objects/SpatialObject.h"

#include <QMutexLocker>

#include <boost/make_shared.hpp>

namespace Core {

bool FiltersWrapper::SimpleFilterStopper::IsStopped() const
{
    return stopped.load();
}

FiltersWrapper::FiltersWrapper() : stopper(boost::make_shared<SimpleFilterStopper>()), mutex(QMutex::Recursive) {}

FiltersWrapper::~FiltersWrapper() = default;

void FiltersWrapper::Stop()
{
    stopper->stopped.store(true);
}

bool FiltersWrapper::HasFilterList() const
{
    QMutexLocker lock(&mutex);
    return filter_list != nullptr;
}

bool FiltersWrapper::IsEmpty() const
{
    QMutexLocker lock(&mutex);
    return circle_radius < 1;
}

bool FiltersWrapper::IsPristine() const
{
    QMutexLocker lock(&mutex);
    return !filter_list && circle_radius < 1 && preset_attribute_id.empty() && !state_source;
}

void FiltersWrapper::SetPreselection(int rubric_id, const char* attribute_id)
{
    QMutexLocker lock(&mutex);
    ClearCaption();
    preset_rubric_id = rubric_id;
    preset_attribute_id = attribute_id != nullptr ? attribute_id : "";
}

void FiltersWrapper::SetCircle(int x, int y, int radius)
{
    QMutexLocker lock(&mutex);
    ClearCaption();
    circle_x = x;
    circle_y = y;
    circle_radius = radius;
    circle_caption.clear();
}

void FiltersWrapper::SetReferencePoint(const Cartography::IReferencePoint::Data& data)
{
    QMutexLocker lock(&mutex);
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
        QMutexLocker other_lock(&other->mutex);
        source = other->filter_list;
    }
    QMutexLocker lock(&mutex);
    ClearCaption();
    state_source = source;
}

void FiltersWrapper::Reset()
{
    QMutexLocker lock(&mutex);
    ClearCaption();
    filter_list.reset();
    state_source.reset();
    circle_radius = 0;
    preset_rubric_id = 0;
}

void FiltersWrapper::Apply(int, QList<int>&)
{
    stopper->stopped.store(false);
    QMutexLocker lock(&mutex);
    if (IsPristine() && preset_rubric_id == 0)
        return;
    // The filter list comes from the filter engine; until it is built the ids stay as they are.
}

System::UIString FiltersWrapper::ReferenceCaption(const Cartography::IReferencePoint::Data& data)
{
    return data.object ? data.object->GetCaption() : System::UIString();
}

bool FiltersWrapper::HasLoadedResult() const
{
    QMutexLocker lock(&mutex);
    return loaded_result.has_value();
}

void FiltersWrapper::SetLoadedResult(const FiltersInitData& data)
{
    QMutexLocker lock(&mutex);
    ClearCaption();
    loaded_result = data;
}

bool FiltersWrapper::HasCachedCaption() const
{
    QMutexLocker lock(&mutex);
    return !selection_key.isEmpty();
}

void FiltersWrapper::ClearCaption()
{
    QMutexLocker lock(&mutex);
    if (!selection_key.isNull())
        selection_key = QString();
}

QString FiltersWrapper::Caption()
{
    QMutexLocker lock(&mutex);
    if (!HasCachedCaption())
        RebuildCaption();
    return selection_key;
}

void FiltersWrapper::RebuildCaption()
{
    // Without a filter list nothing restricts the list: the key stays null.
    ClearCaption();
}

} // namespace Core
