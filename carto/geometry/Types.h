#pragma once

#include <cstdint>

// Plain value types of map and screen geometry.
namespace Carto {

template <typename T>
struct Point2d
{
    T x{};
    T y{};
    bool operator==(const Point2d& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point2d& o) const { return !(*this == o); }
};

template <typename T>
struct Point3d
{
    T x{};
    T y{};
    T z{};
    bool operator==(const Point3d& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Point3d& o) const { return !(*this == o); }
};

// Width and height.
template <typename T>
struct Size
{
    T width{};
    T height{};
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

// x1, y1, x2, y2; for integers the empty rectangle is {1, 1, 0, 0}.
template <typename T>
struct Rect
{
    T x1{};
    T y1{};
    T x2{};
    T y2{};
    bool operator==(const Rect& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// Minimum x, y, z then maximum x, y, z; for integers the empty box is {1, 1, 1, 0, 0, 0}.
template <typename T>
struct Box
{
    T x1{};
    T y1{};
    T z1{};
    T x2{};
    T y2{};
    T z2{};
    bool operator==(const Box& o) const
    {
        return x1 == o.x1 && y1 == o.y1 && z1 == o.z1 && x2 == o.x2 && y2 == o.y2 && z2 == o.z2;
    }
    bool operator!=(const Box& o) const { return !(*this == o); }
    bool empty() const { return x2 < x1 || y2 < y1 || z2 < z1; }
};

} // namespace Carto
