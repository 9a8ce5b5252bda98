// Feeds arbitrary bytes to the gzip and LZMA body decoders under a 4 MiB output limit: every
// input ends in bytes or a documented exception, never a crash, a hang or an oversized
// allocation. The first byte picks the decoder, so seeds of both kinds mutate usefully.
#include "network/codecs/GzCompress.h"
#include "network/codecs/LzmaUnCompress.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray body(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    const qint64 limit = 4 << 20;
    if (data[0] & 1) {
        bool exceeded = false;
        const QByteArray out = GzCompress::UnCompress(body, limit, &exceeded);
        if (out.size() > limit)
            __builtin_trap();
    } else {
        try {
            const QByteArray out = LZMA::UnCompress(body, limit);
            if (out.size() > limit)
                __builtin_trap();
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
