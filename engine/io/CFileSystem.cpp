#include "engine/io/CFileSystem.h"

#include "engine/io/CFileList.h"
#include "engine/io/CLimitReadFile.h"
#include "engine/io/CMemoryFile.h"
#include "engine/io/CReadFile.h"
#include "engine/io/CWriteFile.h"
#include "engine/io/CXMLWriter.h"
#include "engine/io/CZipReader.h"
#include "engine/io/Printer.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace tme {
namespace tml {

namespace {

constexpr std::int32_t kNative = 0;
constexpr std::int32_t kVirtual = 1;

void ToForwardSlashes(string<char>& text)
{
    for (std::uint32_t i = 0; i < text.size(); ++i)
        if (text[i] == '\\')
            text[i] = '/';
}

bool EndsWith(const string<char>& text, char c)
{
    return text.size() > 0 && text[text.size() - 1] == c;
}

std::uint32_t CountSlashes(const string<char>& text)
{
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < text.size(); ++i)
        count += text[i] == '/';
    return count;
}

string<char> Joined(const string<char>& a, const char* b)
{
    string<char> result(a);
    result.append(string<char>(b));
    return result;
}

void LogMountFailure(const string<char>& name)
{
    tmos::Printer::log("Could not create archive for", name, 2);
}

} // namespace

CFileSystem::CFileSystem()
{
    setFileSystemType(kNative);
    getWorkingDirectory();
    archiveLoaders_.append(new CArchiveLoaderZIP(this));
}

CFileSystem::~CFileSystem()
{
    for (IFileArchive* archive : fileArchives_)
        archive->releaseReference();
    for (IArchiveLoader* loader : archiveLoaders_)
        loader->releaseReference();
}

IReadFile* CFileSystem::openReadFile(const string<char>& path)
{
    for (IFileArchive* archive : fileArchives_)
        if (IReadFile* file = archive->openEntry(path))
            return file;
    return createReadFile(getAbsolutePath(path));
}

IReadFile* CFileSystem::createMemoryReadFile(void* memory, std::int32_t length, const string<char>& name,
                                             bool ownsMemory)
{
    return memory ? new CMemoryFile(memory, length, name, ownsMemory) : nullptr;
}

IReadFile* CFileSystem::createLimitReadFile(const string<char>& name, IReadFile* file, std::int32_t start,
                                            std::int32_t size)
{
    return file ? new CLimitReadFile(file, start, size, name) : nullptr;
}

IWriteFile* CFileSystem::openWriteFile(const string<char>& path, bool append)
{
    return createWriteFile(path, append);
}

IWriteFile* CFileSystem::createMemoryWriteFile(void* memory, std::int32_t length, const string<char>& name,
                                               bool ownsMemory)
{
    return memory ? new CMemoryFile(memory, length, name, ownsMemory) : nullptr;
}

std::int32_t CFileSystem::FindMounted(const string<char>& path) const
{
    for (std::uint32_t i = 0; i < fileArchives_.size(); ++i)
        if (fileArchives_[i]->getFileList()->getPath() == path)
            return std::int32_t(i);
    return -1;
}

void CFileSystem::Append(IFileArchive* archive)
{
    fileArchives_.append(archive);
}

IFileArchive* CFileSystem::CreateFromContent(IReadFile* file, bool ignoreCase, bool ignorePaths,
                                             std::uint32_t archiveType)
{
    const bool anyType = archiveType == ArchiveUnknown || archiveType == ArchiveFolder;
    for (IArchiveLoader* loader : archiveLoaders_) {
        if (!anyType && !loader->canLoad(archiveType))
            continue;
        file->seek(0);
        if (loader->canLoad(file)) {
            file->seek(0);
            if (IFileArchive* archive = loader->createArchive(file, ignoreCase, ignorePaths))
                return archive;
        }
    }
    return nullptr;
}

bool CFileSystem::mountArchive(const string<char>& path, bool ignoreCase, bool ignorePaths, std::uint32_t archiveType)
{
    if (FindMounted(path) >= 0)
        return true;

    IFileArchive* archive = nullptr;
    const bool anyType = archiveType == ArchiveUnknown || archiveType == ArchiveFolder;
    if (anyType) {
        for (std::uint32_t i = 0; i < archiveLoaders_.size() && !archive; ++i)
            if (archiveLoaders_[i]->canLoad(path))
                archive = archiveLoaders_[i]->createArchive(path, ignoreCase, ignorePaths);
    }
    if (!archive) {
        bool typeKnown = anyType;
        for (std::uint32_t i = 0; i < archiveLoaders_.size() && !typeKnown; ++i)
            typeKnown = archiveLoaders_[i]->canLoad(archiveType);
        if (typeKnown) {
            IReadFile* file = openReadFile(path);
            if (file) {
                archive = CreateFromContent(file, ignoreCase, ignorePaths, archiveType);
                file->releaseReference();
            }
        }
    }
    if (!archive) {
        LogMountFailure(path);
        return false;
    }
    Append(archive);
    return true;
}

std::int32_t CFileSystem::mountArchive(IReadFile* file, bool ignoreCase, bool ignorePaths, std::uint32_t archiveType)
{
    if (!file)
        return -1;
    const std::int32_t mounted = FindMounted(file->getFileName());
    if (mounted >= 0)
        return mounted;
    IFileArchive* archive = CreateFromContent(file, ignoreCase, ignorePaths, archiveType);
    if (!archive) {
        LogMountFailure(file->getFileName());
        return -1;
    }
    Append(archive);
    return std::int32_t(fileArchives_.size()) - 1;
}

void CFileSystem::addArchiveLoader(IArchiveLoader* loader)
{
    if (!loader)
        return;
    loader->addReference();
    archiveLoaders_.append(loader);
}

std::uint32_t CFileSystem::getArchiveCount() const
{
    return fileArchives_.size();
}

bool CFileSystem::unmountArchive(std::uint32_t index)
{
    if (index >= fileArchives_.size())
        return false;
    fileArchives_[index]->releaseReference();
    fileArchives_.erase(index);
    return true;
}

bool CFileSystem::unmountArchive(const string<char>& path)
{
    const std::int32_t index = FindMounted(path);
    return index >= 0 && unmountArchive(std::uint32_t(index));
}

bool CFileSystem::moveArchive(std::uint32_t index, std::int32_t relative)
{
    const std::int64_t count = fileArchives_.size();
    const std::int64_t step = relative < 0 ? -1 : 1;
    const std::int64_t target = std::int64_t(index) + relative;
    bool moved = false;
    for (std::int64_t current = index; current != target; current += step) {
        const std::int64_t next = current + step;
        if (current >= 0 && current < count && next >= 0 && next < count) {
            fileArchives_.swapElements(std::uint32_t(current), std::uint32_t(next));
            moved = true;
        }
    }
    return moved;
}

IFileArchive* CFileSystem::getArchive(std::uint32_t index)
{
    return index < fileArchives_.size() ? fileArchives_[index] : nullptr;
}

const string<char>& CFileSystem::getWorkingDirectory()
{
    if (fileSystemType_ != kNative)
        return workingDirectory_[kVirtual];
    for (std::size_t size = 256; size <= 32768; size *= 2) {
        std::vector<char> buffer(size, 0);
        if (getcwd(buffer.data(), size)) {
            workingDirectory_[kNative] = string<char>(buffer.data());
            break;
        }
    }
    return workingDirectory_[kNative];
}

bool CFileSystem::changeWorkingDirectory(const string<char>& path)
{
    if (fileSystemType_ != kNative) {
        workingDirectory_[kVirtual].append(path);
        flattenPath(workingDirectory_[kVirtual], string<char>());
        return true;
    }
    workingDirectory_[kNative] = path;
    return chdir(path.c_str()) == 0;
}

string<char> CFileSystem::getAbsolutePath(const string<char>& path) const
{
    std::vector<char> resolved(4096 > PATH_MAX ? 4096 : PATH_MAX, 0);
    if (realpath(path.c_str(), resolved.data()))
        return string<char>(resolved.data());
    if (resolved[0] != 0) {
        resolved.back() = 0;
        return string<char>(resolved.data());
    }
    if (path.size() >= 2 && path[0] == '.' && path[1] == '/')
        return path.subString(2, std::int32_t(path.size()) - 2);
    return path;
}

string<char> CFileSystem::getFileBasename(const string<char>& path, bool keepExtension) const
{
    const std::int32_t separator = std::max(path.findLast('/'), path.findLast('\\'));
    const std::int32_t length = std::int32_t(path.size());
    std::int32_t extension = 0;
    if (!keepExtension) {
        const std::int32_t dot = path.findLast('.');
        if (dot >= 0 && dot > separator)
            extension = length - dot;
    }
    if (separator >= 0)
        return path.subString(separator + 1, length - separator - 1 - extension);
    if (extension == 0)
        return path;
    return path.subString(0, length - extension);
}

string<char>& CFileSystem::flattenPath(string<char>& path, const string<char>& root) const
{
    ToForwardSlashes(path);
    if (!EndsWith(path, '/'))
        path.append('/');

    string<char> result;
    std::uint32_t begin = 0;
    for (std::uint32_t i = 0; i < path.size(); ++i) {
        if (path[i] != '/')
            continue;
        const string<char> segment = path.subString(std::int32_t(begin), std::int32_t(i + 1 - begin));
        begin = i + 1;
        if (segment == string<char>("../")) {
            // Cut after the second-to-last separator; the final one counts as the last.
            std::int32_t last = -1;
            std::int32_t secondToLast = -1;
            for (std::uint32_t k = 0; k < result.size(); ++k) {
                if (result[k] == '/' || result[k] == '\\') {
                    secondToLast = last;
                    last = std::int32_t(k);
                }
            }
            result = secondToLast >= 0 ? result.subString(0, secondToLast + 1) : string<char>();
        } else if (segment == string<char>("/")) {
            result = root;
        } else if (segment == string<char>("./")) {
        } else {
            result.append(segment);
        }
    }
    path = result;
    return path;
}

IFileList* CFileSystem::createFileList()
{
    string<char> directory = getWorkingDirectory();
    ToForwardSlashes(directory);
    if (!EndsWith(directory, '/'))
        directory.append('/');

    CFileList* list = new CFileList(directory, false, false);
    if (fileSystemType_ != kNative) {
        list->addItem(Joined(directory, "."), 0, true, 0);
        list->addItem(Joined(directory, ".."), 0, true, 0);
        const std::uint32_t depth = CountSlashes(directory);
        for (IFileArchive* archive : fileArchives_) {
            const IFileList* entries = archive->getFileList();
            for (std::uint32_t i = 0; i < entries->getItemCount(); ++i) {
                const string<char>& name = entries->getItemFullName(i);
                if (name.size() < directory.size() || name.subString(0, std::int32_t(directory.size())) != directory)
                    continue;
                if (CountSlashes(name) != depth)
                    continue;
                list->addItem(name, entries->getItemSize(i), entries->isItemDirectory(i), 0);
            }
        }
    } else {
        list->addItem(Joined(directory, ".."), 0, true, 0);
        if (DIR* dir = opendir(directory.c_str())) {
            while (dirent* entry = readdir(dir)) {
                const string<char> name(entry->d_name);
                if (name == string<char>(".") || name == string<char>(".."))
                    continue;
                struct stat status {};
                std::uint32_t size = 0;
                bool isDirectory = entry->d_type == DT_DIR;
                if (stat(entry->d_name, &status) == 0) {
                    size = std::uint32_t(status.st_size);
                    isDirectory = S_ISDIR(status.st_mode);
                }
                list->addItem(Joined(directory, entry->d_name), size, isDirectory, 0);
            }
            closedir(dir);
        }
    }
    list->sort();
    return list;
}

std::int32_t CFileSystem::setFileSystemType(std::int32_t type)
{
    const std::int32_t previous = fileSystemType_;
    fileSystemType_ = type;
    return previous;
}

bool CFileSystem::fileExists(const string<char>& path) const
{
    for (IFileArchive* archive : fileArchives_)
        if (archive->getFileList()->findItem(path, false) >= 0)
            return true;
    return access(path.c_str(), F_OK) == 0;
}

namespace {

// A reader over an opened file, whose reference is given back at once (the reader does not
// keep the file); null for no file.
template <typename Reader>
Reader* ReaderAt(IReadFile* file, Reader* (*make)(IReadFile*))
{
    if (!file)
        return nullptr;
    Reader* reader = make(file);
    file->releaseReference();
    return reader;
}

} // namespace

IXMLReaderUTF32* CFileSystem::createWideXMLReader(const string<char>& path)
{
    return ReaderAt(openReadFile(path), &tml::createWideXMLReader);
}

IXMLReaderUTF32* CFileSystem::createWideXMLReader(IReadFile* file)
{
    return tml::createWideXMLReader(file);
}

IXMLReaderUTF8* CFileSystem::createCharXMLReader(const string<char>& path)
{
    return ReaderAt(openReadFile(path), &tml::createCharXMLReader);
}

IXMLReaderUTF8* CFileSystem::createCharXMLReader(IReadFile* file)
{
    return tml::createCharXMLReader(file);
}

IXMLWriter* CFileSystem::createXMLWriter(const string<char>& path)
{
    IWriteFile* file = openWriteFile(path, false);
    if (!file)
        return nullptr;
    IXMLWriter* writer = new CXMLWriter(file);
    file->releaseReference();
    return writer;
}

IXMLWriter* CFileSystem::createXMLWriter(IWriteFile* file)
{
    return new CXMLWriter(file);
}

IFileSystem* createFileSystem()
{
    return new CFileSystem();
}

} // namespace tml
} // namespace tme
