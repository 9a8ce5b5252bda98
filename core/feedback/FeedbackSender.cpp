#include "core/feedback/FeedbackSender.h"

#include "core/feedback/Feedback.h"
#include "system/registry/ComponentRegistry.h"
#include "system/services/IWebOpener.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

namespace Core {

FeedbackSender::FeedbackSender() : System::QZComponentBase("FeedbackSender")
{
}

void FeedbackSender::Initialize()
{
}

void FeedbackSender::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IFeedbackSender>(this);
}

System::UIString FeedbackSender::GetCaption()
{
    return System::UIString("FeedbackSender", "Report error");
}

void FeedbackSender::Open(const boost::shared_ptr<Feedback>& report)
{
    const auto openers = ResolveList<System::IWebOpener>();
    if (openers.empty() || !report || report->GetUrl().isEmpty())
        return;
    openers.front()->OpenUrl(report->GetUrl());
}

void FeedbackSender::ReportFilialDataError(const boost::shared_ptr<System::IActiveObject>& filial)
{
    Open(boost::make_shared<FeedbackFilialDataError>(filial));
}

void FeedbackSender::ReportMapDataError(const boost::shared_ptr<System::IActiveObject>& object)
{
    Open(boost::make_shared<FeedbackMapDataError>(object));
}

void FeedbackSender::ReportBadPublicTransportRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                                   const boost::shared_ptr<System::IActiveObject>& finish)
{
    Open(boost::make_shared<FeedbackBadPublicTransportRoute>(start, finish));
}

void FeedbackSender::ReportBadCarRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                       const boost::shared_ptr<System::IActiveObject>& finish)
{
    Open(boost::make_shared<FeedbackBadCarRoute>(start, finish));
}

void FeedbackSender::ReportPublicTransportItemError(const boost::shared_ptr<PublicTransport::IPublicTransportRoute>& route)
{
    Open(boost::make_shared<FeedbackPublicTransportItemError>(route));
}

void FeedbackSender::ReportNewPublicTransportItemForStation(const boost::shared_ptr<System::IActiveObject>& station)
{
    Open(boost::make_shared<FeedbackNewPublicTransportItemForStation>(station));
}

void FeedbackSender::ReportNewPublicTransportItemForPlatform(
    const boost::shared_ptr<PublicTransport::IPublicTransportStoppingPlatform>& platform)
{
    Open(boost::make_shared<FeedbackNewPublicTransportItemForPlatform>(platform));
}

void FeedbackSender::ReportUnexpectedSearchResult(const QString& text)
{
    Open(boost::make_shared<FeedbackUnexpectedSearchResult>(text));
}

void FeedbackSender::ReportGeneralError()
{
    ReportUnexpectedSearchResult(QString());
}

} // namespace Core
