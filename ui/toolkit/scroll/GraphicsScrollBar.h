#pragma once

#include "ui/toolkit/look/IPictureCollection.h"

#include <QGraphicsWidget>
#include <QMargins>

#include <boost/shared_ptr.hpp>

class GraphicsScrollBar;

// One picture of the bar; its state is 1 once faded out, 3 while shown (0 before either).
class GraphicsScrollBarElement : public QGraphicsWidget
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment)

public:
    explicit GraphicsScrollBarElement(GraphicsScrollBar* owner);

    // Fades in (3) or out (anything else) after `delay` ms; nothing when already in `state`.
    virtual void SetElementState(int state, int delay);
    // An empty name keeps the current picture.
    virtual void setPicture(const QString& name);
    QString picture() const { return pictureName_; }
    virtual int alignment() const { return alignment_; }
    virtual void setAlignment(int alignment) { alignment_ = alignment; }
    bool IsShown() const { return !pictureName_.isEmpty() && isVisible(); }
    int elementState() const { return state_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    virtual void OnSetInvisible();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    // The picture at the element's size; null when there is none.
    QImage Image();
    // Where `image` goes across `extent` by the element's alignment for `leading`/`trailing`.
    qreal Place(qreal extent, qreal image, int leading, int trailing, bool round) const;

    GraphicsScrollBar* owner_;

private:
    int state_ = 0;
    QString pictureName_;
    int alignment_ = 0;
    boost::shared_ptr<System::IPictureCollection> picture_;
};

// The thumb: drawn only where its track is longer than the picture by a third of it.
class GraphicsScrollBarSlider : public GraphicsScrollBarElement
{
    Q_OBJECT

public:
    using GraphicsScrollBarElement::GraphicsScrollBarElement;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// The bar along a scroll area's far edge that shows where the view is; it takes no input. A back
// arrow, a forward arrow and a slider between them, all themed pictures, fade with the bar's
// state: active while the finger is on the area, dimmed once it has left and nothing moves,
// invisible without a range. Nothing paints while the content fits the area. GUI thread.
class GraphicsScrollBar : public QGraphicsWidget
{
    Q_OBJECT
    Q_PROPERTY(QMargins margins READ margins WRITE setMargins)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(qreal inactiveOpacity READ inactiveOpacity WRITE setInactiveOpacity)
    Q_PROPERTY(qreal activeOpacity READ activeOpacity WRITE setActiveOpacity)
    Q_PROPERTY(QString arrowBack READ arrowBack WRITE setArrowBack)
    Q_PROPERTY(QString arrowForward READ arrowForward WRITE setArrowForward)
    Q_PROPERTY(QString slider READ sliderPicture WRITE setSliderPicture)

public:
    enum State { Undefined = 0, Invisible = 1, Inactive = 2, Active = 3 };
    Q_ENUM(State)

    using Element = GraphicsScrollBarElement;
    using Slider = GraphicsScrollBarSlider;

    GraphicsScrollBar(QGraphicsItem* parent, Qt::Orientation orientation);
    ~GraphicsScrollBar() override;

    void setState(State state);
    State state() const { return state_; }
    // The fraction of the range the view has reached: 0 at the start, the range at the end.
    void setPosition(float fraction);
    void setRange(float range);
    void setContentFits(bool fits);
    void setSliderSuppressed(bool suppressed);
    float position() const { return position_; }
    float range() const { return range_; }
    bool contentFits() const { return contentFits_; }
    bool sliderSuppressed() const { return sliderSuppressed_; }
    Qt::Orientation orientation() const { return orientation_; }
    // 0 while the content fits, else the screen manager's animation period.
    int fadeDuration() const { return contentFits_ ? 0 : fadeDuration_; }

    QMargins margins() const { return margins_; }
    void setMargins(const QMargins& margins) { margins_ = margins; }
    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing) { spacing_ = spacing; }
    qreal inactiveOpacity() const { return inactiveOpacity_; }
    void setInactiveOpacity(qreal opacity);
    qreal activeOpacity() const { return activeOpacity_; }
    void setActiveOpacity(qreal opacity);
    QString arrowBack() const { return back_->picture(); }
    void setArrowBack(const QString& name) { back_->setPicture(name); }
    QString arrowForward() const { return forward_->picture(); }
    void setArrowForward(const QString& name) { forward_->setPicture(name); }
    QString sliderPicture() const { return slider_->picture(); }
    void setSliderPicture(const QString& name) { slider_->setPicture(name); }

    Element* backArrow() const { return back_; }
    Element* forwardArrow() const { return forward_; }
    Slider* sliderElement() const { return slider_; }

public slots:
    virtual void OnSetInvisible();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    // Names the three elements and applies the theme to each.
    void NameElements(const QString& back, const QString& forward, const QString& slider);

private:
    void LayOut();

    Element* back_;
    Element* forward_;
    Slider* slider_;
    Qt::Orientation orientation_;
    State state_ = Undefined;
    qreal spacing_ = 0;
    QMargins margins_{4, 4, 4, 4};
    float position_ = 0;
    float range_ = 100;
    qreal inactiveOpacity_ = 0.25;
    qreal activeOpacity_ = 0.75;
    bool contentFits_ = true;
    bool sliderSuppressed_ = false;
    int fadeDuration_ = 0;
};

// The bar of vertical areas: "arrowUp", "arrowDown", "vSlider".
class GraphicsVScrollBar : public GraphicsScrollBar
{
    Q_OBJECT

public:
    explicit GraphicsVScrollBar(QGraphicsItem* parent);
};

// The bar of horizontal areas: "arrowLeft", "arrowRight", "hSlider".
class GraphicsHScrollBar : public GraphicsScrollBar
{
    Q_OBJECT

public:
    explicit GraphicsHScrollBar(QGraphicsItem* parent);
};
