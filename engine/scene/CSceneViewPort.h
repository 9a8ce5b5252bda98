#pragma once

#include "engine/scene/ISceneViewPort.h"

namespace tme {
namespace tmrender {

class CView;
class CViewCamera;
class CViewProjection;
struct CameraPose;

// How a map, a project or a dynamic sublayer sees its scene: the view's matrices carried into the
// scene's coordinates by an extra world matrix, the screen and its units, the frustum, the visible
// and loading areas on the map plane and the derived figures. A value object held by its owner
// and refreshed on every camera change; usable right after construction (identity matrices, a
// 100 x 100 screen). Degenerate input is absorbed (see each operation), never reported. One
// thread (the map view's).
class CSceneViewPort : public ISceneViewPort
{
public:
    // One scene unit is `spaceUnitMillimetres` mm; the screen has `dotsPerInch`.
    CSceneViewPort(const float& spaceUnitMillimetres, const float& dotsPerInch);

    float getFieldOfView() const override { return 2.0f * halfFieldOfView; }
    const tmmath::vector2r& getScreenSize() const override { return screenSize; }
    const float* getScreenTransform() const override { return screenTransform; }
    float screenToMetres(float v) const override { return v * screenUnit.factor; }
    float metresToScreen(float v) const override { return v * screenUnit.inverse; }
    float screenToMillimetres(float v) const override { return v * screenUnit.factor * 1000.0f; }
    float millimetresToScreen(float v) const override { return v * 0.001f * screenUnit.inverse; }
    const tmmath::matrix4r& getInverseTransformation() const override { return inverseTransformation; }
    const tmmath::matrix4r& getProjectionMatrix() const override { return projection; }
    const tmmath::matrix4r& getViewProjectionMatrix() const override { return viewProjectionCopy; }
    int projectToScreen(const tmmath::vector3r& p, tmmath::vector2r& screen) const override;
    void transformToClip(const tmmath::vector3r& p, float clip[4]) const override;
    tmmath::vector3r screenToMapPlane(const tmmath::vector2r& s) const override;
    bool screenToPlaneAtHeight(const tmmath::vector2r& s, float h, tmmath::vector3r& out) const override;
    tmmath::vector3r getScreenXAxis() const override;
    tmmath::vector3r getScreenYAxis() const override;
    tmmath::vector3r getBackVector() const override;
    const tmmath::matrix4r& getViewMatrix() const override { return view; }
    const tmmath::ray3r& getViewRay() const override { return viewRay; }
    const tmmath::ray3r& getViewRay2() const override { return viewRay; }
    const tmmath::frustum& getFrustum() const override { return frustum; }
    float getViewClearance() const override { return viewClearance; }
    tmmath::ray3r screenToRay(const tmmath::vector2r& s) const override;
    float metresToSpace(float v) const override { return v * spaceUnit.inverse; }
    float spaceToMetres(float v) const override { return v * spaceUnit.factor; }
    tmmath::vector2r metresToSpace(const tmmath::vector2r& v) const override;
    tmmath::vector2r spaceToMetres(const tmmath::vector2r& v) const override;
    tmmath::vector3r metresToSpace(const tmmath::vector3r& v) const override;
    tmmath::vector3r spaceToMetres(const tmmath::vector3r& v) const override;
    float getScale() const override { return scale; }
    float getScaleAt(const tmmath::vector3r& p) const override;
    const Trapezium& getVisibleArea() const override { return visibleArea; }
    const Trapezium& getLoadingArea() const override { return loadingArea; }
    Trapezium getVisibleAreaInCentimetres() const override;
    const tmmath::vector3r& getLookAtPoint() const override { return lookAtPoint; }
    float getViewDirDotZ() const override { return viewDirDotZ; }
    float getTilt() const override { return tilt; }
    float getScreenYDotX() const override { return screenYDotX; }
    float getEyeDistance() const override { return eyeDistance; }
    float getLookAtDistance() const override { return lookAtDistance; }
    int getProjectionMode() const override { return projectionMode; }
    float screenToMap(float v) const override { return v * mapUnit.inverse; }
    float mapToScreen(float v) const override { return v * mapUnit.factor; }
    bool getUserFlag() const override { return userFlag; }
    void setUserFlag(bool value) override { userFlag = value; }

    // Each corner from scene units to metres, bounds recomputed.
    virtual Trapezium spaceTrapeziumToMetres(const Trapezium& t) const;

    // Projection kind, field of view, density and screen size; nothing is recomputed.
    void setParameters(int mode, float fieldOfView, float dotsPerInch, const tmmath::vector2i& size);
    void setScreenSize(const tmmath::vector2i& size);
    // The pose's look-at camera under the projection as it is, with the transformation of the
    // last update kept.
    void setProjectionAndCamera(const CameraPose& pose, const CViewProjection& proj);
    // Projection T × P, view V, eye T × eye, then every derived value.
    void update(const CViewProjection& proj, int mode, float fieldOfView, const CViewCamera& camera,
                const tmmath::vector3r& eye, const tmmath::matrix4r& t);
    // `update` with t scaled by the ratio of a `spaceUnitMillimetres` unit to this viewport's.
    void updateFromSpaceUnit(float spaceUnitMillimetres, const CViewProjection& proj, const CViewCamera& camera,
                             const tmmath::matrix4r& t);
    // The view's projection and camera, with t scaled by the ratio of the view's coordinate-system
    // unit to this viewport's (1 when the view has no coordinate system yet).
    void updateFromCamera(const CView& view, const tmmath::matrix4r& t);
    // Recomputes the view ray, frustum, areas, look-at point, scale and map unit from the matrices.
    // With the eye at or below the map plane, or a view parallel to it, the six view figures become
    // 0 and the areas, look-at point and map unit keep their values.
    void updateDerived();

    tmmath::matrix4r projection;
    tmmath::matrix4r view;
    tmmath::matrix4r viewProjection;
    tmmath::matrix4r viewProjectionCopy;
    tmmath::matrix4r transformation;
    tmmath::matrix4r inverseTransformation;
    float screenTransform[4];
    float screenTransform2[4];
    tmmath::vector2r screenSize;
    tmmath::frustum frustum{};
    float viewClearance = 0.0f;
    Trapezium visibleArea{};
    Trapezium loadingArea{};
    tmmath::ray3r viewRay{};
    tmmath::vector3r eye;
    tmmath::vector3r nearPoint{0, 0, 0};
    tmmath::SpaceUnit spaceUnit;
    tmmath::ScreenUnit screenUnit;
    tmmath::MapUnit mapUnit;
    tmmath::vector3r lookAtPoint{0, 0, 0};
    float scale = 0.0f;
    float viewDirDotZ = 0.0f;
    float tilt = 0.0f;
    float screenYDotX = 0.0f;
    float eyeDistance = 0.0f;
    float lookAtDistance = 0.0f;
    float halfFieldOfView;
    float dotsPerInch;
    std::int32_t projectionMode;
    bool userFlag;

private:
    void setDensity(float dpi);
    void setScreen(const tmmath::vector2i& size);
    void updateLoadingArea();
};

} // namespace tmrender
} // namespace tme
