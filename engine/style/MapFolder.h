#pragma once

#include "data/unicore/file_view.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Map {
namespace IO {

// A read-only byte stream with a position of its own. One thread at a time per file.
class IFile
{
public:
    virtual ~IFile() = default;
    // The name the file was opened under.
    virtual std::string name() const = 0;
    virtual std::uint32_t size() const = 0;
    // Copies up to `count` bytes at the position and advances it by the count copied.
    virtual std::uint32_t read(void* buffer, std::uint32_t count) = 0;
    // Origin 0 from the start, 1 from the position, 2 from the end. A move that would leave
    // [0, size) (only origin 2 with offset 0 reaches size) is refused silently. Answers the
    // position held before the call.
    virtual std::uint32_t seek(std::int32_t offset, int origin) = 0;
    virtual std::uint32_t tell() const = 0;
    // The folder the file came from, a number unique in the process; 0 for files of no folder.
    virtual std::uint64_t folder_id() const = 0;
};

// Opens files by name and lists names. Not changed after construction: may be shared.
class IFolder
{
public:
    virtual ~IFolder() = default;
    // Throws FileNotFoundException when there is no such file.
    virtual boost::shared_ptr<IFile> open_file(const std::string& name) = 0;
    // Names with the extension, each folder by its own rule, in ascending byte order.
    virtual std::vector<std::string> list_files(const std::string& extension) = 0;
};

class FileNotFoundException : public std::runtime_error
{
public:
    explicit FileNotFoundException(const std::string& name);
};

class FolderNotFoundException : public std::runtime_error
{
public:
    explicit FolderNotFoundException(const std::wstring& path);
};

// A directory on disk, by its canonical path. Names may reach into subdirectories but never
// out of the folder: an absolute name or one with a ".." step is not found.
// Throws FolderNotFoundException with the caller's path when it names no directory.
boost::shared_ptr<IFolder> create_disk_folder(const std::wstring& path);

// The named parts of one data-file block; errors of the block directory pass through.
boost::shared_ptr<IFolder> create_block_folder(const unicore::data_view& block);

// A nameless file over bytes of its own (copied in), of no folder.
boost::shared_ptr<IFile> create_memory_file(std::vector<char> bytes);

// A fresh number for a new folder.
std::uint64_t next_folder_id();

} // namespace IO
} // namespace Map
