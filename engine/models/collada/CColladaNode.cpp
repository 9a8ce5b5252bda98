#include "engine/models/collada/CColladaNode.h"

#include "engine/io/tmMath.h"
#include "engine/models/CModelScene.h"
#include "engine/models/collada/SColladaReadState.h"

#include <cmath>
#include <cstring>

namespace tme {
namespace tmrender {
namespace collada {

namespace {

struct Vec3
{
    float x, y, z;
};

Vec3 Normalised(Vec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f)
        return Vec3{0.0f, 0.0f, 0.0f};
    const float inverse = 1.0f / length;
    if (inverse == 0.0f)
        return Vec3{0.0f, 0.0f, 0.0f};
    return Vec3{v.x * inverse, v.y * inverse, v.z * inverse};
}

Vec3 CrossProduct(Vec3 a, Vec3 b)
{
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void RotationMatrix(const float* d, float* m)
{
    const Vec3 axis = Normalised(Vec3{d[0], d[1], d[2]});
    const float half = d[3] * tmmath::hardfloat::real32_t::DegToRadMultiplyer * 0.5f;
    const float s = std::sin(half);
    const float w = std::cos(half);
    const float x = s * axis.x;
    const float y = s * axis.y;
    const float z = s * axis.z;
    m[0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
    m[1] = 2.0f * x * y - 2.0f * w * z;
    m[2] = 2.0f * x * z + 2.0f * w * y;
    m[4] = 2.0f * x * y + 2.0f * w * z;
    m[5] = 1.0f - 2.0f * x * x - 2.0f * z * z;
    m[6] = 2.0f * y * z - 2.0f * w * x;
    m[8] = 2.0f * x * z - 2.0f * w * y;
    m[9] = 2.0f * y * z + 2.0f * w * x;
    m[10] = 1.0f - 2.0f * x * x - 2.0f * y * y;
}

void LookAtMatrix(const float* d, float* m)
{
    const Vec3 eye{d[0], d[1], d[2]};
    const Vec3 z = Normalised(Vec3{d[0] - d[3], d[1] - d[4], d[2] - d[5]});
    const Vec3 x = Normalised(CrossProduct(Vec3{d[6], d[7], d[8]}, z));
    const Vec3 y = CrossProduct(z, x);
    const float rows[3][3] = {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[4 * r + c] = rows[r][c];
    m[12] = -Dot(x, eye);
    m[13] = -Dot(y, eye);
    m[14] = -Dot(z, eye);
}

// accumulated ← transform · accumulated
void PreMultiply(const float* transform, float* accumulated)
{
    float product[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += transform[4 * i + k] * accumulated[4 * k + j];
            product[4 * i + j] = sum;
        }
    std::memcpy(accumulated, product, sizeof product);
}

} // namespace

CColladaTransform::CColladaTransform(CColladaRoot* document, CColladaElement* parent, std::int32_t kind)
    : CColladaElement(document, parent)
    , kind(kind)
{
}

void CColladaTransform::readContent(Reader* reader, const char*)
{
    static const std::uint32_t kValues[] = {16, 12, 3, 3, 4, 7};
    count = readFloatValues(reader, kValues[kind], values);
}

const float* CColladaTransform::getMatrix()
{
    if (computed)
        return matrix;
    std::memcpy(matrix, tmmath::IdentityMatrix.m, sizeof matrix);
    switch (kind) {
    case Matrix:
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                matrix[4 * c + r] = values[4 * r + c];
        break;
    case Translate:
        matrix[12] = values[0];
        matrix[13] = values[1];
        matrix[14] = values[2];
        break;
    case Scale:
        matrix[0] = values[0];
        matrix[5] = values[1];
        matrix[10] = values[2];
        break;
    case Rotate:
        RotationMatrix(values, matrix);
        break;
    case LookAt:
        LookAtMatrix(values, matrix);
        break;
    default:
        break;
    }
    computed = true;
    return matrix;
}

CColladaNode::~CColladaNode() = default;

void CColladaNode::readAttributes(Reader* reader)
{
    CColladaElementWithExtra::readAttributes(reader);
    joint = sameName(reader->findAttributeValue("type"), "JOINT") ? 1 : 0;
    readNameListAttribute(reader, "layer", layers);
}

void CColladaNode::readChild(Reader* reader, const char* childName)
{
    static const char* const kTransforms[] = {"matrix", "lookat", "translate", "scale", "rotate", "skew"};
    for (std::int32_t kind = 0; kind < 6; ++kind)
        if (sameName(childName, kTransforms[kind])) {
            transforms.push_back(readNew<CColladaTransform>(reader, kind));
            return;
        }
    if (sameName(childName, "node"))
        children.push_back(readNew<CColladaNode>(reader));
    else if (sameName(childName, "instance_camera"))
        cameras.push_back(readNew<CColladaInstance>(reader));
    else if (sameName(childName, "instance_controller"))
        controllers.push_back(readNew<CColladaInstanceController>(reader));
    else if (sameName(childName, "instance_geometry"))
        geometries.push_back(readNew<CColladaInstanceGeometry>(reader));
    else if (sameName(childName, "instance_light"))
        lights.push_back(readNew<CColladaInstance>(reader));
    else if (sameName(childName, "instance_node"))
        nodeInstances.push_back(readNew<CColladaInstance>(reader));
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

void CColladaNode::evaluate(CModelScene& scene, const NodeItems* library)
{
    if (transforms.empty() && geometries.empty() && children.empty() && nodeInstances.empty())
        return;
    SColladaReadState& state = readState(root());
    if (state.nodesLeft == 0)
        return;
    --state.nodesLeft;
    evaluating_ = true;

    CModelNode* node = scene.createNode();
    if (!transforms.empty()) {
        float accumulated[16];
        std::memcpy(accumulated, tmmath::IdentityMatrix.m, sizeof accumulated);
        for (const Owned<CColladaTransform>& transform : transforms)
            PreMultiply(transform->getMatrix(), accumulated);
        node->setMatrix(accumulated);
    }
    for (const Owned<CColladaInstanceGeometry>& geometry : geometries) {
        if (!geometry->mesh)
            geometry->mesh = scene.findMesh(geometry->url.c_str());
        node->attachMesh(geometry->mesh);
    }
    if (!children.empty()) {
        scene.setCurrentNode(node);
        for (const Owned<CColladaNode>& child : children)
            child->evaluate(scene, library);
        scene.leaveCurrentNode();
    }
    if (!nodeInstances.empty()) {
        scene.setCurrentNode(node);
        for (const Owned<CColladaInstance>& instance : nodeInstances) {
            if (!instance->target && library)
                instance->target = findById(*library, instance->url);
            CColladaNode* target = static_cast<CColladaNode*>(instance->target);
            if (target && !target->evaluating_)
                target->evaluate(scene, library);
        }
        scene.leaveCurrentNode();
    }
    evaluating_ = false;
}

CColladaRender::~CColladaRender() = default;

void CColladaRender::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    cameraNode = readRefAttribute(reader, "camera_node");
}

void CColladaRender::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "layer")) {
        String text = readElementText(reader);
        if (text.size() > 0)
            layers.push_back(text);
    } else if (sameName(childName, "instance_effect")) {
        readFirst(reader, instanceEffect);
    } else {
        CColladaElement::readChild(reader, childName);
    }
}

CColladaVisualScene::CSceneEvaluate::~CSceneEvaluate() = default;

void CColladaVisualScene::CSceneEvaluate::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "render"))
        renders.push_back(readNew<CColladaRender>(reader));
    else
        CColladaElement::readChild(reader, childName);
}

CColladaVisualScene::~CColladaVisualScene() = default;

void CColladaVisualScene::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "node"))
        nodes.push_back(readNew<CColladaNode>(reader));
    else if (sameName(childName, "evaluate_scene"))
        evaluations.push_back(readNew<CSceneEvaluate>(reader));
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

void CColladaVisualScene::evaluate(CModelScene& scene, const NodeItems* library)
{
    for (const Owned<CColladaNode>& node : nodes)
        node->evaluate(scene, library);
}

} // namespace collada
} // namespace tmrender
} // namespace tme
