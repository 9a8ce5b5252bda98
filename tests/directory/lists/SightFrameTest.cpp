// The sight card: its texts panel, bookmark and route buttons, business-statistics contexts and
// the widget dropped when the city closes.

#include "tests/directory/FakeScreens.h"
#include "tests/directory/lists/FrameSwitches.h"
#include "tests/directory/DirectoryFixture.h"

#include "core/common/IBookmarkManager.h"
#include "core/common/IRouting.h"
#include "directory/lists/SightFrame.h"
#include "system/objects/ActiveObject.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class FakeSight : public System::ActiveObject<System::IActiveObject>, public Cartography::ICartoObjectSight
{
public:
    explicit FakeSight(SightInfo info) : info_(std::move(info)) {}
    System::ActiveObjectType GetType() const override { return 4242; }
    std::int32_t GetId() const override { return 7; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
    System::UIString GetCaption() const override { return System::UIString(QStringLiteral("Old Tower")); }
    QString GetDescription() const override { return QStringLiteral("Tower"); }
    void ShowOnMap() override { ++shownOnMap; }
    SightInfo GetSightInfo() const override { return info_; }
    int shownOnMap = 0;

private:
    SightInfo info_;
};

class FakeBookmarks : public System::QZComponentBase, public Mine::IBookmarkManager
{
public:
    FakeBookmarks() : QZComponentBase("FakeBookmarks") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mine::IBookmarkManager>(this);
    }
    bool IsBookmarked(const System::ActiveObjectId& key) override { return keys.contains(key); }
    void AddBookmark(const System::IActiveObjectPtr& object) override { keys.append(System::GetComplexGroupKey(*object)); }
    void RemoveBookmark(const System::ActiveObjectId& key) override { keys.removeAll(key); }
    QList<System::ActiveObjectId> keys;
};

class FakeRouting : public System::QZComponentBase, public Routing::IRoutingEngine, public Routing::IRoutingFrame
{
public:
    FakeRouting() : QZComponentBase("FakeRouting") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Routing::IRoutingEngine>(this);
        System::ComponentPrivate::RegisterInterface<Routing::IRoutingFrame>(this);
    }
    bool IsAvailable() override { return available; }
    void SearchRoute(const System::IActiveObjectPtr& from, const System::IActiveObjectPtr& to, const QString&,
                     const QString& source) override
    {
        searches.push_back({from, to, source});
    }
    struct Search
    {
        System::IActiveObjectPtr from, to;
        QString source;
    };
    bool available = false;
    std::vector<Search> searches;
};

class SightScreen : public TestSupport::DirectoryTest
{
protected:
    void SetUp() override
    {
        DirectoryTest::SetUp();
        holders_.push_back(System::MakeComponentHolder(screens_ = new TestSupport::DirectoryScreenManager));
        holders_.push_back(System::MakeComponentHolder(collector_ = new TestSupport::BusinessStatStack));
        holders_.push_back(System::MakeComponentHolder(list_ = new TestSupport::FakeOrganizationList));
        holders_.push_back(System::MakeComponentHolder(frame_ = new Directory::SightFrame));
        frame_->Initialize();
    }
    void TearDown() override
    {
        while (!holders_.empty())
            holders_.pop_back();
        QCoreApplication::processEvents();
        DirectoryTest::TearDown();
    }
    System::IFrameContextPtr ContextOf(const System::IActiveObjectPtr& sight)
    {
        auto data = boost::make_shared<Directory::SightFrame::InternalData>();
        data->sight = sight;
        const System::IFrameContextPtr context = System::MakeFrameContext();
        context->internalData = data;
        return context;
    }
    Directory::SightWidget* Widget() { return dynamic_cast<Directory::SightWidget*>(frame_->GetWidget()); }

    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
    TestSupport::DirectoryScreenManager* screens_ = nullptr;
    TestSupport::BusinessStatStack* collector_ = nullptr;
    TestSupport::FakeOrganizationList* list_ = nullptr;
    Directory::SightFrame* frame_ = nullptr;
    TestSupport::FrameHistory history_;
};

TEST_F(SightScreen, TheTextPanelHoldsTheTextsThereAre)
{
    const struct
    {
        Cartography::ICartoObjectSight::SightInfo info;
        bool has;
        QStringList shown;
    } cases[] = {
        {{"", "", ""}, false, {}},
        {{"", "", "Built in 1820"}, true, {"Built in 1820"}},
        {{"A. Architect", "1818-1820", "Built"}, true, {"A. Architect", "1818-1820", "Built"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.has);
        EXPECT_EQ(frame_->HasSightInfo(c.info), c.has);
        Widget()->SetSight(boost::make_shared<FakeSight>(c.info));
        EXPECT_EQ(Widget()->InfoTexts(), c.shown);
        EXPECT_EQ(Widget()->Count(), c.has ? 3 : 2);   // caption, actions, texts
    }
    Widget()->SetSight(Directory::MakeDirectoryObject(Directory::OrganizationFilial::ObjectType(), 1));
    EXPECT_EQ(Widget()->Count(), 0) << "not a sight: an empty card";
}

TEST_F(SightScreen, ContextsArePushedForwardAndPoppedBackAndTheCardIsRebuiltOnEveryEntry)
{
    const auto sight = boost::make_shared<FakeSight>(Cartography::ICartoObjectSight::SightInfo{"", "", "Old"});
    collector_->PushContext(boost::make_shared<Statistics::KXBusinessStat::MetaRubricContext>());
    history_.Forward(list_);
    history_.Forward(frame_, ContextOf(sight));
    EXPECT_EQ(frame_->GetCaption().toString(), QStringLiteral("Old Tower"));
    EXPECT_EQ(frame_->GetCardObject(), sight);
    EXPECT_EQ(collector_->stack.size(), 2u);
    EXPECT_EQ(Widget()->InfoTexts(), QStringList({"Old"}));

    history_.Forward(list_);
    Widget()->SetSight(System::IActiveObjectPtr());
    history_.Back();
    EXPECT_EQ(Widget()->InfoTexts(), QStringList({"Old"}));
    EXPECT_EQ(collector_->stack.size(), 2u);
    history_.Back();
    EXPECT_EQ(collector_->stack.size(), 1u);

    // An id no factory makes: the screen opens all the same, captioned "Sight".
    frame_->ShowSight({4242, 9});
    ASSERT_FALSE(screens_->recorded.empty());
    history_.Forward(frame_, screens_->recorded.back().context);
    EXPECT_EQ(frame_->GetCaption().toString(), QStringLiteral("Sight"));
    EXPECT_EQ(collector_->stack.size(), 1u);
}

TEST_F(SightScreen, ButtonsBookmarkRouteAndShowTheSight)
{
    const auto sight = boost::make_shared<FakeSight>(Cartography::ICartoObjectSight::SightInfo{});
    auto* bookmarks = new FakeBookmarks;
    auto* routing = new FakeRouting;
    holders_.push_back(System::MakeComponentHolder(bookmarks));
    holders_.push_back(System::MakeComponentHolder(routing));
    frame_->OnAddOrRemoveBookmark();
    frame_->OnShowOnMap();
    EXPECT_TRUE(bookmarks->keys.isEmpty()) << "no sight: nothing";
    history_.Forward(frame_, ContextOf(sight));

    frame_->OnAddOrRemoveBookmark();
    EXPECT_EQ(bookmarks->keys.size(), 1);
    frame_->OnAddOrRemoveBookmark();
    EXPECT_TRUE(bookmarks->keys.isEmpty());
    frame_->OnShowOnMap();
    EXPECT_EQ(sight->shownOnMap, 1);

    frame_->OnRouteToButton();
    EXPECT_TRUE(routing->searches.empty()) << "no engine available";
    routing->available = true;
    frame_->OnRouteToButton();
    frame_->OnRouteFromButton();
    ASSERT_EQ(routing->searches.size(), 2u);
    EXPECT_EQ(routing->searches[0].to, sight);
    EXPECT_FALSE(routing->searches[0].from);
    EXPECT_EQ(routing->searches[1].from, sight);
    EXPECT_EQ(routing->searches[1].source, QStringLiteral("Sight"));
}

TEST_F(SightScreen, TheCityClosingDropsTheWidget)
{
    const QPointer<QGraphicsWidget> widget = frame_->GetWidget();
    ASSERT_FALSE(widget.isNull());
    frame_->OnDataFileAboutToClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
    EXPECT_NE(frame_->GetWidget(), nullptr);
}

} // namespace
