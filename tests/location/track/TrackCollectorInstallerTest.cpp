// The GPS location service's collector seam gets the movement-track collector at load.

#include "location/position/ITrackCollector.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

TEST(TrackCollectorInstaller, TheGpsServicesCollectorIsTheMovementTrackCollector)
{
    const Location::ITrackCollector::Maker maker = Location::ITrackCollector::InstalledMaker();
    ASSERT_TRUE(maker);
    const auto collector = maker();
    QObject* source = collector->RunStateSource();
    ASSERT_TRUE(source);
    EXPECT_STREQ(source->metaObject()->className(), "Location::JamCollector");
    EXPECT_GE(source->metaObject()->indexOfSignal("SignalRunState(bool)"), 0);
    collector->Start();
    collector->Stop();
}

} // namespace

