#pragma once

namespace Cartography {

// The map screen's own settings, found through the component registry. GUI thread.
class ICartoFrameSettings
{
public:
    virtual ~ICartoFrameSettings() = default;
    // Always 3 (perspective).
    virtual int GetDefaultProjection() = 0;
    // The map widget's projection (3 perspective, 2 flat); the default without widget.
    virtual int GetProjection() = 0;
    // Lost without widget.
    virtual void SetProjection(int projection) = 0;
    // "EntryCartoViewFrame"/"MapKeepsBacklight", false when unset; read once, then cached.
    virtual bool GetMapKeepsBacklight() = 0;
    // Writes, and wakes the device manager, only when the value changes.
    virtual void SetMapKeepsBacklight(bool keep) = 0;
};

} // namespace Cartography
