#pragma once

#include "ui/widgets/GraphicsProxyPage.h"
#include "system/strings/UIString.h"
#include "ui/manager/ModalDialogBase.h"

#include <QPointer>
#include <QStringList>

class GraphicsProxyPage;
class QTextBrowser;

// A modal dialog showing a text as paragraphs (added a few at a time through the event loop)
// with the two buttons of its frame; each button closes the dialog before its LeftBtn() or
// RightBtn(). An empty button text leaves that button out. GUI thread only.
class HtmlDialog : public ModalDialogBase
{
    Q_OBJECT
public:
    HtmlDialog(const System::UIString& caption, bool richText, const System::UIString& rightText,
               const System::UIString& leftText);
    ~HtmlDialog() override;

    QGraphicsWidget* GetWidget() override;
    QString GetBackgroundName() const override { return backgroundName_; }
    void SetBackgroundName(const QString& name) override { backgroundName_ = name; }

    // Shows the whole content of the file at path, read as UTF-8, one paragraph per line.
    // An unreadable file shows nothing. Answers whether the file was read.
    bool SetContentFile(const QString& path);
    void SetParagraphs(const QStringList& paragraphs);

    // The paragraphs shown so far (all of them once the event loop has run).
    int ShownParagraphCount() const { return shown_; }

private slots:
    void AddMoreParagraphs();

private:
    QPointer<GraphicsProxyPage> page_;
    QTextBrowser* body_ = nullptr;   // owned by the page
    QStringList paragraphs_;
    QString backgroundName_;
    int shown_ = 0;
};
