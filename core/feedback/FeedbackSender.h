#pragma once

#include "core/feedback/IFeedbackSender.h"
#include "system/registry/QZComponentBase.h"

namespace Core {

class Feedback;

// The error-report sender component ("FeedbackSender"): makes one report object per call and
// opens its address through the first web opener; a report left without an address (a null
// route or platform) opens nothing. Holds nothing. GUI thread.
class FeedbackSender : public System::QZComponentBase, public IFeedbackSender
{
    Q_OBJECT
    Q_INTERFACES(Core::IFeedbackSender)

public:
    FeedbackSender();

    void Initialize() override;
    void Register() override;

    System::UIString GetCaption() override;
    void ReportFilialDataError(const boost::shared_ptr<System::IActiveObject>& filial) override;
    void ReportMapDataError(const boost::shared_ptr<System::IActiveObject>& object) override;
    void ReportBadPublicTransportRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                       const boost::shared_ptr<System::IActiveObject>& finish) override;
    void ReportBadCarRoute(const boost::shared_ptr<System::IActiveObject>& start,
                           const boost::shared_ptr<System::IActiveObject>& finish) override;
    void ReportPublicTransportItemError(const boost::shared_ptr<PublicTransport::IPublicTransportRoute>& route) override;
    void ReportNewPublicTransportItemForStation(const boost::shared_ptr<System::IActiveObject>& station) override;
    void ReportNewPublicTransportItemForPlatform(
        const boost::shared_ptr<PublicTransport::IPublicTransportStoppingPlatform>& platform) override;
    void ReportUnexpectedSearchResult(const QString& text) override;
    void ReportGeneralError() override;

private:
    static void Open(const boost::shared_ptr<Feedback>& report);
};

} // namespace Core
