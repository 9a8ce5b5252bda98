#pragma once

#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsAdvButtonPrimitive;

namespace Cartography {

// The map's zoom buttons, one above the other ("ZoomInButton", "ZoomOutButton"); pressing and
// releasing a button is reported with its direction. Pictures come from the theme. GUI thread.
class ZoomPanel : public GraphicsPanelPrimitive
{
    Q_OBJECT
public:
    enum ZoomDirection
    {
        ZoomIn = 0,
        ZoomOut = 1,
    };
    Q_ENUM(ZoomDirection)

    ZoomPanel();
    void EnableZoomIn(bool enabled);
    void EnableZoomOut(bool enabled);
    GraphicsAdvButtonPrimitive* ZoomInButton() const { return in_; }
    GraphicsAdvButtonPrimitive* ZoomOutButton() const { return out_; }

signals:
    void SignalZoomPressed(ZoomPanel::ZoomDirection direction);
    void SignalZoomReleased(ZoomPanel::ZoomDirection direction);

private:
    GraphicsAdvButtonPrimitive* in_;
    GraphicsAdvButtonPrimitive* out_;
};

} // namespace Cartography
