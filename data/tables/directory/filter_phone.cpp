#include "data/tables/directory/filter_phone.h"

#include <algorithm>

namespace VortData {

const std::wstring default_phone_format = L"0-000-000-00-00";

namespace {

bool is_digit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

constexpr std::size_t none = std::wstring::npos;

std::size_t find_digit(const std::wstring& s, std::size_t from)
{
    for (std::size_t i = from; i < s.size(); ++i)
        if (is_digit(s[i]))
            return i;
    return none;
}

// Appends the digits of s[from, to).
void append_digits(std::wstring& out, const std::wstring& s, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        if (is_digit(s[i]))
            out += s[i];
}

struct parentheses
{
    std::size_t open = none, close = none, digit_after = none;
};

// The first "(" at or after `from` and the first ")" after the first digit following it.
bool find_parentheses(const std::wstring& s, std::size_t from, parentheses& found)
{
    found.open = s.find(L'(', from);
    if (found.open == none)
        return false;
    const std::size_t digit = find_digit(s, found.open);
    if (digit == none)
        return false;
    found.close = s.find(L')', digit);
    if (found.close == none)
        return false;
    found.digit_after = find_digit(s, found.close);
    return true;
}

// " " and the digits after `digit` when there is one.
void append_local(std::wstring& out, const std::wstring& s, std::size_t digit)
{
    if (digit == none)
        return;
    out += L' ';
    append_digits(out, s, digit, s.size());
}

} // namespace

std::wstring canonical_phone_number(const std::wstring& s)
{
    const std::size_t first_digit = find_digit(s, 0);
    if (first_digit == none)
        return std::wstring();
    const std::size_t plus = s.find(L'+');
    std::wstring form;
    parentheses p;
    if (plus == none || plus > first_digit) {
        if (!find_parentheses(s, 0, p)) {
            append_digits(form, s, 0, s.size());
            return form;
        }
        form += L'(';
        append_digits(form, s, p.open, p.close);
        form += L')';
        append_local(form, s, p.digit_after);
        return form;
    }
    form += L'+';
    if (find_parentheses(s, first_digit + 1, p)) {
        append_digits(form, s, plus, p.open);
        form += L" (";
        append_digits(form, s, p.open, p.close);
        form += L')';
        append_local(form, s, p.digit_after);
        return form;
    }
    std::size_t space = s.find(L' ', first_digit + 1);
    if (space == none)
        space = s.size();
    append_digits(form, s, plus, space);
    append_local(form, s, find_digit(s, space));
    return form;
}

std::wstring format_phone_number(const std::wstring& stored, const std::wstring& format)
{
    const std::wstring c = canonical_phone_number(stored);
    if (c.empty() || c.back() == L' ' || c.back() == L')')
        return c;
    std::wstring tail;   // backwards
    std::size_t head_end = c.size();
    std::size_t ci = c.size() - 1;
    std::size_t pi = format.size();   // one past the pattern character to use
    while (pi > 0) {
        while (pi > 0 && format[pi - 1] != L'0')
            tail += format[--pi];
        if (pi == 0)
            break;
        const wchar_t ch = c[ci];
        tail += ch;
        if (is_digit(ch))
            --pi;
        if (ci == 0) {
            head_end = 0;
            break;
        }
        head_end = ci;
        if (c[ci - 1] == L' ' || c[ci - 1] == L')')
            break;
        --ci;
    }
    std::wstring result = c.substr(0, head_end);
    result.append(tail.rbegin(), tail.rend());
    return result;
}

namespace {

void replace_all(std::wstring& text, const std::wstring& what, const std::wstring& with)
{
    for (std::size_t at = text.find(what); at != none; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

std::wstring format_phone_number_html(const std::wstring& stored, const std::wstring& format)
{
    std::wstring text = format_phone_number(stored, format);
    replace_all(text, L"-", L"&minus;");
    replace_all(text, L" ", L"&nbsp;");
    return text;
}

filter_phone::filter_phone(const std::wstring& typed, int mode) : typed_(typed), mode_(mode)
{
    canonical_.reserve(32);
    compared_.reserve(32);
    for (wchar_t c : typed_)
        if (!is_digit(c))
            separators_ += c;
    std::sort(separators_.begin(), separators_.end());
    separators_.erase(std::unique(separators_.begin(), separators_.end()), separators_.end());
    trunk_prefixes_ = {L"8", L"0", L"39"};
    if (!separators_.empty())
        return;
    for (const std::wstring& prefix : trunk_prefixes_) {
        if (typed_.compare(0, prefix.size(), prefix) == 0) {
            if (typed_.size() > prefix.size() + 4)
                trunk_length_ = unsigned(prefix.size());
            break;
        }
    }
}

bool filter_phone::typed_begins_digits(const wchar_t* stored, std::size_t length, std::size_t typed_from) const
{
    std::size_t t = typed_from;
    for (std::size_t i = 0; i < length && t < typed_.size(); ++i) {
        if (!is_digit(stored[i]))
            continue;
        if (stored[i] != typed_[t])
            return false;
        ++t;
    }
    return t == typed_.size();
}

bool filter_phone::compare_candidate(const std::vector<wchar_t>& candidate) const
{
    if (candidate.empty())
        return false;
    if (mode_ == 1)
        return std::equal(candidate.begin(), candidate.end(), typed_.begin(), typed_.end());
    return std::search(candidate.begin(), candidate.end(), typed_.begin(), typed_.end()) != candidate.end();
}

bool filter_phone::match(const wchar_t* stored, std::size_t n, const wchar_t* format, std::size_t format_length)
{
    if (n == 0 || stored == nullptr)
        return false;
    if (!separators_.empty()) {
        const std::wstring laid_out =
            format_phone_number(std::wstring(stored, n), std::wstring(format, format != nullptr ? format_length : 0));
        compared_.clear();
        for (wchar_t c : laid_out)
            if (is_digit(c) || separators_.find(c) != none)
                compared_.push_back(c);
        return compare_candidate(compared_);
    }
    if (mode_ != 1) {
        if (typed_.empty() || typed_begins_digits(stored, n, 0))
            return true;
        if (trunk_length_ != 0) {
            if (typed_begins_digits(stored, n, trunk_length_))
                return true;
        } else {
            for (const std::wstring& prefix : trunk_prefixes_) {
                if (prefix.size() + 4 < n && std::equal(prefix.begin(), prefix.end(), stored)) {
                    if (typed_begins_digits(stored + prefix.size(), n - prefix.size(), 0))
                        return true;
                    break;
                }
            }
        }
    }
    const std::wstring canonical = canonical_phone_number(std::wstring(stored, n));
    const std::size_t cut = canonical.find_last_of(L") ");
    canonical_.assign(canonical.begin() + (cut == none ? 0 : cut + 1), canonical.end());
    return compare_candidate(canonical_);
}

bool filter_phone::match(const std::wstring& stored, const std::wstring& format)
{
    return match(stored.data(), stored.size(), format.data(), format.size());
}

} // namespace VortData
