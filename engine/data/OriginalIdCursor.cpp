#include "engine/data/OriginalIdCursor.h"

#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"

namespace tme {
namespace tmrender {

namespace {
const std::uint32_t kBatch = 4096;
}

OriginalIdCursor::OriginalIdCursor(tml::IReadFile* file, std::uint32_t sublayer, std::uint32_t firstObject,
                                   const boost::shared_ptr<PartToOriginalSection>& partToOriginal,
                                   const ReferencesSection& references)
    : file_(file), sublayer_(sublayer), object_(firstObject), partToOriginal_(partToOriginal),
      split_(references.sublayerAt(sublayer).split)
{
    if (!split_)
        object_ = partToOriginal_->original_id_base(file_, sublayer_, firstObject);
}

std::uint32_t OriginalIdCursor::next()
{
    if (!split_)
        return ++object_;
    if (position_ < buffered_) {
        ++position_;
    } else {
        buffer_.resize(kBatch);
        buffered_ = partToOriginal_->read_original_ids(file_, sublayer_, object_, buffer_.data(), kBatch);
        object_ += buffered_;
        if (buffered_ == 0)
            return 0; // more records than mapped parts: the object cannot be identified
        position_ = 1;
    }
    return buffer_[position_ - 1] + 1;
}

} // namespace tmrender
} // namespace tme
