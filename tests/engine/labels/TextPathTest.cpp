#include "engine/construction/LTextPath.h"
#include "engine/data/SharedStream.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using QZPolyText::LTextPath;
using tme::tmrender::SVectorStream;

// Every character advances `advance` and is `height` high; newlines too.
class FixedMetrics : public QZPolyText::LDrawStyle
{
public:
    FixedMetrics(float a, float h) : advance_(a), height_(h) {}
    void getCharMetrics(const wchar_t*, int, unsigned previous, float* advance, float* height) const override
    {
        previousChars.push_back(previous);
        if (advance)
            *advance = advance_;
        if (height)
            *height = height_;
    }
    mutable std::vector<unsigned> previousChars;

private:
    float advance_, height_;
};

struct TextPathLine
{
    explicit TextPathLine(const std::vector<float>& xy)
    {
        std::vector<float> copy(xy);
        stream.assign(copy.data(), std::uint32_t(copy.size() / 2), 5, true);
        for (std::uint32_t i = 0; i < stream.count; ++i)
            indices.push_back(i);
    }
    SVectorStream stream;
    std::vector<std::uint32_t> indices;
};

struct LaidGlyph
{
    float x, y, angle;
};

std::vector<LaidGlyph> glyphsOf(LTextPath& path)
{
    std::vector<LaidGlyph> out;
    float x, y, angle;
    std::int32_t first, count;
    path.rewind();
    while (path.nextGlyph(x, y, angle, first, count)) {
        EXPECT_EQ(first, std::int32_t(out.size()));
        EXPECT_EQ(count, 1);
        out.push_back({x, y, angle});
    }
    return out;
}

TEST(TextPathTest, CharactersStepByAdvancePlusOneWithTheDirectionAngle)
{
    struct Case
    {
        std::vector<float> line;
        float stepX, stepY, angle;
    } cases[] = {
        {{0, 0, 1000, 0}, 10, 0, 0},
        {{0, 0, 0, 1000}, 0, 10, -90},
        {{0, 0, -1000, 0}, -10, 0, -180},
        {{0, 0, 0, -1000}, 0, -10, 90},
    };
    for (const Case& c : cases) {
        TextPathLine line(c.line);
        LTextPath path;
        ASSERT_TRUE(path.layoutText(L"abcd", line.stream, line.indices, 1.0f, false, FixedMetrics(9, 12)));
        const std::vector<LaidGlyph> glyphs = glyphsOf(path);
        ASSERT_EQ(glyphs.size(), 4u);
        for (std::size_t j = 0; j < glyphs.size(); ++j) {
            EXPECT_FLOAT_EQ(glyphs[j].x, c.stepX * float(j));
            EXPECT_FLOAT_EQ(glyphs[j].y, c.stepY * float(j));
            EXPECT_EQ(glyphs[j].angle, c.angle);
        }
        EXPECT_EQ(path.getPlacements()[0].advance, 10.0f);
        EXPECT_EQ(path.getPlacements()[0].height, 12.0f);
    }
}

TEST(TextPathTest, TextFollowsCornersAndContinuesBeyondTheLastPoint)
{
    // Up 20 along x, then along y; the text is longer than the line.
    TextPathLine line({0, 0, 20, 0, 20, 20});
    LTextPath path;
    ASSERT_TRUE(path.layoutText(L"abcdefg", line.stream, line.indices, 1.0f, false, FixedMetrics(9, 12)));
    const std::vector<LaidGlyph> glyphs = glyphsOf(path);
    ASSERT_EQ(glyphs.size(), 7u);
    EXPECT_EQ(glyphs[0].angle, 0);
    EXPECT_FLOAT_EQ(glyphs[2].x, 20);
    EXPECT_FLOAT_EQ(glyphs[2].y, 0);
    EXPECT_EQ(glyphs[2].angle, -90);
    // Past (20, 20) the steps go on along the last segment's direction.
    for (std::size_t j = 5; j < 7; ++j) {
        EXPECT_FLOAT_EQ(glyphs[j].x, 20);
        EXPECT_FLOAT_EQ(glyphs[j].y - glyphs[j - 1].y, 10);
        EXPECT_EQ(glyphs[j].angle, -90);
    }
}

TEST(TextPathTest, ScaleAndDuplicatePointsAndPreviousCharacters)
{
    TextPathLine line({0, 0, 0, 0, 50, 0, 50, 0});
    LTextPath path;
    FixedMetrics metrics(9, 12);
    ASSERT_TRUE(path.layoutText(L"ab", line.stream, line.indices, 2.0f, false, metrics));
    const std::vector<LaidGlyph> glyphs = glyphsOf(path);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(glyphs[1].x, 10);
    EXPECT_EQ(metrics.previousChars, (std::vector<unsigned>{0, L'a'}));
}

TEST(TextPathTest, NewlineShiftsSidewaysOnlyOnATwoPointLine)
{
    {
        TextPathLine line({0, 0, 1000, 0});
        LTextPath path;
        ASSERT_TRUE(path.layoutText(L"ab\nc", line.stream, line.indices, 1.0f, false, FixedMetrics(9, 20)));
        const std::vector<LaidGlyph> glyphs = glyphsOf(path);
        ASSERT_EQ(glyphs.size(), 4u);
        // The newline itself starts the shifted line: 20 along (dy, -dx) / |d| = (0, -1).
        EXPECT_FLOAT_EQ(glyphs[2].x, 0);
        EXPECT_FLOAT_EQ(glyphs[2].y, -20);
        EXPECT_FLOAT_EQ(glyphs[3].x, 10);
        EXPECT_FLOAT_EQ(glyphs[3].y, -20);
    }
    {
        TextPathLine line({0, 0, 500, 0, 1000, 0});
        LTextPath path;
        ASSERT_TRUE(path.layoutText(L"ab\nc", line.stream, line.indices, 1.0f, false, FixedMetrics(9, 20)));
        const std::vector<LaidGlyph> glyphs = glyphsOf(path);
        ASSERT_EQ(glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(glyphs[2].y, 0);
        EXPECT_FLOAT_EQ(glyphs[3].x, 10);
    }
}

TEST(TextPathTest, ReversedTextCoversTheSameStretchBackwards)
{
    TextPathLine line({0, 0, 1000, 0});
    LTextPath path;
    ASSERT_TRUE(path.layoutText(L"abcde", line.stream, line.indices, 1.0f, true, FixedMetrics(9, 12)));
    const std::vector<LaidGlyph> glyphs = glyphsOf(path);
    ASSERT_EQ(glyphs.size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) {
        EXPECT_FLOAT_EQ(glyphs[j].x, 50 - 10 * float(j));
        EXPECT_EQ(glyphs[j].angle, -180);
    }
}

TEST(TextPathTest, EmptyInputs)
{
    TextPathLine line({0, 0, 1000, 0});
    LTextPath path;
    ASSERT_TRUE(path.layoutText(L"ab", line.stream, line.indices, 1.0f, false, FixedMetrics(9, 12)));
    // No indices: false, the previous placements stay.
    EXPECT_FALSE(path.layoutText(L"xyz", line.stream, {}, 1.0f, false, FixedMetrics(9, 12)));
    EXPECT_EQ(glyphsOf(path).size(), 2u);
    // An empty text lays nothing.
    EXPECT_TRUE(path.layoutText(L"", line.stream, line.indices, 1.0f, false, FixedMetrics(9, 12)));
    EXPECT_TRUE(glyphsOf(path).empty());
    // A line of one distinct point, or of indices beyond the stream, lays nothing and reads no
    // point before the first.
    TextPathLine point({5, 5, 5, 5});
    EXPECT_TRUE(path.layoutText(L"ab", point.stream, point.indices, 1.0f, true, FixedMetrics(9, 12)));
    EXPECT_TRUE(glyphsOf(path).empty());
    EXPECT_TRUE(path.layoutText(L"ab", line.stream, {0, 7}, 1.0f, false, FixedMetrics(9, 12)));
    EXPECT_TRUE(glyphsOf(path).empty());
}

} // namespace

namespace {

TEST(TextPathTest, PointsThatAreNotNumbersLayNothingHarmful)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> lines = {
        {nan, 0, 100, 0}, {0, 0, nan, nan, 100, 0}, {0, 0, inf, 0}, {0, 0, 100, 0, nan, 5}};
    for (const std::vector<float>& points : lines) {
        TextPathLine line(points);
        for (bool reversed : {false, true}) {
            LTextPath path;
            EXPECT_TRUE(path.layoutText(L"ab\ncd", line.stream, line.indices, 1.0f, reversed, FixedMetrics(9, 12)));
            EXPECT_LE(glyphsOf(path).size(), 5u);
        }
    }
}

} // namespace
