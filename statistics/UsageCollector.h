#pragma once

#include <boost/shared_ptr.hpp>

namespace Statistics {
namespace Private {

// One usage action: its group, the class and object ids it concerns, and where the path to it
// began (a click source, 0 for none).
struct UsageAction
{
    int group = 0;
    int classId = 0;
    int objectId = 0;
    int source = 0;
};

// The usage-statistics collector: counts what the user opens. Any thread.
class ICollector
{
public:
    virtual ~ICollector() = default;
    virtual void AddAction(const UsageAction& action, int count) = 0;

    // The collector, looked up once per process and then kept: a collector registered after
    // the first call is not seen. Empty when there is none, or once the one found is gone.
    static boost::shared_ptr<ICollector> instance();
    // Forgets the look-up, so that the next call looks again (tests that register a collector).
    static void ForgetInstance();
};

} // namespace Private
} // namespace Statistics
