#include "ui/manager/HtmlDialogWidget.h"

#include "system/logging/Logger.h"
#include "system/registry/IMemoryManagment.h"
#include "system/registry/Resolve.h"
#include "system/services/IWebOpener.h"
#include "ui/framework/IInternalLinkOpener.h"
#include "ui/manager/HtmlDialog.h"
#include "ui/toolkit/panels/GraphicsLabels.h"

#include <QFile>

#include <algorithm>
#include <QMetaObject>

namespace {

constexpr int kParagraphsPerPortion = 5;
// The first portion is always added, later ones only while needed.
constexpr int kFirstPortionEnd = 4;
constexpr int kFreeAllMemoryLevel = 6;

} // namespace

bool LoadTextViaQFile(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QZ_LOG(2, "LoadTextViaQFile", QStringLiteral("Failed to open file for reading: \"%1\", error=%2")
                                          .arg(path)
                                          .arg(static_cast<int>(file.error())));
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    if (text.isEmpty()) {
        QZ_LOG(2, "LoadTextViaQFile", QStringLiteral("Empty text in file: \"%1\"").arg(path));
        return false;
    }
    return true;
}

HtmlDialogWidget::HtmlDialogWidget(HtmlDialog* ownerDialog)
    : GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop), ownerDialog_(ownerDialog)
{
    setObjectName(QStringLiteral("html_dialog_widget"));
    connect(this, &GraphicsScrollArea::offsetChanged, this, &HtmlDialogWidget::OnOffsetChanged);
}

HtmlDialogWidget::~HtmlDialogWidget() = default;

void HtmlDialogWidget::PostDisplayMore()
{
    QMetaObject::invokeMethod(this, "DisplayMoreParagraphs", Qt::QueuedConnection);
}

void HtmlDialogWidget::SetText(const System::UIString& text, bool split)
{
    Clear();
    paragraphs_.clear();
    nextParagraph_ = 0;
    if (!split) {
        paragraphs_ << text.toString();
        AddParagraphs(1);
        return;
    }
    if (auto memory = Resolve<System::IMemoryManagment>())
        memory->ForceFreeMemory(kFreeAllMemoryLevel);
    const QString whole = text.toString();
    if (richText_) {
        paragraphs_ = whole.split(QStringLiteral("<p>"), Qt::SkipEmptyParts, Qt::CaseSensitive);
        for (QString& part : paragraphs_)
            part.remove(QStringLiteral("</p>"), Qt::CaseSensitive);
    } else {
        paragraphs_ = whole.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
        for (QString& part : paragraphs_)
            part = part.trimmed();
    }
    PostDisplayMore();
}

bool HtmlDialogWidget::LoadFile(const QString& path, bool split)
{
    QString text;
    if (!LoadTextViaQFile(path, text))
        return false;
    SetText(System::UIString(text), split);
    return true;
}

void HtmlDialogWidget::SetAddingPaused(bool paused)
{
    if (paused == addingPaused_)
        return;
    addingPaused_ = paused;
    if (!paused)
        PostDisplayMore();
}

void HtmlDialogWidget::DisplayMoreParagraphs()
{
    if (nextParagraph_ >= paragraphs_.size() || addingPaused_)
        return;
    if (!NeedsMoreParagraphs() && nextParagraph_ > kFirstPortionEnd)
        return;
    AddParagraphs(kParagraphsPerPortion);
    PostDisplayMore();
}

void HtmlDialogWidget::OnOffsetChanged()
{
    if (NeedsMoreParagraphs())
        PostDisplayMore();
}

bool HtmlDialogWidget::NeedsMoreParagraphs() const
{
    return size().height() * 1.5 >= qreal(maximumOffset()) - offset();
}

void HtmlDialogWidget::AddParagraphs(int count)
{
    const bool links = bool(Resolve<System::IWebOpener>());
    const int end = std::min(nextParagraph_ + count, int(paragraphs_.size()));
    const QString name = QStringLiteral("html_label");
    for (; nextParagraph_ < end; ++nextParagraph_) {
        const QString& paragraph = paragraphs_.at(nextParagraph_);
        if (paragraph.isEmpty())
            continue;
        const System::UIString text(paragraph);
        QGraphicsVortWidget* label = nullptr;
        if (links && IsWebLink(paragraph)) {
            if (richText_) {
                auto* link = new GraphicsLinkLabelRichText(this, text, name);
                connect(link, &GraphicsLinkLabelRichText::SignalLinkActivated, this, &HtmlDialogWidget::OnLinkActivated);
                label = link;
            } else {
                auto* link = new GraphicsLinkLabelPlainText(this, text, name);
                connect(link, &GraphicsLinkLabelPlainText::SignalLinkActivated, this, &HtmlDialogWidget::OnLinkActivated);
                label = link;
            }
        } else if (richText_) {
            auto* rich = new GraphicsLabelRichText(this, text, name);
            if (links)
                connect(rich, &GraphicsLabelRichText::SignalLinkActivated, this, &HtmlDialogWidget::OnLinkActivated);
            label = rich;
        } else {
            label = new GraphicsLabelPlainText(this, text, name);
        }
        AddItem(label, 0);
    }
}

bool HtmlDialogWidget::IsWebLink(const QString& text)
{
    const bool scheme = text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://")) ||
                        text.startsWith(QLatin1String("ftp://"));
    return scheme && !text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\t'));
}

void HtmlDialogWidget::OnLinkActivated(const QString& link)
{
    const auto internal = Resolve<System::IInternalLinkOpener>();
    if (internal && internal->CanOpen(link)) {
        const auto runnable = internal->GetRunnableForInternalLink(link);
        if (!runnable)
            return;
        if (ownerDialog_)
            ownerDialog_->Close();
        runnable->Run();
        return;
    }
    if (const auto web = Resolve<System::IWebOpener>())
        web->OpenUrl(link);
}

void HtmlDialogWidget::updateGeometry()
{
    GraphicsListWidget::updateGeometry();
    PostDisplayMore();
}
