#include "ui/framework/HtmlFrame.h"

#include <QTextBrowser>
#include <QVBoxLayout>

HtmlFrame::HtmlFrame()
    : ScreenFrame("HtmlFrame", QString())
{
}

void HtmlFrame::Register()
{
    RegisterComponent();
    RegisterNames("html_frame");
}

void HtmlFrame::SetHtml(const QString& html)
{
    html_ = html;
    if (browser_)
        browser_->setHtml(html_);
}

QWidget* HtmlFrame::CreateWidget()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    browser_ = new QTextBrowser(page);
    browser_->setOpenLinks(false);
    browser_->setHtml(html_);
    layout->addWidget(browser_);
    return page;
}
