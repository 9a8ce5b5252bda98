#include "directory/lists/FrameSupport.h"

#include "core/common/IDataFile.h"
#include "statistics/KXBusinessStat.h"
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

void PushBusinessContext(const boost::shared_ptr<Statistics::KXBusinessStat::Context>& context, bool clearHash)
{
    const auto collector = Resolve<Statistics::KXBusinessStat::IBusinessStatCollector>();
    if (!collector || !context)
        return;
    collector->PushContext(context);
    if (clearHash)
        collector->ClearContextHash();
}

void PopBusinessContext()
{
    if (const auto collector = Resolve<Statistics::KXBusinessStat::IBusinessStatCollector>())
        collector->PopContext();
}

boost::shared_ptr<Statistics::KXBusinessStat::Context> CopyOfCurrentBusinessContext()
{
    using namespace Statistics::KXBusinessStat;
    const auto collector = Resolve<IBusinessStatCollector>();
    if (!collector)
        return {};
    const boost::shared_ptr<Context> current = collector->CurrentContext();
    if (current)
        return boost::make_shared<Context>(*current);
    return boost::make_shared<MetaRubricContext>();
}

} // namespace Directory
