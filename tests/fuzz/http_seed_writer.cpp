// Writes the seeds of fuzz_body_decoders: a gzip member and LZMA-alone streams (known size,
// end mark, unknown size), each behind its selector byte.
#include "network/codecs/GzCompress.h"
#include "tests/network/codecs/LzmaFixtures.h"

#include <QFile>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QByteArray text = QByteArray("<infolist>") + QByteArray(3000, 'x') + "city</infolist>";
    const struct
    {
        const char* name;
        QByteArray bytes;
    } seeds[] = {
        {"gzip", "\x01" + GzCompress::Compress(text)},
        {"lzma", "\x00" + TestSupport::LzmaAlone(text)},
        {"lzma_end", QByteArray(1, '\0') + TestSupport::LzmaAlone(text, true)},
        {"lzma_unknown", QByteArray(1, '\0') + TestSupport::LzmaAlone(text, true, true)},
    };
    for (const auto& seed : seeds) {
        QFile file(dir + QLatin1Char('/') + QLatin1String(seed.name));
        if (!file.open(QIODevice::WriteOnly) || file.write(seed.bytes) != seed.bytes.size())
            return 1;
    }
    return 0;
}
