#include "ui/manager/HtmlDialog.h"

#include <QMetaObject>

HtmlDialog::HtmlDialog(const System::UIString& caption, bool richText, const System::UIString& rightButtonText,
                       const System::UIString& leftButtonText)
    : ModalDialogT<HtmlDialogWidget>(caption, leftButtonText, rightButtonText, true, true)
{
    setObjectName(QStringLiteral("HtmlDialog"));
    Widget()->SetOwnerDialog(this);
    Widget()->SetRichText(richText);
    Widget()->SetAddingPaused(true);
}

void HtmlDialog::SetText(const System::UIString& text, bool split)
{
    if (!split)
        Widget()->SetAddingPaused(false);
    Widget()->SetText(text, split);
}

bool HtmlDialog::LoadFile(const QString& path, bool split)
{
    if (!split)
        Widget()->SetAddingPaused(false);
    return Widget()->LoadFile(path, split);
}

void HtmlDialog::OnAnimationFinished()
{
    Widget()->ForceUpdateItemsGeometry(true);
    QMetaObject::invokeMethod(this, "ResumeAddingParagraphs", Qt::QueuedConnection);
}

bool HtmlDialog::OnKeyPress(QKeyEvent* event)
{
    return Widget()->ProcessKeyEvent(event);
}

void HtmlDialog::ResumeAddingParagraphs()
{
    Widget()->SetAddingPaused(false);
}
