#pragma once

#include "data/langservice/PluralCategory.h"

#include <map>
#include <string>

namespace LangService {
namespace Impl {

// Reads a text's plural forms written as one flat object of quoted names and forms, such as
// {"one": "organisation", "few": "organisations"}. A NUL ends the text. Pairs with an empty name
// or form are skipped; a later form of a category replaces an earlier one. Throws
// unicore::exception "Invalid JSON" for a character outside quotes that is not white space,
// a brace, a comma or a colon, and "Invalid argument for plural category" for an unknown name.
std::map<PluralCategory, std::wstring> ReadPluralForms(const std::wstring& text);

// The category of one of the names "zero", "one", "two", "few", "many" and "other", letter case
// included; throws unicore::exception "Invalid argument for plural category" for any other name.
PluralCategory GetPluralCategoryByName(const std::wstring& name);

// The text from `position` (just behind an opening quotation mark) to the next quotation mark
// not preceded by a backslash, as written (escapes stay untranslated); `position` moves behind
// the closing mark. Without a closing mark the result is empty and `position` becomes `end`.
std::wstring ReadQuotedText(const wchar_t*& position, const wchar_t* end);

} // namespace Impl
} // namespace LangService
