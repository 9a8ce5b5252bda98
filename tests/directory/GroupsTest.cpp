#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/Organization.h"

namespace {

using TestSupport::DirectoryTest;
using Directory::FilialObjectsGroup;

class Groups : public DirectoryTest
{
};

using TestSupport::IdsOf;

TEST_F(Groups, FilialGroupCaptionsAndCount)
{
    const auto group = manager_->CreateFilialObjectsGroup();
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->GetCaption().isNull());
    group->AddItems({FilialObjectsGroup::FilialItem(4), FilialObjectsGroup::FilialItem(5),
                     FilialObjectsGroup::FilialItem(6)});
    EXPECT_EQ(group->GetSubcaption().toString(), QStringLiteral("Total filials: 3"));
    EXPECT_EQ(group->GetCaption().toString(), Directory::OrganizationFilial(4).GetCaption().toString());
    group->SetCaption(System::UIString(QStringLiteral("Chosen")));
    group->SetSubcaption(System::UIString(QStringLiteral("Three")));
    EXPECT_EQ(group->GetCaption().toString(), QStringLiteral("Chosen"));
    EXPECT_EQ(group->GetSubcaption().toString(), QStringLiteral("Three"));
    EXPECT_EQ(IdsOf(group->GetObjects()), (QList<int>{4, 5, 6}));
    EXPECT_EQ(IdsOf(group->GetFirstFilialRubrics()), IdsOf(Directory::OrganizationFilial(4).GetRubrics()));
}

TEST_F(Groups, ItemsWithoutObjectsEndTheList)
{
    const auto group = manager_->CreateFilialObjectsGroup();
    group->AddItem(FilialObjectsGroup::FilialItem(0));
    group->AddItem(FilialObjectsGroup::FilialItem(7));
    EXPECT_EQ(group->LoadItems(), 1);
    EXPECT_TRUE(group->GetObjects().isEmpty());  // the first item has no object
    EXPECT_EQ(group->GetFilialIds(), QList<int>{7});
    EXPECT_EQ(group->GetFirstFilialId(), 7);
    EXPECT_EQ(group->FirstFilial()->GetId(), 7);

    // Only filials join; other objects are ignored.
    group->Append(manager_->CreateObject(OrgType(), 1));
    group->Append(manager_->CreateObject(FilType(), 9));
    EXPECT_EQ(group->GetFilialIds(), (QList<int>{7, 9}));

    // Without a factory of filials the items cannot be made and lose their ids.
    managerHolder_.reset();
    FilialObjectsGroup orphan;
    orphan.AddItems({FilialObjectsGroup::FilialItem(5), FilialObjectsGroup::FilialItem(6)});
    EXPECT_EQ(orphan.LoadItems(), 0);
    EXPECT_TRUE(orphan.GetFilialIds().isEmpty());
    EXPECT_EQ(orphan.GetFirstFilialId(), System::IActiveObject::UnknownId);
    EXPECT_FALSE(orphan.FirstFilial());
}

TEST_F(Groups, GroupsAreNumberedInTurnAndTrackedWhileHeld)
{
    const auto first = manager_->CreateFilialObjectsGroup();
    auto second = manager_->CreateFilialObjectsGroup();
    EXPECT_EQ(second->GetId(), first->GetId() + 1);
    EXPECT_EQ(manager_->CreateObject(FilialObjectsGroup::ObjectType(), first->GetId()), first);
    const int id = second->GetId();
    const Directory::OrganizationObjectsGroup a, b;
    EXPECT_EQ(b.GetId(), a.GetId() + 1);
    EXPECT_EQ(a.GetCaption().toString(), QStringLiteral("Filials names"));
    second.reset();
    EXPECT_FALSE(manager_->CreateObject(FilialObjectsGroup::ObjectType(), id));  // none kept
}

TEST_F(Groups, OrganizationGroupOnTheMapIsWorkedOutOnce)
{
    int located = 0;
    for (int fil = 5; fil <= 60 && located == 0; ++fil)
        if (Directory::OrganizationFilial(fil).HasPosition())
            located = fil;
    ASSERT_NE(located, 0);

    Directory::OrganizationObjectsGroup withFilial;
    withFilial.Append(manager_->CreateObject(OrgType(), 3));  // no filials
    withFilial.Append(manager_->CreateObject(FilType(), located));
    EXPECT_TRUE(withFilial.CanShowOnMap());

    Directory::OrganizationObjectsGroup without;
    without.Append(manager_->CreateObject(OrgType(), 3));
    EXPECT_FALSE(without.CanShowOnMap());
    without.Append(manager_->CreateObject(FilType(), located));
    EXPECT_FALSE(without.CanShowOnMap());  // kept
}

} // namespace
