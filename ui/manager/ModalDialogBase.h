#pragma once

#include "system/strings/UIString.h"
#include "ui/framework/IModalDialog.h"

#include <QObject>
#include <QString>

#include <type_traits>

// Applies the theme's values for the dialog's class and object name as its properties.
void ApplyDialogTheme(QObject* dialog);

// The base of the modal dialogs: a caption and the texts of the two buttons of the dialog
// frame's bar (an empty text leaves a button out). A button click reaches the dialog as
// SignalButtonClicked; the dialog then closes itself when that button's close flag is set,
// emits LeftBtn() or RightBtn(), and finally calls ButtonClicked. Closing only asks the screen
// manager to close the frame (SignalWantClose); the dialog is deleted when its last holder lets
// go. GUI thread only.
class ModalDialogBase : public QObject, public System::IModalDialog
{
    Q_OBJECT
    Q_PROPERTY(QString backgroundName READ GetBackgroundName WRITE SetBackgroundName)

public:
    ModalDialogBase(const System::UIString& caption, const System::UIString& leftText,
                    const System::UIString& rightText, bool closeOnLeft, bool closeOnRight);

    System::UIString GetCaption() const override { return caption_; }
    // The left button's text for LeftButton, the right one's for any other value.
    System::UIString GetButtonText(int button) const override;
    bool IsButtonEnabled(int) const override { return true; }
    // Replace a text and refresh the open dialog's button bar.
    virtual void SetLeftButtonText(const System::UIString& text);
    virtual void SetRightButtonText(const System::UIString& text);
    virtual QString GetBackgroundName() const = 0;
    virtual void SetBackgroundName(const QString& name) = 0;
    // Asks the screen manager to refresh the open dialog's frame: 2 the button bar, 1 the
    // layout. Nothing for a dialog that is not open.
    virtual void UpdateDialog(int flags);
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
    // Runs after a button click was handled (and after LeftBtn()/RightBtn()); nothing here.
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
        Adopt();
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

protected:
    // For dialogs that make their widget with themselves as its argument.
    struct MadeLater
    {
    };
    ModalDialogT(MadeLater, const System::UIString& caption, const System::UIString& leftText,
                 const System::UIString& rightText, bool closeOnLeft, bool closeOnRight)
        : ModalDialogBase(caption, leftText, rightText, closeOnLeft, closeOnRight), widget_(nullptr)
    {
    }
    void SetWidget(W* widget)
    {
        widget_ = widget;
        Adopt();
    }

private:
    void Adopt()
    {
        if (widget_)
            widget_->setParent(this);
        ApplyDialogTheme(this);
    }

    W* widget_;
};

// A dialog whose content widget W is made with the dialog, as a D, as its only argument.
template <class W, class D>
class ModalDialogTP : public ModalDialogT<W>
{
public:
    ModalDialogTP(const System::UIString& caption, const System::UIString& leftText, const System::UIString& rightText,
                  bool closeOnLeft, bool closeOnRight)
        : ModalDialogT<W>(typename ModalDialogT<W>::MadeLater(), caption, leftText, rightText, closeOnLeft,
                          closeOnRight)
    {
        this->SetWidget(new W(static_cast<D>(this)));
    }
};
