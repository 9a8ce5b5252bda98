// Compiled on its own: the trackers' interface carries the application's map position.
#include "cartography/widget/PositionTrackers.h"

#include "core/common/ICartoPositionTracker.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RecordingTracker : public System::QZComponentBase, public Cartography::ICartoPositionTracker
{
public:
    RecordingTracker() : QZComponentBase("RecordingTracker") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoPositionTracker>(this);
    }
    void OnMapMovedByUser(const Carto::MapPosition& p) override { calls += "moved " + std::to_string(p.x) + " "; }
    void OnMapViewChanged(int) override { calls += "updated "; }
    void OnMapScaleChanged(const Carto::MapPosition& p, bool byUser) override
    {
        calls += "view " + std::to_string(int(p.scale)) + (byUser ? " user " : " ");
    }
    std::string calls;
};

TEST(PositionTrackers, EveryTrackerHearsEachKindOfChange)
{
    auto* first = new RecordingTracker;
    auto* second = new RecordingTracker;
    auto holders = {System::MakeComponentHolder(first), System::MakeComponentHolder(second)};
    const Cartography::TrackedPosition p{12, 34, 0, 2000.0f, 0.5f};
    Cartography::NotifyTrackersMoved(p);
    Cartography::NotifyTrackersUpdated(p);
    Cartography::NotifyTrackersViewChanged(p, true);
    Cartography::NotifyTrackersViewChanged(p, false);
    EXPECT_EQ(first->calls, "moved 12 updated view 2000 user view 2000 ");
    EXPECT_EQ(second->calls, first->calls);
}

} // namespace
