#include "network/codecs/LzmaUnCompress.h"

extern "C" {
#include <lzma/LzmaDec.h>
}

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace LZMA {

namespace {

const int kHeaderSize = 13;
const quint32 kUnknownSize = 0xFFFFFFFFu;
// The largest body a byte array can hold.
const qint64 kLargestBody = std::numeric_limits<int>::max() - 64;

void* Allocate(void*, size_t size) { return std::malloc(size); }
void Free(void*, void* address) { std::free(address); }
ISzAlloc g_alloc = {Allocate, Free};

[[noreturn]] void Fail(SRes code)
{
    switch (code) {
    case SZ_ERROR_DATA: throw std::runtime_error("Cannot decompress data: Data error");
    case SZ_ERROR_MEM: throw std::runtime_error("Cannot decompress data: Memory allocation arror");
    case SZ_ERROR_UNSUPPORTED: throw std::runtime_error("Cannot decompress data: Unsupported properties");
    case SZ_ERROR_INPUT_EOF: throw std::runtime_error("Cannot decompress data: it needs more bytes in input buffer");
    default: throw std::runtime_error("Cannot decompress data: Unknown error");
    }
}

// Frees the decoder's tables on every way out.
struct Decoder
{
    CLzmaDec state;
    Decoder() { LzmaDec_Construct(&state); }
    ~Decoder() { LzmaDec_FreeProbs(&state, &g_alloc); }
};

QByteArray Decode(const QByteArray& data, qint64 limit, bool limited)
{
    if (data.size() < kHeaderSize)
        Fail(SZ_ERROR_INPUT_EOF);
    const auto* bytes = reinterpret_cast<const Byte*>(data.constData());
    const quint32 stated = static_cast<quint32>(bytes[5]) | static_cast<quint32>(bytes[6]) << 8
        | static_cast<quint32>(bytes[7]) << 16 | static_cast<quint32>(bytes[8]) << 24;

    // The output may reach twice the stated size; a caller's limit, and what a byte array can
    // hold, bound it further. An unknown size is only bounded by the limit.
    const qint64 twice = stated == kUnknownSize ? kLargestBody : 2 * static_cast<qint64>(stated);
    const qint64 bound = std::min(limit, kLargestBody);
    const qint64 cap = std::min(twice, bound);
    const bool capByLimit = limited ? twice > bound : false;

    Decoder decoder;
    const SRes allocated = LzmaDec_AllocateProbs(&decoder.state, bytes, LZMA_PROPS_SIZE, &g_alloc);
    if (allocated != SZ_OK)
        Fail(allocated);
    LzmaDec_Init(&decoder.state);

    // Known sizes get their whole area at once; others grow from 1 MiB.
    qint64 size = stated == kUnknownSize ? std::min<qint64>(cap, 1 << 20) : std::min<qint64>(cap, stated);
    QByteArray out;
    out.resize(static_cast<int>(size));
    decoder.state.dic = reinterpret_cast<Byte*>(out.data());
    decoder.state.dicBufSize = static_cast<SizeT>(size);

    const Byte* src = bytes + kHeaderSize;
    SizeT left = static_cast<SizeT>(data.size() - kHeaderSize);
    for (;;) {
        SizeT consumed = left;
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        const SRes result = LzmaDec_DecodeToDic(&decoder.state, decoder.state.dicBufSize, src, &consumed,
                                                LZMA_FINISH_ANY, &status);
        src += consumed;
        left -= consumed;
        if (result != SZ_OK)
            Fail(result);
        if (status == LZMA_STATUS_FINISHED_WITH_MARK || status == LZMA_STATUS_MAYBE_FINISHED_WITHOUT_MARK)
            break;
        if (status == LZMA_STATUS_NEEDS_MORE_INPUT)
            Fail(SZ_ERROR_INPUT_EOF);
        // The area is full and the stream goes on.
        if (size < cap) {
            size = std::min(cap, std::max<qint64>(size * 2, 4096));
            out.resize(static_cast<int>(size));
            decoder.state.dic = reinterpret_cast<Byte*>(out.data());
            decoder.state.dicBufSize = static_cast<SizeT>(size);
            continue;
        }
        if (capByLimit)
            throw SizeLimitExceeded();
        break;
    }
    out.resize(static_cast<int>(decoder.state.dicPos));
    return out;
}

} // namespace

QByteArray UnCompress(const QByteArray& data)
{
    return Decode(data, kLargestBody, false);
}

QByteArray UnCompress(const QByteArray& data, qint64 limit)
{
    return Decode(data, std::max<qint64>(limit, 0), true);
}

} // namespace LZMA
