#include "app/screens/SettingsFrame.h"

#include "system/build/BuildInfo.h"
#include "system/registry/Resolve.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/WidgetFactory.h"

#include <QMetaObject>

SettingsFrame::SettingsFrame()
    : ScreenFrame("SettingsFrame")
{
}

void SettingsFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("settings_frame");
}

System::UIString SettingsFrame::GetCaption()
{
    return System::UIString("SettingsFrame", "Settings");
}

System::AnimationSettings SettingsFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    if (!BuildInfo::IsEditionB())
        settings.searchPanel = 1;
    return settings;
}

ISettingsWidget* SettingsFrame::CreateWidget()
{
    return WFPrivate::WidgetFactoryInfo<ISettingsWidget, SettingsFrame>::Create(this);
}

QGraphicsWidget* SettingsFrame::GetWidget()
{
    if (!widget_)
        widget_ = CreateWidget();
    return widget_ ? widget_->GetGraphicsWidget() : nullptr;
}

void SettingsFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    GetWidget();
    if (widget_)
        widget_->Prepare();
}

void SettingsFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    if (InternalData* data = widget_ ? AppScreens::InternalDataOf<InternalData>(GetContext()) : nullptr)
        widget_->RestoreState(&data->value);
    QMetaObject::invokeMethod(this, "SlotUpdateStyle", Qt::QueuedConnection);
}

void SettingsFrame::OnHiding(const System::SwitchFrameContextPtr&)
{
    if (InternalData* data = widget_ ? AppScreens::InternalDataOf<InternalData>(GetContext()) : nullptr)
        widget_->SaveState(&data->value);
}

void SettingsFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    AppScreens::ReleaseWidget(widget_);
}

void SettingsFrame::SlotUpdateStyle()
{
    if (const auto manager = Resolve<System::IScreenManager>())
        manager->UpdateStyle(1);
}
