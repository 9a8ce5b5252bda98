#pragma once

#include "core/datafiles/VortDataActiveObject.h"
#include "data/tables/directory/tbl_fil.h"
#include "directory/objects/FilialData.h"
#include "core/datafiles/IOrganization.h"
#include "system/objects/Lazy.h"
#include "system/strings/UIString.h"

#include <QList>
#include <QStringList>

#include <mutex>

namespace Directory {

class Organization;

// The link of a filial object to its organization and to its record in the organization's
// filial map. Set once: by the organization that makes the filial, or on first use.
struct OrganizationFilialData
{
    explicit OrganizationFilialData(int filialId) : filialId(filialId) {}
    // Looks the filial up through its organization; throws what the organization's loaders
    // throw, and then links nothing.
    void Load();
    const int filialId;
    System::IActiveObjectPtr organizationObject; // keeps `organization` and `record` alive
    Organization* organization = nullptr;
    System::Lazy<FilialData>* record = nullptr; // never null once linked: the unknown record when not found
};

// A filial of an organization: one row of "fil". Every read goes through its record, which its
// organization keeps. Shared between threads: the link loads once under its class-wide lock and
// the object's own caches are guarded by its mutex.
class OrganizationFilial
    : public Core::VortDataActiveObject<System::ActiveObject<IOrganizationFilial>, VortData::tbl_fil, true>
{
public:
    // The form the factory uses: linked on first use.
    explicit OrganizationFilial(const int& filialId);
    // Linked at once to the organization (held by `organization`) and its record of the filial.
    OrganizationFilial(const System::IActiveObjectPtr& organization, System::Lazy<FilialData>& record);

    static int ObjectType() { return Core::VortDataObjectType<VortData::tbl_fil, true>::ObjectType(); }
    // The record of an unknown filial (id -1, position -1): never loaded, everything empty.
    static System::Lazy<FilialData> unknown_filial_;

    std::int32_t GetId() const override { return link_.filialId; }
    System::UIString GetTypeCaption() const override;
    System::UIString GetCaption() const override;
    QString GetDescription() const override;
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override;
    void Open() override;
    bool CanOpen() const override;
    void ShowOnMap() override;

    QString GetFullAddress() const override;
    QString GetPostIndex() const override;

    virtual QString GetAddress() const;
    virtual QString GetBuildingName() const;
    virtual bool HasPosition() const;
    virtual QString GetTitle() const;

    boost::shared_ptr<Organization> GetOrganization() const;
    int GetOrganizationId() const;
    QString GetRecordText() const;
    QString GetTextLine() const;
    QString GetAdComment() const;
    QString GetAdCommentWarning() const;
    QString GetFullAdComment() const;
    QString GetFullAdCommentWarning() const;
    bool HasAdComment() const;
    bool HasAdArticle() const;
    int GetOrganizationFilialCount() const;
    void ShowFilials() const;
    bool HasDiscounts() const;
    QList<ContactGroup> GetContactGroups() const;
    bool HasNamedContactGroups() const;
    System::UIString GetContactsText(bool withComments) const;
    QList<PlusOne> GetPlusOnes() const;
    // The weekly schedule, made on first use; empty when the filial has none.
    boost::shared_ptr<const WorkSchedule> GetWorkSchedule() const;
    QString GetWorkTimeComment() const;
    QList<int> GetPaymentTypeIds() const;
    QStringList GetPaymentTypeNames() const;
    QList<System::IActiveObjectPtr> GetOwnRubrics() const;
    // The organization's rubrics, then the filial's own, each rubric id once.
    QList<System::IActiveObjectPtr> GetRubrics() const;
    System::IActiveObjectPtr GetMainRubric() const;
    // The record's extra-attribute categories of the filial's own and its organization's
    // rubrics, in the order of those rubrics, then the categories without a rubric. Kept once
    // not empty.
    QList<ExtraAttributesCategory> GetExtraAttributes() const;

    // The loaded record (the unknown record when the filial has none).
    FilialData& Record() const;

private:
    // The linked record, loaded.
    FilialData& Loaded() const;
    // The organization's text (when it has an advertising comment) over the record's.
    QString JoinedAdText(QString (Organization::*organizationText)() const, QString FilialData::*filialText) const;

    mutable System::Lazy<OrganizationFilialData> link_;
    mutable std::mutex cacheMutex_;                           // guards the four caches below
    mutable boost::shared_ptr<System::SpatialObject> spatialObject_;
    mutable int organizationId_ = 0;
    mutable System::UIString caption_;
    mutable QList<ExtraAttributesCategory> extraAttributes_;
};

} // namespace Directory
