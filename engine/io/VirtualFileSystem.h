#pragma once

#include "engine/io/IReadFile.h"

namespace tme {
namespace tml {

// A file system whose files are read from the archive in one read file. Holds a reference on
// the archive for its own life. Opening the files inside belongs to the model reader.
class VirtualFileSystem : public IReferenceCounted
{
public:
    explicit VirtualFileSystem(IReadFile* archive) : archive_(archive)
    {
        if (archive_)
            archive_->addReference();
    }
    ~VirtualFileSystem() override
    {
        if (archive_)
            archive_->releaseReference();
    }
    IReadFile* getArchive() const { return archive_; }

private:
    IReadFile* archive_;
};

} // namespace tml
} // namespace tme
