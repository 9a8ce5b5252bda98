#include "tests/ui/toolkit/FingerGestures.h"

#include "core/settings/ConfFormat.h"
#include "core/indoor/IndoorGuiData.h"
#include "ui/system/FontManager.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/widgets/IndoorElevatorWidget.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Cartography::IndoorElevatorButton;
using Cartography::IndoorElevatorWidget;
using Core::IndoorPlanData;

boost::shared_ptr<Core::IBuildingIndoorData> Building(const QStringList& names, int defaultIndex = 0)
{
    auto building = boost::make_shared<Core::BuildingIndoorData>();
    for (int i = 0; i < names.size(); ++i)
        building->AddPlan(IndoorPlanData(9, 4, 40 + i, names[i]), i == defaultIndex);
    return building;
}

// The plans announced by a chooser from now on.
std::shared_ptr<QList<IndoorPlanData>> Chosen(IndoorElevatorWidget* chooser)
{
    auto chosen = std::make_shared<QList<IndoorPlanData>>();
    QObject::connect(chooser, &IndoorElevatorWidget::SignalFloorChosen,
                     [chosen](const IndoorPlanData& plan) { chosen->append(plan); });
    return chosen;
}

void Tap(QGraphicsScene& scene, QGraphicsWidget* item)
{
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setPos(QPointF(1, 1));
        event.setScenePos(item->mapToScene(QPointF(1, 1)));
        scene.sendEvent(item, &event);
    }
}

class FloorChooserTest : public ::testing::Test
{
protected:
    void SetUp() override { gui_ = System::MakeComponentHolder(new Core::IndoorGuiData); Core::RegisterIndoorMetaTypes(); }
    IndoorElevatorWidget* Chooser(const QStringList& names, int initial, int defaultIndex = 0)
    {
        auto* chooser = new IndoorElevatorWidget(initial);
        scene_.addItem(chooser);
        chooser->SetBuildingIndoorData(Building(names, defaultIndex));
        chooser->resize(60, 300);
        RunEventLoop();   // the lists lay out from the event loop
        return chooser;
    }
    static QStringList Captions(IndoorElevatorWidget* chooser)
    {
        QStringList result;
        for (IndoorElevatorButton* button : chooser->Content()->Buttons())
            result << button->Panel()->Caption()->text().toString();
        return result;
    }
    boost::shared_ptr<System::ComponentHolder> gui_;
    QGraphicsScene scene_;
};

TEST_F(FloorChooserTest, FloorsRunFromTheLastPlanDown)
{
    const struct
    {
        QStringList names;
        int initial;
        QStringList classes;
        QStringList captions;
        int checked;   // position in the column, -1 for none
    } cases[] = {
        {{"A", "B", "C"}, 1,
         {"Cartography::IndoorElevatorButtonTop", "Cartography::IndoorElevatorButton",
          "Cartography::IndoorElevatorButtonBottom"}, {"C", "B", "A"}, 1},
        {{"", " "}, -1, {"Cartography::IndoorElevatorButtonTop", "Cartography::IndoorElevatorButtonBottom"},
         {"2", "1"}, 1},
        {{"", "", ""}, 7, {"Cartography::IndoorElevatorButtonTop", "Cartography::IndoorElevatorButton",
                            "Cartography::IndoorElevatorButtonBottom"}, {"3", "2", "1"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join('|').toStdString());
        IndoorElevatorWidget* chooser = Chooser(c.names, c.initial);
        QStringList classes;
        int checked = -1;
        const auto buttons = chooser->Content()->Buttons();
        for (int i = 0; i < buttons.size(); ++i) {
            classes << buttons[i]->metaObject()->className();
            if (buttons[i]->IsChecked())
                checked = i;
        }
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(Captions(chooser), c.captions);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(chooser->Content()->FloorList()->CheckedIndex(), c.checked);
    }
}

TEST_F(FloorChooserTest, ASingleFloorCannotBeChosen)
{
    IndoorElevatorWidget* chooser = Chooser({"Only"}, 0);
    const auto chosen = Chosen(chooser);
    IndoorElevatorButton* button = chooser->Content()->Buttons().value(0);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->IsCheckable());
    button->Panel()->Caption()->setFontStyleName("floor");
    EXPECT_EQ(button->Panel()->Caption()->fontStyleName(), "floor") << "a disabled button shows the unchecked font";
    Tap(scene_, button);
    EXPECT_TRUE(chosen->isEmpty());
    EXPECT_EQ(Building({}).get()->GetPlans().size(), 0);
    IndoorElevatorWidget* empty = new IndoorElevatorWidget(0);
    scene_.addItem(empty);
    empty->SetBuildingIndoorData(Building({}));
    EXPECT_TRUE(empty->Content()->Buttons().isEmpty());
    EXPECT_EQ(empty->Content()->FloorList()->CheckedIndex(), -1);
}

TEST_F(FloorChooserTest, TapsChooseFloors)
{
    IndoorElevatorWidget* chooser = Chooser({"A", "B", "C"}, 0);
    const auto chosen = Chosen(chooser);
    const auto buttons = chooser->Content()->Buttons();   // C, B, A
    ASSERT_TRUE(buttons[2]->IsChecked());
    ASSERT_FALSE(buttons[0]->size().isEmpty()) << buttons[0]->size().width() << "x" << buttons[0]->size().height();
    Tap(scene_, buttons[2]);
    Tap(scene_, buttons[0]);
    ASSERT_EQ(chosen->size(), 2);
    EXPECT_EQ(chosen->at(0).plan_id, 40u) << "the checked floor again";
    const IndoorPlanData second = chosen->at(1);
    EXPECT_EQ(second.plan_id, 42u);
    EXPECT_EQ(second.name, "C");
    EXPECT_TRUE(buttons[0]->IsChecked());
    EXPECT_FALSE(buttons[2]->IsChecked());
    EXPECT_EQ(chooser->Content()->FloorList()->CheckedIndex(), 0);
}

// The theme's fonts: "floor" 10 pixels high, "floor-checked" 30.
System::FontManager::StyleReader FloorFonts(const QString& style)
{
    const int size = style == QLatin1String("floor-checked") ? 30 : 10;
    return [size](const QString& key, const QVariant& def) {
        return key == QLatin1String("sizePx") ? QVariant(size) : def;
    };
}

TEST_F(FloorChooserTest, TapsSwitchTheCaptionFonts)
{
    System::FontManager::SetStyleSource(&FloorFonts);
    const auto fonts = System::MakeComponentHolder(new System::FontManager(QStringLiteral("/nonexistent")));
    IndoorElevatorWidget* chooser = Chooser({"A", "B", "C"}, 0);
    const auto buttons = chooser->Content()->Buttons();   // C, B, A
    QList<Cartography::ElevatorButtonText*> captions;
    for (IndoorElevatorButton* button : buttons) {
        captions << button->Panel()->Caption();
        captions.back()->setFontStyleName("floor");
        captions.back()->UpdateText();   // as if the theme had set the font before the first layout
    }
    // The style of each caption, and whether its laid-out height is that of the checked font.
    auto looks = [&] {
        QStringList result;
        for (auto* caption : captions) {
            const bool tall = caption->SizeHintForWidth(200).height() > 20;
            result << caption->fontStyleName() + (tall ? " tall" : " short");
        }
        return result;
    };
    EXPECT_EQ(looks(), (QStringList{"floor short", "floor short", "floor-checked tall"}));
    const struct
    {
        int tapped;
        QStringList looks;
    } taps[] = {
        {0, {"floor-checked tall", "floor short", "floor short"}},
        {0, {"floor-checked tall", "floor short", "floor short"}},   // the checked floor again
        {1, {"floor short", "floor-checked tall", "floor short"}},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.tapped);
        Tap(scene_, buttons[tap.tapped]);
        EXPECT_EQ(looks(), tap.looks);
    }
    System::FontManager::SetStyleSource(nullptr);
}

TEST_F(FloorChooserTest, ContentFadesInOnEveryHeightReport)
{
    ManualAnimationClock animations;
    IndoorElevatorWidget* chooser = Chooser({"A", "B", "C"}, 0);
    auto* content = chooser->Content();
    EXPECT_EQ(content->opacity(), 0) << "invisible until the list is laid out";
    animations.Advance(0);   // the first layout
    const struct
    {
        int period;   // 0: the default, on the fade of the first layout
        QList<QPair<int, qreal>> steps;   // ms on the clock, then the opacity
    } cases[] = {
        // Ease-in quad: a quarter of the way at half the time, fully shown at the end.
        {0, {{175, 0.25}, {140, 0.81}, {35, 1}, {500, 1}}},
        {100, {{50, 0.25}, {40, 0.81}, {10, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        if (c.period) {
            content->setProperty("showAnimationPeriod", c.period);
            content->FloorList()->UpdateItemsGeometry();   // the list reports its height again
            RunEventLoop();
        }
        EXPECT_EQ(content->opacity(), 0) << "every report starts over from invisible";
        for (const auto& step : c.steps) {
            animations.Advance(step.first);
            EXPECT_NEAR(content->opacity(), step.second, 1e-9) << "after " << step.first << " ms more";
        }
    }
}

TEST_F(FloorChooserTest, AReportDuringTheFadeStartsItOver)
{
    ManualAnimationClock animations;
    IndoorElevatorWidget* chooser = Chooser({"A", "B"}, 0);
    auto* content = chooser->Content();
    animations.Advance(0);   // the first layout reports the height
    animations.Advance(300);
    EXPECT_GT(content->opacity(), 0.5);
    content->FloorList()->UpdateItemsGeometry();
    RunEventLoop();
    EXPECT_EQ(content->opacity(), 0);
    for (int ms : {25, 25, 25, 100, 175}) {   // the earlier fade ends on the way
        const qreal before = content->opacity();
        animations.Advance(ms);
        EXPECT_GT(content->opacity(), before) << "the new fade alone drives the opacity";
    }
    EXPECT_EQ(content->opacity(), 1);
}

TEST_F(FloorChooserTest, MarkedPlansShowPins)
{
    IndoorElevatorWidget* chooser = new IndoorElevatorWidget(0);
    chooser->OnSetMarkedPlans({Core::IndoorPlanDataUniqueKey(9, 4, 41)});   // nothing to mark yet
    scene_.addItem(chooser);
    chooser->SetBuildingIndoorData(Building({"A", "B", "C"}));
    const auto buttons = chooser->Content()->Buttons();
    auto pins = [&] {
        QList<qreal> result;
        for (auto* button : buttons)
            result << button->Panel()->Pin()->opacity();
        return result;
    };
    EXPECT_EQ(pins(), (QList<qreal>{0, 0, 0})) << "a new content inherits no marks";
    chooser->OnSetMarkedPlans({Core::IndoorPlanDataUniqueKey(9, 4, 41), Core::IndoorPlanDataUniqueKey(8, 4, 42)});
    EXPECT_EQ(pins(), (QList<qreal>{0, 1, 0}));
    chooser->OnSetMarkedPlans({});
    EXPECT_EQ(pins(), (QList<qreal>{0, 0, 0}));
}

TEST_F(FloorChooserTest, AlignmentPicksTheLayout)
{
    const struct
    {
        Qt::Alignment alignment;
        bool disableRight;
        QSizeF size;
        QMargins margins;
    } cases[] = {
        {Qt::AlignLeft, false, {70, 320}, {5, 10, 5, 10}},
        {Qt::AlignRight, false, {42, 204}, {1, 2, 1, 2}},
        {Qt::AlignRight | Qt::AlignTop, true, {70, 320}, {5, 10, 5, 10}},
    };
    for (const auto& c : cases) {
        IndoorElevatorWidget chooser(0);
        chooser.setProperty("leftAlignSize", QSizeF(60, 300));
        chooser.setProperty("leftAlignMargins", QVariant::fromValue(QMargins(5, 10, 5, 10)));
        chooser.setProperty("rightAlignSize", QSizeF(40, 200));
        chooser.setProperty("rightAlignMargins", QVariant::fromValue(QMargins(1, 2, 1, 2)));
        chooser.setProperty("disableRightLayout", c.disableRight);
        chooser.ApplyAlignment(c.alignment);
        EXPECT_EQ(chooser.minimumSize(), c.size);
        EXPECT_EQ(chooser.maximumSize(), c.size);
        EXPECT_EQ(chooser.margins(), c.margins);
        chooser.setProperty("margins", QVariant::fromValue(QMargins(30, 30, 30, 30)));
        EXPECT_EQ(chooser.margins(), c.margins) << "the theme's margins do not apply";
    }
}

// A list of `count` items of `height` pixels in a view of `view` pixels.
FadedListWidget* List(QGraphicsScene& scene, int count, qreal height, qreal view)
{
    auto* list = new FadedListWidget;
    scene.addItem(list);
    for (int i = 0; i < count; ++i) {
        auto* item = new GraphicsPlaceHolderPrimitive;
        item->setSpaceSize(QSizeF(50, height));
        list->AddItem(item, 0);
    }
    list->resize(50, view);
    RunEventLoop();   // the layout passes
    return list;
}

TEST(FadedList, ShortContentNeitherScrollsNorShades)
{
    QGraphicsScene scene;
    FadedListWidget* list = List(scene, 2, 40, 200);
    EXPECT_FALSE(list->HasScrollableContent());
    EXPECT_FALSE(list->isScrollingEnabled());
    EXPECT_EQ(list->TopFade()->opacity(), 0);
    EXPECT_EQ(list->BottomFade()->opacity(), 0);
    list->SetCheckedIndex(5, false);
    EXPECT_EQ(list->CheckedIndex(), 1);
    EXPECT_EQ(list->offset(), 0);
}

TEST(FadedList, ShadesFollowTheOffset)
{
    QGraphicsScene scene;
    FadedListWidget* list = List(scene, 10, 80, 200);   // 800 of content, 600 of range
    ASSERT_TRUE(list->HasScrollableContent());
    EXPECT_EQ(list->offset(), 0);
    EXPECT_EQ(list->TopFade()->opacity(), 0);
    EXPECT_EQ(list->BottomFade()->opacity(), 1);
    const struct
    {
        int offset;
        qreal top, bottom;
    } cases[] = {{16, 0.5, 1}, {32, 1, 1}, {584, 1, 0.5}, {600, 1, 0}};
    for (const auto& c : cases) {
        list->setOffset(c.offset);
        EXPECT_DOUBLE_EQ(list->TopFade()->opacity(), c.top) << c.offset;
        EXPECT_DOUBLE_EQ(list->BottomFade()->opacity(), c.bottom) << c.offset;
    }
}

TEST(FadedList, CheckedItemsComeIntoTheBand)
{
    QGraphicsScene scene;
    FadedListWidget* list = List(scene, 10, 80, 200);
    const struct
    {
        int start, checked, expected;
    } cases[] = {
        {300, 0, 0},      // first item: the top of the content
        {0, 9, 600},      // last item: the end of the content
        {0, 1, 0},        // already inside the band
        {200, 2, 160},    // cut by the top edge: its top touches the view's top
        {0, 4, 200},      // below the view: its bottom touches the view's bottom
    };
    for (const auto& c : cases) {
        list->setOffset(c.start);
        list->SetCheckedIndex(c.checked, false);
        EXPECT_EQ(list->offset(), c.expected) << c.start << " -> " << c.checked;
    }
    int selections = 0;
    QObject::connect(list, &FadedListWidget::selectionChanged, [&selections](int) { ++selections; });
    list->SetCheckedIndex(-4, false);
    EXPECT_EQ(list->CheckedIndex(), 0);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(list->lowerOffsetBound(), 1);
    EXPECT_EQ(list->upperOffsetBound(), 599);
}

// A faded list 50 x 200 of ten items 80 high (offsets 0 to 600, flick limits 1 and 599), a finger
// and the animations on manual clocks, and the count of ended flicks.
class FadedListFlick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list = List(scene, 10, 80, 200);
        finger = std::make_unique<Finger>(scene, list);
        QObject::connect(list, &GraphicsScrollArea::kineticMovementFinished, [this] { ++finished; });
    }

    ManualAnimationClock animations;
    QGraphicsScene scene;
    FadedListWidget* list = nullptr;
    std::unique_ptr<Finger> finger;
    int finished = 0;
};

TEST_F(FadedListFlick, AfterAFlickTheCheckedItemIsShownAgain)
{
    // A swipe of 30 pixels in 50 ms from the top: the drag moves 15 (the first 15 pixels are
    // swallowed), the flick at 300 pixels per second slows at 0.6 of that per second and comes to
    // rest about 250 pixels further, with item 4 (320 to 400) in view.
    const int kStays = -1;
    const struct
    {
        int checked;
        int expected;
    } cases[] = {
        {4, kStays},   // inside the band: stays where the flick left it
        {0, 0},        // the first item: back to the top
        {9, 600},      // the last item: to the end of the content
        {1, 80},       // cut off above: its top at the top of the view
        {6, 360},      // below the view: its bottom at the bottom of the view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checked);
        list->SetCheckedIndex(c.checked, false);
        list->setOffset(0);
        finished = 0;
        finger->Swipe(QPointF(25, 100), -30, 50);
        RunFlick(list, *finger);
        EXPECT_EQ(finished, 1);
        const qreal rest = list->offset();
        EXPECT_NEAR(rest, 265, 5);
        animations.Advance(1000);
        EXPECT_EQ(list->offset(), c.expected == kStays ? rest : c.expected);
        EXPECT_FALSE(list->IsScrolling());
    }
}

TEST_F(FadedListFlick, AFlickEndingUnderTheFingerCausesNoGlide)
{
    list->SetCheckedIndex(0, false);
    list->setOffset(250);
    finger->Swipe(QPointF(25, 100), -50, 50);
    finger->Rest(15);
    list->kineticScroll()->animator();
    const int caught = list->offset();
    finger->Rest(15);
    finger->Press(QPointF(25, 100));   // the finger catches the content
    EXPECT_EQ(finished, 0) << "a caught movement stops without finishing";
    animations.Advance(1000);
    EXPECT_EQ(list->offset(), caught);
    finger->Rest(200);
    finger->Release();
    animations.Advance(1000);
    EXPECT_EQ(list->offset(), caught);
    EXPECT_FALSE(list->IsScrolling());
}

TEST_F(FadedListFlick, DragsAndFlicksStopOnePixelInsideTheEnds)
{
    list->SetCheckedIndex(4, false);   // a glide would bring item 4 back between 200 and 320
    const struct
    {
        int start;
        qreal dy;
        qint64 ms;   // 50: a flick of 2000 pixels per second; 400: a drag, then a rest
        int expected;
    } cases[] = {{450, -100, 50, 599}, {150, 100, 50, 1}, {100, 300, 400, 1}, {500, -300, 400, 599}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        list->setOffset(c.start);
        finger->Press(QPointF(25, 100));
        finger->Move(c.dy, c.ms);
        finger->Release();
        RunFlick(list, *finger);
        animations.Advance(1000);
        EXPECT_EQ(list->offset(), c.expected);
        EXPECT_FALSE(list->IsScrolling());
    }
    EXPECT_EQ(finished, 0) << "a bounce ends no flick, so nothing glides";
}

} // namespace
