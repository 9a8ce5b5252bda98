#include "ui/widgets/GraphicsObjectListPagedWidget.h"

#include "system/objects/ASyncLoader.h"

GraphicsObjectListPagedWidget::GraphicsObjectListPagedWidget(QGraphicsItem* parent)
    : GraphicsListPagedWidget(parent)
{
}

void GraphicsObjectListPagedWidget::SetLoader(System::ASyncLoader* loader)
{
    GraphicsListPagedWidget::SetLoader(loader);
    if (!loader)
        return;
    connect(loader, SIGNAL(SignalNewObject(System::IActiveObjectPtr)), this,
            SLOT(OnNewObject(System::IActiveObjectPtr)), Qt::UniqueConnection);
    connect(loader, SIGNAL(SignalEOL()), this, SLOT(OnEOL()), Qt::UniqueConnection);
}

void GraphicsObjectListPagedWidget::OnNewObject(System::IActiveObjectPtr) {}

void GraphicsObjectListPagedWidget::OnEOL()
{
    bulk_insertion_ = false;
    RemoveMoreItemsButton();
    RemoveLoadingItem();
}
