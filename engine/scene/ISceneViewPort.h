#pragma once

#include "engine/scene/ViewGeometry.h"

namespace tme {
namespace tmrender {

// How a scene is seen on the screen, as the passes over it read it: matrices, screen size and
// units, the frustum, the visible and loading areas of the map plane and the derived view
// figures. Lengths: screen in dots, space in scene units, map in metres. Nothing here fails.
class ISceneViewPort
{
public:
    using Trapezium = tmmath::trapezium<tmmath::hardfloat::real32_t>;

    virtual ~ISceneViewPort() {}

    // Degrees (the whole vertical field).
    virtual float getFieldOfView() const = 0;
    virtual const tmmath::vector2r& getScreenSize() const = 0;
    // Half width, centre x, half height, centre y, in dots.
    virtual const float* getScreenTransform() const = 0;
    virtual float screenToMetres(float v) const = 0;
    virtual float metresToScreen(float v) const = 0;
    virtual float screenToMillimetres(float v) const = 0;
    virtual float millimetresToScreen(float v) const = 0;
    virtual const tmmath::matrix4r& getInverseTransformation() const = 0;
    virtual const tmmath::matrix4r& getProjectionMatrix() const = 0;
    virtual const tmmath::matrix4r& getViewProjectionMatrix() const = 0;
    // 0 on the screen, 1 off it, 2 behind or at the camera.
    virtual int projectToScreen(const tmmath::vector3r& p, tmmath::vector2r& screen) const = 0;
    // viewProjection × (p, 1): x, y, z, w.
    virtual void transformToClip(const tmmath::vector3r& p, float clip[4]) const = 0;
    // (Max, Max, 0) when the ray through the screen point runs parallel to the map plane.
    virtual tmmath::vector3r screenToMapPlane(const tmmath::vector2r& s) const = 0;
    // True when the ray runs parallel to the plane (`out` untouched) or meets it behind its origin.
    virtual bool screenToPlaneAtHeight(const tmmath::vector2r& s, float h, tmmath::vector3r& out) const = 0;
    virtual tmmath::vector3r getScreenXAxis() const = 0;
    virtual tmmath::vector3r getScreenYAxis() const = 0;
    virtual tmmath::vector3r getBackVector() const = 0;
    virtual const tmmath::matrix4r& getViewMatrix() const = 0;
    virtual const tmmath::ray3r& getViewRay() const = 0;
    virtual const tmmath::ray3r& getViewRay2() const = 0;
    virtual const tmmath::frustum& getFrustum() const = 0;
    // The lowest height of the frustum's near face: how far above the map plane the view starts.
    // Models whose top does not stay below it are hidden.
    virtual float getViewClearance() const = 0;
    // From the near to the far face of the frustum; the direction is not normalised.
    virtual tmmath::ray3r screenToRay(const tmmath::vector2r& s) const = 0;
    virtual float metresToSpace(float v) const = 0;
    virtual float spaceToMetres(float v) const = 0;
    virtual tmmath::vector2r metresToSpace(const tmmath::vector2r& v) const = 0;
    virtual tmmath::vector2r spaceToMetres(const tmmath::vector2r& v) const = 0;
    virtual tmmath::vector3r metresToSpace(const tmmath::vector3r& v) const = 0;
    virtual tmmath::vector3r spaceToMetres(const tmmath::vector3r& v) const = 0;
    // Map metres shown per metre of screen at the look-at point.
    virtual float getScale() const = 0;
    virtual float getScaleAt(const tmmath::vector3r& p) const = 0;
    virtual const Trapezium& getVisibleArea() const = 0;
    virtual const Trapezium& getLoadingArea() const = 0;
    virtual Trapezium getVisibleAreaInCentimetres() const = 0;
    virtual const tmmath::vector3r& getLookAtPoint() const = 0;
    virtual float getViewDirDotZ() const = 0;
    // Radians; 0 looking straight down.
    virtual float getTilt() const = 0;
    virtual float getScreenYDotX() const = 0;
    virtual float getEyeDistance() const = 0;
    virtual float getLookAtDistance() const = 0;
    // 0 perspective, 1 orthographic scaled by the camera distance, 2 pixel orthographic.
    virtual int getProjectionMode() const = 0;
    // Dots to map metres and back.
    virtual float screenToMap(float v) const = 0;
    virtual float mapToScreen(float v) const = 0;
    // A flag stored for the viewport's users; the viewport itself does nothing with it.
    virtual bool getUserFlag() const = 0;
    virtual void setUserFlag(bool value) = 0;
};

} // namespace tmrender
} // namespace tme
