#include "directory/objects/WorkSchedule.h"

#include "core/datafiles/QueryCache.h"

#include <boost/make_shared.hpp>

#include <tinyxml2.h>

#include <algorithm>
#include <vector>

namespace Directory {

const QTime WorkTimeRecord::zero_time_(0, 0, 0, 0);

namespace {

QTime ReadTime(const tinyxml2::XMLElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text != nullptr ? QTime::fromString(QString::fromUtf8(text), QStringLiteral("hh:mm")) : QTime();
}

} // namespace

int WorkTimeDayIndex(const QString& label)
{
    static const char* const labels[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int day = 0; day < 7; ++day)
        if (label == QLatin1String(labels[day]))
            return day;
    return 0;
}

WorkTimeInterval::WorkTimeInterval(const tinyxml2::XMLElement* element)
    : from(ReadTime(element, "from")), to(ReadTime(element, "to"))
{
    if (from.isValid() && !to.isValid())
        to = QTime::fromString(QStringLiteral("00:00"), QStringLiteral("hh:mm"));
}

bool WorkTimeInterval::IsAllDay() const
{
    return IsValid() && from.hour() == 0 && from.minute() == 0 && to.hour() == 0 && to.minute() == 0;
}

bool WorkTimeInterval::Contains(const QTime& t) const
{
    if (!IsValid())
        return false;
    if (IsAllDay())
        return true;
    if (to < from)
        return t >= from || t <= to;
    return from <= t && t <= to;
}

WorkTimeDayHours::WorkTimeDayHours(const tinyxml2::XMLElement* day)
{
    std::vector<WorkTimeInterval> intervals;
    for (const tinyxml2::XMLElement* e = day->FirstChildElement("working_hours"); e != nullptr;
         e = e->NextSiblingElement())
        intervals.emplace_back(e);
    if (intervals.size() == 1) {
        work = intervals.front();
    } else if (intervals.size() >= 2) {
        std::stable_sort(intervals.begin(), intervals.end());
        work = WorkTimeInterval(intervals.front().from, intervals.back().to);
        lunch = WorkTimeInterval(intervals[0].to, intervals[1].from);
    }
}

bool WorkTimeDayHours::IsWorkingAt(const QTime& t) const
{
    if (!work.IsValid())
        return false;
    if (work.IsAllDay())
        return true;
    return work.Contains(t) && !lunch.Contains(t);
}

WorkTimeRecord::WorkTimeRecord(const tinyxml2::XMLElement* element)
{
    const char* text = element->Attribute("label");
    if (text == nullptr)
        return;
    label = QString::fromLatin1(text);
    day = WorkTimeDayIndex(label);
    static_cast<WorkTimeDayHours&>(*this) = WorkTimeDayHours(element);
}

WorkSchedule::WorkSchedule(const QString& xml)
{
    if (xml.isEmpty())
        return;
    for (int day = 0; day < 7; ++day)
        days.insert(QString::number(day), WorkTimeRecord(day));
    const QByteArray utf8 = xml.toUtf8();
    tinyxml2::XMLDocument document;
    document.Parse(utf8.constData(), size_t(utf8.size()));
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    const tinyxml2::XMLElement* first = root != nullptr ? root->FirstChildElement("day") : nullptr;
    for (const tinyxml2::XMLElement* e = first; e != nullptr; e = e->NextSiblingElement()) {
        // A day without a label names no weekday: it is not stored.
        if (e->Attribute("label") == nullptr)
            continue;
        const WorkTimeRecord record(e);
        days.insert(QString::number(record.day), record);
    }
    for (const WorkTimeRecord& record : days)
        hasLunch = hasLunch || record.lunch.IsValid();
    allDayRound = !hasLunch && std::all_of(days.begin(), days.end(),
                                           [](const WorkTimeRecord& record) { return record.work.IsAllDay(); });
}

const WorkTimeRecord& WorkSchedule::Day(int day) const
{
    static const WorkTimeRecord none;
    const auto found = days.constFind(QString::number(day));
    return found != days.constEnd() ? *found : none;
}

const WorkTimeRecord& WorkSchedule::DayOf(const QDateTime& at) const
{
    return Day(at.date().dayOfWeek() - 1);
}

bool WorkSchedule::HasWorkingHours(int day) const
{
    const auto found = days.constFind(QString::number(day));
    return found != days.constEnd() && found->work.IsValid();
}

bool WorkSchedule::HasWorkingHoursOn(const QDateTime& at) const
{
    return HasWorkingHours(at.date().dayOfWeek() - 1);
}

bool WorkSchedule::HasWorkingHours() const
{
    return std::any_of(days.begin(), days.end(), [](const WorkTimeRecord& record) { return record.work.IsValid(); });
}

bool WorkSchedule::IsWorkingAt(const QDateTime& at) const
{
    const QTime t = at.time();
    const int weekday = at.date().dayOfWeek();
    const WorkTimeInterval& today = Day(weekday - 1).work;
    const WorkTimeInterval& yesterday = Day(weekday == 1 ? 6 : weekday - 2).work;
    if (today.IsAllDay())
        return true;
    if (Day(weekday - 1).lunch.Contains(t))
        return false;
    // Only valid hours count: a day whose start did not read is a day off, whatever its end.
    if (yesterday.IsValid() && yesterday.to < yesterday.from && t <= yesterday.to)
        return true;
    if (!today.IsValid())
        return false;
    if (today.from > today.to)
        return t >= today.from;
    return today.from <= t && t <= today.to;
}

void FilialWorkTime::Load()
{
    if (key <= 0)
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_wrk_time::i_query* query = cache ? cache->GetWrkTimeQuery() : nullptr;
    if (query == nullptr)
        return;
    const wchar_t* text = query->schedule(static_cast<std::uint32_t>(key));
    const QString schedule = text != nullptr ? QString::fromWCharArray(text) : QString();
    if (!schedule.isEmpty())
        this->schedule = boost::make_shared<const WorkSchedule>(schedule);
}

} // namespace Directory
