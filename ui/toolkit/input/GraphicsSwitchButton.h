#pragma once

#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <QPointF>
#include <QTimer>

namespace System {
class IPictureCollection;
}

// An on/off switch: a themed border picture (the image primitive's picture) with a window through
// which the slider picture is seen, at the left end when off and at the right end when on. A tap
// (press and release within a second, the finger never farther than 8 mm from the press) toggles
// it; a drag moves the slider and snaps it to the nearer end on release. Every change of the
// state emits SignalToggled once and the slider glides to its rest. The slider uses the border's
// state variant. GUI thread; deleted with its parent item.
class GraphicsSwitchButton : public GraphicsImagePrimitive
{
    Q_OBJECT
    Q_PROPERTY(int sliderOffset READ sliderOffset WRITE setSliderOffset)
    Q_PROPERTY(QString imageSliderName READ imageSliderName WRITE setImageSliderName)
    Q_PROPERTY(QString imageBorderName READ imageBorderName WRITE setImageBorderName)

public:
    explicit GraphicsSwitchButton(QGraphicsItem* parent = nullptr);

    virtual bool IsPressed() const { return TestFlag(FlagPressed); }
    virtual bool IsChecked() const { return TestFlag(FlagChecked); }
    // Emits SignalToggled on a change; glides the slider to its rest in every case.
    virtual void SetChecked(bool checked);
    // An empty name removes the slider picture.
    virtual QString imageSliderName() const;
    virtual void setImageSliderName(const QString& name);
    virtual QString imageBorderName() const { return imageName(); }
    virtual void setImageBorderName(const QString& name) { setImageName(name); }
    virtual int sliderOffset() const { return sliderOffset_; }
    // Stores and repaints; no animation.
    virtual void setSliderOffset(int offset);

    // Sets or clears the pressed state; on a change emits SignalPressed or SignalReleased and
    // answers true.
    bool SetPressed(bool pressed);
    void Toggle() { SetChecked(!IsChecked()); }
    // The slider's offset at rest for the state: 0 when off or without a slider picture, else
    // the border's width minus the slider's.
    int RestOffset(bool checked);
    int CurrentRestOffset() { return RestOffset(IsChecked()); }
    // Decides the state by the slider's position; exactly at the middle is off.
    void SnapToNearest();
    void AnimateToRest();
    // A third of the screen manager's default animation period; 0 without a screen manager.
    int SlideDuration() const;
    // Farthest finger travel of a tap, in pixels.
    int DragThreshold() const { return dragThreshold_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void LanguageChanged() override;

signals:
    void SignalClicked();
    void SignalPressed();
    void SignalReleased();
    void SignalToggled(bool checked);

protected:
    virtual void EmitClicked() { emit SignalClicked(); }
    virtual void EmitPressed() { emit SignalPressed(); }
    virtual void EmitReleased() { emit SignalReleased(); }
    virtual void EmitToggled(bool checked) { emit SignalToggled(checked); }
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    // Runs from a press for a second; a release while it runs can be a tap.
    QTimer& TapTimer() { return tapTimer_; }

private:
    // Where the border picture goes.
    QRectF BorderRect();

    boost::shared_ptr<System::IPictureCollection> slider_;
    int sliderOffset_ = 0;
    QPointF lastPosition_;
    QPointF pressPosition_;
    QTimer tapTimer_;
    int dragThreshold_;
};
