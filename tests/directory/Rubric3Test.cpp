#include "tests/directory/DirectoryFixture.h"
#include "tests/directory/FakeScreens.h"

#include "directory/objects/Rubric3.h"
#include "statistics/YellowClickGlobalData.h"

#include <stdexcept>

namespace {

using TestSupport::DirectoryTest;
using Directory::Rubric3;

class Rubric3Object : public DirectoryTest
{
protected:
    boost::shared_ptr<Rubric3> Rubric(int id)
    {
        return boost::dynamic_pointer_cast<Rubric3>(manager_->CreateObject(Rubric3::ObjectType(), id));
    }
    static std::vector<int> Keys(const std::vector<Core::SortItem>& items)
    {
        std::vector<int> keys;
        for (const auto& item : items)
            keys.push_back(item.key);
        return keys;
    }
};

TEST_F(Rubric3Object, ARubricWithoutANameIsNoObject)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Rubric3 rubric(0);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "invalid rubric3 object id");
        }
        city_->SetFile(nullptr);
    }
    EXPECT_NO_THROW(Rubric3(QString(), 0));
    city_->SetFile(TestSupport::DirectoryTestCity());
    EXPECT_FALSE(manager_->CreateObject(Rubric3::ObjectType(), 0));
    EXPECT_FALSE(manager_->CreateObject(Rubric3::ObjectType(), 100000));
    const auto rubric = Rubric(5);
    ASSERT_TRUE(rubric);
    EXPECT_EQ(rubric->GetCaption().toString(),
              QString::fromStdWString(Core::GetQueryCache()->GetRub3Query()->name(5)));
    EXPECT_EQ(rubric->GetStableString(), QStringLiteral("inf:rub3|%1").arg((quint64(0x5233) << 32) + 5));
    EXPECT_EQ(rubric->GetTypeCaption().toString(), QStringLiteral("rubric3"));
    EXPECT_EQ(rubric->GetParentRubricId(), 3);
    EXPECT_TRUE(rubric->CanOpen());
}

TEST_F(Rubric3Object, OrganizationsWithTheirFilialsInTheRubric)
{
    // Organization 1 is linked to rubric 5: all its filials.
    const auto linked = Rubric(5)->GetRubOrgInfo();
    ASSERT_EQ(linked->size(), 1u);
    EXPECT_EQ((*linked)[0].key, 1);
    EXPECT_EQ((*linked)[0].values, (std::vector<int>{1, 2, 3}));
    // Only filial 1 is linked to rubric 9.
    const auto rubric9 = Rubric(9);
    EXPECT_EQ(Keys(*rubric9->GetOrgInfo()), std::vector<int>{1});  // read first: filials still found
    const auto byFilial = rubric9->GetRubOrgInfo();
    ASSERT_EQ(byFilial->size(), 1u);
    EXPECT_EQ((*byFilial)[0].values, std::vector<int>{1});
    EXPECT_EQ(rubric9->GetRubOrgInfo(), byFilial);  // built once

    // Neighbouring repeats collapse; an unknown organization stays, without filials.
    const auto rubric11 = Rubric(11);
    EXPECT_EQ(Keys(*rubric11->GetOrgInfo()), (std::vector<int>{5, 7, 5, 100000}));
    const auto lists = rubric11->GetRubOrgInfo();
    ASSERT_EQ(lists->size(), 4u);
    for (const auto& list : *lists)
        EXPECT_TRUE(list.values.empty()) << list.key;
}

TEST_F(Rubric3Object, OpensItsOrganizationListAsTheOriginOfThePath)
{
    auto* list = new TestSupport::FakeOrganizationList;
    const auto holder = System::MakeComponentHolder(list);
    const auto rubric = Rubric(7);
    rubric->Open();
    ASSERT_EQ(list->shown.size(), 1u);
    const auto& content = list->shown[0];
    ASSERT_EQ(content.objects.size(), 1);
    EXPECT_EQ(content.objects[0].type, Rubric3::ObjectType());
    EXPECT_EQ(content.objects[0].id, 7);
    EXPECT_EQ(content.caption.toString(), rubric->GetCaption().toString());
    EXPECT_EQ(content.itemFlags, 128);
    ASSERT_TRUE(list->contexts[0]);
    const auto origin = Statistics::YellowClickGlobalData::Get(list->contexts[0]->globalData);
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->clickSource, 7);  // the rubric's short uid
}

} // namespace
