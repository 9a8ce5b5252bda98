#include "ui/manager/HtmlDialog.h"

#include "ui/manager/DialogButton.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kParagraphsPerTurn = 20;

} // namespace

HtmlDialog::HtmlDialog(const System::UIString& caption, int, const System::UIString& rightText,
                       const System::UIString& leftText)
{
    setObjectName(QStringLiteral("HtmlDialog"));
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    caption_ = new QLabel(caption.toString(), frame);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption_);
    body_ = new QTextBrowser(frame);
    body_->setOpenLinks(false);
    layout->addWidget(body_, 1);
    auto* row = new QHBoxLayout;
    left_ = System::MakeDialogButton(leftText, frame, row);
    right_ = System::MakeDialogButton(rightText, frame, row);
    layout->addLayout(row);
    if (left_) {
        left_->setObjectName(QStringLiteral("left"));
        connect(left_, &QPushButton::clicked, this, &HtmlDialog::OnLeft);
    }
    if (right_) {
        right_->setObjectName(QStringLiteral("right"));
        connect(right_, &QPushButton::clicked, this, &HtmlDialog::OnRight);
    }
    setWidget(frame);
}

QString HtmlDialog::Caption() const
{
    return caption_->text();
}

bool HtmlDialog::SetContentFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    SetParagraphs(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')));
    return true;
}

void HtmlDialog::SetParagraphs(const QStringList& paragraphs)
{
    paragraphs_ = paragraphs;
    shown_ = 0;
    body_->clear();
    QTimer::singleShot(0, this, &HtmlDialog::AddMoreParagraphs);
}

void HtmlDialog::AddMoreParagraphs()
{
    const int end = std::min<int>(paragraphs_.size(), shown_ + kParagraphsPerTurn);
    for (; shown_ < end; ++shown_)
        body_->append(paragraphs_.at(shown_));
    if (shown_ < paragraphs_.size())
        QTimer::singleShot(0, this, &HtmlDialog::AddMoreParagraphs);
    else
        body_->moveCursor(QTextCursor::Start);
}

void HtmlDialog::OnLeft()
{
    if (closed_)
        return;
    closed_ = true;
    emit LeftBtn();
    emit SignalDialogClosed();
}

void HtmlDialog::OnRight()
{
    if (closed_)
        return;
    closed_ = true;
    emit RightBtn();
    emit SignalDialogClosed();
}
