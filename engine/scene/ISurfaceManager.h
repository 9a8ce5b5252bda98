#pragma once

#include "engine/io/IReadFile.h"
#include "engine/scene/ISurface.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {

// Decodes one family of image files into surfaces.
class ISurfaceLoader : public IInterface
{
public:
    virtual bool acceptsFileName(const tml::path& name) const = 0;
    // The surface of the file in the pixel format asked for, or null.
    virtual TInterface<ISurface> loadSurface(tml::IReadFile* file, int format) = 0;
};

class ISurfaceManager : public IInterface
{
public:
    // From the cache by file name and format, else from the first loader that accepts the name
    // (no other is tried); null when none does or it fails.
    virtual TInterface<ISurface> surfaceFromFile(tml::IReadFile* file, int format) = 0;
};

// Loaders in the order added and a cache of every surface made, by name and format. Thread-safe.
class CSurfaceManager : public ISurfaceManager
{
public:
    void addLoader(const TInterface<ISurfaceLoader>& loader)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loaders_.push_back(loader);
    }
    TInterface<ISurface> surfaceFromFile(tml::IReadFile* file, int format) override
    {
        if (file == nullptr)
            return nullptr;
        const auto key = std::make_pair(std::string(file->getFileName().c_str()), format);
        TInterface<ISurfaceLoader> chosen;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const auto hit = cache_.find(key);
            if (hit != cache_.end())
                return hit->second;
            for (const auto& loader : loaders_) {
                if (loader->acceptsFileName(file->getFileName())) {
                    chosen = loader;
                    break;
                }
            }
        }
        if (!chosen)
            return nullptr;
        TInterface<ISurface> surface = chosen->loadSurface(file, format);
        if (surface) {
            std::lock_guard<std::mutex> lock(mutex_);
            cache_.emplace(key, surface);
        }
        return surface;
    }

private:
    std::mutex mutex_; // guards loaders_ and cache_
    std::vector<TInterface<ISurfaceLoader>> loaders_;
    std::map<std::pair<std::string, int>, TInterface<ISurface>> cache_;
};

} // namespace tmrender
} // namespace tme
