#pragma once

#include "platform/Service.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

namespace Platform {

// The platform's facts about this device: its identity, model and software versions. Texts the
// platform does not know are empty. Safe from any thread.
class IDeviceIdentity
{
public:
    virtual ~IDeviceIdentity() = default;
    // Raw id bytes as the platform gives them; empty when it gives none.
    virtual QByteArray UniqueDeviceId() const = 0;
    virtual bool HasUniqueDeviceId() const = 0;
    virtual QString Model() const = 0;
    virtual QString ProductName() const = 0;
    virtual QString Manufacturer() const = 0;
    virtual QString OsVersion() const = 0;
    virtual QString FirmwareVersion() const = 0;
};

// This machine's identity: the operating system's machine id, the firmware's description of
// the board (DMI) and the kernel and distribution versions.
class DeviceIdentityReal : public IDeviceIdentity
{
public:
    QByteArray UniqueDeviceId() const override;
    bool HasUniqueDeviceId() const override { return true; }
    QString Model() const override;
    QString ProductName() const override;
    QString Manufacturer() const override;
    QString OsVersion() const override;
    QString FirmwareVersion() const override;
};

// Test stand-in answering what the test set; counts the model questions.
class FakeDeviceIdentity : public IDeviceIdentity
{
public:
    explicit FakeDeviceIdentity(QByteArray id = QByteArray(), bool has = true) : id_(std::move(id)), has_(has) {}
    QByteArray UniqueDeviceId() const override { QMutexLocker lock(&mutex_); return id_; }
    bool HasUniqueDeviceId() const override { return has_; }
    QString Model() const override { QMutexLocker lock(&mutex_); ++modelQuestions_; return model_; }
    QString ProductName() const override { return QStringLiteral("fake product"); }
    QString Manufacturer() const override { return QStringLiteral("fake maker"); }
    QString OsVersion() const override { return QStringLiteral("1.2"); }
    QString FirmwareVersion() const override { return QStringLiteral("fw-3"); }

    void SetId(const QByteArray& id) { QMutexLocker lock(&mutex_); id_ = id; }
    void SetModel(const QString& model) { QMutexLocker lock(&mutex_); model_ = model; }
    int ModelQuestions() const { QMutexLocker lock(&mutex_); return modelQuestions_; }

private:
    mutable QMutex mutex_;   // guards id_, model_ and modelQuestions_
    QByteArray id_;
    bool has_;
    QString model_;
    mutable int modelQuestions_ = 0;
};

using DeviceIdentity = Service<IDeviceIdentity, DeviceIdentityReal>;

} // namespace Platform
