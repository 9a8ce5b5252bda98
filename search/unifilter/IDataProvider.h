#pragma once

#include "search/unifilter/IFilter.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace VortData {
namespace Extra {
class field_xfilters_metadata;
class field_xfilters_slice;
class field_xfilters_slice_factory;
} // namespace Extra
} // namespace VortData

namespace UniFilter {

struct Entity;

// Names under which a data provider registers the loaders that several filters share.
extern const std::string c_coordinates_loader_id; // "CoordinatesLoader"
extern const std::string c_payment_loader_id;     // "PaymentLoader"
extern const std::string c_work_time_loader_id;   // "WorkTimeLoader"

// A point in the integer map coordinates the filters compare.
struct IntPoint
{
    int x = 0;
    int y = 0;
};

// A forward cursor over the values a loader computes for one list of entities. Cursors are made
// together with their shared pointer of the concrete class and owned only through it, hence no
// virtual destructor. Before the first Next, Index is -1; a pointer value points into the cursor
// until the next Next, and null means the entity has no value. One thread at a time.
template <typename T>
class IDataCursor
{
public:
    virtual T Value() = 0;
    // The position of the current entity in the vector given to CreateCursor.
    virtual int Index() const = 0;
    // Moves to the next entity; false when none is left.
    virtual bool Next() = 0;

protected:
    ~IDataCursor() = default;
};

// The base of every loader: the name under which a provider registers it.
class ILoader
{
public:
    virtual ~ILoader() = default;
    virtual std::string GetName() const = 0;
};

// A loader that yields one value of type T for each entity. CreateCursor reads the entity vector
// only during the call; it returns null when the loader cannot serve (the city has closed).
template <typename T>
class IDataLoader : public ILoader
{
public:
    virtual boost::shared_ptr<IDataCursor<T>> CreateCursor(const std::vector<Entity*>& entities) = 0;
};

// Gives the map point of each entity (null when it has none), under "CoordinatesLoader".
class ICoordinatesLoader : public IDataLoader<IntPoint*>
{
};

// Tells for each entity whether it has a special offer current at `moment` (local seconds),
// under "SpecialOffers".
class ISpecialOffersLoader : public ILoader
{
public:
    virtual boost::shared_ptr<IDataCursor<bool>> CreateCursor(const std::vector<Entity*>& entities,
                                                              std::int64_t moment) = 0;
};

// Tells for each entity whether it is linked to any of the wanted ids.
class IFilteredByIdsLoader : public ILoader
{
public:
    virtual boost::shared_ptr<IDataCursor<bool>> CreateCursor(const std::vector<Entity*>& entities,
                                                              const std::vector<Entity>& wanted) = 0;
};

// The rubrics of the city file, under "RubricsLoader": a cursor tells whether an entity belongs
// to any wanted rubric; listings append rubric entities sorted by name and fill the name cache
// that GetRubricName reads. Calls on one loader must not overlap.
class IRubricsLoader : public IFilteredByIdsLoader
{
public:
    virtual void GetAllRubrics(std::vector<Entity>& list) = 0;
    // The rubrics of the organizations and filials among `entities`, each once.
    virtual void GetRubricsOf(std::vector<Entity>& list, const std::vector<Entity*>& entities) = 0;
    // Empty for a rubric no listing has reached.
    virtual std::wstring GetRubricName(const Entity& rubric) = 0;
};

// The payment type numbers of one entity (rows of the payment-type table, from 1), in the
// order the file lists them; empty for an entity that is no filial or has none.
struct PaymentInfo
{
    std::vector<unsigned short> types;
};

// The payment types of the city and of each filial, under "PaymentLoader". Type operations
// answer an empty string for 0 and for numbers past the count.
class IPaymentLoader : public IDataLoader<const PaymentInfo&>
{
public:
    std::string GetName() const override { return c_payment_loader_id; }
    virtual std::wstring GetPaymentTypeCode(unsigned short type) const = 0;
    virtual std::wstring GetPaymentTypeName(unsigned short type) const = 0;
    virtual unsigned int GetPaymentTypeCount() const = 0;
};

// Three facts about each entity's working hours, under "WorkTimeLoader": a bit set that is 0 when
// nothing is known (no filial, no schedule, or no working-time table in the file). A cursor may
// hold a lock for its whole life: a thread releases its cursor before it creates another.
class IWorkTimeLoader : public ILoader
{
public:
    using Bits = unsigned int;
    static constexpr Bits RoundTheClock = 0x01;
    static constexpr Bits WorkingAt = 0x02;   // open at the moment given to CreateCursor
    static constexpr Bits HasSchedule = 0x80; // set whenever another bit is

    std::string GetName() const override { return c_work_time_loader_id; }
    // Null once the city has closed.
    virtual boost::shared_ptr<IDataCursor<unsigned int>> CreateCursor(const std::vector<Entity*>& entities,
                                                                      std::int64_t moment) = 0;
};

// The extra attributes of filials, under "ExtraAttributes": the file's description of them, the
// factory of their slices and, per entity, its slice (null for an entity that is no filial or
// has no attribute text; the empty slice for an empty or unreadable text). The description and
// the factory are read once and shared; empty pointers when the file has none.
class IExtraAttributesLoader : public IDataLoader<const VortData::Extra::field_xfilters_slice*>
{
public:
    virtual boost::shared_ptr<VortData::Extra::field_xfilters_slice_factory> GetSliceFactory() const = 0;
    virtual boost::shared_ptr<VortData::Extra::field_xfilters_metadata> GetMetadata() const = 0;
};

// A geographic point in degrees.
struct GeoPoint
{
    double longitude = 0;
    double latitude = 0;
};

// The geographic point of each entity (null when it has none), under "GeoCoordinatesLoader".
class IGeoCoordinatesLoader : public IDataLoader<const GeoPoint*>
{
};

// Hands filters their loaders by name (matched byte by byte). The provider owns its loaders;
// a returned pointer stays valid while the provider lives. Null when no loader has the name.
class IDataProvider
{
public:
    virtual ~IDataProvider() = default;
    virtual ILoader* GetLoader(const std::string& name) = 0;
    virtual bool HasLoader(const std::string& name) = 0;
};

// The factory behind every provider of one open city: a new provider per filter list, and the
// index it gives a table name ("org", "fil", "ctr_station"), -1 for a table it does not hold.
class IDataProviderFactory
{
public:
    virtual ~IDataProviderFactory() = default;
    virtual boost::shared_ptr<IDataProvider> CreateDataProvider() = 0;
    virtual int GetTableIndex(const std::string& table) = 0;
};

} // namespace UniFilter
