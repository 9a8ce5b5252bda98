#pragma once

#include "engine/io/IFileSystem.h"
#include "engine/io/tmArray.h"

namespace tme {
namespace tml {

// The engine file system. Starts native, with the process's current directory as working
// directory and the ZIP and gzip loader installed. Holds one reference on each loader and each
// mounted archive. Changing the native working directory changes the process's.
class CFileSystem : public IFileSystem
{
public:
    CFileSystem();
    ~CFileSystem() override;

    IReadFile* openReadFile(const string<char>& path) override;
    IReadFile* createMemoryReadFile(void* memory, std::int32_t length, const string<char>& name,
                                    bool ownsMemory) override;
    IReadFile* createLimitReadFile(const string<char>& name, IReadFile* file, std::int32_t start,
                                   std::int32_t size) override;
    IWriteFile* openWriteFile(const string<char>& path, bool append = false) override;
    IWriteFile* createMemoryWriteFile(void* memory, std::int32_t length, const string<char>& name,
                                      bool ownsMemory) override;
    bool mountArchive(const string<char>& path, bool ignoreCase = true, bool ignorePaths = true,
                      std::uint32_t archiveType = ArchiveUnknown) override;
    std::int32_t mountArchive(IReadFile* file, bool ignoreCase = true, bool ignorePaths = true,
                              std::uint32_t archiveType = ArchiveUnknown) override;
    void addArchiveLoader(IArchiveLoader* loader) override;
    std::uint32_t getArchiveCount() const override;
    bool unmountArchive(std::uint32_t index) override;
    bool unmountArchive(const string<char>& path) override;
    bool moveArchive(std::uint32_t index, std::int32_t relative) override;
    IFileArchive* getArchive(std::uint32_t index) override;
    const string<char>& getWorkingDirectory() override;
    bool changeWorkingDirectory(const string<char>& path) override;
    string<char> getAbsolutePath(const string<char>& path) const override;
    string<char> getFileBasename(const string<char>& path, bool keepExtension = true) const override;
    string<char>& flattenPath(string<char>& path, const string<char>& root = string<char>("/")) const override;
    IFileList* createFileList() override;
    std::int32_t setFileSystemType(std::int32_t type) override;
    bool fileExists(const string<char>& path) const override;
    IXMLReaderUTF32* createWideXMLReader(const string<char>& path) override;
    IXMLReaderUTF32* createWideXMLReader(IReadFile* file) override;
    IXMLReaderUTF8* createCharXMLReader(const string<char>& path) override;
    IXMLReaderUTF8* createCharXMLReader(IReadFile* file) override;
    IXMLWriter* createXMLWriter(const string<char>& path) override;
    IXMLWriter* createXMLWriter(IWriteFile* file) override;

private:
    // The first archive made by a loader that takes `file` by content (and, unless `anyType`,
    // the type code); null when none.
    IFileArchive* CreateFromContent(IReadFile* file, bool ignoreCase, bool ignorePaths, std::uint32_t archiveType);
    std::int32_t FindMounted(const string<char>& path) const;
    void Append(IFileArchive* archive);

    std::int32_t fileSystemType_ = 0;
    string<char> workingDirectory_[2]; // [0] native, [1] virtual
    tmArray<IArchiveLoader*> archiveLoaders_;
    tmArray<IFileArchive*> fileArchives_;
};

// A new file system; the caller owns its reference.
IFileSystem* createFileSystem();

} // namespace tml
} // namespace tme
