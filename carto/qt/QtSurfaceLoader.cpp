#include "carto/qt/QtSurfaceLoader.h"

#include "engine/io/IReadFile.h"
#include "engine/scene/CSysMemSurface.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <memory>

namespace Carto {

namespace {

using tme::tmrender::CSysMemSurface;

QImage decode(tme::tml::IReadFile* file)
{
    const std::int32_t size = file->getSize();
    if (size <= 0)
        return QImage();
    QByteArray data(size, '\0');
    if (file->read(data.data(), size) != size)
        return QImage();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize dimensions = reader.size();
    // Refuse before decoding what no map image needs and memory may not hold.
    if (dimensions.isValid() &&
        (long long)dimensions.width() * dimensions.height() > QtSurfaceLoader::kMaxPixels)
        return QImage();
    QImage image = reader.read();
    if ((long long)image.width() * image.height() > QtSurfaceLoader::kMaxPixels)
        return QImage();
    return image;
}

tmmath::vector2i size_of(const QImage& image)
{
    return {image.width(), image.height()};
}

// The image in `qtFormat`, seen as an engine surface of `surfaceFormat` without copying, copied
// by the engine into a new one-byte surface of `target`.
CSysMemSurface* one_byte_copy(const QImage& source, QImage::Format qtFormat, unsigned surfaceFormat, unsigned target)
{
    const QImage image = source.format() == qtFormat ? source : source.convertToFormat(qtFormat);
    CSysMemSurface view(surfaceFormat, size_of(image), const_cast<uchar*>(image.constBits()), true, false);
    std::unique_ptr<CSysMemSurface> result(new CSysMemSurface(target, size_of(image), 0u));
    view.copyTo(result.get(), {0, 0}, {0, 0, image.width(), image.height()});
    return result.release();
}

} // namespace

bool QtSurfaceLoader::canLoad(const tme::tml::path&)
{
    return true;
}

tme::tmrender::ISurface* QtSurfaceLoader::load(tme::tml::IReadFile* file, unsigned format)
{
    if (format != tme::tmrender::SF_ARGB8888 && format != tme::tmrender::SF_A8 && format != tme::tmrender::SF_L8)
        return nullptr;
    const QImage image = decode(file);
    if (image.isNull() || image.format() == QImage::Format_Invalid)
        return nullptr;
    switch (format) {
    case tme::tmrender::SF_ARGB8888: {
        if (image.format() == QImage::Format_ARGB32) {
            auto* surface = new CSysMemSurface(format, size_of(image), image.constBits(), 0u);
            surface->premultiplyAlpha();
            return surface;
        }
        const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return new CSysMemSurface(format, size_of(premultiplied), premultiplied.constBits(), 0u);
    }
    case tme::tmrender::SF_A8:
        return one_byte_copy(image, QImage::Format_ARGB32, tme::tmrender::SF_ARGB8888, format);
    default:
        return one_byte_copy(image, QImage::Format_RGB32, tme::tmrender::SF_XRGB8888, format);
    }
}

} // namespace Carto
