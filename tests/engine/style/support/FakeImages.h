#pragma once

#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CSurfaceCache.h"
#include "engine/scene/CSurfaceManager.h"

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
    bool canLoad(const tme::tml::path&) override { return true; }
    tme::tmrender::ISurface* load(tme::tml::IReadFile* file, unsigned format) override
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
        auto* surface = new tme::tmrender::CSysMemSurface(format, {int(width), int(height)}, 0u);
        surface->fill(int(fill));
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
        manager->addLoader(loader.get());
        manager->setCache(new tme::tmrender::CSurfaceCache);
    }
    tme::TInterface<tme::tmrender::CSurfaceManager> manager;
    tme::TInterface<FakeImageLoader> loader;
};

} // namespace StyleTest
