#pragma once

#include "core/common/IDeviceManager.h"

namespace TestSupport {

// A device manager that answers like a quiet phone (inactive, offline, no network) and does
// nothing; test fakes derive from it and override what they observe.
class NullDeviceManager : public Mobility::IDeviceManager
{
public:
    void SetApplicationActive(bool) override {}
    void UpdateBacklightConsumers() override {}
    void UpdateCpuConsumers() override {}
    void UpdateWifiConsumers() override {}
    bool IsApplicationActive() override { return false; }
    void SetNetworkActivity(bool) override {}
    void PrepareToQuit() override {}
    int GetNetworkState() override { return NetworkStateOffline; }
    int GetNetworkType() override { return NetworkTypeNone; }
    bool CopyToClipboard(const QString&, bool) override { return false; }
    bool IsSystemKeyboardDisabledByDefault() override { return false; }
    void NotifyFileChanged(const QString&) override {}
    int GetCpuArchitecture() override { return CpuArchUnknown; }
    QString GetCpuArchitectureName() override { return QStringLiteral("unknown"); }
};

} // namespace TestSupport
