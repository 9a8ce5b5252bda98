#pragma once

#include <cstdint>

namespace LZMA {

class IProgress;

// Settings and outcome of one DecompressFile or CompressFile call; the caller clears it to zeros,
// fills what it needs and reads `result` afterwards. Nothing here is owned by the context.
struct ProgressContext {
    IProgress* progress;      // may be null
    const bool* cancel;       // may be null; the work stops once it points to true
    std::int32_t result;      // final code, see LzmaFile.h
    std::int32_t level;       // encoder level, 0 lets the codec choose
    std::uint32_t dictionary_size; // encoder dictionary size, 0 lets the codec choose
};

} // namespace LZMA
