#pragma once

#include "carto/layers/IndoorEvents.h"

#include <functional>
#include <vector>

namespace Cartography {

// Chooses the one current building complex among those with indoor plans in view and calls the
// complex callback whenever another one becomes current, the leave callback when none is in view
// any more. A current complex nearer than the engine's distance limit stays; otherwise the first
// with the best visible area over squared distance becomes current. Runs on the thread that moves
// the map; empty callbacks are not called.
class IndoorEventsListener : public Carto::IIndoorEventListener
{
public:
    using ComplexCallback = std::function<void(const Carto::ComplexId&)>;
    using LeaveCallback = std::function<void()>;

    IndoorEventsListener(const ComplexCallback& complex, const LeaveCallback& leave);
    void on_coverage_changed(const std::vector<Carto::BuildingCoverage>& coverage) override;
    void OnVisibleComplexesChanged(const std::vector<Carto::BuildingCoverage>& complexes);
    // (0, 0) when none.
    const Carto::ComplexId& Current() const { return current_; }

private:
    bool IsCurrent(const Carto::BuildingCoverage& record) const;
    void SetCurrent(const Carto::ComplexId& id);
    void Leave();
    void ChooseAmongSeveral(const std::vector<Carto::BuildingCoverage>& complexes);

    ComplexCallback complex_;
    LeaveCallback leave_;
    Carto::ComplexId current_;
};

} // namespace Cartography
