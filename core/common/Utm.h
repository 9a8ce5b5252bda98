#pragma once

#include <string>

namespace VortCommon {

// The Universal Transverse Mercator mathematics of one zone on one spheroid, read from a
// spatial-reference text (its "SPHEROID" and "PROJCS" items; every other item is ignored and the
// UTM constants always apply). Immutable after construction; shared by pointer between threads.
class CUtm
{
public:
    // Throws unicore::exception "Invalid format!" for a text without a "SPHEROID" or a "PROJCS"
    // item, or whose projection name does not end in a zone from 1 to 60.
    explicit CUtm(const std::string& spatialReference);

    // Longitude and latitude in radians to easting and northing in metres; either output may
    // be null.
    void ToUtm(double longitude, double latitude, double* easting, double* northing) const;
    // The inverse; either output may be null.
    void ToGeo(double easting, double northing, double* longitude, double* latitude) const;

    void SetSpheroid(const std::string& semiMajorAxis, const std::string& inverseFlattening);
    void SetZone(int zone);
    void SetHemisphere(int hemisphere);

    int Zone() const { return zone_; }
    int Hemisphere() const { return hemisphere_; }
    double SemiMajorAxis() const { return a_; }
    double Flattening() const { return f_; }
    double CentralMeridian() const { return lambda0_; }
    double FalseNorthing() const { return falseNorthing_; }

private:
    double a_ = 0;
    double b_ = 0;
    double f_ = 0;
    double e2_ = 0;
    double ep2_ = 0;
    int zone_ = 0;
    double lambda0_ = 0;
    double falseNorthing_ = 0;
    int hemisphere_ = 0;
};

} // namespace VortCommon
