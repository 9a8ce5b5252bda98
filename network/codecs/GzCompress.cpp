#include "network/codecs/GzCompress.h"

#include "data/container/CCRC32.h"
#include "system/logging/Logger.h"

#include <zlib.h>

#include <limits>

namespace GzCompress {

namespace {

void AppendLittleEndian(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray Compress(const QByteArray& body)
{
    // qCompress: 4-byte length, 2-byte zlib header, deflate data, 4-byte Adler-32.
    const QByteArray zlib = qCompress(body, 9);
    CCRC32 crc;
    VortData::crc32_init(crc);
    VortData::crc32_update(crc, body.constData(), static_cast<std::size_t>(body.size()));

    static const char header[] = {'\x1F', '\x8B', '\x08', 0, 0, 0, 0, 0, '\x02', '\xFF'};
    QByteArray out(header, sizeof header);
    if (body.isEmpty())
        out.append("\x03\x00", 2);   // qCompress writes no stream for no data: an empty final block
    else
        out.append(zlib.constData() + 6, zlib.size() - 10);
    AppendLittleEndian(out, VortData::crc32_final(crc));
    AppendLittleEndian(out, static_cast<quint32>(body.size()));
    return out;
}

QByteArray UnCompress(const QByteArray& data)
{
    bool exceeded = false;
    return UnCompress(data, std::numeric_limits<int>::max(), &exceeded);
}

QByteArray UnCompress(const QByteArray& data, qint64 limit, bool* exceeded)
{
    *exceeded = false;
    if (data.size() <= 10 || static_cast<unsigned char>(data[0]) != 0x1F
        || static_cast<unsigned char>(data[1]) != 0x8B) {
        QZ_LOG(2, "UnCompress", QStringLiteral("GzCompress::UnCompress: not a gzip data"));
        return data;
    }
    z_stream stream = {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        QZ_LOG(2, "UnCompress", QStringLiteral("UnCompress: stream error!"));
        return QByteArray();
    }
    QByteArray out;
    char window[4096];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(window);
        stream.avail_out = sizeof window;
        int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_NEED_DICT)
            result = Z_DATA_ERROR;
        if (result == Z_DATA_ERROR || result == Z_MEM_ERROR) {
            QZ_LOG(2, "UnCompress", QStringLiteral("UnCompress: error %1").arg(result));
            inflateEnd(&stream);
            return QByteArray();
        }
        const int produced = static_cast<int>(sizeof window - stream.avail_out);
        if (out.size() + static_cast<qint64>(produced) > limit) {
            inflateEnd(&stream);
            *exceeded = true;
            return QByteArray();
        }
        out.append(window, produced);
        if (stream.avail_out != 0)
            break;
    }
    inflateEnd(&stream);
    return out;
}

} // namespace GzCompress
