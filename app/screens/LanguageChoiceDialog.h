#pragma once

#include "app/screens/LanguageChoiceWidget.h"
#include "ui/manager/ModalDialogBase.h"

// The language question of the first start: the language list in a modal dialog, filled at
// once. A choice closes the dialog and emits SignalDone(). GUI thread only.
class LanguageChoiceDialog : public ModalDialogT<LanguageChoiceWidget>
{
    Q_OBJECT
public:
    LanguageChoiceDialog(const System::UIString& caption, const System::UIString& leftText,
                         const System::UIString& rightText, bool closeOnLeft, bool closeOnRight);

signals:
    void SignalDone();

public slots:
    void SlotWidgetDone();
};
