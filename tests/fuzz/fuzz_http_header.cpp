// Feeds arbitrary text to the HTTP response-header reader and reads every field back: any
// input gives a header, valid or not, never a crash.
#include "network/http/HttpResponseHeader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const Network::HttpResponseHeader header(text);
    if (header.IsValid()) {
        volatile int code = header.StatusCode();
        (void)code;
        header.ContentLength();
        header.AnnouncedLength();
        for (const auto& field : header.Values())
            header.Value(field.first);
    }
    return 0;
}
