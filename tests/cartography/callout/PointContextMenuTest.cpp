// The long-press point menu over the map widget: its caption, its items, its layout over the
// screen and how it closes.

#include "tests/cartography/widget/CartoWidgetFixture.h"

#include "cartography/callout/GraphicsActiveObjectFactory.h"
#include "cartography/callout/PointContextMenu.h"
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/ICartoObjectAddress.h"


namespace PointMenuTest {

namespace cw = CartographyWidgetTest;
using Cartography::PointContextMenu;

class Named : public System::ActiveObject<System::IActiveObject>
{
public:
    explicit Named(const QString& caption) : caption_(caption) {}
    System::ActiveObjectType GetType() const override { return 7002; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
    System::UIString GetCaption() const override { return System::UIString(caption_); }

private:
    QString caption_;
};

class Building : public Named, public Cartography::ICartoObjectAddress
{
public:
    Building(const QString& caption, const QString& address) : Named(caption), address_(address) {}
    QStringList GetAddressNames() const override { return {address_}; }
    QString GetCaptionText() const override { return {}; }

private:
    QString address_;
};

class Geocoded : public System::ActiveObject<Cartography::IActiveGeocodedPoint>
{
public:
    explicit Geocoded(const System::IActiveObjectPtr& found) : found_(found) {}
    int GetPointKind() const override { return 2; }
    boost::shared_ptr<System::IActiveObject> GetFoundObject() const override { return found_; }
    System::ActiveObjectType GetType() const override { return 7003; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
    System::UIString GetCaption() const override { return System::UIString("near the river"); }

private:
    System::IActiveObjectPtr found_;
};

// An action that counts its clicks.
class Action : public System::SimpleButton
{
public:
    Action(const QString& text, int* clicks)
        : SimpleButton(nullptr, nullptr, ParamsOf(text)), clicks_(clicks)
    {
    }
    void OnClick() override { ++*clicks_; }
    static Params ParamsOf(const QString& text)
    {
        Params params;
        params.caption = System::UIString(text);
        return params;
    }

private:
    int* clicks_;
};

TEST(PointContextMenuCaption, BuildingAddressElseCaptionCapitalised)
{
    using Base = Cartography::PointContextMenuBase;
    const auto building = boost::make_shared<Building>("house", "lenin street, 5");
    const auto bare = boost::make_shared<Building>("plain house", "");
    const struct
    {
        System::IActiveObjectPtr point;
        System::UIString given;
        QString shown;
    } cases[] = {
        {building, System::UIString(), "Lenin street, 5"},
        {boost::make_shared<Geocoded>(building), System::UIString(), "Lenin street, 5"},
        {bare, System::UIString(), "Plain house"},
        {boost::make_shared<Geocoded>(nullptr), System::UIString(), "Near the river"},
        {building, System::UIString("given one"), "given one"},
        {nullptr, System::UIString(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base::ShownCaption(c.point, c.given).toString(), c.shown) << c.shown.toStdString();
}

struct MenuFixture : cw::CartoWidgetFixture
{
    int clicks = 0;
    boost::shared_ptr<System::ISimpleButton> route = boost::make_shared<Action>("Route to", &clicks);
    boost::shared_ptr<System::ISimpleButton> mark = boost::make_shared<Action>("Add Bookmark", &clicks);

    PointContextMenu* Make()
    {
        return new PointContextMenu(*widget, boost::make_shared<Named>("square"), {route, mark},
                                    System::UIString());
    }
};

TEST_F(MenuFixture, CoversTheScreenAndCentresTheList)
{
    PointContextMenu* menu = Make();
    EXPECT_EQ(menu->geometry(), QRectF(0, 0, 480, 320));
    ASSERT_EQ(menu->List()->Count(), 3); // the caption, then the actions
    // No width limit: as wide as the screen less the padding.
    menu->List()->setPadding(QMargins(10, 10, 30, 10));
    menu->Layout();
    EXPECT_EQ(menu->List()->geometry().width(), 440);
    EXPECT_EQ(menu->List()->geometry().x(), 20);
    // A limit below that: centred.
    menu->List()->setMaxWidth(200);
    menu->Layout();
    EXPECT_EQ(menu->List()->geometry().width(), 200);
    EXPECT_EQ(menu->List()->geometry().x(), 140);
    const qreal h = menu->List()->geometry().height();
    EXPECT_EQ(menu->List()->geometry().y(), qRound((320 - h) * 0.5));
    // A resize of the map re-centres it.
    widget->resize(320, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(menu->geometry(), QRectF(0, 0, 320, 480));
    EXPECT_EQ(menu->List()->geometry().x(), 60);
    menu->Close();
}

TEST_F(MenuFixture, ATallListGetsTheScreenLessPadding)
{
    QList<boost::shared_ptr<System::ISimpleButton>> actions;
    for (int i = 0; i < 60; ++i)
        actions.append(boost::make_shared<Action>(QStringLiteral("action %1").arg(i), &clicks));
    auto* menu = new PointContextMenu(*widget, nullptr, actions, System::UIString("many"));
    menu->List()->setPadding(QMargins(0, 6, 0, 10));
    menu->Layout();
    EXPECT_EQ(menu->List()->geometry().height(), 320 - 16);
    EXPECT_EQ(menu->List()->geometry().y(), qRound(16 * 0.5));
    menu->Close();
}

TEST_F(MenuFixture, AnItemRunsItsActionOnceThenTheMenuCloses)
{
    Open();
    auto maker = System::MakeComponentHolder(new Cartography::GraphicsActiveObjectFactory);
    widget->ShowPointMenu({route, mark}, System::UIString("point"));
    ASSERT_EQ(widget->GetCalloutState(), 2);
    // The menu is the widget's child on top of the map.
    PointContextMenu* shown = nullptr;
    for (QGraphicsItem* child : widget->childItems())
        if (auto* m = dynamic_cast<PointContextMenu*>(child))
            shown = m;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->zValue(), 5.0);
    QPointer<PointContextMenu> alive(shown);
    auto* item = dynamic_cast<Cartography::PointContextMenuItem*>(shown->List()->ItemAt(1));
    ASSERT_NE(item, nullptr);
    item->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(widget->GetCalloutState(), 2); // closes after the click, queued
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->GetCalloutState(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuFixture, ATapOutsideTheListClosesWithoutAction)
{
    Open();
    auto maker = System::MakeComponentHolder(new Cartography::GraphicsActiveObjectFactory);
    widget->ShowPointMenu({route}, System::UIString("point"));
    ASSERT_EQ(widget->GetCalloutState(), 2);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setScenePos(QPointF(2, 2));
    scene.sendEvent(scene.itemAt(QPointF(2, 2), QTransform()), &press);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setScenePos(QPointF(2, 2));
    scene.sendEvent(scene.itemAt(QPointF(2, 2), QTransform()), &release);
    EXPECT_EQ(widget->GetCalloutState(), 0); // told before the deferred delete
    EXPECT_EQ(clicks, 0);
}

TEST_F(MenuFixture, NoActionsNoMenu)
{
    auto maker = System::MakeComponentHolder(new Cartography::GraphicsActiveObjectFactory);
    EXPECT_EQ(widget->CreatePointContextMenu(nullptr, {}, System::UIString("x")), nullptr);
}

} // namespace PointMenuTest

namespace PointMenuTest {

TEST_F(MenuFixture, ThePlatformMenuTellsTheWidgetOnlyWhenThePlatformClosesIt)
{
    auto* menu = new Cartography::SystemPointContextMenu(*widget, nullptr, {route}, System::UIString("p"));
    QPointer<QObject> alive(menu);
    menu->OnMenuClosed();
    EXPECT_TRUE(menu->IsHandled());
    QCoreApplication::processEvents(); // the queued DoOnMenuClosed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());

    // An entry runs its action on the first click only.
    Cartography::SystemPointMenuItem item(System::UIString("Route to"), route);
    int signalled = 0;
    QObject::connect(&item, &Cartography::SystemPointMenuItem::SignalClicked, [&] { ++signalled; });
    item.OnClicked();
    item.OnClicked();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(signalled, 1);
}

} // namespace PointMenuTest
