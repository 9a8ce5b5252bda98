#pragma once

#include "platform/Service.h"

#include <QMutex>

namespace Platform {

// The platform's network modes, numbered as the phone's system information numbers them.
enum class NetworkMode
{
    Unknown = 0,
    Gsm = 1,
    Cdma = 2,
    Wcdma = 3,
    Wlan = 4,
    Ethernet = 5,
    Bluetooth = 6,
    Wimax = 7,
    Gprs = 8,
};

// The current network connection. Safe from any thread.
class INetworkInfo
{
public:
    virtual ~INetworkInfo() = default;
    // The mode of the connection in use; Unknown when there is none. Returned as the
    // platform's number, which may lie outside the named modes.
    virtual int CurrentMode() const = 0;
    virtual bool IsOnline() const = 0;
};

// Qt's bearer management: the default configuration's bearer and the online state, each
// asked of a configuration manager made for the call.
class NetworkInfoQt : public INetworkInfo
{
public:
    int CurrentMode() const override;
    bool IsOnline() const override;
};

// Test stand-in answering what the test set.
class FakeNetworkInfo : public INetworkInfo
{
public:
    int CurrentMode() const override { QMutexLocker lock(&mutex_); return mode_; }
    bool IsOnline() const override { QMutexLocker lock(&mutex_); return online_; }
    void Set(int mode, bool online) { QMutexLocker lock(&mutex_); mode_ = mode; online_ = online; }

private:
    mutable QMutex mutex_;   // guards mode_ and online_
    int mode_ = 0;
    bool online_ = false;
};

using NetworkInfo = Service<INetworkInfo, NetworkInfoQt>;

} // namespace Platform
