#pragma once

#include "system/registry/ComponentRegistry.h"

#include <QMutex>
#include <QMutexLocker>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace System {
namespace ComponentPrivate {

// Type-erased list lookup behind ResolveList<I>; see there.
std::list<boost::shared_ptr<QZComponentBase>> ResolveComponents(const std::type_index& iface,
                                                                const std::string& name, int maxCount,
                                                                int componentId, bool* exists);

// The per-interface cache of Resolve<I>. Readers take no lock: they load the current node and
// promote its weak pointer. A node is never changed or freed once published (replaced nodes are
// kept, one per change of the cached component), so a reader never races a writer. Writers take `mutex_`, a leaf
// lock: nothing else is locked while it is held.
template <class I>
class ResolveCache
{
public:
    boost::shared_ptr<I> Get() const
    {
        const Node* node = current_.load(std::memory_order_acquire);
        return node ? node->component.lock() : boost::shared_ptr<I>();
    }

    void Store(const boost::shared_ptr<I>& component)
    {
        QMutexLocker lock(&mutex_);
        const Node* node = current_.load(std::memory_order_relaxed);
        if (node && !node->component.expired() && node->component.lock() == component)
            return;
        if (!component) {
            current_.store(nullptr, std::memory_order_release);
            return;
        }
        retired_.push_back(std::make_unique<Node>(component));
        current_.store(retired_.back().get(), std::memory_order_release);
    }

private:
    struct Node
    {
        explicit Node(const boost::shared_ptr<I>& c) : component(c) {}
        const boost::weak_ptr<I> component;
    };
    std::atomic<const Node*> current_{nullptr};
    QMutex mutex_;                               // guards retired_ and writes of current_
    std::vector<std::unique_ptr<Node>> retired_;  // every node ever published
};

} // namespace ComponentPrivate
} // namespace System

// Every registered component that implements `I`, optionally only those registered under `name`
// (empty: any) or with `componentId` (0: any), at most `maxCount` of them (0: no limit).
// Components that were already initialised come first, in registration order, then the others,
// each initialised now (once per process). A component whose `Initialize` throws a standard
// exception is logged ("Unhandled exception: %1", level 0, category "ResolveList") and left out
// of this and every later result, as is a component whose initialisation is already running on
// this thread ("Cyclic component initialization"); other exceptions pass to the caller.
// With `exists` given, only tells through it whether a match exists (initialises nothing) and
// answers an empty list. Any thread; never call it while holding a registry mutex.
template <class I>
std::list<boost::shared_ptr<I>> ResolveList(const std::string& name = std::string(), int maxCount = 0,
                                            int componentId = 0, bool* exists = nullptr)
{
    std::list<boost::shared_ptr<I>> result;
    for (const auto& component :
         System::ComponentPrivate::ResolveComponents(typeid(I), name, maxCount, componentId, exists)) {
        if (boost::shared_ptr<I> cast = boost::dynamic_pointer_cast<I>(component))
            result.push_back(cast);
    }
    return result;
}

// The one component for `I`: the lowest-id implementer, preferring one already initialised.
// Remembered per interface while the component lives; the cached path takes no lock.
// Empty when no component implements `I` (and then every call looks up again).
template <class I>
boost::shared_ptr<I> Resolve()
{
    static System::ComponentPrivate::ResolveCache<I>& cache = *new System::ComponentPrivate::ResolveCache<I>;
    if (boost::shared_ptr<I> cached = cache.Get())
        return cached;
    std::list<boost::shared_ptr<I>> found = ResolveList<I>(std::string(), 1);
    boost::shared_ptr<I> component = found.empty() ? boost::shared_ptr<I>() : found.front();
    cache.Store(component);
    return component;
}

namespace System {

// The first component for `I` registered under `name`, initialised on demand; empty when none.
template <class I>
boost::shared_ptr<I> ResolveByName(const std::string& name)
{
    std::list<boost::shared_ptr<I>> found = ResolveList<I>(name, 1);
    return found.empty() ? boost::shared_ptr<I>() : found.front();
}

// The component for `I` with id `componentId`, initialised on demand; empty when none.
template <class I>
boost::shared_ptr<I> ResolveById(int componentId)
{
    std::list<boost::shared_ptr<I>> found = ResolveList<I>(std::string(), 1, componentId);
    return found.empty() ? boost::shared_ptr<I>() : found.front();
}

} // namespace System
