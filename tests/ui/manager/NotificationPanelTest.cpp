// The notification strip follows its components' visibility.
#include "system/registry/ComponentRegistry.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/NotificationPanel.h"

#include <gtest/gtest.h>

namespace {

TEST(NotificationPanelTest, ButtonsFollowTheirComponents)
{
    NotificationPanel panel(nullptr, Qt::Horizontal);
    int counts = 0;
    QObject::connect(&panel, &NotificationPanel::SignalCountChanged, [&] { ++counts; });
    panel.UpdateButtons();
    EXPECT_TRUE(panel.Buttons().isEmpty());
    EXPECT_FALSE(panel.HasVisibleButtons());

    System::NotificationButton::Params params;
    params.caption = System::UIString(QStringLiteral("Update data"));
    auto* update = new System::NotificationButton(nullptr, nullptr, params);
    auto holder = System::MakeComponentHolder(update);
    panel.UpdateButtons();
    panel.UpdateButtons();   // no second button, no second connection
    ASSERT_EQ(panel.Buttons().size(), 1);
    EXPECT_FALSE(panel.Buttons().front()->isVisibleTo(&panel));
    EXPECT_EQ(panel.Buttons().front()->ItemCount(), 1) << "no picture: the caption alone";

    update->SetVisible(true);
    EXPECT_EQ(counts, 1);
    EXPECT_TRUE(panel.HasVisibleButtons());
    EXPECT_TRUE(panel.Buttons().front()->isVisibleTo(&panel));
    EXPECT_EQ(panel.Buttons().front()->type(), QGraphicsItem::UserType + 4);

    holder.reset();   // the component goes: its button stays, hidden
    panel.OnVisibilityChanged();
    EXPECT_FALSE(panel.HasVisibleButtons());
    EXPECT_FALSE(panel.Buttons().front()->Component());
}

} // namespace
