#include "ui/framework/GlassDlg.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

GlassDlg::GlassDlg(const System::UIString& caption, const System::UIString& text, const QString& animation,
                   const QString& secondName, const System::UIString& leftText, const System::UIString& rightText,
                   int leftCloses, int rightCloses)
    : ModalDialogBase(leftText, rightText, leftCloses != 0, rightCloses != 0),
      caption_(new QLabel(caption.toString(), Frame())),
      text_(new QLabel(text.toString(), Frame())),
      animationLabel_(new QLabel(Frame()))
{
    setObjectName(QStringLiteral("GlassDlg"));
    setOpacity(0.9);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setAlignment(Qt::AlignCenter);
    text_->setObjectName(QStringLiteral("text"));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    animationLabel_->setObjectName(secondName.isEmpty() ? QStringLiteral("animation") : secondName);
    animationLabel_->setAlignment(Qt::AlignCenter);
    Content()->addWidget(caption_);
    Content()->addWidget(text_, 1);
    Content()->addWidget(animationLabel_);
    OnChangeAnimation(animation);
}

QString GlassDlg::Caption() const
{
    return caption_->text();
}

QString GlassDlg::Text() const
{
    return text_->text();
}

void GlassDlg::OnTextChange(System::UIString text)
{
    text_->setText(text.toString());
}

void GlassDlg::OnChangeAnimation(QString name)
{
    animation_ = name;
    // The loading animation is a running ellipsis; other names show nothing here.
    animationLabel_->setText(name == LoadingAnimation() ? QStringLiteral("...") : QString());
    animationLabel_->setVisible(!name.isEmpty());
}
