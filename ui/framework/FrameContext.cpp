#include "ui/framework/FrameContext.h"

#include <QObject>

namespace System {

IFrameContextPtr IFrameContext::CloneWithGlobalData(const IFrameContextPtr& current) const
{
    auto context = boost::make_shared<IFrameContext>();
    context->parameters = parameters;
    context->internalData = internalData;
    context->localData = localData;
    if (current)
        context->globalData = current->globalData;
    context->globalData.Merge(globalData);
    return context;
}

IFrameContextPtr MakeFrameContext()
{
    return boost::make_shared<IFrameContext>();
}

SwitchFrameContext::~SwitchFrameContext()
{
    delete animationGroup.data();
}

namespace {

const int g_switch_record_type = qRegisterMetaType<SwitchFrameContextPtr>("System::SwitchFrameContextPtr");

} // namespace

} // namespace System
