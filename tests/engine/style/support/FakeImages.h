#pragma once

#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/ISurfaceManager.h"

#include <sstream>
#include <string>
#include <vector>

namespace StyleTest {

// An image text "IMG <width> <height> <byte>": a surface of that size whose every byte is
// <byte>. Any other text decodes to nothing.
inline std::string image_text(unsigned width, unsigned height, unsigned fill = 7)
{
    return "IMG " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(fill);
}

// Decodes image texts of any file name; counts its loads and remembers the names it saw.
class FakeImageLoader : public tme::tmrender::ISurfaceLoader
{
public:
    bool acceptsFileName(const tme::tml::path&) const override { return true; }
    tme::TInterface<tme::tmrender::ISurface> loadSurface(tme::tml::IReadFile* file, int format) override
    {
        ++loads;
        names.emplace_back(file->getFileName().c_str());
        std::string text(std::size_t(file->getSize()), '\0');
        text.resize(std::size_t(std::max(0, file->read(&text[0], file->getSize()))));
        std::istringstream stream(text);
        std::string magic;
        unsigned width = 0, height = 0, fill = 0;
        if (!(stream >> magic >> width >> height >> fill) || magic != "IMG")
            return nullptr;
        auto* surface = new tme::tmrender::CSysMemSurface(format, width, height);
        const std::size_t bytes = std::size_t(width) * height * tme::tmrender::bytesPerPixel(format);
        auto* pixels = static_cast<unsigned char*>(surface->mapPixels());
        for (std::size_t i = 0; i < bytes; ++i)
            pixels[i] = static_cast<unsigned char>(fill);
        return surface;
    }

    int loads = 0;
    std::vector<std::string> names;
};

// A surface manager with one fake loader.
struct FakeImages
{
    FakeImages()
    {
        manager = new tme::tmrender::CSurfaceManager;
        loader = new FakeImageLoader;
        manager->addLoader(loader);
    }
    tme::TInterface<tme::tmrender::CSurfaceManager> manager;
    tme::TInterface<FakeImageLoader> loader;
};

} // namespace StyleTest
