#pragma once

#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"
#include "system/objects/SpatialObject.h"

#include <QList>
#include <QString>

#include <boost/function.hpp>

#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <string>

namespace VortData {
class table_base;
}

namespace System {

// One id to rank: factories write `key`; unranked ids keep the largest key and sort last.
struct ObjectSortRecord
{
    std::int32_t id = 0;
    std::int64_t key = std::numeric_limits<std::int64_t>::max();
};

// One object with its squared distance from a point; g_big_sqr_distance stands for "far" and
// for an object without a position.
constexpr std::int64_t g_big_sqr_distance = std::numeric_limits<std::int64_t>::max();
struct ObjectDistance
{
    std::int32_t id = 0;
    std::int64_t distance = g_big_sqr_distance;
};

// One id with a value carried along untouched.
struct ObjectIdPair
{
    std::int32_t id = 0;
    std::int32_t extra = 0;
};

// A data-file record as the data layer hands it out: row and table; the table decides the kind.
// Not owning.
struct DataRecordRef
{
    std::int32_t row = 0;
    VortData::table_base* table = nullptr;
};

// Component that makes active objects of the types it serves, and sorts, arranges and groups
// lists of them. Registered under "ActiveObjectFactory:<type>" for each served type. Called
// from the GUI thread and from background jobs; each factory guards its own state.
class IActiveObjectFactory
{
public:
    // Served types, ordered by type; each answers the type's numeric kind code.
    typedef std::map<ActiveObjectType, boost::function<int()>> TypeTable;
    typedef QList<IActiveObjectPtr> ObjectList;

    virtual ~IActiveObjectFactory() = default;

    // Must be complete when the factory registers: its component names are made from it.
    virtual const TypeTable& GetTypes() const = 0;
    // Kind code of a served type; 0 when the type is not served.
    virtual int GetKindCode(const ActiveObjectType& type) const = 0;
    // Whether the table's records are objects this factory makes (CreateFromRecord takes them).
    virtual bool IsTableOwner(const VortData::table_base* table) const = 0;
    // The object of that identity (possibly from the factory's cache); empty when none exists.
    virtual IActiveObjectPtr CreateObject(const ActiveObjectType& type, const std::int32_t& id) = 0;
    // Restores an object from its whole stable string (kind field included); empty when it
    // cannot. The text is outside input.
    virtual IActiveObjectPtr CreateFromStableString(const QString& text) = 0;
    virtual IActiveObjectPtr CreateFromRecord(const DataRecordRef& record) = 0;
    // Objects of a type (AnyType: every served type).
    virtual ObjectList ListObjects(const ActiveObjectType& type) = 0;
    // Objects of a type whose map objects lie in the map rectangle, at most `maxCount` of them.
    virtual ObjectList GetObjectsAt(const SpatialRect& rect, std::int32_t maxCount, const ActiveObjectType& type) = 0;
    // Regroups objects into object groups; with `dropRepeated`, objects whose complex group key
    // occurred earlier are first dropped from the caller's list.
    virtual ObjectList GroupObjects(ObjectList& objects, bool dropRepeated) = 0;
    // Narrows `ids` (objects of `type`) to those within `radius` map units of `point`; false when
    // the factory does not filter the type (the list is then as it was).
    virtual bool FilterByDistance(const ActiveObjectType& type, QList<std::int32_t>& ids, const MapPoint& point,
                                  std::int32_t radius) = 0;
    // Writes a key into each record it can rank.
    virtual void FillSortKeys(ActiveObjectType type, QList<ObjectSortRecord>& records, void* context) = 0;
    // The data table holding the objects of `classId` in the open city; null when the factory
    // knows none. Not owned: it lives as long as the open city's table database.
    virtual VortData::table_base* GetTableOfClass(int classId) = 0;
};

typedef boost::shared_ptr<IActiveObjectFactory> IActiveObjectFactoryPtr;

// The factories registered under "ActiveObjectFactory:<type>", in component lookup order
// (already initialised first, each group in registration order), initialising them on demand;
// with a non-empty `name`, only those also registered under it. Empty when there is none.
std::list<IActiveObjectFactoryPtr> ResolveFactoriesByCategory(int type, const std::string& name);
// The first of ResolveFactoriesByCategory, or empty.
IActiveObjectFactoryPtr ResolveFirstFactoryByCategory(int type, const std::string& name);

// Free functions over the registered factories. They take no lock of their own and log
// nothing; an empty answer means no factory or nothing made.

// The first factory for `type` (filtered by `factoryName` when not empty) makes the object.
IActiveObjectPtr CreateActiveObject(ActiveObjectType type, std::int32_t id,
                                    const std::string& factoryName = std::string());
// The first factory owning the record's table makes the object.
IActiveObjectPtr CreateActiveObjectFromRecord(const DataRecordRef& record);
// Reorders ids by the keys the type's factory assigns (unstable; unranked last).
void SortObjectIdsByFactory(ActiveObjectType type, QList<std::int32_t>& ids, void* context);
// Lets the type's factory narrow ids to those within `radius` of `point` (FilterByDistance);
// false for an empty list, no factory or a factory that does not filter the type.
bool ArrangeObjectIdsWithFactory(ActiveObjectType type, QList<std::int32_t>& ids,
                                 const MapPoint& point, std::int32_t radius);
// Narrows pairs the same way, by their distinct ids in the factory's answer; false only for an
// empty list.
bool ArrangeObjectPairsWithFactory(ActiveObjectType type, QList<ObjectIdPair>& pairs,
                                   const MapPoint& point, std::int32_t radius);
// Lets the factory drop ids but keeps the survivors in their order (duplicates collapse at
// their last position, UnknownId dropped).
bool FilterObjectIdsWithFactory(ActiveObjectType type, QList<std::int32_t>& ids,
                                const MapPoint& point, std::int32_t radius);

} // namespace System
