#pragma once

#include "data/query/row_set.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace VortData {

class database;

// The filials that "district_to_fil" lists under each district and the organizations owning
// them, read on a district's first use and kept for the database's life, so that repeated
// organization lists in one district do not read them again. Each district's two sets take at
// most eight bytes per listed filial, so the whole is bounded by the index. Rows past their table
// are left out: no scan reaches them. Any thread; the database must outlive it.
class district_filial_sets
{
public:
    struct sets
    {
        row_set filials;
        row_set orgs;   // the organizations of those filials
    };

    explicit district_filial_sets(database& db) : db_(db) {}
    district_filial_sets(const district_filial_sets&) = delete;
    district_filial_sets& operator=(const district_filial_sets&) = delete;

    // The sets of `district`; empty when the index lists no filial under it. Null when the
    // index or the filial table is absent, or when the district's filials are not stored in
    // ascending order (a forward cursor over the index then answers differently from a set, and
    // callers keep to the cursor). Read errors of the index and of the filials' "org" column
    // pass through and store nothing.
    std::shared_ptr<const sets> of(std::uint32_t district);

private:
    std::shared_ptr<const sets> read(std::uint32_t district);

    database& db_;
    std::mutex mutex_;                                          // guards known_
    std::map<std::uint32_t, std::shared_ptr<const sets>> known_;   // null: the district has no usable sets
};

} // namespace VortData
