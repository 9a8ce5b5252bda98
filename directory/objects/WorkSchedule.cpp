#include "directory/objects/WorkSchedule.h"

#include "core/datafiles/QueryCache.h"

#include <QXmlStreamReader>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace Directory {

const QTime WorkTimeRecord::zero_time_(0, 0);

bool WorkTimeInterval::IsAllDay() const
{
    return IsValid() && from.hour() == 0 && from.minute() == 0 && to.hour() == 0 && to.minute() == 0;
}

bool WorkTimeInterval::Contains(const QTime& time) const
{
    if (!IsValid())
        return false;
    if (IsAllDay())
        return true;
    if (to < from)
        return time >= from || time <= to;
    return from <= time && time <= to;
}

bool WorkTimeDayHours::IsWorkingAt(const QTime& time) const
{
    if (!work.IsValid())
        return false;
    if (work.IsAllDay())
        return true;
    return work.Contains(time) && !lunch.Contains(time);
}

int WorkTimeDayIndex(const QString& label)
{
    static const char* const labels[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int day = 0; day < 7; ++day)
        if (label == QLatin1String(labels[day]))
            return day;
    return 0;
}

namespace {

// One "working_hours" element: "from" and "to" as "hh:mm"; a valid start without an end runs
// to midnight.
WorkTimeInterval ReadWorkTimeInterval(const QXmlStreamAttributes& attributes)
{
    const QString format = QStringLiteral("hh:mm");
    WorkTimeInterval interval(QTime::fromString(attributes.value(QLatin1String("from")).toString(), format),
                              QTime::fromString(attributes.value(QLatin1String("to")).toString(), format));
    if (interval.from.isValid() && !interval.to.isValid())
        interval.to = QTime::fromString(QStringLiteral("00:00"), format);
    return interval;
}

// The hours and the lunch of a day's intervals: from the earliest start to the last end, the
// lunch between the first two.
void ReduceWorkTimeIntervals(std::vector<WorkTimeInterval> intervals, WorkTimeRecord& record)
{
    if (intervals.empty())
        return;
    if (intervals.size() == 1) {
        record.work = intervals.front();
        return;
    }
    std::stable_sort(intervals.begin(), intervals.end());
    record.work = WorkTimeInterval(intervals.front().from, intervals.back().to);
    record.lunch = WorkTimeInterval(intervals[0].to, intervals[1].from);
}

// The "day" elements of a working-hours text as they are read: from the root's first "day"
// child on, every child of the root is a day, and from a day's first "working_hours" child on,
// every child of the day is one of its intervals.
class WorkTimeDayReader
{
public:
    explicit WorkTimeDayReader(QMap<QString, WorkTimeRecord>& days) : days_(days) {}

    void Start(int depth, const QStringRef& name, const QXmlStreamAttributes& attributes)
    {
        if (depth == 2) {
            Finish();
            daysStarted_ = daysStarted_ || name == QLatin1String("day");
            if (!daysStarted_)
                return;
            inDay_ = true;
            record_ = WorkTimeRecord();
            labelled_ = attributes.hasAttribute(QLatin1String("label"));
            if (labelled_) {
                record_.label = attributes.value(QLatin1String("label")).toString();
                record_.day = WorkTimeDayIndex(record_.label);
            }
        } else if (depth == 3 && inDay_ && labelled_) {
            hoursStarted_ = hoursStarted_ || name == QLatin1String("working_hours");
            if (hoursStarted_)
                intervals_.push_back(ReadWorkTimeInterval(attributes));
        }
    }

    // Stores the day being read, if any.
    void Finish()
    {
        if (!inDay_)
            return;
        ReduceWorkTimeIntervals(std::move(intervals_), record_);
        days_.insert(QString::number(record_.day), record_);
        intervals_.clear();
        inDay_ = false;
        hoursStarted_ = false;
    }

private:
    QMap<QString, WorkTimeRecord>& days_;
    bool daysStarted_ = false;
    bool inDay_ = false;
    bool labelled_ = false;
    bool hoursStarted_ = false;
    WorkTimeRecord record_;
    std::vector<WorkTimeInterval> intervals_;
};

} // namespace

WorkSchedule::WorkSchedule(const QString& text)
{
    if (text.isEmpty())
        return;
    for (int day = 0; day < 7; ++day)
        days.insert(QString::number(day), WorkTimeRecord(day));
    QXmlStreamReader reader(text);
    WorkTimeDayReader dayReader(days);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            dayReader.Start(depth, reader.name(), reader.attributes());
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2)
                dayReader.Finish();
            --depth;
        }
    }
    // What was read before an XML error stands.
    dayReader.Finish();
    hasLunch = std::any_of(days.cbegin(), days.cend(), [](const WorkTimeRecord& day) { return day.lunch.IsValid(); });
    allDayRound = !hasLunch &&
                  std::all_of(days.cbegin(), days.cend(), [](const WorkTimeRecord& day) { return day.work.IsAllDay(); });
}

const WorkTimeRecord& WorkSchedule::Day(int day) const
{
    static const WorkTimeRecord dayOff;
    const auto found = days.constFind(QString::number(day));
    return found != days.constEnd() ? *found : dayOff;
}

bool WorkSchedule::HasWorkingHours(int day) const
{
    const auto found = days.constFind(QString::number(day));
    return found != days.constEnd() && found->work.IsValid();
}

bool WorkSchedule::HasWorkingHours() const
{
    return std::any_of(days.cbegin(), days.cend(), [](const WorkTimeRecord& day) { return day.work.IsValid(); });
}

bool WorkSchedule::IsWorkingAt(const QDateTime& at) const
{
    if (!at.isValid())
        return false;
    const QTime time = at.time();
    const int weekday = at.date().dayOfWeek();
    const WorkTimeRecord& today = Day(weekday - 1);
    const WorkTimeRecord& yesterday = Day(weekday == 1 ? 6 : weekday - 2);
    if (today.work.IsAllDay())
        return true;
    if (today.lunch.Contains(time))
        return false;
    // Hours that ran past midnight still hold this morning.
    if (yesterday.work.to < yesterday.work.from && time <= yesterday.work.to)
        return true;
    if (today.work.from > today.work.to)
        return time >= today.work.from;
    return today.work.from <= time && time <= today.work.to;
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
