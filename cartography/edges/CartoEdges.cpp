#include "cartography/edges/CartoEdges.h"

#include "cartography/edges/EdgeWidgetsContainer.h"

#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/framework/DeferredDeleter.h"

#include <QGraphicsScene>

namespace Cartography {

CartoEdges::CartoEdges() : QZComponentBase("CartoEdges") {}

CartoEdges::~CartoEdges() = default;

void CartoEdges::Initialize()
{
    if (!container_)
        container_.reset(new EdgeWidgetsContainer, [](EdgeWidgetsContainer* c) { System::DisposeGraphicsItem(c); });
}

void CartoEdges::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ICartoEdgeWidgets>(this);
    System::ComponentPrivate::RegisterInterface<ICartoEdgesManager>(this);
    System::ComponentPrivate::RegisterInterface<ICartoEdges>(this);
}

int CartoEdges::AddWidget(QGraphicsWidget* widget, int edge, Qt::Alignment alignment, int priority)
{
    return container_ ? container_->AddWidget(widget, edge, alignment, priority) : -1;
}

void CartoEdges::DeleteWidget(int id)
{
    if (container_)
        container_->DeleteWidget(id);
}

void CartoEdges::SetEdgeVisible(int edge, bool visible)
{
    if (container_)
        container_->SetEdgeVisible(edge, visible);
}

QSize CartoEdges::GetEdgeSize(int edge)
{
    return container_ ? container_->GetEdgeSize(edge) : QSize(-1, -1);
}

void CartoEdges::RelayoutWidget(int id)
{
    if (container_)
        container_->RelayoutWidget(id);
}

std::pair<int, int> CartoEdges::GetEdgeExtent(int edge)
{
    const QSize size = GetEdgeSize(edge);
    const bool across = edge == 0 || edge == 1;
    return {edge, std::max(0, across ? size.height() : size.width())};
}

EdgeWidgetsContainer* CartoEdges::Register(QGraphicsWidget* host)
{
    if (!container_)
        return nullptr;
    if (container_->parentItem())
        QZ_LOG(1, "Register", QStringLiteral("Second registration"));
    container_->setParentItem(host);
    return container_.get();
}

void CartoEdges::Unregister(QGraphicsWidget* host)
{
    if (!container_ || container_->parentItem() != host)
        return;
    container_->setParentItem(nullptr);
    if (container_->scene())
        container_->scene()->removeItem(container_.get());
}

} // namespace Cartography
