// The filial list screen: opening a group, when the list loads again, the key of what it shows,
// the settings it takes from the screen it came from, its menu and map, and the city closing.

#include "tests/directory/FakeScreens.h"
#include "tests/directory/lists/ListsFixture.h"

#include "core/services/Actions.h"
#include "directory/lists/FilialListFrame.h"
#include "directory/lists/IFilialListWidget.h"
#include "directory/lists/DirectoryTexts.h"
#include "directory/lists/SpecifyFilterFrame.h"
#include "directory/objects/DirectoryGroups.h"
#include "ui/framework/IExternalFilter.h"
#include "ui/framework/WidgetFactory.h"

#include <QCoreApplication>
#include <QGraphicsWidget>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Records what the screen asks of its list.
class FakeFilialListWidget : public Directory::IFilialListWidget
{
public:
    ~FakeFilialListWidget() override { delete item.data(); }
    QGraphicsWidget* GetGraphicsWidget() override { return item; }
    void LoadContent(Directory::FilialListContent* content, int maxItemCount) override
    {
        loads.push_back(content);
        maxCount = maxItemCount;
    }
    void StartLoading() override { ++starts; }
    void SetMenuState(int state) override { menu = state; }
    bool CanShowOnMap() const override { return onMap; }
    int GetFilialPosition(int filialId) const override { return listed.indexOf(filialId) + 1; }

    QPointer<QGraphicsWidget> item = new QGraphicsWidget; // the screen disposes of it when the city closes
    std::vector<Directory::FilialListContent*> loads;
    int maxCount = 0, starts = 0, menu = -1;
    bool onMap = false;
    QList<int> listed;
};

FakeFilialListWidget* g_filialWidget = nullptr;

Directory::IFilialListWidget* MakeFakeFilialListWidget(Directory::FilialListFrame*)
{
    g_filialWidget = new FakeFilialListWidget;
    return g_filialWidget;
}

class PickingPointFilter : public System::IExternalFilter
{
public:
    bool Filter(QList<System::ObjectEntry>&) override { return false; }
    QString GetName() const override { return QStringLiteral("ExternalFilterPickingPoint"); }
};

// A screen manager whose current frame holds a route-point picking filter while `picking`.
class PickingScreenManager : public TestSupport::DirectoryScreenManager
{
public:
    System::IFrameContextContainer<System::IFrameGlobalData>* GetGlobalData() override
    {
        return picking ? &global : nullptr;
    }
    bool picking = false;
    System::IFrameContextContainer<System::IFrameGlobalData> global;
};

class FilialListScreen : public TestSupport::ListsTest
{
protected:
    using Creator = WFPrivate::WidgetFactoryInfo<Directory::IFilialListWidget, Directory::FilialListFrame>;

    void SetUp() override
    {
        ListsTest::SetUp();
        registered_ = Creator::instance();
        Creator::instance() = &MakeFakeFilialListWidget;
        screens_ = new PickingScreenManager;
        screens_->global.Set(boost::shared_ptr<System::IExternalFilter>(boost::make_shared<PickingPointFilter>()));
        screensHolder_ = System::MakeComponentHolder(screens_);
        frame_ = new Directory::FilialListFrame;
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
        delete g_filialWidget;
        g_filialWidget = nullptr;
        ListsTest::TearDown();
    }

    static void Enter(System::ScreenFrame* frame, const System::IFrameContextPtr& context, bool back,
                      const System::IScreenFramePtr& from = System::IScreenFramePtr())
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->context = context;
        record->backward = back;
        record->from = from;
        frame->GetWidget();
        frame->Enter(record);
        frame->SetState(System::IScreenFrame::Showing, record);
        frame->SetState(System::IScreenFrame::Shown, record);
    }
    static void Leave(System::ScreenFrame* frame)
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        frame->SetState(System::IScreenFrame::Hiding, record);
        frame->SetState(System::IScreenFrame::Hidden, record);
        System::IFrameContextPtr taken;
        frame->TakeFrameContext(taken);
    }
    static boost::shared_ptr<Directory::FilialObjectsGroup> GroupOf(const QList<int>& ids)
    {
        auto group = boost::make_shared<Directory::FilialObjectsGroup>();
        for (int id : ids)
            group->AddItem(Directory::FilialObjectsGroup::FilialItem(id));
        return group;
    }
    // Opens the screen for filials 1..3 and enters it forward; the context it made.
    System::IFrameContextPtr Open(const QList<int>& ids = {1, 2, 3})
    {
        frame_->ShowGroup(GroupOf(ids));
        EXPECT_FALSE(screens_->recorded.empty());
        const System::IFrameContextPtr context = screens_->recorded.back().context;
        Enter(frame_, context, false);
        return context;
    }
    static Directory::FilialListContent& ContentOf(const System::IFrameContextPtr& context)
    {
        return boost::dynamic_pointer_cast<Directory::FilialListFrame::InternalData>(context->internalData)->content;
    }

    Creator::Creator registered_ = nullptr;
    PickingScreenManager* screens_ = nullptr;
    Directory::FilialListFrame* frame_ = nullptr;
    Directory::SpecifyFilterFrame* specify_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> screensHolder_, frameHolder_, specifyHolder_;
};

TEST_F(FilialListScreen, OpensAGroupAndLoadsItsListOnTheForwardSwitch)
{
    EXPECT_EQ(frame_->GetFilialPosition(1), 0) << "no widget yet";
    EXPECT_EQ(frame_->GetCaption().toString(), "Filials");
    const System::IFrameContextPtr context = Open();
    EXPECT_EQ(screens_->recorded.back().kind, 1);
    ASSERT_NE(g_filialWidget, nullptr);
    const Directory::FilialListContent& content = ContentOf(context);
    EXPECT_EQ(content.subtitle.toString(), Directory::OrganizationsCountString(3));
    EXPECT_EQ(content.key.size(), 32);
    ASSERT_EQ(g_filialWidget->loads.size(), 1u);
    EXPECT_EQ(g_filialWidget->loads[0], &content);
    EXPECT_EQ(g_filialWidget->maxCount, 0x7fffffff);
    EXPECT_EQ(g_filialWidget->starts, 1);
    EXPECT_EQ(g_filialWidget->menu, 0);

    frame_->OnListToShowReady({{FilType(), 2}});
    EXPECT_EQ(g_filialWidget->menu, 2) << "nothing on the map: only the filter button";
    g_filialWidget->onMap = true;
    frame_->OnListToShowReady({{FilType(), 2}, {FilType(), 3}});
    EXPECT_EQ(g_filialWidget->menu, 3);
    EXPECT_EQ(content.menuState, 3);

    auto* map = new TestSupport::FakeMapElement;
    const auto mapHolder = System::MakeComponentHolder(map);
    EXPECT_TRUE(frame_->HandleTabBarItem("TabBarItemCarto"));
    ASSERT_EQ(map->shown.size(), 1u);
    EXPECT_EQ(map->shown[0].ids, (QList<int>{2, 3}));
    EXPECT_EQ(map->shown[0].mode, 1);
    EXPECT_FALSE(frame_->HandleTabBarItem("TabBarItemSearch"));
    g_filialWidget->listed = {3, 2};
    EXPECT_EQ(frame_->GetFilialPosition(2), 2);
    EXPECT_EQ(frame_->GetObjectPosition({FilType(), 2}), 0);
}

TEST_F(FilialListScreen, WithoutIdsTheMapTabIsNotTaken)
{
    Open();
    auto* map = new TestSupport::FakeMapElement;
    const auto mapHolder = System::MakeComponentHolder(map);
    bool done = false;
    frame_->OnShowOnMap(done);
    EXPECT_FALSE(done);
    EXPECT_FALSE(frame_->HandleTabBarItem("TabBarItemCarto"));
    EXPECT_TRUE(map->shown.empty());
}

TEST_F(FilialListScreen, ReloadsOnlyWhenTheListMayHaveChanged)
{
    const System::IFrameContextPtr context = Open();
    Directory::FilialListContent& content = ContentOf(context);
    Leave(frame_);
    Enter(frame_, context, true);
    EXPECT_EQ(g_filialWidget->loads.size(), 1u) << "back to an unchanged list";

    Leave(frame_);
    Enter(frame_, context, false);
    EXPECT_EQ(g_filialWidget->loads.size(), 2u) << "a forward switch always loads";

    Leave(frame_);
    content.sortSettings = {1, 1, 0};
    Enter(frame_, context, true);
    EXPECT_EQ(g_filialWidget->loads.size(), 3u) << "another order changes the key";

    Leave(frame_);
    screens_->picking = true;
    Enter(frame_, context, true);
    EXPECT_EQ(g_filialWidget->loads.size(), 4u) << "a route-point picking filter changes the key";
    EXPECT_TRUE(content.externalFilter);
}

TEST_F(FilialListScreen, TheKeyHashesTheGroupsFilialsThenTheOrderAndFilters)
{
    Directory::FilialListContent content;
    const QString none = Directory::FilialListFrame::ComputeContentKey(content);
    content.group = GroupOf({0, -1});
    EXPECT_EQ(Directory::FilialListFrame::ComputeContentKey(content), none) << "items without ids add nothing";
    content.group = GroupOf({1, 2});
    const QString two = Directory::FilialListFrame::ComputeContentKey(content);
    EXPECT_NE(two, none);
    content.group = GroupOf({2, 1});
    EXPECT_NE(Directory::FilialListFrame::ComputeContentKey(content), two);
    content.group = GroupOf({1, 2});
    content.sortSettings.defaultOrder = 0;
    content.flag = true;
    EXPECT_EQ(Directory::FilialListFrame::ComputeContentKey(content), two) << "the state and the flag are not hashed";
    content.sortSettings.type = 2;
    EXPECT_NE(Directory::FilialListFrame::ComputeContentKey(content), two);
}

TEST_F(FilialListScreen, TakesFiltersAndOrderBackFromTheSpecifyFilterScreen)
{
    const System::IFrameContextPtr context = Open();
    Directory::FilialListContent& content = ContentOf(context);
    frame_->OnSpecifyFilters();
    const System::IFrameContextPtr specifyContext = screens_->recorded.back().context;
    Leave(frame_);
    Enter(specify_, specifyContext, false);
    ASSERT_TRUE(specify_->GetResult());
    EXPECT_EQ(specify_->GetFilters(), content.filters);
    specify_->SetSortOrder({1, 1, 0});

    const System::IScreenFramePtr specifyFrame = System::ResolveById<System::IScreenFrame>(specify_->GetId());
    Enter(frame_, context, true, specifyFrame);
    EXPECT_EQ(content.sortSettings, (Directory::SortOrder{1, 1, 0}));
    EXPECT_EQ(g_filialWidget->loads.size(), 2u);
}

TEST_F(FilialListScreen, DropsItsWidgetWhenTheCityCloses)
{
    Open();
    QPointer<QGraphicsWidget> item = g_filialWidget->item;
    FakeFilialListWidget* first = g_filialWidget;
    frame_->OnDataFileAboutToClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(item.isNull());
    EXPECT_EQ(frame_->GetFilialPosition(1), 0);
    delete first;
    g_filialWidget = nullptr;
    frame_->GetWidget();
    EXPECT_NE(g_filialWidget, nullptr) << "made again on demand";
}

} // namespace
