#include "system/registry/ComponentRegistry.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/ConsoleGraphicsWidget.h"
#include "ui/manager/ScreenButtonsFrameWidget.h"
#include "ui/manager/ScreenButtonsGraphicsWidget.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <gtest/gtest.h>

namespace {

TEST(ScreenButtonsGrid, GapsPerButtonCountStayBetweenAQuarterAndFourTimesTheSpacing)
{
    const struct
    {
        int length, button, spacing;
        std::map<int, int> gaps;
    } cases[] = {
        {300, 50, 10, {{1, 2}, {2, 40}, {3, 40}, {4, 33}, {5, 12}}},
        {100, 50, 10, {{1, 2}}},
        {30, 50, 10, {{1, 1}}},          // not even one button fits
        {0, 0, 0, {{1, 1}}},             // nothing to divide by
        {100, 0, 0, {{1, 1}}},
        {100, -4, 0, {{1, 1}}},
        {-20, 50, 10, {{1, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeGaps(c.length, c.button, c.spacing), c.gaps)
            << c.length << " " << c.button << " " << c.spacing;
}

TEST(ScreenButtonsGrid, ChoosesTheExactFitAndCentresEachRow)
{
    const GridLayout three = ComputeGridLayout(QMargins(), QSizeF(300, 100), QSizeF(50, 50), 3, 10);
    EXPECT_EQ(three.columns, 3);
    EXPECT_EQ(three.rows, 1);
    EXPECT_EQ(three.horizontalGap, 40);
    EXPECT_EQ(three.verticalGap, 2);
    EXPECT_EQ(three.visibleCount, 3);
    EXPECT_EQ(GridButtonRect(three, 3, 0), QRectF(35, 25, 50, 50));
    EXPECT_EQ(GridButtonRect(three, 3, 1), QRectF(125, 25, 50, 50));
    EXPECT_EQ(GridButtonRect(three, 3, 2), QRectF(215, 25, 50, 50));
    EXPECT_EQ(GridButtonRect(three, 3, 3), QRectF(0, 0, 0, 0));

    // Five buttons where three by two fit: the short second row is centred on its own.
    const GridLayout five = ComputeGridLayout(QMargins(5, 5, 5, 5), QSizeF(210, 130), QSizeF(50, 50), 5, 10);
    ASSERT_EQ(five.columns, 3);
    ASSERT_EQ(five.rows, 2);
    EXPECT_EQ(five.horizontalGap, 25);
    EXPECT_EQ(five.verticalGap, 20);
    const QPointF corners[] = {{5, 5}, {80, 5}, {155, 5}, {43, 75}, {118, 75}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GridButtonRect(five, 5, i).topLeft(), corners[i]) << i;
}

TEST(ScreenButtonsGrid, TooLittleRoomShowsOneButtonAndNothingBelowOnePixel)
{
    const GridLayout cramped = ComputeGridLayout(QMargins(), QSizeF(30, 30), QSizeF(50, 50), 4, 10);
    EXPECT_EQ(cramped.columns, 1);
    EXPECT_EQ(cramped.rows, 1);
    EXPECT_EQ(cramped.horizontalGap, 1);
    EXPECT_EQ(cramped.visibleCount, 1);
    EXPECT_EQ(GridButtonRect(cramped, 4, 1), QRectF(0, 0, 0, 0));
    EXPECT_EQ(ComputeGridLayout(QMargins(), QSizeF(0.5, 100), QSizeF(50, 50), 4, 10).visibleCount, 0);
    // Buttons of no size fit tens of thousands of times: three of them still make one row, at once.
    const GridLayout tiny = ComputeGridLayout(QMargins(), QSizeF(32000, 32000), QSizeF(0, 0), 3, 1);
    EXPECT_EQ(tiny.columns * tiny.rows, 3);
    // Buttons of no size with no spacing still give one cell.
    EXPECT_EQ(ComputeGridLayout(QMargins(), QSizeF(100, 100), QSizeF(0, 0), 4, 0).visibleCount, 1);
}

TEST(ScreenButtonsGrid, WidgetPlacesItsButtonsAndMovesTheFocusOnlyToVisibleOnes)
{
    QGraphicsScene scene;
    auto* grid = new ScreenButtonsGraphicsWidget;
    scene.addItem(grid);
    grid->SetButtonCount(0);
    EXPECT_EQ(grid->GetButtonCount(), 1);
    grid->SetButtonCount(-3);
    EXPECT_EQ(grid->GetButtonCount(), 1);

    std::vector<ScreenButtonsGraphicsWidget::Button*> buttons;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(new ScreenButtonsGraphicsWidget::Button(grid, i, nullptr));
        buttons.back()->setFlag(QGraphicsItem::ItemIsFocusable);
    }
    grid->SetButtonCount(4);
    grid->resize(300, 60);   // one row of four
    EXPECT_EQ(grid->GetGridLayout().visibleCount, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buttons[size_t(i)]->geometry(), grid->ButtonRect(i)) << i;

    QEvent activate(QEvent::WindowActivate);   // an active scene, as under a shown view
    QCoreApplication::sendEvent(&scene, &activate);
    EXPECT_EQ(grid->FocusedButtonIndex(), -1);
    grid->FocusButton(-1);
    grid->FocusButton(4);
    EXPECT_EQ(grid->FocusedButtonIndex(), -1);
    grid->FocusButton(2);
    EXPECT_EQ(grid->FocusedButtonIndex(), 2);

    grid->resize(120, 60);   // room for two: the others are hidden
    EXPECT_TRUE(buttons[1]->isVisible());
    EXPECT_FALSE(buttons[3]->isVisible());
    EXPECT_EQ(grid->SizeHintForWidth(120).height(), 50 * 2 + 10);
    EXPECT_EQ(grid->SizeHintForWidth(400), QSizeF(400, 50));
}

} // namespace

namespace {

boost::shared_ptr<System::ComponentHolder> MinePanelButton(const std::string& name, const std::string& orderKey,
                                                           bool available = true)
{
    System::SimpleButton::Params params;
    params.componentName = name;
    params.orderKey = orderKey;
    params.groups = {"mine_panel"};
    auto* button = new System::SimpleButton(nullptr, nullptr, params);
    button->SetAvailable(available);
    return System::MakeComponentHolder(button);
}

QStringList ButtonNamesOf(const ScreenButtonsGraphicsWidget* grid)
{
    QStringList names;
    for (QGraphicsItem* child : grid->childItems())
        if (child->type() == ScreenButtonsGraphicsWidget::Button::Type)
            names << static_cast<ScreenButtonsGraphicsWidget::Button*>(child)->objectName();
    return names;
}

TEST(MineWidget, MakesTheAvailableButtonsOnceInOrderAndKeepsTheFocusInItsState)
{
    const auto b = MinePanelButton("b_button", "b"), a2 = MinePanelButton("a2_button", "a2"),
               a = MinePanelButton("a_button", "a"), hidden = MinePanelButton("hidden_button", "0", false);
    QGraphicsScene scene;
    auto* widget = new MineWidget;
    scene.addItem(widget);
    widget->resize(300, 200);
    widget->Refresh();
    widget->Refresh();
    EXPECT_EQ(ButtonNamesOf(widget->Grid()), (QStringList{"a_button", "a2_button", "b_button"}));
    EXPECT_EQ(widget->Grid()->GetButtonCount(), 3);

    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    for (QGraphicsItem* child : widget->Grid()->childItems())
        child->setFlag(QGraphicsItem::ItemIsFocusable);
    boost::any state;
    widget->SaveState(state);
    EXPECT_EQ(boost::any_cast<ScreenButtonsFrameWidget::InternalData>(state).focusedIndex, -1);
    boost::any_cast<ScreenButtonsFrameWidget::InternalData&>(state).focusedIndex = 1;
    widget->RestoreState(state);
    EXPECT_EQ(widget->Grid()->FocusedButtonIndex(), 1);

    boost::any wrong = 5;
    EXPECT_THROW(widget->SaveState(wrong), boost::bad_any_cast);
}

} // namespace

namespace {

TEST(ConsoleGraphicsWidget, TheFactoryMakesItUnderAParentHiddenAndItShowsEachNewText)
{
    using Factory = WFPrivate::WidgetFactoryInfo<IConsoleGraphicsWidget, QGraphicsItem>;
    EXPECT_EQ(Factory::Create(nullptr), nullptr);
    QGraphicsWidget parent;
    IConsoleGraphicsWidget* console = Factory::Create(&parent);
    ASSERT_TRUE(console);
    auto* text = static_cast<ConsoleGraphicsWidget*>(console->GetWidget());
    EXPECT_EQ(text->parentItem(), &parent);
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(text->acceptedMouseButtons(), Qt::NoButton);
    QMetaObject::invokeMethod(text, "OnSignalNewNotification", Q_ARG(System::UIString, System::UIString(QStringLiteral("Saved"))));
    EXPECT_EQ(text->text().toString(), QStringLiteral("Saved"));
}

} // namespace
