#include "directory/panels/WorkTimeTexts.h"

#include "core/common/IDataFile.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"

namespace Directory {

namespace {

const QChar kDash(0x2014);

bool IsAmPmTimeFormat()
{
    const boost::shared_ptr<Core::IDataFile> dataFile = Resolve<Core::IDataFile>();
    return dataFile && dataFile->GetWorkTimeFormat() == 1;
}

QString Clock12(const QTime& time)
{
    return QStringLiteral("%1:%2").arg(TimeHour12(time)).arg(time.toString(QStringLiteral("mm")));
}

} // namespace

int TimeHour12(const QTime& time)
{
    const int hour = time.hour();
    if (hour == 0 || hour == 24)
        return 12;
    return hour > 12 ? hour - 12 : hour;
}

QString TimeAmPmSuffix(const QTime& time)
{
    const int hour = time.hour();
    return hour == 0 || hour == 24 || hour <= 11 ? QStringLiteral("am") : QStringLiteral("pm");
}

QString FormatWorkTimeInterval(const WorkTimeInterval& interval)
{
    if (IsAmPmTimeFormat())
        return QStringLiteral("%1 %2").arg(Clock12(interval.from), TimeAmPmSuffix(interval.from)) + kDash +
               QStringLiteral("%1 %2").arg(Clock12(interval.to), TimeAmPmSuffix(interval.to));
    const QString format = QStringLiteral("H:mm");
    return interval.from.toString(format) + kDash + interval.to.toString(format);
}

WorkTimeIntervalParts::WorkTimeIntervalParts(const WorkTimeInterval& interval)
    : fromText(Clock12(interval.from)), fromSuffix(TimeAmPmSuffix(interval.from)), dash(kDash),
      toText(Clock12(interval.to)), toSuffix(TimeAmPmSuffix(interval.to))
{
}

WorkTimeDayTexts::WorkTimeDayTexts(const WorkTimeDayHours& hours)
{
    if (hours.work.IsInvalid()) {
        text = System::UIString("WorkTimeLongPanelTime", "day off").toString();
    } else if (hours.work.IsAllDay()) {
        text = System::UIString("WorkTimeLongPanelTime", "all day round").toString();
    } else {
        text = FormatWorkTimeInterval(hours.work);
        if (hours.lunch.IsValid())
            lunchText = FormatWorkTimeInterval(hours.lunch);
    }
    if (IsAmPmTimeFormat()) {
        workParts = WorkTimeIntervalParts(hours.work);
        lunchParts = WorkTimeIntervalParts(hours.lunch);
    }
}

} // namespace Directory
