#pragma once

#include "system/strings/UIString.h"
#include "ui/framework/IModalDialog.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <type_traits>

class ModalDialogFrame;

// Applies the theme's values for the dialog's class and object name.
void ApplyDialogTheme(QObject* dialog);

// The base of the modal dialogs: a caption, a content widget and up to two panel buttons (an
// empty text leaves a button out). A button press reaches the dialog as SignalButtonClicked;
// the dialog then closes itself when that button's close flag is set, emits LeftBtn() or
// RightBtn(), and finally calls ButtonClicked. Closing only asks to be closed
// (SignalWantClose); the screen manager drops the dialog, which is deleted through the event
// loop. The frame that the screen manager shows (GetDialogWidget) is built on first use and
// deleted with the dialog; the content widget stays a Qt child of the dialog. GUI thread only.
class ModalDialogBase : public QObject, public System::IModalDialog
{
    Q_OBJECT
    Q_PROPERTY(QString backgroundName READ GetBackgroundName WRITE SetBackgroundName)

public:
    ModalDialogBase(const System::UIString& caption, const System::UIString& leftText,
                    const System::UIString& rightText, bool closeOnLeft, bool closeOnRight);
    ~ModalDialogBase() override;

    virtual System::UIString GetCaption() const { return caption_; }
    // The content widget shown between the caption and the buttons.
    virtual QGraphicsWidget* GetWidget() = 0;
    // The left button's text for LeftButton, the right one's for any other value.
    virtual System::UIString GetButtonText(int button) const;
    virtual bool IsButtonEnabled(int) const { return true; }
    virtual void SetLeftButtonText(const System::UIString& text);
    virtual void SetRightButtonText(const System::UIString& text);
    virtual QString GetBackgroundName() const = 0;
    virtual void SetBackgroundName(const QString& name) = 0;

    QGraphicsWidget* GetDialogWidget() override;
    // Whether Close() was called.
    bool IsClosed() const { return closed_; }

    static System::UIString OkText();
    static System::UIString CancelText();
    static System::UIString StopText();
    static System::UIString ApplyText();
    static System::UIString BackText();
    // A final empty text: leaves a button out.
    static System::UIString NoText();

signals:
    void SignalButtonClicked(System::IModalDialog* dialog, System::IModalDialog::PanelButton button);
    void SignalWantClose(System::IModalDialog* dialog);
    void LeftBtn();
    void RightBtn();

public slots:
    // Asks to be closed; does not delete the dialog.
    virtual void Close();

protected:
    // Runs after a button press was handled (and after LeftBtn()/RightBtn()); nothing here.
    virtual void ButtonClicked(PanelButton) {}

private slots:
    void OnBtnClicked(System::IModalDialog* dialog, System::IModalDialog::PanelButton button);

private:
    System::UIString caption_;
    System::UIString leftButtonText_;
    System::UIString rightButtonText_;
    bool closeOnLeft_;
    bool closeOnRight_;
    bool closed_ = false;
    QPointer<ModalDialogFrame> frame_;
    QPointer<QGraphicsWidget> content_;   // the content widget while the frame holds it
};

// A dialog whose content widget is a W, made by W's default constructor unless the caller
// hands one over; the widget becomes a Qt child of the dialog. The theme is applied to the
// dialog.
template <class W>
class ModalDialogT : public ModalDialogBase
{
public:
    ModalDialogT(const System::UIString& caption, const System::UIString& leftText, const System::UIString& rightText,
                 bool closeOnLeft, bool closeOnRight, W* widget = nullptr)
        : ModalDialogBase(caption, leftText, rightText, closeOnLeft, closeOnRight), widget_(widget)
    {
        if (!widget_) {
            if constexpr (std::is_default_constructible<W>::value)
                widget_ = new W;
        }
        if (widget_)
            widget_->setParent(this);
        ApplyDialogTheme(this);
    }

    QGraphicsWidget* GetWidget() override { return widget_; }
    W* Widget() const { return widget_; }
    QString GetBackgroundName() const override
    {
        return widget_ ? widget_->property("backgroundName").toString() : QString();
    }
    void SetBackgroundName(const QString& name) override
    {
        if (widget_)
            widget_->setProperty("backgroundName", name);
    }

private:
    W* widget_;
};
