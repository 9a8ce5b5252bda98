#pragma once

#include "system/strings/UIString.h"

#include <boost/shared_ptr.hpp>

class QObject;

namespace Location {

// A follow-up job that needs a good position, run once the determine-location dialog has one.
// An asynchronous action reports its end by calling `member` on `receiver` with an int result;
// the dialog shows its progress text meanwhile.
class LocationDependentAction
{
public:
    virtual ~LocationDependentAction() = default;
    virtual void Run(QObject* receiver, const char* member) = 0;
    virtual void Cancel() = 0;
    virtual System::UIString GetProgressText() = 0;

    bool asynchronous = false;
};

using LocationDependentActionPtr = boost::shared_ptr<LocationDependentAction>;

// Gets a position good to `accuracyMeters` before a search near the user or a route from the
// user: answers at once when the location service has one, otherwise waits in a modal dialog
// for at most `timeoutSeconds`. The one answer is the component's Qt signal
// SignalClosed(bool success, int id). GUI thread.
class IDetermineLocDlg
{
public:
    virtual void Start(const System::UIString& caption, int accuracyMeters, int timeoutSeconds,
                       const LocationDependentActionPtr& action) = 0;
    // A dialog of this component is open (Start then does nothing).
    virtual bool IsActive() = 0;

protected:
    ~IDetermineLocDlg() = default;
};

} // namespace Location
