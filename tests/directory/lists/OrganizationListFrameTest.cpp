// The organization list screen: showing a content, when it loads again, the reports of its
// loader, the map and the specify-filter screen, and the data file closing.

#include "tests/directory/FakeScreens.h"
#include "tests/directory/lists/FrameSwitches.h"
#include "tests/directory/lists/ListsFixture.h"

#include "directory/lists/OrganizationListFrame.h"
#include "core/datafiles/SortedLookups.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/Rubric3.h"
#include "core/services/Actions.h"
#include "directory/lists/SpecifyFilterFrame.h"
#include "search/filters/FiltersWrapper.h"
#include "ui/framework/WidgetFactory.h"

#include <QCoreApplication>
#include <QGraphicsWidget>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Records what the screen asks of its widget.
class FakeListWidget : public Directory::IOrganizationListWidget
{
public:
    ~FakeListWidget() override { delete item.data(); }
    QGraphicsWidget* GetWidget() override { return item; }
    void SetContent(Directory::IOrganizationListFrame::ContentData& content, int statValue) override
    {
        loads.push_back(content.objects.size());
        stats.push_back(statValue);
    }
    void ResumeLoading() override { ++resumes; }
    void Clear() override { ++clears; }
    void SetMenuButtons(int flags) override { menu = flags; }
    bool HasMapObjects() const override { return mapObjects; }
    bool IsAdvertiser(const System::IActiveObjectPtr&) const override { return false; }
    int PositionOf(const System::ActiveObjectId& id) const override { return listed.indexOf(id.id) + 1; }

    QPointer<QGraphicsWidget> item = new QGraphicsWidget;   // the screen deletes it when the city closes
    std::vector<int> loads, stats;
    int resumes = 0, clears = 0, menu = -1;
    bool mapObjects = false;
    QList<int> listed;
};

FakeListWidget* g_widget = nullptr;
int g_widgetsMade = 0;

Directory::IOrganizationListWidget* MakeFakeWidget(Directory::OrganizationListFrame*)
{
    ++g_widgetsMade;
    g_widget = new FakeListWidget;
    return g_widget;
}

class OrganizationListScreen : public TestSupport::ListsTest
{
protected:
    using Creator = WFPrivate::WidgetFactoryInfo<Directory::IOrganizationListWidget, Directory::OrganizationListFrame>;

    void SetUp() override
    {
        ListsTest::SetUp();
        registered_ = Creator::instance();
        Creator::instance() = &MakeFakeWidget;
        g_widgetsMade = 0;
        screens_ = new TestSupport::DirectoryScreenManager;
        screensHolder_ = System::MakeComponentHolder(screens_);
        frame_ = new Directory::OrganizationListFrame;
        frameHolder_ = System::MakeComponentHolder(frame_);
        specify_ = new Directory::SpecifyFilterFrame;
        specifyHolder_ = System::MakeComponentHolder(specify_);
    }
    void TearDown() override
    {
        frameHolder_.reset();
        specifyHolder_.reset();
        screensHolder_.reset();
        Creator::instance() = registered_;
        delete g_widget;
        g_widget = nullptr;
        ListsTest::TearDown();
    }

    // Switches to `frame` with `context` from `from`, as the screen manager does.
    static void Enter(System::ScreenFrame* frame, const System::IFrameContextPtr& context, bool back,
                      const System::IScreenFramePtr& from = System::IScreenFramePtr())
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->context = context;
        record->backward = back;
        record->from = from;
        frame->Enter(record);
        frame->SetState(System::IScreenFrame::Showing, record);
        frame->SetState(System::IScreenFrame::Shown, record);
    }
    static void Leave(System::ScreenFrame* frame, bool back)
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->backward = back;
        frame->SetState(System::IScreenFrame::Hiding, record);
        frame->SetState(System::IScreenFrame::Hidden, record);
        System::IFrameContextPtr taken;
        frame->TakeFrameContext(taken);
    }
    // Shows a list of filials 1..3 and enters it forward; the context the screen made.
    System::IFrameContextPtr ShowFilials()
    {
        Directory::IOrganizationListFrame::ContentData content;
        content.objects = {{FilType(), 1}, {FilType(), 2}, {FilType(), 3}};
        frame_->ShowContent(content, System::IFrameContextPtr());
        EXPECT_EQ(screens_->recorded.size(), 1u);
        const System::IFrameContextPtr context = screens_->recorded.back().context;
        Enter(frame_, context, false);
        return context;
    }

    Creator::Creator registered_ = nullptr;
    TestSupport::DirectoryScreenManager* screens_ = nullptr;
    Directory::OrganizationListFrame* frame_ = nullptr;
    Directory::SpecifyFilterFrame* specify_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> screensHolder_, frameHolder_, specifyHolder_;
};

TEST_F(OrganizationListScreen, ShowsAContentAndLoadsItOnTheForwardSwitch)
{
    EXPECT_EQ(frame_->GetCaption().toString(), "Organizations");
    const System::IFrameContextPtr context = ShowFilials();
    EXPECT_EQ(screens_->recorded[0].kind, 1);
    EXPECT_EQ(screens_->recorded[0].frame.get(), static_cast<System::IScreenFrame*>(frame_));
    ASSERT_NE(g_widget, nullptr);
    EXPECT_EQ(g_widget->loads, std::vector<int>{3});
    EXPECT_EQ(g_widget->resumes, 1);
    EXPECT_EQ(g_widget->menu, 0);

    // The loader's report: both buttons once some filial is on the map.
    g_widget->mapObjects = true;
    frame_->OnListToShowReady({{FilType(), 2}, {FilType(), 3}});
    EXPECT_EQ(g_widget->menu, 3);
    auto* map = new TestSupport::FakeMapElement;
    const auto mapHolder = System::MakeComponentHolder(map);
    auto* collector = new TestSupport::RecordingCollector;
    const auto collectorHolder = System::MakeComponentHolder(collector);
    Statistics::Actions::RegisterGroup(2, QStringLiteral("BC"));
    EXPECT_TRUE(frame_->HandleTabBarItem("TabBarItemCarto"));
    ASSERT_EQ(collector->records.size(), 1u);
    EXPECT_EQ(collector->records[0].group, 2);
    EXPECT_EQ(collector->records[0].action, "ShowOnMap");
    EXPECT_EQ(collector->records[0].parameters.value("where"), "Frame");
    ASSERT_EQ(map->shown.size(), 1u);
    EXPECT_EQ(map->shown[0].ids, (QList<int>{2, 3}));
    EXPECT_EQ(map->shown[0].mode, 1);
    EXPECT_FALSE(frame_->HandleTabBarItem("TabBarItemSearch"));
    g_widget->listed = {1, 3, 2};
    EXPECT_EQ(frame_->GetFilialPosition(2), 3);
    EXPECT_EQ(frame_->GetFilialPosition(9), 0);
}

TEST_F(OrganizationListScreen, BackFromACardKeepsAnUnchangedList)
{
    const System::IFrameContextPtr context = ShowFilials();
    frame_->OnListToShowReady({{FilType(), 1}});
    Leave(frame_, false);
    Enter(frame_, context, true);
    EXPECT_EQ(g_widget->loads.size(), 1u);

    // A changed content loads again.
    Leave(frame_, false);
    boost::dynamic_pointer_cast<Directory::OrganizationListFrame::InternalData>(context->internalData)
        ->content.subtitle = System::UIString(QStringLiteral("2 organizations"));
    Enter(frame_, context, true);
    EXPECT_EQ(g_widget->loads.size(), 2u);
}

TEST_F(OrganizationListScreen, TakesTheSortOrderBackFromTheSpecifyFilterScreen)
{
    const System::IFrameContextPtr context = ShowFilials();
    frame_->OnListToShowReady({{FilType(), 1}});
    const auto content = boost::dynamic_pointer_cast<Directory::OrganizationListFrame::InternalData>(context->internalData);
    ASSERT_TRUE(content);
    frame_->OnSpecifyFilters();
    ASSERT_EQ(screens_->recorded.size(), 2u);
    Leave(frame_, false);
    const System::IFrameContextPtr specifyContext = screens_->recorded.back().context;
    Enter(specify_, specifyContext, false);
    ASSERT_TRUE(specify_->GetResult());
    EXPECT_EQ(specify_->GetFilters(), content->content.filters);
    specify_->SetSortOrder({1, 1, 0});

    const System::IScreenFramePtr specifyFrame = System::ResolveById<System::IScreenFrame>(specify_->GetId());
    Enter(frame_, context, true, specifyFrame);
    EXPECT_EQ(content->content.sortOrder, (Directory::SortOrder{1, 1, 0}));
    EXPECT_EQ(g_widget->loads.size(), 2u);
}

TEST_F(OrganizationListScreen, WithoutIdsTheMapTabDoesItsDefault)
{
    ShowFilials();
    EXPECT_FALSE(frame_->HandleTabBarItem("TabBarItemCarto"));
    frame_->OnListToShowReady({});
    EXPECT_EQ(g_widget->menu, 2);
    EXPECT_FALSE(frame_->HandleTabBarItem("TabBarItemCarto"));
}

TEST_F(OrganizationListScreen, AForeignContextIsLeftAlone)
{
    const System::IFrameContextPtr foreign = System::MakeFrameContext();
    foreign->internalData = boost::make_shared<Directory::SpecifyFilterFrame::InternalData>();
    frame_->ShowContent(Directory::IOrganizationListFrame::ContentData(), foreign);
    EXPECT_TRUE(screens_->recorded.empty());
    Enter(frame_, foreign, false);
    EXPECT_EQ(frame_->GetCaption().toString(), "Organizations");
    ASSERT_NE(g_widget, nullptr);
    EXPECT_TRUE(g_widget->loads.empty());
}

TEST_F(OrganizationListScreen, DataFileCloseDropsTheWidget)
{
    ShowFilials();
    FakeListWidget* first = g_widget;
    frame_->OnDataFileAboutToClose();
    EXPECT_EQ(first->clears, 1);
    EXPECT_EQ(frame_->GetFilialPosition(1), 0);
    delete first;
    g_widget = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(frame_->GetWidget(), nullptr);
    EXPECT_EQ(g_widgetsMade, 2);
}

} // namespace

namespace {

TEST_F(OrganizationListScreen, BusinessContextsFollowTheListAndItsCards)
{
    auto* collector = new TestSupport::BusinessStatStack;
    const auto collectorHolder = System::MakeComponentHolder(collector);
    collector->PushContext(boost::make_shared<Statistics::KXBusinessStat::MetaRubricContext>());
    struct Case
    {
        const char* name;
        QList<System::ASyncId> objects;
        QString listContext;
    } cases[] = {
        {"rubric", {{Directory::Rubric3::ObjectType(), 12}},
         QStringLiteral("2:%1").arg(Core::GetObjectUid(Directory::Rubric3::ObjectType(), 12))},
        {"filials", {{FilType(), 1}, {FilType(), 2}}, QStringLiteral("2:-")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Directory::IOrganizationListFrame::ContentData content;
        content.objects = c.objects;
        content.advertiserFilialIds = {4};
        frame_->ShowContent(content, System::IFrameContextPtr());
        const System::IFrameContextPtr context = screens_->recorded.back().context;
        Enter(frame_, context, false);
        EXPECT_EQ(collector->Stack(), QStringList({"2:-", c.listContext}));

        // Forward to the card of an advertiser: its context counts the ad; back pops it.
        frame_->OnObjectClicked(Directory::MakeDirectoryObject(FilType(), 4));
        Leave(frame_, false);
        ASSERT_EQ(collector->stack.size(), 3u);
        EXPECT_EQ(collector->stack.back()->ads.value_or(-1), 1);
        Enter(frame_, context, true);
        EXPECT_EQ(collector->Stack(), QStringList({"2:-", c.listContext}));

        // Forward without a click copies the list's context; leaving back pops the list's.
        Leave(frame_, false);
        EXPECT_EQ(collector->Stack(), QStringList({"2:-", c.listContext, c.listContext}));
        Enter(frame_, context, true);
        Leave(frame_, true);
        EXPECT_EQ(collector->Stack(), QStringList({"2:-"}));
    }
}

} // namespace
