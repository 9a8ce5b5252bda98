#pragma once

#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/FrameContext.h"
#include "ui/framework/WidgetFactory.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

class QGraphicsWidget;

// What the application's frames share: their record in the frame context, and making and
// releasing their widget through the widget factory. GUI thread only.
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

// The frame's widget of interface I, made by the creator registered for (I, F) on first use;
// null without a creator.
template <class I, class F>
QGraphicsWidget* FactoryWidget(I*& widget, F* frame)
{
    if (!widget)
        widget = WFPrivate::WidgetFactoryInfo<I, F>::Create(frame);
    return widget ? widget->GetGraphicsWidget() : nullptr;
}

// Disposes of the frame's widget (a deferred deleter deletes itself later, another item leaves
// its scene and is deleted through the event loop) and forgets it; nothing without one.
template <class I>
void ReleaseWidget(I*& widget)
{
    if (!widget)
        return;
    System::DisposeGraphicsItem(widget->GetGraphicsWidget());
    widget = nullptr;
}

} // namespace AppScreens
