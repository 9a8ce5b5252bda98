#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

// A text item showing a UI string in the widget's font, translated when painted.
class GraphicsTextPrimitive : public QGraphicsVortWidget
{
    Q_OBJECT

public:
    // Its natural size whatever the extent offered.
    QSizeF SizeHintForWidth(int) const override { return sizeHint(Qt::PreferredSize, QSizeF()); }
    QSizeF SizeHintForHeight(int) const override { return sizeHint(Qt::PreferredSize, QSizeF()); }
    explicit GraphicsTextPrimitive(const System::UIString& text, QGraphicsItem* parent = nullptr);

    const System::UIString& Text() const { return text_; }
    // Replaces the text; lays out again only when the shown text changes.
    void SetText(const System::UIString& text);
    // Drops the cached layout, lays the text out again and repaints.
    virtual void InvalidateLayout();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;

private:
    System::UIString text_;
};
