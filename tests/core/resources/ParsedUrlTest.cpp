#include "core/resources/ParsedUrl.h"
#include "core/resources/UrlEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Resources::ParsedUrl;
using Resources::ParseUrl;

const long kNoPort = -1;

struct ParsedCase
{
    std::string text;
    std::string full;
    std::string scheme;
    std::string userInfo;
    std::string host;
    long port;   // kNoPort: unset
    std::string path;
    std::string query;
    std::string fragment;
};

TEST(ParsedUrl, ValidUrlsAndTheirParts)
{
    const std::vector<ParsedCase> cases = {
        {"http://h", "http://h/", "http", "", "h", 80, "/", "", ""},
        {"https://H.Example", "https://h.example/", "https", "", "h.example", 443, "/", "", ""},
        {"http://h:81/x", "http://h:81/x", "http", "", "h", 81, "/x", "", ""},
        {"http://h:/x", "http://h/x", "http", "", "h", 80, "/x", "", ""},
        {"http://h:0/", "http://h:0/", "http", "", "h", 0, "/", "", ""},
        {"https://h:443/", "https://h/", "https", "", "h", 443, "/", "", ""},
        {"http://h:443/", "http://h:443/", "http", "", "h", 443, "/", "", ""},
        {"http://u:p@h/", "http://u:p@h/", "http", "u:p", "h", 80, "/", "", ""},
        {"http://@h/", "http://h/", "http", "", "h", 80, "/", "", ""},
        {"http://a b@h/", "http://a%20b@h/", "http", "a%20b", "h", 80, "/", "", ""},
        {"http://1.2.3.4/", "http://1.2.3.4/", "http", "", "1.2.3.4", 80, "/", "", ""},
        {"http://[::1]/", "http://[::1]/", "http", "", "[::1]", 80, "/", "", ""},
        {"http://[::1]:81/", "http://[::1]:81/", "http", "", "[::1]", 81, "/", "", ""},
        {"http://[FE80::A]/", "http://[fe80::a]/", "http", "", "[fe80::a]", 80, "/", "", ""},
        {"http://H.Example.:80/a/../b?x#", "http://h.example/b?x", "http", "", "h.example", 80, "/b", "x", ""},
        {"http://h/p?", "http://h/p", "http", "", "h", 80, "/p", "", ""},
        {"http://h/a%2fb", "http://h/a%2fb", "http", "", "h", 80, "/a%2fb", "", ""},
        {"http://h/%41 %", "http://h/A%20%25", "http", "", "h", 80, "/A%20%25", "", ""},
        {"http://h/?a=%2C%41&b=c d", "http://h/?a=%2CA&b=c%20d", "http", "", "h", 80, "/", "a=%2CA&b=c%20d", ""},
        {"http://h/p?q#f/?%2C", "http://h/p?q#f/?,", "http", "", "h", 80, "/p", "q", "f/?,"},
        {"http://h?q", "http://h/?q", "http", "", "h", 80, "/", "q", ""},
        {"http://h/\xD0\x96", "http://h/%D0%96", "http", "", "h", 80, "/%D0%96", "", ""},
        {"file:///x", "file:///x", "file", "", "", kNoPort, "/x", "", ""},
        {"file://localhost/x", "file:///x", "file", "", "", kNoPort, "/x", "", ""},
        {"file://Host./x", "file://host/x", "file", "", "host", kNoPort, "/x", "", ""},
        {"file:///a?b#c", "file:///a%3Fb%23c", "file", "", "", kNoPort, "/a%3Fb%23c", "", ""},
        {"file:/", "file:///", "file", "", "", kNoPort, "/", "", ""},
        {"file:/a/./b", "file:///a/b", "file", "", "", kNoPort, "/a/b", "", ""},
        {"//Host/x", "//Host/x", "", "", "Host", kNoPort, "/x", "", ""},
        {"//h:8080", "//h:8080", "", "", "h", 8080, "", "", ""},
        {"a/./b/../c", "a/c", "", "", "", kNoPort, "a/c", "", ""},
        {"a/b:c", "a/b:c", "", "", "", kNoPort, "a/b:c", "", ""},
        {"?q#f", "?q#f", "", "", "", kNoPort, "", "q", "f"},
        {"", "", "", "", "", kNoPort, "", "", ""},
    };
    for (const ParsedCase& c : cases) {
        std::string error = "untouched";
        const boost::optional<ParsedUrl> url = ParseUrl(c.text, &error);
        ASSERT_TRUE(url) << c.text << ": " << error;
        EXPECT_EQ(error, "untouched") << c.text;
        EXPECT_EQ(url->full, c.full) << c.text;
        EXPECT_EQ(url->scheme, c.scheme) << c.text;
        EXPECT_EQ(url->userInfo, c.userInfo) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port ? static_cast<long>(*url->port) : kNoPort, c.port) << c.text;
        EXPECT_EQ(url->path, c.path) << c.text;
        EXPECT_EQ(url->query, c.query) << c.text;
        EXPECT_EQ(url->fragment, c.fragment) << c.text;
    }
}

struct FaultCase
{
    std::string text;
    std::string message;
};

TEST(ParsedUrl, EveryFaultHasItsExactMessage)
{
    const std::vector<FaultCase> cases = {
        {"HTTP://h/", "Can't parse \"HTTP://h/\", unknown url scheme"},
        {"ftp://h/", "Can't parse \"ftp://h/\", unknown url scheme"},
        {"a:b", "Can't parse \"a:b\", unknown url scheme"},
        {"http:/h", "Can't parse \"http:/h\", host is missing"},
        {"http:///x", "Can't parse \"http:///x\", host is missing"},
        {"https://u@/x", "Can't parse \"https://u@/x\", host is missing"},
        {"http:", "Can't parse \"http:\", host is missing"},
        {"file:relative", "Can't parse \"file:relative\", absolute path is missing"},
        {"file:", "Can't parse \"file:\", absolute path is missing"},
        {"http://256.1.1.1/", "Can't parse \"http://256.1.1.1/\", domain name is incorrect"},
        {"http://.example/", "Can't parse \"http://.example/\", domain name is incorrect"},
        {"http://a..b/", "Can't parse \"http://a..b/\", domain name is incorrect"},
        {"http://exa_mple.h/", "Can't parse \"http://exa_mple.h/\", domain name is incorrect"},
        {"http://10.0.0.256/", "Can't parse \"http://10.0.0.256/\", domain name is incorrect"},
        {"http://01.2.3.4/", "Can't parse \"http://01.2.3.4/\", domain name is incorrect"},
        {"file://bad_host/x", "Can't parse \"file://bad_host/x\", domain name is incorrect"},
        {"http://h:65536/", "Can't parse \"http://h:65536/\", port is incorrect"},
        {"http://h:8o/", "Can't parse \"http://h:8o/\", port is incorrect"},
        {"http://h:-1/", "Can't parse \"http://h:-1/\", port is incorrect"},
        {"//h:99999999999/", "Can't parse \"//h:99999999999/\", port is incorrect"},
        {"1a:b", "Can't parse \"1a:b\", first part of path can't contain colon"},
        {"a%:b/c", "Can't parse \"a%:b/c\", first part of path can't contain colon"},
    };
    for (const FaultCase& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseUrl(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(ParsedUrl, PercentSignsInTheInputAreQuotedAsWritten)
{
    std::string error;
    EXPECT_FALSE(ParseUrl("gopher://%1%/%2%", &error));
    EXPECT_EQ(error, "Can't parse \"gopher://%1%/%2%\", unknown url scheme");
}

TEST(ParsedUrl, NullErrorPointerSuppressesOnlyTheMessage)
{
    EXPECT_FALSE(ParseUrl("ftp://h/", nullptr));
    EXPECT_FALSE(ParseUrl("http://h:70000/"));
}

TEST(ParsedUrl, DomainNameLengthLimits)
{
    std::string labels;
    while (labels.size() < 254)
        labels += "a.";
    labels.resize(253);
    labels += "b";   // 254 characters ending in a letter
    EXPECT_TRUE(Resources::IsValidDomainName(labels.data(), labels.data() + labels.size()));
    const std::string withDot = labels + ".";
    EXPECT_TRUE(Resources::IsValidDomainName(withDot.data(), withDot.data() + withDot.size()));
    const std::string tooLong = labels + "a";
    EXPECT_FALSE(Resources::IsValidDomainName(tooLong.data(), tooLong.data() + tooLong.size()));
    const std::string label63(63, 'x');
    const std::string label64(64, 'x');
    EXPECT_TRUE(Resources::IsValidDomainName(label63.data(), label63.data() + 63));
    EXPECT_FALSE(Resources::IsValidDomainName(label64.data(), label64.data() + 64));
    const std::string localhost = "localhost";
    EXPECT_TRUE(Resources::IsValidDomainName(localhost.data(), localhost.data() + localhost.size()));
    const std::string hyphens = "-a-.b";
    EXPECT_TRUE(Resources::IsValidDomainName(hyphens.data(), hyphens.data() + hyphens.size()));
}

TEST(ParsedUrl, DotSegmentRemoval)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"/a/b/../c", "/a/c"},
        {"/a/b/..", "/a/"},
        {"/a/b/.", "/a/b/"},
        {"/..", "/"},
        {"/a//b", "/a//b"},
        {"/./a", "/a"},
        {"./", "./"},
        {".", "./"},
        {"..", "../"},
        {"a/..", ""},
        {"./a", "a"},
        {"a/../../b", "../b"},
        {"../../a", "../../a"},
        {"a/b/", "a/b/"},
        {"a/b/../c/", "a/c/"},
        {"a//b", "a//b"},
    };
    for (const auto& c : cases) {
        std::string path = c.first;
        Resources::NormalizeUrlPath(path);
        EXPECT_EQ(path, c.second) << c.first;
    }
}

TEST(ParsedUrl, ResolutionAgainstABase)
{
    const ParsedUrl base = *ParseUrl("http://a/b/c/d;p?q");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"g", "http://a/b/c/g"},
        {"../g", "http://a/b/g"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"//g", "http://g/"},
        {"/g", "http://a/g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {"", "http://a/b/c/d;p?q"},
        {"//g:81/x", "http://g:81/x"},
        {"https://other/", "https://other/"},
    };
    for (const auto& c : cases) {
        const boost::optional<ParsedUrl> reference = ParseUrl(c.first);
        ASSERT_TRUE(reference) << c.first;
        const boost::optional<ParsedUrl> resolved = Resources::ResolveUrl(base, *reference);
        ASSERT_TRUE(resolved) << c.first;
        EXPECT_EQ(resolved->full, c.second) << c.first;
    }
}

TEST(ParsedUrl, ResolutionOfReferences)
{
    const ParsedUrl base("", "", "", boost::none, "a/b", "", "");
    const ParsedUrl reference = *ParseUrl("c#f");
    const boost::optional<ParsedUrl> resolved = Resources::ResolveUrl(base, reference);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->full, "a/c#f");

    const ParsedUrl foreign("gopher", "", "h", boost::none, "/", "", "");
    EXPECT_FALSE(Resources::ResolveUrl(foreign, reference));
}

TEST(ParsedUrl, RecordComposesItsFullText)
{
    const ParsedUrl url("https", "u", "h", 443u, "/p", "q", "f");
    EXPECT_EQ(url.full, "https://u@h/p?q#f");
    EXPECT_EQ(Resources::ComposeUrl("https", "u", "h", 443u, "/p", "q", "f"), "https://u@h:443/p?q#f");
    EXPECT_FALSE(Resources::DefaultUrlPort("HTTP"));
}

TEST(UrlEncoding, EncodeAndDecode)
{
    EXPECT_EQ(Resources::EncodeUrlQuery("a b&c/?,"), "a%20b&c/?,");
    EXPECT_EQ(Resources::EncodeUrlPath("a b?/"), "a%20b%3F/");
    EXPECT_EQ(Resources::EncodeUrlSegment("a/b:c"), "a%2Fb:c");
    EXPECT_EQ(Resources::UrlEncode(std::string("\0\xFF", 2), ""), "%00%FF");
    EXPECT_EQ(Resources::UrlDecode("%41%2f%4 %zz%"), "A/%4 %zz%");
}

TEST(UrlEncoding, NormalizeKeepsEscapesThatMustStayEncoded)
{
    const std::string path = "%2f%2F%41%7e%20";
    EXPECT_EQ(Resources::NormalizeUrlPart(path.data(), path.data() + path.size(), Resources::kUrlPathAllowed, "/"),
              "%2f%2FA~%20");
    const std::string raw = "a b%";
    EXPECT_EQ(Resources::NormalizeUrlPart(raw.data(), raw.data() + raw.size(), "", nullptr), "a%20b%25");
}

TEST(UrlEncoding, WideText)
{
    std::wstring text = L"\x416 a";
    text += static_cast<wchar_t>(0xD800);
    EXPECT_EQ(Resources::EncodeUrlText(text, Resources::kUrlSegmentAllowed), "%D0%96%20a%EF%BF%BD");
    EXPECT_EQ(Resources::DecodeUrlText("%D0%96%20a"), L"\x416 a");
    EXPECT_EQ(Resources::DecodeUrlText("%EF%BB%BFx%00y"), L"x");
    EXPECT_EQ(Resources::DecodeUrlText("%C0%80"), std::wstring(1, static_cast<wchar_t>(0xFFFD)));
}

} // namespace
