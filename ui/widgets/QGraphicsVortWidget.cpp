#include "ui/widgets/QGraphicsVortWidget.h"

#include "core/settings/Theme.h"

QGraphicsVortWidget::QGraphicsVortWidget(QGraphicsItem* parent, Qt::WindowFlags flags) : QGraphicsWidget(parent, flags) {}

QMargins QGraphicsVortWidget::margins() const
{
    qreal left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    return QMargins(qRound(left), qRound(top), qRound(right), qRound(bottom));
}

void QGraphicsVortWidget::setMargins(const QMargins& m)
{
    setContentsMargins(m.left(), m.top(), m.right(), m.bottom());
}

void QGraphicsVortWidget::setFontStyleName(const QString& name)
{
    font_ = GraphicsFontSpec(name);
    update();
}

QSizeF QGraphicsVortWidget::SizeHintForWidth(int width) const
{
    const QSizeF hint = effectiveSizeHint(Qt::PreferredSize, QSizeF(width, -1));
    return QSizeF(qMin<qreal>(hint.width(), width), hint.height());
}

void QGraphicsVortWidget::SetObjectNameAndApplyTheme(QGraphicsWidget* widget, const QString& name)
{
    if (!widget)
        return;
    widget->setObjectName(name);
    ApplyTheme(widget);
}

void QGraphicsVortWidget::ApplyTheme(QGraphicsWidget* widget)
{
    Core::Theme::ApplyWidgetStyle(widget, false);
}

GraphicsProxyPage::GraphicsProxyPage(QGraphicsItem* parent) : QGraphicsProxyWidget(parent) {}

LineEditWrapper::LineEditWrapper(QGraphicsItem* parent) : QGraphicsProxyWidget(parent) {}
