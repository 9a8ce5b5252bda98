#pragma once

#include "engine/data/SharedStream.h"
#include "engine/io/IInterface.h"
#include "engine/scene/ISurface.h"
#include "engine/scene/SColorStream.h"

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace tme {
namespace tmrender {

class CModelMesh;
class CModelSceneInstance;
class ISceneNode;
class CModelMaterialRenderNode;
class CModelMaterialSceneNode;
struct SRenderTreeContext;

// A node of a model: its local matrix (16 floats, row vectors: p' = p·M, translation in 12 to
// 14), its child nodes (owned) and the meshes drawn at it (a mesh may occur several times).
class CModelNode : public IInterface
{
public:
    // Identity matrix; with a parent the node appends itself to the parent's children, whose
    // list then holds its only reference.
    explicit CModelNode(CModelNode* parent);
    ~CModelNode() override;

    void setMatrix(const float* values);
    // Appends a reference; a null mesh is ignored.
    void attachMesh(CModelMesh* mesh);
    // Appends an instance of this node (its mesh nodes, then its child instances) to `parent`.
    void instantiate(ISceneNode* parent);

    CModelNode* parent;
    std::vector<boost::intrusive_ptr<CModelNode>> children;
    float matrix[16];
    std::vector<boost::intrusive_ptr<CModelMesh>> meshes;
};

// The images of a material: a decoded surface and the name it was found under, per entry.
class SSurfaceStream : public SharedStream
{
public:
    struct Entry
    {
        boost::intrusive_ptr<ISurface> surface;
        std::string name;
    };
    ~SSurfaceStream() override;
    // Appends an entry; count follows.
    void append(ISurface* surface, const std::string& name);
    // Replaces every entry at once.
    void assign(std::vector<Entry> replacement);

    std::vector<Entry> entries;
};

// A material of a model: one or two colours (diffuse, then ambient; 0xAARRGGBB premultiplied),
// its images, and the textures made from them on first use. It remembers the material scene
// node of the newest instance; a dying node clears that pointer, so it never dangles.
class CModelMaterial : public IInterface
{
public:
    explicit CModelMaterial(const char* name);
    ~CModelMaterial() override;

    // The texture stream, made on the first call that finds surfaces (a surface that gives no
    // texture takes no slot, and is not tried again); null while there are no surfaces.
    STextureStream* prepareTextureStream(SRenderTreeContext& context);
    // The render node of the material node of the newest instance; null before any instance.
    CModelMaterialRenderNode* getRenderNode() const;

    StreamRef<SColorStream> colors;
    StreamRef<STextureStream> textures;
    SSurfaceStream surfaces;
    std::string name;
    std::atomic<CModelMaterialSceneNode*> sceneNode{nullptr}; // guarded: atomic; not owned
};

// A model: the root node of its own tree (its matrix carries the document's unit and up axis),
// with every material and mesh of the model. Built by one reader run through the current-node
// cursor, then read-only.
class CModelScene : public CModelNode
{
public:
    // Reserves room for the given numbers of materials and meshes.
    CModelScene(std::uint32_t materialCapacity, std::uint32_t meshCapacity);
    ~CModelScene() override;

    // Null is ignored.
    void addMaterial(CModelMaterial* material);
    void addMesh(CModelMesh* mesh);
    // The first with that name, in the order added; null when none (or for a null name).
    CModelMaterial* findMaterial(const char* name) const;
    CModelMesh* findMesh(const char* name) const;
    // A new node as the current node's last child, owned by it.
    CModelNode* createNode();
    void setCurrentNode(CModelNode* node) { currentNode = node; }
    // Moves the cursor to the current node's parent (the scene itself at the top).
    void leaveCurrentNode();
    // A new placement of the model by `worldMatrix` (16 floats), count 0. The materials' scene
    // nodes become this instance's. Instances of one model are made one at a time.
    CModelSceneInstance* createInstance(const float* worldMatrix);

    std::vector<boost::intrusive_ptr<CModelMaterial>> materials;
    std::vector<boost::intrusive_ptr<CModelMesh>> meshList;
    CModelNode* currentNode;
};

} // namespace tmrender
} // namespace tme
