#pragma once

#include "engine/io/IReadFile.h"

namespace tme {
namespace tml {

// A writable, seekable engine file; one thread at a time.
class IWriteFile : public virtual IReferenceCounted
{
public:
    // Writes up to `sizeToWrite` bytes at the position; answers the count written.
    virtual std::int32_t write(const void* buffer, std::int32_t sizeToWrite) = 0;
    virtual bool seek(std::int32_t finalPos, bool relativeMovement = false) = 0;
    virtual std::int32_t getPosition() const = 0;
    virtual const path& getFileName() const = 0;
};

} // namespace tml
} // namespace tme
