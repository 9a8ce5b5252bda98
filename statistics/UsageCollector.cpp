#include "statistics/UsageCollector.h"

#include "system/registry/Resolve.h"

#include <boost/weak_ptr.hpp>

#include <mutex>

namespace Statistics {
namespace Private {

namespace {

struct Holder
{
    std::mutex mutex;
    bool initialized = false;   // looked up, found or not
    // Not owned: the registry decides the collector's life, so a collector released there
    // answers as none instead of being reached after its end.
    boost::weak_ptr<ICollector> collector;
};

Holder& TheHolder()
{
    static Holder holder;
    return holder;
}

} // namespace

boost::shared_ptr<ICollector> ICollector::instance()
{
    Holder& holder = TheHolder();
    std::lock_guard<std::mutex> lock(holder.mutex);
    if (!holder.initialized) {
        holder.collector = Resolve<ICollector>();
        holder.initialized = true;
    }
    return holder.collector.lock();
}

void ICollector::ForgetInstance()
{
    Holder& holder = TheHolder();
    std::lock_guard<std::mutex> lock(holder.mutex);
    holder.initialized = false;
    holder.collector.reset();
}

} // namespace Private
} // namespace Statistics
