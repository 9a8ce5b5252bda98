#pragma once

#include "system/objects/MapPoint.h"

#include <QList>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QGraphicsWidget;
class QKeyEvent;

namespace System {
class IActiveObject;
class ScreenFrame;
class IFrameContext;
} // namespace System

namespace Cartography {

// A view position as the map screen hands it between its two halves: centre in map units, the
// scale denominator and the turn in radians. All zero: no position.
struct ViewPosition
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    double scale = 0;
    float angle = 0;
};

// One position type's fields copied into another's (the application's, the view engine's and
// the one above share their five fields).
template <class To, class From>
To CopyViewPosition(const From& p)
{
    To to{};
    to.x = p.x;
    to.y = p.y;
    to.z = p.z;
    to.scale = p.scale;
    to.angle = p.angle;
    return to;
}

// The map screen's half that drives its map widget: the widget's life, the last view position
// of each city, the requests of other screens and their replay, and taps on the map. The frame
// (which speaks the application's map position) owns it and calls it; it reads the frame's state
// and context. A missing widget or collaborator makes a step a silent no-op. GUI thread.
class ICartoFrameMap
{
public:
    virtual ~ICartoFrameMap() = default;

    // The widget's graphics widget, made on first use; null when no widget can be made.
    virtual QGraphicsWidget* Widget() = 0;
    virtual bool HasWidget() const = 0;
    virtual void HandleKeyPress(QKeyEvent* event) = 0;
    virtual void HandleKeyRelease(QKeyEvent* event) = 0;
    // Whether a callout or the point menu was open; false without widget.
    virtual bool CloseOverlays() = 0;
    // 3 perspective, 2 flat; the default 3 without widget.
    virtual int GetProjection() const = 0;
    // Lost without widget.
    virtual void SetProjection(int projection) = 0;
    // 2 with the point menu open, 1 with callouts, else 0.
    virtual int CalloutState() const = 0;
    // The object of the open point menu; empty without widget or menu.
    virtual boost::shared_ptr<System::IActiveObject> ShownObject() const = 0;

    // The frame's show and hide steps that concern the map; `active` is the frame's backward flag.
    virtual void OnShowing(bool active) = 0;
    virtual void OnVisibleDelayed() = 0;
    virtual void OnHiding() = 0;
    virtual void OnHidden() = 0;
    virtual void OnCartoDataOpened() = 0;
    // Drops the widget; the next Widget() builds a new one.
    virtual void OnCartoDataClosed() = 0;
    // Clears the map of the user's marks: the widget's callouts, the 3D selection, every user layer
    // (switched off and emptied) and the widget's marked plans.
    virtual void OnClearMap() = 0;
    virtual void SaveLastPosition() = 0;
    // Restores the frame's record from its new context (the elements' states only when `active`),
    // and saves the map's state into the context the frame gives back.
    virtual void OnContextSet(const boost::shared_ptr<System::IFrameContext>& context, bool active) = 0;
    virtual void OnContextTaken(const boost::shared_ptr<System::IFrameContext>& context) = 0;

    // Requests of other screens; while the frame is hiding or hidden they are written into a
    // fresh record and the frame is switched to.
    virtual ViewPosition GetMapPosition() = 0;
    virtual void MoveMapTo(const boost::optional<System::MapPoint>& centre, const boost::optional<float>& scale,
                           const boost::optional<float>& azimuth,
                           const boost::optional<std::pair<float, float>>& offset, bool skipIfMoving) = 0;
    // Policies: 0 all points, 1 the one nearest to the view's centre, 2 all around their middle.
    virtual void ShowPoints(const QList<System::MapPoint>& points, int policy, const boost::optional<float>& scale,
                            bool skipIfMoving, const boost::optional<float>& azimuth) = 0;
    // False, and no call, when the map does not fly.
    virtual bool MoveToLastPoint(const QList<System::MapPoint>& points, const std::function<void()>& finished) = 0;
    virtual void SetZoomCenter(const boost::optional<System::MapPoint>& centre) = 0;
    virtual bool IsIndoorShown() const = 0;
    // Switches to the map screen with an empty record.
    virtual void ShowMap() = 0;
};

std::unique_ptr<ICartoFrameMap> MakeCartoFrameMap(System::ScreenFrame& frame);

} // namespace Cartography
