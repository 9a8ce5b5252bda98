#pragma once

#include "core/datafiles/VortDataActiveObject.h"
#include "core/datafiles/VortDataActiveObjectWithAliases.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_org_alias.h"
#include "directory/objects/FilialData.h"
#include "core/datafiles/IOrganization.h"
#include "system/objects/Lazy.h"

#include <QList>
#include <QString>

#include <map>

namespace Directory {

// The parts of an organization's data, each read on first use and kept for the object's life.
// `id` is the organization id.
struct OrganizationData
{
    explicit OrganizationData(int id) : id(id) {}
    // Throws std::runtime_error "can't execute org query" for a row the table lacks.
    void Load();
    const int id;
    int externalId = 0;
    QString name;
    int adLevel = 0;       // negative values read as 0
    int adFile = 0;
    bool hasAdArticle = false;
    bool hasDiscounts = false;
};

// The organization's filials: the consecutive filial ids from its first, each with its record
// (made unloaded, keyed by filial id; entries are never copied or replaced once published).
struct OrganizationFilials
{
    explicit OrganizationFilials(int id) : id(id) {}
    void Load();
    const int id;
    std::map<int, System::Lazy<FilialData>> filials;
};

struct OrganizationRubrics3
{
    explicit OrganizationRubrics3(int id) : id(id) {}
    void Load();
    const int id;
    QList<System::IActiveObjectPtr> rubrics; // third-level rubric objects, none empty
};

struct OrganizationCardData
{
    explicit OrganizationCardData(int id) : id(id) {}
    void Load();
    const int id;
    QString adComment;
    QString adCommentWarning;
};

struct OrganizationAdArticle
{
    explicit OrganizationAdArticle(const System::Lazy<OrganizationData>* data) : data(data) {}
    // Reads the article of the organization's "ad_file" (the organization's data is loaded).
    void Load();
    const System::Lazy<OrganizationData>* const data;
    QString text;
};

struct OrganizationMicrocomment
{
    explicit OrganizationMicrocomment(int id) : id(id) {}
    void Load();
    const int id;
    QString text;
    QString warning;
};

// The micro-comment of the organization in one rubric; re-keyed for each rubric asked for, with
// the texts found so far kept by rubric. Every field is read and written under its tMutex.
struct OrganizationRubMicrocomment
{
    void Load();
    QString text;
    QString warning;
    int organizationId = 0;
    int rubricId = 0;
    std::map<int, QString> texts;
    std::map<int, QString> warnings;
};

// An organization of the directory: one row of "org", a group of its filials. Made by the
// directory manager from its id; reads nothing until asked. Shared between threads: every part
// loads once under its own class-wide lock.
class Organization
    : public Core::VortDataActiveObject<System::ActiveObject<IOrganization>, VortData::tbl_org, true>,
      public Core::VortDataActiveObjectWithAliases<VortData::tbl_org_alias>
{
public:
    explicit Organization(const int& organizationId);

    static int ObjectType() { return Core::VortDataObjectType<VortData::tbl_org, true>::ObjectType(); }

    std::int32_t GetId() const override { return data_.id; }
    System::UIString GetTypeCaption() const override;
    System::UIString GetCaption() const override;
    QList<QString> GetAliases() const override;
    // The single filial's description and place; empty for none or several filials.
    QString GetDescription() const override;
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override;
    void Open() override;
    bool CanOpen() const override { return true; }
    // New filial objects, linked to this organization. Throws std::runtime_error
    // "DirectoryManager is absent" without the directory services.
    QList<System::IActiveObjectPtr> GetObjects() const override;
    int GetCount() const override { return GetObjects().size(); }

    int GetAliasKey() const override { return data_.id; }

    int GetFilialCount() const;
    QList<int> GetFilialIds() const;
    int GetFirstFilialId() const; // -1 without filials
    System::IActiveObjectPtr GetMainFilial() const;
    void ShowFilials() const;
    QList<System::IActiveObjectPtr> GetRubrics() const;
    System::IActiveObjectPtr GetMainRubric() const;
    int GetAdLevel() const;
    bool IsAdvertiser() const { return GetAdLevel() > 0; }
    bool HasDiscounts() const;
    bool HasAdArticle() const;
    QString GetAdArticle() const;
    QString GetAdComment() const;
    QString GetAdCommentWarning() const;
    bool HasAdComment() const { return !GetAdComment().isEmpty(); }
    // Rubric 0: the organization-wide micro-comment.
    QString GetMicrocomment(int rubricId) const;
    QString GetMicrocommentWarning(int rubricId) const;
    bool HasMicrocomment(int rubricId) const { return !GetMicrocomment(rubricId).isEmpty(); }

    // The loaded filial map (parts loaded first); entries stay valid while this object lives.
    std::map<int, System::Lazy<FilialData>>& Filials() const;

private:
    const OrganizationData& Data() const;
    // Loads the rubric part re-keyed to `rubricId`; returns {text, warning}.
    std::pair<QString, QString> RubricMicrocomment(int rubricId) const;

    mutable System::Lazy<OrganizationData> data_;
    mutable System::Lazy<OrganizationFilials> filials_;
    mutable System::Lazy<OrganizationRubrics3> rubrics_;
    mutable System::Lazy<OrganizationCardData> card_;
    mutable System::Lazy<OrganizationAdArticle> article_;
    mutable System::Lazy<OrganizationMicrocomment> microcomment_;
    mutable System::Lazy<OrganizationRubMicrocomment> rubMicrocomment_;
};

} // namespace Directory
