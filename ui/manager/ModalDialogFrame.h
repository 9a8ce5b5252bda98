#pragma once

#include "ui/framework/IModalDialog.h"
#include "ui/manager/GraphicsControlPanel.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

class ModalDialogFrame;

// The button bar of a dialog frame: the dialog's left and right button texts; an empty text
// hides the button. GUI thread only.
class DialogControlPanel : public GraphicsControlPanel
{
    Q_OBJECT
public:
    DialogControlPanel(ModalDialogFrame* frame, QObject* receiver, const char* slot);

    // Takes both labels and the enabled states from the frame's dialog again.
    void UpdateButtons();

signals:
    void SignalButtonClicked(System::IModalDialog::PanelButton button);

public slots:
    virtual void OnClickLeft();
    virtual void OnClickRight();

private:
    ModalDialogFrame* frame_;
};

// The full-scene item the screen manager shows a modal dialog in
// (MainSceneViewManager::ModalDialogFrame): the caption, the dialog's content widget and the
// button bar. It holds the dialog while it lives, consumes the taps that reach it, slides in
// and out, and deletes itself after its hide animation. GUI thread only.
class ModalDialogFrame : public QGraphicsVortWidget
{
    Q_OBJECT
public:
    explicit ModalDialogFrame(System::IModalDialogPtr dialog);
    ~ModalDialogFrame() override;

    System::IModalDialog* Dialog() const { return dialog_.get(); }
    DialogCaption* Caption() const { return caption_; }
    DialogControlPanel* ControlPanel() const { return controlPanel_; }
    bool IsClosing() const { return closing_; }
    void StartAnimation(bool show);
    // 2: rebuild the button bar; 1: lay out again.
    void Update(int flags);

signals:
    void DialogAnimationFinished();

protected slots:
    void OnButtonClicked(System::IModalDialog::PanelButton btn);
    void OnResize();
    void OnDialogAnimationFinished();

protected:
    bool sceneEvent(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    System::IModalDialogPtr dialog_;
    DialogCaption* caption_ = nullptr;             // child item
    DialogControlPanel* controlPanel_ = nullptr;   // child item
    bool closing_ = false;
};
