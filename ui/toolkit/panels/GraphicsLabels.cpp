#include "ui/toolkit/panels/GraphicsLabels.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneResizeEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

GraphicsLabelPlainText::GraphicsLabelPlainText(QGraphicsItem* parent, const System::UIString& text,
                                               const QString& objectName)
    : GraphicsTextPrimitive(parent)
{
    if (!text.toString().isEmpty())
        setText(text);
    SetObjectNameAndApplyTheme(this, objectName);
}

GraphicsLabelRichText::GraphicsLabelRichText(QGraphicsItem* parent, const System::UIString& text,
                                             const QString& objectName)
    : QGraphicsVortWidget(parent), label_(new QLabel)
{
    label_->setAttribute(Qt::WA_NoSystemBackground, true);
    label_->setTextFormat(Qt::RichText);
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label_->setOpenExternalLinks(false);
    connect(label_.get(), &QLabel::linkActivated, this, &GraphicsLabelRichText::OnLinkActivated);
    if (!text.toString().isEmpty())
        SetText(text);
    SetObjectNameAndApplyTheme(this, objectName);
}

GraphicsLabelRichText::~GraphicsLabelRichText() = default;

void GraphicsLabelRichText::SetText(const System::UIString& text)
{
    if (text.toString() == text_.toString())
        return;
    text_ = text;
    label_->setText(text_.toString());
    cache_ = QPixmap();
}

void GraphicsLabelRichText::setTextBackgroundColor(const QColor& color)
{
    background_ = color;
    cache_ = QPixmap();
}

void GraphicsLabelRichText::setFontStyleName(const QString& name)
{
    QGraphicsVortWidget::setFontStyleName(name);
    label_->setFont(fontSpec().Font());
    QPalette palette = label_->palette();
    const QColor color = fontSpec().Color();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        palette.setColor(role, Qt::transparent);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ToolTipText, QPalette::ButtonText,
                                           QPalette::BrightText, QPalette::HighlightedText, QPalette::Link,
                                           QPalette::LinkVisited})
        palette.setColor(role, color);
    label_->setPalette(palette);
    cache_ = QPixmap();
}

void GraphicsLabelRichText::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    cache_ = QPixmap();
}

void GraphicsLabelRichText::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter)
        return;
    QGraphicsVortWidget::paint(painter, option, widget);
    const QMargins m = margins();
    if (cache_.isNull()) {
        const QSize whole = size().toSize();
        label_->setGeometry(0, 0, whole.width() - m.left() - m.right(), whole.height() - m.top() - m.bottom());
        cache_ = QPixmap(label_->size());
        cache_.fill(background_);
        label_->render(&cache_, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    painter->drawPixmap(QPointF(m.left(), m.top()), cache_);
}

QSizeF GraphicsLabelRichText::SizeHintForWidth(int width) const
{
    const QMargins m = margins();
    return QSizeF(width, m.top() + label_->heightForWidth(width - m.left() - m.right()) + m.bottom());
}

void GraphicsLabelRichText::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsVortWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QMargins m = margins();
    const QPoint at = event->pos().toPoint() - QPoint(m.left(), m.top());
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label_.get(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label_.get(), &release);
}

GraphicsLinkLabelPlainText::GraphicsLinkLabelPlainText(QGraphicsItem* parent, const System::UIString& text,
                                                       const QString& objectName)
    : GraphicsLabelPlainText(parent, System::UIString(), QString())
{
    SetObjectNameAndApplyTheme(this, objectName);
    if (!text.toString().isEmpty())
        setText(text);
}

void GraphicsLinkLabelPlainText::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    GraphicsLabelPlainText::mousePressEvent(event);
    event->accept();
}

void GraphicsLinkLabelPlainText::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsVortWidget::mouseReleaseEvent(event);
    event->accept();
    emit SignalLinkActivated(text().toString());
}

GraphicsLinkLabelRichText::GraphicsLinkLabelRichText(QGraphicsItem* parent, const System::UIString& text,
                                                     const QString& objectName)
    : GraphicsLabelRichText(parent, text, QString())
{
    SetObjectNameAndApplyTheme(this, objectName);
}

void GraphicsLinkLabelRichText::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    GraphicsLabelRichText::mousePressEvent(event);
    event->accept();
}

void GraphicsLinkLabelRichText::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsVortWidget::mouseReleaseEvent(event);
    event->accept();
    emit SignalLinkActivated(Text().toString());
}
