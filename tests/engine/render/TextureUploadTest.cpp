#include "engine/render/CBufferCache.h"
#include "engine/render/COpenGLTexture.h"
#include "engine/render/CStateCache.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/scene/CSysMemSurface.h"
#include "tests/engine/support/RecordingGL.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <cstring>

using namespace rendertest;
using namespace tme::tmrender;
using namespace tme::tmrender::glesv2;

namespace {

class TextureUploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cache.buildPrograms(&arrays));
        gl.take();
    }

    // A surface whose bytes count up from 1.
    boost::intrusive_ptr<CSysMemSurface> surface(int format, std::uint32_t width, std::uint32_t height)
    {
        boost::intrusive_ptr<CSysMemSurface> s(
            new CSysMemSurface(unsigned(format), {std::int32_t(width), std::int32_t(height)}, 0u));
        const std::size_t bytes = s->getSizeInBytes();
        auto* pixels = static_cast<std::uint8_t*>(s->lock());
        for (std::size_t i = 0; i < bytes; ++i)
            pixels[i] = std::uint8_t(1 + i);
        return s;
    }

    // The floats last uploaded to the quad array of `slot`.
    std::vector<float> quadData(int slot)
    {
        const auto& store = gl.stores[cache.quadArrays()[slot]->bufferName()];
        std::vector<float> out(store.size() / 4);
        std::memcpy(out.data(), store.data(), out.size() * 4);
        return out;
    }

    RecordingGL gl;
    CBufferCache arrays{GL_ARRAY_BUFFER};
    CStateCache cache;
};

// A surface that claims a size no upload copy may have.
class HugeSurface : public ISurface
{
public:
    unsigned getFormat() const override { return SF_RGBA8888; }
    int getKind() const override { return 0; }
    unsigned getSizeInBytes() const override { return 0; }
    unsigned getPixelCount() const override { return 0; }
    unsigned getBytesPerPixel() const override { return 4; }
    unsigned getPitch() const override { return 0; }
    unsigned getBitsPerPixel() const override { return 32; }
    const tmmath::vector2i& getSize() const override { return size_; }
    void* lock() override { return nullptr; }
    void unlock() override {}
    void fill(int) override {}
    void copyTo(ISurface*, const tmmath::vector2i&, const tmmath::rect2i&) override {}
    void blendTo(ISurface*, const tmmath::vector2i&, const tmmath::rect2i&, const tmmath::CPremultipliedColor*) override {}
    void stretchBlendTo(ISurface*, const tmmath::rect2i&, const tmmath::rect2i&,
                        const tmmath::CPremultipliedColor*) override
    {
    }

private:
    tmmath::vector2i size_{(1 << 30) + 1, 4};
};

TEST_F(TextureUploadTest, PaddedToPowersOfTwoWithZeroedRest)
{
    const auto image = surface(8, 100, 60);
    boost::intrusive_ptr<COpenGLTexture> texture(new COpenGLTexture(&cache, image.get(), 0, 0));
    EXPECT_EQ(texture->textureSize()[0], 128);
    EXPECT_EQ(texture->textureSize()[1], 64);
    EXPECT_EQ(texture->extent()[0], 0.78125f);
    EXPECT_EQ(texture->extent()[1], 0.9375f);
    EXPECT_FLOAT_EQ(texture->inverseSize()[0], 0.01f);
    EXPECT_EQ(texture->levelCount(), 1);
    const std::string name = std::to_string(texture->name());
    EXPECT_EQ(gl.take(), "genTextures " + name + "; bindTexture 3553 " + name + "; texParameteri 3553 10242 33071; "
                         "texParameteri 3553 10243 33071; texParameteri 3553 10241 9729; texParameteri 3553 10240 9729; "
                         "pixelStorei 3317 1; texImage2D 3553 0 6406 128 64 0 6406 5121; pixelStorei 3317 4; "
                         "bindTexture 3553 0");
    ASSERT_EQ(gl.lastImage.size(), 128u * 64u);
    EXPECT_EQ(gl.lastImage[0], 1);
    EXPECT_EQ(gl.lastImage[99], 100);
    EXPECT_EQ(gl.lastImage[100], 0) << "padding is zero";
    EXPECT_EQ(gl.lastImage[128], 101) << "the second row";
    EXPECT_EQ(gl.lastImage[128 * 60], 0);

    const auto square = surface(3, 64, 64), tiny = surface(9, 1, 1), empty = surface(9, 0, 0);
    COpenGLTexture same(&cache, square.get(), 0, 1), one(&cache, tiny.get(), 0, 0), none(&cache, empty.get(), 0, 0);
    EXPECT_EQ(same.extent()[0], 1.0f);
    EXPECT_EQ(same.flags(), 1);
    EXPECT_EQ(one.textureSize()[0], 1);
    EXPECT_EQ(none.textureSize()[1], 1);
    EXPECT_EQ(none.inverseSize()[0], 3.4028235e38f);
    EXPECT_EQ(none.extent()[0], 0.0f);
    const std::string calls = gl.take();
    EXPECT_NE(calls.find("texParameteri 3553 10241 9728"), std::string::npos) << "flags bit 0: nearest";
}

TEST_F(TextureUploadTest, WordsBecomeRgbaBytesAndBindingIsRestored)
{
    const auto words = surface(1, 2, 1), opaque = surface(0, 1, 1);
    std::uint32_t word = 0x80112233;
    std::memcpy(words->lock(), &word, 4);
    COpenGLTexture rgba(&cache, words.get(), 0, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(gl.lastImage.begin(), gl.lastImage.begin() + 4),
              (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x80}));
    cache.bindTexture(&rgba, 0);
    gl.take();
    std::memcpy(opaque->lock(), &word, 4);
    const float hotspot[2] = {0.5f, 1.0f};
    boost::intrusive_ptr<COpenGLRaster> raster(new COpenGLRaster(&cache, opaque.get(), hotspot));
    EXPECT_EQ(gl.lastImage[3], 0xFF) << "format 0 ignores alpha";
    EXPECT_EQ(raster->flags(), 0);
    EXPECT_EQ(raster->hotspot()[1], 1.0f);
    const std::string calls = gl.take();
    EXPECT_NE(calls.find("texParameteri 3553 10240 9728"), std::string::npos) << "rasters filter nearest";
    EXPECT_EQ(calls.substr(calls.rfind(';') + 2), "bindTexture 3553 " + std::to_string(rgba.name()))
        << "the unit-0 texture is bound again";
}

TEST_F(TextureUploadTest, MipmapLevelsAndRefusedSurfaces)
{
    const auto level0 = surface(1, 4, 4), level1 = surface(2, 2, 2), bad = surface(5, 1, 1);
    ISurface* levels[3] = {level0.get(), level1.get(), bad.get()};
    COpenGLTexture mipmapped(&cache, levels, 3, 0);
    const std::string calls = gl.take();
    EXPECT_NE(calls.find("texImage2D 3553 0 6408 4 4"), std::string::npos) << "level 0 of words as GL_RGBA";
    EXPECT_NE(calls.find("texImage2D 3553 1 6408 2 2"), std::string::npos);
    EXPECT_EQ(calls.find("texImage2D 3553 2"), std::string::npos) << "the level without upload format stops";
    EXPECT_EQ(mipmapped.levelCount(), 3);
    EXPECT_EQ(mipmapped.extent()[0], 1.0f) << "extents are computed all the same";
    EXPECT_EQ(calls.substr(calls.rfind(';') + 2), "bindTexture 3553 0");

    HugeSurface huge;
    COpenGLTexture refused(&cache, &huge, 0, 0);
    EXPECT_EQ(refused.name(), 0u);
    EXPECT_EQ(gl.take(), "") << "no GL texture for a side above 2^30";
    COpenGLTexture unsupported(&cache, bad.get(), 0, 0);
    EXPECT_EQ(unsupported.name(), 0u);
}

TEST_F(TextureUploadTest, QuadsPutTheImageUprightAndBatch)
{
    const auto image = surface(2, 100, 50);
    COpenGLTexture texture(&cache, image.get(), 0, 0);
    cache.useProgram(1);
    gl.take();
    const float pos[4] = {10, 20, 110, 70};
    texture.draw(pos);
    EXPECT_EQ(quadData(0), (std::vector<float>{10, 20, 110, 20, 10, 70, 110, 70}));
    EXPECT_EQ(quadData(1), (std::vector<float>{0, 0.78125f, 0.78125f, 0.78125f, 0, 0, 0.78125f, 0}));
    EXPECT_NE(gl.take().find("drawArrays 5 0 4"), std::string::npos);
    const int src[4] = {50, 0, 100, 25}, dst[4] = {0, 0, 5, 5};
    texture.drawPixelRect(src, dst);
    EXPECT_EQ(quadData(1), (std::vector<float>{0.390625f, 0.390625f, 0.78125f, 0.390625f, 0.390625f, 0, 0.78125f, 0}));
    const float rects[3][4] = {{0, 0, 1, 1}, {2, 2, 3, 3}, {4, 4, 5, 5}};
    gl.take();
    texture.drawQuads(rects, 3);
    EXPECT_EQ(quadData(0).size(), 36u);
    EXPECT_EQ(quadData(1).size(), 36u);
    const std::string calls = gl.take();
    EXPECT_NE(calls.find("drawArrays 4 0 18"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("useProgram"), std::string::npos) << "the texture program is current already";
}

} // namespace
