#pragma once

#include <QByteArray>
#include <QtGlobal>

// Gzip bodies of HTTP requests and answers. Stateless; any thread.
namespace GzCompress {

// One gzip member of `body`: the header 1F 8B 08 00 00 00 00 00 02 FF, the deflate data at
// level 9, the CRC-32 and the length (both little-endian).
QByteArray Compress(const QByteArray& body);

// The decoded body. Input of 10 bytes or fewer, or not beginning with 1F 8B, comes back
// unchanged (with a warning). Damaged data gives an empty array (with a warning); a stream
// that ends early gives what could be decoded.
QByteArray UnCompress(const QByteArray& data);

// As above, but stops once the output would pass `limit` bytes: then `*exceeded` is set and
// an empty array returned. `exceeded` must not be null.
QByteArray UnCompress(const QByteArray& data, qint64 limit, bool* exceeded);

} // namespace GzCompress
