// Release of memory in levels by the device manager.
#include "tests/location/device/DeviceFixture.h"

#include <QCoreApplication>

#include <map>

namespace {

using Registry = System::IMemoryManagment;

// A handler entered at some levels; records the levels it was called for.
class Handler : public Registry::LowMemoryHandler
{
public:
    explicit Handler(std::vector<int> levels, bool frees = false) : levels_(std::move(levels)), frees_(frees)
    {
        for (int level : levels_)
            Registry::GetLowMemoryHandlers()[level].insert(this);
    }
    ~Handler() override
    {
        for (int level : levels_)
            Registry::GetLowMemoryHandlers()[level].erase(this);
    }
    bool OnLowMemory(int level) override
    {
        calls.push_back(level);
        if (onCall)
            onCall();
        return frees_;
    }
    std::vector<int> calls;
    std::function<void()> onCall;

private:
    std::vector<int> levels_;
    bool frees_;
};

constexpr qint64 MiB = 1024 * 1024;

class MemoryMonitorTest : public TestSupport::DeviceManagerHome
{
};

TEST_F(MemoryMonitorTest, ForceFreeMemoryRunsLevelsOneToMaxOnceEach)
{
    Handler low({1, 3}), widgets({2, 5}), images({7, 9});
    manager_->ForceFreeMemory(3);
    EXPECT_EQ(low.calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(widgets.calls, (std::vector<int>{2}));
    EXPECT_TRUE(images.calls.empty());

    widgets.calls.clear();
    manager_->ForceFreeMemory(6);
    EXPECT_EQ(widgets.calls, (std::vector<int>{2, 5}));   // one handler at two levels: twice

    widgets.calls.clear();
    manager_->ForceFreeMemory(0);
    EXPECT_TRUE(widgets.calls.empty());
    manager_->ForceFreeMemory(100);   // levels beyond the registry are not run
    EXPECT_EQ(images.calls, (std::vector<int>{7, 9}));
}

TEST_F(MemoryMonitorTest, AHandlerEnteredDuringARunIsCalledFromTheNextRun)
{
    std::unique_ptr<Handler> late;
    Handler first({1});
    first.onCall = [&] {
        if (!late)
            late = std::make_unique<Handler>(std::vector<int>{2});
    };
    manager_->ForceFreeMemory(2);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->calls.empty());
    manager_->ForceFreeMemory(2);
    EXPECT_EQ(late->calls, (std::vector<int>{2}));
}

TEST_F(MemoryMonitorTest, NothingRunsOnceQuitting)
{
    Handler all({1, 2, 3, 4, 5, 6});
    manager_->PrepareToQuit();
    manager_->ForceFreeMemory(6);
    memory_->Set({true, 0, 0, 0});
    EXPECT_FALSE(manager_->CheckAvailableMemory());
    EXPECT_TRUE(all.calls.empty());
}

TEST_F(MemoryMonitorTest, WithoutFiguresTheCheckReleasesNothing)
{
    Handler all({1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(manager_->CheckAvailableMemory());
    EXPECT_TRUE(all.calls.empty());
}

TEST_F(MemoryMonitorTest, TheLowMemoryMarkReleasesAtMostOncePerFifteenSeconds)
{
    Handler all({1, 2, 3, 4, 5, 6});
    memory_->Set({true, 0, 0, 0});
    EXPECT_TRUE(manager_->CheckAvailableMemory());
    EXPECT_EQ(all.calls, (std::vector<int>{1, 2, 3, 4, 5, 6}));   // the mark stays set: every level
    now_ += 10000;
    EXPECT_TRUE(manager_->CheckAvailableMemory());
    EXPECT_EQ(all.calls.size(), 6u);
    now_ += 6000;   // 16 s after the first run
    EXPECT_TRUE(manager_->CheckAvailableMemory());
    EXPECT_EQ(all.calls.size(), 12u);
}

TEST_F(MemoryMonitorTest, TheLowMemoryMarkStopsTheLevelsOnceCleared)
{
    Handler first({1}, true), rest({2, 3, 4, 5, 6});
    first.onCall = [&] { memory_->Set({false, 0, 0, 0}); };   // level 1 frees enough
    memory_->Set({true, 0, 0, 0});
    EXPECT_TRUE(manager_->CheckAvailableMemory());
    EXPECT_EQ(first.calls, (std::vector<int>{1}));
    EXPECT_TRUE(rest.calls.empty());
}

TEST_F(MemoryMonitorTest, FiguresChooseTheLevels)
{
    const struct
    {
        qint64 free;
        qint64 capacity;
        qint64 usage;
        std::vector<int> levels;
    } cases[] = {
        {10 * MiB, 40 * MiB, 36 * MiB, {}},            // headroom 4 MiB, free + capacity 50 MiB
        {20 * MiB, 40 * MiB, 39 * MiB, {}},            // enough free memory
        {1 * MiB, 40 * MiB, 30 * MiB, {}},             // enough headroom
        {1 * MiB, 60 * MiB, 55 * MiB, {1, 2, 3}},      // high usage
        {1 * MiB, 20 * MiB, 15 * MiB, {1, 2, 3, 4, 5, 6}},   // little free plus capacity
    };
    for (const auto& c : cases) {
        Handler all({1, 2, 3, 4, 5, 6});
        memory_->Set({false, c.free, qint32(c.capacity), qint32(c.usage)});
        EXPECT_TRUE(manager_->CheckAvailableMemory());
        EXPECT_EQ(all.calls, c.levels) << c.free << " " << c.capacity << " " << c.usage;
    }
}

TEST_F(MemoryMonitorTest, GoingToTheBackgroundReleasesThreeLevelsThenSixAfterThirtySeconds)
{
    Handler all({1, 2, 3, 4, 5, 6});
    manager_->SetApplicationActive(true);
    manager_->SetApplicationActive(false);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(all.calls, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(manager_->IsMinimisationPending());
    manager_->SetApplicationActive(true);   // back within 30 s: no further release
    EXPECT_FALSE(manager_->IsMinimisationPending());
    manager_->MemoryMonitorMinimization();   // what the 30 s timer runs
    EXPECT_EQ(all.calls.size(), 9u);
}

TEST_F(MemoryMonitorTest, TheDeviceManagerServesLevelFourUntilQuit)
{
    const auto& level4 = Registry::GetLowMemoryHandlers()[4];
    EXPECT_EQ(level4.count(manager_), 1u);
    manager_->OnApplicationQuit();
    EXPECT_EQ(level4.count(manager_), 0u);
}

TEST_F(MemoryMonitorTest, AScheduledCheckRunsOnceFromTheEventLoop)
{
    Handler all({1});
    memory_->Set({true, 0, 0, 0});
    manager_->ScheduleCheckAvailableMemory();
    manager_->ScheduleCheckAvailableMemory();
    EXPECT_TRUE(all.calls.empty());
    now_ += 20000;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(all.calls, (std::vector<int>{1}));
}

} // namespace
