#include "app/shell/DisplayResolutionImpl.h"

#include "system/registry/ComponentRegistry.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <QWidget>

#include <atomic>
#include <cmath>

namespace {

constexpr float kFallbackDpi = 250.0f;

// The forced density; NaN while none is set.
std::atomic<float> g_forced_dpi{NAN};

float Measure(int width_pixels, int width_millimetres)
{
    float dpi = static_cast<float>(width_pixels) / static_cast<float>(width_millimetres) * 25.4f;
    // A zero physical width gives no usable quotient: treat it like a non-positive one.
    if (!(dpi > 0.0f) || std::isinf(dpi)) {
        QZ_LOG(1, "DisplayResolutionImpl", QStringLiteral("Bad DPI setting! Using fallback value."));
        dpi = kFallbackDpi;
    }
    return dpi;
}

} // namespace

DisplayResolutionImpl::DisplayResolutionImpl(QWidget* window)
    : DisplayResolutionImpl(window->width(), window->widthMM())
{
}

DisplayResolutionImpl::DisplayResolutionImpl(int width_pixels, int width_millimetres)
    : QZComponentBase("DisplayResolutionImpl")
    , measured_(Measure(width_pixels, width_millimetres))
{
}

void DisplayResolutionImpl::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<DisplayResolutionImpl>(this);
    System::ComponentPrivate::RegisterInterface<System::IDisplayResolution>(this, "monitor");
}

float DisplayResolutionImpl::GetDisplayResolution()
{
    const float forced = g_forced_dpi.load();
    return std::isnan(forced) ? measured_ : forced;
}

void DisplayResolutionImpl::SetForcedDisplayResolution(float dpi)
{
    g_forced_dpi.store(dpi);
    QZ_LOG(2, "SetForcedDisplayResolution", QStringLiteral("Set forced resoltion: %1 DPI").arg(dpi, 0, 'g'));
}

void DisplayResolutionImpl::ClearForcedDisplayResolution()
{
    g_forced_dpi.store(NAN);
}

float DisplayResolutionImpl::GetDPIStatic()
{
    const auto found = ResolveList<System::IDisplayResolution>();
    if (found.empty()) {
        QZ_LOG(1, "GetDPIStatic", QStringLiteral("Failed to resolve DisplayResolutionImpl - returning fallback value!"));
        return kFallbackDpi;
    }
    return found.front()->GetDisplayResolution();
}
