#pragma once

#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

namespace Cartography {

// Whether the map may offer its zoom hint ("zoom_help" on the help overlay), at most once per map
// widget and never on a touch screen. Copyable; GUI thread.
class CartoZoomHelpManager
{
public:
    virtual ~CartoZoomHelpManager() = default;
    bool NeedShowZoomHelp() const;
    // Asks the help overlay for the hint; without an overlay nothing changes.
    void ShowZoomHelp();

private:
    bool shown_ = false;
};

// The plain panel covering the map while the map widget builds its map view; its look comes from
// the theme under its class name.
class CartoLoadingWidget : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    explicit CartoLoadingWidget(QGraphicsItem* parent);
};

} // namespace Cartography
