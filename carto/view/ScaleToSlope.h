#pragma once

#include <boost/function.hpp>

namespace Carto {

// A camera tilt (radians from the vertical) as a function of the scale.
using ScaleToSlope = boost::function<float(float)>;

// Level above the upper scale, the lower slope below the lower scale, linear in between. With
// equal scales the lower slope holds at that scale.
class ScaleToSlopeLinear
{
public:
    ScaleToSlopeLinear(float upperScale, float lowerScale, float upperSlope, float lowerSlope)
        : upperScale_(upperScale), lowerScale_(lowerScale), upperSlope_(upperSlope), lowerSlope_(lowerSlope)
    {
    }
    float operator()(float scale) const
    {
        if (upperScale_ < scale)
            return upperSlope_;
        if (lowerScale_ <= scale) {
            const float span = upperScale_ - lowerScale_;
            if (span == 0.0f)
                return lowerSlope_;
            const float t = (scale - lowerScale_) / span;
            return lowerSlope_ + t * (upperSlope_ - lowerSlope_);
        }
        return lowerSlope_;
    }

private:
    float upperScale_;
    float lowerScale_;
    float upperSlope_;
    float lowerSlope_;
};

// The same slope at every scale.
class ScaleToSlopeConstant
{
public:
    explicit ScaleToSlopeConstant(float slope) : slope_(slope) {}
    float operator()(float) const { return slope_; }

private:
    float slope_;
};

} // namespace Carto
