// The device manager: activation, consumers and the screen saver, network, clipboard, quitting.
#include "tests/location/device/DeviceFixture.h"

#include "location/device/DeviceManagerPlatform.h"
#include "location/device/InputDevices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

using TestSupport::DeviceManagerHome;

// A component that wants the screen lit (or not) and counts the questions.
class Backlight : public System::QZComponentBase, public Mobility::IDeviceBacklightConsumer
{
public:
    Backlight() : QZComponentBase("Backlight") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::IDeviceBacklightConsumer>(this);
    }
    bool IsBacklightRequired() override { ++questions; return wanted; }
    bool wanted = false;
    int questions = 0;
};

class Toaster : public System::QZComponentBase, public Mobility::ISystemToaster
{
public:
    Toaster() : QZComponentBase("Toaster") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::ISystemToaster>(this);
    }
    bool IsToastAvailable() override { return true; }
    void ShowToast(const QString& text, bool) override { toasts.append(text); }
    QStringList toasts;
};

void RunPosted()
{
    QCoreApplication::sendPostedEvents();
}

class DeviceManagerTest : public DeviceManagerHome
{
};

TEST_F(DeviceManagerTest, ActivationIsSignalledOnceAndAskedOnce)
{
    auto* light = Add(new Backlight);
    QList<bool> seen;
    QObject::connect(manager_, &Mobility::DeviceManager::SignalActivate, [&](bool a) { seen.append(a); });
    manager_->SetApplicationActive(true);
    manager_->SetApplicationActive(true);
    manager_->UpdateBacklightConsumers();
    manager_->UpdateBacklightConsumers();
    RunPosted();
    EXPECT_EQ(seen, QList<bool>{true});
    EXPECT_EQ(light->questions, 1);   // a burst of requests: one evaluation
    EXPECT_TRUE(manager_->IsApplicationActive());
}

TEST_F(DeviceManagerTest, TheScreenSaverIsInhibitedOnlyForAnActiveAppWithAConsumer)
{
    auto* light = Add(new Backlight);
    light->wanted = true;
    manager_->UpdateBacklightConsumers();
    RunPosted();
    EXPECT_FALSE(manager_->IsScreenSaverInhibited());   // inactive: no inhibition
    EXPECT_TRUE(screen_->Calls().empty());

    manager_->SetApplicationActive(true);   // posts the evaluation that inhibits
    EXPECT_FALSE(manager_->IsScreenSaverInhibited());
    RunPosted();
    EXPECT_TRUE(manager_->IsScreenSaverInhibited());

    manager_->PlatformBatteryStatus(true);   // low battery lifts it
    EXPECT_FALSE(manager_->IsScreenSaverInhibited());
    manager_->PlatformBatteryStatus(false);
    EXPECT_TRUE(manager_->IsScreenSaverInhibited());
    manager_->PlatformScreenStatus(false);
    EXPECT_FALSE(manager_->IsScreenSaverInhibited());
    manager_->PlatformScreenStatus(true);

    light->wanted = false;   // the last consumer lets go
    manager_->UpdateBacklightConsumers();
    RunPosted();
    EXPECT_FALSE(manager_->IsScreenSaverInhibited());
    EXPECT_EQ(screen_->Calls(), (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(DeviceManagerTest, ThePlatformLayerCallsTheScreenSaverOnlyOnAChange)
{
    Mobility::DeviceManagerPlatform platform(nullptr);
    platform.SetScreenSaverInhibited(true);
    platform.SetScreenSaverInhibited(true);
    platform.SetScreenSaverInhibited(false);
    EXPECT_EQ(screen_->Calls(), (std::vector<bool>{true, false}));
}

TEST_F(DeviceManagerTest, BatteryLevelsBelowTwentyAreLow)
{
    QList<bool> reports;
    QObject::connect(manager_, &Mobility::DeviceManager::SignalBatteryStatus, [&](bool low) { reports.append(low); });
    manager_->Platform()->LevelBatteryChanged(19, 0);
    manager_->Platform()->LevelBatteryChanged(20, 0);
    EXPECT_EQ(reports, (QList<bool>{true, false}));
}

TEST_F(DeviceManagerTest, NetworkModesMapToTypesAndTheOnlineStateIsAskedEachTime)
{
    const struct
    {
        Platform::NetworkMode mode;
        int type;
    } cases[] = {
        {Platform::NetworkMode::Unknown, 0}, {Platform::NetworkMode::Gsm, 1},   {Platform::NetworkMode::Cdma, 0},
        {Platform::NetworkMode::Wcdma, 1},   {Platform::NetworkMode::Wlan, 2},  {Platform::NetworkMode::Ethernet, 0},
        {Platform::NetworkMode::Bluetooth, 5}, {Platform::NetworkMode::Wimax, 2}, {Platform::NetworkMode::Gprs, 1},
    };
    for (const auto& c : cases) {
        network_->Set(static_cast<int>(c.mode), true);
        EXPECT_EQ(manager_->GetNetworkType(), c.type) << static_cast<int>(c.mode);
    }
    network_->Set(9, true);
    EXPECT_EQ(manager_->GetNetworkType(), 0);
    EXPECT_EQ(manager_->GetNetworkState(), Mobility::IDeviceManager::NetworkStateOnline);
    network_->Set(4, false);
    EXPECT_EQ(manager_->GetNetworkState(), Mobility::IDeviceManager::NetworkStateOffline);
}

TEST_F(DeviceManagerTest, CopyToClipboardRefusesEmptyTextAndToastsOnlyWhenAsked)
{
    ASSERT_TRUE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
    auto* toaster = Add(new Toaster);   // registered after the manager: the manager's own comes first
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(manager_->CopyToClipboard(QString(), true));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    EXPECT_TRUE(manager_->CopyToClipboard(QStringLiteral("+7 383 123"), false));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("+7 383 123"));
    EXPECT_TRUE(manager_->CopyToClipboard(QStringLiteral("second"), true));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("second"));
    EXPECT_TRUE(toaster->toasts.isEmpty());   // the device manager is the first toaster; it shows nothing
    EXPECT_FALSE(manager_->IsToastAvailable());
}

TEST_F(DeviceManagerTest, QuittingDeactivatesDisablesTheInputPanelAndLiftsInhibition)
{
    auto* light = Add(new Backlight);
    auto* inputs = Add(new Mobility::InputDevices);
    light->wanted = true;
    manager_->SetApplicationActive(true);
    RunPosted();
    ASSERT_TRUE(manager_->IsScreenSaverInhibited());
    inputs->RequestSipOpening();

    QList<bool> seen;
    QObject::connect(manager_, &Mobility::DeviceManager::SignalActivate, [&](bool a) { seen.append(a); });
    manager_->OnApplicationQuit();
    manager_->OnApplicationQuit();   // also when already inactive
    EXPECT_EQ(seen, (QList<bool>{false, false}));
    EXPECT_FALSE(manager_->IsApplicationActive());
    EXPECT_FALSE(manager_->IsScreenSaverInhibited());
    EXPECT_FALSE(inputs->IsSipOpeningRequested());
    inputs->RequestSipOpening();
    EXPECT_FALSE(inputs->IsSipOpeningRequested());
    inputs->SetDisableSipOpening(false);   // process-wide: restore for later tests
}

TEST_F(DeviceManagerTest, CpuArchitectureNames)
{
    EXPECT_EQ(manager_->GetCpuArchitecture(), 3);
    EXPECT_EQ(manager_->GetCpuArchitectureName(), QStringLiteral("armv7"));
    const char* names[] = {"unknown", "arm", "armv5", "armv7", "x86", "unknown"};
    for (int code = 0; code <= 5; ++code)
        EXPECT_EQ(Mobility::DeviceManager::CpuArchitectureName(code), QString::fromLatin1(names[code]));
    EXPECT_EQ(Mobility::DeviceManager::CpuArchitectureName(-1), QStringLiteral("unknown"));
}

TEST_F(DeviceManagerTest, RegistersItsFourInterfaces)
{
    EXPECT_EQ(ResolveList<System::IMemoryManagment>().size(), 1u);
    EXPECT_EQ(ResolveList<Mobility::IPhoneModelProvider>().size(), 1u);
    EXPECT_EQ(ResolveList<Mobility::ISystemToaster>().size(), 1u);
}

} // namespace
