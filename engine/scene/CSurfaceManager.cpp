#include "engine/scene/CSurfaceManager.h"

#include "engine/io/CFileSystem.h"

namespace tme {
namespace tmrender {

namespace {

// `fs` with one more reference, or a new disk file system (whose first reference is ours).
tml::IFileSystemMinimal* holdFileSystem(tml::IFileSystemMinimal* fs)
{
    if (fs == nullptr)
        return new tml::CFileSystem;
    fs->addReference();
    return fs;
}

} // namespace

CSurfaceManager::CSurfaceManager() : fileSystem_(holdFileSystem(nullptr)) {}

CSurfaceManager::CSurfaceManager(tml::IFileSystemMinimal* fs) : fileSystem_(holdFileSystem(fs)) {}

CSurfaceManager::CSurfaceManager(const CSurfaceManager& other)
    : ISurfaceManager(other), fileSystem_(holdFileSystem(other.fileSystem_)), loaders_(other.loaders_)
{
}

CSurfaceManager::CSurfaceManager(const CSurfaceManager& other, tml::IFileSystemMinimal* fs)
    : ISurfaceManager(other), fileSystem_(holdFileSystem(fs)), loaders_(other.loaders_)
{
}

CSurfaceManager::~CSurfaceManager()
{
    fileSystem_->releaseReference();
}

void CSurfaceManager::setFileSystem(tml::IFileSystemMinimal* fs)
{
    tml::IFileSystemMinimal* held = holdFileSystem(fs); // null: a new disk file system
    fileSystem_->releaseReference();
    fileSystem_ = held;
}

ISurfaceManager* CSurfaceManager::clone()
{
    return new CSurfaceManager(*this);
}

ISurfaceManager* CSurfaceManager::cloneWithFileSystem(tml::IFileSystemMinimal* fs)
{
    return new CSurfaceManager(*this, fs);
}

void CSurfaceManager::addLoader(ISurfaceLoader* loader)
{
    if (loader != nullptr)
        loaders_.emplace_back(loader);
}

void CSurfaceManager::setCache(ISurfaceCache* cache)
{
    cache_ = cache;
}

ISurfaceLoader* CSurfaceManager::findLoader(const tml::path& name) const
{
    for (const auto& loader : loaders_)
        if (loader->canLoad(name))
            return loader.get();
    return nullptr;
}

ISurface* CSurfaceManager::findCached(const tml::path& name, unsigned format) const
{
    return cache_ ? cache_->find(name, format) : nullptr;
}

ISurface* CSurfaceManager::remember(const tml::path& name, ISurface* surface)
{
    if (cache_ && surface != nullptr)
        cache_->insert(name, surface);
    return surface;
}

ISurface* CSurfaceManager::loadSurface(const tml::path& name, unsigned format)
{
    if (ISurface* cached = findCached(name, format))
        return cached;
    ISurfaceLoader* loader = findLoader(name);
    if (loader == nullptr)
        return nullptr;
    tml::IReadFile* file = fileSystem_->openReadFile(name);
    if (file == nullptr)
        return nullptr;
    ISurface* surface = nullptr;
    try {
        surface = loader->load(file, format);
    } catch (...) {
        file->releaseReference();
        throw;
    }
    file->releaseReference();
    return remember(name, surface);
}

ISurface* CSurfaceManager::loadSurfaceFromFile(tml::IReadFile* file, unsigned format)
{
    if (file == nullptr)
        return nullptr;
    const tml::path& name = file->getFileName();
    if (ISurface* cached = findCached(name, format))
        return cached;
    ISurfaceLoader* loader = findLoader(name);
    return loader == nullptr ? nullptr : remember(name, loader->load(file, format));
}

} // namespace tmrender
} // namespace tme
