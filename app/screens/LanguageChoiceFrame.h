#pragma once

#include "app/screens/PageFrame.h"

class LanguageChoiceFrame;

// The widget of the language choice screen, made by the widget factory.
class ILanguageChoiceWidget
{
public:
    virtual ~ILanguageChoiceWidget() = default;
    virtual QWidget* Widget() = 0;
};

// The language choice screen (component name "language_choice_frame"); its page comes from
// the widget factory entry for ILanguageChoiceWidget. GUI thread only.
class LanguageChoiceFrame : public PageFrame
{
    Q_OBJECT
public:
    LanguageChoiceFrame();
    void Register() override;

protected:
    QWidget* CreateWidget() override;
};
