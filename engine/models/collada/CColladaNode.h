#pragma once

#include "engine/models/collada/CColladaInstances.h"

namespace tme {
namespace tmrender {

class CModelScene;

namespace collada {

// The six transform elements. Matrices are row-vector ones (p' = p·M, translation in 12 to 14):
// "matrix" is the document's row-major matrix transposed, "rotate" turns clockwise about its
// axis seen from the tip, "lookat" is the viewing matrix of a camera, "skew" is read and ignored.
class CColladaTransform : public CColladaElement
{
public:
    enum Kind : std::int32_t { Matrix = 0, LookAt = 1, Translate = 2, Scale = 3, Rotate = 4, Skew = 5 };
    CColladaTransform(CColladaRoot* document, CColladaElement* parent, std::int32_t kind);
    void readContent(Reader* reader, const char* ownName) override;
    // Computed on the first call.
    const float* getMatrix();

    const std::int32_t kind;
    std::uint32_t count = 0;
    float values[16] = {};
    float matrix[16] = {};
    bool computed = false;
};

class CColladaNode;
using NodeItems = OwnedList<CColladaNode>;

// "node": transforms, instances and child nodes. Evaluation makes one model node per node that
// holds transforms, geometries, children or node instances, under the scene's current node.
class CColladaNode : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaNode() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;
    // `library` is the node library's items (null without one). A node instance that refers
    // back to a node being evaluated is skipped, and no more nodes are made once the load's node
    // budget is spent.
    void evaluate(CModelScene& scene, const NodeItems* library);

    std::int32_t joint = 0;
    std::vector<String> layers;
    OwnedList<CColladaTransform> transforms;
    OwnedList<CColladaInstance> cameras;
    OwnedList<CColladaInstanceController> controllers;
    OwnedList<CColladaInstanceGeometry> geometries;
    OwnedList<CColladaInstance> lights;
    OwnedList<CColladaInstance> nodeInstances;
    OwnedList<CColladaNode> children;

private:
    bool evaluating_ = false;
};

// "render" inside "evaluate_scene": kept, never consulted.
class CColladaRender : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    ~CColladaRender() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    String cameraNode;
    std::vector<String> layers;
    Owned<CColladaInstanceEffect> instanceEffect;
};

// "visual_scene": the top-level nodes, which evaluate into the scene's root.
class CColladaVisualScene : public CColladaElementWithExtra
{
public:
    class CSceneEvaluate : public CColladaElement
    {
    public:
        using CColladaElement::CColladaElement;
        ~CSceneEvaluate() override;
        void readChild(Reader* reader, const char* childName) override;

        OwnedList<CColladaRender> renders;
    };

    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaVisualScene() override;
    void readChild(Reader* reader, const char* childName) override;
    void evaluate(CModelScene& scene, const NodeItems* library);

    OwnedList<CColladaNode> nodes;
    OwnedList<CSceneEvaluate> evaluations;
};

class CColladaVisualSceneLibrary : public CColladaLibrary<CColladaVisualScene>
{
public:
    CColladaVisualSceneLibrary(CColladaRoot* document, CColladaElement* parent)
        : CColladaLibrary<CColladaVisualScene>(document, parent, "visual_scene")
    {
    }
};

class CColladaNodeLibrary : public CColladaLibrary<CColladaNode>
{
public:
    CColladaNodeLibrary(CColladaRoot* document, CColladaElement* parent)
        : CColladaLibrary<CColladaNode>(document, parent, "node")
    {
    }
};

} // namespace collada
} // namespace tmrender
} // namespace tme
