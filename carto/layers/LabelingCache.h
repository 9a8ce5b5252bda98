#pragma once

#include "engine/labels/LabelingObject.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace Carto {

using LabelingInfo = boost::shared_ptr<tme::tmrender::labeling::LabelingCache>;

// The labeler states a viewport keeps, by exact (scale, DPI); keys are ordered by scale, then by
// DPI. Nothing is ever dropped before the cache goes.
class ILabelingCachePrivate : boost::noncopyable
{
public:
    virtual ~ILabelingCachePrivate() = default;
    // Empty when nothing is stored under exactly that key.
    virtual LabelingInfo find(float scale, float dpi) const = 0;
    // A key that holds a state keeps it: the first state stored stays.
    virtual void insert(const LabelingInfo& info, float scale, float dpi) = 0;
};

// The labels a viewport placed, kept per scale and density so that coming back to a scale shows
// the same labels; in force once given to a viewport. Map view thread only.
class LabelingCache : boost::noncopyable
{
public:
    LabelingCache();
    ~LabelingCache();
    ILabelingCachePrivate* get_private() { return impl_.get(); }
    const ILabelingCachePrivate* get_private() const { return impl_.get(); }

private:
    std::unique_ptr<ILabelingCachePrivate> impl_;
};

} // namespace Carto
