#include "engine/io/CZipReader.h"

#include "engine/io/CLimitReadFile.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/io/Printer.h"

#include "data/unicore/text.h"

#include <limits>
#include <vector>

namespace tme {
namespace tml {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndOfCentralSignature = 0x06054B50;
constexpr std::uint32_t kDataDescriptorSignature = 0x08074B50;
constexpr std::uint16_t kGZipMagic = 0x8B1F;
constexpr std::uint16_t kFlagDataDescriptor = 0x0008;

std::uint16_t U16(const unsigned char* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint32_t U32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Reads exactly `count` bytes; false on a short read.
bool ReadFully(IReadFile* file, void* buffer, std::int32_t count)
{
    return file->read(buffer, count) == count;
}

// Moves forward by `distance` bytes; false when that fails or the position would not fit.
bool SkipForward(IReadFile* file, std::int64_t distance)
{
    const std::int64_t target = std::int64_t(file->getPosition()) + distance;
    if (distance < 0 || target > std::numeric_limits<std::int32_t>::max())
        return false;
    return file->seek(std::int32_t(target)) && file->getPosition() == target;
}

bool ExtensionIs(const string<char>& name, const char* extension)
{
    const std::int32_t dot = name.findLast('.');
    return dot >= 0 && name.equalsFromIgnoringCase(string<char>(extension), std::uint32_t(dot + 1));
}

} // namespace

bool CArchiveLoaderZIP::canLoad(const string<char>& path) const
{
    return ExtensionIs(path, "zip") || ExtensionIs(path, "pk3") || ExtensionIs(path, "gz") || ExtensionIs(path, "tgz");
}

bool CArchiveLoaderZIP::canLoad(IReadFile* file) const
{
    unsigned char bytes[4] = {};
    if (!file)
        return false;
    file->read(bytes, 4);
    return U32(bytes) == kLocalHeaderSignature || U16(bytes) == kGZipMagic;
}

bool CArchiveLoaderZIP::canLoad(std::uint32_t archiveType) const
{
    return archiveType == ArchiveZip || archiveType == ArchiveGzip;
}

IFileArchive* CArchiveLoaderZIP::createArchive(const string<char>& path, bool ignoreCase, bool ignorePaths) const
{
    IReadFile* file = fileSystem_->openReadFile(path);
    if (!file)
        return nullptr;
    IFileArchive* archive = createArchive(file, ignoreCase, ignorePaths);
    file->releaseReference();
    return archive;
}

IFileArchive* CArchiveLoaderZIP::createArchive(IReadFile* file, bool ignoreCase, bool ignorePaths) const
{
    if (!file)
        return nullptr;
    unsigned char magic[2] = {};
    file->seek(0);
    file->read(magic, 2);
    file->seek(0);
    return new CZipReader(file, ignoreCase, ignorePaths, U16(magic) == kGZipMagic);
}

CZipReader::CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths, bool isGZip)
    : CFileList(file ? file->getFileName() : string<char>(), ignoreCase, ignorePaths), file_(file), isGZip_(isGZip)
{
    if (!file_)
        return;
    file_->addReference();
    if (isGZip_) {
        ScanGZipHeader();
    } else {
        while (ScanZipHeader()) {
        }
    }
    sort();
}

CZipReader::~CZipReader()
{
    if (file_)
        file_->releaseReference();
}

void CZipReader::AddEntry(const string<char>& name, const SZipFileEntry& entry)
{
    addItem(name, entry.uncompressedSize, false, fileInfo_.size());
    fileInfo_.append(entry);
}

bool CZipReader::ScanZipHeader()
{
    const std::int64_t headerStart = file_->getPosition();
    unsigned char header[30];
    if (!ReadFully(file_, header, 30))
        return false;
    SZipFileEntry entry;
    entry.signature = U32(header);
    if (entry.signature != kLocalHeaderSignature)
        return false;
    entry.versionToExtract = U16(header + 4);
    entry.generalBitFlag = U16(header + 6);
    entry.compressionMethod = U16(header + 8);
    entry.lastModFileTime = U16(header + 10);
    entry.lastModFileDate = U16(header + 12);
    entry.crc32 = U32(header + 14);
    entry.compressedSize = U32(header + 18);
    entry.uncompressedSize = U32(header + 22);
    entry.fileNameLength = U16(header + 26);
    entry.extraFieldLength = U16(header + 28);

    std::vector<char> name(entry.fileNameLength + 1u, 0);
    if (!ReadFully(file_, name.data(), entry.fileNameLength))
        return false;
    if (entry.extraFieldLength && !SkipForward(file_, entry.extraFieldLength))
        return false;
    // Sizes written after the data: the central directory has them.
    if ((entry.generalBitFlag & kFlagDataDescriptor) && !CentralSizes(headerStart, entry))
        return false;
    entry.dataPosition = file_->getPosition();
    if (!SkipForward(file_, entry.compressedSize))
        return false;
    if (entry.generalBitFlag & kFlagDataDescriptor) {
        // CRC and sizes, after an optional signature.
        unsigned char descriptor[4] = {};
        if (!ReadFully(file_, descriptor, 4))
            return false;
        if (!SkipForward(file_, U32(descriptor) == kDataDescriptorSignature ? 12 : 8))
            return false;
    }
    AddEntry(string<char>(name.data(), entry.fileNameLength), entry);
    return file_->getPosition() > headerStart;
}

void CZipReader::ReadCentralDirectory()
{
    centralRead_ = true;
    const std::int64_t size = file_->getSize();
    const std::int64_t position = file_->getPosition();
    // The end record (22 bytes and a comment of up to 65535) lies in the file's tail.
    const std::int64_t tail = std::min<std::int64_t>(size, 22 + 65535);
    std::vector<unsigned char> bytes(std::size_t(tail > 0 ? tail : 0));
    if (tail < 22 || !file_->seek(std::int32_t(size - tail)) || !ReadFully(file_, bytes.data(), std::int32_t(tail))) {
        file_->seek(std::int32_t(position));
        return;
    }
    std::int64_t end = -1;
    for (std::int64_t i = tail - 22; i >= 0 && end < 0; --i)
        if (U32(&bytes[std::size_t(i)]) == kEndOfCentralSignature)
            end = i;
    if (end >= 0) {
        const std::uint16_t records = U16(&bytes[std::size_t(end) + 10]);
        const std::uint32_t directorySize = U32(&bytes[std::size_t(end) + 12]);
        const std::uint32_t directoryOffset = U32(&bytes[std::size_t(end) + 16]);
        // The directory must lie inside the file before anything is allocated for it.
        const bool inside = std::int64_t(directoryOffset) + directorySize <= size;
        std::vector<unsigned char> directory(inside ? directorySize : 0);
        if (inside && file_->seek(std::int32_t(directoryOffset)) &&
            ReadFully(file_, directory.data(), std::int32_t(directorySize))) {
            std::size_t at = 0;
            for (std::uint16_t r = 0; r < records && at + 46 <= directory.size(); ++r) {
                const unsigned char* h = &directory[at];
                if (U32(h) != kCentralHeaderSignature)
                    break;
                central_.append({U32(h + 42), U32(h + 16), U32(h + 20), U32(h + 24)});
                at += 46 + std::size_t(U16(h + 28)) + U16(h + 30) + U16(h + 32);
            }
        }
    }
    file_->seek(std::int32_t(position));
}

bool CZipReader::CentralSizes(std::int64_t offset, SZipFileEntry& entry) const
{
    if (!centralRead_)
        const_cast<CZipReader*>(this)->ReadCentralDirectory();
    for (const CentralRecord& record : central_) {
        if (record.localOffset == offset) {
            entry.crc32 = record.crc32;
            entry.compressedSize = record.compressedSize;
            entry.uncompressedSize = record.uncompressedSize;
            return true;
        }
    }
    return false;
}

void CZipReader::ScanGZipHeader()
{
    unsigned char header[10];
    if (!ReadFully(file_, header, 10) || U16(header) != kGZipMagic)
        return;
    const unsigned char flags = header[3];
    if (flags & 0x04) {
        unsigned char length[2] = {};
        if (!ReadFully(file_, length, 2) || !SkipForward(file_, U16(length)))
            return;
    }
    string<char> name;
    if (flags & 0x08) {
        char c = 0;
        while (file_->read(&c, 1) == 1 && c != 0)
            name.append(c);
    } else {
        // The archive's own name without its directory; "x.tgz" lists "x.tar", "x.gz" lists "x".
        const string<char>& archive = getPath();
        const std::int32_t slash = std::max(archive.findLast('/'), archive.findLast('\\'));
        name = archive.subString(slash + 1, std::int32_t(archive.size()) - slash - 1);
        if (slash < 0)
            name = archive;
        if (ExtensionIs(name, "tgz")) {
            name[name.size() - 2] = 'a';
            name[name.size() - 1] = 'r';
        } else if (ExtensionIs(name, "gz")) {
            name = name.subString(0, std::int32_t(name.size()) - 3);
        }
    }
    if (flags & 0x10) {
        char c = 0;
        while (file_->read(&c, 1) == 1 && c != 0) {
        }
    }
    if ((flags & 0x02) && !SkipForward(file_, 2))
        return;

    SZipFileEntry entry;
    entry.dataPosition = file_->getPosition();
    entry.compressionMethod = header[2];
    entry.fileNameLength = std::uint16_t(name.size());
    const std::int64_t compressed = std::int64_t(file_->getSize()) - 8 - entry.dataPosition;
    if (compressed < 0)
        return; // no room for the data and the trailer
    entry.compressedSize = std::uint32_t(compressed);
    unsigned char trailer[8] = {};
    if (!SkipForward(file_, compressed) || !ReadFully(file_, trailer, 8))
        return;
    entry.crc32 = U32(trailer);
    entry.uncompressedSize = U32(trailer + 4);
    AddEntry(name, entry);
}

IReadFile* CZipReader::openEntry(const string<char>& path)
{
    const std::int32_t index = findItem(path, false);
    return index < 0 ? nullptr : openEntry(std::uint32_t(index));
}

IReadFile* CZipReader::openEntry(std::uint32_t index)
{
    if (index >= getItemCount())
        return nullptr;
    const SZipFileEntry& e = fileInfo_[getItemId(index)];
    switch (e.compressionMethod) {
    case 0:
        if (e.compressedSize > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
            return nullptr;
        return new CLimitReadFile(file_, e.dataPosition, std::int32_t(e.compressedSize), getItemFullName(index));
    case 8:
        return nullptr;
    default: {
        const std::wstring message = L"File has unsupported compression method: " +
                                     unicore::utf8_string_to_utf32(getItemFullName(index).c_str());
        tmos::Printer::log(message.c_str(), 2);
        return nullptr;
    }
    }
}

} // namespace tml
} // namespace tme
