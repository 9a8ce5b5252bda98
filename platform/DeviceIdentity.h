#pragma once

#include "platform/Service.h"

#include <QByteArray>
#include <QMutex>

namespace Platform {

// The platform's identity of this device. Safe from any thread.
class IDeviceIdentity
{
public:
    virtual ~IDeviceIdentity() = default;
    // Raw id bytes as the platform gives them; empty when it gives none.
    virtual QByteArray UniqueDeviceId() const = 0;
    virtual bool HasUniqueDeviceId() const = 0;
};

// This machine's identity: the operating system's machine id.
class DeviceIdentityReal : public IDeviceIdentity
{
public:
    QByteArray UniqueDeviceId() const override;
    bool HasUniqueDeviceId() const override { return true; }
};

// Test stand-in answering what the test set.
class FakeDeviceIdentity : public IDeviceIdentity
{
public:
    explicit FakeDeviceIdentity(QByteArray id = QByteArray(), bool has = true) : id_(std::move(id)), has_(has) {}
    QByteArray UniqueDeviceId() const override { QMutexLocker lock(&mutex_); return id_; }
    bool HasUniqueDeviceId() const override { return has_; }
    void SetId(const QByteArray& id) { QMutexLocker lock(&mutex_); id_ = id; }

private:
    mutable QMutex mutex_;   // guards id_
    QByteArray id_;
    bool has_;
};

using DeviceIdentity = Service<IDeviceIdentity, DeviceIdentityReal>;

} // namespace Platform
