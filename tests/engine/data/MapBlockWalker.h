#pragma once

#include <cstddef>

// Opens a map data block with the section provider (format major version `major`) and decodes
// every leaf of every sublayer; answers how many records were decoded. Whatever the provider or
// the geometry reader throws propagates.
std::size_t walk_map_block(const unsigned char* data, std::size_t size, int major);
