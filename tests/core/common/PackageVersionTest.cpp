#include "core/packages/PackageInfo.h"
#include "core/common/PackageVersion.h"
#include "core/services/TextHelpers.h"

#include <gtest/gtest.h>

#include <vector>

using Core::PackageInfo;
using Core::PackageVersion;
using Core::VersionNumbers;

TEST(TextHelpers, JoinNonEmptyLeavesOutEmptyParts)
{
    const QString s = QStringLiteral("~");
    EXPECT_EQ(Core::JoinNonEmpty("x", "", s), "x");
    EXPECT_EQ(Core::JoinNonEmpty("", "y", s), "y");
    EXPECT_EQ(Core::JoinNonEmpty("", "", s), "");
    EXPECT_EQ(Core::JoinNonEmpty("a", "b", "-"), "a-b");
    EXPECT_EQ(Core::JoinNonEmpty("a", "", "c", ", "), "a, c");
    EXPECT_EQ(Core::JoinNonEmpty("", "", "c", ", "), "c");
    EXPECT_EQ(Core::ToUtf8StdString(QString::fromUtf8("\xD0\x81\xF0\x9F\x98\x80x")), "\xD0\x81\xF0\x9F\x98\x80x");
}

TEST(TextHelpers, JulianDateCountsFromTheEndOf1899)
{
    const struct
    {
        std::uint16_t y, m, d, h, min, s;
        double days;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},  {1900, 1, 1, 12, 0, 0, 2.5},    {1900, 3, 1, 0, 0, 0, 61.0},
        {1899, 12, 30, 0, 0, 1, 1 / 86400.0}, {2000, 1, 1, 0, 0, 0, 36526.0}, {2026, 12, 16, 6, 0, 0, 46372.25},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Core::JulianDate(c.y, c.m, c.d, c.h, c.min, c.s), c.days) << c.y << '-' << c.m << '-' << c.d;
}

TEST(PackageVersion, ReadsAndPrintsTheTextForm)
{
    const struct
    {
        const char* text;
        bool valid;
        const char* name;
        const char* qualifier;
        std::vector<std::int32_t> numbers;
        const char* suffix;
        const char* key;
        const char* printed;
    } cases[] = {
        {"tuvoMobile~meego-3.19.4", true, "tuvoMobile", "meego", {3, 19, 4}, "", "tuvoMobile~meego", "tuvoMobile~meego-3.19.4"},
        {"Moscow-14.6~fix", true, "Moscow", "", {14, 6}, "fix", "Moscow", "Moscow-14.6~fix"},
        {"a~b~c-1", true, "a", "b~c", {1}, "", "a~b~c", "a~b~c-1"},
        {"City-1.x.3", true, "City", "", {1, 0, 3}, "", "City", "City-1.x.3"},
        {"Town-019.2", true, "Town", "", {19, 2}, "", "Town", "Town-019.2"},
        {"Town-1..2", true, "Town", "", {1, 0, 2}, "", "Town", "Town-1..2"},
        {"Moscow", false, "", "", {0}, "", "", "-"},
        {"a-b-1", false, "", "", {0}, "", "", "-"},
        {"abc-", false, "", "", {0}, "", "", "-"},
        {"-1", false, "", "", {0}, "", "", "-"},
        {"", false, "", "", {0}, "", "", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PackageVersion v = PackageVersion::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(v.valid, c.valid);
        EXPECT_EQ(v.name, c.name);
        EXPECT_EQ(v.qualifier, c.qualifier);
        EXPECT_EQ(v.numbers.numbers, c.numbers);
        EXPECT_EQ(v.suffix, c.suffix);
        EXPECT_EQ(PackageInfo::Key(v), c.key);
        EXPECT_EQ(PackageInfo::ToString(v), c.printed);
    }
    PackageVersion reused = PackageVersion::Parse("Town-2");
    EXPECT_FALSE(reused.Assign("bad"));
    EXPECT_TRUE(reused.name.isEmpty());
}

TEST(PackageVersion, OrdersNumbersAndPackages)
{
    const auto n = [](const char* text) { return VersionNumbers(text); };
    EXPECT_TRUE(Core::VersionLess(n("1.2"), n("1.2.0")));
    EXPECT_FALSE(Core::VersionEqual(n("1.2"), n("1.2.0")));
    EXPECT_TRUE(Core::VersionLess(n("1.9"), n("1.10")));
    EXPECT_TRUE(Core::VersionGreaterOrEqual(n("1.10"), n("1.9")));
    EXPECT_TRUE(Core::VersionLessOrEqual(n("3.019"), n("3.19")));
    EXPECT_FALSE(Core::VersionIsValid(n("1.-2")));

    const auto p = [](const char* text) { return PackageVersion::Parse(text); };
    EXPECT_TRUE(PackageVersion::Less(p("Kazan-2.0"), p("Moscow-1.0")));
    EXPECT_TRUE(PackageVersion::Less(p("Moscow-1.9"), p("Moscow-1.10")));
    EXPECT_TRUE(PackageVersion::Less(p("Moscow~a-9"), p("Moscow~b-1")));
    EXPECT_TRUE(PackageVersion::Equal(p("Moscow-1.0~x"), p("Moscow-1.0~y")));
    EXPECT_TRUE(PackageVersion::SamePackage(p("Moscow-1.0"), p("Moscow-2.0")));
    EXPECT_FALSE(PackageVersion::SamePackage(p("Moscow~a-1.0"), p("Moscow-1.0")));
}

TEST(PackageVersion, ComparesVersionsPartByPart)
{
    using V = QVector<int>;
    const struct { V a; V b; bool equal; bool less; } cases[] = {
        {{1, 2}, {1, 2, 0}, false, true},   // a proper prefix sorts first, also before added zeros
        {{1, 9, 9}, {1, 10}, false, true},
        {{1, 99}, {2}, false, true},
        {{-1}, {0}, false, true},
        {{}, {}, true, false},
        {{}, {0}, false, true},
        {{3, 19, 4}, {3, 19, 4}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.a.begin(), c.a.end())) + " vs " +
                     ::testing::PrintToString(std::vector<int>(c.b.begin(), c.b.end())));
        EXPECT_EQ(Core::VersionEqual(c.a, c.b), c.equal);
        EXPECT_EQ(Core::VersionNotEqual(c.a, c.b), !c.equal);
        EXPECT_EQ(Core::VersionLess(c.a, c.b), c.less);
        EXPECT_EQ(Core::VersionGreater(c.b, c.a), c.less);
        EXPECT_FALSE(Core::VersionLess(c.b, c.a) && c.less);
        EXPECT_EQ(Core::VersionLessOrEqual(c.a, c.b), c.equal || c.less);
        EXPECT_EQ(Core::VersionGreaterOrEqual(c.b, c.a), c.equal || c.less);
    }
    EXPECT_FALSE(Core::VersionIsValid(V{}));
    EXPECT_FALSE(Core::VersionIsValid(V{1, -1}));
    EXPECT_TRUE(Core::VersionIsValid(V{0}));
    EXPECT_TRUE(Core::VersionGreater(VersionNumbers("1.10"), VersionNumbers("1.9.9")));
    EXPECT_TRUE(Core::VersionNotEqual(VersionNumbers("1.2"), VersionNumbers("1.2.0")));
}
