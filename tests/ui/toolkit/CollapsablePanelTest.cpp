// The collapsible panel: the caption opens and closes the content; items go into the content.

#include "ui/toolkit/buttons/GraphicsCheckedButtons.h"
#include "ui/toolkit/panels/GraphicsCollapsablePrimitive.h"

#include <gtest/gtest.h>

namespace {

// As high as given at any width.
class Row : public QGraphicsVortWidget
{
public:
    explicit Row(int height) : height_(height) {}
    QSizeF SizeHintForWidth(int width) const override { return QSizeF(width, height_); }
    QSizeF SizeHintForHeight(int height) const override { return QSizeF(100, height); }

private:
    int height_;
};

TEST(GraphicsCollapsablePrimitive, TheCaptionOpensAndClosesTheContent)
{
    GraphicsCollapsablePrimitive collapsed(QStringLiteral("filters"), nullptr);
    collapsed.AddItem(new Row(30), GraphicsPanelPrimitive::StretchMinimal);
    EXPECT_FALSE(collapsed.ContentPanel()->isVisible());
    EXPECT_EQ(collapsed.ContentPanel()->objectName(), QStringLiteral("filters-content"));

    GraphicsCollapsablePrimitive panel(nullptr, true);
    panel.setSpacing(0);
    panel.setContentsSpacing(0);
    panel.AddItem(new Row(30), GraphicsPanelPrimitive::StretchMinimal);
    auto* caption = new GraphicsCheckedButtonPrimitive(nullptr, Qt::Horizontal, true, System::UIString(QStringLiteral("Opening hours")));
    panel.SetCaptionButton(caption);
    panel.AddItem(new Row(20), GraphicsPanelPrimitive::StretchMinimal);
    EXPECT_TRUE(caption->IsChecked());
    EXPECT_EQ(panel.ItemAt(0), caption) << "the caption stays first";
    EXPECT_EQ(panel.ContentItemCount(), 2);
    const qreal open = panel.SizeHintForWidth(200).height();

    caption->Click();
    caption->ToggleIfCheckable();
    EXPECT_FALSE(caption->IsChecked());
    EXPECT_FALSE(panel.ContentPanel()->isVisible());
    EXPECT_LT(panel.SizeHintForWidth(200).height(), open - 40) << "the panel shrinks";
    caption->ToggleIfCheckable();
    EXPECT_TRUE(panel.ContentPanel()->isVisible());
}

} // namespace
