#pragma once

#include "engine/io/IReadFile.h"

#include <cstring>

namespace tme {
namespace tml {

// A read file over memory. With `ownsMemory` false the memory stays the caller's and must
// outlive the file; with true it was allocated with new[] and is freed with the file.
class CMemoryFile : public CReadFileBase
{
public:
    CMemoryFile(const void* memory, std::size_t size, const std::string& name, bool ownsMemory)
        : CReadFileBase(static_cast<std::int64_t>(size), name),
          memory_(static_cast<const unsigned char*>(memory)), owns_(ownsMemory)
    {
    }
    ~CMemoryFile() override
    {
        if (owns_)
            delete[] memory_;
    }
    std::size_t read(void* buffer, std::size_t size) override
    {
        const std::size_t count = Available(size);
        if (count)
            std::memcpy(buffer, memory_ + pos_, count);
        pos_ += static_cast<std::int64_t>(count);
        return count;
    }
    const unsigned char* getData() const { return memory_; }

private:
    const unsigned char* memory_;
    bool owns_;
};

// The engine's memory-file factory: a CMemoryFile over `length` bytes at `memory`, carrying one
// reference for the caller; null when `memory` is null (the memory is then not taken over).
inline IReadFile* createMemoryReadFile(const void* memory, std::size_t length, const std::string& name,
                                       bool ownsMemory)
{
    return memory ? new CMemoryFile(memory, length, name, ownsMemory) : nullptr;
}

} // namespace tml
} // namespace tme
