#include "ui/framework/FrameContext.h"

namespace System {

boost::shared_ptr<IFrameContext> IFrameContext::MakeSwitchContext(const boost::shared_ptr<IFrameContext>& local) const
{
    auto context = boost::make_shared<IFrameContext>();
    context->values = values;
    context->internalData = internalData;
    context->globalData = globalData;
    if (local)
        context->localData = local->localData;
    for (const auto& entry : localData)
        context->localData[entry.first] = entry.second;
    return context;
}

IFrameContextPtr MakeFrameContext()
{
    return boost::make_shared<IFrameContext>();
}

} // namespace System
