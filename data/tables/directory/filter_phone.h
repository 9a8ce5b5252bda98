#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace VortData {

// The default phone layout: every "0" is a digit slot.
extern const std::wstring default_phone_format;

// Decides whether a stored phone text matches what a user typed (digits, possibly with
// separators and a trunk prefix). Mode 1 asks for a whole match of the local number, any other
// value for a partial one. match() reuses scratch storage: one thread per filter; copies are
// independent. Throws nothing but std::bad_alloc.
class filter_phone
{
public:
    filter_phone(const std::wstring& typed, int mode);

    // An empty stored text never matches. `format` is consulted only when the typed text has
    // separators.
    bool match(const wchar_t* stored, std::size_t stored_length, const wchar_t* format, std::size_t format_length);
    bool match(const std::wstring& stored, const std::wstring& format);

private:
    // The typed text from `typed_from` on begins the digits of stored[0, length).
    bool typed_begins_digits(const wchar_t* stored, std::size_t length, std::size_t typed_from) const;
    bool compare_candidate(const std::vector<wchar_t>& candidate) const;

    std::wstring typed_;
    std::wstring separators_;
    unsigned int trunk_length_ = 0;
    std::vector<std::wstring> trunk_prefixes_;
    std::vector<wchar_t> canonical_;
    std::vector<wchar_t> compared_;
    int mode_;
};

// The canonical grouped form of a stored number: "+country (area) local", groups as present;
// "" for a text without digits.
std::wstring canonical_phone_number(const std::wstring& stored);
// The stored number with its local group laid out by `format` ("0" = one digit slot).
std::wstring format_phone_number(const std::wstring& stored, const std::wstring& format);
// format_phone_number with "-" as "&minus;" and " " as "&nbsp;".
std::wstring format_phone_number_html(const std::wstring& stored, const std::wstring& format);

} // namespace VortData
