#include "core/resources/UrlEncoding.h"

#include "data/unicore/text.h"

#include <cstring>

namespace Resources {

const char* const kUrlUserInfoAllowed = ":!$&'()*+,;=";
const char* const kUrlPathAllowed = "/:@!$&'()*+,;=";
const char* const kUrlQueryAllowed = "/?:@!$&'()*+,;=";
const char* const kUrlFragmentAllowed = "/?:@!$&'()*+,;=";
const char* const kUrlSegmentAllowed = ":@!$&'()*+,;=";

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

bool InSet(const char* set, unsigned char c)
{
    return set != nullptr && c != 0 && std::strchr(set, c) != nullptr;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The byte of a "%XX" escape starting at `p`, or -1 when `p` starts none.
int EscapedByte(const char* p, const char* end)
{
    if (*p != '%' || end - p < 3)
        return -1;
    const int high = HexValue(p[1]);
    const int low = HexValue(p[2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

void AppendEscaped(std::string& out, unsigned char c)
{
    static const char kDigits[] = "0123456789ABCDEF";
    out += '%';
    out += kDigits[c >> 4];
    out += kDigits[c & 0x0F];
}

} // namespace

std::string NormalizeUrlPart(const char* begin, const char* end, const char* allowed,
                             const char* staysEncoded)
{
    std::string out;
    out.reserve(end - begin);
    for (const char* p = begin; p != end;) {
        const int escaped = EscapedByte(p, end);
        if (escaped >= 0) {
            const auto byte = static_cast<unsigned char>(escaped);
            if ((IsUnreserved(byte) || InSet(allowed, byte)) && !InSet(staysEncoded, byte))
                out += static_cast<char>(byte);
            else
                out.append(p, 3);
            p += 3;
            continue;
        }
        const auto c = static_cast<unsigned char>(*p++);
        if (IsUnreserved(c) || InSet(allowed, c))
            out += static_cast<char>(c);
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string UrlEncode(const std::string& bytes, const char* allowed)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || InSet(allowed, c))
            out += ch;
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string UrlDecode(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const char* end = bytes.data() + bytes.size();
    for (const char* p = bytes.data(); p != end;) {
        const int escaped = EscapedByte(p, end);
        if (escaped >= 0) {
            out += static_cast<char>(escaped);
            p += 3;
        } else {
            out += *p++;
        }
    }
    return out;
}

std::string EncodeUrlQuery(const std::string& bytes) { return UrlEncode(bytes, kUrlQueryAllowed); }
std::string EncodeUrlPath(const std::string& bytes) { return UrlEncode(bytes, kUrlPathAllowed); }
std::string EncodeUrlSegment(const std::string& bytes) { return UrlEncode(bytes, kUrlSegmentAllowed); }

std::string EncodeUrlText(const std::wstring& wideText, const char* allowed)
{
    return UrlEncode(unicore::utf16_to_utf8(unicore::utf32_to_utf16(wideText.c_str())), allowed);
}

std::wstring DecodeUrlText(const std::string& bytes)
{
    const std::string decoded = UrlDecode(bytes);
    return unicore::utf8_string_to_utf32(decoded.substr(0, decoded.find('\0')));
}

} // namespace Resources
