#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <stdexcept>

// LZMA bodies of HTTP answers, in the stand-alone layout: 5 property bytes, the unpacked size
// as 8 bytes little-endian (only the low 32 bits count; all ones means unknown), then the
// packed stream. Stateless; any thread.
namespace LZMA {

// Thrown when the unpacked body would pass the caller's size limit.
class SizeLimitExceeded : public std::runtime_error
{
public:
    SizeLimitExceeded() : std::runtime_error("Cannot decompress data: size limit exceeded") {}
};

// The unpacked bytes: decoding runs to the stream's end mark, the end of the input, or twice
// the stated size, whichever comes first. Throws std::runtime_error "Cannot decompress data:
// ..." on bad data, unsupported properties, or an input that ends early (also one shorter than
// its 13-byte header).
QByteArray UnCompress(const QByteArray& data);

// As above, but never produces more than `limit` bytes: a stream that would throws
// SizeLimitExceeded. An unknown stated size is decoded up to the limit.
QByteArray UnCompress(const QByteArray& data, qint64 limit);

} // namespace LZMA
