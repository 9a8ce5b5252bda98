#include "ui/manager/HtmlFrame.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/IScreenManager.h"

HtmlFrame::HtmlFrame() : ScreenFrame("HtmlFrame"), caption_(QStringLiteral("HtmlFrame")) {}

HtmlFrame::~HtmlFrame()
{
    delete widget_.data();
}

void HtmlFrame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<IHtmlFrame>(this);
}

System::AnimationSettings HtmlFrame::GetAnimationSettings()
{
    System::AnimationSettings settings = ScreenFrame::GetAnimationSettings();
    settings.keepContextPanel = 1;
    return settings;
}

HtmlDialogWidget* HtmlFrame::EnsureWidget()
{
    if (!widget_)
        widget_ = new HtmlDialogWidget(nullptr);
    return widget_.data();
}

QGraphicsWidget* HtmlFrame::GetWidget()
{
    return EnsureWidget();
}

void HtmlFrame::OnKeyPress(QKeyEvent* event)
{
    if (!EnsureWidget()->ProcessKeyEvent(event))
        ScreenFrame::OnKeyPress(event);
}

void HtmlFrame::SetText(const System::UIString& text, bool split)
{
    EnsureWidget()->SetText(text, split);
}

bool HtmlFrame::LoadFile(const QString& path, bool split)
{
    return EnsureWidget()->LoadFile(path, split);
}

void HtmlFrame::ShowFile(const System::UIString& caption, const QString& path, bool splitIntoParagraphs, bool richText,
                         bool modally)
{
    HtmlFrameInternalData data;
    data.caption = caption;
    data.path = path;
    data.source = 0;
    data.splitIntoParagraphs = splitIntoParagraphs;
    data.richText = richText;
    Open(data, modally);
}

void HtmlFrame::ShowText(const System::UIString& caption, const System::UIString& text, bool splitIntoParagraphs,
                         bool richText, bool modally)
{
    HtmlFrameInternalData data;
    data.caption = caption;
    data.text = text;
    data.source = 1;
    data.splitIntoParagraphs = splitIntoParagraphs;
    data.richText = richText;
    Open(data, modally);
}

void HtmlFrame::Open(const HtmlFrameInternalData& data, bool modally)
{
    const auto context = boost::make_shared<System::IFrameContext>(data);
    if (modally)
        context->parameters["__open_modally"] = true;
    const auto self = GetId() ? System::ResolveById<System::IScreenFrame>(GetId()) : System::IScreenFramePtr();
    const auto screens = Resolve<System::IScreenManager>();
    if (self && screens)
        screens->ShowScreenFrame(self, context, 1, QVariant());
}

boost::shared_ptr<HtmlFrameInternalData> HtmlFrame::GetHtmlData(const System::IFrameContextPtr& context)
{
    if (!context)
        return boost::make_shared<HtmlFrameInternalData>();
    if (auto data = boost::dynamic_pointer_cast<HtmlFrameInternalData>(context->internalData))
        return data;
    if (!context->internalData)
        context->internalData = boost::make_shared<HtmlFrameInternalData>();
    return boost::dynamic_pointer_cast<HtmlFrameInternalData>(context->internalData);
}

void HtmlFrame::OnContextSet()
{
    if (const auto data = GetHtmlData(GetContext()))
        caption_ = data->caption;
}

void HtmlFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    const auto data = GetHtmlData(GetContext());
    if (!data)
        return;
    HtmlDialogWidget* widget = EnsureWidget();
    widget->SetRichText(data->richText);
    if (data->source == 1)
        widget->SetText(data->text, data->splitIntoParagraphs);
    else
        widget->LoadFile(data->path, data->splitIntoParagraphs);
}

void HtmlFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    HtmlDialogWidget* widget = widget_.data();
    widget_.clear();
    System::DisposeGraphicsItem(widget);
}
