#pragma once

#include <QSize>
#include <Qt>

class QGraphicsWidget;

namespace Cartography {

class EdgeWidgetsContainer;

// The registry of the widgets that float over the map along its four edges (0 top, 1 bottom,
// 2 left, 3 right; any other number is the left edge). Found through the component registry.
// GUI thread.
class ICartoEdgeWidgets
{
public:
    virtual ~ICartoEdgeWidgets() = default;
    // Takes the widget (a QGraphicsVortWidget) into the edge's group of the alignment, ordered
    // by descending priority; its id, or -1 when it was not taken (no widget, no registry).
    virtual int AddWidget(QGraphicsWidget* widget, int edge, Qt::Alignment alignment, int priority) = 0;
    // Releases the widget; an unknown id only logs a warning.
    virtual void DeleteWidget(int id) = 0;
    virtual void SetEdgeVisible(int edge, bool visible) = 0;
    // (0, 0) for a hidden edge; (-1, -1) without a registry.
    virtual QSize GetEdgeSize(int edge) = 0;
    virtual void RelayoutWidget(int id) = 0;
};

// How the map widget attaches the edges to itself.
class ICartoEdgesManager
{
public:
    virtual ~ICartoEdgesManager() = default;
    // The container, now a child of the host (a second host takes it over, with an error
    // logged); null without a container.
    virtual EdgeWidgetsContainer* Register(QGraphicsWidget* host) = 0;
    // Detaches the container when the host holds it; nothing otherwise.
    virtual void Unregister(QGraphicsWidget* host) = 0;
};

} // namespace Cartography
