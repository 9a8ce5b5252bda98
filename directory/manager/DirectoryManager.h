#pragma once

#include "core/common/IDirectoryManager.h"
#include "directory/navigation/DirectoryNavigation.h"
#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/DirectoryServices.h"
#include "system/objects/ActiveObjectCache.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/objects/MapPoint.h"
#include "system/registry/IMemoryManagment.h"

#include <QList>
#include <QMap>
#include <QString>

#include <list>
#include <map>
#include <mutex>
#include <set>

namespace VortData {
class table_base;
}

namespace Directory {

class Organization;

// Keeps the third-level rubrics that have a filial strictly inside the circle (an organization
// filed under the rubric counts with all its filials, another only with its filials filed under
// it); the list ends ascending. False (the list as it was) for an empty list or without the
// rubric index; true otherwise. Any thread.
bool FilterRubrics3ByDistance(QList<int>& ids, const System::MapPoint& point, int radius);
// The squared distance of two map points in 64 bits, System::g_big_sqr_distance when it would
// not fit.
std::int64_t SquaredDistance(const System::MapPoint& a, const System::MapPoint& b);

// The directory's component ("DirectoryManager"): the active-object factory of the directory
// kinds with their object cache, the advertisement-warning and payment-type texts, the distance
// operations over organizations and filials, and the directory services its objects call.
// Holds no table: every read goes through the open city's table database or the calling
// thread's query cache. Factory, distance and text operations run on any thread; the cache and
// the texts have their own locks; screens are opened on the GUI thread.
class DirectoryManager : public System::ActiveObjectFactory<System::IActiveObjectFactory>,
                         public IDirectoryManager,
                         public IDirectoryServices,
                         public System::ActiveObjectCache,
                         public System::IMemoryManagment::LowMemoryHandler
{
    Q_OBJECT
    Q_INTERFACES(Directory::IDirectoryManager)

public:
    // The table of a kind in the open city; null without a city or the table.
    typedef VortData::table_base* (*TableGetter)();

    enum { AdWarningLimit = 15 };

    DirectoryManager();
    ~DirectoryManager() override;

    void Register() override;
    void Initialize() override;
    void Deinitialize() override;

    // Factory.
    const TypeTable& GetTypes() const override { return types_; }
    bool IsTableOwner(const VortData::table_base* table) const override;
    // Filials are made anew on every call; the other kinds come from the cache.
    System::IActiveObjectPtr CreateObject(const System::ActiveObjectType& type, const std::int32_t& id) override;
    // Kind, "|", decimal uid; empty for an unserved kind, a bad or unknown uid, or a uid whose
    // row lies in another kind's table.
    System::IActiveObjectPtr CreateFromStableString(const QString& text) override;
    System::IActiveObjectPtr CreateFromRecord(const System::DataRecordRef& record) override;
    // Every rubric of level 1 and 2 (AnyType), or every metarubric; empty for other kinds.
    ObjectList ListObjects(const System::ActiveObjectType& type) override;
    ObjectList GetObjectsAt(const System::SpatialRect&, std::int32_t, const System::ActiveObjectType&) override
    {
        return {};
    }
    void FillSortKeys(System::ActiveObjectType, QList<System::ObjectSortRecord>&, void*) override {}
    VortData::table_base* GetTableOfClass(int classId) override;
    // Whether some kind's table is `table`.
    bool IsObjectTable(const VortData::table_base* table) const;

    // Groups the result objects into an organization group (organizations and filials), a
    // rubric group (third-level rubrics and their extra attributes) and an untyped group, each
    // only when it has members; with `dropRepeated` the caller's list first loses every object
    // whose target came earlier.
    ObjectList GroupObjects(ObjectList& objects, bool dropRepeated) override;
    // Organizations and filials: FilterByDistanceOfFilials. Third-level rubrics: those with a
    // filial strictly inside the circle (true, the list ascending). Extra attributes: those whose
    // rubric passes (true only when some were dropped). False for other kinds.
    bool FilterByDistance(const System::ActiveObjectType& type, QList<std::int32_t>& ids, const System::MapPoint& point,
                          std::int32_t radius) override;
    // The filial objects of the organization's filial map, made by this factory (empty ones too).
    QList<System::IActiveObjectPtr> MakeOrganizationFilialObjects(Organization* organization);

    // Lowers each record's distance to the squared distance of its filial (filial kind) or of
    // its organization's nearest filial with a position (organization kind) from `point`. The
    // records end sorted by id. Other kinds are left as they are.
    void ComputeSquaredDistances(int type, QList<System::ObjectDistance>& records, const System::MapPoint& point);
    // Keeps the organization or filial ids within `radius` (inclusive) of `point`, ascending;
    // false (the list untouched) for another kind or an empty list.
    bool FilterByDistanceOfFilials(int type, QList<int>& ids, const System::MapPoint& point, int radius);

    // Directory services.
    QString GetAdWarning(int id) override;
    QString GetPaymentTypeName(int id) override;
    void OpenFilial(int filialId) override;
    // The filial list of the organization, through a new filial group standing for it.
    void OpenOrganizationFilials(int organizationId) override;
    void ShowFilialOnMap(OrganizationFilial* filial) override;
    // The group is made anew from its identity and shown with the given target.
    void OpenFilialGroup(const System::ActiveObjectId& group, const System::ActiveObjectId& target) override;
    void OpenOrganizationsGroup(OrganizationObjectsGroup* group) override;
    void OpenRubric3(Rubric3* rubric) override;
    void OpenMetarubric(int metarubricId) override { DirectoryNavigation::OpenMetarubric(metarubricId); }
    void OpenRubric3ExtraAttr(Rubric3ExtraAttr* attribute) override;
    void ShowFilialOnIndoor(int filial) override;
    void OpenRubric1(int rubricId) override { DirectoryNavigation::OpenRubric1(rubricId); }
    void OpenRubric2(int rubricId) override { DirectoryNavigation::OpenRubric2(rubricId); }
    void ShowRubric0Frame() { DirectoryNavigation::ShowRubric0Frame(); }

    // A new empty filial group, tracked by the cache while it is held.
    boost::shared_ptr<FilialObjectsGroup> CreateFilialObjectsGroup();

    // The parsed extra-attribute descriptions of the open city's filial table, kept until the
    // cache is cleared; empty without a city, a description or when it does not parse (and then
    // asked again next time).
    boost::shared_ptr<VortData::Extra::field_extra> GetExtraFields();
    QList<ExtraAttributesCategory> GetFilialExtraAttributes(const std::string& text) override;

    // The filial objects of an organization. Throws unicore::exception "data file is absent"
    // without a data-file component and "cash is absent" without a query cache.
    QList<System::IActiveObjectPtr> GetOrganizationFilials(int organizationId);

    // Cache.
    System::IActiveObject* MakeObject(const System::ActiveObjectType& type, const std::int32_t& key) override;
    // Forgets every cached object and the city's texts.
    void Purge() override;
    bool OnLowMemory(int level) override;

public slots:
    void ClearCache();

private:
    void AddKind(int type, TableGetter getter);

    TypeTable types_;                        // written by Register only
    std::map<int, TableGetter> getters_;     // written by Register only
    std::recursive_mutex adWarningMutex_;    // guards the two text caches below
    std::list<std::pair<int, QString>> adWarnings_; // most recently used first
    QMap<int, QString> paymentTypeNames_;
    std::mutex extraFieldsMutex_;            // guards extraFields_
    boost::shared_ptr<VortData::Extra::field_extra> extraFields_;
};

} // namespace Directory
