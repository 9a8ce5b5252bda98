#pragma once

#include "engine/scene/ISceneNode.h"

#include <boost/shared_ptr.hpp>

namespace tme {
namespace tmrender {

class ISceneLinker;
class SColorStream;
class STextureStream;

// A material node: the owner of the render nodes of its subtree (type code bit 0x800), with an
// optional linker that merges the geometry below it. Nodes below read the material's colours
// and textures through it. One thread at a time.
class IMaterialSceneNode : public ISceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x800;

    std::uint32_t typeCode() const override { return type_code; }
    // The material's colour table; null when it has none.
    virtual SColorStream* getColorStream() const { return nullptr; }
    // The material's textures; null when it has none.
    virtual STextureStream* getTextureStream() const { return nullptr; }

    // Shared with the symbols that attach it; empty when the geometry is not merged.
    boost::shared_ptr<ISceneLinker> linker;
};

} // namespace tmrender
} // namespace tme
