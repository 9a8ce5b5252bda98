#include "carto/input/ToolManager.h"

#include <algorithm>

namespace Carto {

ToolManager::ToolManager() = default;

ToolManager::~ToolManager()
{
    listeners_.clear();
    pending_.clear();
    active_.reset();
    tools_.clear();
}

void ToolManager::add_tool(const boost::shared_ptr<ITool>& tool, std::int32_t priority)
{
    if (dispatchDepth_ > 0)
        pending_.push_back([this, tool, priority] { add_tool_now(tool, priority); });
    else
        add_tool_now(tool, priority);
}

void ToolManager::remove_tool(const boost::shared_ptr<ITool>& tool)
{
    if (dispatchDepth_ > 0)
        pending_.push_back([this, tool] { remove_tool_now(tool); });
    else
        remove_tool_now(tool);
}

void ToolManager::add_tool_now(const boost::shared_ptr<ITool>& tool, std::int32_t priority)
{
    const std::uint32_t sequence = nextSequence_++;
    if (std::any_of(tools_.begin(), tools_.end(), [&](const Entry& e) { return e.tool == tool; }))
        return;
    const Entry entry{priority, tool, sequence};
    const auto before = std::find_if(tools_.begin(), tools_.end(), [&](const Entry& e) {
        return e.priority < priority || (e.priority == priority && e.sequence < sequence);
    });
    tools_.insert(before, entry);
}

void ToolManager::remove_tool_now(const boost::shared_ptr<ITool>& tool)
{
    if (tool == active_)
        set_active_tool(boost::shared_ptr<ITool>());
    tools_.erase(std::remove_if(tools_.begin(), tools_.end(), [&](const Entry& e) { return e.tool == tool; }),
                 tools_.end());
}

void ToolManager::add_listener(const boost::shared_ptr<IToolManagerListener>& listener)
{
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void ToolManager::remove_listener(const boost::shared_ptr<IToolManagerListener>& listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void ToolManager::notify()
{
    const std::vector<boost::shared_ptr<IToolManagerListener>> listeners = listeners_;
    for (const auto& listener : listeners)
        listener->on_active_tool_changed(active_);
}

void ToolManager::set_active_tool(const boost::shared_ptr<ITool>& tool)
{
    active_ = tool;
    notify();
}

void ToolManager::reset_active_tool()
{
    active_.reset();
    notify();
}

void ToolManager::end_dispatch()
{
    if (--dispatchDepth_ > 0)
        return;
    while (!pending_.empty()) {
        const boost::function<void()> request = pending_.front();
        pending_.pop_front();
        request();
    }
}

template <typename Event>
void ToolManager::dispatch(Event& event, void (IEventProcessor::*handler)(Event&))
{
    ++dispatchDepth_;
    try {
        const std::vector<Entry> walk = tools_;
        for (const Entry& entry : walk) {
            ((*entry.tool).*handler)(event);
            if (event.accepted())
                break;
        }
    } catch (...) {
        end_dispatch();
        throw;
    }
    end_dispatch();
}

void ToolManager::on_key_press(KeyPressEvent& e) { dispatch(e, &IEventProcessor::on_key_press); }
void ToolManager::on_key_release(KeyReleaseEvent& e) { dispatch(e, &IEventProcessor::on_key_release); }
void ToolManager::on_mouse_press(MousePressEvent& e) { dispatch(e, &IEventProcessor::on_mouse_press); }
void ToolManager::on_mouse_release(MouseReleaseEvent& e) { dispatch(e, &IEventProcessor::on_mouse_release); }
void ToolManager::on_mouse_click(MouseClickEvent& e) { dispatch(e, &IEventProcessor::on_mouse_click); }
void ToolManager::on_mouse_double_click(MouseDoubleClickEvent& e) { dispatch(e, &IEventProcessor::on_mouse_double_click); }
void ToolManager::on_mouse_move(MouseMoveEvent& e) { dispatch(e, &IEventProcessor::on_mouse_move); }
void ToolManager::on_mouse_wheel(MouseWheelEvent& e) { dispatch(e, &IEventProcessor::on_mouse_wheel); }
void ToolManager::on_reserved_event(IEvent& e) { dispatch(e, &IEventProcessor::on_reserved_event); }
void ToolManager::on_touch(TouchEvent& e) { dispatch(e, &IEventProcessor::on_touch); }
void ToolManager::on_long_touch(LongTouchEvent& e) { dispatch(e, &IEventProcessor::on_long_touch); }
void ToolManager::on_tap(TapEvent& e) { dispatch(e, &IEventProcessor::on_tap); }
void ToolManager::on_resize(ResizeEvent& e) { dispatch(e, &IEventProcessor::on_resize); }
void ToolManager::on_dpi_change(DpiChangeEvent& e) { dispatch(e, &IEventProcessor::on_dpi_change); }
void ToolManager::on_cancel(CancelEvent& e) { dispatch(e, &IEventProcessor::on_cancel); }

} // namespace Carto
