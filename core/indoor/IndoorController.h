#pragma once

#include "core/indoor/IIndoorController.h"
#include "system/registry/QZComponentBase.h"

#include <QMap>

#include <cstdint>
#include <utility>

namespace Core {

// The component "IndoorController". Forgets everything when the open city is about to close.
// GUI thread only: the map has no lock.
class IndoorController : public System::QZComponentBase, public IIndoorController
{
    Q_OBJECT
    Q_INTERFACES(Core::IIndoorController)

public:
    static const char* const c_component_name;

    IndoorController();

    void Initialize() override;
    void Register() override;

    void ShowFilialOnIndoor(int filial) override;
    int GetCurrentPlanIndex(const boost::shared_ptr<IBuildingIndoorData>& building) override;
    void SetCurrentPlan(const IndoorPlanData& plan) override;

public slots:
    void OnCityChanged();

private:
    using Building = std::pair<std::uint32_t, std::uint32_t>;  // layer id, building map object id
    QMap<Building, std::uint32_t> plans_;                      // GUI thread only
};

} // namespace Core
