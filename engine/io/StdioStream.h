#pragma once

#include <cstdint>
#include <cstdio>

namespace tme {
namespace tml {

// The C-stream steps shared by the disk files; a null stream reads, writes and seeks nothing.
namespace stdio_stream {

inline bool seek(std::FILE* file, std::int32_t finalPos, bool relativeMovement)
{
    return file && std::fseek(file, finalPos, relativeMovement ? SEEK_CUR : SEEK_SET) == 0;
}

inline std::int32_t position(std::FILE* file)
{
    return file ? static_cast<std::int32_t>(std::ftell(file)) : 0;
}

} // namespace stdio_stream
} // namespace tml
} // namespace tme
