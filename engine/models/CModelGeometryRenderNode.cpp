#include "engine/models/CModelGeometryRenderNode.h"

#include "engine/construction/TexturedTriangles.h"
#include "engine/render/IRender.h"
#include "engine/render/ShaderProgramCatalogue.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/IMaterialRenderNode.h"
#include "engine/scene/ISurface.h"

namespace tme {
namespace tmrender {

namespace {

const int kArrayUsage = 1;
const int kVertexColourProgram = 2;
const int kCullBackCounterClockwise = 2;
// Faces without a usable texture are modulated by full coverage.
const std::uint8_t kSolidTexels[4] = {0xFF, 0xFF, 0xFF, 0xFF};

template <typename Node>
void ReplaceMaterial(Node& node, IMaterialRenderNode* material)
{
    if (material)
        ++material->refCount;
    dropRenderNodeCount(node.material);
    node.material = material;
}

template <typename Stream>
Stream* CopyOf(const StreamRef<Stream>& stream)
{
    if (!stream)
        return nullptr;
    Stream* copy = new Stream;
    copy->copyFrom(*stream);
    return copy;
}

// Points the program at the first texture of `textures` when it is a software image of one byte
// a texel; false otherwise.
bool BindTexture(CBRPSPLTMCID& program, STextureStream* textures)
{
    if (!textures || textures->count == 0 || !textures->data)
        return false;
    const CBRTexture* texture = dynamic_cast<const CBRTexture*>(textures->data[0]);
    if (!texture || texture->levelCount() < 1)
        return false;
    ISurface* image = texture->getLevel(0);
    if (!image || image->getBytesPerPixel() != 1 || image->getPitch() != unsigned(image->getSize().x))
        return false;
    program.texels = static_cast<const std::uint8_t*>(image->lock());
    image->unlock();
    program.textureWidth = std::uint32_t(image->getSize().x);
    program.textureHeight = std::uint32_t(image->getSize().y);
    return program.texels != nullptr && program.textureWidth >= 2 && program.textureHeight >= 2;
}

// The vertex stage of model faces, reused by every node drawn on this thread.
CBRTexturedVertexStage& ModelVertexStage()
{
    static thread_local CBRTexturedVertexStage stage;
    return stage;
}

} // namespace

CModelGeometryRenderNode::CModelGeometryRenderNode(const CGraphicsPrimitive& description, SVertexStream* stream)
    : positions(stream)
{
    faces.copyFrom(description);
}

CModelGeometryRenderNode::~CModelGeometryRenderNode()
{
    dropRenderNodeCount(material);
}

void CModelGeometryRenderNode::setMaterial(IMaterialRenderNode* node)
{
    ReplaceMaterial(*this, node);
}

CModelGeometryRenderNode* CModelGeometryRenderNode::clone() const
{
    StreamRef<SVertexStream> copy(CopyOf(positions));
    CModelGeometryRenderNode* node = new CModelGeometryRenderNode(faces, copy.get());
    node->normals = CopyOf(normals);
    node->textureCoordinates = CopyOf(textureCoordinates);
    if (colors)
        node->colors = new SColorStream(std::vector<std::uint32_t>(colors->data, colors->data + colors->count));
    return node;
}

void CModelGeometryRenderNode::draw(IRender* renderer)
{
    if (material)
        material->draw(renderer);
    if (!positions)
        return;
    if (!positionArray)
        positionArray = renderer->createVertexArray(positions.get(), kArrayUsage);
    if (textureCoordinates && !textureCoordinateArray)
        textureCoordinateArray = renderer->createVectorArray(textureCoordinates.get(), kArrayUsage);
    if (colors && !colorArray)
        colorArray = renderer->createColorArray(colors.get(), kArrayUsage);
    const glesv2::IVertexAttribArray* arrays[2] = {positionArray.get(), nullptr};
    int program = ShaderProgramKind::Texture;
    if (textureCoordinateArray) {
        arrays[1] = textureCoordinateArray.get();
    } else if (colorArray) {
        arrays[1] = colorArray.get();
        program = kVertexColourProgram;
    } else {
        return;
    }
    renderer->useProgramWithArrays(program, arrays, nullptr);
    renderer->setCullMode(kCullBackCounterClockwise);
    renderer->drawPrimitiveWithStreamColor(&faces, 0);
    renderer->renderState();
}

void CModelGeometryRenderNode::drawSoftware(CBRRenderContext& context)
{
    CBRFrameBuffer* target = context.currentTarget();
    if (!positions || !positions->data || positions->count == 0 || !target || !target->depthPlane)
        return;
    CBRPSPLTMCID program;
    program.setUp(*target, context.pixelShader ? context.pixelShader->colorStream : nullptr);
    if (material && material->getColorStream() && material->getColorStream()->count > 0)
        program.setUp(*target, material->getColorStream());
    if (program.colourIndex < 0)
        return;
    const std::uint32_t format = positions->format;
    const bool hasZ = (format & VertexHasZ) != 0;
    const bool hasCoordinates = (format & VertexHasTexCoords) ||
                                (textureCoordinates && textureCoordinates->data && textureCoordinates->components >= 2);
    const bool textured = hasCoordinates && material && BindTexture(program, material->getTextureStream());
    if (!textured) {
        program.texels = kSolidTexels;
        program.textureWidth = program.textureHeight = 2;
    }
    const std::uint8_t* texCoords = nullptr;
    std::uint32_t texStride = 0;
    std::uint32_t count = positions->count;
    if (textured && (format & VertexHasTexCoords)) {
        texCoords = positions->data + (hasZ ? 12 : 8) + ((format & VertexHasAttribute4) ? 4 : 0);
        texStride = positions->stride;
    } else if (textured) {
        texCoords = reinterpret_cast<const std::uint8_t*>(textureCoordinates->data);
        texStride = textureCoordinates->components * sizeof(float);
        count = std::min(count, textureCoordinates->count);
    }
    CBRTexturedVertexStage& stage = ModelVertexStage();
    stage.copyTransform(context.vertexStage);
    stage.cullMode = hasZ ? kCullBackCounterClockwise : 0;
    stage.transform(positions->data, positions->stride, hasZ ? 3 : 2, texCoords, texStride, count);
    ModelTriangles::assemble(faces, stage, program);
}

CModelPrimitiveRenderNode::CModelPrimitiveRenderNode(const CGraphicsPrimitive& description)
{
    indices.copyFrom(description);
}

CModelPrimitiveRenderNode::~CModelPrimitiveRenderNode()
{
    dropRenderNodeCount(material);
}

void CModelPrimitiveRenderNode::setMaterial(IMaterialRenderNode* node)
{
    ReplaceMaterial(*this, node);
}

CModelPrimitiveRenderNode* CModelPrimitiveRenderNode::clone() const
{
    CModelPrimitiveRenderNode* node = new CModelPrimitiveRenderNode(indices);
    node->setMaterial(material);
    return node;
}

} // namespace tmrender
} // namespace tme
