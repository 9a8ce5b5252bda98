#pragma once

#include "engine/scene/ISurfaceManager.h"
#include "engine/scene/IViewComponent.h"
#include "engine/scene/ViewGeometry.h"

#include <boost/function.hpp>
#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>

namespace tme {
namespace tmrender {

class CRenderTree;
class ICoordSystem;
class IIdentifyProcessor;
class IRender;
class ISceneNode;
class ISurfacePresenter;

// Eye, target and up of a camera: nine consecutive floats.
struct CameraPose
{
    tmmath::vector3r eye;
    tmmath::vector3r target;
    tmmath::vector3r up;
};

// A look-at camera. Rows of `viewMatrix` are the right vector s, the true up u and the backward
// vector f; every setter rebuilds the matrix.
class CViewCamera
{
public:
    void set(const tmmath::vector3r& eye, const tmmath::vector3r& target, const tmmath::vector3r& up);
    void set(const CameraPose& pose) { set(pose.eye, pose.target, pose.up); }
    void setEye(const tmmath::vector3r& eye) { set(eye, target, up); }

    tmmath::matrix4r viewMatrix = tmmath::IdentityMatrix;
    tmmath::vector3r eye{0, 0, 0};
    tmmath::vector3r target{0, 0, 0};
    tmmath::vector3r up{0, 0, 0};
    // target − eye, and its length.
    tmmath::vector3r direction{0, 0, 0};
    float distance = 0.0f;
};

// The projection of a view: `matrix` for geometry, `renderMatrix` for drawing (its y row negated
// when `flipY` is set). Kinds: 0 perspective, 1 orthographic scaled by the camera distance, 2
// pixel orthographic. Every setter but setDotsPerInch recomputes the matrices; a zero divisor
// gives a zero element.
class CViewProjection
{
public:
    void setFieldOfView(float degrees);
    void setNearFar(float nearPlane, float farPlane);
    void setFieldOfViewNearFar(float degrees, float nearPlane, float farPlane);
    void setViewportSize(const tmmath::vector2i& size);
    void setKind(int kind, float distance);
    // Recomputes only for kind 1.
    void setDistance(float distance);
    void setDotsPerInch(float dpi) { dotsPerInch = dpi; }
    void set(const tmmath::vector2i& size, float dpi, float degrees, float nearPlane, float farPlane, int kind,
             float distance, bool flip);

    tmmath::matrix4r matrix = tmmath::IdentityMatrix;
    tmmath::matrix4r renderMatrix = tmmath::IdentityMatrix;
    float originX = 0.0f, originY = 0.0f;
    float width = 0.0f, height = 0.0f;
    std::int32_t widthDots = 0, heightDots = 0;
    float aspect = 0.0f;
    float fieldOfView = 0.0f;
    float nearPlane = 0.0f, farPlane = 0.0f;
    float inverseDistance = tmmath::hardfloat::real32_t::Max;
    float dotsPerInch = 0.0f;
    std::int32_t kind = 0;
    bool flipY = false;

private:
    void setSize(const tmmath::vector2i& size);
    void recompute();
};

// The map view's eye: camera, projection with near and far planes that follow the camera, the
// frustum and the part of the map plane it sees, and the hub of the view components, which it
// informs of every change. It does not own its components. No operation fails; before
// `initialise` the broadcasts do nothing. One thread (the map widget's).
class CView
{
public:
    // Takes a reference on the surface manager and keeps the owner handle for its life; draws
    // through `render` (not owned).
    CView(ISurfaceManager* surfaceManager, const boost::shared_ptr<void>& ownerHandle, IRender* render);
    // The same drawing into a software frame buffer shown through `presenter` (not owned).
    CView(ISurfaceManager* surfaceManager, const boost::shared_ptr<void>& ownerHandle, ISurfacePresenter* presenter,
          bool withDepth);
    ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // The first call after construction; later calls are ignored.
    void initialise(const tmmath::vector2i& size, float dotsPerInch, float fieldOfView, int kind,
                    const tmmath::vector3r& eye, const tmmath::vector3r& target, const tmmath::vector3r& up,
                    ICoordSystem* coordSystem, bool flipY);
    void setEye(const tmmath::vector3r& eye);
    void setCamera(const tmmath::vector3r& eye, const tmmath::vector3r& target, const tmmath::vector3r& up);
    void setProjectionKind(int kind);
    void setFieldOfView(float degrees);
    void setDotsPerInch(float dpi);
    void setViewportSize(const tmmath::vector2i& size);
    // Between the two, changes still recompute but components hear nothing; resuming tells them
    // once, with `kind`.
    void suspendNotifications() { notificationsSuspended_ = true; }
    void resumeNotifications(int kind);
    bool isRenderEnabled() const { return renderEnabled_; }
    void setRenderEnabled(bool enabled) { renderEnabled_ = enabled; }

    // Appends the component and makes this view its owner; an initialised view tells it the
    // view at once (change kind 0).
    void addComponent(IViewComponent* component);
    // Takes the component out and empties the render tree, whose nodes may live in its scene.
    void removeComponent(IViewComponent* component);
    // Detaches every component; the view is no longer initialised.
    void clearComponents();
    void setOption1(bool value);
    void setOption2(bool value);
    void prepareFrame(int a);
    // Once initialised and while rendering is enabled: the render tree drops last frame's nodes
    // and every component adds its own.
    void rebuildRenderTree(int a);
    // Once initialised and while rendering is enabled: the render tree draws its nodes with the
    // view's projection and camera, clearing to `*clearColor` when given.
    void render(const std::uint32_t* clearColor, bool clearDepth);
    void collectLabels();
    void setLabelingMode(int mode);
    void setLabelingObject(const boost::shared_ptr<void>& object);

    // Asks the components that are scene nodes, in list order, for their hit test; true at the
    // first that answers true. Works before `initialise` too.
    bool hitTest(IIdentifyProcessor& query);
    // Once initialised, walks the scene of every component that is a scene node (the predicate
    // decides whether a node's children are visited).
    void visitComponentScenes(const boost::function<bool(ISceneNode*)>& predicate);
    void visitComponentScenes(const boost::function<bool(const ISceneNode*)>& predicate);

    // Recomputes near and far, the projection, the frustum and the visible area, then tells the
    // components (unless suspended) with the change kind.
    void update(int kind);

    // Near and far planes for a camera over `plane`: far twice the depth of the point where the
    // ray through the middle of the top screen edge meets the plane (654.45154 when the ray runs
    // parallel to it), near what a 16-bit depth buffer can still separate at that far, at most
    // half the depth.
    static void computeNearFar(float fieldOfView, const CViewCamera& camera, const tmmath::plane3r& plane,
                               float& nearPlane, float& farPlane);

    ICoordSystem* getCoordSystem() const { return coordSystem_; }
    ISurfaceManager* getSurfaceManager() const { return surfaceManager_.get(); }
    CRenderTree& getRenderTree() const { return *renderTree_; }
    const CViewProjection& getProjection() const { return projection_; }
    const CViewCamera& getCamera() const { return camera_; }
    const tmmath::matrix4r& getViewProjection() const { return viewProjection_; }
    const tmmath::frustum& getFrustum() const { return frustum_; }
    const tmmath::trapezium<tmmath::hardfloat::real32_t>& getVisibleArea() const { return visibleArea_; }
    bool isInitialised() const { return initialised_; }

private:
    template <typename Call>
    void broadcast(Call call);

    ICoordSystem* coordSystem_ = nullptr;
    boost::intrusive_ptr<ISurfaceManager> surfaceManager_;
    boost::shared_ptr<void> ownerHandle_;
    std::unique_ptr<CRenderTree> renderTree_;
    CViewProjection projection_;
    CViewCamera camera_;
    tmmath::matrix4r viewProjection_ = tmmath::IdentityMatrix;
    tmmath::frustum frustum_{};
    tmmath::trapezium<tmmath::hardfloat::real32_t> visibleArea_{};
    std::list<IViewComponent*> components_;
    bool notificationsSuspended_ = false;
    bool initialised_ = false;
    bool renderEnabled_ = true;
};

} // namespace tmrender
} // namespace tme
