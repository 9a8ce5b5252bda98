#include "tests/network/codecs/LzmaFixtures.h"

extern "C" {
#include <lzma/LzmaEnc.h>
}

#include <cstdlib>
#include <stdexcept>

namespace TestSupport {

namespace {

void* Allocate(void*, size_t size) { return std::malloc(size); }
void Free(void*, void* address) { std::free(address); }
ISzAlloc g_alloc = {Allocate, Free};

} // namespace

QByteArray LzmaAlone(const QByteArray& content, bool endMark, bool unknownSize)
{
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = 1 << 16;
    QByteArray packed(content.size() + content.size() / 2 + 1024, '\0');
    SizeT packedSize = static_cast<SizeT>(packed.size());
    Byte header[LZMA_PROPS_SIZE];
    SizeT headerSize = LZMA_PROPS_SIZE;
    const SRes result = LzmaEncode(reinterpret_cast<Byte*>(packed.data()), &packedSize,
                                   reinterpret_cast<const Byte*>(content.constData()),
                                   static_cast<SizeT>(content.size()), &props, header, &headerSize,
                                   (endMark || unknownSize) ? 1 : 0, nullptr, &g_alloc, &g_alloc);
    if (result != SZ_OK)
        throw std::runtime_error("LzmaEncode failed");
    QByteArray out(reinterpret_cast<const char*>(header), LZMA_PROPS_SIZE);
    const quint64 size = unknownSize ? ~quint64(0) : static_cast<quint64>(content.size());
    for (int i = 0; i < 8; ++i)
        out.append(static_cast<char>((size >> (8 * i)) & 0xFF));
    out.append(packed.constData(), static_cast<int>(packedSize));
    return out;
}

} // namespace TestSupport
