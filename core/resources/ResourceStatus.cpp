#include "core/resources/ResourceStatus.h"

#include "core/resources/IResource.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Resources {

ResourceStatusPtr AggregateStatus(const std::list<boost::shared_ptr<IResource>>& resources)
{
    if (resources.empty() || !resources.front())
        throw std::invalid_argument("AggregateStatus needs at least one resource");
    auto it = resources.begin();
    const ResourceStatusPtr first = (*it)->GetStatus();
    int state = first->state;
    int done = first->done;
    int total = first->total;
    std::uint32_t pending = first->pending;
    const std::wstring message = resources.size() == 1 ? first->message : std::wstring();
    std::set<std::string> keys{(*it)->GetKey()};

    for (++it; it != resources.end(); ++it) {
        if (!*it)
            throw std::invalid_argument("AggregateStatus got an empty resource");
        const ResourceStatusPtr status = (*it)->GetStatus();
        if (status->state == ResourceStatus::Loading)
            state = ResourceStatus::Loading;
        else if (status->state == ResourceStatus::Ready && state == ResourceStatus::Failed)
            state = ResourceStatus::Ready;
        if (keys.insert((*it)->GetKey()).second) {
            done += status->done;
            total += status->total;
            pending = std::max(pending, status->pending);
        }
    }
    return boost::make_shared<const ResourceStatus>(state, message, done, total, pending);
}

} // namespace Resources
