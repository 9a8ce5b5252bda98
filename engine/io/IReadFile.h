#pragma once

#include "engine/io/IReferenceCounted.h"
#include "engine/io/tmString.h"

#include <cstdint>

namespace tme {
namespace tml {

// A file name inside the engine's file layer.
using path = string<char, tmAllocator<char>>;

// A readable, seekable engine file. Positions, sizes and counts are 32-bit. The position is the
// file's own and unguarded: one thread at a time; other threads take a duplicate().
class IReadFile : public virtual IReferenceCounted
{
public:
    // Reads up to `sizeToRead` bytes at the position and advances it; answers the count copied
    // (0 at the end, for a negative count or when nothing can be read).
    virtual std::int32_t read(void* buffer, std::int32_t sizeToRead) = 0;
    // From the start, or from the position when `relativeMovement`; true when the position was set.
    virtual bool seek(std::int32_t finalPos, bool relativeMovement = false) = 0;
    virtual std::int32_t getSize() const = 0;
    virtual std::int32_t getPosition() const = 0;
    virtual const path& getFileName() const = 0;
    // A new file over the same data at the same position; its only reference is the caller's.
    virtual IReadFile* duplicate() const = 0;
};

} // namespace tml
} // namespace tme
