// Keyboard control of the map widget base.
#include "cartography/widget/CartoWidgetBase.h"

#include "carto/geometry/Rounding.h"
#include "carto/view/MapCoordinates.h"

#include <QKeyEvent>

#include <cmath>

namespace Cartography {

namespace {

// Map units (16.16 fixed point) of one metre.
std::int32_t MetresToMapUnits(float metres)
{
    const float metresPerUnit = Carto::MapCoordinates().to_meters(65536) / 65536.0f;
    return Carto::truncate_to_int(metres / metresPerUnit);
}

} // namespace

bool CartoWidgetBase::ValidPoint(const Carto::Point2d<int>& p) const
{
    return p.x != 2147483647 && p.y != 2147483647;
}

void CartoWidgetBase::HandleKeyPress(QKeyEvent* event)
{
    if (pointMenu_)
        return;
    if (!callouts_.isEmpty()) {
        ICallout* last = nullptr;
        for (ICallout* callout : callouts_)
            last = callout;
        if (last->HandleKey(event)) {
            event->accept();
            return;
        }
    }
    const int code = TranslateMapKeyEvent(event);
    switch (code) {
    case 1: case 2: case 3: case 4: {
        static const int direction[] = {3, 4, 1, 2};
        CloseCallouts();
        ShiftByKey(direction[code - 1]);
        ShowTargetCross(true);
        break;
    }
    case 14:
        if (!event->isAutoRepeat()) {
            identifyOnRelease_ = true;
            const Carto::Point2d<int> p = TargetCrossPoint();
            if (ValidPoint(p)) {
                keyboardSelectPoint_ = p;
                OnKeyboardLongTouchStarted();
            }
        }
        break;
    case 15: zoomInTap_.Press(); break;
    case 16: zoomOutTap_.Press(); break;
    case 17: RotateByKey(1); break;
    case 18: RotateByKey(2); break;
    case 19: {
        Carto::MapPosition position = GetMapPosition();
        position.angle = 0.0f;
        FlyTo(position, FlyContext{200, 0, {}, boost::none}, false, {});
        NotifyMapMoved();
        break;
    }
    case 20:
        // Consumed: the follow driver switches the follow mode once its map interfaces speak
        // the engine's position.
        break;
    default:
        return;
    }
    event->accept();
}

void CartoWidgetBase::HandleKeyRelease(QKeyEvent* event)
{
    const int code = TranslateMapKeyEvent(event);
    if (code == 15 || code == 16) {
        (code == 15 ? zoomInTap_ : zoomOutTap_).Release();
        OnZoomKeyReleased();
        event->accept();
    } else if (code == 14 && !event->isAutoRepeat()) {
        OnKeyboardLongTouchStopped();
        if (identifyOnRelease_) {
            const Carto::Point2d<int> p = TargetCrossPoint();
            if (ValidPoint(p))
                IdentifyAt(p);
        }
    }
}

void CartoWidgetBase::OnKeyboardLongTouchStarted() {}
void CartoWidgetBase::OnZoomKeyReleased() {}

void CartoWidgetBase::OnKeyboardLongTouchStopped()
{
    if (!ValidPoint(keyboardSelectPoint_))
        return;
    const Carto::Point2d<int> point = keyboardSelectPoint_;
    keyboardSelectPoint_ = {2147483647, 2147483647};
    OnLongPressCancelled(point);
}

void CartoWidgetBase::OnKeyboardLongTouchTimeout()
{
    if (ValidPoint(keyboardSelectPoint_)) {
        const Carto::Point2d<int> point = keyboardSelectPoint_;
        keyboardSelectPoint_ = {2147483647, 2147483647};
        OnLongPressCompleted(point);
    }
    identifyOnRelease_ = false;
}

void CartoWidgetBase::OnFrameHiding()
{
    OnKeyboardLongTouchStopped();
}

void CartoWidgetBase::ShiftByKey(int direction)
{
    const float multiplier = shiftAccelerator_.Next(direction != lastShiftDirection_);
    lastShiftDirection_ = direction;
    Carto::MapPosition position = GetMapPosition();
    const float step = float(MetresToMapUnits(0.0025f * position.scale));
    const float theta = position.angle < 0.0f ? -position.angle : 6.2831855f - position.angle;
    float s = 0.0f, c = 1.0f;
    static const float offsets[] = {0.0f, 3.1415927f, 4.712389f, 1.5707964f};
    if (direction >= 1 && direction <= 4) {
        s = std::sin(theta + offsets[direction - 1]);
        c = std::cos(theta + offsets[direction - 1]);
    }
    const float a = 0.5f + multiplier * step;
    // Sums in 64 bits, saturated back: a shift never wraps around the map's edge.
    position.x = Carto::truncate_to_int(double(position.x) + double(Carto::truncate_to_int(a * s)));
    position.y = Carto::truncate_to_int(double(position.y) + double(Carto::truncate_to_int(a * c)));
    FlyTo(position, FlyContext{100, 0, {}, boost::none}, false, {});
    NotifyMapMoved();
}

void CartoWidgetBase::RotateByKey(int direction)
{
    const float multiplier = rotationAccelerator_.Next(direction != lastRotationDirection_);
    lastRotationDirection_ = direction;
    Carto::MapPosition position = GetMapPosition();
    position.angle += (direction == 1 ? -1.0f : 1.0f) * multiplier * 0.02617994f;
    FlyTo(position, FlyContext{100, 0, {}, boost::none}, false, {});
    NotifyMapMoved();
}

} // namespace Cartography
