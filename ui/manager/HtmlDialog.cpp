#include "ui/widgets/GraphicsProxyPage.h"
#include "ui/manager/HtmlDialog.h"

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QFile>
#include <QTextBrowser>
#include <QTimer>

namespace {

constexpr int kParagraphsPerTurn = 20;

} // namespace

HtmlDialog::HtmlDialog(const System::UIString& caption, bool, const System::UIString& rightText,
                       const System::UIString& leftText)
    : ModalDialogBase(caption, leftText, rightText, true, true)
    , page_(new GraphicsProxyPage)
{
    setObjectName(QStringLiteral("HtmlDialog"));
    body_ = new QTextBrowser;
    body_->setOpenLinks(false);
    page_->setWidget(body_);
    page_->setParent(this);
    ApplyDialogTheme(this);
}

HtmlDialog::~HtmlDialog() = default;

QGraphicsWidget* HtmlDialog::GetWidget()
{
    return page_.data();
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
