#include "cartography/edges/ZoomPanel.h"

#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

namespace Cartography {

namespace {

GraphicsAdvButtonPrimitive* MakeZoomButton(const QString& name)
{
    return new GraphicsAdvButtonPrimitive(name, nullptr, new GraphicsImagePrimitive(nullptr, name + "Image"),
                                          GraphicsPanelPrimitive::StretchPreferred);
}

} // namespace

ZoomPanel::ZoomPanel()
    : GraphicsPanelPrimitive(QStringLiteral("ZoomPanel"), Qt::Vertical),
      in_(MakeZoomButton(QStringLiteral("ZoomInButton"))), out_(MakeZoomButton(QStringLiteral("ZoomOutButton")))
{
    AddItem(in_, StretchPreferred);
    AddItem(out_, StretchPreferred);
    connect(in_, &GraphicsButtonPrimitive::SignalPressed, this, [this] { emit SignalZoomPressed(ZoomIn); });
    connect(in_, &GraphicsButtonPrimitive::SignalReleased, this, [this] { emit SignalZoomReleased(ZoomIn); });
    connect(out_, &GraphicsButtonPrimitive::SignalPressed, this, [this] { emit SignalZoomPressed(ZoomOut); });
    connect(out_, &GraphicsButtonPrimitive::SignalReleased, this, [this] { emit SignalZoomReleased(ZoomOut); });
}

void ZoomPanel::EnableZoomIn(bool enabled)
{
    in_->setEnabled(enabled);
}

void ZoomPanel::EnableZoomOut(bool enabled)
{
    out_->setEnabled(enabled);
}

} // namespace Cartography
