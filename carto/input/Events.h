#pragma once

#include "carto/geometry/Types.h"

#include <cstdint>
#include <vector>

// The map view's input events: small values a producer builds on its stack, hands to one
// handler of an IEventProcessor and whose accepted flag it reads afterwards. A receiver learns an
// event's kind from the handler it arrives through.
namespace Carto {

enum TouchPointState : std::int32_t
{
    Pressed = 1,
    Released = 2,
    Moved = 4,
};

enum KeyboardModifier : std::int32_t
{
    AltModifier = 1,
    ControlModifier = 2,
    ShiftModifier = 4,
    MetaModifier = 8,
};

enum MouseButton : std::int32_t
{
    LeftButton = 1,
    RightButton = 2,
    MiddleButton = 4,
    OtherButton = 8,
};

enum class LongTouchStage : std::int32_t
{
    Started = 0,
    Cancelled = 1,
    Finished = 2,
};

// Key codes: 0 any other key, then Escape, Alt, Control, Shift, Meta, the four arrows, Space,
// Plus, Minus, the brackets, and the letters A (15) to Z (40).
enum Key : std::int32_t
{
    Key_Unknown = 0,
    Key_Escape = 1,
    Key_Alt = 2,
    Key_Control = 3,
    Key_Shift = 4,
    Key_Meta = 5,
    Key_Left = 6,
    Key_Up = 7,
    Key_Right = 8,
    Key_Down = 9,
    Key_Space = 10,
    Key_Plus = 11,
    Key_Minus = 12,
    Key_BracketLeft = 13,
    Key_BracketRight = 14,
    Key_A = 15,
    Key_Z = 40,
};

struct TouchPoint
{
    std::int32_t state;
    Point2d<int> position;
};

class IEvent
{
public:
    virtual ~IEvent() = 0;
    bool accepted() const { return accepted_; }
    void accept() { accepted_ = true; }

private:
    bool accepted_ = false;
};

class IInputEvent : public IEvent
{
public:
    std::int32_t modifiers() const { return modifiers_; }
    // Milliseconds of the monotonic clock.
    std::uint64_t timestamp() const { return timestamp_; }

protected:
    // A timestamp of 0 reads the monotonic clock.
    IInputEvent(std::int32_t modifiers, std::uint64_t timestamp);

private:
    std::int32_t modifiers_;
    std::uint64_t timestamp_;
};

class IKeyEvent : public IInputEvent
{
public:
    std::int32_t key() const { return key_; }

protected:
    IKeyEvent(std::int32_t key, std::int32_t modifiers, std::uint64_t timestamp)
        : IInputEvent(modifiers, timestamp), key_(key)
    {
    }

private:
    std::int32_t key_;
};

class KeyPressEvent : public IKeyEvent
{
public:
    KeyPressEvent(std::int32_t key, std::int32_t modifiers, bool autoRepeat, std::uint64_t timestamp = 0)
        : IKeyEvent(key, modifiers, timestamp), autoRepeat_(autoRepeat)
    {
    }
    bool auto_repeat() const { return autoRepeat_; }

private:
    bool autoRepeat_;
};

class KeyReleaseEvent : public IKeyEvent
{
public:
    KeyReleaseEvent(std::int32_t key, std::int32_t modifiers, std::uint64_t timestamp = 0)
        : IKeyEvent(key, modifiers, timestamp)
    {
    }
};

class IMouseEvent : public IInputEvent
{
public:
    const Point2d<int>& position() const { return position_; }
    std::int32_t buttons() const { return buttons_; }

protected:
    IMouseEvent(const Point2d<int>& position, std::int32_t buttons, std::int32_t modifiers, std::uint64_t timestamp)
        : IInputEvent(modifiers, timestamp), position_(position), buttons_(buttons)
    {
    }

private:
    Point2d<int> position_;
    std::int32_t buttons_;
};

class IMouseButtonEvent : public IMouseEvent
{
public:
    std::int32_t button() const { return button_; }

protected:
    IMouseButtonEvent(std::int32_t button, const Point2d<int>& position, std::int32_t buttons, std::int32_t modifiers,
                      std::uint64_t timestamp)
        : IMouseEvent(position, buttons, modifiers, timestamp), button_(button)
    {
    }

private:
    std::int32_t button_;
};

#define CARTO_MOUSE_BUTTON_EVENT(Name)                                                                             \
    class Name : public IMouseButtonEvent                                                                          \
    {                                                                                                              \
    public:                                                                                                        \
        Name(std::int32_t button, const Point2d<int>& position, std::int32_t buttons, std::int32_t modifiers,      \
             std::uint64_t timestamp = 0)                                                                          \
            : IMouseButtonEvent(button, position, buttons, modifiers, timestamp)                                   \
        {                                                                                                          \
        }                                                                                                          \
    };
CARTO_MOUSE_BUTTON_EVENT(MousePressEvent)
CARTO_MOUSE_BUTTON_EVENT(MouseReleaseEvent)
CARTO_MOUSE_BUTTON_EVENT(MouseClickEvent)
CARTO_MOUSE_BUTTON_EVENT(MouseDoubleClickEvent)
#undef CARTO_MOUSE_BUTTON_EVENT

class MouseMoveEvent : public IMouseEvent
{
public:
    MouseMoveEvent(const Point2d<int>& position, std::int32_t buttons, std::int32_t modifiers, std::uint64_t timestamp = 0)
        : IMouseEvent(position, buttons, modifiers, timestamp)
    {
    }
};

class MouseWheelEvent : public IMouseEvent
{
public:
    MouseWheelEvent(std::int32_t delta, const Point2d<int>& position, std::int32_t buttons, std::int32_t modifiers,
                    std::int32_t orientation, std::uint64_t timestamp = 0)
        : IMouseEvent(position, buttons, modifiers, timestamp), delta_(delta), orientation_(orientation)
    {
    }
    // The rotation as the toolkit reports it (120 a step).
    std::int32_t delta() const { return delta_; }
    std::int32_t orientation() const { return orientation_; }

private:
    std::int32_t delta_;
    std::int32_t orientation_;
};

class TouchEvent : public IInputEvent
{
public:
    TouchEvent(const std::vector<TouchPoint>& points, std::int32_t modifiers, std::uint64_t timestamp = 0)
        : IInputEvent(modifiers, timestamp), points_(points)
    {
    }
    const std::vector<TouchPoint>& touch_points() const { return points_; }
    // The or of every point's state; 0 without points.
    std::int32_t states() const;

private:
    std::vector<TouchPoint> points_;
};

class TapEvent : public IInputEvent
{
public:
    TapEvent(const Point2d<int>& position, std::int32_t tapCount, std::int32_t touchCount, std::int32_t modifiers,
             std::uint64_t timestamp = 0)
        : IInputEvent(modifiers, timestamp), position_(position), tapCount_(tapCount), touchCount_(touchCount)
    {
    }
    const Point2d<int>& position() const { return position_; }
    std::int32_t tap_count() const { return tapCount_; }
    std::int32_t touch_count() const { return touchCount_; }

private:
    Point2d<int> position_;
    std::int32_t tapCount_;
    std::int32_t touchCount_;
};

class LongTouchEvent : public IInputEvent
{
public:
    LongTouchEvent(const Point2d<int>& position, LongTouchStage stage, std::int32_t modifiers, std::uint64_t timestamp = 0)
        : IInputEvent(modifiers, timestamp), position_(position), stage_(stage)
    {
    }
    const Point2d<int>& position() const { return position_; }
    LongTouchStage stage() const { return stage_; }

private:
    Point2d<int> position_;
    LongTouchStage stage_;
};

class ResizeEvent : public IEvent
{
public:
    explicit ResizeEvent(const Size<unsigned int>& size) : size_(size) {}
    const Size<unsigned int>& size() const { return size_; }

private:
    Size<unsigned int> size_;
};

class DpiChangeEvent : public IEvent
{
public:
    explicit DpiChangeEvent(float dpi) : dpi_(dpi) {}
    float dpi() const { return dpi_; }

private:
    float dpi_;
};

class CancelEvent : public IEvent
{
};

// A receiver of map view events; every handler does nothing by default, leaving the event
// unaccepted. A handler consumes an event by accepting it.
class IEventProcessor
{
public:
    virtual ~IEventProcessor() = 0;
    virtual void on_key_press(KeyPressEvent&) {}
    virtual void on_key_release(KeyReleaseEvent&) {}
    virtual void on_mouse_press(MousePressEvent&) {}
    virtual void on_mouse_release(MouseReleaseEvent&) {}
    virtual void on_mouse_click(MouseClickEvent&) {}
    virtual void on_mouse_double_click(MouseDoubleClickEvent&) {}
    virtual void on_mouse_move(MouseMoveEvent&) {}
    virtual void on_mouse_wheel(MouseWheelEvent&) {}
    // For a kind of event no component produces.
    virtual void on_reserved_event(IEvent&) {}
    virtual void on_touch(TouchEvent&) {}
    virtual void on_long_touch(LongTouchEvent&) {}
    virtual void on_tap(TapEvent&) {}
    virtual void on_resize(ResizeEvent&) {}
    virtual void on_dpi_change(DpiChangeEvent&) {}
    virtual void on_cancel(CancelEvent&) {}
};

} // namespace Carto
