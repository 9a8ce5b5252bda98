#pragma once

#include "carto/input/Events.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <deque>
#include <vector>

namespace Carto {

// A piece of map behaviour that reacts to input through the event handlers it overrides. Held
// by shared pointer only.
class ITool : public IEventProcessor, private boost::noncopyable, public boost::enable_shared_from_this<ITool>
{
};

class IToolManagerListener
{
public:
    virtual ~IToolManagerListener() = default;
    // The tool now marked active; empty when the mark was cleared.
    virtual void on_active_tool_changed(const boost::shared_ptr<ITool>& tool) = 0;
};

class IToolManager
{
public:
    virtual ~IToolManager() = default;
    // A tool already registered keeps its entry and priority. During a dispatch, additions and
    // removals take effect after it, in the order asked.
    virtual void add_tool(const boost::shared_ptr<ITool>& tool, std::int32_t priority) = 0;
    virtual void remove_tool(const boost::shared_ptr<ITool>& tool) = 0;
    virtual boost::shared_ptr<ITool> active_tool() const = 0;
    virtual void add_listener(const boost::shared_ptr<IToolManagerListener>& listener) = 0;
    virtual void remove_listener(const boost::shared_ptr<IToolManagerListener>& listener) = 0;
    // Listeners hear every setting, also of the same tool.
    virtual void set_active_tool(const boost::shared_ptr<ITool>& tool) = 0;
    virtual void reset_active_tool() = 0;
};

// Offers each event to its tools, highest priority first and, at equal priority, the later
// added first, until one accepts it. GUI thread only; a dispatch from within a tool's handler
// keeps the registry unchanged until the outermost dispatch ends, also when a handler throws.
class ToolManager : public IToolManager, public IEventProcessor
{
public:
    ToolManager();
    ~ToolManager() override;

    void add_tool(const boost::shared_ptr<ITool>& tool, std::int32_t priority) override;
    void remove_tool(const boost::shared_ptr<ITool>& tool) override;
    boost::shared_ptr<ITool> active_tool() const override { return active_; }
    void add_listener(const boost::shared_ptr<IToolManagerListener>& listener) override;
    void remove_listener(const boost::shared_ptr<IToolManagerListener>& listener) override;
    void set_active_tool(const boost::shared_ptr<ITool>& tool) override;
    void reset_active_tool() override;

    void on_key_press(KeyPressEvent& e) override;
    void on_key_release(KeyReleaseEvent& e) override;
    void on_mouse_press(MousePressEvent& e) override;
    void on_mouse_release(MouseReleaseEvent& e) override;
    void on_mouse_click(MouseClickEvent& e) override;
    void on_mouse_double_click(MouseDoubleClickEvent& e) override;
    void on_mouse_move(MouseMoveEvent& e) override;
    void on_mouse_wheel(MouseWheelEvent& e) override;
    void on_reserved_event(IEvent& e) override;
    void on_touch(TouchEvent& e) override;
    void on_long_touch(LongTouchEvent& e) override;
    void on_tap(TapEvent& e) override;
    void on_resize(ResizeEvent& e) override;
    void on_dpi_change(DpiChangeEvent& e) override;
    void on_cancel(CancelEvent& e) override;

private:
    struct Entry
    {
        std::int32_t priority;
        boost::shared_ptr<ITool> tool;
        std::uint32_t sequence;
    };
    template <typename Event>
    void dispatch(Event& event, void (IEventProcessor::*handler)(Event&));
    void end_dispatch();
    void add_tool_now(const boost::shared_ptr<ITool>& tool, std::int32_t priority);
    void remove_tool_now(const boost::shared_ptr<ITool>& tool);
    void notify();

    std::vector<Entry> tools_; // in dispatch order
    boost::shared_ptr<ITool> active_;
    std::uint32_t nextSequence_ = 0;
    int dispatchDepth_ = 0;
    std::deque<boost::function<void()>> pending_;
    std::vector<boost::shared_ptr<IToolManagerListener>> listeners_;
};

} // namespace Carto
