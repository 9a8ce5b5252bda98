#pragma once

#include <cstdint>

#include "data/lzma/IProgress.h"
#include "data/lzma/ProgressContext.h"

namespace LZMA {

// Result codes left in ProgressContext::result; any other value is the LZMA SDK's own SZ_ERROR_*.
enum ResultCode : std::int32_t {
    ResultOk = 0,
    ResultDataError = 1,        // stream ended or stalled before its declared size or end marker
    ResultInputOpenFailed = 8,  // also the SDK's read error
    ResultOutputFailed = 9,     // output cannot be opened or a write came up short
    ResultCancelled = 1001,     // cancelled while unpacking
};

// Whole-file packing and unpacking in the LZMA-alone format (5 property bytes, the unpacked size
// as 8 little-endian bytes, the raw stream). Memory stays at two 64 KiB buffers plus the codec's
// state whatever the file size; the unpacking dictionary grows with the bytes actually produced,
// so a header claiming a huge size or dictionary allocates nothing up front. Never throws: each returns 1 on success and 0 otherwise, with the code in
// `context.result`. `stopped`, when given, is set to false once both files are open and to true
// when the work ended by cancellation or a short write. A partly written output file is left for
// the caller to remove. Paths are narrow (local 8-bit) strings.
int DecompressFile(const char* input, const char* output, ProgressContext& context, bool* stopped);
int CompressFile(const char* input, const char* output, ProgressContext& context, bool* stopped);

// Opens both files and runs one of the two modes above.
int ProcessFile(const char* input, const char* output, ProgressContext& context, bool* stopped,
                bool compress);

} // namespace LZMA
