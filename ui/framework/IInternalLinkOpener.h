#pragma once

#include <QString>

#include <boost/shared_ptr.hpp>

namespace System {

// A deferred action; its caller decides when it runs.
class Runnable
{
public:
    virtual ~Runnable() = default;
    // Carries the action out; false when it could not.
    virtual bool Run() = 0;
};

// Turns the application's own links ("tuvomobile:" followed by a command, in texts it shows)
// into actions; links it does not claim go to the web opener. GUI thread only.
class IInternalLinkOpener
{
public:
    virtual ~IInternalLinkOpener() = default;
    // Whether the link has the application's own scheme (case-sensitive).
    virtual bool CanOpen(const QString& uri) = 0;
    // The action of the link's command; null for another scheme, for a command it does not
    // know (logged) and when the command's target is missing.
    virtual boost::shared_ptr<Runnable> GetRunnableForInternalLink(const QString& uri) = 0;
};

} // namespace System
