// Feeds arbitrary bytes to the LZMA-alone unpacker as a file and unpacks it to the null device:
// every input must end in a result code, never a crash, a hang or an oversized allocation.
#include "data/lzma/LzmaFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string InputPath()
{
    static const std::string path = "/tmp/fuzz_lzma_" + std::to_string(getpid()) + ".lzma";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    LZMA::ProgressContext context = LZMA::ProgressContext();
    bool stopped = false;
    const int ok = LZMA::DecompressFile(InputPath().c_str(), "/dev/null", context, &stopped);
    if ((ok == 1) != (context.result == 0))
        __builtin_trap();
    return 0;
}
