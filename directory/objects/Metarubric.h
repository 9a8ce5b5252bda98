#pragma once

#include "core/datafiles/VortDataActiveObject.h"
#include "data/tables/directory/tbl_metarub.h"
#include "system/objects/ActiveObject.h"

#include <QList>
#include <QString>

#include <boost/optional.hpp>

#include <mutex>

namespace Directory {

// A metarubric: a top-level grouping of the directory that names its organizations directly.
class IMetarubric : public System::IActiveObject
{
public:
    // The class id of the metarubric kind ("inf:metarub").
    static int ObjectType() { return Core::VortDataObjectType<VortData::tbl_metarub, true>::ObjectType(); }

    virtual QString GetTag() const = 0;
    // The organizations linked to the metarubric, each once, in link order.
    virtual QList<int> GetOrganizationIds() const = 0;
    virtual int GetAdsDistanceLimit() const = 0;
};

// One row of "metarub": name and tag read when it is made ("Undefined" and "undefined" without
// the table), its organizations and advertisement distance limit on first use, each once.
// Shared between threads: the kept values are guarded by the object's mutex.
class Metarubric : public Core::VortDataActiveObject<System::ActiveObject<IMetarubric>, VortData::tbl_metarub, true>
{
public:
    explicit Metarubric(const int& id);

    static int ObjectType() { return IMetarubric::ObjectType(); }

    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override;
    System::UIString GetCaption() const override { return System::UIString(caption_); }
    void Open() override;
    bool CanOpen() const override;

    QString GetTag() const override { return tag_; }
    QList<int> GetOrganizationIds() const override;
    int GetAdsDistanceLimit() const override;

private:
    const int id_;
    System::UIString caption_; // never changed after construction
    QString tag_;
    mutable std::mutex mutex_; // guards the two kept values
    mutable boost::optional<QList<int>> organizationIds_;
    mutable boost::optional<int> adsDistanceLimit_;
};

} // namespace Directory
