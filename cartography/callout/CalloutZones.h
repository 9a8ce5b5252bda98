#pragma once

#include "system/objects/IActiveObject.h"
#include "ui/framework/ClassId.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QMargins>
#include <QPointF>
#include <QTimer>

#include <memory>

class GraphicsAdvButtonPrimitive;
class QGraphicsSceneMouseEvent;

namespace Cartography {

class Callout;
class CalloutBase;

// A callout's body: carries the theme's margins (one set for a callout that pages, one for
// another) and width limits (-1: none). Its generic margins are the set of its callout's state;
// setting them sets both. GUI thread.
class CalloutZone : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(QMargins marginsNormal READ marginsNormal WRITE setMarginsNormal)
    Q_PROPERTY(QMargins marginsWithArrows READ marginsWithArrows WRITE setMarginsWithArrows)
    Q_PROPERTY(qreal maxWidth READ maxWidth WRITE setMaxWidth)
    Q_PROPERTY(qreal minWidth READ minWidth WRITE setMinWidth)

public:
    CalloutZone(const CalloutBase& owner, QGraphicsItem* parent);
    const QMargins& margins() const override;
    void setMargins(const QMargins& margins) override;
    virtual QMargins marginsNormal() const { return marginsNormal_; }
    virtual void setMarginsNormal(const QMargins& margins) { marginsNormal_ = margins; }
    virtual QMargins marginsWithArrows() const { return marginsWithArrows_; }
    virtual void setMarginsWithArrows(const QMargins& margins) { marginsWithArrows_ = margins; }
    qreal maxWidth() const { return maxWidth_; }
    void setMaxWidth(qreal width) { maxWidth_ = float(width); }
    qreal minWidth() const { return minWidth_; }
    void setMinWidth(qreal width) { minWidth_ = float(width); }

private:
    const CalloutBase& owner_;
    QMargins marginsNormal_;
    QMargins marginsWithArrows_;
    float maxWidth_ = -1.0f;
    float minWidth_ = -1.0f;
};

// A callout's content: holds the content panel the graphics factories make for the object
// (under the class id of ICalloutGraphicsActiveObject) and performs the click. Click actions:
// 0 none, 1 only the signal, 2 open the object, 3 show it on the map; both none until the theme
// or the panel's click mode sets them. GUI thread.
class CalloutSpace : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int primaryAction READ primaryAction WRITE setPrimaryAction)
    Q_PROPERTY(int secondaryAction READ secondaryAction WRITE setSecondaryAction)

public:
    enum { ClickActionNoAction = 0, ClickActionEmitSignal = 1, ClickActionActivate = 2, ClickActionShowOnMap = 3 };

    explicit CalloutSpace(QGraphicsItem* parent);
    ~CalloutSpace() override;
    int primaryAction() const { return primary_; }
    void setPrimaryAction(int action) { primary_ = action; }
    int secondaryAction() const { return secondary_; }
    void setSecondaryAction(int action) { secondary_ = action; }
    // Makes, reuses or drops the content panel for the object (empty: none).
    void UpdateFromObject(const System::IActiveObjectPtr& object);
    // Nothing for a callout panel whose object cannot be opened; otherwise the primary action,
    // then SignalButtonClicked.
    void Click();
    void ClickSecondary();
    IGraphicsActiveObject* Panel() const { return panel_; }
    System::IActiveObjectPtr Object() const { return object_; }
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;

signals:
    void SignalButtonClicked(System::IActiveObjectPtr object);
    void SignalSecondaryClicked();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void Perform(int action);
    void ReleasePanel();

    IGraphicsActiveObject* panel_ = nullptr;
    System::ActiveObjectType panelType_ = System::IActiveObject::UnknownType;
    System::IActiveObjectPtr object_;
    int primary_ = ClickActionNoAction;
    int secondary_ = ClickActionNoAction;
};

// The paging buttons of a callout, placed on the map's bottom edge bar. GUI thread.
class CalloutArrows : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    CalloutArrows();
    void SetButtonsVisible(bool left, bool right);
    void SetButtonsEnabled(bool left, bool right);
    GraphicsAdvButtonPrimitive* Left() const { return left_; }
    GraphicsAdvButtonPrimitive* Right() const { return right_; }

signals:
    void SignalClickedArrowLeft();
    void SignalClickedArrowRight();

private:
    GraphicsAdvButtonPrimitive* left_;
    GraphicsAdvButtonPrimitive* right_;
};

// Catches every press on a callout's body first: a tap goes on to the content below, a move of
// 3 mm pans the map as if the callout were not there, and a press held for 500 ms drags the
// callout, shifting the map near the view's edges, and drops it where released. GUI thread.
class CalloutDragZone : public QGraphicsVortWidget
{
    Q_OBJECT

public:
    CalloutDragZone(Callout& owner, QGraphicsItem* parent);
    ~CalloutDragZone() override;
    bool IsDragging() const { return dragging_; }
    bool IsForwarding() const { return forwarding_; }
    bool IsPending() const { return pending_ != nullptr; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private slots:
    void OnLongPressTimeout();

private:
    void Forward(QGraphicsSceneMouseEvent* event);

    int thresholdSquared_ = 0;
    QTimer longPress_;
    QGraphicsSceneMouseEvent* pending_ = nullptr;
    bool dragging_ = false;
    bool forwarding_ = false;
    QPointF pressScreen_;
    QPointF pressScene_;
    QPointF bodyAtStart_;
    Callout& owner_;
};

} // namespace Cartography
