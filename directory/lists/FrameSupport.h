#pragma once

#include "ui/framework/FrameContext.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/framework/WidgetFactory.h"

#include <QGraphicsWidget>

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

namespace Statistics {
namespace KXBusinessStat {
class Context;
}
}

namespace Directory {

// Alignment of the screens' centred, word-wrapped texts.
constexpr int CentredWrappedText = 0x1084;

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

// The view-state hooks of a screen whose record D keeps `widgetState`: entering a context
// restores the saved state when the widget is loaded for the open city, else an empty one (the
// start of the list); leaving it saves the widget's state into the record.
template <class D, class W>
void RestoreScreenState(W* widget, const System::IFrameContextPtr& context, bool loaded)
{
    if (widget == nullptr)
        return;
    if (!loaded) {
        boost::any none;
        widget->RestoreState(none);
    } else if (D* data = FrameInternalData<D>(context)) {
        widget->RestoreState(data->widgetState);
    }
}

template <class D, class W>
void SaveScreenState(W* widget, const System::IFrameContextPtr& context)
{
    if (widget == nullptr)
        return;
    if (D* data = FrameInternalData<D>(context))
        widget->SaveState(data->widgetState);
}

// Connects the open city's close signal to `slot` (a SLOT() name) of `receiver`; nothing without
// a data-file component that has the signal.
void ConnectDataFileClose(QObject* receiver, const char* slot);

// Disposes of a screen's widget once its city closes: out of its scene and parent now, deleted
// through the event loop (the widget may be in the middle of an event).
void DisposeScreenWidget(QGraphicsWidget* widget);

// Pushes `context` on the business-statistics collector and, with `clearHash`, empties its hash
// text; nothing without a collector or context. The collector is looked up at each call.
void PushBusinessContext(const boost::shared_ptr<Statistics::KXBusinessStat::Context>& context, bool clearHash = true);
// Pops the collector's top context; nothing without a collector.
void PopBusinessContext();
// A copy of the collector's current context; a root-screen context when there is none. Null
// without a collector.
boost::shared_ptr<Statistics::KXBusinessStat::Context> CopyOfCurrentBusinessContext();

// Switches to `frame` with a new context holding `data`; nothing without the screen manager.
void ShowFrameWithData(System::ScreenFrame& frame, const boost::shared_ptr<System::IFrameInternalData>& data);

// A directory screen whose widget is filled once per open city: filled when it is next about to
// be shown after the city closed; its business-statistics context is pushed when a forward
// switch shows it and popped when a step back leaves it. GUI thread only.
class FilledOnceScreenFrame : public System::ScreenFrame
{
    Q_OBJECT

public:
    using ScreenFrame::ScreenFrame;

    void Initialize() override;
    bool IsLoaded() const { return loaded_; }

public slots:
    // The widget keeps what it shows until the screen is next shown.
    void OnDataFileChanged();

protected:
    virtual bool HasWidget() const = 0;
    virtual void FillWidget() = 0;
    virtual boost::shared_ptr<Statistics::KXBusinessStat::Context> MakeBusinessContext() = 0;

    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;

    bool loaded_ = false;
};

} // namespace Directory
