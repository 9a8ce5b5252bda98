#include "tests/directory/DirectoryFixture.h"
#include "tests/directory/FakeScreens.h"

#include "directory/navigation/DirectoryNavigation.h"
#include "directory/objects/Organization.h"

namespace {

using namespace TestSupport;
using Directory::DirectoryNavigation;

class Navigation : public DirectoryTest
{
protected:
    void SetUp() override
    {
        DirectoryTest::SetUp();
        screens_ = new DirectoryScreenManager;
        screensHolder_ = System::MakeComponentHolder(screens_);
    }
    // Registers the two filial cards as asked; each is kept while the test runs.
    void AddCards(bool advertiser, bool simple)
    {
        if (advertiser) {
            advertiser_ = new FakeFrame<Directory::IAdvertiserFilialFrame>("AdvertiserCard");
            holders_.push_back(System::MakeComponentHolder(advertiser_));
        }
        if (simple) {
            simple_ = new FakeFrame<Directory::IOrganizationFilialFrame>("SimpleCard");
            holders_.push_back(System::MakeComponentHolder(simple_));
        }
    }
    template <class T>
    T* Add(T* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }
    System::IScreenFramePtr Screen(System::IScreenFrame* frame)
    {
        return frame == nullptr ? System::IScreenFramePtr() : System::IScreenFramePtr(frame, [](System::IScreenFrame*) {});
    }
    void TearDown() override
    {
        holders_.clear();
        screensHolder_.reset();
        DirectoryTest::TearDown();
    }

    DirectoryScreenManager* screens_ = nullptr;
    FakeFrame<Directory::IAdvertiserFilialFrame>* advertiser_ = nullptr;
    FakeFrame<Directory::IOrganizationFilialFrame>* simple_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> screensHolder_;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(Navigation, FilialCardsNeverSwitchToThemselves)
{
    enum Current { None, Advertiser, Simple };
    struct Case
    {
        int filial;  // 4: an advertiser's filial, 5: another
        Current current;
        bool advertiserCard, simpleCard;
        Current expected;
    };
    const Case cases[] = {
        {5, None, true, true, Simple},         {5, Simple, true, true, Advertiser},
        {5, None, true, false, Advertiser},    {4, None, true, true, Advertiser},
        {4, Advertiser, true, true, Simple},   {4, None, false, true, Simple},
        {5, None, false, false, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.filial << " " << c.current << " " << c.advertiserCard << c.simpleCard);
        holders_.clear();
        advertiser_ = nullptr;
        simple_ = nullptr;
        screens_->recorded.clear();
        AddCards(c.advertiserCard, c.simpleCard);
        screens_->current = c.current == Advertiser ? Screen(advertiser_) : c.current == Simple ? Screen(simple_) : nullptr;
        DirectoryNavigation::OpenFilial(c.filial);
        if (c.expected == None) {
            EXPECT_TRUE(screens_->recorded.empty());
            continue;
        }
        ASSERT_EQ(screens_->recorded.size(), 1u);
        const auto& done = screens_->recorded.front();
        EXPECT_EQ(done.frame.get(), c.expected == Advertiser ? static_cast<System::IScreenFrame*>(advertiser_)
                                                             : static_cast<System::IScreenFrame*>(simple_));
        EXPECT_EQ(done.kind, 1);
        EXPECT_EQ(boost::any_cast<int>(done.context->parameters.at("filial_id")), c.filial);
        EXPECT_EQ(boost::any_cast<int>(done.context->parameters.at("filial_position")), 0);
    }
}

TEST_F(Navigation, FilialPositionComesFromTheListOnScreen)
{
    AddCards(true, true);
    FakeFilialList* list = Add(new FakeFilialList);
    screens_->current = Screen(list);
    DirectoryNavigation::OpenFilial(5);
    ASSERT_EQ(screens_->recorded.size(), 1u);
    EXPECT_EQ(boost::any_cast<int>(screens_->recorded.front().context->parameters.at("filial_position")), 50);
}

TEST_F(Navigation, SecondLevelRubricParameters)
{
    auto* frame = Add(new FakeFrame<Directory::IRubricOrganizationListFrame>("RubricList"));
    for (int id : {5, -5}) {
        screens_->recorded.clear();
        DirectoryNavigation::OpenRubric2(id);
        ASSERT_EQ(screens_->recorded.size(), 1u);
        const auto& values = screens_->recorded.front().context->parameters;
        EXPECT_EQ(screens_->recorded.front().frame.get(), static_cast<System::IScreenFrame*>(frame));
        EXPECT_EQ(boost::any_cast<int>(values.at("rubric_id")), id);
        EXPECT_EQ(boost::any_cast<int>(values.at("rubric_type")), System::GetActiveObjectClassId("inf:rub2"));
        EXPECT_EQ(boost::any_cast<QString>(values.at("hash")), QStringLiteral("rub%1").arg(id));
    }
}

TEST_F(Navigation, OrganizationOpensItsFilialListThroughANewGroup)
{
    FakeFilialList* list = Add(new FakeFilialList);
    manager_->DirectoryManager::OpenOrganizationFilials(1);
    ASSERT_EQ(list->shown.size(), 1u);
    const auto& group = list->shown.front();
    EXPECT_EQ(group->GetFilialIds(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(group->GetTargetType(), OrgType());
    EXPECT_EQ(group->GetTargetId(), 1);
    manager_->DirectoryManager::OpenOrganizationFilials(3);  // no filials: an empty group
    EXPECT_THROW(manager_->DirectoryManager::OpenOrganizationFilials(100000), std::runtime_error);  // no such row
    EXPECT_EQ(list->shown.size(), 2u);
    EXPECT_EQ(list->shown.back()->ItemCount(), 0);
}

TEST_F(Navigation, ResultGroupsAndTheMap)
{
    FakeOrganizationList* list = Add(new FakeOrganizationList);
    FakeMapElement* map = Add(new FakeMapElement);
    Directory::OrganizationObjectsGroup group;
    group.Append(manager_->CreateObject(OrgType(), 1));
    group.Append(manager_->CreateObject(FilType(), 5));
    group.Open();
    Directory::OrganizationObjectsGroup().Open();
    ASSERT_EQ(list->shown.size(), 2u);
    const auto& path = list->shown[0].objects;
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path[0].type, OrgType());
    EXPECT_EQ(path[0].id, 1);
    EXPECT_EQ(path[1].id, 5);
    EXPECT_EQ(list->shown[0].itemFlags, 24);
    EXPECT_TRUE(list->shown[1].objects.isEmpty());
    EXPECT_EQ(list->shown[1].statEventKind, 0);

    Directory::OrganizationFilial filial(4);
    manager_->DirectoryManager::ShowFilialOnMap(&filial);
    manager_->ShowFilialOnIndoor(4);
    ASSERT_EQ(map->shown.size(), 1u);
    EXPECT_EQ(map->shown[0].ids, QList<int>{4});
    EXPECT_EQ(map->shown[0].mode, 2);
    EXPECT_EQ(map->shown[0].context, 3);
    ASSERT_EQ(map->indoor.size(), 1u);
    EXPECT_EQ(map->indoor[0].ids, QList<int>{4});
}

TEST_F(Navigation, MissingScreensOpenNothing)
{
    DirectoryNavigation::OpenRubric1(3);
    DirectoryNavigation::OpenRubric2(3);
    DirectoryNavigation::ShowRubric0Frame();
    DirectoryNavigation::ShowObjectsOnMap({1}, 1);
    Directory::OrganizationObjectsGroup().Open();
    manager_->DirectoryManager::OpenOrganizationFilials(1);
    EXPECT_TRUE(screens_->recorded.empty());
    auto* rubrics = Add(new FakeFrame<Directory::IRubric0Frame>("Rubric0"));
    DirectoryNavigation::ShowRubric0Frame();
    ASSERT_EQ(screens_->recorded.size(), 1u);
    EXPECT_EQ(screens_->recorded[0].frame.get(), static_cast<System::IScreenFrame*>(rubrics));
    EXPECT_FALSE(screens_->recorded[0].context);
}

} // namespace
