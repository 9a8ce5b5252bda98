#include "tests/directory/DirectoryFixture.h"

#include "core/datafiles/DirectoryText.h"
#include "data/tables/directory/filter_phone.h"
#include "directory/objects/Organization.h"

#include <climits>

namespace {

using TestSupport::DirectoryTest;

// Text fields of a filial record set by hand; with no data-file component nothing is read.
struct RecordTexts
{
    const char* building;
    const char* address;
    const char* office;
    const char* title;
};

System::Lazy<Directory::FilialData>* MakeRecord(const RecordTexts& texts)
{
    auto* record = new System::Lazy<Directory::FilialData>(1, 0);
    record->buildingName = QString::fromLatin1(texts.building);
    record->address = QString::fromLatin1(texts.address);
    record->office = QString::fromLatin1(texts.office);
    record->title = QString::fromLatin1(texts.title);
    return record;
}

TEST(FilialTexts, JoinsTheNonEmptyParts)
{
    struct Case
    {
        RecordTexts texts;
        const char* fullAddress;
        const char* textLine;
        const char* description;
    };
    const Case cases[] = {
        {{"B", "A", "", ""}, "B, A", "", "B, A"},
        {{"", "", "", ""}, "", "", ""},
        {{"", "", "", "T"}, "T", "T", ""},
        {{"", "A", "", "T"}, "A - T", "T", "A"},
        {{"", "", "O", "T"}, "O, T", "O, T", ""},
        {{"B", "A", "O", "T"}, "B, A - O, T", "O, T", "B, A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullAddress);
        std::unique_ptr<System::Lazy<Directory::FilialData>> record(MakeRecord(c.texts));
        Directory::OrganizationFilial filial(System::IActiveObjectPtr(), *record);
        EXPECT_EQ(filial.GetFullAddress(), QString::fromLatin1(c.fullAddress));
        EXPECT_EQ(filial.GetTextLine(), QString::fromLatin1(c.textLine));
        EXPECT_EQ(filial.GetDescription(), QString::fromLatin1(c.description));
    }
}

TEST(FilialPlace, ABoxAroundThePositionHeldInsideTheCoordinateRange)
{
    struct Case
    {
        bool positioned;
        int x, y;
        System::SpatialRect rect;
    };
    const Case cases[] = {
        {true, 100, 200, {-4900, -4800, 5100, 5200}},
        {true, INT_MAX - 10, INT_MIN + 10, {INT_MAX - 5010, INT_MIN, INT_MAX, INT_MIN + 5010}},
        {false, 100, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        System::Lazy<Directory::FilialData> record(1, 0);
        record.hasPosition = c.positioned;
        record.x = c.x;
        record.y = c.y;
        Directory::OrganizationFilial filial(System::IActiveObjectPtr(), record);
        EXPECT_EQ(filial.HasPosition(), c.positioned);
        const auto place = filial.GetSpatialObject();
        ASSERT_EQ(bool(place), c.positioned);
        if (place) {
            EXPECT_EQ(place->GetRect(), c.rect);
            EXPECT_EQ(filial.GetSpatialObject(), place);  // kept
        }
    }
}

TEST(FilialPlusOnes, KindIsAnExactMatch)
{
    const std::pair<const char*, int> cases[] = {{"page", 2}, {"photo", 1}, {"Photo", 0}, {"", 0}, {"video", 0}};
    for (const auto& c : cases) {
        Directory::PlusOne link;
        link.type = QString::fromLatin1(c.first);
        EXPECT_EQ(link.Kind(), c.second) << c.first;
    }
}

class FilialObject : public DirectoryTest
{
};

TEST_F(FilialObject, ContactGroupsKeepTheTableOrder)
{
    Directory::OrganizationFilial filial(5);
    const QList<Directory::ContactGroup> groups = filial.GetContactGroups();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].name, QStringLiteral("G1"));
    EXPECT_EQ(groups[0].contacts.size(), 2);
    EXPECT_EQ(groups[1].name, QStringLiteral("G2"));
    EXPECT_EQ(groups[2].name, QStringLiteral("G1"));
    const Directory::Contact& other = groups[1].contacts.first();
    EXPECT_TRUE(other.value.isEmpty());  // an unknown letter keeps only its comment
    EXPECT_EQ(other.comment, QStringLiteral("note"));
    const Directory::Contact& web = groups[0].contacts[1];
    EXPECT_EQ(web.pureValue, QStringLiteral("site.example"));
    EXPECT_TRUE(filial.HasNamedContactGroups());
}

TEST_F(FilialObject, ContactsTextWithAndWithoutComments)
{
    Directory::OrganizationFilial filial(5);
    const QString phone = QString::fromStdWString(VortData::format_phone_number(L"83831234567", L"000-00-00"));
    const QString head = filial.GetCaption().toString() + "\n" + filial.GetAddress();
    EXPECT_EQ(filial.GetContactsText(false).toString(),
              head + "\nG1\n" + phone + "\nsite.example\nG2\n\nG1\na@b.example");
    // With comments a phone is written as it is dialled.
    EXPECT_EQ(filial.GetContactsText(true).toString(),
              head + "\nG1\n" + Core::PhoneNumberToDial(phone) + " (office)\nsite.example\nG2\n (note)\nG1\nEmail: a@b.example");
}

TEST_F(FilialObject, PaymentTypesByName)
{
    Directory::OrganizationFilial filial(5);
    EXPECT_EQ(filial.GetPaymentTypeIds(), (QList<int>{2, 4}));
    EXPECT_EQ(filial.GetPaymentTypeNames(),
              (QStringList{QString::fromWCharArray(L"\u0411\u0430\u043d\u043a\u043e\u0432\u0441\u043a\u0430\u044f "
                                                   L"\u043a\u0430\u0440\u0442\u0430"),
                           QString::fromWCharArray(L"\u041e\u043d\u043b\u0430\u0439\u043d")}));
    EXPECT_TRUE(Directory::OrganizationFilial(6).GetPaymentTypeNames().isEmpty());
}

TEST_F(FilialObject, RecordTextsAndTheOrganizationsComment)
{
    Directory::OrganizationFilial filial(4);
    EXPECT_EQ(filial.GetTitle(), QStringLiteral("Title"));
    EXPECT_EQ(filial.GetRecordText(), QStringLiteral("Office"));
    EXPECT_TRUE(filial.GetAdComment().isNull());  // present but empty
    EXPECT_TRUE(filial.GetAdCommentWarning().isNull());
    EXPECT_EQ(filial.GetFullAdComment(), QStringLiteral("Comment one\n"));
    EXPECT_EQ(filial.GetFullAdCommentWarning(), QStringLiteral("W2\n"));
    EXPECT_TRUE(filial.HasAdComment());
    EXPECT_TRUE(filial.HasAdArticle());
    EXPECT_EQ(filial.GetOrganizationId(), 2);
    EXPECT_EQ(filial.GetOrganizationFilialCount(), 1);
    EXPECT_EQ(filial.GetCaption().toString(), filial.GetOrganization()->GetCaption().toString());
}

TEST_F(FilialObject, LinksToTheCachedOrganization)
{
    const System::IActiveObjectPtr org = System::CreateActiveObject(OrgType(), 1);
    Directory::OrganizationFilial alone(2);
    EXPECT_EQ(alone.GetOrganization(), org);
    EXPECT_EQ(&alone.Record(), &dynamic_cast<Directory::Organization&>(*org).Filials().at(2));

    QList<int> rubrics;
    for (const auto& rubric : Directory::OrganizationFilial(1).GetRubrics())
        rubrics.append(rubric->GetId());
    EXPECT_EQ(rubrics, (QList<int>{5, 7, 9, 3, 2}));
    QList<int> own;
    for (const auto& rubric : Directory::OrganizationFilial(1).GetOwnRubrics())
        own.append(rubric->GetId());
    EXPECT_EQ(own, (QList<int>{7, 9, 3, 2}));
    EXPECT_EQ(Directory::OrganizationFilial(1).GetMainRubric()->GetId(), 5);
}

TEST_F(FilialObject, UnknownFilialHasNothing)
{
    Directory::OrganizationFilial filial(100000);
    EXPECT_FALSE(filial.GetOrganization());
    EXPECT_TRUE(filial.GetAddress().isEmpty());
    EXPECT_FALSE(filial.HasPosition());
    EXPECT_FALSE(filial.GetSpatialObject());
    EXPECT_TRUE(filial.GetContactGroups().isEmpty());
    EXPECT_TRUE(filial.GetRubrics().isEmpty());
    EXPECT_EQ(filial.GetOrganizationFilialCount(), 0);
    filial.ShowOnMap();
    EXPECT_TRUE(manager_->shownOnMap.empty());
}

TEST_F(FilialObject, OpenAndShowGoThroughTheManager)
{
    Directory::OrganizationFilial filial(4);
    EXPECT_TRUE(filial.CanOpen());
    filial.Open();
    EXPECT_EQ(manager_->openedFilials, std::vector<int>{4});
    if (filial.HasPosition()) {
        filial.ShowOnMap();
        EXPECT_EQ(manager_->shownOnMap, std::vector<int>{4});
    }
    managerHolder_.reset();
    EXPECT_FALSE(filial.CanOpen());
}

} // namespace

namespace {

TEST(WorkScheduleText, DaysOfTheTextReplaceTheDaysOff)
{
    struct Case
    {
        const char* text;
        std::map<int, const char*> labels;  // days whose label is not empty
    };
    const Case cases[] = {
        {"<schedule/>", {}},
        {"<schedule><day label=\"Tue\"><working_hours from=\"09:00\" to=\"18:00\"/></day><day label=\"Sun\"/></schedule>",
         {{1, "Tue"}, {6, "Sun"}}},
        {"<schedule><day label=\"Sat\"/><day label=\"Xyz\"/></schedule>", {{5, "Sat"}, {0, "Xyz"}}},
        {"not xml", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Directory::WorkSchedule schedule(QString::fromLatin1(c.text));
        ASSERT_EQ(schedule.days.size(), 7);
        for (int day = 0; day < 7; ++day) {
            const Directory::WorkTimeRecord record = schedule.days.value(QString::number(day));
            EXPECT_EQ(record.day, day);
            const auto label = c.labels.find(day);
            EXPECT_EQ(record.label, label == c.labels.end() ? QString() : QString::fromLatin1(label->second));
        }
    }
    // What a broken document keeps is the XML library's own affair; the week is whole all the same.
    EXPECT_EQ(Directory::WorkSchedule(QStringLiteral("<schedule><day label=\"Tue\">")).days.size(), 7);
}

class FilialSchedule : public TestSupport::DirectoryTest
{
};

TEST_F(FilialSchedule, MadeOnceFromTheWorkingHoursRow)
{
    int scheduled = 0;
    for (int fil = 5; fil <= 60 && scheduled == 0; ++fil)
        if (Directory::OrganizationFilial(fil).GetWorkSchedule())
            scheduled = fil;
    ASSERT_NE(scheduled, 0);
    Directory::OrganizationFilial filial(scheduled);
    const auto schedule = filial.GetWorkSchedule();
    EXPECT_EQ(filial.GetWorkSchedule(), schedule);
    EXPECT_EQ(schedule->days.size(), 7);
    EXPECT_FALSE(Directory::OrganizationFilial(100000).GetWorkSchedule());
}

} // namespace

namespace {

class FilialRuns : public TestSupport::DirectoryTest
{
};

TEST_F(FilialRuns, RunsAreHeldToTheFilialTable)
{
    const std::uint32_t rows = TestSupport::DirectoryTestCity()->database()->get_table<VortData::tbl_fil>()->row_count();
    struct Case
    {
        std::uint32_t first, count, boundFirst, boundCount;
    };
    const Case cases[] = {
        {1, 3, 1, 3}, {rows - 1, 10, rows - 1, 2}, {rows + 1, 1, 0, 0}, {0, 5, 0, 0}, {rows, 0xFFFFFFFFu, rows, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(Directory::BoundFilialRun(c.first, c.count), std::make_pair(c.boundFirst, c.boundCount));
    }
    std::vector<Core::SortItem> items{{5, int(rows) - 1, 10}, {6, 0, 0}};
    Directory::BoundFilialRuns(items);
    EXPECT_EQ(items[0].count, 2);
    EXPECT_EQ(items[1].count, 0);
    city_->SetFile(nullptr);
    EXPECT_EQ(Directory::BoundFilialRun(1, 3), std::make_pair(0u, 0u));
}

// A filial stands where its first stored address is, as the distance filter sees it, while its
// address text lists every address in ascending element order, leaving out one the address
// table lacks.
TEST_F(FilialObject, PlacedAtTheFirstStoredAddress)
{
    TestSupport::DirectoryCity city;
    TestSupport::WithDirectoryRows(city)
        .Set("address_elem", 9, {{"map_oid", 5u}, {"map_x", 1234}, {"map_y", 5678}, {"building", L"9"}})
        .Set("address_elem", 3, {{"map_oid", 0u}, {"building", L"3"}})
        .Replace("fil_address",
                 {{{"fil", 7u}, {"address", 9u}}, {{"fil", 7u}, {"address", 3u}}, {{"fil", 7u}, {"address", 999999u}}});
    city_->SetFile(city.Open());
    Directory::OrganizationFilial filial(7);
    ASSERT_TRUE(filial.HasPosition());
    EXPECT_EQ(filial.GetSpatialObject()->GetRect(), (System::SpatialRect{1234 - 5000, 5678 - 5000, 1234 + 5000, 5678 + 5000}));
    const auto points = Core::QueryCache::GetMapPointsOfFils({7});
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points.first().x, 1234);
    EXPECT_EQ(points.first().y, 5678);
    VortData::tbl_address_elem::i_query_address* addresses = Core::GetQueryCache()->GetAddressQuery();
    const QString third = Core::StreetFullNameText(*addresses->address(3));
    const QString ninth = Core::StreetFullNameText(*addresses->address(9));
    EXPECT_EQ(filial.GetAddress(), third + QStringLiteral(" / ") + ninth);

    // The second filial of the list has no address: no place.
    EXPECT_FALSE(Directory::OrganizationFilial(8).HasPosition());
}

} // namespace
