#include "engine/scene/CSurfaceCache.h"

namespace tme {
namespace tmrender {

CSurfaceCache::CSurfaceCache()
{
    surfaces_.max_load_factor(1.0f);
}

ISurface* CSurfaceCache::find(const tml::path& name, unsigned format)
{
    const auto hit = surfaces_.find(std::string(name.c_str()));
    if (hit == surfaces_.end() || !hit->second || hit->second->getFormat() != format)
        return nullptr;
    return hit->second.get();
}

void CSurfaceCache::insert(const tml::path& name, ISurface* surface)
{
    // No counted reference is made for a name already present: the surface is uncounted and a
    // reference taken and dropped here would delete it under the caller.
    std::string key(name.c_str());
    if (surfaces_.find(key) == surfaces_.end())
        surfaces_.emplace(std::move(key), TInterface<ISurface>(surface));
}

} // namespace tmrender
} // namespace tme
