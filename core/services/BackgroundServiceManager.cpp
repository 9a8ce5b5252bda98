#include "core/services/BackgroundServiceManager.h"

#include "core/services/IBackgroundService.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

namespace Core {

BackgroundServiceManager::BackgroundServiceManager() : System::QZComponentBase("BackgroundServiceManager") {}

void BackgroundServiceManager::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IBackgroundServiceManager>(this);
}

QStringList BackgroundServiceManager::GetServiceDescriptions(bool activeOnly)
{
    // The list holds every service alive until the loop is done.
    const auto services = ResolveList<IBackgroundService>();
    QStringList descriptions;
    for (const auto& service : services) {
        if (!activeOnly || service->IsActive())
            descriptions.append(service->GetDescription());
    }
    return descriptions;
}

} // namespace Core
