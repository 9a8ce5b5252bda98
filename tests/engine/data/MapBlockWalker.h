#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tme {
namespace tmrender {
class ISceneConstruction;
}
} // namespace tme

// Opens a map data block with the section provider (format major version `major`) and decodes
// every leaf of every sublayer; answers how many records were decoded. Whatever the provider or
// the geometry reader throws propagates.
std::size_t walk_map_block(const unsigned char* data, std::size_t size, int major);

// The same walk, handing every decoded leaf (its sublayer and its construction) to `visit`.
using leaf_visitor = std::function<void(std::uint32_t sublayer, const tme::tmrender::ISceneConstruction& leaf)>;
std::size_t walk_map_block(const unsigned char* data, std::size_t size, int major, const leaf_visitor& visit);
