#include "directory/lists/FrameSupport.h"

#include "core/common/IDataFile.h"
#include "statistics/KXBusinessStat.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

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

void ShowFrameWithData(System::ScreenFrame& frame, const boost::shared_ptr<System::IFrameInternalData>& data)
{
    const System::IFrameContextPtr context = System::MakeFrameContext();
    context->internalData = data;
    const System::IScreenFramePtr self = System::ResolveById<System::IScreenFrame>(frame.GetId());
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (self && screens)
        screens->ShowScreenFrame(self, context, 1, QVariant());
}

void FilledOnceScreenFrame::Initialize()
{
    ConnectDataFileClose(this, SLOT(OnDataFileChanged()));
}

void FilledOnceScreenFrame::OnDataFileChanged()
{
    if (HasWidget())
        loaded_ = false;
}

void FilledOnceScreenFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    if (!loaded_ && HasWidget()) {
        FillWidget();
        loaded_ = true;
    }
    if (!IsActive())
        PushBusinessContext(MakeBusinessContext());
}

void FilledOnceScreenFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    if (IsActive())
        PopBusinessContext();
}

} // namespace Directory
