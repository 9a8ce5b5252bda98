// Reads arbitrary bytes as a working-hours text with both readers: the card's schedule and the
// list filters' packed week. Neither fails; the schedule has no day or all seven, and a packed
// week never holds a field past 24:00, so it never reads as not loaded.
#include "directory/objects/WorkSchedule.h"
#include "directory/panels/WorkTimeArray.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Directory::WorkSchedule schedule(QString::fromUtf8(text.data(), int(text.size())));
    if (schedule.days.size() != 0 && schedule.days.size() != 7)
        std::abort();
    if (schedule.IsAllDayRound() && schedule.HasLunch())
        std::abort();
    const QDate monday(2026, 12, 14);
    for (int day = 0; day < 7; ++day)
        for (const QTime time : {QTime(0, 0), QTime(1, 30), QTime(12, 0), QTime(23, 59, 59, 999)})
            schedule.IsWorkingAt(QDateTime(monday.addDays(day), time));

    const Directory::WorkTimeWeek week(text.c_str());
    for (const std::uint32_t word : week.words) {
        if (word >> 24 > 96 || (word >> 16 & 0xFF) > 96 || (word >> 8 & 0xFF) > 96 || (word & 0xFF) > 96)
            std::abort();
        for (int quarter = 0; quarter < 96; quarter += 7)
            Directory::WorkTimeWeek::HoldsQuarter(word, quarter);
    }
    return 0;
}
