#pragma once

#include "engine/io/IReferenceCounted.h"
#include "engine/io/tmString.h"

#include <cstdint>

namespace tme {
namespace tml {

class IFileList;
class IReadFile;

// Archive type codes: four characters, the first in the lowest byte.
enum ArchiveType : std::uint32_t
{
    ArchiveUnknown = 0x6E6B6E75, // "unkn": choose a loader by name, then by content
    ArchiveFolder = 0x72646C66,  // "fldr": treated like "unkn"
    ArchiveZip = 0x0050495A,     // "ZIP"
    ArchiveGzip = 0x70697A67,    // "gzip"
    ArchivePak = 0x004B4150      // "PAK": no loader of this system takes it
};

// A mounted archive: a file that holds other files, listed by its file list.
class IFileArchive : public virtual IReferenceCounted
{
public:
    // A read file over the entry (the caller owns its reference), or null.
    virtual IReadFile* openEntry(const string<char>& path) = 0;
    virtual IReadFile* openEntry(std::uint32_t index) = 0;
    // The archive's list of entries; no reference is added.
    virtual const IFileList* getFileList() const = 0;
    virtual std::uint32_t getType() const { return ArchiveUnknown; }
};

// Makes archives of the types it knows.
class IArchiveLoader : public virtual IReferenceCounted
{
public:
    // By the file's name.
    virtual bool canLoad(const string<char>& path) const = 0;
    // By the content at the file's current position (which moves).
    virtual bool canLoad(IReadFile* file) const = 0;
    virtual bool canLoad(std::uint32_t archiveType) const = 0;
    // A new archive (the caller owns its reference) or null.
    virtual IFileArchive* createArchive(const string<char>& path, bool ignoreCase, bool ignorePaths) const = 0;
    virtual IFileArchive* createArchive(IReadFile* file, bool ignoreCase, bool ignorePaths) const = 0;
};

} // namespace tml
} // namespace tme
