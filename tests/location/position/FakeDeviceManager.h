#pragma once

#include "core/common/IDeviceManager.h"
#include "tests/location/device/NullDeviceManager.h"
#include "system/registry/ComponentRegistry.h"

#include <QStringList>

namespace TestSupport {

// A device manager whose screen and activity signals the test emits. The application is in the
// foreground until the test says otherwise; backlight updates are counted.
class FakeDeviceManager : public System::QZComponentBase, public NullDeviceManager
{
    Q_OBJECT
public:
    FakeDeviceManager() : System::QZComponentBase("DeviceManager") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::IDeviceManager>(this);
    }
    void SetApplicationActive(bool active) override
    {
        active_ = active;
        emit SignalActivate(active);
    }
    bool IsApplicationActive() override { return active_; }
    void UpdateBacklightConsumers() override { ++backlightUpdates; }

    int backlightUpdates = 0;

signals:
    void SignalActivate(bool active);
    void SignalScreenStatus(bool on);

private:
    bool active_ = true;
};

// A system toaster that keeps what it was asked to show, as "text|flag" lines.
class FakeToaster : public System::QZComponentBase, public Mobility::ISystemToaster
{
    Q_OBJECT
public:
    explicit FakeToaster(bool available = true)
        : System::QZComponentBase("SystemToaster"), available(available) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::ISystemToaster>(this);
    }
    bool IsToastAvailable() override { return available; }
    void ShowToast(const QString& text, bool flag) override
    {
        toasts << text + (flag ? QStringLiteral("|true") : QStringLiteral("|false"));
    }

    bool available;
    QStringList toasts;
};

} // namespace TestSupport
