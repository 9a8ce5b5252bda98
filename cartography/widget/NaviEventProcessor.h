#pragma once

#include "carto/view/NavigatorHooks.h"

#include <boost/function.hpp>

#include <list>

namespace Cartography {

// One callback of a navigator event list: one-shot (persistent 0) or kept until unsubscribed.
struct NaviSubscription
{
    boost::function<void()> callback;
    int persistent = 0;
    int id = 0;
};

// The map widget's receiver of the navigator's motion events: each event fires its own list of
// plain callbacks, in subscription order; one-shot callbacks are removed after the whole list
// ran. Ids come from one counter shared by every list of every instance, never reset. A callback
// may subscribe or unsubscribe on any list, the one being fired too. Map view thread only.
class NaviEventProcessor : public Carto::INavigatorEventProcessor
{
public:
    ~NaviEventProcessor() override;

    // Motion started, paused, stopped (also by a new position) and each animation step.
    void on_motion_started(const boost::shared_ptr<Carto::IController>&) override;
    void on_motion_paused() override;
    void on_motion_stopped() override;
    void on_motion_step(std::uint32_t) override;

    int SubscribeStarted(const boost::function<void()>& callback, int persistent);
    int SubscribeChanged(const boost::function<void()>& callback, int persistent);
    int SubscribeStopped(const boost::function<void()>& callback, int persistent);
    int SubscribeStep(const boost::function<void()>& callback, int persistent);
    // An unknown id changes nothing.
    void UnsubscribeStarted(int id);
    void UnsubscribeChanged(int id);
    void UnsubscribeStopped(int id);
    void UnsubscribeStep(int id);

private:
    using List = std::list<NaviSubscription>;
    static int Subscribe(List& list, const boost::function<void()>& callback, int persistent);
    static void Unsubscribe(List& list, int id);
    static void Fire(List& list);

    List stopped_;
    List started_;
    List changed_;
    List step_;
};

} // namespace Cartography
