#include "directory/lists/DirectoryTexts.h"

#include "core/common/ICartoObjectAddress.h"
#include "core/common/IDataFile.h"
#include "core/datafiles/IOrganization.h"
#include "directory/objects/FilialData.h"
#include "directory/objects/OrganizationFilial.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>

namespace Directory {

namespace {

QString UpperFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Either text alone when the other is empty, else both joined by `glue`.
QString JoinTwo(const QString& first, const QString& second, const QString& glue)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + glue + second;
}

bool IsDubaiFormat()
{
    const boost::shared_ptr<Core::IDataFile> file = Resolve<Core::IDataFile>();
    return file && file->GetAddressFormat() == 2;
}

} // namespace

QString OrganizationsCountString(int count)
{
    return QCoreApplication::translate("Locale-Plural", "%n organization(s)", nullptr, count);
}

System::UIString OrganizationsCountText(int count)
{
    return System::UIString(OrganizationsCountString(count));
}

System::UIString SightCaptionText(const System::IActiveObjectPtr& sight)
{
    if (!sight)
        return System::UIString();
    System::UIString caption = sight->GetCaption();
    caption.AddTransform(System::UIString::SentenceCaser::Instance());
    System::UIString kind = sight->GetTypeCaption();
    kind.AddTransform(System::UIString::SentenceCaser::Instance());
    return System::UIString(QStringLiteral("%1. %2")).arg(caption).arg(kind);
}

std::array<System::UIString, 3> FilialCalloutTexts(const boost::shared_ptr<IOrganizationFilial>& filial)
{
    if (!filial)
        return {};
    QString first = filial->GetCaption().toString();
    QString second = filial->GetFullAddress();
    if (first.isEmpty()) {
        first = second;
        second.clear();
    }
    return {System::UIString(first), System::UIString(second), System::UIString(filial->GetPostIndex())};
}

std::array<System::UIString, 3> FilialAddressTexts(const boost::shared_ptr<IOrganizationFilial>& filial)
{
    const auto* own = dynamic_cast<const OrganizationFilial*>(filial.get());
    if (own == nullptr)
        return {};
    const QString addresses = own->GetAddress();
    const QString line = own->GetTextLine();
    QString building = own->GetBuildingName();
    if (!building.isEmpty() && (!addresses.isEmpty() || !line.isEmpty()))
        building += QLatin1Char(',');
    return {System::UIString(addresses), System::UIString(line), System::UIString(building)};
}

System::UIString BuildingLineText(const boost::shared_ptr<Cartography::ICartoObjectAddress>& address,
                                  const System::IActiveObjectPtr& object)
{
    if (!address || !object)
        return System::UIString();
    const QString lead = address->GetObjectText();
    const QString purpose = address->GetBuildingPurpose();
    const QString place = UpperFirst(purpose.isEmpty() ? object->GetCaption().toString() : purpose);
    const QString tail = JoinTwo(place, address->GetFloorsText(), QStringLiteral(", "));
    return System::UIString(tail.isEmpty() ? lead : JoinTwo(lead, tail, QStringLiteral(" ")));
}

std::array<System::UIString, 3> BuildingHeaderTexts(const boost::shared_ptr<Cartography::ICartoObjectAddress>& address,
                                                    const System::IActiveObjectPtr& object, const QString& separator)
{
    if (!address || !object)
        return {};
    const QString streets = address->GetAllAddresses().join(separator);
    const QString purpose = UpperFirst(address->GetBuildingPurpose());
    const QString floors = address->GetFloorsText();
    const QString name = address->GetBuildingName();
    const QString line = BuildingLineText(address, object).toString();
    const auto texts = [](const QString& a, const QString& b, const QString& c) {
        return std::array<System::UIString, 3>{System::UIString(a), System::UIString(b), System::UIString(c)};
    };
    if (!name.isEmpty())
        return texts(name, streets, line);
    if (!IsDubaiFormat())
        return texts(streets, line, QString());
    const QString objectFloors = JoinTwo(address->GetObjectText(), floors, QStringLiteral(" "));
    if (!purpose.isEmpty())
        return texts(purpose, streets, objectFloors);
    if (!streets.isEmpty())
        return texts(streets, objectFloors, QString());
    return texts(objectFloors, QString(), QString());
}

System::UIString FilialUIData::PlusOneText(const PlusOne& link)
{
    if (!link.alias.isEmpty())
        return System::UIString(link.alias);
    switch (link.Kind()) {
    case 1:
        return System::UIString("FilialUIData", "photo");
    case 2:
        return System::UIString("FilialUIData", "page");
    default:
        return System::UIString(QString());
    }
}

System::UIString OrgsInBuildingUIData::BuildingServicesText()
{
    return System::UIString("OrgsInBuildingUIData", "Building services");
}

System::UIString WorkTimeLongPanelTime::LunchTimeText() { return System::UIString("WorkTimeLongPanelTime", "lunch time"); }

System::UIString WorkTimeLongPanelTime::OpenedClosedText(bool opened)
{
    return opened ? System::UIString("WorkTimeLongPanelTime", "opened") : System::UIString("WorkTimeLongPanelTime", "closed");
}

System::UIString WorkTimeLongPanelTime::AllDayRoundText()
{
    return System::UIString("WorkTimeLongPanelTime", "all day round");
}

System::UIString WorkTimeLongPanelTime::DayOffText() { return System::UIString("WorkTimeLongPanelTime", "day off"); }

} // namespace Directory
