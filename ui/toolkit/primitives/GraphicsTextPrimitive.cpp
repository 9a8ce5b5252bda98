#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include "core/settings/BuildFlags.h"
#include "core/settings/Theme.h"

#include <QGraphicsSceneResizeEvent>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// The width and height that stand for "unbounded" when text is measured.
const int kUnboundedText = 524287;

void ApplyLabelCaching(QGraphicsItem* item)
{
    if (Core::IsLabelCachingEnabled())
        item->setCacheMode(QGraphicsItem::ItemCoordinateCache);
}

// Qt's fuzzy comparison, which also holds when either side is 0 only if both are.
bool FuzzyEqual(qreal a, qreal b)
{
    return std::abs(a - b) <= 0.00001 * std::min(std::abs(a), std::abs(b));
}

QTextOption::WrapMode WrapModeOf(int flags)
{
    if (flags & Qt::TextWordWrap)
        return (flags & (Qt::AlignLeft | Qt::AlignRight)) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                          : QTextOption::WordWrap;
    return (flags & Qt::TextWrapAnywhere) ? QTextOption::WrapAnywhere : QTextOption::NoWrap;
}

} // namespace

GraphicsTextPrimitive::GraphicsTextPrimitive(const QString& objectName, const System::UIString& text,
                                             QGraphicsItem* parent, Qt::WindowFlags flags)
    : GraphicsTextPrimitive(objectName, text, DefaultAlignment, parent, flags)
{
}

GraphicsTextPrimitive::GraphicsTextPrimitive(const QString& objectName, const System::UIString& text, int alignment,
                                             QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags), alignment_(alignment)
{
    ApplyLabelCaching(this);
    SetObjectNameAndApplyTheme(this, objectName);
    setText(text);
}

GraphicsTextPrimitive::GraphicsTextPrimitive(const QString& objectName, QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    ApplyLabelCaching(this);
    SetObjectNameAndApplyTheme(this, objectName);
}

GraphicsTextPrimitive::GraphicsTextPrimitive(const System::UIString& text, QGraphicsItem* parent)
    : GraphicsTextPrimitive(text, DefaultAlignment, parent)
{
}

GraphicsTextPrimitive::GraphicsTextPrimitive(const System::UIString& text, int alignment, QGraphicsItem* parent,
                                             Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags), alignment_(alignment)
{
    ApplyLabelCaching(this);
    Core::Theme::ApplyWidgetStyle(this, false);
    setText(text);
}

GraphicsTextPrimitive::GraphicsTextPrimitive(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    ApplyLabelCaching(this);
    Core::Theme::ApplyWidgetStyle(this, false);
}

void GraphicsTextPrimitive::setText(const System::UIString& text)
{
    if (text.toString() == text_.toString())
        return;
    text_ = text;
    UpdateText();
}

void GraphicsTextPrimitive::setAlignment(int flags)
{
    if ((flags & Qt::TextSingleLine) && (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)))
        flags &= ~(Qt::TextWordWrap | Qt::TextWrapAnywhere);
    if (flags == alignment_)
        return;
    alignment_ = flags;
    ClearHints();
    update();
}

void GraphicsTextPrimitive::ClearHints()
{
    widthHint_ = HintCache();
    heightHint_ = HintCache();
}

void GraphicsTextPrimitive::UpdateText()
{
    ClearHints();
    ResetLayoutBox(RoundHalfUp(size().width()));
    update();
}

void GraphicsTextPrimitive::ResetLayoutBox(int)
{
    layoutBox_ = QSizeF(-1, -1);
}

void GraphicsTextPrimitive::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    ResetLayoutBox(RoundHalfUp(event->newSize().width()));
}

void GraphicsTextPrimitive::setFontStyleName(const QString& name)
{
    QGraphicsVortWidget::setFontStyleName(name);
    ResetLayoutBox(RoundHalfUp(size().width()));
}

void GraphicsTextPrimitive::LayoutText(const QSizeF& box, bool noElide)
{
    const int flags = alignment_;
    const QFont font = fontSpec().Font();
    const bool singleLine = (flags & Qt::TextSingleLine) != 0;
    QString text = text_.toString();
    if (!singleLine) {
        text.replace(QLatin1String("\r\n"), QString(QChar(QChar::LineSeparator)));
        text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    } else if (!noElide) {
        text = QFontMetricsF(font).elidedText(text, Qt::ElideRight, int(box.width()));
    }

    QTextOption option(Qt::Alignment(flags & 0xFF));
    option.setWrapMode(WrapModeOf(flags));
    staticText_ = QStaticText();
    staticText_.setTextFormat(Qt::PlainText);
    staticText_.setTextWidth(qreal(int(box.width())));
    staticText_.setTextOption(option);
    staticText_.setPerformanceHint(QStaticText::AggressiveCaching);
    const auto prepare = [&](const QString& shown) {
        staticText_.setText(shown);
        staticText_.prepare(QTransform(), font);
    };
    prepare(text);

    if (font.pixelSize() > box.height()) {
        prepare(QStringLiteral("..."));
    } else if (!noElide && !singleLine) {
        while (int(staticText_.size().height()) > box.height()) {
            const int space = text.lastIndexOf(QLatin1Char(' '));
            if (space <= 0)
                break;
            text = text.left(space) + QStringLiteral("...");
            prepare(text);
        }
    }
    layoutBox_ = box;
}

QSizeF GraphicsTextPrimitive::SizeHintForWidth(int width) const
{
    if (width < 1)
        return QSizeF(-1, -1);
    if (widthHint_.asked == width)
        return widthHint_.result;
    const QMargins m = margins();
    QSizeF content;
    if (text_.toString().isEmpty()) {
        content = QSizeF(0, fontSpec().FontMetrics().height());
    } else {
        // Measuring prepares the layout for this width, so that a paint in that box reuses it.
        auto* self = const_cast<GraphicsTextPrimitive*>(this);
        const qreal boxWidth = width - m.left() - m.right();
        self->LayoutText(QSizeF(boxWidth, kUnboundedText), true);
        content = staticText_.size();
        self->layoutBox_ = QSizeF(boxWidth, content.height());
    }
    QSizeF result(std::ceil(m.left() + m.right() + content.width() + 0.001),
                  std::ceil(m.top() + m.bottom() + content.height() + 0.001));
    const QSizeF least = BoundingSize(Qt::MinimumSize);
    if (least.width() > 0.1)
        result.setWidth(std::max(result.width(), least.width()));
    if (least.height() > 0.1)
        result.setHeight(std::max(result.height(), least.height()));
    widthHint_ = {width, result};
    return result;
}

qreal GraphicsTextPrimitive::NarrowestWidth(const QString& part, qreal allowed, qreal lineH, bool stopEarly,
                                            qreal* used) const
{
    const QFontMetricsF metrics = fontSpec().FontMetrics();
    const QMargins m = margins();
    const int lines = int(allowed / metrics.height());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, kUnboundedText, kUnboundedText), alignment_, part);
    if (lines <= 1) {
        *used = bounds.height();
        return bounds.width();
    }
    int lo = int(part.length() * metrics.averageCharWidth() / lines * 0.9);
    int hi = int(bounds.width());
    int best = -1;
    for (int probe = 0; probe < 5; ++probe) {
        const int mid = (lo + hi) / 2;
        const QSizeF size = SizeHintForWidth(mid);
        const int cw = int(size.width() - m.left() - m.right());
        const qreal ch = size.height() - m.top() - m.bottom();
        if (best < 0)
            best = cw;
        if (ch > allowed) {
            lo = mid;
            continue;
        }
        hi = cw;
        best = std::min(best, cw);
        if (allowed - ch < lineH && stopEarly)
            break;
    }
    *used = SizeHintForWidth(best).height();
    return best;
}

QSizeF GraphicsTextPrimitive::SizeHintForHeight(int height) const
{
    if (height == 0)
        return QSizeF(-1, -1);
    if (height < 0)
        height = 1;
    if (heightHint_.asked == height)
        return heightHint_.result;
    const QMargins m = margins();
    const QFontMetricsF metrics = fontSpec().FontMetrics();
    const QString text = text_.toString();
    QSizeF result;
    if (text.isEmpty()) {
        result = QSizeF(std::ceil(m.left() + m.right() + 0.001),
                        std::ceil(m.top() + m.bottom() + metrics.height() + 0.001));
    } else {
        const QStringList parts = text.split(QLatin1Char('\n'));
        int remaining = height - m.top() - m.bottom();
        qreal totalH = 0;
        qreal maxW = -1;
        for (int i = 0; i < parts.size(); ++i) {
            const int left = parts.size() - i;
            const QRectF bounds =
                metrics.boundingRect(QRectF(0, 0, kUnboundedText, kUnboundedText), alignment_, parts[i]);
            const int lineH = int(bounds.height());
            const qreal allowed = std::max(lineH, remaining / left);
            qreal used = 0;
            const qreal width = NarrowestWidth(parts[i], allowed, lineH, left > 1, &used);
            totalH += used;
            maxW = std::max(maxW, width);
            if (remaining - totalH >= lineH)
                remaining = int(remaining - totalH);
        }
        result = QSizeF(std::ceil(m.left() + m.right() + maxW + 0.001), std::ceil(m.top() + m.bottom() + totalH + 0.001));
    }
    heightHint_ = {height, result};
    return result;
}

void GraphicsTextPrimitive::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsVortWidget::paint(painter, option, widget);
    const QMargins m = margins();
    const QSizeF box(size().width() - m.left() - m.right(), size().height() - m.top() - m.bottom());
    if (box.width() <= 0 || box.height() <= 0)
        return;
    int flags = alignment_;
    if (!isEnabled())
        flags |= GraphicsFontSpec::TextFlagDisabled;
    if (!FuzzyEqual(layoutBox_.width(), box.width()) || !FuzzyEqual(layoutBox_.height(), box.height())
        || layoutBox_.width() < 0 || layoutBox_.height() < 0 || staticText_.textWidth() < staticText_.size().width())
        LayoutText(box, false);

    const GraphicsFontSpec& spec = fontSpec();
    if (spec.DrawsPlainText()) {
        spec.DrawText(painter, QRectF(QPointF(m.left(), m.top()), box), flags, staticText_.text());
        return;
    }
    QPointF at(m.left(), m.top());
    const qreal spare = box.height() - staticText_.size().height();
    if (spare > 0) {
        if (flags & Qt::AlignVCenter)
            at.ry() += RoundHalfUp(spare / 2);
        else if (flags & Qt::AlignBottom)
            at.ry() += RoundHalfUp(spare);
    }
    spec.DrawStaticText(painter, at, flags, staticText_);
}

DialogCaption::DialogCaption(const System::UIString& text, QGraphicsItem* parent)
    : GraphicsTextPrimitive(text, DefaultAlignment, parent)
{
    setFocusPolicy(Qt::ClickFocus);
    if (text.toString().isEmpty())
        setGeometry(QRectF(0, 0, 0, 0));
    else
        Core::Theme::ApplyWidgetStyle(this, false);
}
