// Feeds arbitrary bytes to the URL parser, the resolver and the encoders; checks that
// accepted URLs are stable under a second parse and that failures carry a message.
#include "core/resources/ParsedUrl.h"
#include "core/resources/UrlEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const boost::optional<Resources::ParsedUrl> url = Resources::ParseUrl(text, &error);
    if (!url) {
        if (error.compare(0, 13, "Can't parse \"") != 0)
            std::abort();
    } else {
        if (!url->scheme.empty()) {
            const boost::optional<Resources::ParsedUrl> again = Resources::ParseUrl(url->full);
            if (!again || again->full != url->full)
                std::abort();
        }
        Resources::ResolveUrl(*url, *url);
        static const Resources::ParsedUrl base = *Resources::ParseUrl("http://a/b/c/d;p?q");
        Resources::ResolveUrl(base, *url);
    }
    std::string path = text;
    Resources::NormalizeUrlPath(path);
    const std::wstring wide = Resources::DecodeUrlText(text);
    Resources::EncodeUrlText(wide, Resources::kUrlQueryAllowed);
    return 0;
}
