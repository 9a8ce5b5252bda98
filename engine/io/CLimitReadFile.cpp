#include "engine/io/CLimitReadFile.h"

#include <algorithm>
#include <limits>

namespace tme {
namespace tml {

CLimitReadFile::CLimitReadFile(IReadFile* alreadyOpenedFile, std::int32_t pos, std::int32_t areaSize,
                               const path& name)
    : fileName_(name), file_(alreadyOpenedFile)
{
    if (!file_)
        return;
    file_->addReference();
    // A window lies inside the 32-bit positions of its file.
    areaStart_ = std::max<std::int32_t>(pos, 0);
    areaEnd_ = std::min<std::int64_t>(areaStart_ + std::max<std::int32_t>(areaSize, 0),
                                      std::numeric_limits<std::int32_t>::max());
}

CLimitReadFile::~CLimitReadFile()
{
    if (file_)
        file_->releaseReference();
}

std::int32_t CLimitReadFile::read(void* buffer, std::int32_t sizeToRead)
{
    if (!file_ || sizeToRead < 0)
        return 0;
    const std::int64_t r = areaStart_ + position_;
    const std::int64_t end = std::min<std::int64_t>(areaEnd_, r + sizeToRead);
    const std::int64_t begin = std::max<std::int64_t>(areaStart_, r);
    const std::int64_t amount = end - begin;
    if (amount < 0)
        return 0;
    // A failed seek would read from wherever the wrapped file stands: read nothing instead.
    if (!file_->seek(static_cast<std::int32_t>(r)))
        return 0;
    const std::int32_t count = file_->read(buffer, static_cast<std::int32_t>(amount));
    position_ += std::max<std::int32_t>(count, 0);
    return count;
}

bool CLimitReadFile::seek(std::int32_t finalPos, bool relativeMovement)
{
    const std::int64_t size = areaEnd_ - areaStart_;
    const std::int64_t target = relativeMovement ? std::int64_t(position_) + finalPos : std::int64_t(finalPos);
    position_ = static_cast<std::int32_t>(std::min<std::int64_t>(std::max<std::int64_t>(target, 0), size));
    return true;
}

IReadFile* CLimitReadFile::duplicate() const
{
    auto* copy = new CLimitReadFile(file_, static_cast<std::int32_t>(areaStart_), getSize(), fileName_);
    copy->seek(position_);
    return copy;
}

} // namespace tml
} // namespace tme
