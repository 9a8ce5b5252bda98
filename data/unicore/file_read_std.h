#pragma once

#include "data/unicore/text.h"

#include <QMutex>
#include <QMutexLocker>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace unicore {

// Thread modes of the file family. Both serialise reads of one open file through its mutex;
// the single-thread mode exists so that files read from one thread name their intent.
struct ThreadModeMulty {};
struct ThreadModeSingle {};

// How an open file is read: by positioned reads of its stream, or straight from a read-only
// mapping of the whole file (falling back to positioned reads where the file cannot be mapped).
enum class read_path { positioned, mapped };

namespace Private {

// One open stdio stream ("rb") and the mutex that serialises its seek-and-read pairs. Closed
// when the last holder lets go. A stream backed by a file descriptor is read with one
// positioned read per request, which leaves the stream's own position and buffer alone;
// other streams (in memory) seek and read through stdio.
//
// Mapped, the whole file is mapped read-only (shared, clean pages) once at open and its size
// read then; reads copy from the mapping without the mutex and never reach past that size. The
// file must not be rewritten in place while it is open: a file cut short under a mapping faults
// on access. Replacing it by rename leaves the open file readable.
template <class ThreadMode>
class file_access_std
{
public:
    // Takes ownership of an open stream; a null stream throws "Invalid file handle.".
    explicit file_access_std(std::FILE* handle, read_path path = read_path::positioned) : handle_(handle)
    {
        if (handle_ == nullptr) {
            throw std::runtime_error("Invalid file handle.");
        }
        descriptor_ = fileno(handle_);
        if (path == read_path::mapped && descriptor_ >= 0) {
            map_whole_file();
        }
    }
    virtual ~file_access_std()
    {
        if (mapped_ != nullptr) {
            ::munmap(const_cast<unsigned char*>(mapped_), static_cast<std::size_t>(mapped_size_));
        }
        std::fclose(handle_);
    }
    file_access_std(const file_access_std&) = delete;
    file_access_std& operator=(const file_access_std&) = delete;

    // The first byte of the mapped file; null when the file is read by positioned reads.
    const unsigned char* mapped() const { return mapped_; }

    std::uint64_t size()
    {
        if (mapped_ != nullptr) {
            return mapped_size_;
        }
        QMutexLocker lock(&mutex_);
        position_ = kUnknown;
        if (fseeko(handle_, 0, SEEK_END) != 0) {
            return 0;
        }
        const long long end = ftello(handle_);
        return end < 0 ? 0 : static_cast<std::uint64_t>(end);
    }

    // Reads up to n bytes at an absolute offset; answers how many arrived.
    std::size_t read_at(std::uint64_t offset, void* buffer, std::size_t n)
    {
        if (mapped_ != nullptr) {
            if (offset >= mapped_size_) {
                return 0;
            }
            const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(n, mapped_size_ - offset));
            std::memcpy(buffer, mapped_ + offset, count);
            return count;
        }
        QMutexLocker lock(&mutex_);
        if (descriptor_ >= 0) {
            return read_descriptor(offset, static_cast<char*>(buffer), n);
        }
        if (position_ != offset) {
            if (fseeko(handle_, static_cast<off_t>(offset), SEEK_SET) != 0) {
                position_ = kUnknown;
                return 0;
            }
        }
        const std::size_t got = n == 0 ? 0 : std::fread(buffer, 1, n, handle_);
        position_ = offset + got;
        if (got < n) {
            std::clearerr(handle_);
            position_ = kUnknown;
        }
        return got;
    }

private:
    static constexpr std::uint64_t kUnknown = ~std::uint64_t(0);

    // Leaves the file unmapped (read by positioned reads) when it is empty, too large for the
    // address space, or the system refuses the mapping.
    void map_whole_file()
    {
        struct stat status;
        if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0 ||
            static_cast<std::uint64_t>(status.st_size) > static_cast<std::uint64_t>(SIZE_MAX)) {
            return;
        }
        void* address = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_SHARED, descriptor_, 0);
        if (address == MAP_FAILED) {
            return;
        }
        mapped_ = static_cast<const unsigned char*>(address);
        mapped_size_ = static_cast<std::uint64_t>(status.st_size);
    }

    std::size_t read_descriptor(std::uint64_t offset, char* buffer, std::size_t n)
    {
        std::size_t got = 0;
        while (got < n) {
            const ssize_t count = ::pread(descriptor_, buffer + got, n - got, static_cast<off_t>(offset + got));
            if (count > 0) {
                got += static_cast<std::size_t>(count);
            } else if (count == 0 || errno != EINTR) {
                break;
            }
        }
        return got;
    }

    std::FILE* handle_;
    int descriptor_ = -1;                 // the stream's descriptor; -1 for streams without one
    std::uint64_t position_ = kUnknown;   // the stream's position as last left; guarded by mutex_
    const unsigned char* mapped_ = nullptr;   // set once at open, read-only after
    std::uint64_t mapped_size_ = 0;           // the file's size at open when mapped
    QMutex mutex_;                        // non-recursive; held for one seek-and-read
};

} // namespace Private

// A shared, read-only open file. Copies share the stream and its mutex; reads may come from
// any thread. Construction throws std::runtime_error "Invalid file handle." when the path
// cannot be opened.
template <class ThreadMode, class Access = Private::file_access_std<ThreadMode>>
class file_read_std
{
public:
    // Opens the file at `path` and maps it (positioned reads where it cannot be mapped).
    explicit file_read_std(const wchar_t* path)
        : access_(boost::make_shared<Access>(std::fopen(utf32_to_utf8(path).c_str(), "rb"), read_path::mapped))
    {
    }
    // Adopts an already open stream (in-memory streams of tests and fuzzing), read by
    // positioned reads unless `path` asks for the mapping.
    explicit file_read_std(std::FILE* adopted, read_path path = read_path::positioned)
        : access_(boost::make_shared<Access>(adopted, path))
    {
    }
    virtual ~file_read_std() = default;
    file_read_std(const file_read_std&) = default;
    file_read_std& operator=(const file_read_std&) = default;

    // Length of the file in bytes (0 when it cannot be measured).
    std::uint64_t size() const { return access_->size(); }
    // Reads up to n bytes at an absolute offset under the file's mutex; answers the count read.
    std::size_t read_at(std::uint64_t offset, void* buffer, std::size_t n) const
    {
        return access_->read_at(offset, buffer, n);
    }
    // The mapped bytes of the whole file, valid while a copy of this file lives; null when the
    // file is read by positioned reads. Their count is size().
    const unsigned char* mapped() const { return access_->mapped(); }

private:
    boost::shared_ptr<Access> access_;
};

// The open city data file as every reader of the data layer sees it.
using data_file = file_read_std<ThreadModeMulty>;

} // namespace unicore
