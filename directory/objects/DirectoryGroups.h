#pragma once

#include "system/objects/ActiveObjectComplexGroup.h"
#include "system/objects/ActiveObjectId.h"
#include "system/strings/UIString.h"

#include <QList>

#include <mutex>

namespace Directory {

// The filial object of a filial id through the factories of the filial kind (the first of those
// also named `typeFilter` when it is not empty); empty when none makes it.
System::IActiveObjectPtr MakeFilialObject(int filialId, const std::string& typeFilter = std::string());

// Organizations and filials found together, shown as one entry ("DirectoryObjectsGroup").
class IOrganizationObjectsGroup
{
public:
    virtual ~IOrganizationObjectsGroup() = default;
    // Whether some member lies on the map; worked out once.
    virtual bool CanShowOnMap() const = 0;
};

class OrganizationObjectsGroup : public IOrganizationObjectsGroup, public System::ActiveObjectComplexGroup
{
public:
    OrganizationObjectsGroup();

    static int ObjectType();

    System::ActiveObjectType GetType() const override { return ObjectType(); }
    System::UIString GetCaption() const override;
    void Open() override;
    bool CanOpen() const override { return true; }
    bool CanShowOnMap() const override;

private:
    mutable std::once_flag onMapOnce_;
    mutable bool onMap_ = false; // written once under onMapOnce_
};

// Filials shown as one entry ("OrganizationFilialObjectsGroup"): items of filial ids whose
// objects are made on first need, and the object the group stands for (normally their
// organization). New groups come from the directory manager. Items are guarded by the group's
// mutex, so a group filled on one thread may be read on others.
class FilialObjectsGroup : public System::ActiveObjectComplexGroup
{
public:
    // A filial id (0 or less: none) and its object once made.
    struct FilialItem
    {
        explicit FilialItem(int id = 0) : id(id) {}
        explicit FilialItem(const System::IActiveObjectPtr& filial)
            : id(filial ? filial->GetId() : System::IActiveObject::UnknownId), object(filial)
        {
        }
        int id;
        System::IActiveObjectPtr object;
    };

    FilialObjectsGroup();

    static int ObjectType();

    System::ActiveObjectType GetType() const override { return ObjectType(); }
    // The caption set, else the caption of the first filial; null without filials.
    System::UIString GetCaption() const override;
    System::ActiveObjectType GetTargetType() const override;
    std::int32_t GetTargetId() const override;
    void Open() override;
    bool CanOpen() const override { return true; }
    // The filial objects up to the first item without one.
    QList<System::IActiveObjectPtr> GetObjects() const override;
    // Filials only; other objects are ignored.
    void Append(const System::IActiveObjectPtr& object) override;

    void SetCaption(const System::UIString& caption);
    void SetSubcaption(const System::UIString& subcaption);
    // The subcaption set, else "Total filials: %1" with the number of items.
    System::UIString GetSubcaption() const;
    void AddItem(const FilialItem& item);
    void AddItems(const QList<FilialItem>& items);
    // Makes the missing filial objects; an item whose object cannot be made loses its id.
    // Answers how many items have an object.
    int LoadItems() const;
    void SetTarget(int type, int id);
    void SetTarget(const System::ActiveObjectId& target) { SetTarget(target.type, target.id); }
    QList<FilialItem> Items() const;
    int ItemCount() const { return Items().size(); }
    System::IActiveObjectPtr FirstFilial() const;
    QList<int> GetFilialIds() const;
    int GetFirstFilialId() const;
    QList<System::IActiveObjectPtr> GetFirstFilialRubrics() const;

private:
    // Makes the item's object; false (and the id dropped) when it cannot. Call with mutex_ held.
    static bool Load(FilialItem& item);

    mutable std::recursive_mutex mutex_; // guards every member below
    System::UIString captionOverride_;
    System::UIString subcaptionOverride_;
    int targetType_ = System::IActiveObject::UnknownType;
    int targetId_ = System::IActiveObject::UnknownId;
    mutable QList<FilialItem> items_;
};

} // namespace Directory
