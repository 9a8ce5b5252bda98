#include "cartography/e3d/DynamicLayerPriorityManager.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <gtest/gtest.h>

namespace {

TEST(DynamicLayerPriorityManagerTest, PrioritiesOfNamedLayers)
{
    const auto holder = System::MakeComponentHolder(new Cartography::DynamicLayerPriorityManager);
    const auto priorities = Resolve<Cartography::DynamicLayerPriorityManager>();
    ASSERT_TRUE(priorities);
    const struct
    {
        const char* name;
        float priority;
    } cases[] = {
        {"traffic_line", -9.0f},
        {"traffic_line:jams", -9.0f},
        {"Traffic_line", 0.0f},
        {"car_route:AB", -2.0f},
        {"car_route", -7.0f},
        {"car_route_sel", -7.0f},
        {"car_route_direction", -5.0f},
        {"track2_line", 50.5f},
        {"point_event", 54.5f},
        {"RGV:Crossroad", 49.0f},
        {"RGV:Other", 0.0f},
        {"gps_arrow", 100.0f},
        {"Ilvan:TuvoVorwand", 1.0f},
        {"", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(priorities->GetPriority(QString::fromLatin1(c.name)), c.priority) << c.name;
}

} // namespace
