#pragma once

#include "engine/io/IFileArchive.h"
#include "engine/io/IXMLReader.h"

namespace tme {
namespace tml {

class IFileList;
class IReadFile;
class IWriteFile;
class IXMLWriter;

// Opens files for reading by path. Paths use "/" as separator.
class IFileSystemMinimal : public virtual IReferenceCounted
{
public:
    // A new read file whose only reference is the caller's, or null.
    virtual IReadFile* openReadFile(const string<char>& path) = 0;
};

// The engine's file system: mounted archives first, then the disk; memory and window files;
// a working directory, native (the process's) or virtual (a string); path operations; XML
// readers and writers. Objects handed out carry one reference, the caller's. One thread at a
// time.
class IFileSystem : public IFileSystemMinimal
{
public:
    // Null for null memory. With `ownsMemory` the block came from new[].
    virtual IReadFile* createMemoryReadFile(void* memory, std::int32_t length, const string<char>& name,
                                            bool ownsMemory) = 0;
    // Null for a null file.
    virtual IReadFile* createLimitReadFile(const string<char>& name, IReadFile* file, std::int32_t start,
                                           std::int32_t size) = 0;
    virtual IWriteFile* openWriteFile(const string<char>& path, bool append = false) = 0;
    virtual IWriteFile* createMemoryWriteFile(void* memory, std::int32_t length, const string<char>& name,
                                              bool ownsMemory) = 0;
    // True when the archive is mounted (or already was, under the same path).
    virtual bool mountArchive(const string<char>& path, bool ignoreCase = true, bool ignorePaths = true,
                              std::uint32_t archiveType = ArchiveUnknown) = 0;
    // The index of the archive in the mounted list, or -1. The caller keeps its reference.
    virtual std::int32_t mountArchive(IReadFile* file, bool ignoreCase = true, bool ignorePaths = true,
                                      std::uint32_t archiveType = ArchiveUnknown) = 0;
    // Null is ignored.
    virtual void addArchiveLoader(IArchiveLoader* loader) = 0;
    virtual std::uint32_t getArchiveCount() const = 0;
    virtual bool unmountArchive(std::uint32_t index) = 0;
    virtual bool unmountArchive(const string<char>& path) = 0;
    // Moves archive `index` by `relative` places in the search order; true when anything moved.
    virtual bool moveArchive(std::uint32_t index, std::int32_t relative) = 0;
    // No reference added; null past the count.
    virtual IFileArchive* getArchive(std::uint32_t index) = 0;
    virtual bool mountZipArchive(const char* path, bool ignoreCase = true, bool ignorePaths = true)
    {
        return mountArchive(string<char>(path), ignoreCase, ignorePaths, ArchiveZip);
    }
    virtual bool mountFolderArchive(const char* path, bool ignoreCase = true, bool ignorePaths = true)
    {
        return mountArchive(string<char>(path), ignoreCase, ignorePaths, ArchiveFolder);
    }
    virtual bool mountPakArchive(const char* path, bool ignoreCase = true, bool ignorePaths = true)
    {
        return mountArchive(string<char>(path), ignoreCase, ignorePaths, ArchivePak);
    }
    virtual const string<char>& getWorkingDirectory() = 0;
    virtual bool changeWorkingDirectory(const string<char>& path) = 0;
    virtual string<char> getAbsolutePath(const string<char>& path) const = 0;
    virtual string<char> getFileBasename(const string<char>& path, bool keepExtension = true) const = 0;
    // Resolves ".", ".." and "/" segments in place; the result ends with "/".
    virtual string<char>& flattenPath(string<char>& path, const string<char>& root = string<char>("/")) const = 0;
    // The working directory's entries, sorted.
    virtual IFileList* createFileList() = 0;
    // 0 native, anything else virtual; answers the previous type.
    virtual std::int32_t setFileSystemType(std::int32_t type) = 0;
    virtual bool fileExists(const string<char>& path) const = 0;
    virtual IXMLReaderUTF32* createWideXMLReader(const string<char>& path) = 0;
    virtual IXMLReaderUTF32* createWideXMLReader(IReadFile* file) = 0;
    virtual IXMLReaderUTF8* createCharXMLReader(const string<char>& path) = 0;
    virtual IXMLReaderUTF8* createCharXMLReader(IReadFile* file) = 0;
    // Replaces the file's content; null when it cannot be opened.
    virtual IXMLWriter* createXMLWriter(const string<char>& path) = 0;
    virtual IXMLWriter* createXMLWriter(IWriteFile* file) = 0;
};

} // namespace tml
} // namespace tme
