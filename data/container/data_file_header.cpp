#include "data/container/data_file_header.h"

#include "data/container/CCRC32.h"
#include "data/container/data_check_exception.h"
#include "data/unicore/view_cursor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace VortData {

const unsigned char data_file_magic[5] = {0x07, 0x56, 0x44, 0x46, 0xEF};

data_check_exception::~data_check_exception() = default;

namespace {

const std::uint32_t kHeaderSize = 13;
const std::size_t kCrcChunk = 65536;

std::uint32_t read_u32_at(const unicore::data_file& file, std::uint64_t offset)
{
    unsigned char b[4];
    if (file.read_at(offset, b, 4) != 4) {
        throw std::runtime_error(unicore::kReadBeyondEnd);
    }
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

void verify_payload(const unicore::data_view& payload, std::uint32_t stored, i_progress* progress)
{
    if (progress != nullptr) {
        progress->set_range(0, payload.size());
        progress->set_position(0);
    }
    std::vector<char> chunk(std::min<std::size_t>(payload.size(), kCrcChunk));
    CCRC32 crc;
    crc32_init(crc);
    std::uint64_t done = 0;
    while (done < payload.size()) {
        const std::size_t got = payload.read_at(done, chunk.data(), chunk.size());
        if (got == 0) {
            break;
        }
        done += got;
        if (progress != nullptr) {
            if (progress->is_cancelled()) {
                throw data_check_exception("CRC verification cancelled.", false);
            }
            progress->set_position(done);
        }
        crc32_update(crc, chunk.data(), got);
    }
    if (crc32_final(crc) != stored) {
        throw data_check_exception("CRC verification failed.", true);
    }
}

} // namespace

data_file_sections read_data_file_header(const unicore::data_file& file)
{
    const std::uint64_t length = file.size();
    if (length == 0) {
        throw std::runtime_error("File is empty or did not open");
    }
    unsigned char magic[5];
    if (file.read_at(0, magic, 5) != 5) {
        throw std::runtime_error("File header read error");
    }
    if (std::memcmp(magic, data_file_magic, 5) != 0) {
        throw std::runtime_error("Invalid file format (bad signature)");
    }
    if (length < kHeaderSize) {
        char message[79];
        std::snprintf(message, sizeof message, "Invalid file format (bad file size: %u bytes)",
                      static_cast<unsigned>(length));
        throw std::runtime_error(message);
    }
    // Offsets are 32-bit: a longer file is read as far as 32-bit offsets reach.
    const std::uint64_t usable = std::min<std::uint64_t>(length, 0xFFFFFFFFu);
    const std::uint64_t s1 = read_u32_at(file, 5);
    const std::uint64_t s2 = read_u32_at(file, 9);
    const std::uint64_t rest = usable - kHeaderSize;
    if (s1 + s2 > rest) {
        throw std::runtime_error("file is too short");
    }
    data_file_sections sections;
    sections.section[0] = {kHeaderSize, std::uint32_t(s1)};
    sections.section[1] = {std::uint32_t(kHeaderSize + s1), std::uint32_t(s2)};
    std::uint64_t left = rest - s1 - s2;
    std::uint64_t at = kHeaderSize + s1 + s2;
    if (left <= 4) {
        return sections;
    }
    const std::uint64_t s3 = read_u32_at(file, at);
    left -= 4;
    at += 4;
    if (left >= s3) {
        sections.section[2] = {std::uint32_t(at), std::uint32_t(s3)};
        left -= s3;
        at += s3;
    }
    if (left > 4) {
        const std::uint64_t s4 = read_u32_at(file, at);
        left -= 4;
        at += 4;
        if (left >= s4) {
            sections.section[3] = {std::uint32_t(at), std::uint32_t(s4)};
        }
    }
    return sections;
}

unicore::data_view open_section_payload(const unicore::data_view& section, std::uint32_t alignment,
                                        bool verify, i_progress* progress)
{
    unicore::view_cursor cursor(section);
    const std::uint32_t stored = cursor.read_uint();
    const std::uint64_t a = alignment == 0 ? 1 : alignment;
    const std::uint64_t p = cursor.pos();
    const std::uint64_t start = p + a - 1 - ((section.offset() + p + a - 1) % a);
    const unicore::data_view payload = section.sub_view(start, section.size() - std::min<std::uint64_t>(start, section.size()));
    if (verify) {
        verify_payload(payload, stored, progress);
    }
    return payload;
}

} // namespace VortData
