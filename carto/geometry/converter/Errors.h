#pragma once

#include "carto/geometry/Types.h"

#include <string>

// Faults of the polygon converter. The check errors do not derive from std::exception: callers
// catch them by their own classes (or by GeometryCheckError) and read `message`.
namespace MapGeometryConverter {

class GeometryCheckError
{
public:
    virtual ~GeometryCheckError() = default;
    virtual std::wstring message() const = 0;
};

class PolygonCheckError : public GeometryCheckError
{
};

// The place of a fault, for the errors that have one.
template <typename Point>
class IErrorPointProvider
{
public:
    explicit IErrorPointProvider(const Point& point = Point()) : error_point(point) {}
    virtual ~IErrorPointProvider() = default;
    Point error_point;
};

using ErrorPoint = IErrorPointProvider<Carto::Point2d<int>>;

#define QZ_CONVERTER_ERROR(Name, Base, Text)                                                                      \
    class Name : public Base                                                                                      \
    {                                                                                                             \
    public:                                                                                                       \
        std::wstring message() const override { return Text; }                                                    \
    };
#define QZ_CONVERTER_POINT_ERROR(Name, Text)                                                                      \
    class Name : public PolygonCheckError, public ErrorPoint                                                      \
    {                                                                                                             \
    public:                                                                                                       \
        explicit Name(const Carto::Point2d<int>& point) : ErrorPoint(point) {}                                    \
        std::wstring message() const override { return Text; }                                                    \
    };

QZ_CONVERTER_ERROR(PolygonCheckEmptyError, PolygonCheckError, L"Areas is empty")
QZ_CONVERTER_ERROR(PolygonCheckTooFewPointsError, PolygonCheckError, L"Area is degenerate, at least 3 points required")
QZ_CONVERTER_POINT_ERROR(PolygonCheckZeroEdgeError, L"Some area edges length is zero")
QZ_CONVERTER_ERROR(PolygonCheckDegenerateError, PolygonCheckError, L"Area is degenerate, square is zero")
QZ_CONVERTER_POINT_ERROR(PolygonCheckSelfIntersectionError, L"Area has self-intersection")
QZ_CONVERTER_POINT_ERROR(PolygonCheckIntersectionError, L"Areas have intersection")
QZ_CONVERTER_ERROR(PolygonCheckEqualAreasError, PolygonCheckError, L"Some areas are equal")
QZ_CONVERTER_ERROR(PolygonCheckOutsideError, PolygonCheckError, L"Interior area is outside of exterior area")

class PolygonCheckOrientationError : public PolygonCheckError
{
};

QZ_CONVERTER_ERROR(PolygonCheckExteriorOrientationError, PolygonCheckOrientationError,
                   L"Incorrect exterior area orientation, should be counter clockwise")
QZ_CONVERTER_ERROR(PolygonCheckInteriorOrientationError, PolygonCheckOrientationError,
                   L"Incorrect interior area orientation, should be clockwise")
QZ_CONVERTER_ERROR(PolygonCheckDoubleInsideError, PolygonCheckError,
                   L"Interior area is inside another interior area")

#undef QZ_CONVERTER_ERROR
#undef QZ_CONVERTER_POINT_ERROR

// The side of a stretch two areas share cannot be told; never leaves the converter.
class OverlapOrientationCheckError
{
public:
    virtual ~OverlapOrientationCheckError() = default;
};

} // namespace MapGeometryConverter
