// Feeds arbitrary bytes to the conf reader: any input must be read without a crash, and a
// second read of the same bytes must give the same keys.
#include "core/settings/ConfFormat.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QMap<QString, QVariant> first, second;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const bool ok = Core::readConfFile(buffer, first);
    buffer.seek(0);
    if (Core::readConfFile(buffer, second) != ok || first.keys() != second.keys())
        std::abort();
    return 0;
}
