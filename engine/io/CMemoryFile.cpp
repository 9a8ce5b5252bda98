#include "engine/io/CMemoryFile.h"

#include <cstring>
#include <stdexcept>

namespace tme {
namespace tml {

CMemoryFile::CMemoryFile(void* memory, std::int32_t length, const path& fileName, bool ownsMemory)
    : buffer_(static_cast<unsigned char*>(memory)), length_(memory && length > 0 ? length : 0),
      fileName_(fileName), ownsMemory_(ownsMemory), readOnly_(false)
{
}

CMemoryFile::CMemoryFile(const void* memory, std::int32_t length, const path& fileName)
    : CMemoryFile(const_cast<void*>(memory), length, fileName, false)
{
    readOnly_ = true;
}

CMemoryFile::~CMemoryFile()
{
    if (ownsMemory_ && buffer_)
        delete[] buffer_;
}

std::int32_t CMemoryFile::Available(std::int32_t wanted) const
{
    if (wanted <= 0)
        return 0;
    const std::int64_t end = std::int64_t(position_) + wanted;
    return end > length_ ? length_ - position_ : wanted;
}

std::int32_t CMemoryFile::read(void* buffer, std::int32_t sizeToRead)
{
    const std::int32_t amount = Available(sizeToRead);
    if (amount <= 0)
        return 0;
    std::memcpy(buffer, buffer_ + position_, static_cast<std::size_t>(amount));
    position_ += amount;
    return amount;
}

std::int32_t CMemoryFile::write(const void* buffer, std::int32_t sizeToWrite)
{
    const std::int32_t amount = readOnly_ ? 0 : Available(sizeToWrite);
    if (amount <= 0)
        return 0;
    std::memcpy(buffer_ + position_, buffer, static_cast<std::size_t>(amount));
    position_ += amount;
    return amount;
}

bool CMemoryFile::seek(std::int32_t finalPos, bool relativeMovement)
{
    const std::int64_t target = relativeMovement ? std::int64_t(position_) + finalPos : std::int64_t(finalPos);
    if (target < 0 || target > length_)
        return false;
    position_ = static_cast<std::int32_t>(target);
    return true;
}

IReadFile* CMemoryFile::duplicate() const
{
    if (ownsMemory_)
        throw std::runtime_error("Duplication of CMemoryFile isn't possible without memory coping");
    auto* copy = new CMemoryFile(buffer_, length_, fileName_, false);
    copy->readOnly_ = readOnly_;
    copy->position_ = position_;
    return copy;
}

} // namespace tml
} // namespace tme
