#include "directory/lists/FrameSupport.h"

#include <QGraphicsScene>

namespace Directory {

void DisposeScreenWidget(QGraphicsWidget* widget)
{
    if (widget == nullptr)
        return;
    if (widget->scene() != nullptr)
        widget->scene()->removeItem(widget);
    widget->setParentItem(nullptr);
    widget->deleteLater();
}

} // namespace Directory
