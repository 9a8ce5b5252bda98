#include "directory/objects/OrganizationFilial.h"

#include "core/datafiles/DirectoryText.h"
#include "core/datafiles/QueryCache.h"
#include "core/datafiles/SortedLookups.h"
#include "core/services/TextHelpers.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/Organization.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/objects/SpatialObject.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace Directory {

namespace {

const QString kComma = QStringLiteral(", ");

// A coordinate moved by `delta`, held inside the 32-bit range.
std::int32_t Shifted(std::int32_t value, std::int32_t delta)
{
    const std::int64_t moved = std::int64_t(value) + delta;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The label of a contact line by its type letter; empty for phones, faxes and unknown letters.
QString ContactLabel(int letter)
{
    switch (letter) {
    case 'a': return QStringLiteral("Facebook: ");
    case 'i': return QStringLiteral("ICQ: ");
    case 'j': return QStringLiteral("Jabber: ");
    case 'm': return QStringLiteral("Email: ");
    case 'n': return QStringLiteral("Instagram: ");
    case 's': return QStringLiteral("Skype: ");
    case 't': return QStringLiteral("Twitter: ");
    case 'v': return QStringLiteral("Vkontakte: ");
    default: return QString();
    }
}

} // namespace

System::Lazy<FilialData> OrganizationFilial::unknown_filial_(-1, -1);

void OrganizationFilialData::Load()
{
    if (record != nullptr)
        return; // linked by its organization
    System::Lazy<FilialData>* found = &OrganizationFilial::unknown_filial_;
    System::IActiveObjectPtr holder;
    Organization* owner = nullptr;
    const int organizationId = Core::GetOrgIdOfFil(filialId);
    if (organizationId != 0) {
        System::IActiveObjectPtr object = MakeDirectoryObject(Organization::ObjectType(), organizationId);
        if (auto* candidate = dynamic_cast<Organization*>(object.get())) {
            auto& filials = candidate->Filials();
            const auto entry = filials.find(filialId);
            if (entry != filials.end()) {
                entry->second.EnsureLoaded();
                found = &entry->second;
                owner = candidate;
                holder = object;
            }
        }
    }
    organizationObject = holder;
    organization = owner;
    record = found;
}

OrganizationFilial::OrganizationFilial(const int& filialId) : link_(filialId) {}

OrganizationFilial::OrganizationFilial(const System::IActiveObjectPtr& organization, System::Lazy<FilialData>& record)
    : link_(record.id)
{
    link_.organizationObject = organization;
    link_.organization = dynamic_cast<Organization*>(organization.get());
    link_.record = &record;
}

FilialData& OrganizationFilial::Record() const
{
    link_.EnsureLoaded();
    return *link_.record;
}

FilialData& OrganizationFilial::Loaded() const
{
    link_.EnsureLoaded();
    link_.record->EnsureLoaded();
    return *link_.record;
}

System::UIString OrganizationFilial::GetTypeCaption() const
{
    return System::UIString("QObject", "filial");
}

System::UIString OrganizationFilial::GetCaption() const
{
    {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        if (!caption_.isNull())
            return System::UIString(caption_);
    }
    // The caption never loads the link: a list of filials shows names without their records.
    if (link_.IsLoaded() && link_.organization != nullptr)
        return link_.organization->GetCaption();
    const int organizationId = GetOrganizationId();
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_org::i_query_info* query = cache ? cache->GetOrgInfoQuery() : nullptr;
    if (query == nullptr)
        return System::UIString();
    const System::UIString caption(Core::WideToQString(query->get_name(static_cast<std::uint32_t>(organizationId))));
    std::lock_guard<std::mutex> lock(cacheMutex_);
    caption_ = caption;
    return System::UIString(caption_);
}

QString OrganizationFilial::GetDescription() const
{
    return Core::JoinNonEmpty(GetBuildingName(), GetAddress(), kComma);
}

boost::shared_ptr<System::SpatialObject> OrganizationFilial::GetSpatialObject() const
{
    const FilialData& record = Loaded();
    std::lock_guard<std::mutex> lock(cacheMutex_);
    if (!spatialObject_ && record.hasPosition) {
        System::SpatialRect rect{Shifted(record.x, -5000), Shifted(record.y, -5000), Shifted(record.x, 5000),
                                 Shifted(record.y, 5000)};
        spatialObject_ = boost::make_shared<System::SpatialObject>(rect);
    }
    return spatialObject_;
}

void OrganizationFilial::Open()
{
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->OpenFilial(link_.filialId);
}

bool OrganizationFilial::CanOpen() const
{
    return static_cast<bool>(GetDirectoryServices());
}

void OrganizationFilial::ShowOnMap()
{
    if (!HasPosition())
        return;
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->ShowFilialOnMap(this);
}

QString OrganizationFilial::GetFullAddress() const
{
    return Core::JoinNonEmpty(GetBuildingName(), Core::JoinNonEmpty(GetAddress(), GetTextLine(), QStringLiteral(" - ")),
                              kComma);
}

QString OrganizationFilial::GetPostIndex() const { return Loaded().postIndex; }
QString OrganizationFilial::GetAddress() const { return Loaded().address; }
QString OrganizationFilial::GetBuildingName() const { return Loaded().buildingName; }
bool OrganizationFilial::HasPosition() const { return Loaded().hasPosition; }
QString OrganizationFilial::GetTitle() const { return Loaded().title; }
QString OrganizationFilial::GetRecordText() const { return Loaded().office; }
QString OrganizationFilial::GetAdComment() const { return Loaded().adComment; }
QString OrganizationFilial::GetAdCommentWarning() const { return Loaded().adCommentWarning; }

boost::shared_ptr<Organization> OrganizationFilial::GetOrganization() const
{
    link_.EnsureLoaded();
    return boost::dynamic_pointer_cast<Organization>(link_.organizationObject);
}

int OrganizationFilial::GetOrganizationId() const
{
    {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        if (organizationId_ != 0)
            return organizationId_;
    }
    const int id = Core::GetOrgIdOfFil(link_.filialId);
    std::lock_guard<std::mutex> lock(cacheMutex_);
    if (id != 0)
        organizationId_ = id;
    return id;
}

QString OrganizationFilial::GetTextLine() const
{
    const FilialData& record = Loaded();
    return Core::JoinNonEmpty(Core::GetWaymarkTextOfFil(link_.filialId), record.office, record.title, kComma);
}

QString OrganizationFilial::JoinedAdText(QString (Organization::*organizationText)() const,
                                         QString FilialData::*filialText) const
{
    const FilialData& record = Loaded();
    if (link_.organization == nullptr)
        return record.*filialText;
    QStringList parts;
    if (link_.organization->HasAdComment())
        parts.append((link_.organization->*organizationText)());
    parts.append(record.*filialText);
    return parts.join(QLatin1Char('\n'));
}

QString OrganizationFilial::GetFullAdComment() const
{
    return JoinedAdText(&Organization::GetAdComment, &FilialData::adComment);
}

QString OrganizationFilial::GetFullAdCommentWarning() const
{
    return JoinedAdText(&Organization::GetAdCommentWarning, &FilialData::adCommentWarning);
}

bool OrganizationFilial::HasAdComment() const
{
    const FilialData& record = Loaded();
    if (link_.organization == nullptr)
        return false;
    return link_.organization->HasAdComment() || !record.adComment.isEmpty();
}

bool OrganizationFilial::HasAdArticle() const
{
    link_.EnsureLoaded();
    return link_.organization != nullptr && link_.organization->HasAdArticle();
}

int OrganizationFilial::GetOrganizationFilialCount() const
{
    link_.EnsureLoaded();
    return link_.organization != nullptr ? link_.organization->GetFilialCount() : 0;
}

void OrganizationFilial::ShowFilials() const
{
    link_.EnsureLoaded();
    if (link_.organization != nullptr)
        link_.organization->ShowFilials();
}

bool OrganizationFilial::HasDiscounts() const
{
    FilialData& record = Loaded();
    record.discounts.EnsureLoaded();
    return !record.discounts.discounts.empty();
}

QList<ContactGroup> OrganizationFilial::GetContactGroups() const
{
    FilialData& record = Loaded();
    record.contacts.EnsureLoaded();
    return record.contacts.groups;
}

bool OrganizationFilial::HasNamedContactGroups() const
{
    const QList<ContactGroup> groups = GetContactGroups();
    return std::any_of(groups.begin(), groups.end(), [](const ContactGroup& group) { return !group.name.isEmpty(); });
}

System::UIString OrganizationFilial::GetContactsText(bool withComments) const
{
    System::UIString text = GetCaption();
    const QString newline = QStringLiteral("\n");
    text.append(newline + Loaded().address);
    for (const ContactGroup& group : GetContactGroups()) {
        if (!group.name.isEmpty())
            text.append(newline + group.name);
        for (const Contact& contact : group.contacts) {
            const QString value =
                contact.type == 'w' && !contact.pureValue.isEmpty() ? contact.pureValue : contact.value;
            if (!withComments) {
                text.append(newline + value);
                continue;
            }
            const QString suffix = contact.comment.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(contact.comment);
            const bool phone = contact.type == 'p' || contact.type == 'f';
            text.append(newline + ContactLabel(contact.type) + (phone ? Core::PhoneNumberToDial(value) : value) + suffix);
        }
    }
    return text;
}

QList<PlusOne> OrganizationFilial::GetPlusOnes() const
{
    FilialData& record = Loaded();
    record.plusOnes.EnsureLoaded();
    return record.plusOnes.plusOnes;
}

boost::shared_ptr<const WorkSchedule> OrganizationFilial::GetWorkSchedule() const
{
    FilialData& record = Loaded();
    record.workTime.EnsureLoaded();
    return record.workTime.schedule;
}

QString OrganizationFilial::GetWorkTimeComment() const
{
    return Loaded().workTime.comment;
}

QList<int> OrganizationFilial::GetPaymentTypeIds() const
{
    FilialData& record = Loaded();
    record.paymentTypes.EnsureLoaded();
    return record.paymentTypes.types;
}

QStringList OrganizationFilial::GetPaymentTypeNames() const
{
    QStringList names;
    const QList<int> ids = GetPaymentTypeIds();
    const boost::shared_ptr<IDirectoryServices> services = ids.isEmpty() ? nullptr : GetDirectoryServices();
    if (!services)
        return names;
    for (int id : ids)
        names.append(services->GetPaymentTypeName(id));
    return names;
}

QList<System::IActiveObjectPtr> OrganizationFilial::GetOwnRubrics() const
{
    FilialData& record = Loaded();
    record.rubrics.EnsureLoaded();
    return record.rubrics.rubrics;
}

QList<System::IActiveObjectPtr> OrganizationFilial::GetRubrics() const
{
    link_.EnsureLoaded();
    if (link_.organization == nullptr)
        return {};
    QList<System::IActiveObjectPtr> all = link_.organization->GetRubrics() + GetOwnRubrics();
    QList<System::IActiveObjectPtr> unique;
    QSet<int> seen;
    for (const System::IActiveObjectPtr& rubric : all)
        if (!seen.contains(rubric->GetId())) {
            seen.insert(rubric->GetId());
            unique.append(rubric);
        }
    return unique;
}

QList<ExtraAttributesCategory> OrganizationFilial::GetExtraAttributes() const
{
    {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        if (!extraAttributes_.isEmpty())
            return extraAttributes_;
    }
    FilialData& record = Loaded();
    record.extraAttributes.EnsureLoaded();
    const QList<int> rubrics = Core::QueryCache::GetRubsOfFil(link_.filialId);
    QList<ExtraAttributesCategory> kept;
    for (const ExtraAttributesCategory& item : record.extraAttributes.items)
        if (item.rubricId == UnknownId || rubrics.contains(item.rubricId))
            kept.append(item);
    std::stable_sort(kept.begin(), kept.end(), [&rubrics](const ExtraAttributesCategory& a, const ExtraAttributesCategory& b) {
        if (a.rubricId == UnknownId)
            return false;
        return b.rubricId == UnknownId || rubrics.indexOf(a.rubricId) < rubrics.indexOf(b.rubricId);
    });
    std::lock_guard<std::mutex> lock(cacheMutex_);
    extraAttributes_ = kept;
    return kept;
}

System::IActiveObjectPtr OrganizationFilial::GetMainRubric() const
{
    link_.EnsureLoaded();
    if (link_.organization != nullptr)
        if (System::IActiveObjectPtr main = link_.organization->GetMainRubric())
            return main;
    const QList<System::IActiveObjectPtr> own = GetOwnRubrics();
    return own.isEmpty() ? System::IActiveObjectPtr() : own.first();
}

} // namespace Directory
