#pragma once

#include "cartography/callout/CalloutBase.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QPointer>

class GraphicsAdvButtonPrimitive;
class GraphicsImagePrimitive;
class GraphicsTextPrimitive;

namespace Cartography {

class CalloutArrows;
class CalloutDragZone;
class CalloutSpace;
class CalloutZone;

// The callout widget over the map widget: a body hanging below its object's map point with a
// pointer arrow at its top centre, the object's content panel, a close button and paging buttons
// on the map's bottom edge bar (both only on a touch screen), and a drag catcher. Born hidden;
// the queued SetVisibleTrue shows it. It covers the map view but takes touches only inside its
// body. Close deletes it through the event loop. GUI thread only.
class Callout : public QGraphicsVortWidget, public CalloutBase
{
    Q_OBJECT

public:
    Callout(CartoWidgetBase& widget, const CalloutData& data, const ICalloutMaker::DataChanged& dataChanged,
            const ICalloutMaker::Reopen& reopen);
    ~Callout() override;

    void Close() override;
    // ((right - left) / 2, 0): the pointer's tip in the body.
    QPoint GetAnchorOffset() const override;
    // The body in map view coordinates: its top-left corner and its size.
    QRect GetRect() const override;
    Q_INVOKABLE void EventMapPositionChanged() override;
    Q_INVOKABLE void EventViewportSizeChanged() override;
    void RefreshContent() override;
    bool ActivateContent() override;

    QGraphicsWidget* GetBody() const;
    QGraphicsItem* GetMapViewItem() const;
    void SetDragMode(bool on);
    bool IsDragMode() const { return dragMode_; }
    // Closes the callout and identifies what lies under the pointer's tip.
    void DropAtCurrentPlace();
    CalloutSpace* Content() const { return content_; }
    CalloutArrows* Arrows() const { return arrows_; }
    GraphicsAdvButtonPrimitive* CloseButton() const { return closeButton_; }
    GraphicsTextPrimitive* DragText() const { return dragText_; }
    CalloutZone* Body() const { return body_; }
    // Whether the paging hint is still to be shown in this run: the first callout that pages clears
    // it, showing the hint on a device without a touch screen.
    static bool& PagingHintPending();

protected:
    bool sceneEvent(QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private slots:
    void OnLeft();
    void OnRight();
    void OnClose();

private:
    Q_INVOKABLE void SetVisibleTrue();
    void UpdateLayout();
    void PlaceCloseButton();
    void UpdateHelpHint();
    void ShowArrows(bool shown);

    bool dragMode_ = false;
    // Left, top, right, bottom of the body in map view coordinates.
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    CalloutZone* body_;
    GraphicsImagePrimitive* arrow_;
    GraphicsTextPrimitive* dragText_;
    CalloutSpace* content_;
    CalloutArrows* arrows_ = nullptr;
    int arrowsId_ = -1;
    CalloutDragZone* dragZone_ = nullptr;
    GraphicsAdvButtonPrimitive* closeButton_ = nullptr;
    bool closed_ = false;
};

} // namespace Cartography
