// Result filters on the large demo city against the same rows in SQLite (its file read-only and
// memory-mapped, statements prepared once). Two goal lines:
// - filter_page: a filters wrapper filters 50 pages of 1,000 filial ids with a 2 km near-me
//   circle, the two rubrics commonest inside it and two payment types on; SQLite selects the same ids of each page (the
//   filial's first address within the circle, a wanted rubric of the filial or of its
//   organization, a wanted payment type). Ours at most half SQLite's time.
// - filter_list: the filter engine builds the filter list for all 50,000 filials (the schedule
//   cache warm); SQLite computes only the rubric and payment offers of the same filials (ours
//   also builds the special-offer, web-site, working-hours and extra-attribute filters). Ours at
//   most SQLite's time.
// The setup checks that both sides keep the same ids and offer the same rubrics and payment types
// before anything is timed.
#include "bench/bench_city.h"
#include "bench/bench_goal.h"
#include "tests/core/datafiles/FakeCity.h"

#include "data/container/vort_data_file.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/directory/tbl_fil.h"
#include "search/filters/FilterEngine.h"
#include "search/filters/FiltersWrapper.h"
#include "search/unifilter/FilterList.h"
#include "search/unifilter/IDataProvider.h"
#include "system/objects/ActiveObjectType.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 50;
constexpr int kPageSize = 1000;
constexpr int kFilials = kPages * kPageSize;

struct City
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::large);
    const demo_city::city_tables tables = demo_city::generate_tables(plan);
    boost::shared_ptr<VortData::vort_data_file> file;
    bench_city::sqlite_twin twin;
    boost::shared_ptr<System::ComponentHolder> cityHolder, engineHolder;
    Core::FilterEngine* engine = nullptr;

    City()
    {
        datafile_builder::data_file data;
        data.main.add("data", tables.build());
        const datafile_builder::bytes bytes = data.build();
        std::FILE* stream = std::tmpfile();
        if (stream == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
            throw std::runtime_error("cannot write the city");
        std::rewind(stream);
        file = boost::make_shared<VortData::vort_data_file>(unicore::data_file(stream, unicore::read_path::mapped), false,
                                                            LangService::LangServiceOpFactory::GetRussianLangServiceOp());
        cityHolder = System::MakeComponentHolder(new TestSupport::FakeCity(QString(), 0, file));
        engine = new Core::FilterEngine;
        engineHolder = System::MakeComponentHolder(engine);
        Resolve<Core::FilterEngine>();
        FillTwin();
    }

    // The rubric links and payments as stored; each filial with its organization and the map
    // point of its first address, as a careful schema would keep the main address.
    void FillTwin()
    {
        twin.exec("BEGIN");
        twin.copy(tables, "fil_rub", {"fil", "rub"});
        twin.copy(tables, "org_rub", {"org", "rub"});
        twin.copy(tables, "fil_payment", {"fil", "payment"});
        twin.exec("CREATE TABLE fil(row INTEGER PRIMARY KEY, org INTEGER, addr INTEGER)");
        twin.exec("CREATE TABLE address(row INTEGER PRIMARY KEY, x INTEGER, y INTEGER)");
        VortData::database& base = *file->database();
        const auto organizations = base.get_table<VortData::tbl_fil>()->get_org_query();
        const auto* addresses = base.get_table<VortData::tbl_address_elem>();
        const auto first = addresses->get_addresses_fil_query();
        const auto point = addresses->get_mapoid_query();
        sqlite3_stmt* fil = twin.prepare("INSERT INTO fil VALUES(?, ?, ?)");
        std::set<std::uint32_t> located;
        for (std::uint32_t row = 1; row <= std::uint32_t(kFilials); ++row) {
            const auto& list = first->addresses(row);
            const std::uint32_t address = list.empty() ? 0 : list.front().id;
            if (address != 0)
                located.insert(address);
            sqlite3_bind_int64(fil, 1, row);
            sqlite3_bind_int64(fil, 2, organizations->org_of(row));
            sqlite3_bind_int64(fil, 3, address);
            bench_city::check(sqlite3_step(fil), SQLITE_DONE, twin.handle(), "fil");
            sqlite3_reset(fil);
        }
        sqlite3_finalize(fil);
        sqlite3_stmt* place = twin.prepare("INSERT INTO address VALUES(?, ?, ?)");
        for (const std::uint32_t address : located) {
            if (point->lookup(address) == 0 || !point->has_coords())
                continue;
            sqlite3_bind_int64(place, 1, address);
            sqlite3_bind_int64(place, 2, point->map_x());
            sqlite3_bind_int64(place, 3, point->map_y());
            bench_city::check(sqlite3_step(place), SQLITE_DONE, twin.handle(), "address");
            sqlite3_reset(place);
        }
        sqlite3_finalize(place);
        twin.exec("COMMIT");
        twin.exec("CREATE INDEX fil_rub_fil ON fil_rub(fil, rub); CREATE INDEX org_rub_org ON org_rub(org, rub);"
                  "CREATE INDEX fil_payment_fil ON fil_payment(fil, payment); ANALYZE;");
        twin.reopen_read_only();
    }
};

QList<int> Page(int page)
{
    QList<int> ids;
    ids.reserve(kPageSize);
    for (int k = 0; k < kPageSize; ++k)
        ids.append(page * kPageSize + k + 1);
    return ids;
}

// The choice both sides filter by: a circle, two rubric rows, two payment type numbers.
struct Choice
{
    int x = 0, y = 0, radius = 0;
    std::vector<std::string> rubrics;
    std::vector<unsigned short> payments;
};

// The two rubrics (their ids as the switches name them) that most filials inside the circle
// have, of their own or through their organization.
std::vector<std::string> CommonestRubrics(bench_city::sqlite_twin& twin, const Choice& choice)
{
    const std::string located = " FROM fil f JOIN address a ON a.row = f.addr";
    const std::string inside = " WHERE (a.x - ?1) * (a.x - ?1) + (a.y - ?2) * (a.y - ?2) <= ?3 * ?3";
    sqlite3_stmt* top = twin.prepare("SELECT rub, COUNT(*) AS n FROM (SELECT r.rub" + located +
                                     " JOIN fil_rub r ON r.fil = f.row" + inside + " UNION ALL SELECT o.rub" + located +
                                     " JOIN org_rub o ON o.org = f.org" + inside +
                                     ") GROUP BY rub ORDER BY n DESC, rub LIMIT 2");
    sqlite3_bind_int64(top, 1, choice.x);
    sqlite3_bind_int64(top, 2, choice.y);
    sqlite3_bind_int64(top, 3, choice.radius);
    std::vector<std::string> rubrics;
    while (sqlite3_step(top) == SQLITE_ROW)
        rubrics.push_back(std::to_string(sqlite3_column_int64(top, 0)));
    sqlite3_finalize(top);
    return rubrics;
}

// The ids each side keeps of every page, in ascending order.
using Kept = std::vector<int>;

Kept OurPages(Core::FiltersWrapper& wrapper, int fil)
{
    Kept kept;
    for (int page = 0; page < kPages; ++page) {
        QList<int> ids = Page(page);
        wrapper.Apply(fil, ids);
        kept.insert(kept.end(), ids.begin(), ids.end());
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

struct SqlitePages
{
    SqlitePages(bench_city::sqlite_twin& twin, const Choice& choice)
    {
        std::string in;
        for (int k = 0; k < kPageSize; ++k)
            in += k == 0 ? "?" : ",?";
        page = twin.prepare(
            "SELECT f.row FROM fil f JOIN address a ON a.row = f.addr WHERE f.row IN (" + in + ")"
            " AND (a.x - ?1001) * (a.x - ?1001) + (a.y - ?1002) * (a.y - ?1002) <= ?1003 * ?1003"
            " AND (EXISTS (SELECT 1 FROM fil_rub r WHERE r.fil = f.row AND r.rub IN (?1004, ?1005))"
            "  OR EXISTS (SELECT 1 FROM org_rub o WHERE o.org = f.org AND o.rub IN (?1004, ?1005)))"
            " AND EXISTS (SELECT 1 FROM fil_payment p WHERE p.fil = f.row AND p.payment IN (?1006, ?1007))");
        sqlite3_bind_int64(page, 1001, choice.x);
        sqlite3_bind_int64(page, 1002, choice.y);
        sqlite3_bind_int64(page, 1003, choice.radius);
        sqlite3_bind_int64(page, 1004, std::stoll(choice.rubrics[0]));
        sqlite3_bind_int64(page, 1005, std::stoll(choice.rubrics[1]));
        sqlite3_bind_int64(page, 1006, choice.payments[0]);
        sqlite3_bind_int64(page, 1007, choice.payments[1]);
    }
    SqlitePages(const SqlitePages&) = delete;
    SqlitePages& operator=(const SqlitePages&) = delete;
    ~SqlitePages() { sqlite3_finalize(page); }

    Kept operator()() const
    {
        Kept kept;
        for (int p = 0; p < kPages; ++p) {
            for (int k = 0; k < kPageSize; ++k)
                sqlite3_bind_int64(page, k + 1, p * kPageSize + k + 1);
            while (sqlite3_step(page) == SQLITE_ROW)
                kept.push_back(sqlite3_column_int(page, 0));
            sqlite3_reset(page);
        }
        std::sort(kept.begin(), kept.end());
        return kept;
    }
    sqlite3_stmt* page = nullptr;
};

// What a list offers: its rubric switch ids and payment switch ids, sorted.
struct Offers
{
    std::vector<std::string> rubrics, payments;
    bool operator==(const Offers& other) const { return rubrics == other.rubrics && payments == other.payments; }
};

std::vector<std::string> SwitchIdsOf(const boost::shared_ptr<UniFilter::FilterList>& list, const std::string& filter)
{
    std::vector<std::string> ids;
    for (const auto& item : list->filters)
        if (item->GetId() == filter)
            if (const auto* switches = dynamic_cast<const UniFilter::ISwitchFilter*>(item.get()))
                for (const auto& group : switches->GetSwitchGroups())
                    for (const auto& one : group->switches)
                        ids.push_back(one->GetId());
    std::sort(ids.begin(), ids.end());
    return ids;
}

Offers OurOffers(const boost::shared_ptr<UniFilter::FilterList>& list)
{
    return Offers{SwitchIdsOf(list, "Rubrics"), SwitchIdsOf(list, "Payment")};
}

// The rubrics of the filials and their organizations, and every payment type they have.
struct SqliteOffers
{
    explicit SqliteOffers(bench_city::sqlite_twin& twin)
        : rubrics(twin.prepare("SELECT rub FROM fil_rub WHERE fil <= ?1 UNION"
                               " SELECT o.rub FROM fil f JOIN org_rub o ON o.org = f.org WHERE f.row <= ?1")),
          payments(twin.prepare("SELECT DISTINCT payment FROM fil_payment WHERE fil <= ?1"))
    {
        sqlite3_bind_int64(rubrics, 1, kFilials);
        sqlite3_bind_int64(payments, 1, kFilials);
    }
    SqliteOffers(const SqliteOffers&) = delete;
    SqliteOffers& operator=(const SqliteOffers&) = delete;
    ~SqliteOffers()
    {
        sqlite3_finalize(rubrics);
        sqlite3_finalize(payments);
    }

    // Rubric rows and payment type numbers.
    std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> operator()() const
    {
        std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> found;
        while (sqlite3_step(rubrics) == SQLITE_ROW)
            found.first.push_back(sqlite3_column_int64(rubrics, 0));
        sqlite3_reset(rubrics);
        while (sqlite3_step(payments) == SQLITE_ROW)
            found.second.push_back(sqlite3_column_int64(payments, 0));
        sqlite3_reset(payments);
        return found;
    }
    sqlite3_stmt *rubrics, *payments;
};

QList<int> AllFilials()
{
    QList<int> ids;
    ids.reserve(kFilials);
    for (int fil = 1; fil <= kFilials; ++fil)
        ids.append(fil);
    return ids;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    City city;
    const int fil = System::GetActiveObjectClassId("inf:fil");
    const QList<int> all = AllFilials();

    // The list of every filial; its payment type codes name the types both sides compare.
    const auto whole = city.engine->CreateFilterList(fil, all);
    bench_goal::require(whole != nullptr, "the filter engine builds a list for the filials");
    const auto provider = city.engine->GetProviderFactory()->CreateDataProvider();
    auto* payment = dynamic_cast<UniFilter::IPaymentLoader*>(provider->GetLoader(UniFilter::c_payment_loader_id));
    bench_goal::require(payment != nullptr && payment->GetPaymentTypeCount() >= 2, "two payment types");
    const auto code = [&](unsigned short type) { return QString::fromStdWString(payment->GetPaymentTypeCode(type)).toStdString(); };

    // filter_page: the wrapper of the whole list, with the circle, two rubrics and two payment types.
    Choice choice;
    choice.x = city.plan.width / 2;
    choice.y = city.plan.height / 2;
    choice.radius = demo_city::to_map_units(2000);
    choice.payments = {1, 2};
    const auto wrapper = boost::make_shared<Core::FiltersWrapper>();
    Core::FiltersInitData loaded;
    loaded.class_id = fil;
    loaded.ids = all;
    wrapper->SetLoadedResult(loaded);
    wrapper->SetCircle(choice.x, choice.y, choice.radius);
    wrapper->Refresh();
    const auto list = wrapper->filter_list;
    bench_goal::require(list != nullptr, "the wrapper builds its list");
    // The two rubrics most filials inside the circle have.
    choice.rubrics = CommonestRubrics(city.twin, choice);
    bench_goal::require(choice.rubrics.size() == 2, "rubrics to choose");
    bool switched = true;
    for (const std::string& rubric : choice.rubrics)
        switched = Core::FilterEngine::SetSwitch(list, "Rubrics", rubric, true) && switched;
    for (const unsigned short type : choice.payments)
        switched = Core::FilterEngine::SetSwitch(list, "Payment", code(type), true) && switched;
    bench_goal::require(switched, "the switches of the choice exist");
    wrapper->ClearCaption();

    SqlitePages sqlitePages(city.twin, choice);
    const Kept ours = OurPages(*wrapper, fil), theirs = sqlitePages();
    std::printf("kept of %d filials: ours %zu, SQLite %zu\n", kFilials, ours.size(), theirs.size());
    bench_goal::requireSame(ours == theirs, "the filials kept");
    bench_goal::require(!ours.empty(), "some filials kept");

    const auto pages = bench_goal::pairedSecondsPerCall([&] { return OurPages(*wrapper, fil).size(); },
                                                        [&] { return sqlitePages().size(); }, 5, 0.3);
    std::printf("%d pages of %d filials: ours %.0f us, SQLite %.0f us\n", kPages, kPageSize, pages.first * 1e6,
                pages.second * 1e6);
    bench_goal::ratio("filter_page", "sqlite", pages.first / pages.second, bench_goal::Direction::AtMost, 0.5);

    // filter_list: the rubrics and payment types the list of every filial offers.
    SqliteOffers sqliteOffers(city.twin);
    const auto offered = sqliteOffers();
    Offers expected;
    for (const std::int64_t rubric : offered.first)
        expected.rubrics.push_back(std::to_string(rubric));
    for (const std::int64_t type : offered.second)
        expected.payments.push_back(code(static_cast<unsigned short>(type)));
    std::sort(expected.rubrics.begin(), expected.rubrics.end());
    std::sort(expected.payments.begin(), expected.payments.end());
    const Offers listed = OurOffers(city.engine->CreateFilterList(fil, all));
    std::printf("offered: rubrics ours %zu, SQLite %zu; payment types ours %zu, SQLite %zu\n", listed.rubrics.size(),
                expected.rubrics.size(), listed.payments.size(), expected.payments.size());
    bench_goal::requireSame(listed == expected, "the rubrics and payment types offered");

    const auto lists = bench_goal::pairedSecondsPerCall(
        [&] { return city.engine->CreateFilterList(fil, all)->filters.size(); },
        [&] { return sqliteOffers().first.size(); }, 5, 0.3);
    std::printf("the list of %d filials: ours %.0f us, SQLite %.0f us\n", kFilials, lists.first * 1e6,
                lists.second * 1e6);
    bench_goal::ratio("filter_list", "sqlite", lists.first / lists.second, bench_goal::Direction::AtMost, 1.0,
                      "SQLite computes only the rubric and payment offers");
    return 0;
}
