#include "core/datafiles/DirectoryText.h"
#include "data/langservice/HtmlText.h"
#include "tests/core/datafiles/FakeCity.h"
#include "core/datafiles/QueryCache.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "data/tables/index/idx_address_elem_to_map_drilldown.h"
#include "tests/core/datafiles/DataFileFixture.h"
#include "tests/data/container/DataFileBytes.h"
#include "tools/demo_city/city_plan.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase
{
    std::wstring in;
    std::wstring out;
};

template <class F>
void ExpectAll(F convert, std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.in.begin(), c.in.end()));
        EXPECT_EQ(convert(c.in), c.out);
    }
}

} // namespace

TEST(DirectoryText, ReplaceAllNeverSearchesItsReplacement)
{
    std::wstring text = L"aaa";
    LangService::ReplaceAll(text, L"a", L"aa");
    EXPECT_EQ(text, L"aaaaaa");
    LangService::ReplaceAll(text, L"", L"x");
    EXPECT_EQ(text, L"aaaaaa");
}

TEST(DirectoryText, WideTextsConvertAsQtConvertsThem)
{
    // Latin and Cyrillic, an embedded zero, the last code before the surrogates, a byte-order
    // mark, a character past the plane and a lone surrogate (both take Qt's own conversion).
    const std::wstring cases[] = {L"",
                                  L"Office 12",
                                  L"\u041e\u0444\u0438\u0441",
                                  std::wstring(L"a\0b", 3),
                                  L"\ud7ff",
                                  L"\ufeffx",
                                  L"x\U0001F600y",
                                  std::wstring(1, wchar_t(0xDC00))};
    for (const std::wstring& text : cases) {
        const QString expected = QString::fromWCharArray(text.data(), int(text.size()));
        EXPECT_EQ(Core::WideToQString(text), expected) << text.size();
        EXPECT_EQ(Core::WideToQString(text).isNull(), expected.isNull());
    }
}

TEST(DirectoryText, MarkupToPlainText)
{
    ExpectAll(Core::MarkupToPlainText, {
                                           {L"a\\\\b", L"a\\b"},
                                           {L"\\/i", L"/i"},
                                           {L"x \\iword/i y", L"x word y"},
                                           {L"a\\nb", L"a\r\nb"},
                                           {L"a\\_b", L"a b"},
                                           {L"\\pbold/p \\uu/u", L"bold u"},
                                           {L"&#92;", L"\\"},
                                       });
}

TEST(DirectoryText, MarkupToHtml)
{
    ExpectAll(Core::MarkupToHtml, {
                                      {L"plain", L"<b>plain</b>"},
                                      {L"a\\pspan/pb", L"<b>a</b>span<b>b</b>"},
                                      {L"\\iword/i", L"<b><i>word</b></i><b></b>"},
                                      {L"\\uw/u", L"<b><u>w</b></u><b></b>"},
                                      {L"\\i\\uw/u/i", L"<b><i><u>w</b></i></u><i><b></b></i><b></b>"},
                                      {L"1 < 2 & \"q\"", L"<b>1 &lt; 2 &amp; &quot;q&quot;</b>"},
                                      {L"<i>", L"<b>&lt;i&gt;</b>"},
                                      {L"end\\i", L"<b>end<i></b>"},
                                      {L"end/", L"<b>end/</b>"},
                                      {L"\\\\i", L"<b>&#92;i</b>"},
                                      {L"a\\nb\\_c", L"<b>a<br>b&nbsp;c</b>"},
                                      {L"x\\p", L"<b>x</b></b>"},
                                  });
}

TEST(DirectoryText, HtmlToMarkupAndPlainText)
{
    ExpectAll(Core::HtmlToMarkup, {
                                      {L"<b>bold</b>", L"/pbold\\p"},
                                      {L"a/b", L"a\\/b"},
                                      {L"<i>x</i>", L"\\ix/i"},
                                      {L"&lt;&nbsp;<br>", L"<\\_\\n"},
                                      {L"a\\b", L"a\\\\b"},
                                  });
    ExpectAll(Core::HtmlToPlainText, {
                                         {L"&lt;tag&gt;", L"<tag>"},
                                         {L"a<br>b", L"a\r\nb"},
                                         {L"<b>x</b>&nbsp;<u>y</u>/\\", L"x y/\\"},
                                     });
}

TEST(DirectoryText, TransportKindsWithoutCity)
{
    struct Case
    {
        int kind;
        const char* route;
        const char* station;
    };
    const Case cases[] = {
        {1, "Bus", "Metro"},         {2, "Trolleybus", "Railway"}, {5, "Metro", ""},  {14, "Aeroexpress", ""},
        {12, "MetroTram", ""},       {0, "", ""},                  {15, "", ""},      {-1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Core::PublicTransportTypeName(c.kind), QString::fromLatin1(c.route));
        EXPECT_EQ(Core::PublicTransportTypeShortName(c.kind), QString::fromLatin1(c.station));
    }
    EXPECT_EQ(Core::GetDataFileStatCode(), 0);
    EXPECT_FLOAT_EQ(Core::GetDataFileOptionFloat(), 1.1f);
    EXPECT_EQ(Core::GetWeekdayOrder(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Core::PhoneNumberToDial(QStringLiteral("+7 (383) 123-45-67")), QStringLiteral("+73831234567"));
}


namespace {

// A registered city whose file has these options; registered while the holder lives.
boost::shared_ptr<System::ComponentHolder> HoldCityWith(const datafile_builder::options_block& options)
{
    TestSupport::CityFile spec;
    spec.options = options;
    const auto file = TestSupport::OpenCityBytes(TestSupport::BuildCity(spec));
    return System::MakeComponentHolder(new TestSupport::FakeCity(QString(), 0, file));
}

} // namespace

TEST(DirectoryText, MetroKeysFollowTheStatisticsCode)
{
    struct Case
    {
        const char* code;
        int number;
        const char* metro;
    };
    const Case cases[] = {{"99", 99, "Metro-Dubai"}, {"12", 12, "Metro"}, {"abc", 0, "Metro"}, {"", 0, "Metro"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto holder = System::MakeComponentHolder(new TestSupport::FakeCity(QString::fromLatin1(c.code), 0));
        EXPECT_EQ(Core::GetDataFileStatCode(), c.number);
        EXPECT_EQ(Core::PublicTransportTypeName(5), QString::fromLatin1(c.metro));
        EXPECT_EQ(Core::PublicTransportTypeShortName(1), QString::fromLatin1(c.metro));
        EXPECT_EQ(Core::PublicTransportTypeShortName(2), QStringLiteral("Railway"));
    }
}

TEST(DirectoryText, WeekOrderFollowsTheWeekFormat)
{
    const auto holder = System::MakeComponentHolder(new TestSupport::FakeCity(QString(), 1));
    EXPECT_EQ(Core::GetWeekdayOrder(), (QList<int>{6, 0, 1, 2, 3, 4, 5}));
}

TEST(DirectoryText, WalkingSpeedFromTheOptions)
{
    struct Case
    {
        bool set;
        std::uint32_t stored;
        float speed;
    };
    const Case cases[] = {{false, 0, 0.56f}, {true, 0, 0.001f}, {true, 150, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        datafile_builder::options_block options;
        if (c.set)
            options.set_uint("ctrws", c.stored);
        const auto holder = HoldCityWith(options);
        EXPECT_FLOAT_EQ(Core::GetDataFileOptionFloat(), c.speed);
    }
}

TEST(DirectoryText, PhoneCallRules)
{
    datafile_builder::options_block options;
    options.set_pairs("dphcr", {{L"+7 (383)", L"8 383"}, {L"+7", L"8"}, {L"+7 (383) 123-45-67 99", L"never"}});
    const auto holder = HoldCityWith(options);
    struct Case
    {
        const char* shown;
        const char* dial;
    };
    const Case cases[] = {
        {"+7 (383) 123-45-67", "83831234567"},
        {"+7 (495) 1-2", "849512"},
        {"(12) 3", "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Core::PhoneNumberToDial(QString::fromLatin1(c.shown)), QString::fromLatin1(c.dial));
    }
}

TEST(DirectoryText, StreetFullNameTextPrefersTheDrilldownAddress)
{
    VortData::tbl_address_elem::address_entry entry;
    entry.name = L"Lenina";
    entry.building = L"5";
    entry.id = 1;
    EXPECT_EQ(Core::StreetFullNameText(entry), QStringLiteral("Lenina, 5"));
    entry.building.clear();
    EXPECT_EQ(Core::StreetFullNameText(entry), QStringLiteral("Lenina"));

    const auto city = TestSupport::OpenCityBytes(demo_city::generate(demo_city::make_plan(1, demo_city::city_size::small)).build());
    auto* fake = new TestSupport::FakeCity(QString(), 0, city);
    const auto holder = System::MakeComponentHolder(fake);
    const auto cache = fake->GetThreadQueryCache();
    auto* lookup = cache->GetIndexLookup<VortData::idx_address_elem_to_map_drilldown>();
    auto* drilldown = cache->GetMapDrilldownQuery();
    ASSERT_TRUE(lookup != nullptr && drilldown != nullptr);
    bool sawDrilldown = false, sawOwn = false;
    for (unsigned id = 1; id < 400 && !(sawDrilldown && sawOwn); ++id) {
        entry.id = id;
        const wchar_t* text = lookup->find(id) && lookup->value() != 0 ? drilldown->get_address(lookup->value()) : nullptr;
        const QString expected = text != nullptr && *text != 0 ? QString::fromWCharArray(text) : QStringLiteral("Lenina");
        EXPECT_EQ(Core::StreetFullNameText(entry), expected) << id;
        (expected == QStringLiteral("Lenina") ? sawOwn : sawDrilldown) = true;
    }
    EXPECT_TRUE(sawDrilldown);
    EXPECT_TRUE(sawOwn);
}
