#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/WorkSchedule.h"
#include "directory/panels/WorkTimeArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Directory::WorkTimeWeek;
using TestSupport::DirectoryCity;
using TestSupport::DirectoryDataFile;

std::string MondayWith(const std::string& intervals)
{
    return "<schedule><day label=\"Mon\">" + intervals + "</day></schedule>";
}

// 14 December 2026 is a Monday.
QDateTime MondayAt(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute, second));
}

} // namespace

TEST(WorkTimeWeek, PacksTheDaysIntoQuarterHours)
{
    const struct
    {
        const char* what;
        std::string xml;
        std::uint32_t monday;
    } cases[] = {
        {"09:00-18:00", MondayWith("<working_hours from=\"09:00\" to=\"18:00\"/>"), 0x24480000u},
        {"no end: until 24:00", MondayWith("<working_hours from=\"10:00\"/>"), 0x28600000u},
        {"from 00:00 without an end", MondayWith("<working_hours from=\"00:00\"/>"), WorkTimeWeek::AllDayRound},
        // 00:00 to 00:00 is all day round, as in the card's schedule.
        {"00:00-00:00", MondayWith("<working_hours from=\"00:00\" to=\"00:00\"/>"), WorkTimeWeek::AllDayRound},
        {"past midnight", MondayWith("<working_hours from=\"22:00\" to=\"02:00\"/>"), 0x58080000u},
        {"three intervals keep the first and the last",
         MondayWith("<working_hours from=\"09:00\" to=\"12:00\"/><working_hours from=\"13:00\" to=\"15:00\"/>"
                    "<working_hours from=\"16:00\" to=\"20:00\"/>"),
         0x24304050u},
        {"a bad first start leaves the first interval empty",
         MondayWith("<working_hours from=\"x\" to=\"12:00\"/><working_hours from=\"13:00\" to=\"15:00\"/>"),
         0x0000343Cu},
        {"a second day element rewrites what it names",
         "<schedule><day label=\"Mon\"><working_hours from=\"09:00\" to=\"12:00\"/><working_hours from=\"13:00\" "
         "to=\"15:00\"/></day><day label=\"Mon\"><working_hours from=\"08:00\" to=\"10:00\"/></day></schedule>",
         0x2028343Cu},
        {"an unknown label writes nothing",
         "<schedule><day label=\"Xyz\"><working_hours from=\"09:00\"/></day></schedule>", 0},
        {"not XML", "9-18", 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        const WorkTimeWeek week(c.xml.c_str());
        EXPECT_EQ(week.words[0], c.monday) << c.what;
        for (int day = 1; day < 7; ++day)
            EXPECT_EQ(week.words[day], c.xml.find("\"Mon\"") != std::string::npos ? 0u : c.monday) << c.what;
    }
    EXPECT_FALSE(WorkTimeWeek(nullptr).IsLoaded());
    EXPECT_TRUE(WorkTimeWeek("").IsLoaded());
}

TEST(WorkTimeWeek, QuarterHourTest)
{
    const struct
    {
        std::uint32_t word;
        int quarter;
        bool working;
    } cases[] = {
        {0x24480000u, 71, true},  // 09:00-18:00 at 17:45
        {0x24480000u, 72, false}, // at 18:00
        {0x24480000u, 35, false}, // at 08:59:59
        {0x24480000u, 36, true},  // at 09:00
        {0x58080000u, 94, true},  // 22:00-02:00 at 23:30
        {0x58080000u, 4, true},   // and at 01:00 of that day
        {0x58080000u, 8, false},  // not at 02:00
        {0x24304050u, 56, false}, // 09:00-12:00 and 16:00-20:00 at 14:00
        {0x24304050u, 64, true},  // at 16:00
        {WorkTimeWeek::AllDayRound, 95, true},
        {0, 50, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkTimeWeek::HoldsQuarter(c.word, c.quarter), c.working)
            << std::hex << c.word << " " << std::dec << c.quarter;
}

// The card's schedule and the filters' packed week read one text apart on purpose: the schedule
// keeps the end of a range and the hours past midnight into the next day, the packed week works
// in quarter-hours, keeps a day's first and last interval and never looks at the day before.
TEST(WorkTimeWeek, ReadsTheTextApartFromTheCardsSchedule)
{
    const struct
    {
        const char* what;
        std::string xml;
        QDateTime at;
        bool schedule;
        bool packed;
    } cases[] = {
        {"at closing time", MondayWith("<working_hours from=\"09:00\" to=\"18:00\"/>"), MondayAt(18, 0), true, false},
        {"inside the hours", MondayWith("<working_hours from=\"09:00\" to=\"18:00\"/>"), MondayAt(17, 45), true, true},
        {"after midnight, the next day", MondayWith("<working_hours from=\"22:00\" to=\"02:00\"/>"),
         MondayAt(1, 0).addDays(1), true, false},
        {"after midnight, the same day", MondayWith("<working_hours from=\"22:00\" to=\"02:00\"/>"), MondayAt(1, 0),
         false, true},
        {"between the second and third interval",
         MondayWith("<working_hours from=\"09:00\" to=\"12:00\"/><working_hours from=\"13:00\" to=\"15:00\"/>"
                    "<working_hours from=\"16:00\" to=\"20:00\"/>"),
         MondayAt(15, 30), true, false},
        {"00:00 to 00:00", MondayWith("<working_hours from=\"00:00\" to=\"00:00\"/>"), MondayAt(12, 0), true, true},
        {"a bad start", MondayWith("<working_hours from=\"9\" to=\"18:00\"/>"), MondayAt(12, 0), false, false},
    };
    for (const auto& c : cases) {
        const Directory::WorkSchedule schedule(QString::fromStdString(c.xml));
        const WorkTimeWeek week(c.xml.c_str());
        const int day = c.at.date().dayOfWeek() - 1;
        const int quarter = Directory::WorkTimeRecord::zero_time_.secsTo(c.at.time()) / 900;
        EXPECT_EQ(schedule.IsWorkingAt(c.at), c.schedule) << c.what;
        EXPECT_EQ(WorkTimeWeek::HoldsQuarter(week.words[day], quarter), c.packed) << c.what;
    }
}

// Working-time rows: 1 Monday 09:00-18:00, 2 Monday round the clock, 3 Monday 00:00-24:00 with a
// second interval, 4 empty. Filials 1 and 2 share row 1, 3 has row 2, 4 row 3, 5 row 4, 6 none,
// 7 a row beyond the table.
class WorkTimeFilters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Directory::WorkTimeArray::instance_.Clear();
        DirectoryCity city;
        city.Replace(
            "wrk_time",
            {{{"schedule", Wide(MondayWith("<working_hours from=\"09:00\" to=\"18:00\"/>"))}},
             {{"schedule", Wide(MondayWith("<working_hours from=\"00:00\"/>"))}},
             {{"schedule",
               Wide(MondayWith("<working_hours from=\"00:00\"/><working_hours from=\"01:00\" to=\"02:00\"/>"))}},
             {{"schedule", std::wstring()}}});
        const std::uint32_t rows[] = {1, 1, 2, 3, 4, 0, 99};
        for (std::uint32_t fil = 1; fil <= 7; ++fil)
            city.Set("fil", fil, {{"wrk_time", rows[fil - 1]}});
        holder_ = System::MakeComponentHolder(file_ = new DirectoryDataFile(city.Open()));
    }
    void TearDown() override { Directory::WorkTimeArray::instance_.Clear(); }

    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

    DirectoryDataFile* file_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> holder_;
};

TEST_F(WorkTimeFilters, KeepRowsAndFilialsByTheirHours)
{
    QList<int> rows{4, 3, 2, 1, 0, -1, 99, 1};
    ASSERT_TRUE(Directory::KeepWorkingIds(rows, MondayAt(10, 0)));
    EXPECT_EQ(rows, (QList<int>{3, 2, 1, 1}));
    rows = {1, 2, 3, 4};
    ASSERT_TRUE(Directory::KeepAllDayRoundIds(rows, MondayAt(10, 0)));
    EXPECT_EQ(rows, (QList<int>{2}));
    rows = {1, 2};
    ASSERT_TRUE(Directory::KeepWorkingIds(rows, MondayAt(10, 0).addDays(1)));
    EXPECT_TRUE(rows.isEmpty());

    QList<int> filials{7, 6, 5, 4, 3, 2, 1};
    ASSERT_TRUE(Directory::FilterFilialIdsWorkingAllDayRound(filials, MondayAt(12, 0)));
    EXPECT_EQ(filials, (QList<int>{3}));
    EXPECT_TRUE(Directory::AnyFilialWorkingAllDayRound({1, 2, 3}, MondayAt(12, 0)));
    EXPECT_FALSE(Directory::AnyFilialWorkingAllDayRound({1, 4, 5, 6, 7}, MondayAt(12, 0)));
    EXPECT_FALSE(Directory::AnyFilialWorkingAllDayRound({3}, MondayAt(12, 0).addDays(2)));
    EXPECT_FALSE(Directory::AnyFilialWorkingAllDayRound({}, MondayAt(12, 0)));
}

// The cache follows the open city: another city is sized anew, no city answers false.
TEST_F(WorkTimeFilters, FollowsTheOpenCity)
{
    QList<int> rows{1, 2, 3, 4};
    ASSERT_TRUE(Directory::KeepAllDayRoundIds(rows, MondayAt(3, 0)));
    EXPECT_EQ(Directory::WorkTimeArray::instance_.weeks.size(), 5u);

    file_->SetFile(nullptr);
    rows = {2};
    EXPECT_FALSE(Directory::KeepAllDayRoundIds(rows, MondayAt(3, 0)));
    EXPECT_EQ(rows, (QList<int>{2}));
    QList<int> filials{3};
    EXPECT_FALSE(Directory::FilterFilialIdsWorkingNow(filials));
    EXPECT_EQ(filials, (QList<int>{3}));

    DirectoryCity other;
    other.Replace("wrk_time", {{{"schedule", std::wstring(L"<schedule/>")}}, {{"schedule", std::wstring()}}});
    file_->SetFile(other.Open());
    rows = {1, 2, 3};
    ASSERT_TRUE(Directory::KeepWorkingIds(rows, MondayAt(10, 0)));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(Directory::WorkTimeArray::instance_.weeks.size(), 3u);
}
