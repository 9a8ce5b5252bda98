#include "ui/framework/ClassId.h"

#include "system/registry/Resolve.h"

#include <QGraphicsWidget>

namespace {

// The marks' value type reaches QVariant under the name the widgets' users read it by.
const int kClassIdType = qRegisterMetaType<IGraphicsActiveObject::ClassId>("IGraphicsActiveObject::ClassId");

} // namespace

void IGraphicsActiveObject::DeferredDelete(bool force)
{
    QGraphicsWidget* widget = GetWidget();
    if (!widget)
        return;
    bool isInt = false;
    const int factoryId = widget->property("GAOF::FactoryId").toInt(&isInt);
    if (!force && isInt && factoryId != 0) {
        if (const auto factory = System::ResolveById<IGraphicsActiveObjectFactory>(factoryId)) {
            factory->Release(this);
            return;
        }
    }
    widget->deleteLater();
}
