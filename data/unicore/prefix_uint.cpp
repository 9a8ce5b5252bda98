#include "data/unicore/prefix_uint.h"

#include "data/unicore/cursor_reader.h"
#include "data/unicore/file_view.h"

#include <stdexcept>

namespace unicore {

const char* const kReadBeyondEnd = "Read beyond end of file (probably truncated).";
const char* const kInvalidViewBounds = "invalid file view bounds";
const char* const kInvalidWideString = "invalid wide string format";

std::size_t prefix_uint_extra_bytes(unsigned char first)
{
    if ((first & 0x80) == 0) {
        return 0;
    }
    if ((first & 0xFC) == 0xFC) {
        throw std::runtime_error("invalid compressed integral format");
    }
    if ((first & 0xF8) == 0xF8) {
        return 5 + (first & 0x03);
    }
    std::size_t extra = 0;
    for (unsigned char bit = 0x80; (first & bit) != 0; bit >>= 1) {
        ++extra;
    }
    return extra;
}

std::uint32_t decode_prefix_uint(const unsigned char* bytes, std::size_t k)
{
    if (k == 0 || k > 5) {
        throw std::overflow_error("integer overflow");
    }
    static const unsigned char masks[] = {0x7F, 0x3F, 0x1F, 0x0F, 0x07};
    std::uint32_t value = bytes[0] & masks[k - 1];
    if (k == 5 && value != 0) {
        throw std::overflow_error("integer overflow");
    }
    for (std::size_t i = 1; i < k; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

} // namespace unicore
