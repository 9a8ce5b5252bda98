#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/Organization.h"

#include <stdexcept>

namespace {

using TestSupport::DirectoryTest;

class OrganizationObject : public DirectoryTest
{
protected:
    boost::shared_ptr<Directory::Organization> Org(int id)
    {
        return boost::dynamic_pointer_cast<Directory::Organization>(System::CreateActiveObject(OrgType(), id));
    }
};

TEST_F(OrganizationObject, FilialsAreTheConsecutiveRowsOfItsRun)
{
    const auto org = Org(1);
    ASSERT_TRUE(org);
    EXPECT_EQ(org->GetFilialIds(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(org->GetFilialCount(), 3);
    EXPECT_EQ(org->GetFirstFilialId(), 1);
    EXPECT_EQ(org->GetCount(), 3);
    const QList<System::IActiveObjectPtr> filials = org->GetObjects();
    ASSERT_EQ(filials.size(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* filial = dynamic_cast<Directory::OrganizationFilial*>(filials[i].get());
        ASSERT_NE(filial, nullptr);
        EXPECT_EQ(filial->GetId(), i + 1);
        EXPECT_EQ(filial->Record().index, i);
        EXPECT_EQ(filial->GetOrganization(), org);
    }
    // Every call makes new filial objects over the same records.
    EXPECT_NE(org->GetObjects().first(), filials.first());
    EXPECT_EQ(org->GetMainFilial()->GetId(), 1);

    const auto none = Org(3);
    EXPECT_EQ(none->GetFirstFilialId(), -1);
    EXPECT_TRUE(none->GetObjects().isEmpty());
    EXPECT_FALSE(none->GetMainFilial());
}

TEST_F(OrganizationObject, OpenShowsTheListTheCardOrNothing)
{
    Org(1)->Open();
    Org(2)->Open();
    Org(3)->Open();
    EXPECT_EQ(manager_->openedOrganizations, std::vector<int>{1});
    EXPECT_EQ(manager_->openedFilials, std::vector<int>{4});
    EXPECT_TRUE(Org(3)->CanOpen());
}

TEST_F(OrganizationObject, AdvertisingTexts)
{
    const auto plain = Org(1);
    EXPECT_EQ(plain->GetAdLevel(), 0);  // stored as a negative number
    EXPECT_FALSE(plain->IsAdvertiser());
    EXPECT_FALSE(plain->HasAdArticle());
    EXPECT_TRUE(plain->GetAdArticle().isEmpty());
    EXPECT_FALSE(plain->HasAdComment());

    const auto advertiser = Org(2);
    EXPECT_TRUE(advertiser->IsAdvertiser());
    EXPECT_EQ(advertiser->GetAdComment(), QStringLiteral("Comment one"));
    EXPECT_EQ(advertiser->GetAdCommentWarning(), QStringLiteral("W2"));
    EXPECT_EQ(advertiser->GetMicrocomment(0), QStringLiteral("Micro"));
    EXPECT_EQ(advertiser->GetMicrocommentWarning(0), QStringLiteral("W3"));
    EXPECT_TRUE(advertiser->HasAdArticle());
    EXPECT_EQ(advertiser->GetAdArticle(), QStringLiteral("Art"));
}

TEST_F(OrganizationObject, MicrocommentsFollowTheRubricAskedFor)
{
    const auto org = Org(1);
    struct Case
    {
        int rubric;
        const char* text;
        const char* warning;
    };
    const Case cases[] = {{3, "M3", "W1"}, {5, "M5", ""}, {3, "M3", "W1"}, {4, "", ""}, {0, "", ""}, {5, "M5", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rubric);
        EXPECT_EQ(org->GetMicrocomment(c.rubric), QString::fromLatin1(c.text));
        EXPECT_EQ(org->GetMicrocommentWarning(c.rubric), QString::fromLatin1(c.warning));
        EXPECT_EQ(org->HasMicrocomment(c.rubric), *c.text != 0);
    }
}

TEST_F(OrganizationObject, OneFilialLendsItsDescriptionAndPlace)
{
    const auto single = Org(2);
    const System::IActiveObjectPtr filial = single->GetObjects().first();
    EXPECT_EQ(single->GetDescription(), filial->GetDescription());
    const auto place = single->GetSpatialObject();
    const auto filialPlace = filial->GetSpatialObject();
    EXPECT_EQ(bool(place), bool(filialPlace));
    if (place)
        EXPECT_EQ(place->GetRect(), filialPlace->GetRect());

    const auto several = Org(1);
    EXPECT_TRUE(several->GetDescription().isEmpty());
    EXPECT_FALSE(several->GetSpatialObject());
}

TEST_F(OrganizationObject, RubricsAndCaption)
{
    const auto org = Org(1);
    QList<int> ids;
    for (const auto& rubric : org->GetRubrics())
        ids.append(rubric->GetId());
    EXPECT_EQ(ids, (QList<int>{5, 7}));
    EXPECT_EQ(org->GetMainRubric()->GetId(), 5);
    const std::wstring name = Core::GetQueryCache()->GetOrgInfoQuery()->get_name(1);
    EXPECT_EQ(org->GetCaption().toString(), QString::fromStdWString(name));
}

TEST_F(OrganizationObject, MissingRowThrowsEveryTime)
{
    Directory::Organization missing(100000);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            missing.GetCaption();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "can't execute org query");
        }
    }
    // Without a city nothing is read and nothing fails.
    city_->SetFile(nullptr);
    EXPECT_TRUE(missing.GetCaption().toString().isEmpty());
}

TEST_F(OrganizationObject, FilialsNeedTheManager)
{
    Directory::Organization org(1);
    managerHolder_.reset();
    try {
        org.GetObjects();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "DirectoryManager is absent");
    }
    EXPECT_EQ(org.GetFilialCount(), 3);
}

} // namespace
