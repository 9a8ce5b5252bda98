// The directory objects on the large demo city against the same rows in SQLite: the card data of
// 2,000 filials from a cleared object cache, the organizations with their filials of every
// third-level rubric, and the filials within 2 km of the city centre. Each prints a goal line:
// ours at most half SQLite's time.
//
// Both sides do the same work and the setup checks that they find the same records before
// anything is timed: a card is the organization's name, the filial's title, office, first
// address position, street texts, contacts and payment type names; a rubric's list is every filial of every
// organization filed under it; the circle keeps the filials whose first address lies within it.
#include "bench/bench_directory_city.h"
#include "bench/bench_goal.h"

#include "directory/objects/OrganizationFilial.h"
#include "directory/objects/Rubric3.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int kCards = 2000;
constexpr int kRubrics = 2000;
constexpr int kCircleFilials = 50000;

// The large city with the rows this benchmark compares in its SQLite twin.
struct City : bench_directory_city::City
{
    City()
    {
        twin.exec("BEGIN");
        twin.copy(tables, "org", {"name"});
        twin.copy(tables, "fil", {"org", "office", "title"});
        twin.copy(tables, "fil_contact", {"fil", "type", "phone", "eaddr", "comment", "grpname"});
        twin.copy(tables, "fil_payment", {"fil", "payment"});
        twin.copy(tables, "payment_type", {"name"});
        twin.copy(tables, "fil_address", {"fil", "address"});
        twin.copy(tables, "address_elem", {"street", "building", "map_oid", "map_x", "map_y"});
        twin.copy(tables, "street", {"name"});
        twin.copy(tables, "org_rub", {"org", "rub"});
        twin.exec("COMMIT");
        twin.exec("CREATE INDEX fil_org ON fil(org, row); CREATE INDEX fil_contact_fil ON fil_contact(fil, row);"
                  "CREATE INDEX fil_payment_fil ON fil_payment(fil, row); CREATE INDEX fil_address_fil ON fil_address(fil, row);"
                  "CREATE INDEX org_rub_rub ON org_rub(rub, row); ANALYZE;");
    }
};

City& TheCity()
{
    static City city;
    return city;
}

int CardFilial(int i)
{
    return 1 + i * (kCircleFilials / kCards);
}

// Our cards: what the card reads of each filial, counted.
std::size_t OurCards(Directory::DirectoryManager& manager)
{
    manager.ClearCache();
    std::size_t read = 0;
    for (int i = 0; i < kCards; ++i) {
        const auto object = manager.CreateObject(Directory::OrganizationFilial::ObjectType(), CardFilial(i));
        const auto& filial = static_cast<const Directory::OrganizationFilial&>(*object);
        read += std::size_t(filial.GetCaption().toString().size() + filial.GetTitle().size() +
                            filial.GetRecordText().size());
        read += filial.GetSpatialObject() ? 1 : 0;
        const QList<Directory::ContactGroup> groups = filial.GetContactGroups();
        for (const Directory::ContactGroup& group : groups)
            read += std::size_t(group.contacts.size());
        read += std::size_t(filial.GetPaymentTypeNames().size());
    }
    return read;
}

// Runs `statement` for `key`, adding one per row (and the text sizes of the first column when
// `texts`) to `read`.
void Rows(sqlite3_stmt* statement, std::int64_t key, std::size_t& read, bool texts)
{
    sqlite3_bind_int64(statement, 1, key);
    while (sqlite3_step(statement) == SQLITE_ROW)
        read += texts ? std::size_t(sqlite3_column_bytes(statement, 0)) : 1;
    sqlite3_reset(statement);
}

struct SqliteCards
{
    explicit SqliteCards(bench_city::sqlite_twin& twin)
        : card(twin.prepare("SELECT o.name, f.title, f.office FROM fil f JOIN org o ON o.row = f.org WHERE f.row = ?1")),
          place(twin.prepare("SELECT a.map_x, a.map_y FROM fil_address fa JOIN address_elem a ON a.row = fa.address"
                             " WHERE fa.fil = ?1 AND a.map_oid <> 0 ORDER BY fa.row LIMIT 1")),
          streets(twin.prepare("SELECT s.name, a.building FROM fil_address fa JOIN address_elem a ON a.row = fa.address"
                               " JOIN street s ON s.row = a.street WHERE fa.fil = ?1 ORDER BY fa.address")),
          contacts(twin.prepare("SELECT type, phone, eaddr, comment, grpname FROM fil_contact WHERE fil = ?1 ORDER BY row")),
          payments(twin.prepare("SELECT p.name FROM fil_payment fp JOIN payment_type p ON p.row = fp.payment"
                                " WHERE fp.fil = ?1 AND fp.payment <> 0 ORDER BY fp.row"))
    {
    }
    SqliteCards(const SqliteCards&) = delete;
    SqliteCards& operator=(const SqliteCards&) = delete;
    ~SqliteCards()
    {
        for (sqlite3_stmt* statement : {card, place, streets, contacts, payments})
            sqlite3_finalize(statement);
    }
    std::size_t operator()() const
    {
        std::size_t read = 0;
        for (int i = 0; i < kCards; ++i) {
            const int fil = CardFilial(i);
            sqlite3_bind_int64(card, 1, fil);
            if (sqlite3_step(card) == SQLITE_ROW)
                for (int column = 0; column < 3; ++column)
                    read += std::size_t(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(card, column))).size());
            sqlite3_reset(card);
            Rows(place, fil, read, false);
            Rows(streets, fil, read, true);
            Rows(contacts, fil, read, false);
            Rows(payments, fil, read, false);
        }
        return read;
    }
    sqlite3_stmt *card, *place, *streets, *contacts, *payments;
};

std::size_t OurRubrics(Directory::DirectoryManager& manager)
{
    manager.ClearCache();
    std::size_t filials = 0;
    for (int rubric = 1; rubric <= kRubrics; ++rubric) {
        const auto object = manager.CreateObject(Directory::Rubric3::ObjectType(), rubric);
        if (!object)
            continue;
        for (const Core::SortKeyList& organization : *static_cast<const Directory::Rubric3&>(*object).GetRubOrgInfo())
            filials += organization.values.size();
    }
    return filials;
}

struct SqliteRubrics
{
    explicit SqliteRubrics(bench_city::sqlite_twin& twin)
        : list(twin.prepare("SELECT DISTINCT r.org, f.row FROM org_rub r JOIN fil f ON f.org = r.org WHERE r.rub = ?1"
                            " ORDER BY r.org, f.row"))
    {
    }
    SqliteRubrics(const SqliteRubrics&) = delete;
    SqliteRubrics& operator=(const SqliteRubrics&) = delete;
    ~SqliteRubrics() { sqlite3_finalize(list); }
    std::size_t operator()() const
    {
        std::size_t filials = 0;
        for (int rubric = 1; rubric <= kRubrics; ++rubric)
            Rows(list, rubric, filials, false);
        return filials;
    }
    sqlite3_stmt* list;
};

System::MapPoint Centre(const demo_city::city_plan& plan)
{
    System::MapPoint centre;
    centre.x = plan.width / 2;
    centre.y = plan.height / 2;
    return centre;
}

std::size_t OurCircle(Directory::DirectoryManager& manager, const System::MapPoint& centre)
{
    QList<int> ids;
    ids.reserve(kCircleFilials);
    for (int fil = 1; fil <= kCircleFilials; ++fil)
        ids.append(fil);
    manager.FilterByDistance(Directory::OrganizationFilial::ObjectType(), ids, centre, demo_city::to_map_units(2000));
    return std::size_t(ids.size());
}

struct SqliteCircle
{
    SqliteCircle(bench_city::sqlite_twin& twin, const System::MapPoint& centre)
        : circle(twin.prepare(
              "SELECT fa.fil FROM fil_address fa JOIN address_elem a ON a.row = fa.address"
              " WHERE fa.row = (SELECT MIN(row) FROM fil_address WHERE fil = fa.fil) AND fa.fil <= ?1 AND a.map_oid <> 0"
              " AND (a.map_x - ?2) * (a.map_x - ?2) + (a.map_y - ?3) * (a.map_y - ?3) <= ?4 * ?4 ORDER BY fa.fil")),
          centre(centre)
    {
    }
    SqliteCircle(const SqliteCircle&) = delete;
    SqliteCircle& operator=(const SqliteCircle&) = delete;
    ~SqliteCircle() { sqlite3_finalize(circle); }
    std::size_t operator()() const
    {
        std::size_t filials = 0;
        sqlite3_bind_int64(circle, 2, centre.x);
        sqlite3_bind_int64(circle, 3, centre.y);
        sqlite3_bind_int64(circle, 4, demo_city::to_map_units(2000));
        Rows(circle, kCircleFilials, filials, false);
        return filials;
    }
    sqlite3_stmt* circle;
    System::MapPoint centre;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    City& city = TheCity();
    Directory::DirectoryManager& manager = *city.manager;
    const System::MapPoint centre = Centre(city.plan);

    SqliteCards sqliteCards(city.twin);
    SqliteRubrics sqliteRubrics(city.twin);
    SqliteCircle sqliteCircle(city.twin, centre);

    // Same records on both sides: the filials listed by the rubrics and found in the circle.
    const std::size_t ourRubricFilials = OurRubrics(manager), sqliteRubricFilials = sqliteRubrics();
    const std::size_t ourCircle = OurCircle(manager, centre), sqliteCircleFilials = sqliteCircle();
    std::printf("rubric filials %zu / %zu, filials in the circle %zu / %zu\n", ourRubricFilials, sqliteRubricFilials,
                ourCircle, sqliteCircleFilials);
    bench_goal::requireSame(ourRubricFilials == sqliteRubricFilials, "the filials of the rubrics");
    bench_goal::requireSame(ourCircle == sqliteCircleFilials, "the filials in the circle");

    const auto cards =
        bench_goal::pairedSecondsPerCall([&] { return OurCards(manager); }, [&] { return sqliteCards(); }, 3, 0.5);
    std::printf("card data of %d filials: ours %.0f us, SQLite %.0f us\n", kCards, cards.first * 1e6, cards.second * 1e6);
    bench_goal::ratio("directory_card_data", "sqlite", cards.first / cards.second, bench_goal::Direction::AtMost, 0.5);

    const auto rubrics = bench_goal::pairedSecondsPerCall([&] { return OurRubrics(manager); },
                                                          [&] { return sqliteRubrics(); }, 3, 0.5);
    std::printf("organizations of %d rubrics: ours %.0f us, SQLite %.0f us\n", kRubrics, rubrics.first * 1e6,
                rubrics.second * 1e6);
    bench_goal::ratio("directory_rubric_organizations", "sqlite", rubrics.first / rubrics.second,
                      bench_goal::Direction::AtMost, 0.5);

    const auto circle =
        bench_goal::pairedSecondsPerCall([&] { return OurCircle(manager, centre); }, [&] { return sqliteCircle(); }, 3,
                                         0.5);
    std::printf("filials within 2 km of %d: ours %.0f us, SQLite %.0f us\n", kCircleFilials, circle.first * 1e6,
                circle.second * 1e6);
    bench_goal::ratio("directory_filter_by_distance", "sqlite", circle.first / circle.second,
                      bench_goal::Direction::AtMost, 0.5);
    return 0;
}
