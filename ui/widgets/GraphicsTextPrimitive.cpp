#include "ui/widgets/GraphicsTextPrimitive.h"

#include <QFontMetricsF>
#include <QPainter>

GraphicsTextPrimitive::GraphicsTextPrimitive(const System::UIString& text, QGraphicsItem* parent)
    : QGraphicsVortWidget(parent), text_(text)
{
    ApplyTheme(this);
}

void GraphicsTextPrimitive::SetText(const System::UIString& text)
{
    const bool changed = text.toString() != text_.toString();
    text_ = text;
    if (changed)
        InvalidateLayout();
}

void GraphicsTextPrimitive::InvalidateLayout()
{
    updateGeometry();
    update();
}

void GraphicsTextPrimitive::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const GraphicsFontSpec spec = fontSpec();
    painter->setFont(spec.Font());
    if (spec.Color().isValid())
        painter->setPen(isEnabled() || !spec.ColorDisabled().isValid() ? spec.Color() : spec.ColorDisabled());
    painter->drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, text_.toString());
}

QSizeF GraphicsTextPrimitive::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (which != Qt::PreferredSize)
        return QGraphicsVortWidget::sizeHint(which, constraint);
    const QMargins m = margins();
    const QSizeF text = QFontMetricsF(fontSpec().Font()).size(0, text_.toString());
    return QSizeF(text.width() + m.left() + m.right(), text.height() + m.top() + m.bottom());
}
