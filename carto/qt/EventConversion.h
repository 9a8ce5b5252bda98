#pragma once

#include "carto/input/Events.h"

#include <boost/optional.hpp>

#include <QPoint>
#include <QPointF>

class QEvent;
class QTouchEvent;

namespace Carto {

// Turns a toolkit event into the touch input of the map view: single-button mouse presses,
// moves and releases (plain or of a graphics scene) and touch events; empty for anything else.
// While a toolkit touch sequence is under way (from a touch begin that made a point until its end
// or cancel) mouse events are ignored: they are the toolkit's copies of the touches. GUI thread
// only; the sequence is one for the whole process.
boost::optional<TouchEvent> to_touch_event(QEvent* event);

// The touch points of a toolkit touch event; a point of an unknown state is skipped with a
// warning.
std::vector<TouchPoint> to_touch_points(const QTouchEvent& event);

inline Point2d<int> to_point(const QPointF& p)
{
    return {int(p.x()), int(p.y())};
}
inline Point2d<int> to_point(const QPoint& p)
{
    return {p.x(), p.y()};
}
std::int32_t to_mouse_button(int button);
std::int32_t to_mouse_buttons(int buttons);
std::int32_t to_modifiers(int modifiers);
std::int32_t to_key(int key);

} // namespace Carto
