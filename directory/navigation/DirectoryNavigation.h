#pragma once

#include "cartography/screen/IReferencePoint.h"
#include "core/common/Location.h"
#include "directory/navigation/DirectoryScreens.h"

#include <QVariant>

#include <boost/any.hpp>

#include <map>
#include <string>

namespace Directory {

class OrganizationObjectsGroup;
class RubricsObjectsGroup;

// The directory's screens opened for a choice of the user: which screen, with which frame
// context and data. A screen, the screen manager or the map element that is not registered
// makes an operation do nothing. GUI thread only; nothing is kept between calls.
class DirectoryNavigation
{
public:
    using Parameters = std::map<std::string, boost::any>;

    // The filial's card: the advertiser card for an advertiser's filial, else the simple card;
    // a card that is the current screen (or missing) gives way to the other.
    static void OpenFilial(int filialId);
    // Switch to a card with a context holding `parameters`; false when the card or the screen
    // manager is missing.
    static bool ShowAdvertiserFilialFrame(const Parameters& parameters, const QVariant& parameter);
    static bool ShowOrganizationFilialFrame(const Parameters& parameters, const QVariant& parameter);
    // The filial list screen with `group`.
    static void ShowFilialGroup(const boost::shared_ptr<FilialObjectsGroup>& group);
    // The organization list of a result group: one path step per member.
    static void OpenOrganizationsGroup(const OrganizationObjectsGroup& group);
    // The list screen of third-level rubrics with the group's members, caption and subtitle.
    static void OpenRubricsGroup(const RubricsObjectsGroup& group);
    // The organization list of a metarubric (made through the factories; none: nothing).
    static void OpenMetarubric(int metarubricId);
    static void OpenRubric1(int rubricId);
    // The organization list of a third-level rubric (made through the factories; none: nothing),
    // with the rubric as the origin of the path. `text` is the rubric's extra attribute, if any.
    static void OpenRubric3OrganizationList(int rubricId, const QString& text);
    // The organization list of a second-level rubric: "rubric_id", "rubric_type" and "hash"
    // ("rub" and the id).
    static void OpenRubric2(int rubricId);
    static void ShowRubric0Frame();
    // The filials on the city map (mode 1 from the lists, 2 for one filial).
    static void ShowObjectsOnMap(const QList<int>& filialIds, int mode);
    static void ShowFilialOnIndoor(int filialId);
    // The service organizations of the building whose address object is `building` in the
    // organization list screen; without an address object, an untitled empty list.
    static void ShowServiceOrganizations(const System::IActiveObjectPtr& building);
    // The organization list screen with `content` and no frame context.
    static void ShowOrganizationList(const IOrganizationListFrame::ContentData& content);
    // The type of the business-statistics context the map element reports with: 3 while no
    // business-statistics collector gives one.
    static int GetBusinessStatContextType();

    // The sort order a list near the phone starts with: by distance ({2, 0, 1}) when the phone's
    // position (accurate to 3000 m, inside the city, with an object of the map at it) became the
    // directory's reference point; else the list's own order ({0, 0, 1}).
    static SortOrder SetReferencePointFromPosition();
    // The location service's current location; the empty record without a location service.
    static qzLocation::Data::Location LocationNow();
    // The external filter in the current switch's global data; empty when none.
    static boost::shared_ptr<System::IExternalFilter> GetCurrentExternalFilter();
    // The reference point of the last search session in the current switch's local data.
    static boost::optional<Cartography::IReferencePoint::Data> GetLastSearchReferencePoint();
    // The click source of the current switch's global data; 0 when none.
    static int GetCurrentClickSource();
    // Whether the current screen is one that only a search opens.
    static bool IsCurrentFrameSearchOnly();
    // The statistics of a third-level rubric (or one of its extra attributes, `tag` not empty)
    // chosen by the user: a usage action of the object, carrying the click source when the path
    // began at a search, and a business event with the search text when a search-only screen
    // is current.
    static void RecordRubricChoice(int classId, int objectId, std::int64_t rubricUid, const QString& tag);
};

} // namespace Directory
