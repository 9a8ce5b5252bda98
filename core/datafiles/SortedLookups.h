#pragma once

#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/directory/tbl_fil_address.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Core {

// An organization with its first filial and filial count (0 and 0 until filled).
struct SortItem
{
    SortItem(std::int32_t key, std::int32_t first, std::int32_t count) : key(key), first(first), count(count) {}
    std::int32_t key;
    std::int32_t first;
    std::int32_t count;
};
// A key with a value carried along, such as (organization, list position).
struct SortPair
{
    SortPair(std::int32_t key, std::int32_t value) : key(key), value(value) {}
    std::int32_t key;
    std::int32_t value;
};
// A key with a list of values, empty at first.
struct SortKeyList
{
    explicit SortKeyList(std::int32_t key) : key(key) {}
    std::int32_t key;
    std::vector<int> values;
};

// Orders by key (signed); equality looks at the key alone.
bool SortItemLess(const SortItem& a, const SortItem& b);
bool SortItemEqual(const SortItem& a, const SortItem& b);
bool SortPairLess(const SortPair& a, const SortPair& b);
bool SortPairValueLess(const SortPair& a, const SortPair& b);
bool SortPairEqual(const SortPair& a, const SortPair& b);
bool SortKeyListLess(const SortKeyList& a, const SortKeyList& b);
bool SortKeyListEqual(const SortKeyList& a, const SortKeyList& b);

// The lookups below read the open city through the calling thread's query cache and keep
// nothing; any thread. Without a data-file component, an open city or the tables they need,
// they answer their empty result (false, 0 or System::IActiveObject::UnknownId, a null string).
// Read errors of a damaged file pass through.

// The filial has an address row whose first address has a map object with a position.
bool FilHasMapPosition(int fil, VortData::tbl_address_elem::i_query_mapoid& mapoids,
                       VortData::tbl_fil_address::i_query& addresses);
// The organization of a filial (0 when it has none).
int GetOrgIdOfFil(int fil);
// The organization's first filial (0 when it has none).
int GetFirstFilOfOrg(int org);
// The organization's first rubric; UnknownId when it has none.
int GetFirstRubOfOrg(int org);
bool IsAdvertiserOrg(int org);
bool IsAdvertiserFil(int fil);
// The filial's waymark text; a null string when it has none or it is empty.
QString GetWaymarkTextOfFil(int fil);

// Uids: the record's "uid_gtk" in the high 32 bits, its "uid_pk" (unsigned) in the low 32 bits.
// -1 when no factory of the class answers a table that carries uids; 0 for a record without
// uid (an unknown row, or a table lacking either uid column). Any thread; each call asks the
// class's first factory and reads through a query of its own.
qint64 GetObjectUid(int classId, int objectId);
// GetObjectUid for the classes of "inf:rub3", "inf:org" and "inf:fil" (registered when new).
qint64 GetRub3Uid(int rub);
qint64 GetOrgUid(int org);
qint64 GetFilUid(int fil);
qint64 GetOrgUidOfFil(int fil);
// The uid of the filial's first own rubric as GetRub3Uid gives it (-1 included); 0 when the
// filial has no rubric.
qint64 GetFirstRubUidOfFil(int fil);
// The uid of the organization's first rubric when it is 1 or more; otherwise 0.
qint64 GetFirstRubUidOfOrg(int org);
// The rubric uid a filial is counted under: its organization's first rubric, else its own
// first rubric; 0 when the filial has no organization.
qint64 GetRubUidOfFil(int fil);

} // namespace Core
