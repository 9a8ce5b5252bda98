#include "tests/directory/DirectoryFixture.h"

#include "data/unicore/exception.h"
#include "directory/objects/Rubric1.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"

#include <stdexcept>

namespace {

using TestSupport::DirectoryTest;
using Directory::Rubric1;
using Directory::Rubric2;

TEST(RubricLevelsWithoutDataFile, MadeWithAnEmptyCaption)
{
    EXPECT_TRUE(Rubric1(0).GetCaption().toString().isEmpty());
    EXPECT_TRUE(Rubric2(0).GetCaption().toString().isEmpty());
}

class RubricLevels : public DirectoryTest
{
protected:
    boost::shared_ptr<Rubric1> First(int id)
    {
        return boost::dynamic_pointer_cast<Rubric1>(manager_->CreateObject(Rubric1::ObjectType(), id));
    }
    boost::shared_ptr<Rubric2> Second(int id)
    {
        return boost::dynamic_pointer_cast<Rubric2>(manager_->CreateObject(Rubric2::ObjectType(), id));
    }
};

TEST_F(RubricLevels, RowsWithoutNamesAreNoObjects)
{
    for (int id : {0, 100000}) {
        try {
            Rubric1 rubric(id);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid rubric1 object id.");
        }
        try {
            Rubric2 rubric(id);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "invalid rubric2 object id");
        }
        EXPECT_FALSE(First(id));
        EXPECT_FALSE(Second(id));
    }
    EXPECT_FALSE(manager_->CreateObject(Directory::Rubric3::ObjectType(), 6));  // empty name
}

TEST_F(RubricLevels, FirstLevelChildrenAndTheirSecondLine)
{
    auto rubric = First(1);
    ASSERT_TRUE(rubric);
    QList<int> children;
    for (const auto& child : rubric->GetRubrics2())
        children.append(child->GetId());
    EXPECT_EQ(children, (QList<int>{1, 2}));
    EXPECT_EQ(rubric->GetRubrics2Caption().toString(), QStringLiteral("Cafes, Bars"));  // table order
    EXPECT_EQ(rubric->GetTypeCaption().toString(), QStringLiteral("rubric1"));
    EXPECT_EQ(rubric->GetStableString(), QStringLiteral("inf:rub1|%1").arg((quint64(0x5231) << 32) + 1));

    // First-level rubrics are not kept once released.
    const boost::weak_ptr<Rubric1> released = rubric;
    rubric.reset();
    EXPECT_TRUE(released.expired());
}

TEST_F(RubricLevels, ThirdLevelIdsInThreeNameBlocks)
{
    EXPECT_EQ(First(1)->GetRubric3Ids(), (QList<int>{4, 2, 1, 3}));  // Cyrillic, Banana, apple, 7 days
    EXPECT_EQ(First(2)->GetRubric3Ids(), (QList<int>{7, 8}));        // one Same, the later; no empty name
    QList<int> objects;
    for (const auto& rubric : First(1)->GetRubrics3())
        objects.append(rubric->GetId());
    EXPECT_EQ(objects, (QList<int>{4, 2, 1, 3}));
}

TEST_F(RubricLevels, ListsNeedTheManagerOnce)
{
    Rubric1 rubric(1);
    managerHolder_.reset();
    EXPECT_THROW(rubric.GetRubrics2(), unicore::exception);
    EXPECT_TRUE(rubric.GetRubrics2().isEmpty());
    EXPECT_THROW(rubric.GetRubrics3(), unicore::exception);
    EXPECT_TRUE(rubric.GetRubrics3().isEmpty());
}

TEST_F(RubricLevels, SecondLevelRubricsAndOrganizations)
{
    const auto rubric = Second(3);  // third-level rubrics 5 and 6
    ASSERT_TRUE(rubric);
    QList<int> ids;
    for (const auto& child : rubric->GetRubrics3())
        ids.append(child->GetId());
    EXPECT_EQ(ids, QList<int>{5});  // 6 has no name
    const auto organizations = rubric->GetOrganizations();
    ASSERT_EQ(organizations->size(), 1u);
    EXPECT_EQ((*organizations)[0].key, 1);
    EXPECT_EQ((*organizations)[0].first, 1);
    EXPECT_EQ((*organizations)[0].count, 3);

    const auto repeated = Second(6)->CollectOrganizations();  // rubric 11 lists 5, 5, 7, 5 and an unknown
    std::vector<int> keys;
    for (const auto& item : *repeated)
        keys.push_back(item.key);
    EXPECT_EQ(keys, (std::vector<int>{5, 7, 100000}));
    EXPECT_EQ(Second(6)->GetOrganizations()->back().count, 0);
    rubric->SetOrgCount(4);
    EXPECT_EQ(rubric->GetOrgCount(), 4);
}

TEST_F(RubricLevels, AllRubricsOfTheUpperLevels)
{
    QList<int> types;
    for (const auto& object : manager_->ListObjects(System::IActiveObject::AnyType))
        types.append(object->GetType());
    ASSERT_EQ(types.size(), 9);
    EXPECT_EQ(types.count(Rubric1::ObjectType()), 3);
    EXPECT_EQ(types.first(), Rubric1::ObjectType());
    EXPECT_EQ(types.last(), Rubric2::ObjectType());
    EXPECT_EQ(manager_->ListObjects(Rubric2::ObjectType()).size(), 6);
    EXPECT_TRUE(manager_->ListObjects(OrgType()).isEmpty());
}

} // namespace

#include "directory/objects/Metarubric.h"
#include "directory/objects/Rubric3ExtraAttr.h"
#include "tests/directory/FakeScreens.h"

namespace {

using Directory::Metarubric;
using Directory::Rubric3ExtraAttr;

class RubricKinds : public DirectoryTest
{
};

TEST_F(RubricKinds, ExtraAttributeLinesAndItsRubricList)
{
    const auto attribute = boost::dynamic_pointer_cast<Rubric3ExtraAttr>(
        manager_->CreateObject(Rubric3ExtraAttr::ObjectType(), 1));
    ASSERT_TRUE(attribute);
    EXPECT_EQ(attribute->GetDoubleLineText(System::UIString()).first.toString(), QStringLiteral("Same"));
    EXPECT_EQ(attribute->GetDoubleLineText(System::UIString()).second.toString(), QStringLiteral("Wi-Fi"));
    EXPECT_EQ(attribute->GetCaption().toString(), QStringLiteral("Same: Wi-Fi"));
    EXPECT_EQ(attribute->GetRubricId(), 5);
    EXPECT_EQ(attribute->GetTag(), "wifi");
    EXPECT_EQ(attribute->GetTypeCaption().toString(), QStringLiteral("Rubric3ExtraAttr"));

    const Rubric3ExtraAttr unknown(100);
    EXPECT_EQ(unknown.GetCaption().toString(), QStringLiteral(": "));
    EXPECT_TRUE(unknown.GetTag().empty());
    EXPECT_EQ(unknown.GetRubricId(), 0);
    EXPECT_TRUE(unknown.CanOpen());

    auto* list = new TestSupport::FakeOrganizationList;
    const auto holder = System::MakeComponentHolder(list);
    attribute->Open();
    ASSERT_EQ(list->shown.size(), 1u);
    EXPECT_EQ(list->shown[0].objects[0].type, Directory::Rubric3::ObjectType());
    EXPECT_EQ(list->shown[0].objects[0].id, 5);
}

TEST_F(RubricKinds, MetarubricOrganizationsAndTexts)
{
    const auto metarubric = boost::dynamic_pointer_cast<Metarubric>(manager_->CreateObject(Metarubric::ObjectType(), 1));
    ASSERT_TRUE(metarubric);
    EXPECT_EQ(metarubric->GetOrganizationIds(), (QList<int>{9, 3, 7}));
    EXPECT_EQ(metarubric->GetTag(), QStringLiteral("meta1"));
    EXPECT_EQ(metarubric->GetAdsDistanceLimit(), 1000);
    EXPECT_EQ(metarubric->GetType(), (Core::VortDataObjectType<VortData::tbl_metarub, true>::ObjectType()));
    EXPECT_EQ(System::GetActiveObjectClassName(metarubric->GetType()), "inf:metarub");
    EXPECT_EQ(metarubric->GetTypeCaption().toString(), QStringLiteral("metarub"));
    EXPECT_TRUE(Metarubric(2).GetOrganizationIds().isEmpty());
    const Metarubric unnamed(3);
    EXPECT_FALSE(unnamed.GetCaption().isNull());
    EXPECT_TRUE(unnamed.GetCaption().toString().isEmpty());
    EXPECT_EQ(manager_->ListObjects(Metarubric::ObjectType()).size(), 3);

    auto* list = new TestSupport::FakeOrganizationList;
    const auto holder = System::MakeComponentHolder(list);
    metarubric->Open();
    ASSERT_EQ(list->shown.size(), 1u);
    EXPECT_EQ(list->shown[0].objects[0].type, Metarubric::ObjectType());
    EXPECT_EQ(list->shown[0].caption.toString(), metarubric->GetCaption().toString());
    EXPECT_EQ(list->shown[0].itemFlags, 128);

    // Made while no city is open: the undefined texts, a limit of 0 for good, no stable string.
    city_->SetFile(nullptr);
    const Metarubric undefined(1);
    EXPECT_EQ(undefined.GetCaption().toString(), QStringLiteral("Undefined"));
    EXPECT_EQ(undefined.GetTag(), QStringLiteral("undefined"));
    EXPECT_EQ(undefined.GetAdsDistanceLimit(), 0);
    EXPECT_TRUE(undefined.GetStableString().isEmpty());
    city_->SetFile(TestSupport::DirectoryTestCity());
    EXPECT_EQ(undefined.GetAdsDistanceLimit(), 0);
}

} // namespace

#include "directory/objects/RubricAliases.h"

namespace {

class RubricAliasObjects : public DirectoryTest
{
};

TEST_F(RubricAliasObjects, NamesOfTheirOwnRows)
{
    const auto extra = manager_->CreateObject(Directory::Rubric3ExtraAttrAlias::ObjectType(), 1);
    const auto rubric = manager_->CreateObject(Directory::Rubric3Alias::ObjectType(), 1);
    ASSERT_TRUE(extra && rubric);
    EXPECT_NE(extra->GetType(), rubric->GetType());
    EXPECT_EQ(System::GetActiveObjectClassName(extra->GetType()), "inf:extra_attr_alias");
    EXPECT_EQ(System::GetActiveObjectClassName(rubric->GetType()), "inf:rub3_alias");
    EXPECT_EQ(extra->GetCaption().toString(), QStringLiteral("alt 2"));
    EXPECT_FALSE(rubric->GetCaption().isNull());
    for (const auto& alias : {extra, rubric}) {
        EXPECT_TRUE(alias->GetStableString().isEmpty());
        EXPECT_TRUE(alias->GetTypeCaption().isNull());
        EXPECT_EQ(alias->GetTargetType(), alias->GetType());
        EXPECT_EQ(alias->GetTargetId(), 1);
    }
    EXPECT_TRUE(manager_->CreateObject(Directory::Rubric3ExtraAttrAlias::ObjectType(), 100000)->GetCaption().isNull());

    // Made while no city is open: no name yet, then the name once a city is there.
    city_->SetFile(nullptr);
    const Directory::Rubric3ExtraAttrAlias early(1);
    EXPECT_TRUE(early.GetCaption().isNull());
    city_->SetFile(TestSupport::DirectoryTestCity());
    EXPECT_EQ(early.GetCaption().toString(), QStringLiteral("alt 2"));
}

} // namespace
