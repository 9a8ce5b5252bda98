#pragma once

#include "system/strings/UIString.h"
#include "ui/framework/IModalDialog.h"

#include <QGraphicsProxyWidget>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// A modal dialog with up to two buttons under its content. Pressing a button first closes the
// dialog when that button's close flag is set, then emits LeftBtn() or RightBtn(). Close()
// emits SignalDialogClosed() once, on which the screen manager releases the dialog.
// GUI thread only.
class ModalDialogBase : public QGraphicsProxyWidget, public System::IModalDialog
{
    Q_OBJECT
public:
    ModalDialogBase(const System::UIString& leftText, const System::UIString& rightText, bool leftCloses,
                    bool rightCloses);

    QGraphicsWidget* GetDialogWidget() override { return this; }

    static System::UIString CancelText();
    static System::UIString OkText();

    // Replaces the right button's text, adding the button when there was none.
    void SetRightButtonText(const System::UIString& text);
    QPushButton* LeftButton() const { return left_; }
    QPushButton* RightButton() const { return right_; }
    bool IsClosed() const { return closed_; }

public slots:
    void Close();

signals:
    void LeftBtn();
    void RightBtn();
    void SignalDialogClosed();

protected:
    // The frame and its column, for subclasses to put their content in above the buttons.
    QFrame* Frame() const { return frame_; }
    QVBoxLayout* Content() const { return content_; }

private slots:
    void OnLeft();
    void OnRight();

private:
    QFrame* frame_;
    QVBoxLayout* content_;
    QHBoxLayout* row_;
    QPushButton* left_ = nullptr;
    QPushButton* right_ = nullptr;
    bool leftCloses_;
    bool rightCloses_;
    bool closed_ = false;
};
