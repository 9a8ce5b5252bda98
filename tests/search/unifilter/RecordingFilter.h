#pragma once

#include "search/unifilter/FilterBase.h"
#include "search/unifilter/FiltersFactory.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <vector>

namespace TestSupport {

// A filter the test steers: it rejects the ids `reject` names, records every Apply and the
// entities its request offered when it was created.
class RecordingFilter : public UniFilter::Impl::FilterBase
{
public:
    static const char* const c_filter_id;
    static const int c_filter_type = UniFilter::Switch;
    // Non-null entities each creation saw, in creation order.
    static std::vector<int>& Offered()
    {
        static std::vector<int> offered;
        return offered;
    }

    explicit RecordingFilter(UniFilter::IFilterDescriptor* descriptor) : FilterBase(descriptor) {}

    static boost::shared_ptr<UniFilter::IFilter> Create(UniFilter::IDataProvider*, UniFilter::IFilterDescriptor* descriptor,
                                                        const UniFilter::FilterListParams& params)
    {
        int count = 0;
        if (params.entities)
            for (const auto* entity : *params.entities)
                count += entity != nullptr ? 1 : 0;
        Offered().push_back(count);
        return boost::make_shared<RecordingFilter>(descriptor);
    }

    void Apply(std::vector<UniFilter::Entity*>& entities, UniFilter::IDataProvider*,
               const boost::shared_ptr<UniFilter::IStopper>&) override
    {
        ++applied;
        if (!active)
            return;
        for (auto& entity : entities)
            if (entity != nullptr && reject && reject(entity->id))
                entity = nullptr;
    }
    bool IsActive() const override { return active; }
    boost::shared_ptr<UniFilter::IFilter> Clone() const override { return boost::make_shared<RecordingFilter>(*this); }
    void MergeFrom(const boost::shared_ptr<UniFilter::IFilter>&) override {}
    void CopyStatesFrom(const boost::shared_ptr<UniFilter::IFilter>&) override {}
    bool NeedsReapply() const override { return false; }

    bool active = true;
    std::function<bool(std::int64_t)> reject;
    int applied = 0;
};

inline const char* const RecordingFilter::c_filter_id = "Recording";

} // namespace TestSupport
