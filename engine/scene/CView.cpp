#include "engine/scene/CView.h"

#include "engine/data/SceneHelpers.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

using real = tmmath::hardfloat::real32_t;

// A quotient whose divisor may be 0: `fallback` then.
float quotientOr(float numerator, float divisor, float fallback)
{
    return divisor != 0.0f ? numerator / divisor : fallback;
}

// The far distance used when the ray through the top screen edge never meets the map plane.
const float kParallelFar = 654.45154f;

} // namespace

void CViewCamera::set(const tmmath::vector3r& newEye, const tmmath::vector3r& newTarget, const tmmath::vector3r& newUp)
{
    eye = newEye;
    target = newTarget;
    up = newUp;
    direction = target - eye;
    distance = tmmath::length(direction);
    const tmmath::vector3r f = tmmath::normalise(eye - target);
    const tmmath::vector3r s = tmmath::normalise(tmmath::cross(up, f));
    const tmmath::vector3r u = tmmath::cross(f, s);
    viewMatrix = {{s.x, u.x, f.x, 0.0f, s.y, u.y, f.y, 0.0f, s.z, u.z, f.z, 0.0f, -tmmath::dot(s, eye),
                   -tmmath::dot(u, eye), -tmmath::dot(f, eye), real::One}};
}

void CViewProjection::setFieldOfView(float degrees)
{
    fieldOfView = degrees;
    recompute();
}

void CViewProjection::setNearFar(float nearValue, float farValue)
{
    nearPlane = nearValue;
    farPlane = farValue;
    recompute();
}

void CViewProjection::setFieldOfViewNearFar(float degrees, float nearValue, float farValue)
{
    fieldOfView = degrees;
    nearPlane = nearValue;
    farPlane = farValue;
    recompute();
}

void CViewProjection::setSize(const tmmath::vector2i& size)
{
    originX = originY = 0.0f;
    width = float(size.x);
    height = float(size.y);
    widthDots = size.x;
    heightDots = size.y;
    aspect = quotientOr(width, height, 0.0f);
}

void CViewProjection::setViewportSize(const tmmath::vector2i& size)
{
    setSize(size);
    recompute();
}

void CViewProjection::setKind(int newKind, float distance)
{
    kind = newKind;
    inverseDistance = tmmath::reciprocalOrMax(distance);
    recompute();
}

void CViewProjection::setDistance(float distance)
{
    inverseDistance = tmmath::reciprocalOrMax(distance);
    if (kind == 1)
        recompute();
}

void CViewProjection::set(const tmmath::vector2i& size, float dpi, float degrees, float nearValue, float farValue,
                          int newKind, float distance, bool flip)
{
    setSize(size);
    dotsPerInch = dpi;
    fieldOfView = degrees;
    nearPlane = nearValue;
    farPlane = farValue;
    kind = newKind;
    inverseDistance = tmmath::reciprocalOrMax(distance);
    flipY = flip;
    recompute();
}

void CViewProjection::recompute()
{
    const float n = nearPlane, f = farPlane;
    const float tangent = std::tan(fieldOfView * real::DegToRadMultiplyer * 0.5f);
    const float c = tangent != 0.0f ? 1.0f / tangent : real::Max;
    const float q = quotientOr(c, aspect, 0.0f);
    tmmath::matrix4r& p = matrix;
    p = {};
    if (kind == 0) {
        p[0] = q;
        p[5] = -c;
        p[10] = quotientOr(f, n - f, 0.0f);
        p[11] = real::Mne;
        p[14] = quotientOr(n * f, n - f, 0.0f);
    } else if (kind == 1) {
        const float r = inverseDistance;
        p[0] = q * r;
        p[5] = -(c * r);
        p[9] = -r;
        p[10] = quotientOr(2.0f, n - f, 0.0f);
        p[13] = real::Mne;
        p[14] = quotientOr(f + n, n - f, 0.0f);
        p[15] = real::One;
    } else {
        const float wi = float(widthDots), hi = float(heightDots);
        p[0] = quotientOr(2.0f, wi, 0.0f);
        p[5] = quotientOr(2.0f, -hi, 0.0f);
        p[10] = quotientOr(2.0f, f - n, 0.0f);
        p[12] = quotientOr(width + originX, -wi, originX);
        p[13] = quotientOr(height + originY, -hi, originY);
        p[14] = quotientOr(f + n, n - f, 0.0f);
        p[15] = real::One;
    }
    renderMatrix = p;
    if (flipY) {
        renderMatrix[5] = -renderMatrix[5];
        renderMatrix[9] = -renderMatrix[9];
        renderMatrix[13] = -renderMatrix[13];
    }
}

CView::CView(ISurfaceManager* surfaceManager, const boost::shared_ptr<void>& ownerHandle, IRender* render)
    : surfaceManager_(surfaceManager), ownerHandle_(ownerHandle), renderTree_(new CRenderTree(render))
{
}

CView::CView(ISurfaceManager* surfaceManager, const boost::shared_ptr<void>& ownerHandle,
             ISurfacePresenter* presenter, bool withDepth)
    : surfaceManager_(surfaceManager), ownerHandle_(ownerHandle), renderTree_(new CRenderTree(presenter, withDepth))
{
}

CView::~CView() { clearComponents(); }

void CView::initialise(const tmmath::vector2i& size, float dotsPerInch, float fieldOfView, int kind,
                       const tmmath::vector3r& eye, const tmmath::vector3r& target, const tmmath::vector3r& up,
                       ICoordSystem* coordSystem, bool flipY)
{
    if (initialised_)
        return;
    coordSystem_ = coordSystem;
    camera_.set(eye, target, up);
    float nearPlane = 0.0f, farPlane = 0.0f;
    computeNearFar(fieldOfView, camera_, tmmath::MapPlane, nearPlane, farPlane);
    projection_.set(size, dotsPerInch, fieldOfView, nearPlane, farPlane, kind, tmmath::length(eye - target), flipY);
    if (renderEnabled_)
        renderTree_->resize(size);
    notificationsSuspended_ = false;
    initialised_ = true;
    update(0);
}

void CView::setEye(const tmmath::vector3r& eye)
{
    camera_.setEye(eye);
    projection_.setDistance(camera_.distance);
    update(0);
}

void CView::setCamera(const tmmath::vector3r& eye, const tmmath::vector3r& target, const tmmath::vector3r& up)
{
    camera_.set(eye, target, up);
    projection_.setDistance(camera_.distance);
    update(0);
}

void CView::setProjectionKind(int kind)
{
    projection_.setKind(kind, tmmath::length(camera_.eye - camera_.target));
    update(0);
}

void CView::setFieldOfView(float degrees)
{
    projection_.setFieldOfView(degrees);
    update(0);
}

void CView::setDotsPerInch(float dpi)
{
    projection_.setDotsPerInch(dpi);
    update(0);
}

void CView::setViewportSize(const tmmath::vector2i& size)
{
    projection_.setViewportSize(size);
    if (renderEnabled_)
        renderTree_->resize(size);
    update(0);
}

void CView::resumeNotifications(int kind)
{
    notificationsSuspended_ = false;
    update(kind);
}

void CView::update(int kind)
{
    float nearPlane = 0.0f, farPlane = 0.0f;
    computeNearFar(projection_.fieldOfView, camera_, tmmath::MapPlane, nearPlane, farPlane);
    projection_.setNearFar(nearPlane, farPlane);
    viewProjection_ = projection_.matrix * camera_.viewMatrix;
    tmmath::updateFrustum(frustum_, viewProjection_);
    tmmath::updateVisibleArea(visibleArea_, frustum_);
    if (!notificationsSuspended_)
        broadcast([kind](IViewComponent* c) { c->onViewEventC(kind); });
}

void CView::computeNearFar(float fieldOfView, const CViewCamera& camera, const tmmath::plane3r& plane,
                           float& nearPlane, float& farPlane)
{
    const tmmath::vector3r f = tmmath::normalise(camera.eye - camera.target);
    const tmmath::vector3r s = tmmath::normalise(tmmath::cross(camera.up, f));
    const tmmath::vector3r u = tmmath::cross(f, s);
    const float w = std::tan(fieldOfView * 0.017453292f * 0.5f);
    const tmmath::vector3r d = tmmath::normalise(u * w - f);
    const float k = tmmath::dot(plane.normal, d);
    if (k == 0.0f) {
        // The top ray never meets the plane: a fixed far plane, and the near plane at the same
        // quarter of it as the depth rule gives for any ordinary view, in front of the eye.
        farPlane = kParallelFar;
        nearPlane = farPlane * 0.25f;
        return;
    }
    const float t = -tmmath::signedValue(plane, camera.eye) / k;
    const float depth = std::fabs(tmmath::dot(d * t, f));
    farPlane = 2.0f * depth;
    const float l = (65535.0f - real::One) / 65535.0f;
    const float epsilon = 0.000244140625f;
    const float m = (l - real::One) * farPlane - l * epsilon;
    const float n = quotientOr((farPlane - epsilon) * farPlane * (l - real::One), m, 0.0f);
    nearPlane = n <= depth * 0.5f ? n : depth * 0.5f;
}

template <typename Call>
void CView::broadcast(Call call)
{
    if (!initialised_)
        return;
    // A component may leave the view while it is being told.
    const std::vector<IViewComponent*> components(components_.begin(), components_.end());
    for (IViewComponent* component : components)
        call(component);
}

void CView::addComponent(IViewComponent* component)
{
    components_.push_back(component);
    component->setOwner(this);
    if (initialised_)
        component->onViewEventC(0);
}

void CView::removeComponent(IViewComponent* component)
{
    components_.remove(component);
    component->resetOwner();
    // The last frame's render nodes may belong to the component's scene (material render nodes,
    // geometry built in a material's arena), which can go as soon as the component has.
    renderTree_->clear();
}

void CView::clearComponents()
{
    std::list<IViewComponent*> components;
    components.swap(components_);
    for (IViewComponent* component : components)
        component->resetOwner();
    initialised_ = false;
}

void CView::setOption1(bool value)
{
    broadcast([value](IViewComponent* c) { c->onViewEventA(value); });
}

void CView::setOption2(bool value)
{
    broadcast([value](IViewComponent* c) { c->onViewEventB(value); });
}

void CView::prepareFrame(int a)
{
    broadcast([a](IViewComponent* c) { c->onViewEventD(a); });
}

void CView::rebuildRenderTree(int a)
{
    if (!initialised_ || !renderEnabled_)
        return;
    renderTree_->clear();
    CRenderTree* tree = renderTree_.get();
    broadcast([tree, a](IViewComponent* c) { c->constructViewRenderTree(tree, a); });
}

void CView::render(const std::uint32_t* clearColor, bool clearDepth)
{
    if (!initialised_ || !renderEnabled_)
        return;
    renderTree_->render(&projection_.dotsPerInch, projection_.renderMatrix, projection_.kind, camera_.viewMatrix,
                        clearColor, clearDepth);
}

void CView::collectLabels()
{
    broadcast([](IViewComponent* c) { c->collectViewLabels(); });
}

void CView::setLabelingMode(int mode)
{
    broadcast([mode](IViewComponent* c) { c->setLabelingMode(mode); });
}

void CView::setLabelingObject(const boost::shared_ptr<void>& object)
{
    broadcast([&object](IViewComponent* c) { c->setLabelingObject(object); });
}

bool CView::hitTest(IIdentifyProcessor& query)
{
    const std::vector<IViewComponent*> components(components_.begin(), components_.end());
    for (IViewComponent* component : components)
        if (auto* scene = dynamic_cast<ISceneNode*>(component))
            if (scene->hitTest(query))
                return true;
    return false;
}

void CView::visitComponentScenes(const boost::function<bool(ISceneNode*)>& predicate)
{
    broadcast([&predicate](IViewComponent* c) {
        if (auto* scene = dynamic_cast<ISceneNode*>(c))
            visitSceneNodes(scene, predicate);
    });
}

void CView::visitComponentScenes(const boost::function<bool(const ISceneNode*)>& predicate)
{
    broadcast([&predicate](IViewComponent* c) {
        if (const auto* scene = dynamic_cast<const ISceneNode*>(c))
            visitSceneNodes(scene, predicate);
    });
}

} // namespace tmrender
} // namespace tme
