#include "cartography/callout/CalloutBase.h"

#include "cartography/widget/CartoWidgetBase.h"
#include "system/build/IDisplayResolution.h"
#include "system/registry/Resolve.h"
#include "ui/framework/TranslateKeyEvent.h"

#include "carto/input/Controllers.h"
#include "carto/view/Navigator.h"
#include "carto/view/Viewport.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Cartography {

namespace {

// Distances of the map shift while a callout is dragged near an edge.
constexpr float edge_margin_mm = 7.0f;
constexpr float shift_speed_mm_per_s = 14.0f;
constexpr std::uint32_t shift_duration_ms = 60000;
constexpr int paging_move_ms = 200;
// The request kind with which the owner element is told that a key is now shown.
constexpr int request_shown = 2;

} // namespace

CalloutBase::CalloutBase(CartoWidgetBase& widget, const CalloutData& data,
                         const ICalloutMaker::DataChanged& dataChanged, const ICalloutMaker::Reopen& reopen)
    : widget_(widget), data_(data), dataChanged_(dataChanged), reopen_(reopen)
{
    edgeMargin_ = int(Pixels(edge_margin_mm));
    owner_ = OwnerElement::Find(data_.key.layer_id);
    UpdateNeighbours();
}

float CalloutBase::Pixels(float millimetres) const
{
    const auto display = Resolve<System::IDisplayResolution>();
    const float dpi = display ? display->GetDisplayResolution() : 250.0f;
    return dpi / 25.4f * millimetres;
}

void CalloutBase::UpdateNeighbours()
{
    if (owner_ && data_.object) {
        previous_ = owner_.PreviousOf(data_.object);
        next_ = owner_.NextOf(data_.object);
    } else {
        previous_.reset();
        next_.reset();
    }
}

bool CalloutBase::HasPrevious() const
{
    return previous_ && previous_ != data_.object;
}

bool CalloutBase::HasNext() const
{
    return next_ && next_ != data_.object;
}

void CalloutBase::SetCurrentObject(const System::IActiveObjectPtr& object)
{
    data_.object = object;
    UpdateNeighbours();
    RefreshContent();
}

void CalloutBase::ShowNext()
{
    if (next_)
        ShowObject(next_);
}

void CalloutBase::ShowPrevious()
{
    if (previous_)
        ShowObject(previous_);
}

void CalloutBase::ShowObject(const System::IActiveObjectPtr& target)
{
    if (!owner_ || !target)
        return;
    Carto::ComplexId key = owner_.KeyOf(target);
    if (key == data_.key) {
        SetCurrentObject(target);
        if (dataChanged_)
            dataChanged_(data_);
        return;
    }
    if (key.layer_id == 0 || key.object_id == 0)
        key = data_.key;
    owner_.AskObject(key, request_shown);
    CalloutData next;
    next.keys = {key};
    next.key = key;
    next.point = owner_.PointOf(key);
    next.object = target;
    FlyContext fly;
    fly.animation = paging_move_ms;
    if (reopen_)
        reopen_(next, fly);
}

void CalloutBase::SetData(const CalloutData& data)
{
    const System::IActiveObjectPtr old = data_.object;
    data_.keys = data.keys;
    data_.key = data.key;
    data_.point = data.point;
    data_.object = data.object;
    if (!data.object)
        return;
    if (!old || old->GetType() != data.object->GetType() || old->GetId() != data.object->GetId())
        SetCurrentObject(data.object);
    if (owner_)
        owner_.AskObject(data_.key, request_shown);
    if (dataChanged_)
        dataChanged_(data_);
    RefreshContent();
    EventMapPositionChanged();
}

bool CalloutBase::HandleKey(QKeyEvent* event)
{
    const int code = System::TranslateKeyEvent(event);
    const bool used = previous_ || next_;
    switch (code) {
    case 2:
    case 4:
    case 11:
        if (next_)
            ShowNext();
        return used;
    case 1:
    case 3:
    case 10:
        if (previous_)
            ShowPrevious();
        return used;
    case 14:
        return ActivateContent();
    default:
        return false;
    }
}

bool CalloutBase::IsNearViewportEdge(const QPoint& p) const
{
    const QRect view = widget_.MapViewRect();
    const int m = edgeMargin_;
    return p.x() < m || view.width() - p.x() < m || p.y() < m || view.height() - p.y() < m;
}

bool CalloutBase::StartMapShift(const QPoint& p)
{
    Carto::Viewport* viewport = widget_.Viewport();
    if (viewport) {
        const QRect view = widget_.MapViewRect();
        const float dx = float(p.x() - view.width() / 2), dy = float(p.y() - view.height() / 2);
        const float length = std::sqrt(dx * dx + dy * dy);
        const Carto::Point2d<float> direction = length > 0.0f ? Carto::Point2d<float>{dx / length, dy / length}
                                                              : Carto::Point2d<float>{0.0f, 0.0f};
        viewport->navigator().start(boost::make_shared<Carto::MapShiftController>(
            widget_.GetMapPosition(), viewport->screen_coordinates(), viewport->size(),
            Pixels(shift_speed_mm_per_s), 0.0f, direction, shift_duration_ms));
    }
    mapShift_ = true;
    return true;
}

void CalloutBase::StopMapShift()
{
    if (Carto::Viewport* viewport = widget_.Viewport())
        viewport->navigator().stop();
    mapShift_ = false;
}

} // namespace Cartography
