#pragma once

#include <QString>

#include <boost/shared_ptr.hpp>

namespace System {

// A deferred action.
class Runnable
{
public:
    virtual ~Runnable() = default;
    virtual void Run() = 0;
};

// Turns the application's own links (in texts it shows) into actions. GUI thread only.
class IInternalLinkOpener
{
public:
    virtual ~IInternalLinkOpener() = default;
    virtual bool IsInternalLink(const QString& link) = 0;
    // The action of the link's command; null (and logged) for a command it does not know.
    virtual boost::shared_ptr<Runnable> GetRunnableForInternalLink(const QString& link) = 0;
};

} // namespace System
