#include "core/datafiles/QueryCacheRegistry.h"

#include "core/datafiles/QueryCache.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <boost/make_shared.hpp>

#include <chrono>

namespace Core {

namespace {

std::int64_t SteadySeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

QueryCacheRegistry::QueryCacheRegistry(Clock clock) : clock_(clock ? std::move(clock) : Clock(SteadySeconds))
{
    timer_.setInterval(kSweepIntervalMs);
    timer_.setSingleShot(false);
}

QueryCacheRegistry::~QueryCacheRegistry() = default;

boost::shared_ptr<QueryCache> QueryCacheRegistry::Get(const FileSource& file)
{
    QThread* thread = QThread::currentThread();
    QMutexLocker lock(&mutex_);
    const auto found = caches_.constFind(thread);
    if (found != caches_.constEnd())
        return found->cache;
    Entry entry;
    entry.created = clock_();
    entry.cache = boost::make_shared<QueryCache>(file ? file() : boost::shared_ptr<VortData::vort_data_file>());
    caches_.insert(thread, entry);
    if (!timer_.isActive())
        QMetaObject::invokeMethod(&timer_, "start", Qt::AutoConnection);
    return entry.cache;
}

void QueryCacheRegistry::Sweep()
{
    const std::int64_t now = clock_();
    QMutexLocker lock(&mutex_);
    for (auto it = caches_.begin(); it != caches_.end();) {
        if (it->cache.use_count() == 1 && now - it->created > kMaxIdleAgeSeconds)
            it = caches_.erase(it);
        else
            ++it;
    }
    if (caches_.isEmpty())
        timer_.stop();
}

void QueryCacheRegistry::Clear()
{
    QMap<QThread*, Entry> dropped;
    {
        QMutexLocker lock(&mutex_);
        dropped.swap(caches_);
    }
}

int QueryCacheRegistry::Size() const
{
    QMutexLocker lock(&mutex_);
    return caches_.size();
}

} // namespace Core
