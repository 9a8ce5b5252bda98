#include "directory/objects/DirectoryGroups.h"

#include "core/datafiles/QueryCache.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/Organization.h"
#include "directory/objects/OrganizationFilial.h"
#include "system/objects/ActiveObjectFactory.h"

#include <QMetaType>

#include <algorithm>
#include <atomic>

Q_DECLARE_METATYPE(boost::shared_ptr<Directory::OrganizationObjectsGroup>)

namespace Directory {

namespace {

std::atomic<int> g_nextOrganizationGroupId{
    qRegisterMetaType<boost::shared_ptr<OrganizationObjectsGroup>>("Directory::DirectoryObjectsGroup")};
std::atomic<int> g_nextFilialGroupId{1};

} // namespace

System::IActiveObjectPtr MakeFilialObject(int filialId, const std::string& typeFilter)
{
    const auto factories = System::ResolveFactoriesByCategory(OrganizationFilial::ObjectType(), typeFilter);
    return factories.empty() ? System::IActiveObjectPtr()
                             : factories.front()->CreateObject(OrganizationFilial::ObjectType(), filialId);
}

OrganizationObjectsGroup::OrganizationObjectsGroup() : ActiveObjectComplexGroup(g_nextOrganizationGroupId++) {}

int OrganizationObjectsGroup::ObjectType()
{
    static const int type = System::GetActiveObjectClassId("DirectoryObjectsGroup");
    return type;
}

System::UIString OrganizationObjectsGroup::GetCaption() const
{
    return System::UIString("OrganizationObjectsGroup", "Filials names");
}

void OrganizationObjectsGroup::Open()
{
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->OpenOrganizationsGroup(this);
}

bool OrganizationObjectsGroup::CanShowOnMap() const
{
    std::call_once(onMapOnce_, [this] {
        QList<int> organizations, filials;
        for (const System::IActiveObjectPtr& member : GetObjects()) {
            if (member->GetTargetType() == Organization::ObjectType())
                organizations.append(member->GetTargetId());
            else if (member->GetTargetType() == OrganizationFilial::ObjectType())
                filials.append(member->GetTargetId());
        }
        std::sort(filials.begin(), filials.end());
        std::sort(organizations.begin(), organizations.end());
        onMap_ = (!filials.isEmpty() && Core::QueryCache::AnyFilHasMapPosition(filials)) ||
                 (!organizations.isEmpty() && Core::QueryCache::AnyOrgHasMappedFil(organizations));
    });
    return onMap_;
}

FilialObjectsGroup::FilialObjectsGroup() : ActiveObjectComplexGroup(g_nextFilialGroupId++) {}

int FilialObjectsGroup::ObjectType()
{
    static const int type = System::GetActiveObjectClassId("OrganizationFilialObjectsGroup");
    return type;
}

System::UIString FilialObjectsGroup::GetCaption() const
{
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (!captionOverride_.isNull() && !System::UIString(captionOverride_).toString().isEmpty())
            return System::UIString(captionOverride_);
    }
    const System::IActiveObjectPtr first = FirstFilial();
    return first ? first->GetCaption() : System::UIString();
}

System::ActiveObjectType FilialObjectsGroup::GetTargetType() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return targetType_;
}

std::int32_t FilialObjectsGroup::GetTargetId() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return targetId_;
}

void FilialObjectsGroup::Open()
{
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->OpenFilialGroup(System::ActiveObjectId(GetType(), GetId()),
                                  System::ActiveObjectId(GetTargetType(), GetTargetId()));
}

bool FilialObjectsGroup::Load(FilialItem& item)
{
    if (item.id <= 0)
        return false;
    if (!item.object) {
        item.object = MakeFilialObject(item.id);
        if (!item.object) {
            item.id = System::IActiveObject::UnknownId;
            return false;
        }
    }
    return true;
}

int FilialObjectsGroup::LoadItems() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int count = 0;
    for (FilialItem& item : items_)
        if (Load(item))
            ++count;
    return count;
}

QList<System::IActiveObjectPtr> FilialObjectsGroup::GetObjects() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    LoadItems();
    QList<System::IActiveObjectPtr> objects;
    for (const FilialItem& item : items_) {
        if (!item.object)
            break;
        objects.append(item.object);
    }
    return objects;
}

void FilialObjectsGroup::Append(const System::IActiveObjectPtr& object)
{
    if (dynamic_cast<OrganizationFilial*>(object.get()) != nullptr)
        AddItem(FilialItem(object));
}

void FilialObjectsGroup::SetCaption(const System::UIString& caption)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    captionOverride_ = caption;
}

void FilialObjectsGroup::SetSubcaption(const System::UIString& subcaption)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    subcaptionOverride_ = subcaption;
}

System::UIString FilialObjectsGroup::GetSubcaption() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!subcaptionOverride_.isNull() && !System::UIString(subcaptionOverride_).toString().isEmpty())
        return System::UIString(subcaptionOverride_);
    System::UIString text("FilialObjectsGroup", "Total filials: %1");
    text.arg(items_.size());
    return text;
}

void FilialObjectsGroup::AddItem(const FilialItem& item)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    items_.append(item);
}

void FilialObjectsGroup::AddItems(const QList<FilialItem>& items)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    items_.reserve(items_.size() + items.size());
    items_.append(items);
}

void FilialObjectsGroup::SetTarget(int type, int id)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    targetType_ = type;
    targetId_ = id;
}

QList<FilialObjectsGroup::FilialItem> FilialObjectsGroup::Items() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    LoadItems();
    return items_;
}

System::IActiveObjectPtr FilialObjectsGroup::FirstFilial() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (FilialItem& item : items_)
        if (Load(item))
            return item.object;
    return System::IActiveObjectPtr();
}

QList<int> FilialObjectsGroup::GetFilialIds() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    QList<int> ids;
    for (const FilialItem& item : items_) {
        if (item.id > 0)
            ids.append(item.id);
        else if (item.object)
            ids.append(item.object->GetId());
    }
    return ids;
}

int FilialObjectsGroup::GetFirstFilialId() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const FilialItem& item : items_)
        if (item.id > 0)
            return item.id;
    return System::IActiveObject::UnknownId;
}

QList<System::IActiveObjectPtr> FilialObjectsGroup::GetFirstFilialRubrics() const
{
    const System::IActiveObjectPtr first = FirstFilial();
    auto* filial = dynamic_cast<OrganizationFilial*>(first.get());
    return filial != nullptr ? filial->GetRubrics() : QList<System::IActiveObjectPtr>();
}

} // namespace Directory
