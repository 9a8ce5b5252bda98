// The handlers through which a plain widget host hands its toolkit events to the map view.
#include "carto/qt/CartoWidget.h"

#include "carto/qt/EventConversion.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cstdlib>

namespace Carto {

namespace {

// Moves within this many pixels of a single-button press are held back.
constexpr int g_click_slop = 5;

template <typename Event>
Event mouse_event_of(const QMouseEvent& e)
{
    return Event(to_mouse_button(int(e.button())), to_point(e.pos()), to_mouse_buttons(int(e.buttons())),
                 to_modifiers(int(e.modifiers())));
}

} // namespace

void CartoWidgetImpl::mouse_press_event(QMouseEvent* event)
{
    auto press = mouse_event_of<MousePressEvent>(*event);
    viewport_->on_mouse_press(press);
    if (press.accepted())
        event->accept();
    if (event->buttons() == event->button()) {
        clickPending_ = movesHeld_ = true;
        pressPosition_ = to_point(event->pos());
    } else {
        clickPending_ = false;
    }
}

void CartoWidgetImpl::mouse_move_event(QMouseEvent* event)
{
    const Point2d<int> at = to_point(event->pos());
    if (movesHeld_) {
        if (std::abs(at.x - pressPosition_.x) <= g_click_slop && std::abs(at.y - pressPosition_.y) <= g_click_slop)
            return;
        movesHeld_ = clickPending_ = false;
    }
    MouseMoveEvent move(at, to_mouse_buttons(int(event->buttons())), to_modifiers(int(event->modifiers())));
    viewport_->on_mouse_move(move);
    if (move.accepted())
        event->accept();
}

void CartoWidgetImpl::mouse_release_event(QMouseEvent* event)
{
    auto release = mouse_event_of<MouseReleaseEvent>(*event);
    viewport_->on_mouse_release(release);
    if (release.accepted())
        event->accept();
    if (event->buttons() != Qt::NoButton)
        return;
    movesHeld_ = false;
    if (!clickPending_)
        return;
    clickPending_ = false;
    if (!release.accepted()) {
        auto click = mouse_event_of<MouseClickEvent>(*event);
        viewport_->on_mouse_click(click);
    }
}

void CartoWidgetImpl::mouse_double_click_event(QMouseEvent* event)
{
    auto click = mouse_event_of<MouseDoubleClickEvent>(*event);
    viewport_->on_mouse_double_click(click);
    if (click.accepted())
        event->accept();
}

void CartoWidgetImpl::wheel_event(QWheelEvent* event)
{
    // Only vertical turns zoom; a horizontal one carries no vertical delta.
    if (event->angleDelta().y() == 0)
        return;
    MouseWheelEvent wheel(event->angleDelta().y(), to_point(event->position()), to_mouse_buttons(int(event->buttons())),
                          to_modifiers(int(event->modifiers())), 1);
    viewport_->on_mouse_wheel(wheel);
    if (wheel.accepted())
        event->accept();
}

void CartoWidgetImpl::key_press_event(QKeyEvent* event)
{
    KeyPressEvent key(to_key(event->key()), to_modifiers(int(event->modifiers())), event->isAutoRepeat());
    viewport_->on_key_press(key);
}

void CartoWidgetImpl::key_release_event(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    KeyReleaseEvent key(to_key(event->key()), to_modifiers(int(event->modifiers())));
    viewport_->on_key_release(key);
}

void CartoWidgetImpl::touch_event(QTouchEvent* event)
{
    TouchEvent touch(to_touch_points(*event), 0);
    viewport_->on_touch(touch);
    if (touch.accepted())
        event->accept();
}

} // namespace Carto
