#pragma once

#include "ui/toolkit/look/BackgroundManager.h"

#include <QBrush>
#include <QMargins>
#include <QPen>

// A drawn background: a rectangle filled with a brush and outlined with a pen, narrowed and
// lowered by the pen's width. Render hints not in its set are switched off while it draws.
// `SetOpacity` fades the pen and brush colours of every widget sharing it. GUI thread.
class GraphicsSimpleBackground : public GraphicsBackgroundBase
{
public:
    void Paint(QPainter* painter, const QRectF& rect, int flags) const override;

    void SetPen(const QPen& pen) { pen_ = pen; }
    void SetBrush(const QBrush& brush) { brush_ = brush; }
    void SetRenderHints(int hints) { renderHints_ = hints; }
    const QPen& Pen() const { return pen_; }
    const QBrush& Brush() const { return brush_; }
    int RenderHints() const { return renderHints_; }
    const QMargins& Margins() const { return margins_; }
    // The alpha of the brush's and the pen's colours, 0 to 1.
    void SetOpacity(qreal opacity);
    qreal Opacity() const { return brush_.color().alphaF(); }

protected:
    // Reads "margins" when the parameters hold it.
    void OnParametersChanged() override;

private:
    int renderHints_ = 0;
    QPen pen_{Qt::NoPen};
    QBrush brush_{Qt::NoBrush};
    QMargins margins_;
};

class SimpleBackground : public GraphicsSimpleBackground
{
};

// A vertical line through the middle of the rectangle less its margins, drawn with the pen and
// exactly the background's render hints.
class VerticalLineBackground : public GraphicsSimpleBackground
{
public:
    void Paint(QPainter* painter, const QRectF& rect, int flags) const override;
};

// A rectangle cut by border widths into four edges, four corners and the content, each filled
// with its own brush (a brush without style is skipped). Its parameters stay empty.
class BorderedBackground : public GraphicsSimpleBackground
{
public:
    enum Piece { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Content, PieceCount };

    void Paint(QPainter* painter, const QRectF& rect, int flags) const override;
    void SetBorderWidths(const QMargins& widths) { borderWidths_ = widths; }
    QBrush& BrushOf(Piece piece) { return brushes_[piece]; }

private:
    QMargins borderWidths_;
    QBrush brushes_[PieceCount];
};

namespace BackgroundFactory {

// Makes "System::SimpleBackground", "System::VerticalLineBackground" and
// "System::BorderedBackground" from their descriptions' keys.
class Simple : public System::BackgroundFactoryBase
{
    Q_OBJECT

public:
    Simple() : BackgroundFactoryBase("Background::Simple") {}
    QSharedPointer<GraphicsBackground> CreateBackground(const QMap<QString, QVariant>& parameters) override;
    QStringList SupportedClasses() const override;
};

} // namespace BackgroundFactory
