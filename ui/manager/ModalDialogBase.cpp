#include "ui/manager/ModalDialogBase.h"

#include "core/settings/Theme.h"
#include "ui/manager/ModalDialogFrame.h"

#include <QGraphicsScene>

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

ModalDialogBase::~ModalDialogBase()
{
    // The content widget is a Qt child of the dialog: take it out of the frame before the frame
    // and its items go.
    if (content_) {
        content_->setParentItem(nullptr);
        if (content_->scene())
            content_->scene()->removeItem(content_);
    }
    if (frame_) {
        if (frame_->scene())
            frame_->scene()->removeItem(frame_);
        delete frame_.data();
    }
}

System::UIString ModalDialogBase::GetButtonText(int button) const
{
    return button == LeftButton ? leftButtonText_ : rightButtonText_;
}

void ModalDialogBase::SetLeftButtonText(const System::UIString& text)
{
    leftButtonText_ = text;
    if (frame_)
        frame_->Refresh();
}

void ModalDialogBase::SetRightButtonText(const System::UIString& text)
{
    rightButtonText_ = text;
    if (frame_)
        frame_->Refresh();
}

QGraphicsWidget* ModalDialogBase::GetDialogWidget()
{
    if (!frame_) {
        content_ = GetWidget();
        frame_ = new ModalDialogFrame(this, content_);
    }
    return frame_;
}

void ModalDialogBase::Close()
{
    closed_ = true;
    emit SignalWantClose(this);
    if (frame_)
        frame_->NotifyClosed();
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
