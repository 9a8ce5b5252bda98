// The directory's organization lists on the large demo city.
// 1. Arranging a list (sort 0 and by name, advertisers on) of the metarubric and of the rubric
//    with the most organizations, from a cleared object cache, against SQLite running the same
//    ordered join (prepared once, mapped into memory). Both sides must list the same filials in
//    the same order and name the same advertisers before anything is timed. Goal: ours at most
//    half SQLite's time.
// 2. Delivering objects to the GUI thread: a loader of trivial items, from the enqueue to the
//    last object and the end of the list on the GUI thread, against one bare queued signal per
//    object carrying a boost::shared_ptr from a pool thread. Goal: ours at most 2.5 times the
//    bare signal per object.
#include "bench/bench_directory_city.h"
#include "bench/bench_goal.h"

#include "directory/lists/OrganizationQueue.h"
#include "directory/objects/Metarubric.h"
#include "directory/objects/Rubric3.h"
#include "system/objects/ASyncActiveObjectLoader.h"
#include "system/objects/ASyncHolder.h"
#include "system/objects/ActiveObject.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kDelivered = 20000;

// What one arrangement lists: its filials in order and its advertisers, sorted.
struct Listing
{
    std::vector<int> filials;
    std::vector<int> advertisers;
    bool operator==(const Listing& o) const { return filials == o.filials && advertisers == o.advertisers; }
};

struct City : bench_directory_city::City
{
    City()
    {
        twin.exec("PRAGMA mmap_size=1073741824");
        twin.exec("BEGIN");
        twin.copy(tables, "org", {"ad_level"});
        twin.copy(tables, "fil", {"org"});
        twin.copy(tables, "metarub_org", {"metarub", "org"});
        twin.copy(tables, "org_rub", {"org", "rub"});
        twin.copy(tables, "org_adprop", {"rub", "org", "ad_listpos"});
        twin.exec("COMMIT");
        twin.exec("CREATE INDEX fil_org ON fil(org, row); CREATE INDEX metarub_org_metarub ON metarub_org(metarub, row);"
                  "CREATE INDEX org_rub_rub ON org_rub(rub, org); CREATE INDEX org_adprop_rub ON org_adprop(rub, org); ANALYZE;");
    }

    // The first column of the first row of `query`.
    int First(const char* query)
    {
        sqlite3_stmt* statement = twin.prepare(query);
        const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
        sqlite3_finalize(statement);
        return value;
    }
};

City& TheCity()
{
    static City city;
    return city;
}

Listing OurListing(Directory::DirectoryManager& manager, int type, int id, int sortType)
{
    manager.ClearCache();
    QList<System::ASyncId> queue{System::ASyncId(type, id)};
    Directory::ASyncContext context;
    context.filters = boost::make_shared<Core::FiltersWrapper>();
    context.sortOrder = Directory::SortOrder{sortType, 0, sortType == 0 ? 1 : 0};
    const Directory::ArrangedList arranged = Directory::ArrangeOrganizationQueue(queue, context);
    Listing listing;
    listing.filials.assign(arranged.filialIds.begin(), arranged.filialIds.end());
    listing.advertisers.assign(arranged.advertisers.begin(), arranged.advertisers.end());
    std::sort(listing.advertisers.begin(), listing.advertisers.end());
    return listing;
}

// The same ordered join in SQLite: each row a filial and whether it counts as an advertiser.
class SqliteListing
{
public:
    SqliteListing(bench_city::sqlite_twin& twin, const std::string& query, int id) : statement_(twin.prepare(query)), id_(id) {}
    SqliteListing(const SqliteListing&) = delete;
    SqliteListing& operator=(const SqliteListing&) = delete;
    ~SqliteListing() { sqlite3_finalize(statement_); }

    Listing operator()() const
    {
        Listing listing;
        sqlite3_bind_int64(statement_, 1, id_);
        while (sqlite3_step(statement_) == SQLITE_ROW) {
            const int filial = sqlite3_column_int(statement_, 0);
            listing.filials.push_back(filial);
            if (sqlite3_column_int(statement_, 1) != 0)
                listing.advertisers.push_back(filial);
        }
        sqlite3_reset(statement_);
        std::sort(listing.advertisers.begin(), listing.advertisers.end());
        return listing;
    }

private:
    sqlite3_stmt* statement_;
    const int id_;
};

// Organizations each once, where they are first linked; their filials in id order. Advertisers:
// organizations with an advertising level.
std::string MetarubricQuery(int sortType)
{
    return std::string("SELECT f.row, o.ad_level <> 0 FROM (SELECT org, MIN(row) AS pos FROM metarub_org WHERE metarub = ?1"
                       " GROUP BY org) m JOIN fil f ON f.org = m.org JOIN org o ON o.row = m.org ORDER BY ") +
           (sortType == 0 ? "m.pos, f.row" : "f.row");
}

// The rubric's organizations by their advertising position in it (none last), then by id; their
// filials in id order. Advertisers: organizations with a position.
std::string RubricQuery(int sortType)
{
    return std::string("SELECT f.row, p.pos IS NOT NULL FROM (SELECT DISTINCT org FROM org_rub WHERE rub = ?1) r"
                       " JOIN fil f ON f.org = r.org LEFT JOIN (SELECT org, MAX(ad_listpos) AS pos FROM org_adprop"
                       " WHERE rub = ?1 GROUP BY org) p ON p.org = r.org ORDER BY ") +
           (sortType == 0 ? "COALESCE(p.pos, -1) DESC, r.org, f.row" : "f.row");
}

void CompareArrangements(City& city)
{
    const int metarubric = city.First("SELECT metarub FROM metarub_org GROUP BY metarub ORDER BY COUNT(DISTINCT org) DESC LIMIT 1");
    const int rubric = city.First("SELECT rub FROM org_rub WHERE rub IN (SELECT rub FROM org_adprop)"
                                  " GROUP BY rub ORDER BY COUNT(DISTINCT org) DESC LIMIT 1");
    // The lists the goals name: 5,000 and 500 organizations.
    const std::string id = std::to_string(metarubric), rub = std::to_string(rubric);
    const int metarubricOrganizations =
        city.First(("SELECT COUNT(DISTINCT org) FROM metarub_org WHERE metarub = " + id).c_str());
    const int rubricOrganizations = city.First(("SELECT COUNT(DISTINCT org) FROM org_rub WHERE rub = " + rub).c_str());
    std::printf("metarubric %d: %d organizations; rubric %d: %d organizations\n", metarubric, metarubricOrganizations,
                rubric, rubricOrganizations);
    bench_goal::require(metarubricOrganizations >= 5000 && rubricOrganizations >= 500,
                        "the large demo city lacks its long directory lists");
    const struct
    {
        const char* name;
        int type, id, sortType;
        std::string query;
    } lists[] = {
        {"metarubric", Directory::Metarubric::ObjectType(), metarubric, 0, MetarubricQuery(0)},
        {"metarubric_by_name", Directory::Metarubric::ObjectType(), metarubric, 1, MetarubricQuery(1)},
        {"rubric", Directory::Rubric3::ObjectType(), rubric, 0, RubricQuery(0)},
        {"rubric_by_name", Directory::Rubric3::ObjectType(), rubric, 1, RubricQuery(1)},
    };
    for (const auto& list : lists) {
        const SqliteListing sqlite(city.twin, list.query, list.id);
        const Listing ours = OurListing(*city.manager, list.type, list.id, list.sortType);
        const Listing theirs = sqlite();
        std::printf("%s %d: filials %zu / %zu, advertisers %zu / %zu\n", list.name, list.id, ours.filials.size(),
                    theirs.filials.size(), ours.advertisers.size(), theirs.advertisers.size());
        bench_goal::requireSame(ours == theirs, std::string("the arranged ") + list.name);
        const auto times = bench_goal::pairedSecondsPerCall(
            [&] { return OurListing(*city.manager, list.type, list.id, list.sortType).filials.size(); },
            [&] { return sqlite().filials.size(); }, 5, 0.3);
        std::printf("arranging the %s list: ours %.0f us, SQLite %.0f us\n", list.name, times.first * 1e6,
                    times.second * 1e6);
        bench_goal::ratio(std::string("directory_lists_arrange_") + list.name, "sqlite", times.first / times.second,
                          bench_goal::Direction::AtMost, 0.5);
    }
}

// A trivial object and a loader that hands it out for every item.
class Trivial : public System::ActiveObject<System::IActiveObject>
{
public:
    std::int32_t GetType() const override { return 1; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
};

class TrivialLoader : public System::ASyncActiveObjectLoader
{
public:
    explicit TrivialLoader(QObject* owner) : ASyncActiveObjectLoader(owner) {}

protected:
    System::IActiveObjectPtr LoadObject(const System::ASyncId&) override { return object_; }

private:
    const System::IActiveObjectPtr object_ = boost::make_shared<Trivial>();
};

// Counts what reaches the GUI thread.
class Receiver : public QObject
{
    Q_OBJECT

public:
    int objects = 0;
    bool ended = false;

public slots:
    void OnNewObject(System::IActiveObjectPtr object)
    {
        if (object)
            ++objects;
    }
    void OnEOL() { ended = true; }
};

// Emits one queued signal per object from a pool thread.
class Sender : public QObject
{
    Q_OBJECT

signals:
    void SignalNewObject(System::IActiveObjectPtr object);
};

void WaitUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::size_t LoaderDelivery(TrivialLoader& loader, Receiver& receiver, const QList<System::ASyncId>& items)
{
    loader.Reset();
    receiver.objects = 0;
    receiver.ended = false;
    loader.Enqueue(items, false);
    WaitUntil([&] { return receiver.ended; });
    return std::size_t(receiver.objects);
}

std::size_t BareDelivery(Sender& sender, Receiver& receiver, const System::IActiveObjectPtr& object)
{
    receiver.objects = 0;
    QThreadPool::globalInstance()->start(QRunnable::create([&sender, object] {
        for (int i = 0; i < kDelivered; ++i)
            emit sender.SignalNewObject(object);
    }));
    WaitUntil([&] { return receiver.objects == kDelivered; });
    return std::size_t(receiver.objects);
}

void CompareDelivery()
{
    Receiver receiver;
    System::ASyncHolder<TrivialLoader> loader(&receiver);
    QObject::connect(loader.get(), &System::ASyncActiveObjectLoader::SignalNewObject, &receiver, &Receiver::OnNewObject);
    QObject::connect(loader.get(), &System::ASyncActiveObjectLoader::SignalEOL, &receiver, &Receiver::OnEOL);
    QList<System::ASyncId> items;
    for (int i = 0; i < kDelivered; ++i)
        items.append(System::ASyncId(1, i + 1));
    items.append(System::ASyncId::EOL);

    Sender sender;
    QObject::connect(&sender, &Sender::SignalNewObject, &receiver, &Receiver::OnNewObject, Qt::QueuedConnection);
    const System::IActiveObjectPtr object = boost::make_shared<Trivial>();

    bench_goal::requireSame(LoaderDelivery(*loader.get(), receiver, items) == std::size_t(kDelivered), "the delivered objects");
    const auto times = bench_goal::pairedSecondsPerCall([&] { return LoaderDelivery(*loader.get(), receiver, items); },
                                                        [&] { return BareDelivery(sender, receiver, object); }, 5, 0.3);
    std::printf("delivering %d objects: ours %.2f us, a bare queued signal %.2f us per object\n", kDelivered,
                times.first * 1e6 / kDelivered, times.second * 1e6 / kDelivered);
    bench_goal::ratio("directory_lists_delivery", "queued_signal", times.first / times.second,
                      bench_goal::Direction::AtMost, 2.5);
    loader->Reset();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CompareArrangements(TheCity());
    CompareDelivery();
    return 0;
}

#include "bench_directory_lists.moc"
