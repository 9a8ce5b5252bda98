#include "cartography/widget/NaviEventProcessor.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace Cartography {

namespace {
// Shared by every list of every processor for the whole run.
std::atomic<int> subscriptionCounter{0};
} // namespace

NaviEventProcessor::~NaviEventProcessor() = default;

void NaviEventProcessor::on_motion_started(const boost::shared_ptr<Carto::IController>&) { Fire(started_); }
void NaviEventProcessor::on_motion_paused() { Fire(changed_); }
void NaviEventProcessor::on_motion_stopped() { Fire(stopped_); }
void NaviEventProcessor::on_motion_step(std::uint32_t) { Fire(step_); }

int NaviEventProcessor::SubscribeStarted(const boost::function<void()>& c, int p) { return Subscribe(started_, c, p); }
int NaviEventProcessor::SubscribeChanged(const boost::function<void()>& c, int p) { return Subscribe(changed_, c, p); }
int NaviEventProcessor::SubscribeStopped(const boost::function<void()>& c, int p) { return Subscribe(stopped_, c, p); }
int NaviEventProcessor::SubscribeStep(const boost::function<void()>& c, int p) { return Subscribe(step_, c, p); }
void NaviEventProcessor::UnsubscribeStarted(int id) { Unsubscribe(started_, id); }
void NaviEventProcessor::UnsubscribeChanged(int id) { Unsubscribe(changed_, id); }
void NaviEventProcessor::UnsubscribeStopped(int id) { Unsubscribe(stopped_, id); }
void NaviEventProcessor::UnsubscribeStep(int id) { Unsubscribe(step_, id); }

int NaviEventProcessor::Subscribe(List& list, const boost::function<void()>& callback, int persistent)
{
    const int id = ++subscriptionCounter;
    list.push_back({callback, persistent, id});
    return id;
}

void NaviEventProcessor::Unsubscribe(List& list, int id)
{
    auto it = std::find_if(list.begin(), list.end(), [id](const NaviSubscription& s) { return s.id == id; });
    if (it != list.end())
        list.erase(it);
}

void NaviEventProcessor::Fire(List& list)
{
    // Walks a copy: a callback that changes this list leaves the walk intact, and a callback
    // added during it runs from the next firing on.
    const List fired = list;
    std::vector<int> spent;
    for (const NaviSubscription& subscription : fired) {
        if (subscription.callback)
            subscription.callback();
        if (subscription.persistent == 0)
            spent.push_back(subscription.id);
    }
    for (int id : spent)
        Unsubscribe(list, id);
}

} // namespace Cartography
