#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>

namespace Resources {

class IResource;

// The state of a resource. Handed out as a shared pointer to a constant record and replaced
// as a whole when it changes, so a reader's copy never changes under it.
struct ResourceStatus
{
    enum State { Failed = 0, Loading = 1, Ready = 2 };

    ResourceStatus(int state_, const std::wstring& message_, int done_, int total_, std::uint32_t pending_)
        : state(state_), message(message_), done(done_), total(total_), pending(pending_)
    {
    }

    int state;               // Failed, Loading or Ready
    std::wstring message;    // text for the user; empty in every status the system makes
    int done;                // amount finished
    int total;               // amount in all
    std::uint32_t pending;   // amount still outstanding
};

using ResourceStatusPtr = boost::shared_ptr<const ResourceStatus>;

// One status over several resources, in order: loading wins over ready, ready over failed;
// amounts add up over distinct keys (the larger `pending` is kept); the message passes only
// for a single resource. `resources` must hold at least one non-empty element (throws
// std::invalid_argument otherwise).
ResourceStatusPtr AggregateStatus(const std::list<boost::shared_ptr<IResource>>& resources);

} // namespace Resources
