#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QStaticText>

// A text label: a UI string (following the interface language) in the widget's font style,
// aligned and wrapped by Qt's alignment and text flags, elided with "..." where it does not fit.
// The laid-out text is kept and reused by every paint until the box, the text or the font
// changes. GUI thread only.
class GraphicsTextPrimitive : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QString currentText READ currentText)
    Q_PROPERTY(QString untranslatedText READ untranslatedText)

public:
    // Centred both ways, wrapped at words.
    static constexpr int DefaultAlignment = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

    // With an object name: the theme's entries for that name apply.
    GraphicsTextPrimitive(const QString& objectName, const System::UIString& text, QGraphicsItem* parent = nullptr,
                          Qt::WindowFlags flags = {});
    GraphicsTextPrimitive(const QString& objectName, const System::UIString& text, int alignment,
                          QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
    explicit GraphicsTextPrimitive(const QString& objectName, QGraphicsItem* parent = nullptr,
                                   Qt::WindowFlags flags = {});
    // Without one: the theme's entries for the class apply.
    explicit GraphicsTextPrimitive(const System::UIString& text, QGraphicsItem* parent = nullptr);
    GraphicsTextPrimitive(const System::UIString& text, int alignment, QGraphicsItem* parent = nullptr,
                          Qt::WindowFlags flags = {});
    explicit GraphicsTextPrimitive(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});

    virtual System::UIString text() const { return text_; }
    // Keeps the stored string (and where it is translated from) when its final text is unchanged.
    virtual void setText(const System::UIString& text);
    virtual int alignment() const { return alignment_; }
    // Single line wins over wrapping: both wrap flags are dropped when it is set.
    virtual void setAlignment(int flags);
    // Lays the text out again at the next paint.
    virtual void ResetLayoutBox(int width);
    // Lays the text out for `box`; without `noElide`, what does not fit ends with an ellipsis.
    virtual void LayoutText(const QSizeF& box, bool noElide);

    QString currentText() const { return text_.toString(); }
    QString untranslatedText() const { return text_.SourceText(); }
    // The text as last laid out (line breaks mapped, elided).
    const QStaticText& StaticText() const { return staticText_; }

    // Drops the measures and the layout and repaints.
    void UpdateText();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void setFontStyleName(const QString& name) override;
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;
    void LanguageChanged() override { UpdateText(); }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    struct HintCache
    {
        int asked = -1;
        QSizeF result;
    };

    void ClearHints();
    // The widest line of one paragraph, narrowed until it fits in `allowed`.
    qreal NarrowestWidth(const QString& part, qreal allowed, qreal lineH, bool stopEarly, qreal* used) const;

    System::UIString text_;
    QSizeF layoutBox_{-1, -1};
    mutable HintCache widthHint_;
    mutable HintCache heightHint_;
    QStaticText staticText_;
    int alignment_ = DefaultAlignment;
};

// The caption of a modal dialog: centred, wrapped, focusable by click, styled by the theme's
// "DialogCaption" entries. An empty caption takes no room.
class DialogCaption : public GraphicsTextPrimitive
{
    Q_OBJECT
public:
    explicit DialogCaption(const System::UIString& text, QGraphicsItem* parent = nullptr);
};
