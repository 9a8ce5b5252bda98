#pragma once

#include "system/strings/UIString.h"
#include "ui/framework/IModalDialog.h"

#include <QGraphicsProxyWidget>
#include <QStringList>

class QLabel;
class QPushButton;
class QTextBrowser;

// A modal dialog showing a text as rich-text paragraphs (added a few at a time through the
// event loop) with up to two buttons. Pressing a button emits LeftBtn() or RightBtn() and then
// closes the dialog (SignalDialogClosed()). A null button text leaves that button out.
// GUI thread only.
class HtmlDialog : public QGraphicsProxyWidget, public System::IModalDialog
{
    Q_OBJECT
public:
    HtmlDialog(const System::UIString& caption, int flag, const System::UIString& rightText,
               const System::UIString& leftText);

    QGraphicsWidget* GetDialogWidget() override { return this; }

    // Shows the whole content of the file at path, read as UTF-8, one paragraph per line.
    // An unreadable file shows nothing. Answers whether the file was read.
    bool SetContentFile(const QString& path);
    void SetParagraphs(const QStringList& paragraphs);

    // The paragraphs shown so far (all of them once the event loop has run).
    int ShownParagraphCount() const { return shown_; }
    QString Caption() const;
    QPushButton* LeftButton() const { return left_; }
    QPushButton* RightButton() const { return right_; }

signals:
    void LeftBtn();
    void RightBtn();
    void SignalDialogClosed();

private slots:
    void OnLeft();
    void OnRight();
    void AddMoreParagraphs();

private:
    QLabel* caption_ = nullptr;
    QTextBrowser* body_ = nullptr;
    QPushButton* left_ = nullptr;
    QPushButton* right_ = nullptr;
    QStringList paragraphs_;
    int shown_ = 0;
    bool closed_ = false;
};
