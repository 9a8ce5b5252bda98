#include "ui/framework/ModalDialogBase.h"

#include "ui/framework/DialogButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ModalDialogBase::ModalDialogBase(const System::UIString& leftText, const System::UIString& rightText,
                                 bool leftCloses, bool rightCloses)
    : frame_(new QFrame), content_(new QVBoxLayout), row_(new QHBoxLayout), leftCloses_(leftCloses),
      rightCloses_(rightCloses)
{
    frame_->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame_);
    layout->addLayout(content_, 1);
    layout->addLayout(row_);
    left_ = System::MakeDialogButton(leftText, frame_, row_);
    if (left_) {
        left_->setObjectName(QStringLiteral("left"));
        connect(left_, &QPushButton::clicked, this, &ModalDialogBase::OnLeft);
    }
    SetRightButtonText(rightText);
    setWidget(frame_);
}

System::UIString ModalDialogBase::CancelText()
{
    return System::UIString("ModalDialogBase", "Cancel");
}

System::UIString ModalDialogBase::OkText()
{
    return System::UIString("ModalDialogBase", "OK");
}

void ModalDialogBase::SetRightButtonText(const System::UIString& text)
{
    if (right_) {
        right_->setText(text.toString());
        return;
    }
    right_ = System::MakeDialogButton(text, frame_, row_);
    if (!right_)
        return;
    right_->setObjectName(QStringLiteral("right"));
    connect(right_, &QPushButton::clicked, this, &ModalDialogBase::OnRight);
}

void ModalDialogBase::Close()
{
    if (closed_)
        return;
    closed_ = true;
    emit SignalDialogClosed();
}

void ModalDialogBase::OnLeft()
{
    if (leftCloses_)
        Close();
    emit LeftBtn();
}

void ModalDialogBase::OnRight()
{
    if (rightCloses_)
        Close();
    emit RightBtn();
}
