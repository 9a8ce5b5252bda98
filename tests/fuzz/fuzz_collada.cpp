// The COLLADA model reader over arbitrary bytes: a whole load (parse, materials, meshes with
// their outlines, node tree), a walk of the model, then an instance built into a render list and
// drawn in software. Nothing may read outside its input or a stream, recurse without bound or
// allocate beyond what the input can hold.
#include "engine/io/CMemoryFile.h"
#include "engine/models/CModelMesh.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/models/CModelSceneInstance.h"
#include "engine/models/collada/CColladaRoot.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/ISpecialRenderNode.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>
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

    static const float kPlacement[16] = {0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1};
    boost::intrusive_ptr<tme::tmrender::CModelSceneInstance> instance(model->createInstance(kPlacement));
    tme::tmrender::CSpecialRenderNodeList phase;
    tme::tmrender::SRenderTreeContext context;
    context.renderList = &phase;
    const float everywhere[4] = {-1e30f, -1e30f, 1e30f, 1e30f};
    std::copy(everywhere, everywhere + 4, context.visibleRect);
    instance->constructRenderTree(context);
    tme::tmrender::CBRFrameBufferARGBD frame(32, 32);
    tme::tmrender::CBRRenderContext software(true);
    software.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 0);
    phase.forEach([&software](tme::tmrender::ISpecialRenderNode& node) { node.drawSoftware(software); });
    return sum == std::size_t(-1) ? 1 : 0;
}
