#pragma once

#include "system/strings/UIString.h"
#include "ui/manager/HtmlDialogWidget.h"
#include "ui/manager/ModalDialogBase.h"

// A modal dialog showing a text as paragraphs with the two buttons of its frame; each button
// closes the dialog before its LeftBtn() or RightBtn(). An empty button text leaves that button
// out. Paragraphs are held back until the dialog's show animation has finished. GUI thread only.
class HtmlDialog : public ModalDialogT<HtmlDialogWidget>
{
    Q_OBJECT
public:
    HtmlDialog(const System::UIString& caption, bool richText, const System::UIString& rightButtonText,
               const System::UIString& leftButtonText);

    // The widget's SetText and LoadFile; without `split` the single label is made at once.
    void SetText(const System::UIString& text, bool split);
    bool LoadFile(const QString& path, bool split);

    void OnAnimationFinished() override;
    bool OnKeyPress(QKeyEvent* event) override;

public slots:
    void ResumeAddingParagraphs();
};
