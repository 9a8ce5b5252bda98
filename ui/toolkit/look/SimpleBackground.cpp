#include "ui/toolkit/look/SimpleBackground.h"

#include "core/settings/ConfFormat.h"
#include "ui/framework/AreaWithMarginsCutter.h"
#include "ui/toolkit/look/MetaEnumerator.h"

#include <QPainter>

namespace {

using Parameters = QMap<QString, QVariant>;

QColor ColorOf(const Parameters& parameters, const QString& key, const QColor& fallback)
{
    const auto found = parameters.constFind(key);
    if (found == parameters.constEnd() || !found->canConvert<QColor>())
        return fallback;
    return found->value<QColor>();
}

int IntOf(const Parameters& parameters, const QString& key, int fallback)
{
    const auto found = parameters.constFind(key);
    if (found == parameters.constEnd() || !found->canConvert<int>())
        return fallback;
    return found->toInt();
}

int EnumOf(const Parameters& parameters, const QString& key, const QMetaEnum& enumeration, int fallback)
{
    const auto found = parameters.constFind(key);
    if (found == parameters.constEnd())
        return fallback;
    return MetaEnumerator::ValueOf(enumeration, *found, fallback);
}

QSharedPointer<GraphicsBackground> MakeBordered(const Parameters& p)
{
    const MetaEnumerator* names = MetaEnumerator::Instance();
    auto background = QSharedPointer<BorderedBackground>::create();
    const int width = IntOf(p, QStringLiteral("borderWidth"), 0);
    background->SetBorderWidths(QMargins(IntOf(p, QStringLiteral("borderWidthLeft"), width),
                                         IntOf(p, QStringLiteral("borderWidthTop"), width),
                                         IntOf(p, QStringLiteral("borderWidthRight"), width),
                                         IntOf(p, QStringLiteral("borderWidthBottom"), width)));
    const QColor color = ColorOf(p, QStringLiteral("borderColor"), Qt::transparent);
    const int style = EnumOf(p, QStringLiteral("borderBrushStyle"), names->brushStyle, Qt::SolidPattern);
    static const char* const sides[] = {"Left", "Right", "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight"};
    for (int piece = BorderedBackground::Left; piece <= BorderedBackground::BottomRight; ++piece) {
        QBrush& brush = background->BrushOf(BorderedBackground::Piece(piece));
        brush.setColor(ColorOf(p, QStringLiteral("borderColor") + QLatin1String(sides[piece]), color));
        brush.setStyle(Qt::BrushStyle(
            EnumOf(p, QStringLiteral("borderBrushStyle") + QLatin1String(sides[piece]), names->brushStyle, style)));
    }
    QBrush& content = background->BrushOf(BorderedBackground::Content);
    content.setColor(ColorOf(p, QStringLiteral("contentColor"), Qt::transparent));
    content.setStyle(Qt::BrushStyle(EnumOf(p, QStringLiteral("contentBrushStyle"), names->brushStyle, Qt::SolidPattern)));
    return background;
}

} // namespace

void GraphicsSimpleBackground::SetOpacity(qreal opacity)
{
    QColor brushColor = brush_.color();
    brushColor.setAlphaF(opacity);
    brush_.setColor(brushColor);
    QColor penColor = pen_.color();
    penColor.setAlphaF(opacity);
    pen_.setColor(penColor);
}

void GraphicsSimpleBackground::OnParametersChanged()
{
    const QMap<QString, QVariant> parameters = Parameters();
    const auto found = parameters.constFind(QStringLiteral("margins"));
    if (found == parameters.constEnd())
        return;
    margins_ = found->canConvert<QMargins>() ? found->value<QMargins>() : QMargins();
}

void GraphicsSimpleBackground::Paint(QPainter* painter, const QRectF& rect, int) const
{
    const bool outlined = pen_.style() != Qt::NoPen && pen_.width() >= 1;
    if (!painter || (!outlined && brush_.style() == Qt::NoBrush))
        return;
    const int w = qMax(0, pen_.width());
    const QRectF drawn(rect.x(), rect.y(), rect.width() - w, rect.height() - w);
    painter->setPen(pen_);
    painter->setBrush(brush_);
    painter->setRenderHints(QPainter::RenderHints(~renderHints_), false);
    painter->drawRects(&drawn, 1);
}

void VerticalLineBackground::Paint(QPainter* painter, const QRectF& rect, int) const
{
    if (!painter)
        return;
    const int hints = RenderHints();
    painter->setRenderHints(QPainter::RenderHints(hints), true);
    painter->setRenderHints(QPainter::RenderHints(~hints), false);
    painter->setPen(Pen());
    painter->setBrush(Qt::NoBrush);
    const QMargins& m = Margins();
    const int x = qRound(rect.x() + m.left() + (rect.width() - m.left() - m.right()) * 0.5);
    const qreal top = rect.y() + m.top();
    const QLineF line(x, int(top), x, int(top + (rect.height() - m.bottom() - m.top())));
    painter->drawLines(&line, 1);
}

void BorderedBackground::Paint(QPainter* painter, const QRectF& rect, int) const
{
    if (!painter)
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
    const AreaWithMarginsCutter cut(rect.toRect(), borderWidths_);
    const QRect pieces[PieceCount] = {cut.Left(),    cut.Right(),      cut.Top(),         cut.Bottom(), cut.TopLeft(),
                                      cut.TopRight(), cut.BottomLeft(), cut.BottomRight(), cut.Center()};
    for (int i = 0; i < PieceCount; ++i) {
        const QRectF piece(pieces[i]);
        if (piece.width() * piece.height() <= 0 || brushes_[i].style() == Qt::NoBrush)
            continue;
        painter->setBrush(brushes_[i]);
        painter->drawRects(&piece, 1);
    }
}

namespace BackgroundFactory {

QStringList Simple::SupportedClasses() const
{
    return {QStringLiteral("System::SimpleBackground"), QStringLiteral("System::VerticalLineBackground"),
            QStringLiteral("System::BorderedBackground")};
}

QSharedPointer<GraphicsBackground> Simple::CreateBackground(const QMap<QString, QVariant>& p)
{
    const QString className = p.value(QStringLiteral("className")).toString();
    if (className == QLatin1String("System::BorderedBackground"))
        return MakeBordered(p);
    QSharedPointer<GraphicsSimpleBackground> background;
    if (className == QLatin1String("System::SimpleBackground"))
        background = QSharedPointer<SimpleBackground>::create();
    else if (className == QLatin1String("System::VerticalLineBackground"))
        background = QSharedPointer<VerticalLineBackground>::create();
    else
        return GraphicsBackground::null_ptr;
    const MetaEnumerator* names = MetaEnumerator::Instance();
    QPen pen;
    pen.setColor(ColorOf(p, QStringLiteral("penColor"), Qt::transparent));
    pen.setWidth(IntOf(p, QStringLiteral("penWidth"), 0));
    pen.setStyle(Qt::PenStyle(EnumOf(p, QStringLiteral("penStyle"), names->penStyle, Qt::NoPen)));
    background->SetPen(pen);
    QBrush brush;
    brush.setColor(ColorOf(p, QStringLiteral("brushColor"), Qt::transparent));
    brush.setStyle(Qt::BrushStyle(EnumOf(p, QStringLiteral("brushStyle"), names->brushStyle, Qt::NoBrush)));
    background->SetBrush(brush);
    background->SetRenderHints(EnumOf(p, QStringLiteral("renderHints"), names->renderHint, 0));
    background->SetParameters(p);
    return background;
}

} // namespace BackgroundFactory
