#pragma once

#include "platform/Service.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QtGlobal>

namespace Platform {

// The free space of the file system holding a path. Safe from any thread.
class IFreeSpace
{
public:
    virtual ~IFreeSpace() = default;
    // Bytes available to unprivileged users; 0 when the path cannot be examined or its file
    // system is mounted read-only.
    virtual quint64 Available(const QString& path) const = 0;
};

// This machine's file systems (statvfs).
class FreeSpaceReal : public IFreeSpace
{
public:
    quint64 Available(const QString& path) const override;
};

// Test stand-in: answers the amount set for a path, 0 for any other.
class FakeFreeSpace : public IFreeSpace
{
public:
    quint64 Available(const QString& path) const override
    {
        QMutexLocker lock(&mutex_);
        return bytes_.value(path, 0);
    }
    void Set(const QString& path, quint64 bytes)
    {
        QMutexLocker lock(&mutex_);
        bytes_[path] = bytes;
    }

private:
    mutable QMutex mutex_;          // guards bytes_
    QMap<QString, quint64> bytes_;
};

using FreeSpace = Service<IFreeSpace, FreeSpaceReal>;

} // namespace Platform
