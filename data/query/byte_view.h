#pragma once

#include "data/unicore/file_view.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace VortData {

// A readable byte range of a data file (or of bytes in memory), passed by value; copies share
// the source. read_at never reads outside [0, size()) and returns how many bytes it delivered
// (0 at or past the end); it takes whatever lock its source needs, so one view may be read
// from any thread. A view whose bytes all lie in memory (a mapped file, a byte vector) also
// hands them out directly through bytes().
class byte_view
{
public:
    using read_function = std::function<std::uint32_t(std::uint32_t offset, void* buffer, std::uint32_t count)>;

    byte_view() = default;
    byte_view(read_function read, std::uint32_t size);

    // The bytes of a block of an open data file.
    static byte_view of_view(const unicore::data_view& view);
    // A view of all of `bytes`; a range longer than 4 GB is cut at 4 GB - 1.
    static byte_view of_bytes(std::shared_ptr<const std::vector<unsigned char>> bytes);

    std::uint32_t size() const { return size_; }
    std::uint32_t read_at(std::uint32_t offset, void* buffer, std::uint32_t count) const;
    // All size() bytes of the view in memory, valid while a copy of the view lives; null when
    // they must be read through read_at.
    const unsigned char* bytes() const { return bytes_; }

private:
    byte_view(read_function read, std::uint32_t size, const unsigned char* bytes);

    std::shared_ptr<const read_function> read_;   // shared by copies (a copy allocates nothing); keeps the source alive
    std::uint32_t size_ = 0;
    const unsigned char* bytes_ = nullptr;
};

} // namespace VortData
