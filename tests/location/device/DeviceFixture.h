#pragma once

#include "location/device/DeviceManager.h"
#include "platform/DeviceIdentity.h"
#include "platform/MemoryInfo.h"
#include "platform/NetworkInfo.h"
#include "platform/ScreenSaver.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/core/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TestSupport {

// A temporary home with the settings component, fake platform services and a registered,
// initialised device manager whose clock the test moves.
class DeviceManagerHome : public SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        identity_ = std::make_shared<Platform::FakeDeviceIdentity>(QByteArray("hw-1\0rest", 9));
        network_ = std::make_shared<Platform::FakeNetworkInfo>();
        memory_ = std::make_shared<Platform::FakeMemoryInfo>();
        screen_ = std::make_shared<Platform::FakeScreenSaver>();
        previousIdentity_ = Platform::DeviceIdentity::Install(identity_);
        previousNetwork_ = Platform::NetworkInfo::Install(network_);
        previousMemory_ = Platform::MemoryInfo::Install(memory_);
        previousScreen_ = Platform::ScreenSaver::Install(screen_);
        manager_ = Add(new Mobility::DeviceManager);
        manager_->SetClock([this] { return now_; });
        ASSERT_TRUE(Resolve<Mobility::IDeviceManager>());   // runs Initialize
    }

    void TearDown() override
    {
        SettingsComponentHome::TearDown();
        Platform::DeviceIdentity::Install(previousIdentity_);
        Platform::NetworkInfo::Install(previousNetwork_);
        Platform::MemoryInfo::Install(previousMemory_);
        Platform::ScreenSaver::Install(previousScreen_);
    }

    std::shared_ptr<Platform::FakeDeviceIdentity> identity_;
    std::shared_ptr<Platform::FakeNetworkInfo> network_;
    std::shared_ptr<Platform::FakeMemoryInfo> memory_;
    std::shared_ptr<Platform::FakeScreenSaver> screen_;
    Mobility::DeviceManager* manager_ = nullptr;
    qint64 now_ = 1000000;

private:
    std::shared_ptr<Platform::IDeviceIdentity> previousIdentity_;
    std::shared_ptr<Platform::INetworkInfo> previousNetwork_;
    std::shared_ptr<Platform::IMemoryInfo> previousMemory_;
    std::shared_ptr<Platform::IScreenSaver> previousScreen_;
};

} // namespace TestSupport
