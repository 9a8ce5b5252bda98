#pragma once

#include "engine/io/IReadFile.h"
#include "engine/scene/ISurface.h"

namespace tme {
namespace tml {
class IFileSystemMinimal;
}

namespace tmrender {

// Decodes one family of image files into surfaces.
class ISurfaceLoader : public IInterface
{
public:
    // Decided from the name alone (e.g. its extension).
    virtual bool canLoad(const tml::path& name) = 0;
    // A new surface of the wanted format with the count 0, or null; reads from the file's position.
    virtual ISurface* load(tml::IReadFile* file, unsigned format) = 0;
};

// Surfaces already loaded, by file name.
class ISurfaceCache : public IInterface
{
public:
    // The surface stored under `name` when it has `format` (not counted), else null.
    virtual ISurface* find(const tml::path& name, unsigned format) = 0;
    // Stores `surface` under `name` unless the name is already present.
    virtual void insert(const tml::path& name, ISurface* surface) = 0;
};

// Turns a file name and a wanted pixel format into a surface through its loaders and optional
// cache. Results are uncounted: the caller takes the first reference. One thread at a time.
class ISurfaceManager : public IInterface
{
public:
    // Not counted; never null.
    virtual tml::IFileSystemMinimal* getFileSystem() = 0;
    // Takes a reference on `fs` and releases the old one; null means a new disk file system.
    virtual void setFileSystem(tml::IFileSystemMinimal* fs) = 0;
    // Same file system and loaders, no cache.
    virtual ISurfaceManager* clone() = 0;
    // The loaders of this one over `fs` (a new disk file system when null), no cache.
    virtual ISurfaceManager* cloneWithFileSystem(tml::IFileSystemMinimal* fs) = 0;
    virtual void addLoader(ISurfaceLoader* loader) = 0;
    // Null removes the cache.
    virtual void setCache(ISurfaceCache* cache) = 0;
    // From the cache, else through the first loader whose canLoad accepts the name (no other is
    // tried); null when none does, the file cannot be opened or the loader fails.
    virtual ISurface* loadSurface(const tml::path& name, unsigned format) = 0;
    // As loadSurface with the file's own name, reading the given file (the caller keeps it).
    virtual ISurface* loadSurfaceFromFile(tml::IReadFile* file, unsigned format) = 0;
};

} // namespace tmrender
} // namespace tme
