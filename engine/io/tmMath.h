#pragma once

#include <cstdint>

// The engine's small math library: vectors, rectangles, planes, the column-major 4 x 4 matrix and
// the named constants of its two number representations (32-bit float and 16.16 fixed point).
// Every constant is a compile-time value, so it is set before any engine code runs.
namespace tmmath {

template <typename T>
struct vector2
{
    T x, y;
    bool operator==(const vector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const vector2& o) const { return !(*this == o); }
};

template <typename T>
struct vector3
{
    T x, y, z;
    bool operator==(const vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const vector3& o) const { return !(*this == o); }
};

// An axis-aligned rectangle: minimum x, minimum y, maximum x, maximum y, in that order.
template <typename T>
struct rect2
{
    T minX, minY, maxX, maxY;
    bool operator==(const rect2& o) const
    {
        return minX == o.minX && minY == o.minY && maxX == o.maxX && maxY == o.maxY;
    }
    bool operator!=(const rect2& o) const { return !(*this == o); }
    // Empty when the minimum exceeds the maximum on either axis.
    bool isEmpty() const { return minX > maxX || minY > maxY; }
};

using vector2r = vector2<float>;
using vector3r = vector3<float>;
using vector2i = vector2<std::int32_t>;
using rect2r = rect2<float>;
using rect2i = rect2<std::int32_t>;

// The plane a·x + b·y + c·z + d = 0, stored as its normal (a, b, c) and d.
struct plane3r
{
    vector3r normal;
    float d;
};

// 16 floats in column-major order: element k is column k / 4, row k % 4, so the translation is
// in elements 12 to 14. A point (x, y, z) maps to x' = m0·x + m4·y + m8·z + m12 and so on.
struct matrix4r
{
    float m[16];

    float& operator[](int k) { return m[k]; }
    const float& operator[](int k) const { return m[k]; }
    const float* data() const { return m; }
    float* data() { return m; }

    bool operator==(const matrix4r& o) const
    {
        for (int k = 0; k < 16; ++k)
            if (m[k] != o.m[k])
                return false;
        return true;
    }
    bool operator!=(const matrix4r& o) const { return !(*this == o); }

    // The product this × o: column c, row r is the sum over k of this[k·4 + r] · o[c·4 + k].
    matrix4r operator*(const matrix4r& o) const
    {
        matrix4r p{};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k)
                    s += m[k * 4 + r] * o.m[c * 4 + k];
                p.m[c * 4 + r] = s;
            }
        return p;
    }

    // The point transformed with w = 1 and without the division by w'.
    vector3r transformPoint(const vector3r& v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
    }
};

namespace hardfloat {

// The 32-bit float constant set. Values given as hex floats are the exact bit patterns the
// engine has always used (some differ from the nearest float by one unit in the last place).
struct real32_t
{
    static constexpr float Zero = 0.0f;
    static constexpr float Min = 0x1p-126f;              // 0x00800000, smallest normal float
    static constexpr float Max = 0x1.fffffep+127f;       // 0x7F7FFFFF, largest finite float
    static constexpr float One = 1.0f;
    static constexpr float Mne = -1.0f;
    static constexpr float One_ex = 256.0f;
    static constexpr float Mne_ex = -256.0f;
    static constexpr float Two = 2.0f;
    static constexpr float Half = 0.5f;
    static constexpr float Fourth = 0.25f;
    static constexpr float Eighth = 0.125f;
    static constexpr float Sixteenth = 0.0625f;
    static constexpr float Pi = 0x1.921fb6p+1f;          // 0x40490FDB
    static constexpr float PiRcpl = 0x1.45f306p-2f;      // 0x3EA2F983
    static constexpr float PiMulTwo = 0x1.921fb6p+2f;    // 0x40C90FDB
    static constexpr float PiDivTwo = 0x1.921fb6p+0f;    // 0x3FC90FDB
    static constexpr float PiDivFourth = 0x1.921fb6p-1f; // 0x3F490FDB
    static constexpr float Cos45 = 0x1.6a09e6p-1f;       // 0x3F3504F3
    static constexpr float Deg60 = 60.0f;
    static constexpr float Deg90 = 90.0f;
    static constexpr float Deg180 = 180.0f;
    static constexpr float Deg360 = 360.0f;
    static constexpr float DegToRadMultiplyer = 0x1.1df46cp-6f; // 0x3C8EFA36
    static constexpr float RadToDegMultiplyer = 0x1.ca5dcp+5f;  // 0x42652EE0
    static constexpr float ClippingCorrection = 1.0f;
};

struct real64_t
{
    static constexpr double ClippingCorrection = 1.0;
};

} // namespace hardfloat

namespace fixedpoint {

// The 16.16 fixed-point constant set (signed 32-bit, 0x00010000 is one). Pi and the angle
// multipliers are the engine's own values, not the rounded products of 65536 and the real ones.
struct real32_t
{
    static constexpr std::int32_t Zero = 0;
    static constexpr std::int32_t Min = 1;
    static constexpr std::int32_t Max = 0x7FFFFFFF;
    static constexpr std::int32_t One = 0x00010000;
    static constexpr std::int32_t Mne = -0x00010000;  // 0xFFFF0000
    static constexpr std::int32_t One_ex = 0x01000000;
    static constexpr std::int32_t Mne_ex = -0x01000000; // 0xFF000000
    static constexpr std::int32_t Two = 0x00020000;
    static constexpr std::int32_t Half = 0x00008000;
    static constexpr std::int32_t Fourth = 0x00004000;
    static constexpr std::int32_t Eighth = 0x00002000;
    static constexpr std::int32_t Sixteenth = 0x00001000;
    static constexpr std::int32_t Pi = 205888;
    static constexpr std::int32_t PiRcpl = 20861;
    static constexpr std::int32_t PiMulTwo = 411776;
    static constexpr std::int32_t PiDivTwo = 102944;
    static constexpr std::int32_t PiDivFourth = 51472;
    static constexpr std::int32_t Cos45 = 46341;
    static constexpr std::int32_t Deg60 = 0x003C0000;
    static constexpr std::int32_t Deg90 = 0x005A0000;
    static constexpr std::int32_t Deg180 = 0x00B40000;
    static constexpr std::int32_t Deg360 = 0x01680000;
    static constexpr std::int32_t DegToRadMultiplyer = 1149;
    static constexpr std::int32_t RadToDegMultiplyer = 3754980;
    static constexpr std::int32_t ClippingCorrection = 0;
};

struct real64_t
{
    static constexpr std::int64_t ClippingCorrection = 0x0000004000000000LL;
};

} // namespace fixedpoint

// The identity: 1 on the diagonal, 0 elsewhere.
constexpr matrix4r IdentityMatrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
// The map plane z = 0 with the unit normal (0, 0, 1).
constexpr plane3r MapPlane{{0, 0, 1}, 0};
constexpr vector3r NullPoint{0, 0, 0};
constexpr vector3r XAxis{1, 0, 0};
constexpr vector3r YAxis{0, 1, 0};
constexpr vector3r ZAxis{0, 0, 1};

} // namespace tmmath
