#pragma once

#include "engine/scene/ISurfaceManager.h"

#include <list>

namespace tme {
namespace tmrender {

// The surface manager: a file system (one reference of its own count held; a new disk file
// system when none is given), loaders in registration order and an optional cache.
class CSurfaceManager : public ISurfaceManager
{
public:
    CSurfaceManager();
    explicit CSurfaceManager(tml::IFileSystemMinimal* fs);
    // Same file system and loaders, no cache.
    CSurfaceManager(const CSurfaceManager& other);
    // The loaders of `other` over `fs` (a new disk file system when null), no cache.
    CSurfaceManager(const CSurfaceManager& other, tml::IFileSystemMinimal* fs);
    CSurfaceManager& operator=(const CSurfaceManager&) = delete;
    ~CSurfaceManager() override;

    tml::IFileSystemMinimal* getFileSystem() override { return fileSystem_; }
    void setFileSystem(tml::IFileSystemMinimal* fs) override;
    ISurfaceManager* clone() override;
    ISurfaceManager* cloneWithFileSystem(tml::IFileSystemMinimal* fs) override;
    void addLoader(ISurfaceLoader* loader) override;
    void setCache(ISurfaceCache* cache) override;
    ISurface* loadSurface(const tml::path& name, unsigned format) override;
    ISurface* loadSurfaceFromFile(tml::IReadFile* file, unsigned format) override;

private:
    ISurfaceLoader* findLoader(const tml::path& name) const;
    ISurface* findCached(const tml::path& name, unsigned format) const;
    ISurface* remember(const tml::path& name, ISurface* surface);

    tml::IFileSystemMinimal* fileSystem_ = nullptr;
    std::list<TInterface<ISurfaceLoader>> loaders_;
    TInterface<ISurfaceCache> cache_;
};

} // namespace tmrender
} // namespace tme
