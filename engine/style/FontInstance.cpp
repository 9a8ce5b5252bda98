#include "engine/style/FontInstance.h"

#include "engine/style/MapSymbolReadFile.h"

#include <boost/make_shared.hpp>

namespace tme {

namespace {

bool is_glf(const std::string& name)
{
    return extensionMatch(tml::path(name.c_str(), std::int32_t(name.size())), "glf", "", "") != 0;
}

struct ReadFileRelease
{
    MapSymbolReadFile* file;
    ~ReadFileRelease() { file->releaseReference(); }
};

// The name without its last extension; empty when the only "." is the first character.
std::string base_name(const std::string& file)
{
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos)
        return file;
    return file.substr(0, dot);
}

} // namespace

FontInstance::FontInstance(tmrender::ISurfaceManager& manager, const boost::shared_ptr<Map::IO::IFile>& font,
                           const boost::shared_ptr<Map::IO::IFile>& texture)
    : file_(font)
{
    if (texture) {
        auto* read = new MapSymbolReadFile(texture);
        ReadFileRelease release{read};
        texture_ = boost::make_shared<SurfaceProxy>(
            TInterface<tmrender::ISurface>(manager.loadSurfaceFromFile(read, tmrender::SF_A8)), 0.0f, 0.0f);
    }
}

bool FontInstance::isTextureFont() const
{
    return !is_glf(file_->name());
}

boost::shared_ptr<tmrender::IFont> FontInstance::font()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (font_ || !texture_)
        return font_;
    auto* read = new MapSymbolReadFile(file_);
    ReadFileRelease release{read};
    read->seek(0);
    font_ = boost::make_shared<tmrender::CTextureFont>(read, texture_->surface().get());
    return font_;
}

boost::shared_ptr<FontInstance> FontCreator::create(const MapSymbol::IO::ElementPtr& element) const
{
    const std::string file = element->attribute("file");
    boost::shared_ptr<Map::IO::IFile> texture;
    if (!is_glf(file)) {
        const std::string base = base_name(file);
        for (const char* suffix : {".tga", ".png"}) {
            try {
                texture = folder_->open_file(base + suffix);
                break;
            } catch (const Map::IO::FileNotFoundException&) {
            }
        }
        if (!texture)
            throw Map::IO::FileNotFoundException(base);
    }
    return boost::make_shared<FontInstance>(*manager_, folder_->open_file(file), texture);
}

} // namespace tme
