#pragma once

#include "cartography/edges/ICartoEdgeWidgets.h"
#include "core/common/ICartoEdges.h"
#include "system/registry/QZComponentBase.h"

#include <boost/shared_ptr.hpp>

namespace Cartography {

// The component "CartoEdges": the registry of the map's edge widgets over one container, made
// when the component is first looked up. Before that it adds nothing and reports (-1, -1).
// GUI thread.
class CartoEdges : public System::QZComponentBase,
                   public ICartoEdgeWidgets,
                   public ICartoEdgesManager,
                   public ICartoEdges
{
    Q_OBJECT
public:
    CartoEdges();
    ~CartoEdges() override;

    void Initialize() override;
    void Register() override;

    int AddWidget(QGraphicsWidget* widget, int edge, Qt::Alignment alignment, int priority) override;
    void DeleteWidget(int id) override;
    void SetEdgeVisible(int edge, bool visible) override;
    QSize GetEdgeSize(int edge) override;
    void RelayoutWidget(int id) override;

    EdgeWidgetsContainer* Register(QGraphicsWidget* host) override;
    void Unregister(QGraphicsWidget* host) override;

    // The edge and how far its bar reaches into the screen (its thickness).
    std::pair<int, int> GetEdgeExtent(int edge) override;

private:
    boost::shared_ptr<EdgeWidgetsContainer> container_;
};

} // namespace Cartography
