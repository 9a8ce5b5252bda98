#pragma once

#include <QString>

namespace Cartography {

// The help overlay over the map, found through the component registry. GUI thread.
class ICartoHelp
{
public:
    virtual ~ICartoHelp() = default;
    // Shows the help picture of that name for `seconds` (below 1: the overlay's own time);
    // nothing when it is shown already.
    virtual void ShowHelp(const QString& name, int seconds) = 0;
    // Hides the picture when `name` is empty or names the picture shown.
    virtual void HideHelp(const QString& name) = 0;
};

} // namespace Cartography
