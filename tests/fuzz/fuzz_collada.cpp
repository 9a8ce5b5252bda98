// The COLLADA model reader over arbitrary bytes: a whole load (parse, materials, meshes with
// their outlines, node tree), then a walk of the model. Nothing may read outside its input or
// a stream, recurse without bound or allocate beyond what the input can hold.
#include "engine/io/CMemoryFile.h"
#include "engine/models/CModelMesh.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/models/collada/CColladaRoot.h"

#include <cstddef>
#include <cstdint>

namespace {

std::size_t Walk(const tme::tmrender::CModelNode& node)
{
    std::size_t sum = node.meshes.size();
    for (const auto& child : node.children)
        sum += Walk(*child);
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const tmmath::SpaceUnit unit(1.0f);
    tme::tmrender::ColladaModelLoader loader(nullptr, unit, nullptr);
    auto* file = new tme::tml::CMemoryFile(data, std::int32_t(size), tme::tml::path("fuzz.dae"));
    tme::tmrender::CModelScene* model = loader.load(file, true);
    file->releaseReference();
    std::size_t sum = Walk(*model);
    for (const auto& mesh : model->meshList)
        for (const auto& primitive : mesh->primitives)
            if (primitive->geometry && primitive->geometry->edges)
                sum += primitive->geometry->edges->count;
    for (const auto& material : model->materials)
        sum += material->colors->count;
    return sum == std::size_t(-1) ? 1 : 0;
}
