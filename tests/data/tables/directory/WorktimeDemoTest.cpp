#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/query/qit_index_lookup.h"
#include "data/tables/index/idx_fil_to_waymark.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_plusones.h"
#include "data/tables/address/tbl_usearch_district_to_addr.h"
#include "data/tables/address/tbl_usearch_division_to_addr.h"
#include "data/tables/address/tbl_usearch_larial_to_addr.h"
#include "data/tables/address/tbl_usearch_territory_to_addr.h"
#include "data/tables/address/tbl_waymark.h"
#include "data/tables/directory/tbl_wrk_time.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

#include <set>

namespace {

using namespace VortData;

class WorktimeDemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { data_ = open_database(demo_data(3)).release(); }
    static void TearDownTestSuite()
    {
        delete data_;
        data_ = nullptr;
    }
    static database* data_;
};
database* WorktimeDemo::data_ = nullptr;

// The days of a schedule and their "hh:mm" intervals; empty when the text is not one.
std::vector<QString> schedule_days(const wchar_t* text)
{
    std::vector<QString> days;
    QXmlStreamReader xml(QString::fromWCharArray(text));
    const QRegularExpression clock("^([01][0-9]|2[0-4]):[0-5][0-9]$");
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("schedule"))
        return {};
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("day"))
            return {};
        days.push_back(xml.attributes().value("label").toString());
        while (xml.readNextStartElement()) {
            const QString from = xml.attributes().value("from").toString();
            const QString to = xml.attributes().value("to").toString();
            if (xml.name() != QLatin1String("working_hours") || !clock.match(from).hasMatch() ||
                !clock.match(to).hasMatch() || from >= to)
                return {};
            xml.skipCurrentElement();
        }
    }
    return xml.hasError() ? std::vector<QString>() : days;
}

TEST_F(WorktimeDemo, FilialsNameWellFormedWeeklySchedules)
{
    tbl_fil* fil = data_->get_table<tbl_fil>();
    tbl_wrk_time* schedules = data_->get_table<tbl_wrk_time>();
    ASSERT_NE(fil, nullptr);
    ASSERT_NE(schedules, nullptr);
    const auto rows = fil->get_fastcardscan_wrk_time_query();
    const auto query = schedules->get_query();
    const std::set<QString> labels = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    std::uint32_t with = 0, closed_days = 0;
    for (std::uint32_t row = 1; row <= fil->row_count(); ++row) {
        ASSERT_TRUE(rows->select_row(row));
        const std::uint32_t schedule = rows->get_wrk_time();
        if (schedule == 0)
            continue;
        ++with;
        ASSERT_LE(schedule, schedules->row_count());
        const std::vector<QString> days = schedule_days(query->schedule(schedule));
        ASSERT_FALSE(days.empty()) << schedule;
        for (const QString& day : days)
            EXPECT_EQ(labels.count(day), 1u) << day.toStdString();
        closed_days += days.size() < 7 ? 1 : 0;
    }
    EXPECT_GT(with, fil->row_count() / 2);
    EXPECT_LT(with, fil->row_count());
    EXPECT_GT(closed_days, 0u);
}

TEST_F(WorktimeDemo, WaymarksReachedThroughTheFilialIndex)
{
    idx_fil_to_waymark* index = data_->get_table<idx_fil_to_waymark>();
    tbl_waymark* waymarks = data_->get_table<tbl_waymark>();
    ASSERT_NE(index, nullptr);
    ASSERT_NE(waymarks, nullptr);
    const auto query = waymarks->get_waymark_query();
    std::uint32_t found = 0;
    for (std::uint32_t fil = 1; fil <= data_->get_table<tbl_fil>()->row_count(); ++fil) {
        const auto rows = index->lookup_all(fil);
        if (!rows)
            continue;
        for (std::uint32_t row : *rows) {
            const wchar_t* text = query->text(row);
            ASSERT_NE(text, nullptr);
            EXPECT_NE(*text, L'\0');
            ++found;
        }
    }
    EXPECT_GT(found, 0u);
}

template <class Table>
std::uint32_t checked_links(database& data)
{
    Table* table = data.get_table<Table>();
    EXPECT_NE(table, nullptr) << Table::name_;
    if (table == nullptr)
        return 0;
    const std::uint32_t addresses = data.get_table<tbl_address_elem>()->row_count();
    const auto scan = table->get_scan_query();
    const auto lookup = table->get_addr_query();
    std::uint32_t rows = 0;
    for (bool on = scan->first(); on; on = scan->next(), ++rows) {
        EXPECT_GE(scan->area(), 1u);
        EXPECT_GE(scan->address(), 1u);
        EXPECT_LE(scan->address(), addresses);
        EXPECT_EQ(lookup->address(scan->row()), scan->address());
    }
    return rows;
}

TEST_F(WorktimeDemo, AreaLinksNameAddressesOfTheCity)
{
    EXPECT_GT(checked_links<tbl_usearch_district_to_addr>(*data_), 0u);
    EXPECT_GT(checked_links<tbl_usearch_division_to_addr>(*data_), 0u);
    EXPECT_GT(checked_links<tbl_usearch_larial_to_addr>(*data_), 0u);
    EXPECT_GT(checked_links<tbl_usearch_territory_to_addr>(*data_), 0u);
}

TEST_F(WorktimeDemo, PlusOnesCarryTypesAndUids)
{
    tbl_plusones* table = data_->get_table<tbl_plusones>();
    ASSERT_NE(table, nullptr);
    const auto query = table->get_cardscan_query();
    std::set<std::uint64_t> uids;
    std::uint32_t links = 0;
    for (std::uint32_t fil = 1; fil <= data_->get_table<tbl_fil>()->row_count(); ++fil) {
        for (bool on = query->find_fil(fil); on; on = query->next(), ++links) {
            EXPECT_EQ(std::wstring(query->link()).find(L"https://"), 0u);
            EXPECT_NE(*query->alias(), L'\0');
            EXPECT_FALSE(query->type_name().empty());
            EXPECT_TRUE(uids.insert(query->uid()).second);
        }
    }
    EXPECT_GT(links, 0u);
}

} // namespace
