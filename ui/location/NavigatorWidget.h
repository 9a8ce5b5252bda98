#pragma once

#include "location/position/NavigatorGraphicsBase.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/location/INavigatorGraphicsWidget.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsImagePrimitive;
class GraphicsRotatedImage;
class GraphicsTextPrimitive;

// The compass widget: the distance label, the arrow (hidden until the first usable compass
// reading with a good position) and a substitute picture shown while there is no arrow. The
// items belong to the panel. GUI thread.
class NavigatorWidget : public GraphicsPanelPrimitive, public Location::NavigatorGraphicsBase
{
    Q_OBJECT

public:
    NavigatorWidget(QGraphicsItem* parent, Qt::Orientation orientation, const QString& insteadName);

    void SetActiveObject(boost::shared_ptr<System::IActiveObject> object) override;
    void SetAngle(float angle) override;
    void SetDistanceText(const System::UIString& text) override;

    GraphicsTextPrimitive* DistanceLabel() const { return distanceLabel_; }
    GraphicsRotatedImage* CompassImage() const { return compassImage_; }
    GraphicsImagePrimitive* InsteadImage() const { return insteadImage_; }

protected:
    // Applies the theme to the items and the panel (again after a subclass is complete, so that
    // the keys of its class name take effect).
    void ApplyThemeToAll();

private:
    GraphicsTextPrimitive* distanceLabel_;
    GraphicsRotatedImage* compassImage_;
    GraphicsImagePrimitive* insteadImage_;
};

class NavigatorWidgetVertical : public NavigatorWidget, public Location::INavigatorGraphicsWidgetVertical
{
    Q_OBJECT

public:
    explicit NavigatorWidgetVertical(QGraphicsItem* parent);

    QGraphicsWidget* GetWidget() override { return this; }
    void SetActiveObject(boost::shared_ptr<System::IActiveObject> object) override
    {
        NavigatorWidget::SetActiveObject(std::move(object));
    }
};

class NavigatorWidgetHorizontal : public NavigatorWidget, public Location::INavigatorGraphicsWidgetHorizontal
{
    Q_OBJECT

public:
    explicit NavigatorWidgetHorizontal(QGraphicsItem* parent);

    QGraphicsWidget* GetWidget() override { return this; }
    void SetActiveObject(boost::shared_ptr<System::IActiveObject> object) override
    {
        NavigatorWidget::SetActiveObject(std::move(object));
    }
};
