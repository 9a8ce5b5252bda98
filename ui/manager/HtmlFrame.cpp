#include "ui/widgets/GraphicsProxyPage.h"
#include "ui/manager/HtmlFrame.h"

#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <QFile>
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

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

HtmlFrame::HtmlFrame()
    : ScreenFrame("HtmlFrame")
    , caption_(QStringLiteral("HtmlFrame"))
{
}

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

void HtmlFrame::ShowFile(const System::UIString& caption, const QString& path, bool, bool richText, bool modally)
{
    QString text;
    LoadTextViaQFile(path, text);
    Open(caption, text, richText, modally);
}

void HtmlFrame::ShowText(const System::UIString& caption, const System::UIString& text, bool, bool richText,
                         bool modally)
{
    Open(caption, text.toString(), richText, modally);
}

void HtmlFrame::Open(const System::UIString& caption, const QString& text, bool richText, bool modally)
{
    caption_ = caption;
    text_ = text;
    richText_ = richText;
    ShowContent();
    const auto self = GetId() ? System::ResolveById<System::IScreenFrame>(GetId()) : System::IScreenFramePtr();
    const auto screens = Resolve<System::IScreenManager>();
    if (!self || !screens)
        return;
    const System::IFrameContextPtr context = System::MakeFrameContext();
    if (modally)
        context->parameters["__open_modally"] = true;
    screens->ShowScreenFrame(self, context, 1, QVariant());
}

void HtmlFrame::ShowContent()
{
    if (captionLabel_)
        captionLabel_->setText(caption_.toString());
    if (!browser_)
        return;
    if (richText_)
        browser_->setHtml(text_);
    else
        browser_->setPlainText(text_);
}

QGraphicsWidget* HtmlFrame::GetWidget()
{
    if (widget_)
        return widget_.data();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("HtmlFrame"));
    auto* layout = new QVBoxLayout(page);
    captionLabel_ = new QLabel(page);
    captionLabel_->setObjectName(QStringLiteral("title"));
    captionLabel_->setAlignment(Qt::AlignCenter);
    layout->addWidget(captionLabel_);
    browser_ = new QTextBrowser(page);
    browser_->setOpenLinks(false);
    layout->addWidget(browser_, 1);
    widget_ = new GraphicsProxyPage;
    widget_->setWidget(page);
    ShowContent();
    return widget_.data();
}
