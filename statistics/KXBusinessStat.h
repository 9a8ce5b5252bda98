#pragma once

#include <QString>

#include <boost/shared_ptr.hpp>

namespace Statistics {
namespace KXBusinessStat {

// Where a business event happens: its kind and the text searched for there. Copyable.
class Context
{
public:
    explicit Context(int kind = 0) : kind(kind) {}
    virtual ~Context() = default;

    int kind;
    QString text;
};

// The context of the main menu (kind 2).
class MainMenuContext : public Context
{
public:
    MainMenuContext() : Context(2) {}
};

// The business-statistics collector's stack of contexts, the last one on top. Found through
// the component registry; GUI thread.
class IBusinessStatCollector
{
public:
    virtual ~IBusinessStatCollector() = default;
    // Empties the text of the top context; nothing with an empty stack.
    virtual void ClearContextText() = 0;
    // The top context; null with an empty stack.
    virtual boost::shared_ptr<Context> CurrentContext() = 0;
    virtual void PushContext(const boost::shared_ptr<Context>& context) = 0;
    // Removes the top context; nothing with an empty stack.
    virtual void PopContext() = 0;
};

} // namespace KXBusinessStat
} // namespace Statistics
