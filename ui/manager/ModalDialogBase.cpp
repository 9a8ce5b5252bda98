#include "ui/manager/ModalDialogBase.h"

#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

void ApplyDialogTheme(QObject* dialog)
{
    Core::Theme::ApplyStyle(dialog, nullptr, false);
}

ModalDialogBase::ModalDialogBase(const System::UIString& caption, const System::UIString& leftText,
                                 const System::UIString& rightText, bool closeOnLeft, bool closeOnRight)
    : caption_(caption)
    , leftButtonText_(leftText)
    , rightButtonText_(rightText)
    , closeOnLeft_(closeOnLeft)
    , closeOnRight_(closeOnRight)
{
    connect(this, &ModalDialogBase::SignalButtonClicked, this, &ModalDialogBase::OnBtnClicked);
}

System::UIString ModalDialogBase::GetButtonText(int button) const
{
    return button == LeftButton ? leftButtonText_ : rightButtonText_;
}

void ModalDialogBase::SetLeftButtonText(const System::UIString& text)
{
    leftButtonText_ = text;
    UpdateDialog(0xffff);
}

void ModalDialogBase::SetRightButtonText(const System::UIString& text)
{
    rightButtonText_ = text;
    UpdateDialog(0xffff);
}

void ModalDialogBase::UpdateDialog(int flags)
{
    if (const auto manager = Resolve<System::IScreenManager>())
        manager->UpdateModalDialog(this, flags);
}

void ModalDialogBase::Close()
{
    closed_ = true;
    emit SignalWantClose(this);
}

void ModalDialogBase::OnBtnClicked(System::IModalDialog*, System::IModalDialog::PanelButton button)
{
    if (button == LeftButton) {
        if (closeOnLeft_)
            Close();
        emit LeftBtn();
    } else {
        if (closeOnRight_)
            Close();
        emit RightBtn();
    }
    ButtonClicked(button);
}

System::UIString ModalDialogBase::OkText()
{
    return System::UIString("ModalDialogBase", "OK");
}

System::UIString ModalDialogBase::CancelText()
{
    return System::UIString("ModalDialogBase", "Cancel");
}

System::UIString ModalDialogBase::StopText()
{
    return System::UIString("ModalDialogBase", "Stop");
}

System::UIString ModalDialogBase::ApplyText()
{
    return System::UIString("ModalDialogBase", "Apply");
}

System::UIString ModalDialogBase::BackText()
{
    return System::UIString("ModalDialogBase", "Back");
}

System::UIString ModalDialogBase::NoText()
{
    return System::UIString(QString());
}
