#pragma once

#include "system/objects/IActiveObject.h"
#include "ui/framework/ScreenFrame.h"

#include <QList>

// The complex group list as its frame drives it; made by the widget factory.
class IComplexGroupWidget
{
public:
    virtual ~IComplexGroupWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
    // Shows the group's objects, page by page; the same group again changes nothing.
    virtual void SetData(const QString& text, const QList<System::IActiveObjectPtr>& objects) = 0;
    // Asks for the next page while the frame is shown.
    virtual void ContinueLoading() = 0;
    virtual void SetYellowClickValue(int value) = 0;
};

// The screen of a group of objects ("complex_group_frame", also "route_point_picker",
// "tabbar_tab_dont_changed" and "expand_composite_objects_when_picking_point"): the group's
// caption and its objects, loaded page by page once the screen stands still. Carries the
// reference point on from the frame before it and keeps the business-statistics context.
// GUI thread only.
class ComplexGroupFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    ComplexGroupFrame();

    void Register() override;
    System::UIString GetCaption() override { return caption_; }
    System::AnimationSettings GetAnimationSettings() override;
    QGraphicsWidget* GetWidget() override;
    void PassLocalData(System::IFrameContextContainer<System::IFrameLocalData>& from,
                       System::IFrameContextContainer<System::IFrameLocalData>& to) override;
    void OnContextSet() override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    void OnHiding(const System::SwitchFrameContextPtr& record) override;

private:
    System::UIString caption_;
    IComplexGroupWidget* widget_ = nullptr;   // owned by its scene
};
