#include "system/objects/ActiveObjectCache.h"

#include <QAtomicInt>

#include <boost/checked_delete.hpp>
#include <boost/smart_ptr/enable_shared_from_raw.hpp>
#include <boost/shared_ptr.hpp>

namespace System {
namespace {

// Release numbers of every cache of the process; only their order within one entry matters.
QAtomicInt g_releaseCounter;

typedef std::list<std::unique_ptr<IActiveObject>> Doomed;

// Owns `object` with `deleter`; objects that derive from boost::enable_shared_from_raw get their
// weak self reference from this pointer.
template <class D>
IActiveObjectPtr Own(IActiveObject* object, D deleter)
{
    IActiveObjectPtr owner(object, deleter);
    if (const auto* self = dynamic_cast<const boost::enable_shared_from_raw*>(object))
        boost::detail::sp_enable_shared_from_this(&owner, object, self);
    return owner;
}

} // namespace

struct ActiveObjectCache::TypeEntry
{
    std::map<std::int32_t, boost::weak_ptr<IActiveObject>> live;
    std::map<std::int32_t, std::unique_ptr<IActiveObject>> kept;
    std::map<std::int32_t, std::int32_t> releaseOrder;    // release number -> key, oldest first
    std::map<std::int32_t, std::int32_t> releaseNumber;   // key -> release number
    std::int32_t limit = DefaultLimit;

    void ForgetRelease(std::int32_t key)
    {
        const auto it = releaseNumber.find(key);
        if (it == releaseNumber.end())
            return;
        releaseOrder.erase(it->second);
        releaseNumber.erase(it);
    }
};

void ActiveObjectCache::CacheDeleter::operator()(IActiveObject* object)
{
    try {
        if (cache_)
            cache_->Release(object);
        else
            delete object;
    } catch (...) {
        // The last holder may be any thread or a destructor: nothing may leave a deleter.
    }
}

ActiveObjectCache::ActiveObjectCache() = default;

ActiveObjectCache::~ActiveObjectCache()
{
    ActiveObjectCache::Purge();
}

std::int32_t ActiveObjectCache::GetKey(const IActiveObject& object) const
{
    return object.GetId();
}

IActiveObjectPtr ActiveObjectCache::Wrap(TypeEntry& entry, std::int32_t key, IActiveObject* object)
{
    IActiveObjectPtr result = Own(object, CacheDeleter(this));
    entry.live[key] = result;
    return result;
}

IActiveObjectPtr ActiveObjectCache::Get(const ActiveObjectType& type, const std::int32_t& key)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto found = entries_.find(type);
    if (found == entries_.end())
        return IActiveObjectPtr();
    TypeEntry& entry = *found->second;

    const auto live = entry.live.find(key);
    if (live != entry.live.end()) {
        if (IActiveObjectPtr object = live->second.lock())
            return object;
    }
    const auto kept = entry.kept.find(key);
    if (kept != entry.kept.end()) {
        IActiveObject* object = kept->second.release();
        entry.kept.erase(kept);
        entry.ForgetRelease(key);
        return Wrap(entry, key, object);
    }
    IActiveObject* made = MakeObject(type, key);
    if (!made)
        return IActiveObjectPtr();
    if (key == IActiveObject::UnknownId)
        return Own(made, boost::checked_deleter<IActiveObject>());
    return Wrap(entry, key, made);
}

IActiveObjectPtr ActiveObjectCache::Adopt(IActiveObject* object)
{
    if (!object)
        return IActiveObjectPtr();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto found = entries_.find(object->GetType());
    if (found == entries_.end())
        return IActiveObjectPtr();
    return Wrap(*found->second, object->GetId(), object);
}

void ActiveObjectCache::Release(IActiveObject* object)
{
    const ActiveObjectType type = object->GetType();
    const std::int32_t key = GetKey(*object);
    Doomed doomed;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        const auto found = entries_.find(type);
        if (found == entries_.end()) {
            // Not ours any more (the entry went with a Refresh): the object has no other owner.
            doomed.emplace_back(object);
        } else {
            TypeEntry& entry = *found->second;
            entry.ForgetRelease(key);
            std::unique_ptr<IActiveObject>& slot = entry.kept[key];
            if (slot && slot.get() != object)
                doomed.push_back(std::move(slot));
            slot.reset(object);
            const std::int32_t number = g_releaseCounter.fetchAndAddOrdered(1) + 1;
            entry.releaseOrder[number] = key;
            entry.releaseNumber[key] = number;
            while (!entry.releaseOrder.empty() &&
                   std::int64_t(entry.releaseOrder.size()) > std::int64_t(entry.limit)) {
                const auto oldest = entry.releaseOrder.begin();
                const auto victim = entry.kept.find(oldest->second);
                if (victim != entry.kept.end()) {
                    doomed.push_back(std::move(victim->second));
                    entry.kept.erase(victim);
                }
                entry.releaseNumber.erase(oldest->second);
                entry.releaseOrder.erase(oldest);
            }
        }
    }
    doomed.clear();
}

void ActiveObjectCache::DropKept(TypeEntry& entry, Doomed& out)
{
    for (auto& kept : entry.kept)
        out.push_back(std::move(kept.second));
    entry.kept.clear();
    entry.releaseOrder.clear();
    entry.releaseNumber.clear();
}

void ActiveObjectCache::Purge()
{
    Doomed doomed;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        for (auto& e : entries_) {
            TypeEntry& entry = *e.second;
            for (auto& live : entry.live) {
                if (IActiveObjectPtr object = live.second.lock()) {
                    if (CacheDeleter* deleter = boost::get_deleter<CacheDeleter>(object))
                        deleter->Detach();
                }
            }
            entry.live.clear();
            DropKept(entry, doomed);
        }
    }
    doomed.clear();
}

bool ActiveObjectCache::Clear()
{
    Doomed doomed;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        for (auto& e : entries_)
            DropKept(*e.second, doomed);
    }
    const bool any = !doomed.empty();
    doomed.clear();
    return any;
}

void ActiveObjectCache::Refresh(const std::set<int>& types)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Purge();
    entries_.clear();
    for (int type : types)
        entries_.emplace(type, std::unique_ptr<TypeEntry>(new TypeEntry));
}

void ActiveObjectCache::Insert(const ActiveObjectType& type, std::int32_t limit)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::unique_ptr<TypeEntry>& entry = entries_[type];
    if (!entry)
        entry.reset(new TypeEntry);
    entry->limit = limit;
}

} // namespace System
