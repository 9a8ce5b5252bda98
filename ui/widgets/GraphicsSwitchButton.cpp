#include "ui/widgets/GraphicsSwitchButton.h"

#include <QPainter>

namespace {

constexpr qreal kTrackWidth = 52;
constexpr qreal kTrackHeight = 28;

} // namespace

GraphicsSwitchButton::GraphicsSwitchButton(QGraphicsItem* parent) : GraphicsButtonPrimitive(parent)
{
    SetCheckable(true);
}

void GraphicsSwitchButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF track = contentsRect();
    const qreal knob = track.height();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(IsChecked() ? QColor(0x3a, 0x9a, 0xd9) : QColor(0xb0, 0xb0, 0xb0));
    painter->drawRoundedRect(track, knob / 2, knob / 2);
    painter->setBrush(Qt::white);
    const qreal left = IsChecked() ? track.right() - knob : track.left();
    painter->drawEllipse(QRectF(left, track.top(), knob, knob).adjusted(2, 2, -2, -2));
    painter->restore();
}

QSizeF GraphicsSwitchButton::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (which != Qt::PreferredSize && which != Qt::MinimumSize)
        return GraphicsButtonPrimitive::sizeHint(which, constraint);
    const QMargins m = margins();
    return QSizeF(kTrackWidth + m.left() + m.right(), kTrackHeight + m.top() + m.bottom());
}
