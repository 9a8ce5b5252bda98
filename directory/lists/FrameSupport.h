#pragma once

#include "ui/framework/FrameContext.h"
#include "ui/framework/WidgetFactory.h"

#include <QGraphicsWidget>

#include <boost/make_shared.hpp>

namespace Directory {

// The screen's record D in `context`, a default one stored first when the context holds none;
// null without a context or when it holds another screen's record.
template <class D>
D* FrameInternalData(const System::IFrameContextPtr& context)
{
    if (!context)
        return nullptr;
    if (!context->internalData)
        context->internalData = boost::make_shared<D>();
    return dynamic_cast<D*>(context->internalData.get());
}

// The screen's widget, made through its widget-factory entry on first use; null while no entry
// makes one.
template <class IWidget, class Frame>
IWidget* EnsureScreenWidget(IWidget*& widget, Frame* frame)
{
    if (widget == nullptr)
        widget = WFPrivate::WidgetFactoryInfo<IWidget, Frame>::Create(frame);
    return widget;
}

// Connects the open city's close signal to `slot` (a SLOT() name) of `receiver`; nothing without
// a data-file component that has the signal.
void ConnectDataFileClose(QObject* receiver, const char* slot);

// Disposes of a screen's widget once its city closes: out of its scene and parent now, deleted
// through the event loop (the widget may be in the middle of an event).
void DisposeScreenWidget(QGraphicsWidget* widget);

} // namespace Directory
