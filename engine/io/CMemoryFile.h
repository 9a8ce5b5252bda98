#pragma once

#include "engine/io/IWriteFile.h"

namespace tme {
namespace tml {

// A read and write file over a block of memory that never grows: a write past the end writes
// what fits. With `ownsMemory` the block came from new[] and is freed with the file; otherwise
// it stays the caller's and must outlive the file and its duplicates. A file made over const
// memory is read-only: its writes write nothing. One thread at a time.
class CMemoryFile : public IReadFile, public IWriteFile
{
public:
    CMemoryFile(void* memory, std::int32_t length, const path& fileName, bool ownsMemory);
    CMemoryFile(const void* memory, std::int32_t length, const path& fileName);
    ~CMemoryFile() override;

    std::int32_t read(void* buffer, std::int32_t sizeToRead) override;
    std::int32_t write(const void* buffer, std::int32_t sizeToWrite) override;
    // Fails, keeping the position, for a target outside [0, size].
    bool seek(std::int32_t finalPos, bool relativeMovement = false) override;
    std::int32_t getSize() const override { return length_; }
    std::int32_t getPosition() const override { return position_; }
    const path& getFileName() const override { return fileName_; }
    // Throws std::runtime_error when the file owns its block; otherwise a file over the same
    // block (not owning it) at the same position.
    IReadFile* duplicate() const override;

private:
    // How many of `wanted` bytes lie between the position and the end (0 when none).
    std::int32_t Available(std::int32_t wanted) const;

    unsigned char* buffer_;
    std::int32_t length_;
    std::int32_t position_ = 0;
    path fileName_;
    bool ownsMemory_;
    bool readOnly_;
};

} // namespace tml
} // namespace tme
