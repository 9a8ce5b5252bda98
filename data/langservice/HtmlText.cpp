#include "data/langservice/HtmlText.h"

namespace LangService {

void ReplaceAll(std::wstring& text, const std::wstring& searched, const std::wstring& replacement)
{
    if (searched.empty())
        return;
    std::wstring::size_type at = 0;
    while ((at = text.find(searched, at)) != std::wstring::npos) {
        text.replace(at, searched.size(), replacement);
        at += replacement.size();
    }
}

std::wstring ReplacedInOrder(std::wstring text, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> steps)
{
    for (const auto& step : steps)
        ReplaceAll(text, step.first, step.second);
    return text;
}

std::wstring TextToHtml(const std::wstring& text)
{
    return ReplacedInOrder(text, {{L"&", L"&amp;"}, {L">", L"&gt;"}, {L"<", L"&lt;"}, {L"\"", L"&quot;"},
                                  {L"\n", L"<br>"}, {L"\r", L""}});
}

std::wstring HtmlToText(const std::wstring& text)
{
    return ReplacedInOrder(text, {{L"<br>", L"\n"},
                                  {L"&gt;", L">"},
                                  {L"&lt;", L"<"},
                                  {L"&quot;", L"\""},
                                  {L"&nbsp;", L" "},
                                  {L"&amp;", L"&"},
                                  {L"&laquo;", L"\u00AB"},
                                  {L"&raquo;", L"\u00BB"},
                                  {L"&mdash;", L"\u2014"}});
}

std::wstring XmlEscape(const std::wstring& text)
{
    return ReplacedInOrder(text, {{L"&", L"&amp;"}, {L">", L"&gt;"}, {L"<", L"&lt;"}, {L"'", L"&apos;"}, {L"\"", L"&quot;"}});
}

std::wstring XmlUnescape(const std::wstring& text)
{
    return ReplacedInOrder(text, {{L"&quot;", L"\""}, {L"&apos;", L"'"}, {L"&lt;", L"<"}, {L"&gt;", L">"}, {L"&amp;", L"&"}});
}

} // namespace LangService
