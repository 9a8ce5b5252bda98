#include "directory/navigation/DirectoryNavigation.h"

#include <QCoreApplication>

#include "core/datafiles/SortedLookups.h"
#include "directory/navigation/RubricsObjectsGroup.h"
#include "core/datafiles/VortDataActiveObject.h"
#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/Metarubric.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"
#include "directory/objects/ServiceOrganizations.h"
#include "core/common/ICartoObjectAddress.h"
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/ICartoData.h"
#include "core/common/ICoordinateTransformation.h"
#include "core/common/IGeocoder.h"
#include "location/position/ILocationService.h"
#include "location/position/Magic.h"
#include "search/screens/LastSearchSession.h"
#include "statistics/KXBusinessStat.h"
#include "statistics/UsageCollector.h"
#include "statistics/YellowClickGlobalData.h"
#include "ui/framework/IExternalFilter.h"
#include "ui/framework/ISearchEditBox.h"
#include "system/logging/Logger.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

namespace Directory {

const std::string propname_filial_id = "filial_id";
const std::string propname_filial_position = "filial_position";

namespace {

// The first screen implementing I, as a screen frame; empty when there is none.
template <class I>
System::IScreenFramePtr ScreenOf()
{
    const std::list<boost::shared_ptr<I>> found = ResolveList<I>(std::string(), 1);
    return found.empty() ? System::IScreenFramePtr() : boost::dynamic_pointer_cast<System::IScreenFrame>(found.front());
}

template <class I>
boost::shared_ptr<I> FirstOf()
{
    const std::list<boost::shared_ptr<I>> found = ResolveList<I>(std::string(), 1);
    return found.empty() ? boost::shared_ptr<I>() : found.front();
}

System::IScreenFramePtr CurrentFrame()
{
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    return screens ? screens->GetCurrentFrame() : System::IScreenFramePtr();
}

// Switches to `frame` with a context holding `parameters`; false without the frame or the
// screen manager.
bool ShowWithParameters(const System::IScreenFramePtr& frame, const DirectoryNavigation::Parameters& parameters,
                        const QVariant& parameter)
{
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (!frame || !screens)
        return false;
    const System::IFrameContextPtr context = System::MakeFrameContext();
    context->parameters = parameters;
    screens->ShowScreenFrame(frame, context, 1, parameter);
    return true;
}

} // namespace

bool DirectoryNavigation::ShowAdvertiserFilialFrame(const Parameters& parameters, const QVariant& parameter)
{
    return ShowWithParameters(ScreenOf<IAdvertiserFilialFrame>(), parameters, parameter);
}

bool DirectoryNavigation::ShowOrganizationFilialFrame(const Parameters& parameters, const QVariant& parameter)
{
    return ShowWithParameters(ScreenOf<IOrganizationFilialFrame>(), parameters, parameter);
}

void DirectoryNavigation::OpenFilial(int filialId)
{
    Parameters parameters;
    parameters[propname_filial_id] = filialId;
    const System::IScreenFramePtr current = CurrentFrame();
    const auto* list = dynamic_cast<const IFrameAsListWithFilials*>(current.get());
    parameters[propname_filial_position] = list != nullptr ? list->GetFilialPosition(filialId) : 0;

    if (Core::IsAdvertiserFil(filialId)) {
        const System::IScreenFramePtr card = ScreenOf<IAdvertiserFilialFrame>();
        if (card && card != current) {
            ShowAdvertiserFilialFrame(parameters, QVariant());
            return;
        }
        QZ_LOG(2, "ShowFilialFrame",
               QStringLiteral("Undesirable behavior. Simple filial card will be shown instead of advertiser card"));
        ShowOrganizationFilialFrame(parameters, QVariant());
        return;
    }
    const System::IScreenFramePtr card = ScreenOf<IOrganizationFilialFrame>();
    if (card && card != current)
        ShowOrganizationFilialFrame(parameters, QVariant());
    else
        ShowAdvertiserFilialFrame(parameters, QVariant());
}

void DirectoryNavigation::ShowFilialGroup(const boost::shared_ptr<FilialObjectsGroup>& group)
{
    if (const boost::shared_ptr<IFilialListFrame> list = FirstOf<IFilialListFrame>())
        list->ShowGroup(group);
}

// The search text of the title bar's search box; empty without one.
static QString SearchText()
{
    const boost::shared_ptr<Search::ISearchEditBox> box = Resolve<Search::ISearchEditBox>();
    return box ? box->GetText() : QString();
}

static void AddBusinessEvent(const Statistics::KXBusinessStat::SearchEvent& event)
{
    using Statistics::KXBusinessStat::IBusinessStatCollector;
    if (const boost::shared_ptr<IBusinessStatCollector> collector = Resolve<IBusinessStatCollector>())
        collector->AddEvent(event);
}

// A result group opened on a screen that only a search opens counts as a search of `code`.
static void RecordGroupSearch(int code)
{
    if (DirectoryNavigation::IsCurrentFrameSearchOnly())
        AddBusinessEvent(Statistics::KXBusinessStat::SearchEvent(code, SearchText(), DirectoryNavigation::LocationNow()));
}

void DirectoryNavigation::OpenOrganizationsGroup(const OrganizationObjectsGroup& group)
{
    RecordGroupSearch(1);
    IOrganizationListFrame::ContentData content;
    for (const System::IActiveObjectPtr& member : group.GetObjects())
        content.objects.append(System::ASyncId(member->GetTargetType(), member->GetTargetId()));
    content.itemFlags = 24;
    content.externalFilter = GetCurrentExternalFilter();
    if (const boost::optional<Cartography::IReferencePoint::Data> point = GetLastSearchReferencePoint())
        content.filters->SetReferencePoint(*point);
    ShowOrganizationList(content);
}

void DirectoryNavigation::RecordRubricChoice(int classId, int objectId, std::int64_t rubricUid, const QString& tag)
{
    if (const boost::shared_ptr<Statistics::Private::ICollector> usage = Statistics::Private::ICollector::instance()) {
        const int source = GetCurrentClickSource();
        usage->AddAction({2, classId, objectId, source == Statistics::YellowClickGlobalData::SearchSource ? source : 0}, 1);
    }
    const qzLocation::Data::Location location = LocationNow();
    using Statistics::KXBusinessStat::SearchEvent;
    if (IsCurrentFrameSearchOnly()) {
        const QString text = SearchText();
        AddBusinessEvent(tag.isEmpty() ? SearchEvent(text, rubricUid, location) : SearchEvent(text, rubricUid, tag, location));
    } else {
        AddBusinessEvent(tag.isEmpty() ? SearchEvent(rubricUid, location) : SearchEvent(rubricUid, tag, location));
    }
}

void DirectoryNavigation::OpenRubricsGroup(const RubricsObjectsGroup& group)
{
    RecordGroupSearch(2);
    auto data = boost::make_shared<IRubrics3ListFrame::InternalData>();
    data->objects = group.GetObjects();
    data->caption = group.GetCaption();
    data->subtitle = group.GetGroupCaption();
    data->clickSource = GetCurrentClickSource();
    const System::IScreenFramePtr frame = ScreenOf<IRubrics3ListFrame>();
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (frame && screens) {
        const System::IFrameContextPtr context = System::MakeFrameContext();
        context->internalData = data;
        screens->ShowScreenFrame(frame, context, 1, QVariant());
    }
}

void DirectoryNavigation::OpenRubric1(int rubricId)
{
    if (const boost::shared_ptr<IRubric1r3Frame> frame = FirstOf<IRubric1r3Frame>())
        frame->ShowRubric(rubricId);
}

// The organization list of one object: the object as its one entry, its caption, item flags 128
// and the current external filter.
static IOrganizationListFrame::ContentData ContentOf(const System::IActiveObject& object)
{
    IOrganizationListFrame::ContentData content;
    content.objects.append(System::ASyncId(object.GetType(), object.GetId()));
    content.caption = object.GetCaption();
    content.itemFlags = 128;
    content.externalFilter = DirectoryNavigation::GetCurrentExternalFilter();
    return content;
}

void DirectoryNavigation::OpenMetarubric(int metarubricId)
{
    const System::IActiveObjectPtr metarubric = System::CreateActiveObject(Metarubric::ObjectType(), metarubricId);
    if (!metarubric)
        return;
    IOrganizationListFrame::ContentData content = ContentOf(*metarubric);
    content.sortOrder = SetReferencePointFromPosition();
    ShowOrganizationList(content);
}

void DirectoryNavigation::OpenRubric3OrganizationList(int rubricId, const QString& text)
{
    const System::IActiveObjectPtr rubric = System::CreateActiveObject(Rubric3::ObjectType(), rubricId);
    if (!rubric)
        return;
    const System::IFrameContextPtr context = System::MakeFrameContext();
    const auto* unique = dynamic_cast<const Core::IUniqueObject*>(rubric.get());
    Statistics::YellowClickGlobalData::Put(context->globalData, unique != nullptr ? unique->GetShortUID() : 0);
    IOrganizationListFrame::ContentData content = ContentOf(*rubric);
    if (const boost::optional<Cartography::IReferencePoint::Data> point = GetLastSearchReferencePoint()) {
        content.filters->SetReferencePoint(*point);
        content.sortOrder.type = 2;
    } else {
        content.sortOrder = SetReferencePointFromPosition();
    }
    const QByteArray attribute = text.toUtf8();
    content.filters->SetPreselection(rubricId, attribute.isEmpty() ? nullptr : attribute.constData());
    if (const boost::shared_ptr<IOrganizationListFrame> list = FirstOf<IOrganizationListFrame>())
        list->ShowContent(content, context);
}

void DirectoryNavigation::OpenRubric2(int rubricId)
{
    Parameters parameters;
    parameters["rubric_id"] = rubricId;
    parameters["rubric_type"] = Rubric2::ObjectType();
    parameters["hash"] = QStringLiteral("rub%1").arg(qint64(rubricId));
    ShowWithParameters(ScreenOf<IRubricOrganizationListFrame>(), parameters, QVariant());
}

void DirectoryNavigation::ShowRubric0Frame()
{
    const System::IScreenFramePtr frame = ScreenOf<IRubric0Frame>();
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (frame && screens)
        screens->ShowScreenFrame(frame, System::IFrameContextPtr(), 1, QVariant());
}

void DirectoryNavigation::ShowObjectsOnMap(const QList<int>& filialIds, int mode)
{
    if (const boost::shared_ptr<IMapElementOrganization> map = FirstOf<IMapElementOrganization>())
        map->ShowFilials(filialIds, mode, GetBusinessStatContextType());
}

void DirectoryNavigation::ShowFilialOnIndoor(int filialId)
{
    if (const boost::shared_ptr<IMapElementOrganization> map = FirstOf<IMapElementOrganization>())
        map->ShowFilialOnIndoor(filialId, GetBusinessStatContextType());
}

void DirectoryNavigation::ShowServiceOrganizations(const System::IActiveObjectPtr& building)
{
    IOrganizationListFrame::ContentData content;
    if (dynamic_cast<const Cartography::ICartoObjectAddress*>(building.get()) != nullptr) {
        const int count = DirectoryObjectHouseServiceOrgs(building->GetId()).GetServiceOrgs().size();
        content.subtitle = System::UIString(
            QCoreApplication::translate("Locale-Plural", "%n organization(s)", nullptr, count));
        content.caption = System::UIString("OrganizationsInBuildingFrameCaption", "Services");
        content.itemFlags = 128;
        content.objects.append(System::ASyncId(building->GetType(), building->GetId()));
        content.distanceSortAllowed = false;
        content.externalFilter = GetCurrentExternalFilter();
        content.statEventKind = 1;
    }
    ShowOrganizationList(content);
}

void DirectoryNavigation::ShowOrganizationList(const IOrganizationListFrame::ContentData& content)
{
    if (const boost::shared_ptr<IOrganizationListFrame> list = FirstOf<IOrganizationListFrame>())
        list->ShowContent(content, System::IFrameContextPtr());
}

int DirectoryNavigation::GetBusinessStatContextType()
{
    using Statistics::KXBusinessStat::IBusinessStatCollector;
    const boost::shared_ptr<IBusinessStatCollector> collector = Resolve<IBusinessStatCollector>();
    const boost::shared_ptr<Statistics::KXBusinessStat::Context> context =
        collector ? collector->CurrentContext() : boost::shared_ptr<Statistics::KXBusinessStat::Context>();
    return context ? context->whereCode : 3;
}

qzLocation::Data::Location DirectoryNavigation::LocationNow()
{
    const boost::shared_ptr<Location::ILocationService> service = Resolve<Location::ILocationService>();
    return service ? service->GetLocation() : qzLocation::Data::Location();
}

// The map object at the phone's position: none without a usable fix inside the city or without
// the services that find it.
static System::IActiveObjectPtr ObjectAtPosition()
{
    const qzLocation::Data::Location location = DirectoryNavigation::LocationNow();
    if (!location.IsValid() || location.accuracy().value > Location::Magic::instance().goodAccuracyMeters)
        return nullptr;
    const boost::shared_ptr<Cartography::ICartoData> map = Resolve<Cartography::ICartoData>();
    const boost::shared_ptr<Core::ICoordinateTransformationGeo> transformation =
        Resolve<Core::ICoordinateTransformationGeo>();
    Core::GeoPoint geo;
    geo.longitude = location.longitude().value;
    geo.latitude = location.latitude().value;
    if (!map || !transformation || !map->ContainsGeoPoint(geo))
        return nullptr;
    Core::MapPoint local;
    if (!transformation->GeoToLocal(geo, local))
        return nullptr;
    const boost::shared_ptr<Cartography::IGeocoder> geocoder = Resolve<Cartography::IGeocoder>();
    if (!geocoder)
        return nullptr;
    System::MapPoint point;
    point.x = local.x;
    point.y = local.y;
    point.z = local.z;
    return geocoder->GeocodePoint(point, 1, boost::none, boost::none, 1400);
}

SortOrder DirectoryNavigation::SetReferencePointFromPosition()
{
    SortOrder order;   // the list's own order
    const boost::shared_ptr<Cartography::IReferencePoint> reference = Resolve<Cartography::IReferencePoint>();
    const System::IActiveObjectPtr object = ObjectAtPosition();
    if (reference && object) {
        reference->SetData(Cartography::IReferencePoint::Data(object, 0, 1));
        order.type = 2;
    }
    return order;
}

boost::shared_ptr<System::IExternalFilter> DirectoryNavigation::GetCurrentExternalFilter()
{
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    System::IFrameContextContainer<System::IFrameGlobalData>* data = screens ? screens->GetGlobalData() : nullptr;
    return data != nullptr ? data->Get<System::IExternalFilter>() : nullptr;
}

boost::optional<Cartography::IReferencePoint::Data> DirectoryNavigation::GetLastSearchReferencePoint()
{
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    System::IFrameContextContainer<System::IFrameLocalData>* data = screens ? screens->GetLocalData() : nullptr;
    const boost::shared_ptr<Search::LastSearchSession> session =
        data != nullptr ? data->Get<Search::LastSearchSession>() : nullptr;
    if (!session)
        return boost::none;
    return session->GetReferencePoint();
}

int DirectoryNavigation::GetCurrentClickSource()
{
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    System::IFrameContextContainer<System::IFrameGlobalData>* data = screens ? screens->GetGlobalData() : nullptr;
    const auto click = data != nullptr ? Statistics::YellowClickGlobalData::Get(*data) : nullptr;
    return click ? click->clickSource : 0;
}

bool DirectoryNavigation::IsCurrentFrameSearchOnly()
{
    const System::IScreenFramePtr current = CurrentFrame();
    if (!current)
        return false;
    for (const System::IScreenFramePtr& frame : ResolveList<System::IScreenFrame>("frame_assumes_opening_by_search_only"))
        if (frame == current)
            return true;
    return false;
}

} // namespace Directory
