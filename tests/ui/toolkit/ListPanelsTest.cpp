// List panels: the two lines an object and its context give, the number kept or taken from a
// group, what a panel forgets when its factory takes it back, and when the navigator shows.

#include "tests/support/ui/FakeLocationChecker.h"
#include "tests/ui/toolkit/ToolkitPictures.h"

#include "location/position/Magic.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/IActiveObjectGroup.h"
#include "ui/framework/INavigatorGraphicsWidget.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/panels/GraphicsListPanels.h"

#include <QPainter>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace listpanelstest {

// An object with the texts the rows read; counts how often they are read.
class Thing : public System::ActiveObject<System::IActiveObject>
{
public:
    Thing(QString caption, QString description) : caption_(std::move(caption)), description_(std::move(description)) {}
    System::ActiveObjectType GetType() const override { return 7; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
    System::UIString GetCaption() const override
    {
        ++reads;
        return System::UIString(caption_);
    }
    QString GetDescription() const override { return description_; }

    mutable int reads = 0;

private:
    QString caption_, description_;
};

class Group : public System::ActiveObject<System::IActiveObjectGroup>
{
public:
    System::ActiveObjectType GetType() const override { return 8; }
    std::int32_t GetId() const override { return 2; }
    System::UIString GetTypeCaption() const override { return {}; }
    System::UIString GetCaption() const override { return System::UIString(QStringLiteral("cafés")); }
    QString GetDescription() const override { return QStringLiteral("near the station"); }
    QList<System::IActiveObjectPtr> GetObjects() const override { return {}; }
    int GetCount() const override { return count; }

    int count = 3;
};

// The navigator the panel gets from the widget factory while a test installs it.
class FakeNavigator : public QGraphicsVortWidget, public Location::INavigatorGraphicsWidgetHorizontal
{
public:
    explicit FakeNavigator(QGraphicsItem* parent) : QGraphicsVortWidget(parent) {}
    QGraphicsWidget* GetWidget() override { return this; }
    void SetActiveObject(boost::shared_ptr<System::IActiveObject> object) override { shown = std::move(object); }

    System::IActiveObjectPtr shown;
};

using NavigatorInfo = WFPrivate::WidgetFactoryInfo<Location::INavigatorGraphicsWidgetHorizontal, QGraphicsItem>;

Location::INavigatorGraphicsWidgetHorizontal* MakeFakeNavigator(QGraphicsItem* parent)
{
    return new FakeNavigator(parent);
}

// Installs a navigator creator (the fake one by default) for its lifetime.
struct NavigatorInstalled
{
    explicit NavigatorInstalled(NavigatorInfo::Creator creator = &MakeFakeNavigator) : saved(NavigatorInfo::instance())
    {
        NavigatorInfo::instance() = creator;
    }
    ~NavigatorInstalled() { NavigatorInfo::instance() = saved; }
    NavigatorInfo::Creator saved;
};

using TestSupport::FakeLocationChecker;

boost::shared_ptr<Thing> MakeThing(const char* caption, const char* description)
{
    return boost::make_shared<Thing>(QString::fromUtf8(caption), QString::fromUtf8(description));
}

// The first line, and the second as the user sees it (empty while hidden).
QString Shown(const DoubleLineTextPanelPrimitive& panel)
{
    const GraphicsTextPrimitive* second = panel.SecondLine();
    const bool secondShown = second && second->isVisibleTo(&panel);
    return panel.GetFirstText().toString() + " / " + (secondShown ? panel.GetSecondText().toString() : QString());
}

TEST(ListPanels, BothKindsShowTheObjectAndItsContextSentenceCased)
{
    const struct
    {
        const char* what;
        const char* caption;
        const char* description;
        const char* context;   // null: none
        QString expected;
    } cases[] = {
        {"caption over description", "bakery on main", "open till six", nullptr, "Bakery on main / Open till six"},
        {"an empty description shows one line", "bakery", "", nullptr, "Bakery / "},
        {"the context comes first", "bakery", "open till six", "old town", "Bakery / Old town - open till six"},
        {"a context with an empty description", "bakery", "", "old town", "Bakery / Old town - "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GraphicsListPanelWithRange ranged(nullptr);
        GraphicsNumberedPanel numbered(nullptr);
        const auto object = MakeThing(c.caption, c.description);
        const System::IActiveObjectPtr context = c.context ? MakeThing(c.context, "") : nullptr;
        ranged.SetActiveObject(object);
        ranged.SetContextObject(context);
        numbered.SetContextObject(context);
        numbered.SetActiveObject(object);
        EXPECT_EQ(Shown(*ranged.TextPanel()), c.expected);
        EXPECT_EQ(Shown(*numbered.GetTextPanel()), c.expected);
        EXPECT_EQ(ranged.Title().toString(), ranged.TextPanel()->GetFirstText().toString());
        EXPECT_EQ(ranged.Subtitle().toString(), ranged.TextPanel()->GetSecondText().toString());
    }
}

TEST(ListPanels, TheSameObjectAgainDoesNotRebuildTheTexts)
{
    GraphicsListPanelWithRange ranged(nullptr);
    GraphicsNumberedPanel numbered(nullptr);
    const auto object = MakeThing("bakery", "open");
    ranged.SetActiveObject(object);
    numbered.SetActiveObject(object);
    const int reads = object->reads;
    ranged.SetActiveObject(object);
    numbered.SetActiveObject(object);
    EXPECT_EQ(object->reads, reads);
    EXPECT_EQ(ranged.GetActiveObject(), object);
    EXPECT_EQ(ranged.GetWidget(), &ranged);
    EXPECT_TRUE(ranged.AllowsSecondaryActivate() && ranged.AllowsSecondaryShowOnMap());
    EXPECT_TRUE(numbered.AllowsSecondaryActivate() && numbered.AllowsSecondaryShowOnMap());
}

TEST(ListPanels, TheNumberStaysWhileObjectsChangeAndGoesWhenTakenBack)
{
    GraphicsNumberedPanel panel(nullptr);
    panel.SetNumber(4);
    panel.SetActiveObject(MakeThing("first", "a"));
    panel.SetActiveObject(MakeThing("second", "b"));
    EXPECT_EQ(panel.GetNumberText().toString(), "4");
    EXPECT_EQ(Shown(*panel.GetTextPanel()), "Second / B");
    panel.SetActiveObject(nullptr);
    EXPECT_EQ(panel.GetNumberText().toString(), "") << "no object empties all three texts";

    panel.SetNumber(5);
    panel.SetActiveObject(MakeThing("third", "c"));
    panel.SetContextObject(MakeThing("ctx", ""));
    panel.OnReturnedToFactory();
    EXPECT_FALSE(panel.GetActiveObject());
    EXPECT_EQ(panel.GetNumberText().toString(), "");
    EXPECT_EQ(Shown(*panel.GetTextPanel()), " / ");
    panel.SetActiveObject(MakeThing("fourth", "d"));
    EXPECT_EQ(Shown(*panel.GetTextPanel()), "Fourth / D") << "the context went with the factory's take-back";
}

TEST(ListPanels, AGroupPanelCountsTheGroupEveryTime)
{
    GraphicsGroupObjectPanel panel(nullptr);
    EXPECT_EQ(panel.GetTextPanel()->objectName(), "GraphicsGroupObjectPanel-text1");
    const auto group = boost::make_shared<Group>();
    panel.SetActiveObject(group);
    EXPECT_EQ(panel.GetNumberText().toString(), "3");
    EXPECT_EQ(Shown(*panel.GetTextPanel()), "Cafés / Near the station");
    group->count = 12;
    panel.SetActiveObject(group);
    EXPECT_EQ(panel.GetNumberText().toString(), "12") << "the same group sets its count again";
    panel.OnReturnedToFactory();
    EXPECT_EQ(panel.GetNumberText().toString(), "");
    panel.SetActiveObject(MakeThing("plain", ""));
    EXPECT_EQ(panel.GetNumberText().toString(), "") << "an object that is no group gives no count";
    panel.SetActiveObject(group);
    EXPECT_EQ(panel.GetNumberText().toString(), "12");
}

TEST(ListPanels, TheNavigatorShowsOnlyForAGoodPositionInTheCity)
{
    {
        NavigatorInstalled none(nullptr);
        GraphicsListPanelWithRange bare(nullptr);
        EXPECT_FALSE(bare.Navigator()) << "no creator, no navigator";
        bare.SetActiveObject(MakeThing("x", ""));
        bare.OnReturnedToFactory();
    }
    NavigatorInstalled installed;
    const int limit = Location::Magic::instance().goodAccuracyMeters;
    {
        GraphicsListPanelWithRange panel(nullptr);
        auto* navigator = dynamic_cast<FakeNavigator*>(panel.Navigator());
        ASSERT_TRUE(navigator);
        EXPECT_EQ(navigator->parentItem(), &panel);
        panel.SetActiveObject(MakeThing("x", ""));
        EXPECT_FALSE(navigator->isVisibleTo(&panel)) << "without a location checker";
        EXPECT_FALSE(navigator->shown);
    }
    auto* checker = new FakeLocationChecker;
    const auto holder = System::MakeComponentHolder(checker);
    const struct
    {
        const char* what;
        bool inCity;
        int accuracy;
        bool shown;
    } cases[] = {
        {"accurate in the city", true, 10, true},
        {"just below the limit", true, limit - 1, true},
        {"accuracy at the limit", true, limit, false},
        {"outside the city", false, 10, false},
    };
    GraphicsListPanelWithRange panel(nullptr);
    auto* navigator = dynamic_cast<FakeNavigator*>(panel.Navigator());
    ASSERT_TRUE(navigator);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        checker->inCity = c.inCity;
        checker->accuracy = c.accuracy;
        const auto object = MakeThing("x", "");
        panel.SetActiveObject(object);
        EXPECT_EQ(navigator->isVisibleTo(&panel), c.shown);
        EXPECT_EQ(navigator->shown, c.shown ? object : nullptr);
    }
    checker->inCity = true;
    checker->accuracy = 10;
    panel.SetActiveObject(MakeThing("y", ""));
    ASSERT_TRUE(navigator->shown);
    panel.OnReturnedToFactory();
    EXPECT_FALSE(navigator->shown) << "taken back, the navigator points at nothing";
    EXPECT_FALSE(panel.GetActiveObject());
}

TEST(ListPanels, Picture)
{
    GraphicsFontSpec font = GraphicsFontSpec::Named(QStringLiteral("fonts/ListPanelTest"));
    font.SetFamily(QStringLiteral("DejaVu Sans"));
    font.SetPixelSize(15);
    font.SetColor(Qt::black);
    const auto styled = [&](DoubleLineTextPanelPrimitive* lines) {
        lines->FirstLine()->setFontSpec(font);
        lines->SecondLine()->setFontSpec(font);
    };
    auto* ranged = new GraphicsListPanelWithRange(nullptr);
    styled(ranged->TextPanel());
    ranged->SetActiveObject(MakeThing("bakery on main street", "open till six"));
    ranged->SetContextObject(MakeThing("old town", ""));
    auto* group = new GraphicsGroupObjectPanel(nullptr);
    styled(group->GetTextPanel());
    group->GetNumberPrimitive()->setFontSpec(font);
    group->SetActiveObject(boost::make_shared<Group>());

    QImage sheet(240, 120, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (GraphicsPanelPrimitive* panel : {static_cast<GraphicsPanelPrimitive*>(ranged), static_cast<GraphicsPanelPrimitive*>(group)}) {
        panel->resize(240, 60);
        panel->UpdateLayout();
        painter.drawImage(0, y, toolkitpictures::Render(panel));
        painter.setPen(Qt::lightGray);
        painter.drawLine(0, y + 59, 239, y + 59);
        y += 60;
        delete panel;
    }
    painter.end();
    const QString difference = toolkitpictures::Compare(sheet, QStringLiteral("list_panels"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

} // namespace listpanelstest
