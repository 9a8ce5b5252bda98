// Compiled on its own: the follow driver's interfaces speak the application's map position.
#include "cartography/widget/TargetCross.h"

#include "core/settings/Theme.h"
#include "location/position/FollowModeDriver.h"
#include "system/registry/Resolve.h"

TargetCross::TargetCross(QGraphicsItem* parent) : GraphicsImagePrimitive(parent)
{
    SetObjectNameAndApplyTheme(this, QStringLiteral("TargetCross"));
    Core::Theme::ApplyWidgetStyle(this, false);
    setZValue(10.0);
}

void TargetCross::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    boost::shared_ptr<Location::IFollowDriver> driver = driver_.lock();
    if (!driver) {
        driver = Resolve<Location::IFollowDriver>();
        driver_ = driver;
    }
    if (driver && driver->IsFollowing())
        return;
    GraphicsImagePrimitive::paint(painter, option, widget);
}
