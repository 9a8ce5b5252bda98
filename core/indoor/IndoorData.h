#pragma once

#include "core/indoor/IIndoorData.h"
#include "system/registry/QZComponentBase.h"

namespace Core {

// The component "IndoorData": answers indoor-plan questions from the open city. Stateless.
class IndoorData : public System::QZComponentBase, public IIndoorData
{
    Q_OBJECT
    Q_INTERFACES(Core::IIndoorData)

public:
    static const char* const c_component_name;

    IndoorData();

    void Initialize() override {}
    void Register() override;

    bool HasIndoorPlan(int filial) override;
    boost::shared_ptr<IBuildingIndoorData> GetBuildingIndoorData(const IndoorPlanData& plan) override;
    QMap<IndoorPlanDataUniqueKey, QList<int>> GetPlansOfFilials(const QList<int>& filials) override;
    IndoorPlanDataUniqueKey GetPlanKeyOfFilial(int filial) override;
    QMap<int, System::MapPoint> GetFilialPoints(const QList<int>& filials) override;
    System::MapPoint GetFilialPoint(int filial) override;
    QMap<int, IndoorObjectRef> GetAnchors(const QList<int>& filials) override;
    IndoorObjectRef GetAnchor(int filial) override;
    bool HasAnchor(int filial) override;
    QMap<int, IndoorObjectRef> GetGenAnchors(const QList<int>& filials) override;
    IndoorObjectRef GetGenAnchor(int filial) override;
    bool HasGenAnchor(int filial) override;
};

} // namespace Core
