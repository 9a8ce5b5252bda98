#pragma once

#include "core/indoor/IIndoorController.h"
#include "core/indoor/IIndoorData.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <boost/make_shared.hpp>

#include <map>
#include <utility>

namespace CartographyTest {

// Indoor plans of one building (layer 7, building 70) with floors 1 to 4, floor 2 the default.
class FakeIndoorData : public System::QZComponentBase, public Core::IIndoorData
{
public:
    FakeIndoorData() : QZComponentBase("FakeIndoorData")
    {
        for (std::uint32_t floor = 1; floor <= 4; ++floor)
            building->AddPlan(Core::IndoorPlanData(7, 70, floor, QString::number(floor)), floor == 2);
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IIndoorData>(this);
    }
    boost::shared_ptr<Core::IBuildingIndoorData> GetBuildingIndoorData(const Core::IndoorPlanData& plan) override
    {
        return plan.layer_id == 7 && plan.building_map_oid == 70 ? building : nullptr;
    }
    bool HasIndoorPlan(int) override { return false; }
    QMap<Core::IndoorPlanDataUniqueKey, QList<int>> GetPlansOfFilials(const QList<int>&) override { return {}; }
    Core::IndoorPlanDataUniqueKey GetPlanKeyOfFilial(int) override { return {}; }
    QMap<int, System::MapPoint> GetFilialPoints(const QList<int>&) override { return {}; }
    System::MapPoint GetFilialPoint(int) override { return {}; }
    QMap<int, Core::IndoorObjectRef> GetAnchors(const QList<int>&) override { return {}; }
    Core::IndoorObjectRef GetAnchor(int) override { return {}; }
    bool HasAnchor(int) override { return false; }
    QMap<int, Core::IndoorObjectRef> GetGenAnchors(const QList<int>&) override { return {}; }
    Core::IndoorObjectRef GetGenAnchor(int) override { return {}; }
    bool HasGenAnchor(int) override { return false; }

    boost::shared_ptr<Core::BuildingIndoorData> building = boost::make_shared<Core::BuildingIndoorData>();
};

// Remembers the plan last shown per building.
class FakeIndoorController : public System::QZComponentBase, public Core::IIndoorController
{
public:
    FakeIndoorController() : QZComponentBase("FakeIndoorController") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IIndoorController>(this);
    }
    void ShowFilialOnIndoor(int) override {}
    int GetCurrentPlanIndex(const boost::shared_ptr<Core::IBuildingIndoorData>& b) override
    {
        const Core::IndoorPlanDataUniqueKey key = b->GetBuildingKey();
        const auto found = remembered.find({key.layer_id, key.building_map_oid});
        return found == remembered.end() ? -1 : b->IndexOf(found->second);
    }
    void SetCurrentPlan(const Core::IndoorPlanData& plan) override
    {
        remembered[{plan.layer_id, plan.building_map_oid}] = plan.Key();
    }

    std::map<std::pair<std::uint32_t, std::uint32_t>, Core::IndoorPlanDataUniqueKey> remembered;
};

} // namespace CartographyTest
