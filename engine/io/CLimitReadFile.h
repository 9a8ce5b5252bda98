#pragma once

#include "engine/io/IReadFile.h"

namespace tme {
namespace tml {

// A read-only window of fixed start and size over another read file, on which it holds a
// reference. Every read seeks the wrapped file first, so windows over one file can share it,
// but not across threads. Without a wrapped file the window is empty.
class CLimitReadFile : public IReadFile
{
public:
    CLimitReadFile(IReadFile* alreadyOpenedFile, std::int32_t pos, std::int32_t areaSize, const path& name);
    ~CLimitReadFile() override;

    std::int32_t read(void* buffer, std::int32_t sizeToRead) override;
    // Clamps the target into [0, size]; always true.
    bool seek(std::int32_t finalPos, bool relativeMovement = false) override;
    std::int32_t getSize() const override { return static_cast<std::int32_t>(areaEnd_ - areaStart_); }
    std::int32_t getPosition() const override { return position_; }
    const path& getFileName() const override { return fileName_; }
    IReadFile* duplicate() const override;

private:
    path fileName_;
    // Absolute positions in the wrapped file; 64-bit so that start + size cannot overflow.
    std::int64_t areaStart_ = 0;
    std::int64_t areaEnd_ = 0;
    std::int32_t position_ = 0;
    IReadFile* file_;
};

} // namespace tml
} // namespace tme
