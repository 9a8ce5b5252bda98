#pragma once

namespace WFPrivate {

// The creator of the widget of interface IWidget for frames of class Frame; null until an
// entry is registered at static initialisation, null again at exit.
template <class IWidget, class Frame>
struct WidgetFactoryInfo
{
    using Creator = IWidget* (*)(Frame*);
    static Creator& instance()
    {
        static Creator creator = nullptr;   // written at static initialisation and exit only
        return creator;
    }
    // The frame's widget from the registered creator; null without one.
    static IWidget* Create(Frame* frame)
    {
        Creator creator = instance();
        return creator ? creator(frame) : nullptr;
    }
};

// Registers the entry's creator while the object lives (define one static object per entry).
template <class Item>
struct class_initializer
{
    class_initializer() { Item::Info::instance() = &Item::Create; }
    ~class_initializer() { Item::Info::instance() = nullptr; }
};

} // namespace WFPrivate

// One widget-factory entry: widgets of class Widget, known by interface IWidget, for frames
// of class Frame. Create allocates the widget for the frame (null frame: null widget).
template <class IWidget, class Widget, class Frame>
struct WidgetFactoryItem
{
    using Info = WFPrivate::WidgetFactoryInfo<IWidget, Frame>;
    static IWidget* Create(Frame* frame)
    {
        if (!frame)
            return nullptr;
        return static_cast<IWidget*>(new Widget(frame));
    }
    static WFPrivate::class_initializer<WidgetFactoryItem> class_initializer;
};

template <class IWidget, class Widget, class Frame>
WFPrivate::class_initializer<WidgetFactoryItem<IWidget, Widget, Frame>>
    WidgetFactoryItem<IWidget, Widget, Frame>::class_initializer;

// Registers an entry at static initialisation (use once, in the widget's source file).
#define QZ_WIDGET_FACTORY_ITEM(IWidget, Widget, Frame) \
    template struct WidgetFactoryItem<IWidget, Widget, Frame>
