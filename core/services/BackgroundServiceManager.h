#pragma once

#include "system/registry/QZComponentBase.h"

#include <QObject>
#include <QStringList>

namespace Core {

// Collects what the background services are doing, for the question asked before exiting.
class IBackgroundServiceManager
{
public:
    virtual ~IBackgroundServiceManager() = default;
    // The descriptions of every registered background service in registry order, or of the
    // active ones only; empty when none qualifies. Services are looked up anew on each call.
    virtual QStringList GetServiceDescriptions(bool activeOnly) = 0;
};

} // namespace Core

Q_DECLARE_INTERFACE(Core::IBackgroundServiceManager, "IBackgroundServiceManager")

namespace Core {

// The component "BackgroundServiceManager". Keeps no state; any thread that may resolve
// components may call it.
class BackgroundServiceManager : public System::QZComponentBase, public IBackgroundServiceManager
{
    Q_OBJECT
    Q_INTERFACES(Core::IBackgroundServiceManager)

public:
    BackgroundServiceManager();

    QStringList GetServiceDescriptions(bool activeOnly) override;
    void Initialize() override {}
    void Register() override;
};

} // namespace Core
