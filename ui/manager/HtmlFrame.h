#pragma once

#include "core/common/IHtmlFrame.h"
#include "system/strings/UIString.h"
#include "ui/framework/ScreenFrame.h"

class QLabel;
class QTextBrowser;

// Reads the file at `path` as UTF-8 into `text`. A file that cannot be opened or is empty is
// logged as a warning under "LoadTextViaQFile" and answers false (`text` is left unchanged
// when the file cannot be opened).
bool LoadTextViaQFile(const QString& path, QString& text);

// The screen that shows a page of text (component name "HtmlFrame", published as "html_frame"
// and as IHtmlFrame). GUI thread only.
class HtmlFrame : public System::ScreenFrame, public IHtmlFrame
{
    Q_OBJECT
    Q_INTERFACES(IHtmlFrame)
public:
    HtmlFrame();

    void Register() override;
    // Replaces the page's rich text (shown once the frame's widget exists).
    void SetHtml(const QString& html);
    QString Html() const { return html_; }
    const System::UIString& Caption() const { return caption_; }

    // Reads the file and switches the screen manager to this frame under `caption`; rich text
    // is shown as HTML, other text as plain lines. `modal` marks the switch's context with
    // "__open_modally". Nothing is shown without a screen manager.
    void ShowHtmlFile(const System::UIString& caption, const QString& path, bool splitIntoParagraphs, bool richText,
                      bool modal) override;

protected:
    QWidget* CreateWidget() override;

private:
    void ShowContent();

    System::UIString caption_;
    QString html_;
    bool richText_ = true;
    QLabel* captionLabel_ = nullptr;    // owned by the frame's widget
    QTextBrowser* browser_ = nullptr;   // owned by the frame's widget
};
