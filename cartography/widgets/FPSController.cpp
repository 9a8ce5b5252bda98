#include "cartography/widgets/FPSController.h"

#include <algorithm>

namespace Cartography {

namespace {

constexpr int skipped_after_restart = 5;

} // namespace

FPSController::FPSController()
{
    OnRestart();
}

void FPSController::OnRestart()
{
    min_ = aggregate_ = current_ = 0;
    skip_ = skipped_after_restart;
    UpdateView();
}

void FPSController::AddFPSValue(unsigned long long intervalNs)
{
    if (intervalNs == 0)
        return;
    if (skip_ > 0) {
        --skip_;
        return;
    }
    const double rate = 1000000000.0 / double(intervalNs);
    aggregate_ = aggregate_ == 0 ? rate : 0.1 * rate + 0.9 * aggregate_;
    current_ = rate;
    min_ = min_ == 0 ? rate : std::min(rate, min_);
    UpdateView();
}

void FPSController::UpdateView()
{
    if (view_)
        view_->SetValues(min_, current_, aggregate_);
}

} // namespace Cartography
