#pragma once

#include <boost/shared_ptr.hpp>

namespace Statistics {
namespace KXBusinessStat {

class Context;

// The business-statistics collector: a stack of contexts that follows the screens on display,
// the newest on top. Screens push their context when a forward switch shows them and pop it
// when a step back leaves them. GUI thread.
class IBusinessStatCollector
{
public:
    virtual ~IBusinessStatCollector() = default;
    // Empties the hash text of the top context; nothing on an empty stack.
    virtual void ClearContextHash() = 0;
    // The top context; empty on an empty stack.
    virtual boost::shared_ptr<Context> CurrentContext() = 0;
    virtual void PushContext(const boost::shared_ptr<Context>& context) = 0;
    // Removes the top context; nothing on an empty stack.
    virtual void PopContext() = 0;
};

} // namespace KXBusinessStat
} // namespace Statistics
