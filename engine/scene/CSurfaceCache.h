#pragma once

#include "engine/scene/ISurfaceManager.h"

#include <boost/unordered_map.hpp>

#include <string>

namespace tme {
namespace tmrender {

// Holds one counted reference per name, in the format of the name's first load, until it is
// destroyed: no size limit, no eviction. One thread at a time.
class CSurfaceCache : public ISurfaceCache
{
public:
    CSurfaceCache();
    ISurface* find(const tml::path& name, unsigned format) override;
    void insert(const tml::path& name, ISurface* surface) override;

private:
    boost::unordered_map<std::string, TInterface<ISurface>> surfaces_;
};

} // namespace tmrender
} // namespace tme
