#pragma once

#include "ui/framework/FrameContext.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

namespace AppScreens {

// A frame's record in its context: the widget's saved state, whatever its type.
class AnyFrameData : public System::IFrameInternalData
{
public:
    boost::any value;
};

// The record of type D in `context`, made there when the context has none; null without a
// context or when it holds another frame's record.
template <class D>
D* InternalDataOf(const System::IFrameContextPtr& context)
{
    if (!context)
        return nullptr;
    if (!context->internalData)
        context->internalData = boost::make_shared<D>();
    return dynamic_cast<D*>(context->internalData.get());
}

} // namespace AppScreens
