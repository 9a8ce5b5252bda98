#include "location/position/PositioningMethodNotification.h"

#include "core/common/IDeviceManager.h"
#include "core/services/INotificationConsole.h"
#include "core/settings/Directories.h"
#include "location/position/ILocationService.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

namespace Location {

namespace {
const char* const kContext = "PositioningMethodNotification";
} // namespace

void PositioningMethodNotification::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IPositioningMethodNotification>(this);
}

System::UIString PositioningMethodNotification::MethodText(int method, bool gpsEnabled)
{
    switch (method) {
    case 0:
        return gpsEnabled
            ? System::UIString(kContext, "Trying to determine your location via satellite positioning system.")
            : System::UIString(kContext, "Your location is not found yet.");
    case 1: return System::UIString(kContext, "Location found via satellite positioning system.");
    case 2: return System::UIString(kContext, "Location found by nearby cell site id.");
    case 3: return System::UIString(kContext, "Location found by nearby WiFi network id.");
    case 4: return System::UIString(kContext, "Location found by IP address.");
    case 5: return System::UIString(kContext, "Location found by surrounding cellular and/or computer networks.");
    case 6: return System::UIString(kContext, "Location found by Android services.");
    case 7: return System::UIString(kContext, "Location has been set manually.");
    default: return System::UIString();
    }
}

void PositioningMethodNotification::ShowPositioningMethodNotification(int method, bool gpsEnabled)
{
    const auto consoles = ResolveList<Core::INotificationConsole>(std::string(), 1);
    const auto toasters = ResolveList<Mobility::ISystemToaster>(std::string(), 1);
    const bool toast = !toasters.empty() && toasters.front()->IsToastAvailable();
    if (!toast && consoles.empty())
        return;
    const auto managers = ResolveList<Mobility::IDeviceManager>(std::string(), 1);
    if (!managers.empty() && !managers.front()->IsApplicationActive())
        return;
    System::UIString text = MethodText(method, gpsEnabled);
    if (text.isEmpty()) {
        QZ_LOG(2, "ShowPositioningMethodNotification",
               QStringLiteral("Unknown positioning method: %1").arg(method));
        return;
    }
    if (Core::IsHiddenFeatures() || Core::IsDeveloperBuild()) {
        const auto services = ResolveList<ILocationService>(std::string(), 1);
        if (!services.empty()) {
            const qzLocation::Data::Location last = services.front()->GetLastLocation();
            const char* service = last.serviceName && *last.serviceName ? last.serviceName : "---";
            text.append(QStringLiteral("\n"));
            text.append(System::UIString(kContext, "Service: %1 / Degr: %2 / Acc: %3m")
                            .arg(service)
                            .arg(last.degraded ? System::UIString(kContext, "yes") : System::UIString(kContext, "no"))
                            .arg(last.accuracy().present ? last.accuracy().value : 0.0, 0, 'g', -1, QLatin1Char(' ')));
        }
    }
    if (toast)
        toasters.front()->ShowToast(text.toString(), true);
    else
        consoles.front()->AddNotification(Core::INotificationConsole::Notification(text, 3, 5, std::string()));
}

} // namespace Location
