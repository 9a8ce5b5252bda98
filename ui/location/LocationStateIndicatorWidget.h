#pragma once

#include "location/position/LocationStateIndicator.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsImagePrimitive;

namespace Location {

// The map's edge bars as the indicator needs them: the map screen's layer installs its edge
// container here. AddWidget takes the widget over and answers its id (-1: not placed).
class IIndicatorEdges
{
public:
    virtual ~IIndicatorEdges() = default;
    virtual int AddWidget(QGraphicsWidget* widget, int edge, int* alignment, int order) = 0;
    virtual void RelayoutWidget(int id) = 0;

    // The installed edges; null while the map screen has none.
    static IIndicatorEdges*& Installed()
    {
        static IIndicatorEdges* edges = nullptr;   // GUI thread only
        return edges;
    }
};

// The location state indicator on the map's edge: the satellite icon, then the method icon,
// hidden while neither has a name. Tapping it shows the positioning-method notification.
// GUI thread.
class LocationStateIndicatorWidget : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    using ViewParams = LocationStateIndicatorViewParams;

    LocationStateIndicatorWidget();

    // The view maker installed into the indicator's controller: the widget, connected to the
    // controller, on edge 1 of the installed edges; nothing without edges.
    static void MakeView(LocationStateIndicatorController& controller);

    GraphicsImagePrimitive* SourceImage() const { return sourceImage_; }
    GraphicsImagePrimitive* SatelliteImage() const { return satelliteImage_; }
    int EdgeWidgetId() const { return edgeWidgetId_; }

public slots:
    void OnUpdate(Location::LocationStateIndicatorViewParams params);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    std::int32_t method_ = 0;
    bool gpsActive_ = false;
    GraphicsImagePrimitive* sourceImage_;
    GraphicsImagePrimitive* satelliteImage_;
    int edgeWidgetId_ = -1;
};

} // namespace Location
