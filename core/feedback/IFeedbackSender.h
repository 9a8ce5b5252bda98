#pragma once

#include "system/strings/UIString.h"

#include <QObject>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace System {
class IActiveObject;
}

namespace PublicTransport {
class IPublicTransportRoute;
class IPublicTransportStoppingPlatform;
}

namespace Core {

// Opens a user's error report, as the maker's web form with the report's details, in the
// platform browser. Sends nothing itself; without a web opener a report is dropped. GUI thread.
class IFeedbackSender
{
public:
    virtual ~IFeedbackSender() = default;
    // "Report error" (context "FeedbackSender"): the caption of the report action.
    virtual System::UIString GetCaption() = 0;
    virtual void ReportFilialDataError(const boost::shared_ptr<System::IActiveObject>& filial) = 0;
    virtual void ReportMapDataError(const boost::shared_ptr<System::IActiveObject>& object) = 0;
    virtual void ReportBadPublicTransportRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                               const boost::shared_ptr<System::IActiveObject>& finish) = 0;
    virtual void ReportBadCarRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                   const boost::shared_ptr<System::IActiveObject>& finish) = 0;
    // A null route or platform has nothing to report: nothing is opened.
    virtual void ReportPublicTransportItemError(
        const boost::shared_ptr<PublicTransport::IPublicTransportRoute>& route) = 0;
    virtual void ReportNewPublicTransportItemForStation(const boost::shared_ptr<System::IActiveObject>& station) = 0;
    virtual void ReportNewPublicTransportItemForPlatform(
        const boost::shared_ptr<PublicTransport::IPublicTransportStoppingPlatform>& platform) = 0;
    virtual void ReportUnexpectedSearchResult(const QString& text) = 0;
    // The report of an empty search text.
    virtual void ReportGeneralError() = 0;
};

} // namespace Core

Q_DECLARE_INTERFACE(Core::IFeedbackSender, "IFeedbackSender")
