#include "directory/lists/OrgListMenuPanel.h"

#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

namespace Directory {

OrgListMenuPanel::OrgListMenuPanel(QGraphicsItem* parent, Qt::WindowFlags flags)
    : GraphicsPanelPrimitive(Qt::Horizontal, parent, flags)
{
    spfResultButton_ = new GraphicsTextButtonPrimitive(
        QStringLiteral("SpfResultButton"), System::UIString("SpfResultButton", "Specify result"), Qt::AlignLeft, this);
    spfResultButton_->setVisible(false);
    connect(spfResultButton_, SIGNAL(SignalClicked()), this, SIGNAL(SignalSpfResultClicked()));
    AddItem(spfResultButton_, StretchExpanding);
    showOnMapButton_ = new GraphicsTextButtonPrimitive(
        QStringLiteral("ShowOnMapButton"), System::UIString("ShowOnMapButton", "Show on map"), Qt::AlignLeft, this);
    showOnMapButton_->setVisible(false);
    connect(showOnMapButton_, SIGNAL(SignalClicked()), this, SIGNAL(SignalShowOnMapClicked()));
    AddItem(showOnMapButton_, StretchExpanding);
    ApplyTheme();
}

void OrgListMenuPanel::SetShowOnMapVisible(bool visible)
{
    showOnMapWanted_ = visible;
    showOnMapButton_->setVisible(visible);
    UpdateLayout();
}

void OrgListMenuPanel::SetSpfResultVisible(bool visible)
{
    spfResultWanted_ = visible;
    spfResultButton_->setVisible(visible);
    UpdateLayout();
}

void OrgListMenuPanel::UpdateVisibility()
{
    const bool visible = showOnMapWanted_ || spfResultWanted_;
    if (isVisible() != visible)
        setVisible(visible);
}

} // namespace Directory
