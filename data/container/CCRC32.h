#pragma once

#include <cstddef>
#include <cstdint>

// Running state of a CRC-32 (reflected 0xEDB88320, as zlib computes it). Owned by the caller;
// the operations below are pure apart from it, so any thread may compute CRCs at once.
struct CCRC32
{
    std::uint32_t value = 0xFFFFFFFFu;
    static const std::uint32_t m_crc32tab[256];
};

namespace VortData {

void crc32_init(CCRC32& crc);
// Folds `length` bytes into the state; length 0 does not touch `data`.
void crc32_update(CCRC32& crc, const char* data, std::size_t length);
// The CRC so far; the state is unchanged, so updates may continue.
std::uint32_t crc32_final(const CCRC32& crc);
// CRC of a zero-terminated string without its terminator.
std::uint32_t crc32_of_string(const char* text);
// CRC of a whole file as a signed value, or -1 when it cannot be opened or read.
std::int32_t crc32_of_file(const wchar_t* path);

} // namespace VortData
