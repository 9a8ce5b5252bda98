#pragma once

#include "core/common/IHtmlFrame.h"
#include "system/strings/UIString.h"
#include "ui/framework/FrameContext.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/manager/HtmlDialogWidget.h"

#include <QPointer>

// What the HTML frame shows, carried by the frame context of the switch to it. `source` 0 reads
// the file at `path`, 1 shows `text`.
class HtmlFrameInternalData : public System::IFrameInternalData
{
public:
    System::UIString caption = System::UIString(QStringLiteral("HtmlFrame"));
    System::UIString text;
    QString path;
    int source = 0;
    bool splitIntoParagraphs = true;
    bool richText = true;
};

// The screen that shows a long text (component name "HtmlFrame", reached through IHtmlFrame);
// it opens itself. Its widget lives while the frame is shown; each show reads the text again,
// after the switch animation. GUI thread only.
class HtmlFrame : public System::ScreenFrame, public IHtmlFrame
{
    Q_OBJECT
    Q_INTERFACES(IHtmlFrame)
public:
    HtmlFrame();
    ~HtmlFrame() override;

    void Initialize() override {}
    void Register() override;
    System::UIString GetCaption() override { return caption_; }
    QGraphicsWidget* GetWidget() override;
    void OnKeyPress(QKeyEvent* event) override;
    System::AnimationSettings GetAnimationSettings() override;

    // The widget's SetText and LoadFile (the widget is made when needed).
    void SetText(const System::UIString& text, bool split);
    bool LoadFile(const QString& path, bool split);
    // The widget while the frame is shown; null otherwise.
    HtmlDialogWidget* Widget() const { return widget_.data(); }

    void ShowFile(const System::UIString& caption, const QString& path, bool splitIntoParagraphs, bool richText,
                  bool modally) override;
    void ShowText(const System::UIString& caption, const System::UIString& text, bool splitIntoParagraphs,
                  bool richText, bool modally) override;

    // The context's record; a context without internal data gets the default record.
    static boost::shared_ptr<HtmlFrameInternalData> GetHtmlData(const System::IFrameContextPtr& context);

protected:
    void OnContextSet() override;
    void OnShown(const System::SwitchFrameContextPtr& context) override;
    void OnHidden(const System::SwitchFrameContextPtr& context) override;

private:
    void Open(const HtmlFrameInternalData& data, bool modally);
    HtmlDialogWidget* EnsureWidget();

    System::UIString caption_;
    QPointer<HtmlDialogWidget> widget_;
};
