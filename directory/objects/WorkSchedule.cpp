#include "directory/objects/WorkSchedule.h"

#include "core/datafiles/QueryCache.h"

#include <QXmlStreamReader>

#include <boost/make_shared.hpp>

namespace Directory {

int WorkTimeDayIndex(const QString& label)
{
    static const char* const labels[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int day = 0; day < 7; ++day)
        if (label == QLatin1String(labels[day]))
            return day;
    return 0;
}

WorkSchedule::WorkSchedule(const QString& text)
{
    for (int day = 0; day < 7; ++day)
        days.insert(QString::number(day), WorkTimeRecord{QString(), day});
    QXmlStreamReader reader(text);
    QMap<QString, WorkTimeRecord> read;
    int depth = 0;
    bool started = false; // the root's first "day" child was reached
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (depth != 2)
            continue;
        started = started || reader.name() == QLatin1String("day");
        if (!started)
            continue;
        WorkTimeRecord record;
        if (reader.attributes().hasAttribute(QLatin1String("label"))) {
            record.label = reader.attributes().value(QLatin1String("label")).toString();
            record.day = WorkTimeDayIndex(record.label);
        }
        read.insert(QString::number(record.day), record);
    }
    if (reader.hasError())
        return;
    for (auto it = read.constBegin(); it != read.constEnd(); ++it)
        days.insert(it.key(), it.value());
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
