#include "ui/framework/SharedCaptions.h"

#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/IBookmark.h"
#include "core/common/ICartoData.h"
#include "core/common/ICartoObjectAddress.h"
#include "core/datafiles/IOrganization.h"
#include "system/objects/SpatialObject.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>

System::UIString RouteToCaption()
{
    return System::UIString("OrganizationsInBuildingWidget", "Route to");
}

System::UIString RouteFromCaption()
{
    return System::UIString("OrganizationsInBuildingWidget", "Route from");
}

namespace {

// Whether the object lies inside the open city; an object without a place counts as outside.
bool InsideCity(const System::IActiveObject* object)
{
    const auto carto = Resolve<Cartography::ICartoData>();
    const auto spatial = object ? object->GetSpatialObject() : boost::shared_ptr<System::SpatialObject>();
    if (!carto || !spatial)
        return false;
    const System::SpatialPoint center = spatial->GetCenter();
    System::MapPoint point;
    point.x = center.x;
    point.y = center.y;
    point.z = center.z;
    return carto->ContainsPoint(point);
}

} // namespace

void GetRoutePointCaptions(const System::IActiveObjectPtr& point, System::UIString& title, System::UIString& subtitle,
                           const System::UIString& emptyText, bool* isMyLocation)
{
    if (isMyLocation)
        *isMyLocation = false;
    if (!point) {
        title = emptyText;
        subtitle = System::UIString();
        return;
    }
    System::IActiveObject* target = point.get();
    if (dynamic_cast<Mine::IBookmark*>(target))
        target = target->GetTarget();
    bool myLocation = false;
    System::IActiveObject* described = nullptr;
    if (auto* geocoded = dynamic_cast<Cartography::IActiveGeocodedPoint*>(target)) {
        myLocation = geocoded->GetPointKind() == 1;
        if (const auto found = geocoded->GetFoundObject())
            described = found->GetTarget();
    }
    if (!described)
        described = point->GetTarget();
    if (!described)   // a bookmark that marks nothing describes itself
        described = point.get();

    if (myLocation) {
        title = System::UIString("Utils", "My location");
        if (isMyLocation)
            *isMyLocation = true;
        subtitle = InsideCity(described) ? System::UIString(described->GetDescription())
                                         : System::UIString("SelectPointFrame", "You are outside of the city");
    } else if (auto* address = dynamic_cast<Cartography::ICartoObjectAddress*>(described)) {
        title = System::UIString(address->GetAddressNames().join(QStringLiteral(" / ")));
        subtitle = System::UIString(address->GetCaptionText());
    } else if (dynamic_cast<Directory::IOrganization*>(described) || dynamic_cast<Directory::IOrganizationFilial*>(described)) {
        title = System::UIString(described->GetCaption().toString());
        subtitle = System::UIString(described->GetDescription());
    } else {
        title = System::UIString(described->GetDescription());
        subtitle = System::UIString(described->GetCaption().toString());
    }
    if (title.isEmpty()) {
        title = subtitle;
        subtitle = System::UIString();
    }
    if (subtitle.toString() == title.toString())
        subtitle = System::UIString();
}

QString GetRoutePointShortCaption(const System::IActiveObjectPtr& point)
{
    const System::UIString myText("SearchRouteFrame", "My location");
    System::UIString title;
    System::UIString subtitle;
    bool myLocation = false;
    GetRoutePointCaptions(point, title, subtitle, myText, &myLocation);
    if (myLocation || title.toString() == myText.toString())
        return myText.toString();
    return QCoreApplication::translate("QObject", "Next to %1", "SearchBar").arg(title.toString());
}

System::UIString FilterPanelCaption(const QString& text, const char* fallback)
{
    if (!text.isEmpty())
        return System::UIString(text);
    const QString translated = QCoreApplication::translate("GraphicsFilterListPanel", fallback);
    return System::UIString(translated.isEmpty() ? QString::fromLatin1(fallback) : translated);
}

bool ContainsMiscSymbol(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 9728 && c.unicode() <= 9728 + 255)
            return true;
    }
    return false;
}
