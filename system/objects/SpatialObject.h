#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace System {

// A rectangle in map units: least x, least y, greatest x, greatest y. A corner whose two
// coordinates are both INT32_MAX is unset, and so is a rectangle with an unset corner.
struct SpatialRect
{
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;

    static constexpr std::int32_t unset = 2147483647;
    bool IsUnset() const { return (minX == unset && minY == unset) || (maxX == unset && maxY == unset); }
    bool operator==(const SpatialRect& o) const
    {
        return minX == o.minX && minY == o.minY && maxX == o.maxX && maxY == o.maxY;
    }
};

// A point of an object; `z` is 0 for a centre.
struct SpatialPoint
{
    std::int32_t x = 0, y = 0, z = 0;
    bool operator==(const SpatialPoint& o) const { return x == o.x && y == o.y && z == o.z; }
};

// Where an object is on the map. The centre truncates toward zero; the nearest point is the
// object's own centre; the distance is that to the nearest point, in whole map units.
class ISpatialObject
{
public:
    // The distance of an object that cannot tell it (no geometry); never a real distance.
    static constexpr std::int32_t distance_unknow = -2147483647;

    virtual ~ISpatialObject() = default;
    virtual SpatialRect GetRect() const = 0;
    virtual SpatialPoint GetCenter() const;
    virtual SpatialPoint GetNearestPoint(const SpatialPoint& point) const;
    virtual std::int32_t GetDistance(const SpatialPoint& point) const;
};

class ISpatialObjectEdit : public ISpatialObject
{
public:
    virtual void SetRect(const SpatialRect& rect) = 0;
    // Grows the rectangle to cover the other's; an unset rectangle takes the other's whole.
    virtual void Extend(const boost::shared_ptr<ISpatialObject>& other);
};

// The plain spatial object: one rectangle. Default-made it is 0, 0, 0, 0 (set).
class SpatialObject : public ISpatialObjectEdit
{
public:
    SpatialObject() = default;
    explicit SpatialObject(const SpatialRect& rect) : rect_(rect) {}
    SpatialObject(std::int32_t x, std::int32_t y) : rect_{x, y, x, y} {}

    SpatialRect GetRect() const override { return rect_; }
    void SetRect(const SpatialRect& rect) override { rect_ = rect; }

private:
    SpatialRect rect_;
};

} // namespace System
