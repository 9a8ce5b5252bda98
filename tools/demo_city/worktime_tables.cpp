#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_extension.h"
#include "tools/demo_city/table_groups.h"

#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;
using namespace column_kinds;

// ---- working times ------------------------------------------------------------------------

struct interval
{
    int from, to;   // minutes since midnight; 24:00 ends a day
};

// One week: the intervals of each day from Monday; a day without intervals is closed.
using week = std::array<std::vector<interval>, 7>;

constexpr int hours(int h, int m = 0) { return h * 60 + m; }

std::vector<interval> open_with_lunch(int from, int lunch, int to)
{
    return {{from, lunch}, {lunch + 60, to}};
}

constexpr std::uint32_t kWeekKinds = 8, kShifts = 3;

// Typical weeks of a city's businesses (`kind` below kWeekKinds); `shift` (below kShifts) moves
// the opening hours half an hour earlier or later.
week typical_week(std::uint32_t kind, std::uint32_t shift_step)
{
    const int shift = int(shift_step) * 30 - 30;
    week w;
    switch (kind) {
    case 0: // office: weekdays with a lunch break
        for (int d = 0; d < 5; ++d)
            w[d] = open_with_lunch(hours(9) + shift, hours(13), hours(18) + shift);
        break;
    case 1: // shop: long days, a shorter Sunday
        for (int d = 0; d < 6; ++d)
            w[d] = {{hours(10) + shift, hours(20)}};
        w[6] = {{hours(11), hours(18)}};
        break;
    case 2: // supermarket: every day, late
        for (auto& day : w)
            day = {{hours(8), hours(23)}};
        break;
    case 3: // round the clock
        for (auto& day : w)
            day = {{0, hours(24)}};
        break;
    case 4: // clinic: Saturday mornings, Sunday closed
        for (int d = 0; d < 5; ++d)
            w[d] = {{hours(8), hours(20) + shift}};
        w[5] = {{hours(9), hours(15)}};
        break;
    case 5: // café: to midnight on Friday and Saturday
        for (int d = 0; d < 7; ++d)
            w[d] = {{hours(11) + shift, d == 4 || d == 5 ? hours(24) : hours(23)}};
        break;
    case 6: // museum: closed on Monday, a late Thursday
        for (int d = 1; d < 7; ++d)
            w[d] = {{hours(10), d == 3 ? hours(21) : hours(18)}};
        break;
    default: // bank: weekdays with a lunch break, a short Saturday
        for (int d = 0; d < 5; ++d)
            w[d] = open_with_lunch(hours(9), hours(13) + shift, hours(19));
        w[5] = {{hours(10), hours(16)}};
        break;
    }
    return w;
}

std::wstring clock_text(int minutes)
{
    wchar_t text[6] = {wchar_t(L'0' + minutes / 600), wchar_t(L'0' + minutes / 60 % 10), L':',
                       wchar_t(L'0' + minutes % 60 / 10), wchar_t(L'0' + minutes % 10), 0};
    return text;
}

std::wstring schedule_text(const week& w)
{
    static const wchar_t* const labels[] = {L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat", L"Sun"};
    std::wstring xml = L"<schedule>";
    for (int d = 0; d < 7; ++d) {
        if (w[d].empty())
            continue;
        xml += L"<day label=\"" + std::wstring(labels[d]) + L"\">";
        for (const interval& i : w[d])
            xml += L"<working_hours from=\"" + clock_text(i.from) + L"\" to=\"" + clock_text(i.to) + L"\"/>";
        xml += L"</day>";
    }
    return xml + L"</schedule>";
}

// Most filials have a schedule; filials of one kind of business share their schedule's row, as
// the file stores each distinct week once. The filial table's "wrk_time" names the row.
void add_working_times(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table schedules;
    schedules.column(demo_column("schedule", wide, separate));
    std::vector<db::cell> rows(plan.filials, 0u);
    std::vector<std::uint32_t> row_of_week(kWeekKinds * kShifts, 0);
    std::uint32_t next_row = 1;
    for (std::uint32_t fil = 1; fil <= plan.filials; ++fil) {
        if (draw_between(rng, 0, 9) == 0)
            continue;   // no schedule known
        const std::uint32_t kind = draw_between(rng, 0, kWeekKinds - 1), shift = draw_between(rng, 0, kShifts - 1);
        std::uint32_t& row = row_of_week[kind * kShifts + shift];
        if (row == 0) {
            schedules.row({schedule_text(typical_week(kind, shift))});
            row = next_row++;
        }
        rows[fil - 1] = row;
    }
    tables.add("wrk_time", schedules);
    if (const db::table* fil = tables.find("fil"))
        tables.add("fil", with_appended_column(*fil, demo_column("wrk_time", u32, grouped), rows));
}

// ---- waymarks -----------------------------------------------------------------------------

const wchar_t* const kWaymarks[] = {
    L"\u0412\u0445\u043e\u0434 \u0441\u043e \u0434\u0432\u043e\u0440\u0430",                 // Вход со двора
    L"2 \u044d\u0442\u0430\u0436, \u043b\u0435\u0441\u0442\u043d\u0438\u0446\u0430 \u0441\u043f\u0440\u0430\u0432\u0430", // 2 этаж, лестница справа
    L"\u0426\u043e\u043a\u043e\u043b\u044c\u043d\u044b\u0439 \u044d\u0442\u0430\u0436",       // Цокольный этаж
    L"Entrance from the street, ground floor",
    L"Opposite the bus stop, blue door",
};

// A third of the filials say how to find them; the rows follow the filials.
void add_waymarks(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table waymarks;
    waymarks.column(demo_column("text", wide, separate));
    db::index_spec index = demo_index();
    std::uint32_t row = 0;
    for (std::uint32_t fil = 1; fil <= plan.filials; ++fil) {
        if (draw_between(rng, 0, 2) != 0)
            continue;
        std::wstring text = kWaymarks[draw_between(rng, 0, std::size(kWaymarks) - 1)];
        if (draw_between(rng, 0, 3) == 0)
            text += L", \u043e\u0444. " + std::to_wstring(draw_between(rng, 1, 400));
        waymarks.row({text});
        index.groups.push_back({fil, {++row}});
    }
    tables.add("waymark", waymarks);
    tables.add("fil_to_waymark", index);
}

// ---- unified-search links -----------------------------------------------------------------

// Each area of `area_table` covers a run of consecutive addresses (a street's addresses are
// consecutive): the areas share all addresses out when `cover_all`, else each takes a few.
void add_area_links(const city_plan& plan, std::mt19937& rng, city_tables& tables, const char* area_table,
                    bool cover_all)
{
    const db::table* areas = tables.find(area_table);
    if (areas == nullptr || areas->row_count() == 0 || plan.addresses == 0)
        return;
    const std::uint32_t count = std::uint32_t(areas->row_count());
    db::table links;
    links.column(demo_column(area_table, u32, separate)).column(demo_column("address", u32, separate));
    const std::uint32_t share = (plan.addresses + count - 1) / count;
    for (std::uint32_t area = 1; area <= count; ++area) {
        const std::uint32_t first = cover_all ? (area - 1) * share + 1 : draw_between(rng, 1, plan.addresses);
        const std::uint32_t length = cover_all ? share : draw_between(rng, 1, 12);
        for (std::uint32_t address = first; address < first + length && address <= plan.addresses; ++address)
            links.row({area, address});
    }
    tables.add(std::string("usearch_") + area_table + "_to_addr", links);
}

// ---- plus-ones ----------------------------------------------------------------------------

// A link of a filial: its site with the filial's number and the text shown for it.
struct plusone_kind
{
    const wchar_t* site;
    const wchar_t* alias;
};

const plusone_kind kPlusOnes[] = {
    {L"https://vk.com/fil", L"\u0412\u041a\u043e\u043d\u0442\u0430\u043a\u0442\u0435"},   // ВКонтакте
    {L"https://delivery.example/fil",
     L"\u0417\u0430\u043a\u0430\u0437\u0430\u0442\u044c \u0434\u043e\u0441\u0442\u0430\u0432\u043a\u0443"},   // Заказать доставку
    {L"https://booking.example/fil", L"Book a table"},
    {L"https://reviews.example/fil", L"\u041e\u0442\u0437\u044b\u0432\u044b"},   // Отзывы
};

// A sixth of the filials have one to three links; their types are rows of "plusone_type"
// (0 without it), the partner is named for delivery links, the uids count up.
void add_plusones(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    const db::table* types = tables.find("plusone_type");
    const std::uint32_t type_count = types != nullptr ? std::uint32_t(types->row_count()) : 0;
    db::table links;
    links.column(demo_column("fil", u32, separate, true))
        .column(demo_column("link", wide, separate))
        .column(demo_column("alias", wide, separate))
        .column(demo_column("partner", wide, separate))
        .column(demo_column("type", u32, separate))
        .column(demo_column("uid_upper", u32, grouped))
        .column(demo_column("uid_lower", u32, separate));
    const std::uint32_t uid_upper = 0x2B1;
    std::uint32_t uid_lower = 0;
    for (std::uint32_t fil = 1; fil <= plan.filials; ++fil) {
        if (draw_between(rng, 0, 5) != 0)
            continue;
        const std::uint32_t count = draw_between(rng, 1, 3);
        const std::uint32_t first_kind = draw_between(rng, 0, std::size(kPlusOnes) - 1);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t kind = (first_kind + i) % std::size(kPlusOnes);
            const std::wstring partner = kind == 1 ? pick_name(rng, true) : L"";
            const std::uint32_t type = type_count != 0 ? draw_between(rng, 1, type_count) : 0;
            links.row({fil, kPlusOnes[kind].site + std::to_wstring(fil), kPlusOnes[kind].alias, partner, type,
                       uid_upper, ++uid_lower});
        }
    }
    tables.add("plusones", links);
}

} // namespace

void add_worktime_tables(const city_plan& plan, city_tables& tables)
{
    std::mt19937 rng = plan.rng("worktime");
    add_working_times(plan, rng, tables);
    add_waymarks(plan, rng, tables);
    add_area_links(plan, rng, tables, "district", true);
    add_area_links(plan, rng, tables, "division", true);
    add_area_links(plan, rng, tables, "larial", false);
    add_area_links(plan, rng, tables, "territory", false);
    add_plusones(plan, rng, tables);
}

} // namespace demo_city
