#pragma once

#include "core/datafiles/SortedLookups.h"
#include "core/datafiles/VortDataActiveObject.h"
#include "data/tables/directory/tbl_rub2.h"
#include "system/objects/ActiveObject.h"

#include <QList>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

namespace Directory {

// A second-level rubric: one row of "rub2". Its name is read when it is made; its third-level
// rubrics and their organizations on first use. Shared between threads: its kept values are
// guarded by its mutex and handed out as copies or never-changed shared values.
class Rubric2 : public Core::VortDataActiveObject<System::ActiveObject<System::IActiveObject>, VortData::tbl_rub2, true>
{
public:
    // The name of the organization count.
    static const QString prop_OrgCount; // "OrgCount"

    // Throws std::invalid_argument "invalid rubric2 object id" when the row gives no name while a
    // data-file component is registered; without one the caption stays empty.
    explicit Rubric2(int id);
    // Reads nothing.
    Rubric2(const QString& caption, int id);

    static int ObjectType() { return Core::VortDataObjectType<VortData::tbl_rub2, true>::ObjectType(); }

    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override;
    System::UIString GetCaption() const override { return System::UIString(caption_); }
    void Open() override;
    bool CanOpen() const override;

    int GetOrgCount() const { return orgCount_.load(); }
    void SetOrgCount(int count) { orgCount_.store(count); }
    // Refills the third-level rubric ids; false without a data-file component.
    bool FillRubric3Ids();
    // The third-level rubric objects in ascending id order, through the rubric kind's factory;
    // rubrics that cannot be made are left out.
    QList<System::IActiveObjectPtr> GetRubrics3();
    // The organizations filed under the third-level rubrics, ascending, each once; `first` and
    // `count` 0. Built once.
    boost::shared_ptr<const std::vector<Core::SortItem>> CollectOrganizations();
    // The same with their filial runs filled (once).
    boost::shared_ptr<const std::vector<Core::SortItem>> GetOrganizations();

private:
    std::set<int> Rubric3Ids();

    const QString caption_;
    const int id_;
    std::atomic<int> orgCount_{0};
    std::mutex mutex_; // guards the members below
    std::set<int> rubric3Ids_;
    boost::shared_ptr<const std::vector<Core::SortItem>> organizations_;
    bool organizationsCompleted_ = false;
};

} // namespace Directory
