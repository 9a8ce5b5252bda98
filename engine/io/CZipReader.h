#pragma once

#include "engine/io/CFileList.h"
#include "engine/io/IFileArchive.h"
#include "engine/io/tmArray.h"

namespace tme {
namespace tml {

class IFileSystem;

// One archive entry: where its data lies and its header fields as read.
struct SZipFileEntry
{
    std::int32_t dataPosition = 0;
    std::uint32_t signature = 0;
    std::uint16_t versionToExtract = 0;
    std::uint16_t generalBitFlag = 0;
    std::uint16_t compressionMethod = 0;
    std::uint16_t lastModFileTime = 0;
    std::uint16_t lastModFileDate = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t fileNameLength = 0;
    std::uint16_t extraFieldLength = 0;
};

// The ZIP and gzip loader the file system installs. It holds no reference on its file system,
// which owns it.
class CArchiveLoaderZIP : public IArchiveLoader
{
public:
    explicit CArchiveLoaderZIP(IFileSystem* fileSystem) : fileSystem_(fileSystem) {}

    // By extension: "zip", "pk3", "gz" or "tgz", in any letter case.
    bool canLoad(const string<char>& path) const override;
    // By the ZIP signature or the gzip magic in the next bytes.
    bool canLoad(IReadFile* file) const override;
    bool canLoad(std::uint32_t archiveType) const override;
    IFileArchive* createArchive(const string<char>& path, bool ignoreCase, bool ignorePaths) const override;
    // Never null for a file: content of neither format gives an archive without entries.
    IFileArchive* createArchive(IReadFile* file, bool ignoreCase, bool ignorePaths) const override;

private:
    IFileSystem* fileSystem_;
};

// A ZIP file or a single-member gzip file read as an archive: the entries are listed from the
// local headers (sizes of entries written with a data descriptor come from the central
// directory) and stored entries open as windows over the archive file. Entries are never
// decompressed. Holds a reference on the archive file; the windows hold their own. The reader
// is its own file list.
class CZipReader : public virtual IFileArchive, virtual CFileList
{
public:
    CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths, bool isGZip);
    ~CZipReader() override;

    IReadFile* openEntry(const string<char>& path) override;
    // Stored entries only: a deflated one gives null silently, another method logs and gives null.
    IReadFile* openEntry(std::uint32_t index) override;
    const IFileList* getFileList() const override { return this; }
    std::uint32_t getType() const override { return isGZip_ ? ArchiveGzip : ArchiveZip; }

    const SZipFileEntry& entry(std::uint32_t index) const { return fileInfo_[index]; }
    std::uint32_t entryCount() const { return fileInfo_.size(); }

private:
    // One local header; false when there is none or the archive ends or breaks off.
    bool ScanZipHeader();
    void ScanGZipHeader();
    void ReadCentralDirectory();
    // Sizes and CRC of the entry whose local header starts at `offset`, from the central
    // directory; false when it does not list one.
    bool CentralSizes(std::int64_t offset, SZipFileEntry& entry) const;
    void AddEntry(const string<char>& name, const SZipFileEntry& entry);

    struct CentralRecord
    {
        std::uint32_t localOffset;
        std::uint32_t crc32;
        std::uint32_t compressedSize;
        std::uint32_t uncompressedSize;
    };

    IReadFile* file_;
    bool isGZip_;
    tmArray<SZipFileEntry> fileInfo_;
    tmArray<CentralRecord> central_;
    bool centralRead_ = false;
};

} // namespace tml
} // namespace tme
