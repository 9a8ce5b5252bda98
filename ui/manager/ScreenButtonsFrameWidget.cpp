#include "ui/manager/ScreenButtonsFrameWidget.h"

#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/framework/SimpleButton.h"

#include <algorithm>

ScreenButtonsFrameWidget::ScreenButtonsFrameWidget() : grid_(new ScreenButtonsGraphicsWidget(this)) {}

void ScreenButtonsFrameWidget::setMargins(const QMargins& margins)
{
    QGraphicsVortWidget::setMargins(margins);
    resizeEvent(nullptr);
}

void ScreenButtonsFrameWidget::Refresh()
{
    FillButtons();
    grid_->Relayout();
}

void ScreenButtonsFrameWidget::RestoreFocus(const InternalData& data)
{
    if (data.focusedIndex >= 0)
        grid_->FocusButton(data.focusedIndex);
    update();
}

void ScreenButtonsFrameWidget::SaveFocus(InternalData& data)
{
    data.focusedIndex = grid_->FocusedButtonIndex();
}

void ScreenButtonsFrameWidget::PlaceGrid()
{
    const QMargins m = margins();
    grid_->setGeometry(int(m.left()), int(m.top()), int(size().width() - (m.left() + m.right())),
                       int(size().height() - m.top() - m.bottom()));
    grid_->update();
}

void ScreenButtonsFrameWidget::FillButtonsOf(const std::string& name)
{
    resizeEvent(nullptr);
    if (!grid_->childItems().isEmpty())
        return;
    std::vector<boost::shared_ptr<System::ISimpleButton>> buttons;
    for (const auto& button : ResolveList<System::ISimpleButton>(name))
        if (button->IsAvailable())
            buttons.push_back(button);
    if (buttons.empty())
        return;
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
        return a->GetOrderKey() < b->GetOrderKey();
    });
    grid_->SetButtonCount(int(buttons.size()));
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* item = new ScreenButtonsGraphicsWidget::Button(grid_, int(i), buttons[i].get());
        item->resize(grid_->GetButtonSize());
    }
}

ScreenButtonsFrameWidget::InternalData& ScreenButtonsFrameWidget::DataOf(boost::any& state)
{
    if (state.empty())
        state = InternalData();
    return boost::any_cast<InternalData&>(state);
}

MineWidget::MineWidget(MineFrame*)
{
    SetObjectNameAndApplyTheme(Grid(), QStringLiteral("MineWidget"));
    Core::Theme::ApplyWidgetStyle(this, false);
}

void MineWidget::FillButtons()
{
    FillButtonsOf("mine_panel");
}

void MineWidget::resizeEvent(QGraphicsSceneResizeEvent*)
{
    PlaceGrid();
}

QZ_WIDGET_FACTORY_ITEM(IMineWidget, MineWidget, MineFrame);
