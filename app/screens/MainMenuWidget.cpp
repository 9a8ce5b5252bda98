#include "app/screens/MainMenuWidget.h"

#include "app/screens/PublishedButtons.h"
#include "core/common/IDataFile.h"
#include "core/services/IWhatsNewController.h"
#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/manager/NotificationPanel.h"
#include "ui/manager/ScreenButtonsGraphicsWidget.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

QZ_WIDGET_FACTORY_ITEM(IMainMenuWidget, MainMenuWidget, MainMenuFrame);

MainMenuCityButton::MainMenuCityButton(QGraphicsItem* parent)
    : GraphicsButtonPrimitive(Qt::Horizontal, parent)
    , text_(new GraphicsTextPrimitive(System::UIString(), this))
    , image_(new GraphicsImagePrimitive(this))
{
    image_->setZValue(2.0);
    AddItem(text_, StretchExpanding);
    AddItem(image_, StretchMinimal);
    Core::Theme::ApplyWidgetStyle(this, false);
}

void MainMenuCityButton::SetText(const System::UIString& text)
{
    if (text_)
        text_->setText(text);
}

QString MainMenuCityButton::Text() const
{
    return text_ ? text_->text().toString() : QString();
}

MainMenuWidget::MainMenuWidget(MainMenuFrame* frame)
    : GraphicsPanelPrimitive(Qt::Vertical)
    , city_(new MainMenuCityButton(this))
    , notifications_(new NotificationPanel(nullptr, Qt::Horizontal))
    , placeHolder_(new GraphicsPlaceHolderPrimitive)
    , inner_(new GraphicsPanelPrimitive(Qt::Horizontal))
    , grid_(new ScreenButtonsGraphicsWidget)
{
    AddItem(city_, StretchPreferred);
    auto* list = new GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop);
    list->SetAttribute(0x20, true);
    list->AddItem(grid_, 0);
    AddItem(list, StretchExpanding);

    auto* bottom = new GraphicsPanelPrimitive(QStringLiteral("main_menu_bottom_panel"), Qt::Horizontal);
    AddItem(bottom, StretchMinimal);
    bottom->AddItem(inner_, StretchExpanding);
    auto* settings = new GraphicsAdvButtonPrimitive(QStringLiteral("main_menu_settings_button"), nullptr,
                                                    new GraphicsImagePrimitive, StretchPreferred);
    bottom->AddItem(settings, StretchPreferred);
    inner_->AddItem(notifications_, StretchExpanding);
    inner_->AddItem(placeHolder_, StretchExpanding);
    notifications_->hide();

    connect(city_, &GraphicsButtonPrimitive::SignalClicked, frame, &MainMenuFrame::OnCityClicked);
    connect(settings, &GraphicsButtonPrimitive::SignalClicked, frame, &MainMenuFrame::OnSettingsClicked);
    connect(notifications_, &NotificationPanel::SignalCountChanged, this, &MainMenuWidget::OnNotificationCountChanged);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(grid_, QStringLiteral("MainMenuWidget"));
    Core::Theme::ApplyWidgetStyle(this, false);
}

QGraphicsItem* MainMenuWidget::GetFocusItem()
{
    return firstButton_.data();
}

void MainMenuWidget::Prepare()
{
    Refresh();
    grid_->Relayout();
}

void MainMenuWidget::Refresh()
{
    const auto dataFile = Resolve<Core::IDataFile>();
    if (!dataFile)
        return;
    city_->SetText(System::UIString(dataFile->GetDataFileName()));
    notifications_->UpdateButtons();
    OnNotificationCountChanged();
    if (!grid_->childItems().isEmpty())
        return;
    const auto buttons = AppScreens::AvailableButtonsInOrder("main_menu");
    if (buttons.empty())
        return;
    firstButton_.clear();
    grid_->SetButtonCount(int(buttons.size()));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new ScreenButtonsGraphicsWidget::Button(grid_, int(i), buttons[i].get());
        button->resize(grid_->GetButtonSize());
        if (i == 0)
            firstButton_ = button;
    }
}

void MainMenuWidget::SaveState(boost::any* state)
{
    *state = int(grid_->FocusedButtonIndex());
}

void MainMenuWidget::RestoreState(boost::any* state)
{
    if (const int* index = boost::any_cast<int>(state))
        if (*index >= 0)
            grid_->FocusButton(*index);
    update();
    const auto controller = Resolve<Core::IWhatsNewController>();
    if (controller && controller->IsWhatsNewRequired())
        controller->ShowWhatsNew();
}

void MainMenuWidget::OnNotificationCountChanged()
{
    const bool visible = notifications_->HasVisibleButtons();
    notifications_->setVisible(visible);
    placeHolder_->setVisible(!visible);
    inner_->UpdateLayout();
    UpdateLayout();
}
