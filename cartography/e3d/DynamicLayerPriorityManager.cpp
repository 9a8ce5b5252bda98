#include "cartography/e3d/DynamicLayerPriorityManager.h"

#include "system/registry/ComponentRegistry.h"

namespace Cartography {

DynamicLayerPriorityManager::DynamicLayerPriorityManager() : QZComponentBase("DynamicLayerPriorityManager") {}

void DynamicLayerPriorityManager::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<DynamicLayerPriorityManager>(this);
}

void DynamicLayerPriorityManager::Initialize()
{
    static const struct
    {
        const char* name;
        float priority;
    } table[] = {
        {"car_route:AB", -2.0f},
        {"car_route", -7.0f},
        {"car_route_sel", -7.0f},
        {"car_route_direction", -5.0f},
        {"car_route_direction_sel", -5.0f},
        {"track2_line", 50.5f},
        {"auxtrack2_line", 50.0f},
        {"line_current_event", 51.0f},
        {"line_link_event", 52.5f},
        {"line_link_auxevent", 52.0f},
        {"line_relation_event", 53.5f},
        {"line_relation_auxevent", 53.0f},
        {"point_generalized_event", 54.5f},
        {"point_generalized_auxevent", 54.0f},
        {"point_event", 54.5f},
        {"point_auxevent", 54.0f},
        {"RGV:Direction", 47.0f},
        {"RGV:WidthArea", 47.0f},
        {"RGV:WidthText", 47.5f},
        {"RGV:Crossroad", 49.0f},
        {"RGV:Transitions", 48.0f},
        {"RGV:SpeedLimitRasters", 49.5f},
        {"RGV:SpeedLimitLines", 46.0f},
        {"RGV:Turn", 45.0f},
        {"crossroad_turns_directions", 1.0f},
        {"crossroad_turns_points", 2.0f},
        {"RGV:AddCrossroadArrow", -1.0f},
        {"RGV:AddCrossroadLink", -2.0f},
        {"gps_arrow", 100.0f},
        {"Ilvan:TuvoVorwand", 1.0f},
    };
    for (const auto& row : table)
        priorities_.insert(QString::fromLatin1(row.name), row.priority);
}

float DynamicLayerPriorityManager::GetPriority(const QString& layerName) const
{
    if (layerName.startsWith(QLatin1String("traffic_line")))
        return -9.0f;
    return priorities_.value(layerName, 0.0f);
}

} // namespace Cartography
