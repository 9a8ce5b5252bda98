#pragma once

#include "engine/io/IReadFile.h"

#include <cstdio>

namespace tme {
namespace tml {

// A file on disk read through a C stream. Opened once, at construction; a file that did not
// open (empty name, missing, unreadable, or larger than 2 GiB - 1) reads 0 bytes and refuses to
// seek, and logs "openFile() failed: <name>" unless the name was empty.
class CReadFile : public IReadFile
{
public:
    explicit CReadFile(const path& fileName);
    ~CReadFile() override;

    std::int32_t read(void* buffer, std::int32_t sizeToRead) override;
    bool seek(std::int32_t finalPos, bool relativeMovement = false) override;
    std::int32_t getSize() const override { return fileSize_; }
    std::int32_t getPosition() const override;
    const path& getFileName() const override { return fileName_; }
    // Opens the file again with its own stream at this file's position; the result is returned
    // even when that opening failed.
    IReadFile* duplicate() const override;
    virtual bool isOpen() const { return file_ != nullptr; }

private:
    void openFile();

    std::FILE* file_ = nullptr;
    std::int32_t fileSize_ = 0;
    path fileName_;
};

// An open CReadFile for `fileName` with one reference for the caller, or null.
IReadFile* createReadFile(const path& fileName);

} // namespace tml
} // namespace tme
