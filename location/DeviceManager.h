#pragma once

#include "core/common/IDeviceManager.h"
#include "location/IInputDevices.h"
#include "core/common/IPhoneModelProvider.h"
#include "system/registry/QZComponentBase.h"

#include <atomic>

namespace Mobility {

// The device manager component ("DeviceManager"): the application's activity, the quitting
// mark and the phone's identity (from the platform's device identity). Activity and quitting
// on the GUI thread; identity from any thread.
class DeviceManager : public System::QZComponentBase, public IDeviceManager, public IPhoneModelProvider
{
    Q_OBJECT
public:
    DeviceManager();

    void Initialize() override {}
    void Register() override;

    void SetApplicationActive(bool active) override;
    void PrepareForQuit() override { quitting_ = true; }
    // Nothing on this platform watches the data files.
    void NotifyFileChanged(const QString&) override {}
    boost::logic::tribool IsOnline() override;
    bool IsApplicationActive() const { return active_; }
    bool IsQuitting() const { return quitting_; }

    QString UniqueDeviceId() const override;
    bool HasUniqueDeviceId() const override;

signals:
    void SignalActivate(bool active);

private:
    bool active_ = false;
    std::atomic<bool> quitting_{false};
};

// The input-device component ("InputDevices").
class InputDevices : public System::QZComponentBase, public Core::IInputDevices
{
    Q_OBJECT
public:
    InputDevices();

    void Initialize() override {}
    void Register() override;

    void SetSipOpeningDisabled(bool disabled) override;
    // Asks for the software input panel; ignored while opening is disabled.
    void RequestSipOpening();
    bool IsSipOpeningPending() const { return sip_pending_; }

    // Process-wide: whether opening the software input panel is suppressed.
    static std::atomic<bool> disable_sip_opening_;

private:
    bool sip_pending_ = false;
};

} // namespace Mobility
