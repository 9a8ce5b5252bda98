#pragma once

#include <QString>

#include <boost/shared_ptr.hpp>

class QImage;
class QPainter;

namespace System {

// Renders a theme picture at a requested size. `info` is the caller's description of the
// picture, passed through untouched. GUI thread only.
class IImageCustomTransformationAlgorithm
{
public:
    // Flag bit of `Draw` and `Transform`: a picture whose theme names no algorithm is tiled.
    static const int tileByDefault = 8;

    virtual ~IImageCustomTransformationAlgorithm() = default;
    // Paints `image` into the rectangle (0, 0, width, height) of the painter's device; a null
    // painter paints nothing.
    virtual void Draw(QPainter* painter, const QImage& image, const QString& path, int width, int height,
                      int flags, void* info) = 0;
    // Replaces `image` by the picture rendered at width x height.
    virtual void Transform(QImage& image, const QString& path, int width, int height, const int& flags,
                           void* info) = 0;
};

// The entry point: finds the algorithm the theme names for a picture and lets it draw.
class IImagePrimaryTransformationAlgorithm : public IImageCustomTransformationAlgorithm
{
public:
    // The algorithm the theme names for the picture at `path`, or an empty pointer.
    virtual boost::shared_ptr<IImageCustomTransformationAlgorithm> GetAlgorithm(const QString& path) = 0;
};

} // namespace System
