#include "carto/qt/EventConversion.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QTouchEvent>

namespace Carto {

namespace {

bool g_touch_sequence = false; // GUI thread only

boost::optional<TouchEvent> one_point(std::int32_t state, const Point2d<int>& position)
{
    return TouchEvent({TouchPoint{state, position}}, 0);
}

enum class MouseStep
{
    Press,
    Release,
    Move,
};

// A single-button press, the release of the last button or a move with a button held.
boost::optional<TouchEvent> from_mouse(MouseStep step, int button, int buttons, const Point2d<int>& at)
{
    switch (step) {
    case MouseStep::Press:
        if (buttons == button)
            return one_point(Pressed, at);
        break;
    case MouseStep::Release:
        if (buttons == Qt::NoButton)
            return one_point(Released, at);
        break;
    case MouseStep::Move:
        if (buttons != Qt::NoButton)
            return one_point(Moved, at);
        break;
    }
    return boost::none;
}

} // namespace

std::vector<TouchPoint> to_touch_points(const QTouchEvent& event)
{
    std::vector<TouchPoint> points;
    for (const QTouchEvent::TouchPoint& point : event.touchPoints()) {
        std::int32_t state;
        switch (point.state()) {
        case Qt::TouchPointPressed:
            state = Pressed;
            break;
        case Qt::TouchPointMoved:
        case Qt::TouchPointStationary:
            state = Moved;
            break;
        case Qt::TouchPointReleased:
            state = Released;
            break;
        default:
            qWarning() << "Strange touch point state:" << int(point.state());
            continue;
        }
        points.push_back({state, to_point(point.pos())});
    }
    return points;
}

boost::optional<TouchEvent> to_touch_event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        if (g_touch_sequence)
            return boost::none;
        const auto& mouse = *static_cast<const QMouseEvent*>(event);
        const MouseStep step = event->type() == QEvent::MouseMove            ? MouseStep::Move
                               : event->type() == QEvent::MouseButtonRelease ? MouseStep::Release
                                                                             : MouseStep::Press;
        return from_mouse(step, int(mouse.button()), int(mouse.buttons()), to_point(mouse.pos()));
    }
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseMove: {
        if (g_touch_sequence)
            return boost::none;
        const auto& mouse = *static_cast<const QGraphicsSceneMouseEvent*>(event);
        const MouseStep step = event->type() == QEvent::GraphicsSceneMouseMove      ? MouseStep::Move
                               : event->type() == QEvent::GraphicsSceneMouseRelease ? MouseStep::Release
                                                                                    : MouseStep::Press;
        return from_mouse(step, int(mouse.button()), int(mouse.buttons()), to_point(mouse.pos()));
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const QTouchEvent* touch = dynamic_cast<const QTouchEvent*>(event);
        if (!touch) {
            qDebug() << "Touch event casting failed!";
            return boost::none;
        }
        // A cancelled sequence ends like a finished one; its points mean nothing.
        if (event->type() == QEvent::TouchCancel) {
            g_touch_sequence = false;
            return boost::none;
        }
        std::vector<TouchPoint> points = to_touch_points(*touch);
        g_touch_sequence = event->type() != QEvent::TouchEnd && !points.empty();
        if (points.empty())
            return boost::none;
        return TouchEvent(points, 0);
    }
    default:
        return boost::none;
    }
}

std::int32_t to_mouse_button(int button)
{
    switch (button) {
    case Qt::LeftButton:
        return LeftButton;
    case Qt::RightButton:
        return RightButton;
    case Qt::MiddleButton:
        return MiddleButton;
    default:
        return OtherButton;
    }
}

std::int32_t to_mouse_buttons(int buttons)
{
    return buttons & 7;
}

std::int32_t to_modifiers(int modifiers)
{
    std::int32_t result = 0;
    if (modifiers & Qt::AltModifier)
        result |= AltModifier;
    if (modifiers & Qt::ControlModifier)
        result |= ControlModifier;
    if (modifiers & Qt::ShiftModifier)
        result |= ShiftModifier;
    if (modifiers & Qt::MetaModifier)
        result |= MetaModifier;
    return result;
}

std::int32_t to_key(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return Key_A + (key - Qt::Key_A);
    switch (key) {
    case Qt::Key_Escape:
        return Key_Escape;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return Key_Alt;
    case Qt::Key_Control:
        return Key_Control;
    case Qt::Key_Shift:
        return Key_Shift;
    case Qt::Key_Meta:
        return Key_Meta;
    case Qt::Key_Left:
        return Key_Left;
    case Qt::Key_Up:
        return Key_Up;
    case Qt::Key_Right:
        return Key_Right;
    case Qt::Key_Down:
        return Key_Down;
    case Qt::Key_Space:
        return Key_Space;
    case Qt::Key_Plus:
        return Key_Plus;
    case Qt::Key_Minus:
        return Key_Minus;
    case Qt::Key_BracketLeft:
        return Key_BracketLeft;
    case Qt::Key_BracketRight:
        return Key_BracketRight;
    default:
        return Key_Unknown;
    }
}

} // namespace Carto
