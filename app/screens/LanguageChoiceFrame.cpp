#include "app/screens/LanguageChoiceFrame.h"

#include "app/screens/FrameSupport.h"
#include "core/settings/Theme.h"
#include "system/build/AppConstants.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <boost/make_shared.hpp>

namespace {

constexpr int kCentredWrapped = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

LanguageChoiceFrame::LanguageChoiceFrame()
    : ScreenFrame("LanguageChoiceFrame")
{
}

void LanguageChoiceFrame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<LanguageChoiceFrame>(this);
    System::ComponentPrivate::RegisterInterface<Mine::ISettingsMember>(this);
    System::RegisterComponentNames(this, "general_settings");
}

System::UIString LanguageChoiceFrame::GetCaption()
{
    return System::UIString("LanguageChoiceFrame", "Choose language");
}

QGraphicsWidget* LanguageChoiceFrame::GetWidget()
{
    if (!widget_) {
        widget_ = WFPrivate::WidgetFactoryInfo<ILanguageChoiceWidget, LanguageChoiceFrame>::Create(this);
        if (auto* object = widget_ ? dynamic_cast<QObject*>(widget_) : nullptr)
            connect(object, SIGNAL(SignalDone()), this, SLOT(SlotWidgetDone()));
    }
    return widget_ ? widget_->GetGraphicsWidget() : nullptr;
}

void LanguageChoiceFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    if (widget_)
        widget_->FillLanguages();
}

void LanguageChoiceFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    AppScreens::ReleaseWidget(widget_);
}

void LanguageChoiceFrame::SlotWidgetDone()
{
    if (const auto manager = Resolve<System::IScreenManager>())
        manager->ShowPreviousFrame(1);
}

boost::shared_ptr<Mine::ISettingsWidget> LanguageChoiceFrame::CreateSettingsWidget()
{
    return boost::make_shared<LanguageSettingsWidget>();
}

LanguageSettingsWidget::LanguageSettingsWidget(QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Vertical, parent)
{
    setSpacing(0);
    Core::Theme::ApplyWidgetStyle(this, false);
    if (!AppConstants::IsLanguageChoiceEnabled())
        return;
    AddItem(new GraphicsTextPrimitive(QStringLiteral("language_settings_text"),
                                      System::UIString("LanguageSettingsWidget", "Language Settings"), kCentredWrapped),
            StretchPreferred);
    auto* button = new GraphicsTextButtonPrimitive(
        System::UIString("LanguageSettingsWidget", "Select Shell Language"), kCentredWrapped);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(button, QStringLiteral("language_settings_button"));
    connect(button, &GraphicsButtonPrimitive::SignalClicked, this, &LanguageSettingsWidget::SlotSelectLanguage);
    AddItem(button, StretchPreferred);
}

void LanguageSettingsWidget::SlotSelectLanguage()
{
    const auto manager = Resolve<System::IScreenManager>();
    const auto frame = Resolve<LanguageChoiceFrame>();
    if (manager && frame)
        manager->ShowScreenFrame(frame, System::IFrameContextPtr(), 1, QVariant());
}
