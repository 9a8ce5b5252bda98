#pragma once

#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

// A vertical list with shaded edges where content goes on, one checked item that it keeps
// inside a comfort band away from both edges, and a glide back to it after a flick.
// GUI thread; the shades are its children.
class FadedListWidget : public GraphicsListWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal fadeStartCoeff READ fadeStartCoeff WRITE setFadeStartCoeff)
    Q_PROPERTY(int checkedItemOffset READ checkedItemOffset WRITE setCheckedItemOffset)
    Q_PROPERTY(int itemOffsetToAutoMoving READ itemOffsetToAutoMoving WRITE setItemOffsetToAutoMoving)

public:
    explicit FadedListWidget(QGraphicsItem* parent = nullptr);

    // Clamps the index to the items (-1 without items) and brings the item into the band.
    void SetCheckedIndex(int index, bool animate);
    int CheckedIndex() const;
    // speed in pixels per second, 0 for the default animation period.
    void ScrollToItem(int index, bool animate, int speed);
    void ScrollRelativeToChecked(int delta, bool animate);
    bool HasScrollableContent() const;

    qreal lowerOffsetBound() const override { return GraphicsListWidget::lowerOffsetBound() + 1; }
    qreal upperOffsetBound() const override { return GraphicsListWidget::upperOffsetBound() - 1; }

    virtual void setFadeStartCoeff(qreal value) { fadeStartCoeff_ = value; }
    virtual qreal fadeStartCoeff() const { return fadeStartCoeff_; }
    virtual void setCheckedItemOffset(int value) { checkedItemOffset_ = value; }
    virtual int checkedItemOffset() const { return checkedItemOffset_; }
    virtual void setItemOffsetToAutoMoving(int value) { itemOffsetToAutoMoving_ = value; }
    virtual int itemOffsetToAutoMoving() const { return itemOffsetToAutoMoving_; }

    GraphicsImagePrimitive* TopFade() const { return fadeTop_; }
    GraphicsImagePrimitive* BottomFade() const { return fadeBottom_; }

signals:
    void selectionChanged(int index);
    void SignalGeometryUpdated(int new_content_h);

public slots:
    void OnOffsetChanged();
    void OnKineticMovementFinished();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void EventItemsGeometryUpdated() override;

private:
    int UsableHeight() const;
    int ContentHeight() const;
    int ItemTop(int index) const;      // P(i)
    bool InComfortBand(int index) const;
    int OffsetToShowItem(int index) const;

    int checked_ = 0;
    GraphicsImagePrimitive* fadeTop_;
    GraphicsImagePrimitive* fadeBottom_;
    double fadeStartCoeff_ = 2.5;
    int checkedItemOffset_ = 0;
    int itemOffsetToAutoMoving_ = 0;
};
