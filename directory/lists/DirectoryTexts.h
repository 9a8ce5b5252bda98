#pragma once

#include "system/objects/IActiveObject.h"
#include "system/strings/UIString.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <array>

namespace Cartography {
class ICartoObjectAddress;
}

namespace Directory {

class IOrganizationFilial;
struct PlusOne;

// Texts the directory's screens and panels share. No state; any thread. Empty object pointers
// give empty texts.

// "%n organization(s)" of the context "Locale-Plural", translated now.
QString OrganizationsCountString(int count);
// The same as a final UI string.
System::UIString OrganizationsCountText(int count);

// "<caption>. <kind>", each part with its first letter upper-cased.
System::UIString SightCaptionText(const System::IActiveObjectPtr& sight);

// The callout lines of a filial: caption, full address, post index; without a caption the full
// address moves to the first line.
std::array<System::UIString, 3> FilialCalloutTexts(const boost::shared_ptr<IOrganizationFilial>& filial);
// The address button texts of a filial: addresses, text line, building name (with "," when
// another text precedes it).
std::array<System::UIString, 3> FilialAddressTexts(const boost::shared_ptr<IOrganizationFilial>& filial);

// One line about a building: the object text, then its purpose (else the object's caption) and
// floors.
System::UIString BuildingLineText(const boost::shared_ptr<Cartography::ICartoObjectAddress>& address,
                                  const System::IActiveObjectPtr& object);
// The three header lines of a building's organization list; the layout follows the open city's
// address format. `separator` joins the street addresses.
std::array<System::UIString, 3> BuildingHeaderTexts(const boost::shared_ptr<Cartography::ICartoObjectAddress>& address,
                                                    const System::IActiveObjectPtr& object, const QString& separator);

// Texts of the filial card.
struct FilialUIData
{
    // The link's caption as it stands, else the translated "photo" or "page" by its kind, else
    // empty.
    static System::UIString PlusOneText(const PlusOne& link);
};

// Texts of the organizations-in-building screen.
struct OrgsInBuildingUIData
{
    static System::UIString BuildingServicesText();
};

// The working-hours words of the card's long working-hours view.
struct WorkTimeLongPanelTime
{
    static System::UIString LunchTimeText();
    static System::UIString OpenedClosedText(bool opened);
    static System::UIString AllDayRoundText();
    static System::UIString DayOffText();
};

} // namespace Directory
