#include "app/screens/LanguageChoiceDialog.h"

#include "core/settings/Theme.h"

LanguageChoiceDialog::LanguageChoiceDialog(const System::UIString& caption, const System::UIString& leftText,
                                           const System::UIString& rightText, bool closeOnLeft, bool closeOnRight)
    : ModalDialogT(caption, leftText, rightText, closeOnLeft, closeOnRight, new LanguageChoiceWidget)
{
    Core::Theme::ApplyStyle(this, nullptr, false);
    connect(Widget(), &LanguageChoiceWidget::SignalDone, this, &LanguageChoiceDialog::SlotWidgetDone);
    Widget()->FillLanguages();
}

void LanguageChoiceDialog::SlotWidgetDone()
{
    Close();
    emit SignalDone();
}
