#pragma once

namespace Cartography {

// The map screen's map settings, found through the component registry. GUI thread.
class ICartoFrameSettings
{
public:
    virtual ~ICartoFrameSettings() = default;
    // 2 flat, 3 perspective; the map switches at once.
    virtual int GetProjection() = 0;
    virtual void SetProjection(int projection) = 0;
    // Whether the screen stays lit whenever the map is shown (else only while following); a
    // changed value is stored and the backlight re-evaluated.
    virtual bool GetMapKeepsBacklight() = 0;
    virtual void SetMapKeepsBacklight(bool keep) = 0;
};

} // namespace Cartography
