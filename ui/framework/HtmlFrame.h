#pragma once

#include "ui/framework/ScreenFrame.h"

class QTextBrowser;

// The screen that shows a rich-text page (component name "html_frame"). GUI thread only.
class HtmlFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    HtmlFrame();

    void Register() override;
    // Replaces the page's rich text (shown once the frame's widget exists).
    void SetHtml(const QString& html);
    QString Html() const { return html_; }

protected:
    QWidget* CreateWidget() override;

private:
    QString html_;
    QTextBrowser* browser_ = nullptr;   // owned by the frame's widget
};
