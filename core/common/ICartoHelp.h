#pragma once

#include <QObject>
#include <QString>

namespace Cartography {

// The help hint over the map, one picture at a time, found through the component registry.
// GUI thread.
class ICartoHelp
{
public:
    virtual ~ICartoHelp() = default;
    // Shows the picture of that name for `seconds` (below 1: the hint's default time); nothing
    // when it is the picture shown already.
    virtual void Show(const QString& name, int seconds) = 0;
    // Withdraws the hint when `name` is empty or names the picture shown.
    virtual void Hide(const QString& name) = 0;
    // Whether a picture is shown.
    virtual bool IsShown() = 0;
};

} // namespace Cartography

Q_DECLARE_INTERFACE(Cartography::ICartoHelp, "ICartoHelp")
