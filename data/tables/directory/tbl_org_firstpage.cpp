#include "data/tables/directory/tbl_org_firstpage.h"

#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/directory/tbl_org.h"

#include <algorithm>
#include <random>
#include <utility>

namespace VortData {

const std::string tbl_org_firstpage::name_ = tbl_org_firstpage::table_name();

std::string tbl_org_firstpage::table_name()
{
    static const std::string name = "org_firstpage";
    return name;
}

bool tbl_org_firstpage::check_prerequisites(const database& db)
{
    return db.has_tbl_org() && tbl_org::check_version(db);
}

tbl_org_firstpage::tbl_org_firstpage(const named_block_list& blocks, database& db)
    : database_(&db), org_(open_field<srv_fld_data_file_gen>(blocks, "org"))
{
}

tbl_org_firstpage::~tbl_org_firstpage() = default;

namespace {

// The shuffle's generator: one per thread, seeded once, so that calls neither share nor
// reseed a process-wide generator.
std::minstd_rand& shuffle_generator()
{
    thread_local std::minstd_rand generator(std::random_device{}());
    return generator;
}

} // namespace

std::unique_ptr<std::vector<unsigned int>> tbl_org_firstpage::get_firstpage_orgs() const
{
    column_reader<unsigned int, column_storage::separate, 0x4000> orgs(org_);
    if (!orgs.seek(1))
        return nullptr;
    // Without a usable organization table every position reads 0.
    const tbl_org* organizations = database_->get_table<tbl_org>();
    const std::unique_ptr<tbl_org::i_org_listpos> positions =
        organizations != nullptr ? organizations->get_listpos_query() : nullptr;
    std::vector<std::pair<unsigned int, unsigned int>> ranked;
    for (std::uint32_t row = 1; orgs.seek(row); ++row) {
        const unsigned int org = orgs.at(row);
        ranked.emplace_back(positions ? positions->get_listpos(org) : 0u, org);
    }
    std::shuffle(ranked.begin(), ranked.end(), shuffle_generator());
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto result = std::make_unique<std::vector<unsigned int>>();
    result->reserve(ranked.size());
    for (const auto& item : ranked)
        result->push_back(item.second);
    return result;
}

} // namespace VortData
