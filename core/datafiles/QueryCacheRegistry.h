#pragma once

#include <QMap>
#include <QMutex>
#include <QTimer>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>

class QThread;

namespace VortData {
class vort_data_file;
}

namespace Core {

class QueryCache;

// The per-thread query caches of the data-file component: one cache per thread, made on
// request, dropped by the sweep once nobody else holds it and it is more than 10 seconds old,
// all dropped by Clear. Ages come from a monotonic clock. Get, Sweep, Clear and Size may be
// called from any thread (guarded by the recursive cache mutex); the timer lives in the
// constructing thread and is started and stopped only there. The owner connects the timer's
// timeout to a slot that calls Sweep.
class QueryCacheRegistry
{
public:
    // Whole seconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;
    using FileSource = std::function<boost::shared_ptr<VortData::vort_data_file>()>;

    static constexpr int kSweepIntervalMs = 3000;
    static constexpr std::int64_t kMaxIdleAgeSeconds = 10;

    // An empty clock uses the steady clock.
    explicit QueryCacheRegistry(Clock clock = Clock());
    ~QueryCacheRegistry();
    QueryCacheRegistry(const QueryCacheRegistry&) = delete;
    QueryCacheRegistry& operator=(const QueryCacheRegistry&) = delete;

    // The calling thread's cache; a new one over `file()` (asked only then) when it has none,
    // and the timer started.
    boost::shared_ptr<QueryCache> Get(const FileSource& file);
    // Drops every cache that only the registry holds and that is older than 10 seconds;
    // stops the timer when none is left. Call on the timer's thread.
    void Sweep();
    // Drops every cache; callers that hold one keep it.
    void Clear();
    int Size() const;
    QTimer& Timer() { return timer_; }

private:
    struct Entry
    {
        std::int64_t created = 0;
        boost::shared_ptr<QueryCache> cache;
    };

    Clock clock_;
    QTimer timer_;
    mutable QMutex mutex_{QMutex::Recursive};  // guards caches_
    QMap<QThread*, Entry> caches_;
};

} // namespace Core
