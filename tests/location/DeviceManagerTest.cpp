// The device manager: activity, quitting and the device identity.
#include "location/DeviceManager.h"
#include "platform/DeviceIdentity.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <gtest/gtest.h>

namespace {

using ScopedIdentity = Platform::ScopedService<Platform::DeviceIdentity, Platform::IDeviceIdentity>;

TEST(DeviceManager, IdentityIsThePlatformIdUpToItsFirstZeroByte)
{
    ScopedIdentity identity(std::make_shared<Platform::FakeDeviceIdentity>(QByteArray("abc\0def", 7)));
    auto holder = System::MakeComponentHolder(new Mobility::DeviceManager);
    auto provider = ResolveList<Mobility::IPhoneModelProvider>();
    ASSERT_EQ(provider.size(), 1u);
    EXPECT_EQ(provider.front()->UniqueDeviceId(), QStringLiteral("abc"));
    EXPECT_TRUE(provider.front()->HasUniqueDeviceId());
}

TEST(DeviceManager, ActivityChangesAreSignalledOnce)
{
    Mobility::DeviceManager manager;
    int signals_seen = 0;
    QObject::connect(&manager, &Mobility::DeviceManager::SignalActivate, [&](bool) { ++signals_seen; });
    manager.SetApplicationActive(true);
    manager.SetApplicationActive(true);
    manager.SetApplicationActive(false);
    EXPECT_EQ(signals_seen, 2);
    manager.PrepareForQuit();
    EXPECT_TRUE(manager.IsQuitting());
}

TEST(InputDevices, DisablingDropsThePendingRequestAndIgnoresLaterOnes)
{
    Mobility::InputDevices devices;
    devices.SetSipOpeningDisabled(false);
    devices.RequestSipOpening();
    EXPECT_TRUE(devices.IsSipOpeningPending());
    devices.SetSipOpeningDisabled(true);
    EXPECT_FALSE(devices.IsSipOpeningPending());
    devices.RequestSipOpening();
    EXPECT_FALSE(devices.IsSipOpeningPending());
    devices.SetSipOpeningDisabled(false);
}

} // namespace
