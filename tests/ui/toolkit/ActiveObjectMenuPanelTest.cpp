// The menu panel under an object: which buttons it holds with and without a routing engine, that
// it is filled once, and that each button reaches its own slot.

#include "core/common/IRouting.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"
#include "ui/toolkit/buttons/ActiveObjectMenuPanel.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <gtest/gtest.h>

namespace {

class FakeRoutingEngine : public System::QZComponentBase, public Routing::IRoutingEngine
{
public:
    explicit FakeRoutingEngine(bool available) : QZComponentBase("FakeRoutingEngine"), available(available) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Routing::IRoutingEngine>(this);
    }
    bool IsAvailable() override { return available; }
    bool available;
};

// Records which of its slots was called.
class Receiver : public QObject
{
    Q_OBJECT

public slots:
    void OnFrom() { heard << "from"; }
    void OnTo() { heard << "to"; }
    void OnThird() { heard << "third"; }

public:
    QStringList heard;
};

QStringList ItemNames(const ActiveObjectMenuPanel& panel)
{
    QStringList names;
    for (int i = 0; i < panel.ItemCount(); ++i)
        names << panel.ItemAt(i)->objectName();
    return names;
}

TEST(ActiveObjectMenuPanelTest, RouteButtonsOnlyWithAnAvailableEngine)
{
    const QStringList withRoutes{"ActiveObjectMenuPanel_ButtonRouteTo", "ActiveObjectMenuPanel_ButtonRouteFrom",
                                 "ActiveObjectMenuPanel_Holder", "ActiveObjectMenuPanel_ThirdButton"};
    const QStringList withoutRoutes{"ActiveObjectMenuPanel_Holder", "ActiveObjectMenuPanel_ThirdButton"};
    struct Case
    {
        const char* name;
        std::vector<bool> engines;
        QStringList items;
    };
    const Case cases[] = {
        {"no engine", {}, withoutRoutes},
        {"an unavailable engine", {false}, withoutRoutes},
        {"one of two available", {false, true}, withRoutes},
    };
    Receiver receiver;
    for (const Case& c : cases) {
        std::vector<boost::shared_ptr<System::ComponentHolder>> holders;
        for (bool available : c.engines)
            holders.push_back(System::MakeComponentHolder(new FakeRoutingEngine(available)));
        std::unique_ptr<ActiveObjectMenuPanel> panel(
            ActiveObjectMenuPanel::Create(&receiver, SLOT(OnFrom()), SLOT(OnTo()), SLOT(OnThird())));
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(ItemNames(*panel), c.items) << c.name;
        EXPECT_EQ(panel->ThirdButton()->Text().toString(), "Show on map") << c.name;
    }
    EXPECT_EQ(ActiveObjectMenuPanel::Create(nullptr, SLOT(OnFrom()), SLOT(OnTo()), SLOT(OnThird())), nullptr);
}

TEST(ActiveObjectMenuPanelTest, FilledOnceByCase)
{
    struct Case
    {
        bool route, third;
        int items;
    };
    const Case cases[] = {{true, true, 4}, {true, false, 3}, {false, true, 2}, {false, false, 0}};
    for (const Case& c : cases) {
        ActiveObjectMenuPanel panel;
        panel.SetupButtons(c.route, c.third, System::UIString("Card"));
        EXPECT_EQ(panel.ItemCount(), c.items) << c.route << c.third;
        panel.SetupButtons(true, true, System::UIString("Again"));
        // An empty panel has no button yet, so it fills on the second call.
        EXPECT_EQ(panel.ItemCount(), c.items ? c.items : 4) << c.route << c.third;
    }
}

TEST(ActiveObjectMenuPanelTest, EachButtonReachesItsOwnSlot)
{
    const auto engine = System::MakeComponentHolder(new FakeRoutingEngine(true));
    Receiver receiver;
    std::unique_ptr<ActiveObjectMenuPanel> panel(
        ActiveObjectMenuPanel::Create(&receiver, SLOT(OnFrom()), SLOT(OnTo()), SLOT(OnThird())));
    EXPECT_EQ(panel->RouteToButton()->Text().toString(), "Route to");
    EXPECT_EQ(panel->RouteFromButton()->Text().toString(), "Route from");
    panel->RouteToButton()->Click();
    EXPECT_EQ(receiver.heard, QStringList{"to"});
    panel->RouteFromButton()->Click();
    EXPECT_EQ(receiver.heard, QStringList({"to", "from"}));
    panel->ThirdButton()->Click();
    EXPECT_EQ(receiver.heard, QStringList({"to", "from", "third"}));
}

} // namespace

#include "ActiveObjectMenuPanelTest.moc"
