#pragma once

#include "core/datafiles/QueryCache.h"
#include "data/tables/base/srv_alias_table_impl.h"
#include "system/objects/Lazy.h"

#include <QAtomicInt>
#include <QRecursiveMutex>
#include <QStringList>

namespace Core {
namespace Private {

// Tag of the lazily loaded alias list of a data active object.
struct AliasLazyData
{
};

// The owner of an alias list: a data active object whose table has a table of alternative names.
class AliasLazyBase
{
public:
    virtual ~AliasLazyBase() = default;
    // The object's identifier in its own table, to which its alias rows refer.
    virtual int GetAliasKey() const = 0;
    // The object's aliases, loaded from the open city on the first call and kept from then on.
    // Any thread.
    virtual QStringList GetAliases() = 0;
    // The calling thread's query over the object's alias table, owned by that thread's query
    // cache; null when no city is open or the city lacks the table.
    virtual VortData::srv_alias_table_impl::i_query* GetAliasQuery() = 0;
};

} // namespace Private
} // namespace Core

namespace System {

// The alias list of one object. `EnsureLoaded` runs the load step once, whatever it finds, under
// the mutex shared by all alias lists; an atomic flag publishes the filled list to every thread.
template <>
class Lazy<Core::Private::AliasLazyData>
{
public:
    explicit Lazy(Core::Private::AliasLazyBase* owner) : owner(owner) {}
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    void EnsureLoaded();
    // Appends every alias of the owner's key from its alias query, in the query's order; nothing
    // without an owner, a key above 0, a query or an alias row. Exceptions of the data layer pass
    // through (the list then counts as loaded with what it holds).
    void Load();

    QAtomicInt loaded{0};
    Core::Private::AliasLazyBase* const owner;
    QStringList aliases; // written by Load only, before `loaded` is raised

    static QRecursiveMutex tMutex; // guards the load step of every alias list
};

} // namespace System

namespace Core {

// The base of the data active objects whose table `AliasTable` lists their aliases.
template <class AliasTable>
class VortDataActiveObjectWithAliases : public Private::AliasLazyBase
{
public:
    VortDataActiveObjectWithAliases() : aliases_(this) {}

    QStringList GetAliases() override
    {
        aliases_.EnsureLoaded();
        return aliases_.aliases;
    }

    VortData::srv_alias_table_impl::i_query* GetAliasQuery() override
    {
        const boost::shared_ptr<QueryCache> cache = GetQueryCache();
        if (!cache)
            return nullptr;
        using Query = VortData::srv_alias_table_impl::i_query;
        // The cache made the query for this thread alone; reading it moves its cursor.
        return const_cast<Query*>(cache->GetQuery<Query, AliasTable>(&AliasTable::get_query));
    }

private:
    System::Lazy<Private::AliasLazyData> aliases_;
};

} // namespace Core
