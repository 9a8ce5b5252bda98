#pragma once

#include "ui/widgets/GraphicsProxyPage.h"
#include "core/common/IHtmlFrame.h"
#include "system/strings/UIString.h"
#include "ui/framework/ScreenFrame.h"

#include <QPointer>

class GraphicsProxyPage;
class QLabel;
class QTextBrowser;

// Reads the file at `path` as UTF-8 into `text`. A file that cannot be opened or is empty is
// logged as a warning under "LoadTextViaQFile" and answers false (`text` is left unchanged
// when the file cannot be opened).
bool LoadTextViaQFile(const QString& path, QString& text);

// The screen that shows a long text (component name "HtmlFrame", reached through IHtmlFrame);
// it opens itself. GUI thread only.
class HtmlFrame : public System::ScreenFrame, public IHtmlFrame
{
    Q_OBJECT
    Q_INTERFACES(IHtmlFrame)
public:
    HtmlFrame();
    ~HtmlFrame() override;

    void Register() override;
    System::UIString GetCaption() override { return caption_; }
    QGraphicsWidget* GetWidget() override;
    System::AnimationSettings GetAnimationSettings() override;

    QString Text() const { return text_; }

    void ShowFile(const System::UIString& caption, const QString& path, bool splitIntoParagraphs, bool richText,
                  bool modally) override;
    void ShowText(const System::UIString& caption, const System::UIString& text, bool splitIntoParagraphs,
                  bool richText, bool modally) override;

private:
    void Open(const System::UIString& caption, const QString& text, bool richText, bool modally);
    void ShowContent();

    System::UIString caption_;
    QString text_;
    bool richText_ = true;
    QPointer<GraphicsProxyPage> widget_;
    QLabel* captionLabel_ = nullptr;    // owned by the frame's widget
    QTextBrowser* browser_ = nullptr;   // owned by the frame's widget
};
