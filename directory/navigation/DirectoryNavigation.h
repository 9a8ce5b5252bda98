#pragma once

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
    // The organization list screen with `content` and no frame context.
    static void ShowOrganizationList(const IOrganizationListFrame::ContentData& content);
    // The type of the business-statistics context the map element reports with: 3 while no
    // business-statistics collector gives one.
    static int GetBusinessStatContextType();
};

} // namespace Directory
