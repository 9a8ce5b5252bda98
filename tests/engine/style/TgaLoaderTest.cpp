#include "engine/io/CMemoryFile.h"
#include "engine/style/CSurfaceLoaderTGA.h"
#include "tests/engine/style/support/TgaWriter.h"

#include <gtest/gtest.h>

namespace {

using StyleTest::TgaWriter;

// The surface's bytes, or "null".
std::string decode(const std::string& bytes, int format = 8)
{
    tme::tml::CMemoryFile file(bytes.data(), std::int32_t(bytes.size()), "font.tga");
    SurfaceLoader::CSurfaceLoaderTGA loader;
    const tme::TInterface<tme::tmrender::ISurface> surface(loader.load(&file, unsigned(format)));
    if (!surface)
        return "null";
    const auto& size = surface->getSize();
    const auto* pixels = static_cast<const char*>(surface->lock());
    return pixels == nullptr ? "" : std::string(pixels, std::size_t(size.x) * std::size_t(size.y));
}

TEST(TgaLoaderTest, DecodesRunAndRawPacketsAcrossRows)
{
    EXPECT_EQ(decode(TgaWriter().run(1, 0x7F).str()), "\x7F");
    TgaWriter square;
    square.width = square.height = 2;
    EXPECT_EQ(decode(square.run(2, 0x10).raw({0x20, 0x30}).str()), "\x10\x10\x20\x30");
    TgaWriter rows;
    rows.width = 2;
    rows.height = 3;
    EXPECT_EQ(decode(rows.run(3, 'a').raw({'b', 'c', 'd'}).str()), "aaabcd");
    TgaWriter withId;
    withId.idLength = 5;
    EXPECT_EQ(decode(withId.run(1, 'z').str()), "z");
    TgaWriter empty;
    empty.width = 0;
    EXPECT_EQ(decode(empty.run(1, 1).str()), "");
    for (int format : {5, 9})
        EXPECT_EQ(decode(TgaWriter().run(1, 'q').str(), format), "q");
}

TEST(TgaLoaderTest, RefusesOtherKindsAndDamagedFiles)
{
    const auto with = [](void (*damage)(TgaWriter&)) {
        TgaWriter tga;
        tga.width = 4;
        tga.run(4, 1);
        damage(tga);
        return tga.str();
    };
    const std::string cases[] = {
        with([](TgaWriter& t) { t.imageType = 10; }), with([](TgaWriter& t) { t.imageType = 3; }),
        with([](TgaWriter& t) { t.depth = 16; }), with([](TgaWriter& t) { t.colourMapType = 1; }),
        // Packets that end before the image does: a run without its value, a raw packet cut short,
        // no packets at all.
        with([](TgaWriter& t) { t.packets = {0x83}; }), with([](TgaWriter& t) {
            t.packets = {0x03, 1, 2};
        }),
        with([](TgaWriter& t) { t.width = 8; }),
        // An image far larger than its packets could ever cover is refused before allocation.
        with([](TgaWriter& t) { t.width = t.height = 65535; }), std::string(18, '\0')};
    for (const auto& bytes : cases)
        EXPECT_EQ(decode(bytes), "null");
    EXPECT_EQ(decode(TgaWriter().run(1, 1).str(), 1), "null");
}

TEST(TgaLoaderTest, LastPacketIsClippedToTheImage)
{
    TgaWriter over;
    over.width = 3;
    EXPECT_EQ(decode(over.run(2, 'a').run(100, 'b').str()), "aab");
    TgaWriter rawOver;
    rawOver.width = 2;
    EXPECT_EQ(decode(rawOver.raw({'x', 'y', 'z', 'w'}).str()), "xy");
}

TEST(TgaLoaderTest, AcceptsTgaNamesOnly)
{
    SurfaceLoader::CSurfaceLoaderTGA loader;
    for (const char* name : {"a.tga", "A.TGA", "x."})
        EXPECT_TRUE(loader.canLoad(name)) << name;
    for (const char* name : {"a.tga.png", "GlobalStyle_3", "tga"})
        EXPECT_FALSE(loader.canLoad(name)) << name;
}

} // namespace
