// The active-object button: what a tap does with each action, through the screen manager's
// selector; per-kind actions and method names from the theme's dynamic properties; when the
// secondary button acts on its own, when it shows and which picture variant it asks for; content,
// favourite icon and corner icon kept or handed back as the object's type changes; the default
// factory's button given back and taken again; object lists showing it.

#include "system/objects/ActiveObject.h"
#include "system/objects/IEditableActiveObject.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/support/ui/UiFakes.h"
#include "tests/ui/toolkit/FingerGestures.h"
#include "ui/framework/GraphicsListPanel.h"
#include "ui/framework/ISelector.h"
#include "ui/toolkit/activeobjects/ActiveObjectButton.h"
#include "ui/manager/GraphicsActiveObjectFactoryDefault.h"
#include "ui/toolkit/activeobjects/GraphicsCornerIconBase.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"
#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Button = ActiveObjectButton;

// An object that records what was done with it.
class Thing : public System::ActiveObject<System::IActiveObject>
{
public:
    Thing(System::ActiveObjectType type, int id) : type_(type), id_(id) {}
    System::ActiveObjectType GetType() const override { return type_; }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override { return {}; }
    void Open() override { log.push_back("open"); }
    void ShowOnMap() override { log.push_back("map"); }

    std::vector<std::string> log;

private:
    System::ActiveObjectType type_;
    int id_;
};

class EditableThing : public Thing, public System::IEditableActiveObject
{
public:
    using Thing::Thing;
    void Edit() override { log.push_back("edit"); }
    void Delete() override { log.push_back("delete"); }
};

// Kinds "test:aob-a" (content, favourite icon, corner icon) and "test:aob-b" (content only).
System::ActiveObjectType TypeA()
{
    return System::GetActiveObjectClassId("test:aob-a");
}
System::ActiveObjectType TypeB()
{
    return System::GetActiveObjectClassId("test:aob-b");
}

boost::shared_ptr<Thing> MakeThing(System::ActiveObjectType type, int id = 1)
{
    return boost::shared_ptr<Thing>(new Thing(type, id));
}

// The list row shown as content; Highlight is a method an action property may name.
class Row : public QGraphicsVortWidget, public IGraphicsListPanel
{
    Q_OBJECT

public:
    System::IActiveObjectPtr GetActiveObject() override { return object; }
    void SetActiveObject(const System::IActiveObjectPtr& shown) override { object = shown; }
    QGraphicsWidget* GetWidget() override { return this; }
    QSizeF SizeHintForWidth(int width) const override { return QSizeF(width, 40); }
    Q_INVOKABLE void Highlight() { ++highlights; }

    System::IActiveObjectPtr object;
    int highlights = 0;
};

class Corner : public GraphicsCornerIconBase
{
public:
    System::IActiveObjectPtr GetActiveObject() override { return object; }
    void SetActiveObject(const System::IActiveObjectPtr& shown) override { object = shown; }
    QSizeF GetSize() override { return QSizeF(10, 10); }
    QPointF GetOffset() override { return QPointF(3, 4); }
    System::IActiveObjectPtr object;
};

class Factory : public GraphicsActiveObjectFactoryBase
{
public:
    Factory() : GraphicsActiveObjectFactoryBase("AOBTestFactory") {}

protected:
    std::list<Key> GetSupportedKeys() const override
    {
        return {{&ClassIdOf<IGraphicsListPanel>(), TypeA()},
                {&ClassIdOf<IGraphicsListPanel>(), TypeB()},
                {&ClassIdOf<IGraphicsFavIcon>(), TypeA()},
                {&ClassIdOf<IGraphicsCornerIcon>(), TypeA()}};
    }
    IGraphicsActiveObject* DoCreate(ClassId id, const System::IActiveObjectPtr& object) override
    {
        IGraphicsActiveObject* made = nullptr;
        if (id == &ClassIdOf<IGraphicsListPanel>())
            made = new Row;
        else if (id == &ClassIdOf<IGraphicsFavIcon>())
            made = new GraphicsFavIconBase;
        else if (id == &ClassIdOf<IGraphicsCornerIcon>())
            made = new Corner;
        if (made)
            made->SetActiveObject(object);
        return made;
    }
};

class Selector : public System::ISelector
{
public:
    std::string GetComponentName() override { return "AOBTestSelector"; }
    System::UIString GetCaption() override { return {}; }
    bool Select(const System::IActiveObjectPtr& object) override
    {
        offered.push_back(object);
        return takes;
    }
    bool takes = true;
    std::vector<System::IActiveObjectPtr> offered;
};

// Counts a button's SignalClicked() and keeps the objects of its SignalButtonClicked.
struct Spy
{
    explicit Spy(Button* button)
    {
        connections[0] = QObject::connect(button, &Button::SignalClicked, [this] { ++clicks; });
        const auto keep = [this](const System::IActiveObjectPtr& object) { objects.push_back(object); };
        connections[1] = QObject::connect(button, &Button::SignalButtonClicked, keep);
    }
    ~Spy()
    {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }
    QMetaObject::Connection connections[2];
    int clicks = 0;
    std::vector<System::IActiveObjectPtr> objects;
};

class ActiveObjectButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager_ = new TestSupport::FakeScreenManager;
        holders_.push_back(System::MakeComponentHolder(manager_));
        holders_.push_back(System::MakeComponentHolder(new Factory));
        button_ = new Button(nullptr, Button::ClickActionActivate, Button::ClickActionNoAction);
        scene_.addItem(button_);
        button_->setGeometry(0, 0, 300, 40);
    }
    void TearDown() override
    {
        delete button_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Row* Content() const { return dynamic_cast<Row*>(button_->Content()); }
    void Tap(const QPointF& scenePos)
    {
        for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setButton(Qt::LeftButton);
            event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            event.setScenePos(scenePos);
            event.setScreenPos(scenePos.toPoint());
            QCoreApplication::sendEvent(&scene_, &event);
        }
    }
    // Shows the secondary button with a picture and lays the button out.
    void ShowSecondary()
    {
        button_->setSecondaryImageName(QStringLiteral(":/no/such/picture.png"));
        button_->Secondary()->setMinimumSize(30, 30);
        button_->UpdateLayout();
    }

    QGraphicsScene scene_;
    TestSupport::FakeScreenManager* manager_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
    Button* button_ = nullptr;
};

TEST_F(ActiveObjectButtonTest, EachActionDoesItsOwnThingAndTheBaseClickOnlyOnATap)
{
    struct Case
    {
        Button::ClickAction action;
        bool editable;
        std::vector<std::string> log;
        int objectSignals;
    };
    const Case cases[] = {
        {Button::ClickActionNoAction, true, {}, 0},
        {Button::ClickActionEmitSignal, false, {}, 1},
        {Button::ClickActionActivate, false, {"open"}, 0},
        {Button::ClickActionShowOnMap, false, {"map"}, 0},
        {Button::ClickActionEdit, true, {"edit"}, 0},
        {Button::ClickActionDelete, true, {"delete"}, 0},
        {Button::ClickActionEdit, false, {}, 0},
        {Button::ClickActionDelete, false, {}, 0},
    };
    for (const Case& c : cases) {
        const boost::shared_ptr<Thing> thing =
            c.editable ? boost::shared_ptr<Thing>(new EditableThing(TypeA(), 7)) : MakeThing(TypeA(), 7);
        button_->SetActiveObject(thing);
        button_->setPrimaryAction(c.action);
        Spy spy(button_);
        Tap(QPointF(50, 20));
        EXPECT_EQ(thing->log, c.log) << c.action;
        EXPECT_EQ(spy.clicks, 1) << c.action;
        ASSERT_EQ(int(spy.objects.size()), c.objectSignals) << c.action;
        if (c.objectSignals)
            EXPECT_EQ(spy.objects[0], thing);
        button_->SetActiveObject({});
    }
}

TEST_F(ActiveObjectButtonTest, TheScreenManagersSelectorMayTakeTheObjectInstead)
{
    const auto thing = MakeThing(TypeA());
    button_->SetActiveObject(thing);
    auto selector = boost::make_shared<Selector>();
    manager_->SetSelector(selector);

    button_->Click();
    ASSERT_EQ(selector->offered.size(), 1u);
    EXPECT_EQ(selector->offered[0], thing);
    EXPECT_TRUE(thing->log.empty()) << "taken by the selector";

    selector->takes = false;
    button_->Click();
    EXPECT_EQ(thing->log, std::vector<std::string>{"open"});

    // Without an object nothing is offered and nothing happens.
    button_->SetActiveObject({});
    button_->Click();
    EXPECT_EQ(selector->offered.size(), 2u);
}

TEST_F(ActiveObjectButtonTest, PerKindPrimaryActionsAndMethodNames)
{
    button_->setProperty("primaryAction-test:aob-a", QStringLiteral("ClickActionShowOnMap"));
    const auto a = MakeThing(TypeA());
    const auto b = MakeThing(TypeB());
    button_->SetActiveObject(a);
    button_->Click();
    button_->SetActiveObject(b);
    button_->Click();
    EXPECT_EQ(a->log, std::vector<std::string>{"map"});
    EXPECT_EQ(b->log, std::vector<std::string>{"open"}) << "other kinds keep the button's action";

    // A number counts as an action too.
    button_->setProperty("primaryAction-test:aob-b", QStringLiteral("1"));
    Spy spy(button_);
    button_->Click();
    EXPECT_EQ(spy.objects.size(), 1u);

    // A method of the content widget is called once, later, instead of everything else.
    button_->setProperty("primaryAction-test:aob-a", QStringLiteral("Highlight"));
    button_->SetActiveObject(a);
    const int clicksBefore = spy.clicks;
    button_->Click();
    EXPECT_EQ(Content()->highlights, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(Content()->highlights, 1);
    EXPECT_EQ(spy.clicks, clicksBefore);
    EXPECT_EQ(spy.objects.size(), 1u);
    EXPECT_EQ(a->log, std::vector<std::string>{"map"});

    // A name the widget lacks leaves the stored action in force.
    button_->setProperty("primaryAction-test:aob-a", QStringLiteral("NoSuchMethod"));
    button_->Click();
    EXPECT_EQ(spy.clicks, clicksBefore + 1);
    EXPECT_EQ(a->log, (std::vector<std::string>{"map", "open"}));
}

TEST_F(ActiveObjectButtonTest, TheSecondaryButtonActsOnItsOwnOnlyWithAnotherAction)
{
    const auto thing = MakeThing(TypeA());
    button_->SetActiveObject(thing);
    EXPECT_FALSE(button_->Secondary()->isVisible()) << "no picture, no action";
    button_->setSecondaryAction(Button::ClickActionShowOnMap);
    EXPECT_FALSE(button_->Secondary()->isVisible()) << "no picture";
    ShowSecondary();
    ASSERT_TRUE(button_->Secondary()->isVisible());
    EXPECT_TRUE(button_->Secondary()->flags() & QGraphicsItem::ItemIsFocusable);
    const QPointF onSecondary = button_->Secondary()->sceneBoundingRect().center();

    Spy spy(button_);
    Tap(onSecondary);
    EXPECT_EQ(thing->log, std::vector<std::string>{"map"});
    EXPECT_EQ(spy.clicks, 0);

    // The same action as the whole button's: the tap goes to the whole button.
    button_->setSecondaryAction(Button::ClickActionActivate);
    EXPECT_FALSE(button_->Secondary()->flags() & QGraphicsItem::ItemIsFocusable);
    Tap(onSecondary);
    EXPECT_EQ(thing->log, (std::vector<std::string>{"map", "open"}));
    EXPECT_EQ(spy.clicks, 1);

    // A per-kind secondary action makes it act on its own again.
    button_->setProperty("secondaryAction-test:aob-a", QStringLiteral("ClickActionEmitSignal"));
    button_->UpdateSecondaryButtonFocus();
    EXPECT_TRUE(button_->Secondary()->flags() & QGraphicsItem::ItemIsFocusable);

    button_->setSecondaryAction(Button::ClickActionNoAction);
    EXPECT_FALSE(button_->Secondary()->isVisible());
}

TEST_F(ActiveObjectButtonTest, SecondaryPictureVariantFollowsActionSubtypeAndState)
{
    AOBGraphicsImagePrimitive* image = button_->SecondaryImage();
    struct Case
    {
        Button::ClickAction action;
        QString subtype;
        bool pressed;
        QString variant;
    };
    const Case cases[] = {
        {Button::ClickActionShowOnMap, {}, false, "ClickActionShowOnMap"},
        {Button::ClickActionShowOnMap, {}, true, "ClickActionShowOnMap-pressed"},
        {Button::ClickActionDelete, {}, false, "ClickActionDelete"},
        {Button::ClickActionEmitSignal, {}, false, ""},
        {Button::ClickActionEmitSignal, {}, true, "pressed"},
        {Button::ClickActionShowOnMap, "star", false, "star"},
        {Button::ClickActionShowOnMap, "star", true, "star-pressed"},
    };
    for (const Case& c : cases) {
        button_->setSecondaryAction(c.action);
        button_->setSecondaryImageSubtype(c.subtype);
        image->SetFlag(QGraphicsVortWidget::FlagPressed, c.pressed);
        EXPECT_EQ(image->ImageNameForState(), c.variant) << c.action << " " << c.subtype.toStdString();
    }
    button_->setSecondaryAction(Button::ClickActionShowOnMap);
    button_->setSecondaryImageSubtype({});
    image->SetFlag(QGraphicsVortWidget::FlagPressed, false);
    button_->setEnabled(false);
    EXPECT_EQ(image->ImageNameForState(), "ClickActionShowOnMap-disabled");
}

TEST_F(ActiveObjectButtonTest, SettingThePrimaryActionDropsTheObjectSignalsReceivers)
{
    button_->setPrimaryAction(Button::ClickActionEmitSignal);
    int received = 0;
    QObject::connect(button_, &Button::SignalButtonClicked, [&] { ++received; });
    int clicks = 0;
    QObject::connect(button_, &Button::SignalClicked, [&] { ++clicks; });
    button_->Click();
    EXPECT_EQ(received, 1);
    button_->setPrimaryAction(Button::ClickActionEmitSignal);
    button_->Click();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(clicks, 2) << "other receivers stay";
}

TEST_F(ActiveObjectButtonTest, ContentIsKeptForTheSameTypeAndHandedBackForAnother)
{
    const auto a1 = MakeThing(TypeA(), 1);
    button_->SetActiveObject(a1);
    Row* first = Content();
    ASSERT_TRUE(first);
    EXPECT_EQ(button_->GetActiveObject(), a1);
    EXPECT_EQ(button_->IndexOf(button_->Placeholder()), -1) << "the content took its place";

    // The same object again: only the actions are reset.
    button_->setPrimaryAction(Button::ClickActionShowOnMap);
    button_->SetActiveObject(a1);
    EXPECT_EQ(Content(), first);
    EXPECT_EQ(button_->primaryAction(), Button::ClickActionActivate);

    const auto a2 = MakeThing(TypeA(), 2);
    button_->SetActiveObject(a2);
    EXPECT_EQ(Content(), first);
    EXPECT_EQ(first->object, a2);

    const auto b = MakeThing(TypeB(), 3);
    button_->SetActiveObject(b);
    ASSERT_TRUE(Content());
    EXPECT_NE(Content(), first);
    EXPECT_EQ(Content()->object, b);
    auto factory = GraphicsActiveObjectFactoryBase::FindFactory(&ClassIdOf<IGraphicsListPanel>(), TypeA(), true);
    EXPECT_EQ(static_cast<GraphicsActiveObjectFactoryBase*>(factory.get())
                  ->CachedCount(&ClassIdOf<IGraphicsListPanel>(), TypeA()),
              1);

    // No factory for the type: the placeholder stands in the content's place.
    button_->SetActiveObject(MakeThing(TypeA() + TypeB() + 100));
    EXPECT_FALSE(button_->Content());
    EXPECT_GE(button_->IndexOf(button_->Placeholder()), 0);
    EXPECT_FALSE(button_->GetActiveObject());
}

TEST_F(ActiveObjectButtonTest, FavouriteIconComesFirstAndLeavesAPlaceholderForATypeWithout)
{
    button_->setFavIconEnabled(true);
    EXPECT_FALSE(button_->FavIcon());
    const int items = button_->ItemCount();

    button_->SetActiveObject(MakeThing(TypeA()));
    ASSERT_TRUE(button_->FavIcon());
    EXPECT_EQ(button_->ItemAt(0), button_->FavIcon()->GetWidget());
    EXPECT_EQ(button_->ItemCount(), items + 1);

    button_->SetActiveObject(MakeThing(TypeB()));
    EXPECT_FALSE(button_->FavIcon());
    EXPECT_TRUE(qobject_cast<GraphicsPlaceHolderPrimitive*>(button_->ItemAt(0)));
    EXPECT_EQ(button_->ItemCount(), items + 1);

    button_->SetActiveObject(MakeThing(TypeA()));
    ASSERT_TRUE(button_->FavIcon());
    button_->setFavIconEnabled(false);
    EXPECT_FALSE(button_->FavIcon());
    EXPECT_EQ(button_->IndexOf(button_->Secondary()), button_->ItemCount() - 1);
}

TEST_F(ActiveObjectButtonTest, CornerIconFloatsOverTheButtonAndFollowsTheObject)
{
    const auto a1 = MakeThing(TypeA(), 1);
    button_->SetActiveObject(a1);
    auto* corner = dynamic_cast<Corner*>(button_->CornerIcon());
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->parentItem(), button_);
    EXPECT_EQ(button_->IndexOf(corner), -1) << "not a panel item";
    EXPECT_EQ(corner->geometry(), QRectF(3, 4, 10, 10));
    EXPECT_EQ(corner->object, a1);

    const auto a2 = MakeThing(TypeA(), 2);
    button_->SetActiveObject(a2);
    EXPECT_EQ(button_->CornerIcon(), corner);
    EXPECT_EQ(corner->object, a2);

    button_->SetActiveObject({});
    EXPECT_EQ(corner->object, a2) << "keeps its last object";

    button_->SetActiveObject(MakeThing(TypeB()));
    EXPECT_FALSE(button_->CornerIcon());
}

TEST(ActiveObjectButtonFactory, DefaultButtonGoesBackToItsFactoryAndIsTakenAgain)
{
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders{
        System::MakeComponentHolder(new GraphicsActiveObjectFactoryDefault), System::MakeComponentHolder(new Factory)};
    const auto a = MakeThing(TypeA(), 1);
    IGraphicsActiveObject* made = GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<Button>(), a);
    auto* button = dynamic_cast<Button*>(made);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->primaryAction(), Button::ClickActionActivate);
    EXPECT_EQ(button->secondaryAction(), Button::ClickActionNoAction);
    EXPECT_EQ(button->GetActiveObject(), a);
    Row* row = dynamic_cast<Row*>(button->Content());
    ASSERT_TRUE(row);

    button->DeferredDelete(false);
    EXPECT_FALSE(row->object) << "the content stays, without its object";
    EXPECT_EQ(button->Content(), row);

    const auto a2 = MakeThing(TypeA(), 2);
    EXPECT_EQ(GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<Button>(), a2), made);
    EXPECT_EQ(button->Content(), row);
    EXPECT_EQ(row->object, a2);
    button->DeferredDelete(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ActiveObjectButtonFactory, ObjectListsShowTheirObjectsInActiveObjectButtons)
{
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders{
        System::MakeComponentHolder(new GraphicsActiveObjectFactoryDefault), System::MakeComponentHolder(new Factory)};
    QGraphicsScene scene;
    auto* list = new GraphicsObjectListPagedWidget;
    scene.addItem(list);
    list->setGeometry(0, 0, 480, 800);
    const auto a = MakeThing(TypeA(), 5);
    list->OnNewObject(a);
    list->OnEOL();
    RunEventLoop();
    std::vector<Button*> buttons;
    for (QGraphicsItem* item : scene.items())
        if (auto* button = dynamic_cast<Button*>(item))
            buttons.push_back(button);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->GetActiveObject(), a);
    delete list;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

#include "ActiveObjectButtonTest.moc"
