#pragma once

#include "ui/toolkit/look/GraphicsBackground.h"
#include "ui/toolkit/look/GraphicsFontSpec.h"

#include <QEvent>
#include <QGraphicsWidget>
#include <QMargins>
#include <QPointer>

// The base of every widget: a themed background per state, a font style, integer margins and
// geometry, a word of state flags and one of behaviour attributes, size hints for a given width
// or height instead of a Qt layout, relayout requests that climb to the nearest widget laying
// out its own items, and a hook for a change of the interface language.
// GUI thread; deleted with its parent item.
class QGraphicsVortWidget : public QGraphicsWidget
{
    Q_OBJECT
    Q_PROPERTY(QString backgroundName READ backgroundName WRITE setBackgroundName)
    Q_PROPERTY(QString fontStyleName READ fontStyleName WRITE setFontStyleName)
    Q_PROPERTY(bool isHighLighted READ isHighLighted WRITE setHighLighted)
    Q_PROPERTY(QMargins margins READ margins WRITE setMargins)
    // The geometry that frames, panels, menus and dialogs animate.
    Q_PROPERTY(QRectF intGeometry READ geometry WRITE setIntGeometry)
    Q_PROPERTY(qreal intX READ x WRITE setIntX)
    Q_PROPERTY(qreal intY READ y WRITE setIntY)

public:
    // State flags.
    enum { FlagChecked = 1, FlagPressed = 2, FlagHighlighted = 4 };
    // Behaviour attributes.
    enum {
        AttributeRelayoutsItems = 0x01,
        AttributeTakesPress = 0x02,
        AttributeAcceptsMouse = 0x04,
        AttributeVisibilityRelayout = 0x08,
        AttributeHidesKeyboard = 0x10,
        AttributeMenuScrolling = 0x20,
    };

    static const QString defaultSuffix;
    static const QString disabledSuffix;
    static const QString checkedSuffix;
    static const QString pressedSuffix;
    static const QString focusedSuffix;
    static const QString highlightedSuffix;
    // The extent that stands for unbounded in size hints.
    static const int c_maxVortWidgetSize_ = 0x7FFFF;
    static const QEvent::Type ItemRelayoutRequestType;

    // Posted to the nearest ancestor with AttributeRelayoutsItems; `item` is the child through
    // which the request arrived, null once that child is gone.
    class ItemRelayoutRequest : public QEvent
    {
    public:
        explicit ItemRelayoutRequest(QGraphicsVortWidget* item) : QEvent(ItemRelayoutRequestType), item(item) {}
        QPointer<QGraphicsVortWidget> item;
    };

    explicit QGraphicsVortWidget(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
    ~QGraphicsVortWidget() override;

    int type() const override { return UserType + 1; }

    virtual int Flags() const { return flags_; }
    virtual void SetFlags(int flags);
    virtual bool TestFlag(int mask) const { return (flags_ & mask) != 0; }
    // Sets or clears the bits; no repaint.
    virtual void SetFlag(int mask, bool on);
    // Focused while the device is driven by keys.
    virtual bool HasActiveFocus() const;
    virtual bool isHighLighted() const { return TestFlag(FlagHighlighted); }
    virtual void setHighLighted(bool on);
    virtual QString backgroundName() const { return backgroundName_; }
    // Drops every resolved background; they are looked up again at the next paint.
    virtual void setBackgroundName(const QString& name);
    // The background of the current state: disabled, highlighted, focused, falling back to the
    // plain one; null when there is none.
    virtual QSharedPointer<GraphicsBackground> Background();
    // Shows `background` in place of the named one; disabled shows it too.
    virtual void SetBackground(const QSharedPointer<GraphicsBackground>& background);
    virtual const GraphicsFontSpec& fontSpec() const { return font_; }
    virtual void setFontSpec(const GraphicsFontSpec& spec);
    virtual QString fontStyleName() const { return font_.StyleName(); }
    virtual void setFontStyleName(const QString& name);
    virtual const QMargins& margins() const { return margins_; }
    virtual void setMargins(const QMargins& margins);
    virtual bool TestAttribute(int mask) const { return (attributes_ & mask) != 0; }
    virtual void SetAttribute(int mask, bool on);
    // The size wanted for the given width, and for the given height.
    virtual QSizeF SizeHintForWidth(int width) const;
    virtual QSizeF SizeHintForHeight(int height) const;
    // Each value rounded, halves up.
    virtual void setIntGeometry(const QRectF& rect);
    virtual void setIntX(qreal x);
    virtual void setIntY(qreal y);
    // Applies the theme's entries for the widget's object name.
    virtual void ApplyTheme();
    // Called from the event loop after the interface language has changed.
    virtual void LanguageChanged() {}

    void updateGeometry() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Sets the alpha of the text colours (normal and disabled).
    void SetFontOpacity(qreal alpha);

    // Sets the object name, then the widget's ApplyTheme (the full theme for a widget of another
    // class); nothing for null.
    static void SetObjectNameAndApplyTheme(QGraphicsWidget* widget, const QString& name);
    // Applies the theme's values for the widget's class, object name and parent.
    static void ApplyTheme(QGraphicsWidget* widget);
    // Qt 4's rounding: halves go up (2.5 gives 3, -2.5 gives -2).
    static int RoundHalfUp(qreal value);

public slots:
    void OnLanguageChanged() { LanguageChanged(); }

protected:
    // The effective minimum or maximum size, read from inside a size hint: Qt computes every
    // kind of hint at once, so the preferred one answers (0, 0) meanwhile instead of recursing.
    QSizeF BoundingSize(Qt::SizeHint which) const;
    // The size raised to the effective minimum, then lowered to the effective maximum.
    QSizeF WithinBounds(const QSizeF& size) const;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    bool sceneEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    enum BackgroundState { Normal, Disabled, Highlighted, Focused, StateCount };
    struct ResolvedBackground
    {
        QSharedPointer<GraphicsBackground> background;
        bool resolved = false;
    };
    QSharedPointer<GraphicsBackground> Resolved(BackgroundState state);

    QMargins margins_;
    int flags_ = 0;
    QString backgroundName_;
    GraphicsFontSpec font_;
    int attributes_ = 0x10;
    mutable bool readingBounds_ = false;
    ResolvedBackground backgrounds_[StateCount];
};
