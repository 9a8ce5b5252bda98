#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace LangService {

// Replaces every occurrence of `searched` in `text`, searching on after each inserted
// replacement so that a replacement is never searched again. An empty `searched` changes nothing.
void ReplaceAll(std::wstring& text, const std::wstring& searched, const std::wstring& replacement);

// ReplaceAll with each (searched, replacement) pair in turn, each over the result of the one before.
std::wstring ReplacedInOrder(std::wstring text, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> steps);

// "&", ">", "<" and the double quote as entities, a line feed as "<br>", carriage returns dropped.
std::wstring TextToHtml(const std::wstring& text);

// "<br>" to a line feed, then the entities gt, lt, quot, nbsp, amp, laquo, raquo and mdash to
// their characters, in that order.
std::wstring HtmlToText(const std::wstring& text);

// "&", ">", "<", the apostrophe and the double quote as entities.
std::wstring XmlEscape(const std::wstring& text);

// The entities quot, apos, lt, gt and amp to their characters, in that order; others stay.
std::wstring XmlUnescape(const std::wstring& text);

} // namespace LangService
