#include "directory/lists/FrameSupport.h"

#include "core/common/IDataFile.h"
#include "system/registry/Resolve.h"

#include <QGraphicsScene>

namespace Directory {

void ConnectDataFileClose(QObject* receiver, const char* slot)
{
    const boost::shared_ptr<Core::IDataFile> file = Resolve<Core::IDataFile>();
    auto* object = dynamic_cast<QObject*>(file.get());
    if (object != nullptr && object->metaObject()->indexOfSignal("SignalDataFileAboutToClose()") >= 0)
        QObject::connect(object, SIGNAL(SignalDataFileAboutToClose()), receiver, slot);
}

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
