#include "carto/input/ToolManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Logs its name for every tap; accepts, removes itself or throws when told to.
class ScriptedTool : public Carto::ITool
{
public:
    ScriptedTool(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}
    bool accept = false;
    bool throws = false;
    Carto::ToolManager* removeFrom = nullptr;
    boost::shared_ptr<Carto::ITool> addLater;

    void on_tap(Carto::TapEvent& e) override
    {
        log_ += name_ + " ";
        if (removeFrom)
            removeFrom->remove_tool(shared_from_this());
        if (addLater && removeFrom)
            removeFrom->add_tool(addLater, 1000);
        if (throws)
            throw std::runtime_error("tool failed");
        if (accept)
            e.accept();
    }

private:
    std::string name_;
    std::string& log_;
};

class ActiveLog : public Carto::IToolManagerListener
{
public:
    int heard = 0;
    boost::shared_ptr<Carto::ITool> last;
    void on_active_tool_changed(const boost::shared_ptr<Carto::ITool>& tool) override
    {
        ++heard;
        last = tool;
    }
};

struct ToolFixture : ::testing::Test
{
    std::string log;
    Carto::ToolManager manager;
    boost::shared_ptr<ScriptedTool> tool(const std::string& name) { return boost::make_shared<ScriptedTool>(name, log); }
    std::string tap()
    {
        log.clear();
        Carto::TapEvent e({0, 0}, 1, 1, 0, 1);
        manager.on_tap(e);
        return log;
    }
};

TEST_F(ToolFixture, PriorityThenLaterFirst)
{
    auto low = tool("100"), high = tool("300"), mid = tool("200"), sameA = tool("200a"), sameB = tool("200b");
    manager.add_tool(low, 100);
    manager.add_tool(high, 300);
    manager.add_tool(mid, 200);
    manager.add_tool(sameA, 200);
    manager.add_tool(sameB, 200);
    EXPECT_EQ(tap(), "300 200b 200a 200 100 ");
    high->accept = true;
    EXPECT_EQ(tap(), "300 ");
    manager.add_tool(low, 1000); // already registered: keeps its priority
    high->accept = false;
    EXPECT_EQ(tap(), "300 200b 200a 200 100 ");
}

TEST_F(ToolFixture, ChangesDuringADispatchWaitForItsEnd)
{
    auto first = tool("first"), second = tool("second"), late = tool("late");
    manager.add_tool(first, 2);
    manager.add_tool(second, 1);
    first->removeFrom = &manager;
    first->addLater = late;
    EXPECT_EQ(tap(), "first second ");
    EXPECT_EQ(tap(), "late second ");
}

TEST_F(ToolFixture, AThrowingToolLeavesTheManagerUsable)
{
    auto thrower = tool("thrower"), other = tool("other"), late = tool("late");
    manager.add_tool(thrower, 2);
    manager.add_tool(other, 1);
    thrower->throws = true;
    thrower->removeFrom = &manager;
    EXPECT_THROW(tap(), std::runtime_error);
    // The removal asked before the throw took effect, and later changes are immediate again.
    manager.add_tool(late, 5);
    EXPECT_EQ(tap(), "late other ");
}

TEST_F(ToolFixture, ActiveMarkAndListeners)
{
    auto a = tool("a"), unregistered = tool("u");
    manager.add_tool(a, 1);
    manager.set_active_tool(a); // no listener: only the field
    EXPECT_EQ(manager.active_tool(), a);
    auto listener = boost::make_shared<ActiveLog>();
    manager.add_listener(listener);
    manager.add_listener(listener);
    manager.set_active_tool(a);
    EXPECT_EQ(listener->heard, 1);
    manager.remove_tool(a);
    EXPECT_EQ(listener->heard, 2);
    EXPECT_FALSE(listener->last);
    EXPECT_FALSE(manager.active_tool());
    EXPECT_EQ(tap(), "");
    manager.set_active_tool(unregistered);
    manager.remove_tool(unregistered); // not registered, but marked: the mark goes
    EXPECT_FALSE(manager.active_tool());
    EXPECT_EQ(listener->heard, 4);
    manager.remove_listener(listener);
    manager.reset_active_tool();
    EXPECT_EQ(listener->heard, 4);
}

} // namespace
