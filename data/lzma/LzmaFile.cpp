#include "data/lzma/LzmaFile.h"

#include <cstdio>
#include <cstring>
#include <new>

extern "C" {
#include <lzma/LzmaDec.h>
#include <lzma/LzmaEnc.h>
}

namespace LZMA {
namespace {

const std::size_t kBufferSize = 1 << 16;
const unsigned kHeaderSize = LZMA_PROPS_SIZE + 8;
const std::uint64_t kUnknownSize = ~std::uint64_t(0);
const std::uint32_t kInitialDictionary = std::uint32_t(1) << 20;
const std::uint32_t kMinDictionary = std::uint32_t(1) << 12;

void* AllocBytes(void*, size_t size) { return new (std::nothrow) unsigned char[size]; }
void FreeBytes(void*, void* address) { delete[] static_cast<unsigned char*>(address); }
ISzAlloc g_alloc = {AllocBytes, FreeBytes}; // never changed; the codec wants it non-const

struct FileInStream {
    ISeqInStream stream;
    std::FILE* file;
};

SRes ReadFile(void* self, void* buf, size_t* size)
{
    std::FILE* file = static_cast<FileInStream*>(self)->file;
    *size = std::fread(buf, 1, *size, file);
    return std::ferror(file) ? SZ_ERROR_READ : SZ_OK;
}

struct FileOutStream {
    ISeqOutStream stream;
    std::FILE* file;
};

size_t WriteFile(void* self, const void* buf, size_t size)
{
    return std::fwrite(buf, 1, size, static_cast<FileOutStream*>(self)->file);
}

// Reads exactly `size` bytes; a premature end is the SDK's input-end error.
SRes ReadExactly(std::FILE* file, unsigned char* buf, size_t size)
{
    size_t done = 0;
    while (done < size) {
        size_t got = std::fread(buf + done, 1, size - done, file);
        if (std::ferror(file))
            return SZ_ERROR_READ;
        if (got == 0)
            return SZ_ERROR_INPUT_EOF;
        done += got;
    }
    return SZ_OK;
}

bool Cancelled(const ProgressContext& context) { return context.cancel && *context.cancel; }

void Report(const ProgressContext& context, int percent)
{
    if (context.progress)
        context.progress->OnProgress(percent);
}

// The decoder never looks back further than what it has produced, so a stream of known size
// needs no dictionary larger than that size. The dictionary buffer itself starts small and grows
// with the output until it reaches the dictionary size: memory follows what the stream really
// produces, never what its header claims.
SRes AllocateDecoder(CLzmaDec& decoder, unsigned char* props, std::uint64_t size,
                     std::uint32_t& dictionary)
{
    CLzmaProps decoded;
    SRes res = LzmaProps_Decode(&decoded, props, LZMA_PROPS_SIZE);
    if (res != SZ_OK)
        return res;
    dictionary = decoded.dicSize;
    if (size != kUnknownSize && size < dictionary)
        dictionary = size < kMinDictionary ? kMinDictionary : std::uint32_t(size);
    for (int i = 0; i < 4; ++i)
        props[1 + i] = static_cast<unsigned char>(dictionary >> (8 * i));
    res = LzmaDec_AllocateProbs(&decoder, props, LZMA_PROPS_SIZE, &g_alloc);
    if (res != SZ_OK)
        return res;
    const std::uint32_t initial = dictionary < kInitialDictionary ? dictionary : kInitialDictionary;
    decoder.dic = static_cast<Byte*>(AllocBytes(nullptr, initial));
    decoder.dicBufSize = initial;
    return decoder.dic ? SZ_OK : SZ_ERROR_MEM;
}

// Before the buffer first wraps, decoded bytes sit at their output position, so a larger buffer
// that keeps them in place is an equivalent dictionary.
SRes GrowDictionary(CLzmaDec& decoder, std::uint32_t dictionary, SizeT room)
{
    if (decoder.dicBufSize >= dictionary || decoder.dicPos + room <= decoder.dicBufSize)
        return SZ_OK;
    std::uint64_t wanted = std::uint64_t(decoder.dicBufSize) * 2;
    if (wanted < decoder.dicPos + room)
        wanted = decoder.dicPos + room;
    if (wanted > dictionary)
        wanted = dictionary;
    Byte* grown = static_cast<Byte*>(AllocBytes(nullptr, size_t(wanted)));
    if (!grown)
        return SZ_ERROR_MEM;
    std::memcpy(grown, decoder.dic, decoder.dicPos);
    FreeBytes(nullptr, decoder.dic);
    decoder.dic = grown;
    decoder.dicBufSize = SizeT(wanted);
    return SZ_OK;
}

struct DecodeState {
    CLzmaDec decoder;
    std::uint32_t dictionary;
    std::uint64_t size;
    std::uint64_t remaining;
    unsigned char* in;
    unsigned char* out;
    size_t inPos;
    size_t inSize;
};

// One step of the decoding loop: ResultOk with `done` false asks for another step.
std::int32_t DecodeStep(DecodeState& s, std::FILE* input, std::FILE* output,
                        const ProgressContext& context, bool* stopped, bool& done)
{
    if (Cancelled(context)) {
        if (stopped)
            *stopped = true;
        return ResultCancelled;
    }
    if (s.size != 0 && context.progress)
        Report(context, static_cast<int>(float(s.size - s.remaining) * 100.0f / float(s.size)));
    const bool known = s.size != kUnknownSize;
    if (known && s.remaining == 0) {
        done = true;
        return ResultOk;
    }
    if (s.inPos == s.inSize) {
        s.inPos = 0;
        s.inSize = std::fread(s.in, 1, kBufferSize, input);
        if (std::ferror(input))
            return SZ_ERROR_READ;
    }
    SizeT outProcessed = kBufferSize;
    ELzmaFinishMode finish = LZMA_FINISH_ANY;
    if (known && s.remaining < kBufferSize) {
        outProcessed = static_cast<SizeT>(s.remaining);
        finish = LZMA_FINISH_END;
    }
    SRes res = GrowDictionary(s.decoder, s.dictionary, outProcessed);
    if (res != SZ_OK)
        return res;
    SizeT inProcessed = s.inSize - s.inPos;
    ELzmaStatus status;
    res = LzmaDec_DecodeToBuf(&s.decoder, s.out, &outProcessed, s.in + s.inPos, &inProcessed,
                                   finish, &status);
    s.inPos += inProcessed;
    if (std::fwrite(s.out, 1, outProcessed, output) != outProcessed) {
        if (stopped)
            *stopped = true;
        return ResultOutputFailed;
    }
    if (res != SZ_OK)
        return res;
    s.remaining -= outProcessed;
    if (known && s.remaining == 0) {
        done = true;
        return ResultOk;
    }
    if (inProcessed != 0 || outProcessed != 0)
        return ResultOk;
    done = true;
    if (known || status != LZMA_STATUS_FINISHED_WITH_MARK)
        return ResultDataError;
    Report(context, 100);
    return ResultOk;
}

std::int32_t Decompress(std::FILE* input, std::FILE* output, ProgressContext& context,
                        bool* stopped)
{
    unsigned char header[kHeaderSize];
    SRes res = ReadExactly(input, header, kHeaderSize);
    if (res != SZ_OK)
        return res;
    DecodeState s;
    s.size = 0;
    for (int i = 0; i < 8; ++i)
        s.size |= std::uint64_t(header[LZMA_PROPS_SIZE + i]) << (8 * i);
    LzmaDec_Construct(&s.decoder);
    res = AllocateDecoder(s.decoder, header, s.size, s.dictionary);
    if (res != SZ_OK) {
        LzmaDec_Free(&s.decoder, &g_alloc);
        return res;
    }
    std::int32_t code = SZ_ERROR_MEM;
    s.in = new (std::nothrow) unsigned char[kBufferSize]();
    s.out = new (std::nothrow) unsigned char[kBufferSize]();
    if (s.in && s.out) {
        LzmaDec_Init(&s.decoder);
        s.remaining = s.size;
        s.inPos = s.inSize = 0;
        bool done = false;
        do
            code = DecodeStep(s, input, output, context, stopped, done);
        while (code == ResultOk && !done);
    }
    delete[] s.in;
    delete[] s.out;
    LzmaDec_Free(&s.decoder, &g_alloc);
    if (code == ResultOk)
        Report(context, 100);
    return code;
}

struct CompressProgressImpl {
    ICompressProgress callback;
    std::uint64_t total;
    ProgressContext* context;
};

SRes OnEncoderProgress(void* self, UInt64 inSize, UInt64)
{
    CompressProgressImpl* impl = static_cast<CompressProgressImpl*>(self);
    if (Cancelled(*impl->context))
        return ResultCancelled;
    if (inSize != kUnknownSize && impl->total != 0)
        Report(*impl->context, static_cast<int>(double(inSize) * 100.0 / double(impl->total)));
    return SZ_OK;
}

std::int32_t Compress(std::FILE* input, std::FILE* output, ProgressContext& context, bool* stopped)
{
    if (std::fseek(input, 0, SEEK_END) != 0)
        return SZ_ERROR_READ;
    const long long length = ftello(input);
    if (length < 0 || std::fseek(input, 0, SEEK_SET) != 0)
        return SZ_ERROR_READ;
    CLzmaEncHandle encoder = LzmaEnc_Create(&g_alloc);
    if (!encoder)
        return SZ_ERROR_MEM;
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = context.level;
    props.dictSize = context.dictionary_size;
    SRes res = LzmaEnc_SetProps(encoder, &props);
    if (res == SZ_OK) {
        unsigned char header[kHeaderSize];
        SizeT propsSize = LZMA_PROPS_SIZE;
        res = LzmaEnc_WriteProperties(encoder, header, &propsSize);
        for (int i = 0; i < 8; ++i)
            header[LZMA_PROPS_SIZE + i] = static_cast<unsigned char>(std::uint64_t(length) >> (8 * i));
        if (res == SZ_OK && std::fwrite(header, 1, kHeaderSize, output) != kHeaderSize) {
            if (stopped)
                *stopped = true;
            res = ResultOutputFailed;
        }
    }
    if (res == SZ_OK) {
        FileInStream in = {{ReadFile}, input};
        FileOutStream out = {{WriteFile}, output};
        CompressProgressImpl progress = {{OnEncoderProgress}, std::uint64_t(length), &context};
        res = LzmaEnc_Encode(encoder, &out.stream, &in.stream, &progress.callback, &g_alloc, &g_alloc);
    }
    LzmaEnc_Destroy(encoder, &g_alloc, &g_alloc);
    return res;
}

} // namespace

int ProcessFile(const char* input, const char* output, ProgressContext& context, bool* stopped,
                bool compress)
{
    std::FILE* in = std::fopen(input, "rb");
    if (!in) {
        context.result = ResultInputOpenFailed;
        return 0;
    }
    std::FILE* out = std::fopen(output, "wb");
    if (!out) {
        std::fclose(in);
        context.result = ResultOutputFailed;
        return 0;
    }
    if (stopped)
        *stopped = false;
    std::int32_t code = compress ? Compress(in, out, context, stopped)
                                 : Decompress(in, out, context, stopped);
    std::fclose(in);
    if (std::fclose(out) != 0 && code == ResultOk)
        code = ResultOutputFailed;
    context.result = code;
    return code == ResultOk ? 1 : 0;
}

int DecompressFile(const char* input, const char* output, ProgressContext& context, bool* stopped)
{
    return ProcessFile(input, output, context, stopped, false);
}

int CompressFile(const char* input, const char* output, ProgressContext& context, bool* stopped)
{
    return ProcessFile(input, output, context, stopped, true);
}

} // namespace LZMA
