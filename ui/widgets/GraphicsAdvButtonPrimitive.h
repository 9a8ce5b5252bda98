#pragma once

#include "system/strings/UIString.h"
#include "ui/widgets/GraphicsButtonPrimitive.h"

#include <QPointer>

class GraphicsTextPrimitive;

// A button laid out from up to three items (typically a text and a picture), appended in
// order; null items are skipped. The last text item added is the button's text child. With an
// object name the name is set and the theme applied.
class GraphicsAdvButtonPrimitive : public GraphicsButtonPrimitive
{
    Q_OBJECT

public:
    GraphicsAdvButtonPrimitive(const QString& objectName, QGraphicsItem* parent, QGraphicsVortWidget* first,
                               StretchPolicy firstPolicy, QGraphicsVortWidget* second = nullptr,
                               StretchPolicy secondPolicy = StretchPreferred, QGraphicsVortWidget* third = nullptr,
                               StretchPolicy thirdPolicy = StretchPreferred);

    // The text child's text; a null text without one.
    System::UIString GetText() const;
    GraphicsTextPrimitive* TextChild() const { return text_; }

    // Appends an item; a text item becomes the text child.
    void AddButtonItem(QGraphicsVortWidget* item, StretchPolicy policy);

private:
    QPointer<GraphicsTextPrimitive> text_;
};

// A button showing one text.
class GraphicsTextButtonPrimitive : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment)

public:
    GraphicsTextButtonPrimitive(const QString& objectName, const System::UIString& text, int alignment,
                                QGraphicsItem* parent = nullptr);

    int alignment() const { return alignment_; }
    void setAlignment(int alignment) { alignment_ = alignment; }

private:
    int alignment_;
};
