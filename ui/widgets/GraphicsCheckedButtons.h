#pragma once

#include "ui/widgets/DoubleLineTextPanelPrimitive.h"
#include "ui/widgets/GraphicsAdvButtonPrimitive.h"

// A check box: a click toggles it; its check picture (the theme's `imageName`) shows the state.
class GraphicsCheckedButtonPrimitive : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT

public:
    // A check picture (unless `withoutImage`), then `text`.
    GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation, bool withoutImage,
                                   const System::UIString& text);
    // The check picture alone (unless `withoutImage`).
    GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation, bool withoutImage);
    GraphicsCheckedButtonPrimitive(const System::UIString& text, int alignment, QGraphicsItem* parent = nullptr);
    // A check picture, then the given items.
    GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation, QGraphicsVortWidget* first,
                                   StretchPolicy firstPolicy, QGraphicsVortWidget* second, StretchPolicy secondPolicy);
    // The given items only.
    GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation, QGraphicsVortWidget* first,
                                   StretchPolicy firstPolicy, QGraphicsVortWidget* second, StretchPolicy secondPolicy,
                                   QGraphicsVortWidget* third, StretchPolicy thirdPolicy);
};

// A button of two text lines; the second shows only when it is not empty and differs from the
// first.
class GraphicsDoubleLineButtonPrimitive : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT

public:
    GraphicsDoubleLineButtonPrimitive(const System::UIString& first, const System::UIString& second,
                                      QGraphicsItem* parent = nullptr);

    DoubleLineTextPanelPrimitive* DoubleLinePanel() const { return panel_; }
    System::UIString FirstLine() const { return panel_->GetFirstText(); }
    System::UIString SecondLine() const { return panel_->GetSecondText(); }
    void SetTexts(const System::UIString& first, const System::UIString& second) { panel_->SetTexts(first, second); }

private:
    DoubleLineTextPanelPrimitive* panel_;   // child item
};
