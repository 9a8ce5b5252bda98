#include "ui/manager/NotificationPanel.h"

#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/framework/SimpleButton.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

namespace {

bool IsShown(const NotificationPanelButton* button)
{
    return button->Component() && button->Component()->IsVisible();
}

} // namespace

NotificationPanelButton::NotificationPanelButton(QGraphicsItem* parent, System::NotificationButton* button)
    : QSimpleButtonGraphicsItem(Qt::Horizontal, parent, button)
    , notificationButton_(button)
{
    if (button) {
        if (!button->GetImageName().isEmpty()) {
            auto* image = new GraphicsImagePrimitive(this);
            image->setImageName(button->GetImageName());
            AddItem(image, StretchMinimal);
        }
        AddItem(new GraphicsTextPrimitive(button->GetCaption(), this), StretchPreferred);
    }
    Core::Theme::ApplyWidgetStyle(this, false);
}

NotificationPanel::NotificationPanel(QGraphicsItem* parent, Qt::Orientation orientation)
    : GraphicsPanelPrimitive(orientation, parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void NotificationPanel::UpdateButtons()
{
    for (NotificationPanelButton* button : buttons_)
        button->setVisible(false);
    for (const auto& component : ResolveList<System::NotificationButton>()) {
        NotificationPanelButton* button = nullptr;
        for (NotificationPanelButton* listed : buttons_) {
            if (listed->Component() == component.get()) {
                button = listed;
                break;
            }
        }
        if (!button) {
            connect(component.get(), SIGNAL(SignalVisibilitychanged()), this, SLOT(OnVisibilityChanged()),
                    Qt::UniqueConnection);
            button = new NotificationPanelButton(this, component.get());
            buttons_.append(button);
            AddItem(button, StretchExpanding);
        }
        button->setVisible(component->IsVisible());
    }
    UpdateLayout();
}

bool NotificationPanel::HasVisibleButtons() const
{
    for (const NotificationPanelButton* button : buttons_) {
        if (IsShown(button))
            return true;
    }
    return false;
}

void NotificationPanel::OnVisibilityChanged()
{
    for (NotificationPanelButton* button : buttons_)
        button->setVisible(IsShown(button));
    UpdateLayout();
    emit SignalCountChanged();
}
