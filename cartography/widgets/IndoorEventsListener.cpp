#include "cartography/widgets/IndoorEventsListener.h"

namespace Cartography {

namespace {

// A current complex whose squared distance stays below this is kept.
constexpr float keep_distance2 = 10000.0f;
// Squared distances below this count as this.
constexpr float least_distance2 = 250000.0f;
constexpr float switch_factor = 1.5f;

bool IsNone(const Carto::ComplexId& id)
{
    return id.layer_id == 0 && id.object_id == 0;
}

float Score(const Carto::BuildingCoverage& record)
{
    if (record.visible_area <= 0)
        return 0.0f;
    float denominator = float(record.distance2);
    if (denominator < least_distance2)
        denominator = least_distance2;
    return float(double(record.visible_area) / double(denominator));
}

} // namespace

IndoorEventsListener::IndoorEventsListener(const ComplexCallback& complex, const LeaveCallback& leave)
    : complex_(complex), leave_(leave)
{
}

void IndoorEventsListener::on_coverage_changed(const std::vector<Carto::BuildingCoverage>& coverage)
{
    OnVisibleComplexesChanged(coverage);
}

void IndoorEventsListener::OnVisibleComplexesChanged(const std::vector<Carto::BuildingCoverage>& complexes)
{
    if (complexes.empty()) {
        if (!IsNone(current_))
            Leave();
    } else if (complexes.size() == 1) {
        if (IsNone(current_) || !IsCurrent(complexes.front()))
            SetCurrent(complexes.front().building);
    } else {
        ChooseAmongSeveral(complexes);
    }
}

bool IndoorEventsListener::IsCurrent(const Carto::BuildingCoverage& record) const
{
    return record.building == current_;
}

void IndoorEventsListener::SetCurrent(const Carto::ComplexId& id)
{
    current_ = id;
    if (complex_)
        complex_(id);
}

void IndoorEventsListener::Leave()
{
    current_ = Carto::ComplexId{};
    if (leave_)
        leave_();
}

void IndoorEventsListener::ChooseAmongSeveral(const std::vector<Carto::BuildingCoverage>& complexes)
{
    const Carto::BuildingCoverage* current = nullptr;
    for (const Carto::BuildingCoverage& record : complexes)
        if (IsCurrent(record)) {
            current = &record;
            break;
        }
    if (current && float(current->distance2) < keep_distance2)
        return;
    const float currentScore = current ? Score(*current) : 0.0f;
    const Carto::BuildingCoverage* best = &complexes.front();
    float bestScore = 0.0f;
    for (const Carto::BuildingCoverage& record : complexes) {
        const float score = Score(record);
        if (score > bestScore) {
            best = &record;
            bestScore = score;
        }
    }
    const Carto::BuildingCoverage* chosen =
        switch_factor * bestScore > currentScore ? best : (current ? current : &complexes.front());
    if (!(chosen->building == current_))
        SetCurrent(chosen->building);
}

} // namespace Cartography
