#pragma once

#include "ui/framework/FrameContext.h"
#include "ui/framework/IScreenFrame.h"
#include "ui/manager/GraphicsControlPanel.h"

#include <QEasingCurve>

#include <boost/weak_ptr.hpp>

class GraphicsTextPrimitive;
class QAbstractAnimation;

// The bottom bar of the current frame: a left button that goes back ("Back" unless the frame
// names it) and a right button that opens the frame's context menu ("Menu", or the caption of
// the frame's only context button, whose action it then runs). It follows the frame each
// switch leads to. GUI thread only.
class FrameContextPanel : public GraphicsControlPanel, public System::IScreenElement
{
    Q_OBJECT
    Q_PROPERTY(QEasingCurve easingCurve READ GetEasingCurve WRITE SetEasingCurve)

public:
    FrameContextPanel(QObject* screenManager, QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});

    // state 2: shown at the bottom of the scene; other states: just below it. Jumps there at
    // the start of the switch.
    QAbstractAnimation* CreateSwitchAnimation(int mode, int state) override { return CreateSwitchAnimation(mode, state, 0); }
    virtual QAbstractAnimation* CreateSwitchAnimation(int mode, int state, int);
    virtual QAbstractAnimation* CreateGeometryAnimation(int mode, int state);
    virtual void Update();
    virtual QEasingCurve GetEasingCurve() const { return easingCurve_; }
    virtual void SetEasingCurve(const QEasingCurve& curve) { easingCurve_ = curve; }

    QRectF TargetGeometry(int state) const;
    // Whether the bar is shown for `frame`.
    bool ShouldShow(const System::IScreenFramePtr& frame) const;
    void SetBackAvailable(bool available) { backAvailable_ = available; }
    void OnKeyBack();
    void OnKeyMenu(bool forceOpenMenu);
    GraphicsTextPrimitive* LeftLabel() const { return leftLabel_; }
    GraphicsTextPrimitive* RightLabel() const { return rightLabel_; }

    // The user's choice to hide the bar on frames that do not keep it; false where the
    // platform gives no such choice.
    static bool NoContextPanel();
    // Stores the choice; false, changing nothing, where the platform gives no choice.
    static bool SetNoContextPanel(bool value);

signals:
    void SignalBack(bool keyboard);
    void SignalContextMenu();

public slots:
    void OnGraphicalBackButtonClicked();
    void OnStartedSwitchFrame(System::SwitchFrameContextPtr ctx);
    void OnContextMenuClicked() { OnContextMenuClicked(false); }
    void OnContextMenuClicked(bool forceOpenMenu);
    void OnContextMenu(bool visible);

private:
    int CountContextItems(const System::IScreenFramePtr& frame) const;
    bool IsBackButtonShown(const System::IScreenFramePtr& frame) const;

    QEasingCurve easingCurve_{QEasingCurve::Linear};
    GraphicsTextPrimitive* rightLabel_ = nullptr;   // child of the right button
    GraphicsTextPrimitive* leftLabel_ = nullptr;    // child of the left button
    boost::weak_ptr<System::IScreenFrame> targetFrame_;
    System::UIString menuText_;
    System::UIString backText_;
    int singleButtonId_ = 0;
    bool backAvailable_ = false;
    bool contextMenuOpen_ = false;
    bool leftLabelEmpty_ = false;
    static bool no_context_panel_;   // GUI thread only
};
