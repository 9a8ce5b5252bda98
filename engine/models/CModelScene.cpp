#include "engine/models/CModelScene.h"

#include "engine/io/tmMath.h"
#include "engine/models/CModelMaterialSceneNode.h"
#include "engine/models/CModelMesh.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/SRenderTreeContext.h"

#include <cstring>

namespace tme {
namespace tmrender {

CModelNode::CModelNode(CModelNode* parent)
    : parent(parent)
{
    std::memcpy(matrix, tmmath::IdentityMatrix.m, sizeof matrix);
    if (parent)
        parent->children.emplace_back(this);
}

CModelNode::~CModelNode()
{
    meshes.clear();
    children.clear();
}

void CModelNode::setMatrix(const float* values)
{
    std::memcpy(matrix, values, sizeof matrix);
}

void CModelNode::attachMesh(CModelMesh* mesh)
{
    if (mesh)
        meshes.emplace_back(mesh);
}

SSurfaceStream::~SSurfaceStream()
{
    while (!entries.empty())
        entries.pop_back();
}

void SSurfaceStream::append(ISurface* surface, const std::string& name)
{
    entries.push_back(Entry{boost::intrusive_ptr<ISurface>(surface), name});
    count = std::uint32_t(entries.size());
}

void SSurfaceStream::assign(std::vector<Entry> replacement)
{
    entries.swap(replacement);
    count = std::uint32_t(entries.size());
    while (!replacement.empty())
        replacement.pop_back();
}

CModelMaterial::CModelMaterial(const char* name)
    : colors(new SColorStream)
    , name(name ? name : "")
{
}

CModelMaterial::~CModelMaterial()
{
    textures.reset();
    colors.reset();
}

STextureStream* CModelMaterial::prepareTextureStream(SRenderTreeContext& context)
{
    if (textures)
        return textures.get();
    if (surfaces.entries.empty() || !context.renderTree)
        return nullptr;
    std::vector<boost::intrusive_ptr<ITexture2d>> made;
    for (const SSurfaceStream::Entry& entry : surfaces.entries) {
        if (!entry.surface)
            continue;
        ITexture2d* texture = context.renderTree->createRenderDependentTexture(entry.surface.get(), 0, 0);
        if (texture)
            made.emplace_back(texture);
    }
    std::vector<ITexture2d*> filled;
    for (const auto& texture : made)
        filled.push_back(texture.get());
    StreamRef<STextureStream> stream(new STextureStream);
    stream->assign(filled.data(), std::uint32_t(filled.size()));
    textures = stream;
    return textures.get();
}

CModelMaterialRenderNode* CModelMaterial::getRenderNode() const
{
    const CModelMaterialSceneNode* node = sceneNode.load();
    return node ? node->renderNode() : nullptr;
}

CModelScene::CModelScene(std::uint32_t materialCapacity, std::uint32_t meshCapacity)
    : CModelNode(nullptr)
    , currentNode(this)
{
    if (materialCapacity)
        materials.reserve(materialCapacity);
    if (meshCapacity)
        meshList.reserve(meshCapacity);
}

CModelScene::~CModelScene()
{
    meshList.clear();
    materials.clear();
}

void CModelScene::addMaterial(CModelMaterial* material)
{
    if (material)
        materials.emplace_back(material);
}

void CModelScene::addMesh(CModelMesh* mesh)
{
    if (mesh)
        meshList.emplace_back(mesh);
}

CModelMaterial* CModelScene::findMaterial(const char* name) const
{
    if (!name)
        return nullptr;
    for (const auto& material : materials)
        if (material->name == name)
            return material.get();
    return nullptr;
}

CModelMesh* CModelScene::findMesh(const char* name) const
{
    if (!name)
        return nullptr;
    for (const auto& mesh : meshList)
        if (mesh->name == name)
            return mesh.get();
    return nullptr;
}

CModelNode* CModelScene::createNode()
{
    return new CModelNode(currentNode);
}

void CModelScene::leaveCurrentNode()
{
    currentNode = currentNode->parent ? currentNode->parent : this;
}

} // namespace tmrender
} // namespace tme
