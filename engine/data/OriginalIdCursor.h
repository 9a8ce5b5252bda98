#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {
namespace tml {
class IReadFile;
}
namespace tmrender {

class PartToOriginalSection;
class ReferencesSection;

// The original identifiers (original number + 1) of a block's objects, in object order, read in
// batches of up to 4096 from the part-to-original section. One per read_geometry call.
class OriginalIdCursor
{
public:
    OriginalIdCursor(tml::IReadFile* file, std::uint32_t sublayer, std::uint32_t firstObject,
                     const boost::shared_ptr<PartToOriginalSection>& partToOriginal,
                     const ReferencesSection& references);
    // The next object's identifier; 0 when the stored list has no more values.
    std::uint32_t next();

private:
    tml::IReadFile* file_;
    std::uint32_t sublayer_;
    std::uint32_t object_;
    std::vector<std::uint32_t> buffer_;
    std::uint32_t buffered_ = 0;
    std::uint32_t position_ = 0;
    boost::shared_ptr<PartToOriginalSection> partToOriginal_;
    bool split_;
};

// Running object numbers of a block.
class ObjectCounter
{
public:
    ObjectCounter(std::uint32_t sublayer, std::uint32_t first) : sublayer_(sublayer), next_(first) {}
    std::uint32_t take() { return next_++; }
    std::uint32_t sublayer() const { return sublayer_; }

private:
    std::uint32_t sublayer_;
    std::uint32_t next_;
};

} // namespace tmrender
} // namespace tme
