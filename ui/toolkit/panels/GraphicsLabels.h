#pragma once

#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QPixmap>

#include <memory>

class QLabel;

// A plain text line that the theme styles apart from other texts.
class GraphicsLabelPlainText : public GraphicsTextPrimitive
{
    Q_OBJECT

public:
    GraphicsLabelPlainText(QGraphicsItem* parent, const System::UIString& text, const QString& objectName);
};

// Word-wrapped rich text (an HTML subset with links), rendered by an off-screen QLabel into a
// pixmap kept until the size, text, background colour or font style changes. A press on a link
// emits SignalLinkActivated with its target at once. GUI thread only.
class GraphicsLabelRichText : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor textBackgroundColor READ textBackgroundColor WRITE setTextBackgroundColor)

public:
    GraphicsLabelRichText(QGraphicsItem* parent, const System::UIString& text, const QString& objectName);
    ~GraphicsLabelRichText() override;

    System::UIString Text() const { return text_; }
    // An equal final text changes nothing.
    void SetText(const System::UIString& text);
    QColor textBackgroundColor() const { return background_; }
    void setTextBackgroundColor(const QColor& color);
    // Whether the rendered text is kept (until the next change).
    bool HasCache() const { return !cache_.isNull(); }
    QLabel* Label() const { return label_.get(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void setFontStyleName(const QString& name) override;
    QSizeF SizeHintForWidth(int width) const override;

signals:
    void SignalLinkActivated(const QString& target);

public slots:
    virtual void OnLinkActivated(const QString& target) { emit SignalLinkActivated(target); }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    System::UIString text_;
    QColor background_ = Qt::white;
    QPixmap cache_;
    std::unique_ptr<QLabel> label_;
};

// A plain label acting as one link: a tap emits its whole text.
class GraphicsLinkLabelPlainText : public GraphicsLabelPlainText
{
    Q_OBJECT

public:
    GraphicsLinkLabelPlainText(QGraphicsItem* parent, const System::UIString& text, const QString& objectName);

signals:
    void SignalLinkActivated(const QString& text);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};

// A rich label acting as one link: a tap emits its whole text.
class GraphicsLinkLabelRichText : public GraphicsLabelRichText
{
    Q_OBJECT

public:
    GraphicsLinkLabelRichText(QGraphicsItem* parent, const System::UIString& text, const QString& objectName);

signals:
    void SignalLinkActivated(const QString& text);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};
