#include "ui/toolkit/primitives/ContainerItems.h"

#include "ui/framework/ClassId.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QGraphicsScene>

namespace ContainerItems {

int Adopt(QGraphicsVortWidget* container, QGraphicsVortWidget* item, int index, int count)
{
    item->setParent(container);
    item->setParentItem(container);
    return index < 0 || index > count ? count : index;
}

void HandBackIfReusable(QGraphicsVortWidget* item)
{
    auto* reusable = dynamic_cast<System::DeferredDeleter*>(item);
    if (!reusable || !dynamic_cast<IGraphicsActiveObject*>(item))
        return;
    if (item->scene())
        item->scene()->removeItem(item);
    item->setParentItem(nullptr);
    item->setParent(nullptr);
    reusable->DeferredDelete(false);
}

} // namespace ContainerItems
