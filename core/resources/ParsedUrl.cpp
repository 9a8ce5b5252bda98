#include "core/resources/ParsedUrl.h"

#include "core/resources/UrlEncoding.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cctype>

namespace Resources {

namespace {

// One message per fault class; "%1%" is the whole input text.
const std::string kBadScheme = "Can't parse \"%1%\", unknown url scheme";
const std::string kMissingHost = "Can't parse \"%1%\", host is missing";
const std::string kMissingAbsolutePath = "Can't parse \"%1%\", absolute path is missing";
const std::string kBadDomain = "Can't parse \"%1%\", domain name is incorrect";
const std::string kBadPort = "Can't parse \"%1%\", port is incorrect";
const std::string kColonInFirstSegment = "Can't parse \"%1%\", first part of path can't contain colon";

const char* const kUserInfoStaysEncoded = nullptr;
const char* const kPathStaysEncoded = "/";
const char* const kQueryStaysEncoded = ",";
const char* const kFragmentStaysEncoded = nullptr;

// Carries the fault of a failed parse out of the helpers.
struct ParseFault
{
    const std::string* message;
};

using Port = boost::optional<std::uint32_t>;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSchemeChar(char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '+' || c == '-' || c == '.'; }
bool IsLabelChar(char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '-'; }

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Normalized(const std::string& part, const char* allowed, const char* staysEncoded)
{
    return NormalizeUrlPart(part.data(), part.data() + part.size(), allowed, staysEncoded);
}

Port ParsePort(const std::string& text, const std::string& scheme)
{
    if (text.empty())
        return DefaultUrlPort(scheme);
    std::uint32_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            throw ParseFault{&kBadPort};
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 65535)
            throw ParseFault{&kBadPort};
    }
    return value;
}

std::string ParsePath(const std::string& path)
{
    if (!path.empty() && path[0] != '/') {
        const auto colon = path.find(':');
        if (colon != std::string::npos && colon < path.find('/'))
            throw ParseFault{&kColonInFirstSegment};
    }
    std::string out = Normalized(path, kUrlPathAllowed, kPathStaysEncoded);
    NormalizeUrlPath(out);
    return out;
}

// Four dot-separated decimal parts of 0..255 without leading zeros (one leading "." is
// skipped); what follows the fourth part is not examined.
bool IsIpv4Address(const std::string& host)
{
    std::size_t pos = !host.empty() && host[0] == '.' ? 1 : 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= host.size() || host[pos] != '.')
                return false;
            ++pos;
        }
        const std::size_t end = std::min(host.find('.', pos), host.size());
        const std::string digits = host.substr(pos, end - pos);
        if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), IsDigit))
            return false;
        if (digits.size() > 1 && digits[0] == '0')
            return false;
        if (std::stoi(digits) > 255)
            return false;
        pos = end;
    }
    return true;
}

// A checked domain name without its trailing ".", in lower case.
std::string CheckedDomain(const std::string& host)
{
    if (!IsValidDomainName(host.data(), host.data() + host.size()))
        throw ParseFault{&kBadDomain};
    std::string name = host;
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    return Lower(name);
}

struct Authority
{
    std::string userInfo;
    std::string host;
    std::string portText;
};

Authority SplitAuthority(const std::string& authority)
{
    Authority parts;
    std::string hostPort = authority;
    const auto at = authority.find('@');
    if (at != std::string::npos) {
        parts.userInfo = authority.substr(0, at);
        hostPort = authority.substr(at + 1);
    }
    std::size_t portColon = std::string::npos;
    if (!hostPort.empty() && hostPort[0] == '[') {
        const auto bracket = hostPort.find(']');
        if (bracket == std::string::npos)
            portColon = hostPort.find(':');
        else if (bracket + 1 < hostPort.size() && hostPort[bracket + 1] == ':')
            portColon = bracket + 1;
    } else {
        portColon = hostPort.find(':');
    }
    parts.host = hostPort.substr(0, portColon);
    if (portColon != std::string::npos)
        parts.portText = hostPort.substr(portColon + 1);
    return parts;
}

// The positions of the three delimiters of a text.
struct Delimiters
{
    std::size_t query;      // "?" or the fragment's position
    std::size_t fragment;   // "#" or the end
};

Delimiters FindDelimiters(const std::string& text)
{
    Delimiters d;
    d.fragment = std::min(text.find('#'), text.size());
    d.query = std::min(text.find('?'), d.fragment);
    return d;
}

std::string QueryOf(const std::string& text, const Delimiters& d)
{
    if (d.query >= d.fragment)
        return std::string();
    const std::string query = text.substr(d.query + 1, d.fragment - d.query - 1);
    return query.empty() ? query : Normalized(query, kUrlQueryAllowed, kQueryStaysEncoded);
}

std::string FragmentOf(const std::string& text, const Delimiters& d)
{
    if (d.fragment >= text.size())
        return std::string();
    return Normalized(text.substr(d.fragment + 1), kUrlFragmentAllowed, kFragmentStaysEncoded);
}

std::string UserInfoOf(const Authority& authority)
{
    return authority.userInfo.empty()
        ? std::string()
        : Normalized(authority.userInfo, kUrlUserInfoAllowed, kUserInfoStaysEncoded);
}

ParsedUrl ParseHttp(const std::string& text, std::size_t colon, const Delimiters& d)
{
    if (text.compare(colon + 1, 2, "//") != 0)
        throw ParseFault{&kMissingHost};
    const std::size_t authStart = colon + 3;
    const std::size_t authEnd = std::min(text.find('/', authStart), d.query);
    const Authority authority = SplitAuthority(text.substr(authStart, authEnd - authStart));

    std::string host = authority.host;
    if (host.empty())
        throw ParseFault{&kMissingHost};
    if (IsIpv4Address(host)) {
        // kept exactly as written
    } else if (host.front() == '[' && host.back() == ']') {
        host = Lower(host);
    } else {
        host = CheckedDomain(host);
    }

    const std::string scheme = Lower(text.substr(0, colon));
    const std::string userInfo = UserInfoOf(authority);
    const Port port = ParsePort(authority.portText, scheme);
    const std::string rawPath = text.substr(authEnd, d.query - authEnd);
    const std::string path = rawPath.empty() ? std::string("/") : ParsePath(rawPath);
    return ParsedUrl(scheme, userInfo, host, port, path, QueryOf(text, d), FragmentOf(text, d));
}

ParsedUrl ParseFile(const std::string& text)
{
    const std::string rest = text.substr(5);   // after "file:"
    if (rest.empty() || rest[0] != '/')
        throw ParseFault{&kMissingAbsolutePath};
    std::string host;
    std::string rawPath = rest;
    if (rest.compare(0, 2, "//") == 0) {
        const std::size_t hostEnd = std::min(rest.find('/', 2), rest.size());
        host = rest.substr(2, hostEnd - 2);
        rawPath = rest.substr(hostEnd);
    }
    if (!host.empty()) {
        host = CheckedDomain(host);
        if (host == "localhost")
            host.clear();
    }
    const std::string path = rawPath.empty() ? std::string("/") : ParsePath(rawPath);
    return ParsedUrl("file", std::string(), host, Port(), path, std::string(), std::string());
}

ParsedUrl ParseReference(const std::string& text, const Delimiters& d)
{
    Authority authority;
    std::size_t pathStart = 0;
    if (text.compare(0, 2, "//") == 0) {
        pathStart = std::min(text.find('/', 2), d.query);
        authority = SplitAuthority(text.substr(2, pathStart - 2));
    }
    const std::string userInfo = UserInfoOf(authority);
    const Port port = ParsePort(authority.portText, std::string());
    const std::string rawPath = text.substr(pathStart, d.query - pathStart);
    const std::string path = rawPath.empty() ? rawPath : ParsePath(rawPath);
    return ParsedUrl(std::string(), userInfo, authority.host, port, path, QueryOf(text, d),
                     FragmentOf(text, d));
}

ParsedUrl ParseOrThrow(const std::string& text)
{
    const Delimiters d = FindDelimiters(text);
    const std::size_t colon = text.find(':');
    const bool hasScheme = colon != std::string::npos && colon < d.query && IsAsciiLetter(text[0])
        && std::all_of(text.begin() + 1, text.begin() + colon, IsSchemeChar);
    if (!hasScheme)
        return ParseReference(text, d);
    const std::string scheme = text.substr(0, colon);
    if (scheme == "http" || scheme == "https")
        return ParseHttp(text, colon, d);
    if (scheme == "file")
        return ParseFile(text);
    throw ParseFault{&kBadScheme};
}

// One relative path's dot segments removed; leading ".." segments survive.
std::string NormalizeRelativePath(const std::string& path)
{
    if (path == "./")
        return path;
    if (path == ".")
        return "./";
    if (path == "..")
        return "../";
    std::string out;
    std::size_t floor = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const bool last = slash == std::string::npos;
        const std::string segment = path.substr(start, last ? std::string::npos : slash - start);
        if (segment == "..") {
            if (out.size() > floor) {
                const std::size_t previous = out.size() >= 2 ? out.rfind('/', out.size() - 2) : std::string::npos;
                out.resize(previous == std::string::npos || previous < floor ? floor : previous + 1);
            } else {
                out += "../";
                floor = out.size();
            }
        } else if (segment != ".") {
            out += segment;
            if (!last)
                out += '/';
        }
        if (last)
            break;
        start = slash + 1;
    }
    return out;
}

std::string NormalizeAbsolutePath(const std::string& path)
{
    std::string out;
    std::string segment;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find('/', start + 1), path.size());
        segment = path.substr(start, end - start);
        if (segment == "/..") {
            const auto slash = out.rfind('/');
            if (slash != std::string::npos)
                out.resize(slash);
        } else if (segment != "/.") {
            out += segment;
        }
        start = end;
    }
    if (segment == "/." || segment == "/..")
        out += '/';
    return out;
}

} // namespace

ParsedUrl::ParsedUrl(const std::string& scheme_, const std::string& userInfo_,
                     const std::string& host_, const boost::optional<std::uint32_t>& port_,
                     const std::string& path_, const std::string& query_,
                     const std::string& fragment_)
    : scheme(scheme_)
    , userInfo(userInfo_)
    , host(host_)
    , port(port_)
    , path(path_)
    , query(query_)
    , fragment(fragment_)
{
    const Port shownPort = port && port == DefaultUrlPort(scheme) ? Port() : port;
    full = ComposeUrl(scheme, userInfo, host, shownPort, path, query, fragment);
}

boost::optional<ParsedUrl> ParseUrl(const std::string& text, std::string* error)
{
    try {
        return ParseOrThrow(text);
    } catch (const ParseFault& fault) {
        if (error != nullptr)
            *error = (boost::format(*fault.message) % text).str();
        return boost::none;
    }
}

std::string ComposeUrl(const std::string& scheme, const std::string& userInfo,
                       const std::string& host, const boost::optional<std::uint32_t>& port,
                       const std::string& path, const std::string& query,
                       const std::string& fragment)
{
    std::string out;
    if (!scheme.empty())
        out += scheme + ":";
    if (!scheme.empty() || !host.empty() || !userInfo.empty())
        out += "//";
    if (!userInfo.empty())
        out += userInfo + "@";
    out += host;
    if (port)
        out += ":" + std::to_string(*port);
    out += path;
    if (!query.empty())
        out += "?" + query;
    if (!fragment.empty())
        out += "#" + fragment;
    return out;
}

boost::optional<std::uint32_t> DefaultUrlPort(const std::string& scheme)
{
    if (scheme == "http")
        return 80u;
    if (scheme == "https")
        return 443u;
    return boost::none;
}

bool IsValidDomainName(const char* begin, const char* end)
{
    const bool trailingDot = end != begin && end[-1] == '.';
    if (end - begin > (trailingDot ? 255 : 254))
        return false;
    if (trailingDot)
        --end;
    const char* label = begin;
    bool allDigits = true;
    for (const char* p = begin;; ++p) {
        if (p == end || *p == '.') {
            if (p == label || p - label > 63)
                return false;
            if (p == end)
                return !allDigits;
            label = p + 1;
            allDigits = true;
            continue;
        }
        if (!IsLabelChar(*p))
            return false;
        allDigits = allDigits && IsDigit(*p);
    }
}

void NormalizeUrlPath(std::string& path)
{
    if (path.empty())
        return;
    path = path[0] == '/' ? NormalizeAbsolutePath(path) : NormalizeRelativePath(path);
}

boost::optional<ParsedUrl> ResolveUrl(const ParsedUrl& base, const ParsedUrl& reference)
{
    if (!reference.scheme.empty())
        return reference;
    if (!base.scheme.empty() && base.scheme != "http" && base.scheme != "https" && base.scheme != "file")
        return boost::none;

    const bool referenceHasHost = !reference.host.empty();
    std::string path;
    if (referenceHasHost || (!reference.path.empty() && reference.path[0] == '/')) {
        path = reference.path;
    } else if (reference.path.empty()) {
        path = base.path;
    } else {
        path = base.path;
        if (!path.empty() && path.back() != '/')
            path += "/../";
        path += reference.path;
        NormalizeUrlPath(path);
    }

    std::string userInfo = base.userInfo;
    std::string host = base.host;
    Port port = base.port;
    std::string query = reference.query;
    if (referenceHasHost) {
        userInfo = reference.userInfo;
        host = reference.host;
        port = reference.port ? reference.port : DefaultUrlPort(base.scheme);
    } else if (reference.path.empty() && reference.query.empty()) {
        query = base.query;
    }

    if (base.scheme.empty())
        return ParsedUrl(base.scheme, userInfo, host, port, path, query, reference.fragment);
    return ParseUrl(ComposeUrl(base.scheme, userInfo, host, port, path, query, reference.fragment));
}

} // namespace Resources
