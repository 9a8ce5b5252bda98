#pragma once

#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsTextButtonPrimitive;

namespace Directory {

// The row of the two buttons above an organization list, "Specify result" and "Show on map",
// both hidden at first. It only turns their clicks into its own signals; the panel is shown
// while one of the buttons is wanted. GUI thread only.
class OrgListMenuPanel : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    explicit OrgListMenuPanel(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});

    void SetShowOnMapVisible(bool visible);
    void SetSpfResultVisible(bool visible);
    // Visible exactly while one of the buttons is wanted.
    void UpdateVisibility();

    GraphicsTextButtonPrimitive* SpfResultButton() const { return spfResultButton_; }
    GraphicsTextButtonPrimitive* ShowOnMapButton() const { return showOnMapButton_; }

signals:
    void SignalSpfResultClicked();
    void SignalShowOnMapClicked();

private:
    GraphicsTextButtonPrimitive* spfResultButton_;
    GraphicsTextButtonPrimitive* showOnMapButton_;
    bool showOnMapWanted_ = false;
    bool spfResultWanted_ = false;
};

} // namespace Directory
