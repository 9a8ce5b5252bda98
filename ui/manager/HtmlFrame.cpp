#include "ui/manager/HtmlFrame.h"

#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <QFile>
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
    : ScreenFrame("HtmlFrame", QString())
    , caption_(QStringLiteral("HtmlFrame"))
{
}

void HtmlFrame::Register()
{
    RegisterComponent();
    RegisterNames("html_frame");
    System::ComponentPrivate::RegisterInterface<IHtmlFrame>(this);
}

void HtmlFrame::SetHtml(const QString& html)
{
    html_ = html;
    richText_ = true;
    ShowContent();
}

void HtmlFrame::ShowHtmlFile(const System::UIString& caption, const QString& path, bool, bool richText, bool modal)
{
    QString text;
    LoadTextViaQFile(path, text);
    caption_ = caption;
    html_ = text;
    richText_ = richText;
    ShowContent();

    const auto self = System::ResolveById<System::IScreenFrame>(GetId());
    const auto screens = Resolve<System::IScreenManager>();
    if (!self || !screens)
        return;
    const System::IFrameContextPtr context = System::MakeFrameContext();
    if (modal)
        context->values["__open_modally"] = true;
    screens->ShowScreenFrame(self, context, 1, QVariant());
}

void HtmlFrame::ShowContent()
{
    if (captionLabel_)
        captionLabel_->setText(caption_.toString());
    if (!browser_)
        return;
    if (richText_)
        browser_->setHtml(html_);
    else
        browser_->setPlainText(html_);
}

QWidget* HtmlFrame::CreateWidget()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    captionLabel_ = new QLabel(page);
    captionLabel_->setObjectName(QStringLiteral("title"));
    captionLabel_->setAlignment(Qt::AlignCenter);
    layout->addWidget(captionLabel_);
    browser_ = new QTextBrowser(page);
    browser_->setOpenLinks(false);
    layout->addWidget(browser_, 1);
    ShowContent();
    return page;
}
