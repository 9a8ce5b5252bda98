#pragma once

#include <string>

// Percent-encoding of URL components. Byte strings in, byte strings out; text outside
// ASCII travels as UTF-8. All functions are pure and may run on any thread.
namespace Resources {

// Characters each component may hold besides the unreserved ones.
extern const char* const kUrlUserInfoAllowed;
extern const char* const kUrlPathAllowed;
extern const char* const kUrlQueryAllowed;
extern const char* const kUrlFragmentAllowed;
extern const char* const kUrlSegmentAllowed;

// Decodes "%XX" of unreserved and allowed bytes unless they are in `staysEncoded` (may be
// null), keeps other escapes as written and encodes every other disallowed byte.
std::string NormalizeUrlPart(const char* begin, const char* end, const char* allowed,
                             const char* staysEncoded);

// Copies unreserved and allowed bytes, writes every other byte as "%" and two upper-case
// hex digits.
std::string UrlEncode(const std::string& bytes, const char* allowed);
// Replaces every "%" followed by two hex digits by its byte; copies everything else.
std::string UrlDecode(const std::string& bytes);

std::string EncodeUrlQuery(const std::string& bytes);
std::string EncodeUrlPath(const std::string& bytes);
std::string EncodeUrlSegment(const std::string& bytes);

// Wide (UTF-32) text up to its first zero character, as UTF-8, then UrlEncode. Code points
// that are no valid characters become U+FFFD.
std::string EncodeUrlText(const std::wstring& wideText, const char* allowed);
// UrlDecode, then UTF-8 to wide text up to the first zero byte, skipping a leading
// byte-order mark; invalid sequences become U+FFFD.
std::wstring DecodeUrlText(const std::string& bytes);

} // namespace Resources
