#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QPointer>

// Two lines of text, one under the other ("text1", "text2" in the theme); the second line is
// hidden when it is empty or says what the first one says. GUI thread only.
class DoubleLineTextPanelPrimitive : public GraphicsPanelPrimitive
{
    Q_OBJECT
public:
    explicit DoubleLineTextPanelPrimitive(QGraphicsItem* parent = nullptr);
    // Named `objectName` in the theme, showing `first` and `second` as SetTexts does.
    DoubleLineTextPanelPrimitive(const System::UIString& first, const System::UIString& second,
                                 QGraphicsItem* parent, const QString& objectName);

    void SetTexts(const System::UIString& first, const System::UIString& second);
    void SetFirstText(const System::UIString& text);
    // With an empty first line the text goes there instead (as SetSingleText).
    void SetSecondText(const System::UIString& text);
    // The first line only: the second is cleared and hidden.
    void SetSingleText(const System::UIString& text);
    System::UIString GetFirstText() const;
    System::UIString GetSecondText() const;
    // The two lines themselves, for styling; null once deleted.
    GraphicsTextPrimitive* FirstLine() const { return text1; }
    GraphicsTextPrimitive* SecondLine() const { return text2; }

private:
    void CreateLines();

    QPointer<GraphicsTextPrimitive> text1;
    QPointer<GraphicsTextPrimitive> text2;
};
