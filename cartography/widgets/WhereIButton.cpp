#include "cartography/widgets/WhereIButton.h"

#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

namespace Cartography {

WhereIButton::WhereIButton() : GraphicsButtonPrimitive(Qt::Horizontal), image_(new GraphicsImagePrimitive(this))
{
    AddItem(image_, StretchPreferred);
    Core::Theme::ApplyWidgetStyle(this, false);
    connect(this, &GraphicsButtonPrimitive::SignalClicked, this, &WhereIButton::OnClicked);
    OnSetButtonState(Location::IFollowDriver::FollowModeNone);
    if (const auto driver = Resolve<Location::IFollowDriver>())
        driver->AddListener(this);
}

WhereIButton::~WhereIButton()
{
    if (const auto driver = Resolve<Location::IFollowDriver>())
        driver->RemoveListener(this);
}

QString WhereIButton::StateName(int mode)
{
    switch (mode) {
    case Location::IFollowDriver::FollowModeLocation:
        return QStringLiteral("follow_no_rotate");
    case Location::IFollowDriver::FollowModeLocationAndDirection:
    case Location::IFollowDriver::FollowModeLocationAndDirectionNoScaling:
        return QStringLiteral("follow_and_rotate");
    default:
        return QStringLiteral("no_follow");
    }
}

QString WhereIButton::State() const
{
    return image_->objectName();
}

void WhereIButton::OnFollowModeChanged(Location::IFollowDriver::FollowMode mode)
{
    OnSetButtonState(mode);
}

void WhereIButton::OnSetButtonState(Location::IFollowDriver::FollowMode mode)
{
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(image_, StateName(mode));
    Core::Theme::ApplyWidgetStyle(image_, false);
    UpdateLayout();
}

void WhereIButton::OnClicked()
{
    if (const auto driver = Resolve<Location::IFollowDriver>())
        driver->ToggleFollowMode();
}

} // namespace Cartography
