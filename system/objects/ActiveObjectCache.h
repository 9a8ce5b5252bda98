#pragma once

#include "system/objects/IActiveObject.h"

#include <mutex>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>

#include <boost/smart_ptr/enable_shared_from_raw.hpp>
#include <boost/weak_ptr.hpp>

namespace System {

// The cache active-object factories derive from. While anybody holds an object, Get hands out
// that same instance; when the last holder lets go the object is kept (up to a per-type limit,
// most recently released first) and revived by the next Get. Only types with an entry (Refresh,
// Insert) are cached. Objects deriving from boost::enable_shared_from_raw get their self
// reference (boost::shared_from_raw) from the pointers handed out. Thread-safe: every operation
// runs under `mutex_` (recursive, so owners' Purge overrides may call back in); objects are
// deleted only after it is released.
class ActiveObjectCache
{
public:
    // Deleter of every pointer the cache hands out: returns the object to the cache, or deletes
    // it once the cache has let go. Never throws.
    class CacheDeleter
    {
    public:
        explicit CacheDeleter(ActiveObjectCache* cache) : cache_(cache) {}
        void operator()(IActiveObject* object);
        void Detach() { cache_ = nullptr; }

    private:
        ActiveObjectCache* cache_;
    };

    enum { DefaultLimit = 200 };

    ActiveObjectCache();
    // Purges (through the cache's own Purge) so no deleter reaches a destroyed cache.
    virtual ~ActiveObjectCache();
    ActiveObjectCache(const ActiveObjectCache&) = delete;
    ActiveObjectCache& operator=(const ActiveObjectCache&) = delete;

    // Makes the object of that identity (the caller owns it), or null.
    virtual IActiveObject* MakeObject(const ActiveObjectType& type, const std::int32_t& key) = 0;
    // Detaches live objects (their last holder deletes them) and deletes kept ones. Entries and
    // limits stay. Owners override it to drop their own data and call this.
    virtual void Purge();
    // Deletes the kept objects; live ones stay. Whether any was deleted.
    virtual bool Clear();
    // Key an object is filed under: its id.
    virtual std::int32_t GetKey(const IActiveObject& object) const;

    // Live object, revived kept object, new object from MakeObject, or empty (no entry, nothing
    // made). Objects with key UnknownId are never cached.
    IActiveObjectPtr Get(const ActiveObjectType& type, const std::int32_t& key);
    // Takes ownership of an object made elsewhere and files it under its id; empty when its type
    // has no entry (the object then stays the caller's).
    IActiveObjectPtr Adopt(IActiveObject* object);
    // Called by CacheDeleter when the last holder lets go.
    void Release(IActiveObject* object);
    // Purges and replaces all entries by fresh ones (limit 200), one per type.
    void Refresh(const std::set<int>& types);
    // Creates the type's entry when missing and sets its limit (0 or less keeps nothing).
    void Insert(const ActiveObjectType& type, std::int32_t limit);

private:
    struct TypeEntry;
    typedef std::map<ActiveObjectType, std::unique_ptr<TypeEntry>> EntryMap;

    IActiveObjectPtr Wrap(TypeEntry& entry, std::int32_t key, IActiveObject* object);
    static void DropKept(TypeEntry& entry, std::list<std::unique_ptr<IActiveObject>>& out);

    mutable std::recursive_mutex mutex_;
    EntryMap entries_;   // guarded by mutex_
};

} // namespace System
