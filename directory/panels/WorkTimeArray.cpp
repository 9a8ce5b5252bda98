#include "directory/panels/WorkTimeArray.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/container/database.h"
#include "data/container/vort_data_file.h"
#include "data/tables/directory/tbl_wrk_time.h"
#include "directory/objects/WorkSchedule.h"
#include "system/registry/Resolve.h"

#include <QSet>
#include <QString>
#include <QTime>

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace Directory {

WorkTimeArray WorkTimeArray::instance_;

namespace {

// Quarter-hours since 00:00 of a valid time.
int QuarterOf(const QTime& time)
{
    return WorkTimeRecord::zero_time_.secsTo(time) / 900;
}

QTime ReadPackedTime(const tinyxml2::XMLElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text != nullptr ? QTime::fromString(QString::fromUtf8(text), QStringLiteral("hh:mm")) : QTime();
}

// The interval of a "working_hours" element as a start and end field; false without a start.
// An end that is missing, unreadable or 00:00 is midnight (24:00).
bool PackedInterval(const tinyxml2::XMLElement* element, std::uint32_t& value)
{
    const QTime from = ReadPackedTime(element, "from");
    if (!from.isValid())
        return false;
    const QTime to = ReadPackedTime(element, "to");
    const int toQuarter = to.isValid() && to != WorkTimeRecord::zero_time_ ? QuarterOf(to) : 96;
    value = std::uint32_t(QuarterOf(from)) << 8 | std::uint32_t(toQuarter);
    return true;
}

bool HoldsInterval(std::uint32_t start, std::uint32_t end, std::uint32_t quarter)
{
    return start > end ? quarter >= start || quarter < end : start <= quarter && quarter < end;
}

int DayIndexOf(const QDateTime& at)
{
    return at.date().dayOfWeek() - 1;
}

// The filial table's query of the calling thread; null without an open city.
VortData::tbl_fil::i_query_fastcardscan* FilialQuery()
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    return cache ? cache->GetFilFastCardscanQuery() : nullptr;
}

// The working-time row of a filial; 0 for none or a filial the table does not hold.
int WrkTimeOf(VortData::tbl_fil::i_query_fastcardscan& query, int filialId)
{
    return filialId > 0 && query.select_row(std::uint32_t(filialId)) ? int(query.get_wrk_time()) : 0;
}

// Keeps the rows of `wrkTimeIds` whose word for the day of `at` passes `passes`.
bool KeepIds(QList<int>& wrkTimeIds, const QDateTime& at, const std::function<bool(std::uint32_t)>& passes)
{
    const int day = DayIndexOf(at);
    WorkTimeArray& array = WorkTimeArray::instance_;
    std::lock_guard<std::recursive_mutex> lock(array.mutex);
    if (day < 0 || !array.EnsureSized())
        return false;
    QList<int> kept;
    for (const int id : wrkTimeIds) {
        const WorkTimeWeek* week = array.Week(id);
        if (week != nullptr && passes(week->words[day]))
            kept.append(id);
    }
    wrkTimeIds = kept;
    return true;
}

// Maps the filials to their working-time rows, lets `keep` thin the sorted distinct rows and
// keeps the filials whose row stayed, in their order.
bool FilterFilialIdsByWorkTime(QList<int>& filialIds, const std::function<bool(QList<int>&)>& keep)
{
    VortData::tbl_fil::i_query_fastcardscan* query = FilialQuery();
    if (query == nullptr)
        return false;
    QList<int> rowOf;
    rowOf.reserve(filialIds.size());
    QSet<int> rows;
    rows.reserve(filialIds.size());
    for (const int filial : filialIds) {
        rowOf.append(WrkTimeOf(*query, filial));
        if (rowOf.back() != 0)
            rows.insert(rowOf.back());
    }
    QList<int> distinct = rows.values();
    std::sort(distinct.begin(), distinct.end());
    if (!keep(distinct))
        return false;
    const QSet<int> passing(distinct.begin(), distinct.end());
    QList<int> result;
    for (int i = 0; i < filialIds.size(); ++i)
        if (rowOf[i] != 0 && passing.contains(rowOf[i]))
            result.append(filialIds[i]);
    filialIds = result;
    return true;
}

} // namespace

int WorkTimeDayIndex(const char* label)
{
    static const char* const labels[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int day = 0; label != nullptr && day < 7; ++day)
        if (std::strcmp(label, labels[day]) == 0)
            return day;
    return 1000;
}

WorkTimeWeek::WorkTimeWeek(const char* xml)
{
    std::fill(std::begin(words), std::end(words), xml == nullptr ? NotLoaded : 0u);
    if (xml != nullptr)
        Parse(xml);
}

void WorkTimeWeek::Parse(const char* xml)
{
    if (xml == nullptr || *xml == '\0')
        return;
    tinyxml2::XMLDocument document;
    document.Parse(xml);
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return;
    for (const tinyxml2::XMLElement* day = root->FirstChildElement("day"); day != nullptr;
         day = day->NextSiblingElement("day")) {
        const int d = WorkTimeDayIndex(day->Attribute("label"));
        if (d > 6)
            continue; // names no weekday
        int i = 0;
        for (const tinyxml2::XMLElement* e = day->FirstChildElement("working_hours"); e != nullptr;
             e = e->NextSiblingElement("working_hours"), ++i) {
            std::uint32_t v = 0;
            if (!PackedInterval(e, v))
                continue;
            words[d] = i == 0 ? (words[d] & 0x0000FFFFu) | v << 16 : (words[d] & 0xFFFF0000u) | v;
        }
    }
}

bool WorkTimeWeek::HoldsQuarter(std::uint32_t word, int quarter)
{
    const std::uint32_t q = std::uint32_t(quarter);
    return HoldsInterval(word >> 24, word >> 16 & 0xFF, q) || HoldsInterval(word >> 8 & 0xFF, word & 0xFF, q);
}

bool WorkTimeWeek::IsWorkingNow() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const std::uint32_t word = words[DayIndexOf(now)];
    return word == AllDayRound || HoldsQuarter(word, QuarterOf(now.time()));
}

void WorkTimeArray::Clear()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    weeks.clear();
    sizedFor_.reset();
}

bool WorkTimeArray::EnsureSized()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    const boost::shared_ptr<Core::IDataFile> component = Resolve<Core::IDataFile>();
    const boost::shared_ptr<VortData::vort_data_file> file = component ? component->GetDataFile() : nullptr;
    if (!weeks.empty() && file && !sizedFor_.expired() && sizedFor_.lock() == file)
        return true;
    weeks.clear();
    sizedFor_.reset();
    VortData::tbl_wrk_time* table = file ? file->database()->get_table<VortData::tbl_wrk_time>() : nullptr;
    if (table == nullptr)
        return false;
    weeks.assign(table->row_count() + 1u, WorkTimeWeek(nullptr));
    sizedFor_ = file;
    return true;
}

void WorkTimeArray::LoadWeek(int wrkTimeId)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_wrk_time::i_query* query = cache ? cache->GetWrkTimeQuery() : nullptr;
    const wchar_t* text = query != nullptr ? query->schedule(std::uint32_t(wrkTimeId)) : nullptr;
    const QByteArray xml = text != nullptr ? QString::fromWCharArray(text).toUtf8() : QByteArray();
    weeks[std::size_t(wrkTimeId)] = WorkTimeWeek(xml.constData());
}

const WorkTimeWeek* WorkTimeArray::Week(int wrkTimeId)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (wrkTimeId <= 0 || std::size_t(wrkTimeId) >= weeks.size())
        return nullptr;
    if (!weeks[std::size_t(wrkTimeId)].IsLoaded())
        LoadWeek(wrkTimeId);
    return &weeks[std::size_t(wrkTimeId)];
}

bool KeepWorkingIds(QList<int>& wrkTimeIds, const QDateTime& at)
{
    const int quarter = QuarterOf(at.time());
    return KeepIds(wrkTimeIds, at, [quarter](std::uint32_t word) { return WorkTimeWeek::HoldsQuarter(word, quarter); });
}

bool KeepAllDayRoundIds(QList<int>& wrkTimeIds, const QDateTime& at)
{
    return KeepIds(wrkTimeIds, at, [](std::uint32_t word) { return word == WorkTimeWeek::AllDayRound; });
}

bool FilterFilialIdsWorkingNow(QList<int>& filialIds)
{
    return FilterFilialIdsByWorkTime(filialIds, [](QList<int>& rows) {
        return KeepWorkingIds(rows, QDateTime::currentDateTime());
    });
}

bool FilterFilialIdsWorkingAllDayRound(QList<int>& filialIds, const QDateTime& at)
{
    return FilterFilialIdsByWorkTime(filialIds, [&at](QList<int>& rows) { return KeepAllDayRoundIds(rows, at); });
}

bool AnyFilialWorkingAllDayRound(const QList<int>& filialIds, const QDateTime& at)
{
    const int day = DayIndexOf(at);
    if (filialIds.isEmpty() || day < 0)
        return false;
    VortData::tbl_fil::i_query_fastcardscan* query = FilialQuery();
    if (query == nullptr)
        return false;
    WorkTimeArray& array = WorkTimeArray::instance_;
    std::lock_guard<std::recursive_mutex> lock(array.mutex);
    if (!array.EnsureSized())
        return false;
    QSet<int> seen;
    seen.reserve(filialIds.size());
    for (const int filial : filialIds) {
        const int row = WrkTimeOf(*query, filial);
        if (seen.contains(row))
            continue;
        const WorkTimeWeek* week = array.Week(row);
        if (week != nullptr && week->words[day] == WorkTimeWeek::AllDayRound)
            return true;
        seen.insert(row);
    }
    return false;
}

} // namespace Directory
