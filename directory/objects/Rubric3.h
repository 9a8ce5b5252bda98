#pragma once

#include "core/datafiles/QueryCache.h"
#include "core/datafiles/SortedLookups.h"
#include "core/datafiles/VortDataActiveObject.h"
#include "data/tables/directory/tbl_rub3.h"
#include "system/objects/ActiveObject.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <vector>

namespace Directory {

// The name of row `id` of a rubric table, through the name query `getter` of the calling thread's
// query cache; empty without a cache, a query, for id 0 or less or a row without a name.
QString ReadRubricName(VortData::srv_dictionary_impl::i_query* (Core::QueryCache::*getter)(), int id);
// ReadRubricName, throwing std::invalid_argument `message` when it is empty; without a data-file
// component, with `withoutCity` the empty name is returned instead.
QString ReadRubricNameOrThrow(VortData::srv_dictionary_impl::i_query* (Core::QueryCache::*getter)(), int id,
                              const char* message, bool withoutCity);

// A third-level rubric: one row of "rub3". Its name is read when it is made; the organizations
// filed under it (with their filials in the rubric), its advertisement distance limit and its
// parent rubric are read on first use and kept. Shared between threads: the kept values are
// guarded by the object's mutex and handed out as shared, never-changed values.
class Rubric3 : public Core::VortDataActiveObject<System::ActiveObject<System::IActiveObject>, VortData::tbl_rub3, true>
{
public:
    // Throws std::invalid_argument "invalid rubric3 object id" when the row has no name (id 0,
    // no open city, an unknown row).
    explicit Rubric3(int id);
    // Reads nothing; never throws.
    Rubric3(const QString& caption, int id);

    static int ObjectType() { return Core::VortDataObjectType<VortData::tbl_rub3, true>::ObjectType(); }

    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override;
    System::UIString GetCaption() const override { return System::UIString(caption_); }
    void Open() override;
    bool CanOpen() const override;

    // The organizations of the index entry of the rubric, in stored order with neighbouring
    // repeats dropped; `first` and `count` 0 (filled by GetRubOrgInfo). Read once.
    boost::shared_ptr<const std::vector<Core::SortItem>> GetOrgInfo() const;
    // One entry per organization of GetOrgInfo: its filials linked to the rubric (all of them
    // when the organization is linked), ascending. Built once a query cache was found.
    boost::shared_ptr<const std::vector<Core::SortKeyList>> GetRubOrgInfo() const;
    // 0 without the column. Read once.
    int GetAdsDistanceLimit() const;
    // The second-level rubric above; 0 when unknown. Read once.
    int GetParentRubricId() const;

private:
    boost::shared_ptr<std::vector<Core::SortItem>> ReadOrganizations() const;

    const QString caption_;
    const int id_;
    mutable std::mutex mutex_; // guards the kept values below
    mutable boost::shared_ptr<std::vector<Core::SortItem>> organizations_;
    mutable bool organizationsFilled_ = false; // the filial fields of organizations_ were filled
    mutable boost::shared_ptr<const std::vector<Core::SortKeyList>> organizationFilials_;
    mutable int parentRubricId_ = System::IActiveObject::AutoDetect;
    mutable bool hasAdsDistanceLimit_ = false;
    mutable int adsDistanceLimit_ = 0;
};

} // namespace Directory
