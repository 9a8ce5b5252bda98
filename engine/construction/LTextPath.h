#pragma once

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {
class SVectorStream;
}
} // namespace tme

namespace QZPolyText {

// Character metrics in the units of the path a text is laid along.
class LDrawStyle
{
public:
    // Advance and height of `count` characters at `chars`, kerned after `previousChar` (0 before
    // the first); each output is written only when its pointer is not null.
    virtual void getCharMetrics(const wchar_t* chars, int count, unsigned previousChar, float* advance,
                                float* height) const = 0;

protected:
    ~LDrawStyle() = default;
};

// A text laid along a polyline one character at a time: the start point of each character on
// the line and its rotation in whole degrees (-180 up to but not including 180, minus the usual
// mathematical angle). Text beyond the line's end goes on straight along its last segment. Used
// by one thread at a time.
class LTextPath
{
public:
    struct Placement
    {
        float x, y;
        float advance; // the character's advance plus 1, the step taken
        float height;
        float angle;
    };

    LTextPath() = default;
    virtual ~LTextPath() = default;

    // Lays the zero-terminated `text` along the points `indices` of `stream` (its first two
    // components, times `scale`), consecutive duplicates dropped; `reversed` lays it from where
    // it would end back towards the line's start. False, changing nothing, for no indices. A
    // line of fewer than two distinct points lays nothing (true, no placements); indices beyond
    // the stream are skipped.
    bool layoutText(const wchar_t* text, const tme::tmrender::SVectorStream& stream,
                    const std::vector<std::uint32_t>& indices, float scale, bool reversed, const LDrawStyle& style);
    void rewind();
    // The next character's start, angle, index of its first character and character count;
    // false after the last.
    bool nextGlyph(float& x, float& y, float& angle, std::int32_t& firstChar, std::int32_t& charCount);

    const std::vector<Placement>& getPlacements() const { return placements; }

private:
    struct Point
    {
        double x, y;
    };

    void layoutAlongPath(const wchar_t* text, const std::vector<Point>& path, const LDrawStyle& style);
    // The path from where the text would end back to its start, into `reversed_`.
    void reversePath(const wchar_t* text, const std::vector<Point>& path, const LDrawStyle& style);

    std::vector<Placement> placements;
    std::size_t cursor = 0;
    std::vector<std::int32_t> charCounts;
    std::size_t countCursor = 0;
    std::int32_t charIndex = 0;
    // Working paths, kept so that laying out again allocates nothing.
    std::vector<Point> path_;
    std::vector<Point> reversed_;
    std::vector<Point> working_;
};

} // namespace QZPolyText
