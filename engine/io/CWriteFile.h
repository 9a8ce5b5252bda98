#pragma once

#include "engine/io/IWriteFile.h"

#include <cstdio>

namespace tme {
namespace tml {

// A file on disk written through a C stream: replaced, or appended to. A file that did not
// open writes 0 bytes and refuses to seek.
class CWriteFile : public IWriteFile
{
public:
    CWriteFile(const path& fileName, bool append);
    ~CWriteFile() override;

    std::int32_t write(const void* buffer, std::int32_t sizeToWrite) override;
    bool seek(std::int32_t finalPos, bool relativeMovement = false) override;
    std::int32_t getPosition() const override;
    const path& getFileName() const override { return fileName_; }
    bool isOpen() const { return file_ != nullptr; }

private:
    path fileName_;
    std::FILE* file_ = nullptr;
};

// An open CWriteFile with one reference for the caller, or null.
IWriteFile* createWriteFile(const path& fileName, bool append);

} // namespace tml
} // namespace tme
