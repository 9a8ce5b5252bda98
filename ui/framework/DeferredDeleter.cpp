#include "ui/framework/DeferredDeleter.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>

namespace System {

void DisposeGraphicsItem(QGraphicsItem* item, bool force)
{
    if (!item)
        return;
    if (auto* deferred = dynamic_cast<DeferredDeleter*>(item); deferred && !force) {
        deferred->DeferredDelete(false);
        return;
    }
    if (item->scene())
        item->scene()->removeItem(item);
    if (auto* widget = dynamic_cast<QGraphicsWidget*>(item)) {
        widget->setParentItem(nullptr);
        widget->deleteLater();
    } else {
        delete item;
    }
}

} // namespace System
