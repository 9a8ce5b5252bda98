#include "data/langservice/HtmlText.h"
#include "data/langservice/WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace LangService;

TEST(WideText, HtmlAndXmlConversions)
{
    struct Case
    {
        std::wstring (*convert)(const std::wstring&);
        std::wstring input;
        std::wstring expected;
    } cases[] = {
        {TextToHtml, L"a\r\nb", L"a<br>b"},
        {TextToHtml, L"&amp; <\"x\">", L"&amp;amp; &lt;&quot;x&quot;&gt;"},
        {HtmlToText, L"&amp;lt;", L"&lt;"},
        {HtmlToText, L"&amp;laquo;x&raquo;&mdash;", L"\u00ABx\u00BB\u2014"},
        {HtmlToText, L"a&nbsp;b<br>c<BR>&GT;", L"a b\nc<BR>&GT;"},
        {XmlEscape, L"<a href='x'>&\"", L"&lt;a href=&apos;x&apos;&gt;&amp;&quot;"},
        {XmlUnescape, L"&amp;quot; &lt;&gt; &apos;&QUOT;&nbsp;", L"&quot; <> '&QUOT;&nbsp;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.convert(c.input), c.expected) << std::string(c.input.begin(), c.input.end());
    for (const std::wstring text : {L"", L"plain", L"&amp;&lt;'\"<>&&;", L"&quot;&apos;&gt;"})
        EXPECT_EQ(XmlUnescape(XmlEscape(text)), text);
}

TEST(WideText, LetterLabels)
{
    const std::pair<unsigned, const wchar_t*> cases[] = {{0, L"A"},   {25, L"Z"},   {26, L"AA"}, {27, L"AB"},
                                                         {51, L"AZ"}, {52, L"BA"},  {675, L"YZ"}, {676, L""},
                                                         {4294967295u, L""}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberToLetters(c.first), c.second) << c.first;
}

TEST(WideText, MonthYearTexts)
{
    unsigned month = 0;
    unsigned year = 0;
    ASSERT_TRUE(ParseMonthYear(L"15.03.2012", month, year));
    EXPECT_EQ(month, 3u);
    EXPECT_EQ(year, 2012u);
    ASSERT_TRUE(ParseMonthYear(L"31.02.2008", month, year));
    EXPECT_EQ(month, 2u);
    // Rejected texts leave the outputs alone; a field that is no number is rejected too.
    for (const wchar_t* bad : {L"15.03.2007", L"32.01.2012", L"00.01.2012", L"15.13.2012", L"15.00.2012",
                               L"1.03.2012", L"15-03-2012", L"1a.03.2012", L"15. 3.2012", L"15.03.20x2",
                               L"15..3.2012", L""}) {
        month = 77;
        year = 77;
        EXPECT_FALSE(ParseMonthYear(bad, month, year)) << std::wstring(bad).size();
        EXPECT_EQ(month, 77u);
        EXPECT_EQ(year, 77u);
    }
}

} // namespace
