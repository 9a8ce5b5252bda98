#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace iotest {

// One file to pack into a test ZIP.
struct ZipItem
{
    std::string name;
    std::string content;
    bool deflate = false;
    // Sizes and CRC after the data (general-purpose flag bit 3); the local header holds zeros.
    bool dataDescriptor = false;
    std::uint16_t method = 0xFFFF; // the method written; 0xFFFF: 0 or 8 by `deflate`
};

// A ZIP file: local headers, data, central directory and end record.
std::string MakeZip(const std::vector<ZipItem>& items);

// A single-member gzip file; `name` is stored when not empty (flag 0x08); `extra` adds an extra
// field and a comment and a header CRC.
std::string MakeGzip(const std::string& content, const std::string& name, bool extra = false);

// A packed block of named files as the virtual file system reads it: the directory length, the
// directory (name length, name, size per file; prefix-length integers) and the files' bytes.
std::string PackBlock(const std::vector<std::pair<std::string, std::string>>& files);

// The shortest prefix-length code of `value`.
std::string PrefixUint(std::uint32_t value);

// Raw deflate of `content` (for checking what a deflated entry held).
std::string Deflate(const std::string& content);

} // namespace iotest
