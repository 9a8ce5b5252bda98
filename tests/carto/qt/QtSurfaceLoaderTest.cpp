#include "carto/qt/QtSurfaceLoader.h"

#include "engine/io/CMemoryFile.h"
#include "engine/scene/ISurface.h"

#include <boost/intrusive_ptr.hpp>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdint>

namespace {

namespace tr = tme::tmrender;

QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

boost::intrusive_ptr<tr::ISurface> load(const QByteArray& bytes, unsigned format, std::int32_t skip = 0)
{
    tme::tml::CMemoryFile file(bytes.constData(), std::int32_t(bytes.size()), "image");
    file.seek(skip);
    Carto::QtSurfaceLoader loader;
    return boost::intrusive_ptr<tr::ISurface>(loader.load(&file, format));
}

std::uint32_t word(tr::ISurface& surface, int index)
{
    return static_cast<const std::uint32_t*>(surface.lock())[index];
}

std::uint8_t byte(tr::ISurface& surface, int index)
{
    return static_cast<const std::uint8_t*>(surface.lock())[index];
}

TEST(CartoQtSurfaceLoader, AlphaPngAsColourAndAsAlpha)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 128));
    image.setPixel(1, 0, qRgba(0, 0, 255, 255));
    const QByteArray png = encoded(image, "PNG");

    const auto colour = load(png, tr::SF_ARGB8888);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->getFormat(), unsigned(tr::SF_ARGB8888));
    EXPECT_EQ(colour->getSize().x, 2);
    EXPECT_EQ(word(*colour, 0), 0x807F0000u); // red × alpha >> 8
    EXPECT_EQ(word(*colour, 1) >> 24, 0xFFu);

    const auto alpha = load(png, tr::SF_A8);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->getFormat(), unsigned(tr::SF_A8));
    EXPECT_EQ(byte(*alpha, 0), 128);
    EXPECT_EQ(byte(*alpha, 1), 255);
}

TEST(CartoQtSurfaceLoader, OpaqueImagesAsLuminanceAndColour)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(0, 0, 0));
    image.setPixel(2, 0, qRgb(0, 255, 0));
    const auto luminance = load(encoded(image, "PNG"), tr::SF_L8);
    ASSERT_TRUE(luminance);
    EXPECT_EQ(byte(*luminance, 0), 255);
    EXPECT_EQ(byte(*luminance, 1), 0);
    EXPECT_EQ(byte(*luminance, 2), 182);

    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(qRgb(255, 255, 255));
    const auto jpeg = load(encoded(white, "JPEG", 100), tr::SF_L8);
    ASSERT_TRUE(jpeg);
    EXPECT_GE(byte(*jpeg, 0), 254);
    const auto opaque = load(encoded(white, "JPEG", 100), tr::SF_ARGB8888);
    ASSERT_TRUE(opaque);
    EXPECT_EQ(word(*opaque, 0) >> 24, 0xFFu);
}

TEST(CartoQtSurfaceLoader, RefusedInput)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(qRgba(1, 2, 3, 4));
    const QByteArray png = encoded(image, "PNG");
    const struct
    {
        const char* what;
        QByteArray bytes;
        unsigned format;
        std::int32_t skip;
    } cases[] = {
        {"empty", QByteArray(), tr::SF_ARGB8888, 0},
        {"text", QByteArray("just some words\n"), tr::SF_ARGB8888, 0},
        {"truncated", png.left(png.size() / 2), tr::SF_ARGB8888, 0},
        {"short read", png, tr::SF_ARGB8888, 5},
        {"opaque colour requested", png, tr::SF_XRGB8888, 0},
        {"byte-order colour requested", png, tr::SF_RGBA8888, 0},
        {"huge header", QByteArray("P6\n60000 60000\n255\n") + QByteArray(64, 'x'), tr::SF_ARGB8888, 0},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(load(c.bytes, c.format, c.skip)) << c.what;
    Carto::QtSurfaceLoader loader;
    EXPECT_TRUE(loader.canLoad("anything.at.all"));
}

} // namespace
