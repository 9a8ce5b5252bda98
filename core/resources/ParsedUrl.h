#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

namespace Resources {

// A validated, normalised URL of the resource layer: an absolute "http", "https" or "file"
// URL, or a reference without a scheme. A plain value; copies are independent.
struct ParsedUrl
{
    // Stores the parts unchanged and composes `full`, leaving the port out of it when it is
    // the scheme's default port.
    ParsedUrl(const std::string& scheme, const std::string& userInfo, const std::string& host,
              const boost::optional<std::uint32_t>& port, const std::string& path,
              const std::string& query, const std::string& fragment);

    std::string full;                       // canonical text; what the HTTP layer requests
    std::string scheme;                     // "http", "https", "file" or empty
    std::string userInfo;                   // before "@", normalised; empty when absent
    std::string host;                       // domain, IPv4 address or "[...]" literal
    boost::optional<std::uint32_t> port;    // written or default port; unset for "file"
    std::string path;                       // normalised path
    std::string query;                      // normalised; empty when absent
    std::string fragment;                   // normalised; empty when absent
};

// Parses `text` strictly. Bad input gives an unset result and, when `error` is not null,
// the English message naming the fault ("Can't parse "<text>", ..."); nothing is thrown.
boost::optional<ParsedUrl> ParseUrl(const std::string& text, std::string* error = nullptr);

// The canonical text of the parts; the port is written whenever it is set.
std::string ComposeUrl(const std::string& scheme, const std::string& userInfo,
                       const std::string& host, const boost::optional<std::uint32_t>& port,
                       const std::string& path, const std::string& query,
                       const std::string& fragment);

// 80 for "http", 443 for "https" (exact, case-sensitive); unset for every other scheme.
boost::optional<std::uint32_t> DefaultUrlPort(const std::string& scheme);

// At most 254 characters (255 with one trailing "."), dot-separated labels of 1 to 63
// letters, digits and hyphens, the last label not all digits.
bool IsValidDomainName(const char* begin, const char* end);

// Removes "." and ".." segments from an absolute or relative path, in place.
void NormalizeUrlPath(std::string& path);

// Resolves `reference` against `base`; unset when the base's scheme is one the parser
// does not accept or the result does not parse.
boost::optional<ParsedUrl> ResolveUrl(const ParsedUrl& base, const ParsedUrl& reference);

} // namespace Resources
