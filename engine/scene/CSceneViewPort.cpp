#include "engine/scene/CSceneViewPort.h"

#include "engine/scene/CView.h"
#include "engine/scene/ICoordSystem.h"

#include <cmath>

namespace tme {
namespace tmrender {

namespace {

using real = tmmath::hardfloat::real32_t;

const float kDotsPerMetrePerDpi = 39.37008f;

tmmath::matrix4r uniformScale(float r)
{
    tmmath::matrix4r s{};
    s[0] = s[5] = s[10] = r;
    s[15] = real::One;
    return s;
}

// x, y and w of (p, 1) under rows 0, 1 and 3 of m.
void projectRows(const tmmath::matrix4r& m, const tmmath::vector3r& p, float& x, float& y, float& w)
{
    x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
}

bool inUnitRange(float v) { return v >= -1.0f && v <= 1.0f; }

} // namespace

CSceneViewPort::CSceneViewPort(const float& spaceUnitMillimetres, const float& dpi)
    : projection(tmmath::IdentityMatrix), view(tmmath::IdentityMatrix), viewProjection(tmmath::IdentityMatrix),
      viewProjectionCopy(tmmath::IdentityMatrix), transformation(tmmath::IdentityMatrix),
      inverseTransformation(tmmath::IdentityMatrix), eye(tmmath::ZAxis), halfFieldOfView(30.0f), dotsPerInch(dpi),
      projectionMode(2), userFlag(false)
{
    spaceUnit.setFactor(spaceUnitMillimetres * 0.001f);
    setDensity(dpi);
    mapUnit.setFactor(dpi * kDotsPerMetrePerDpi / real::One);
    screenSize = {100.0f, 100.0f};
    for (int i = 0; i < 4; ++i)
        screenTransform[i] = screenTransform2[i] = 50.0f;
    updateDerived();
}

void CSceneViewPort::setDensity(float dpi)
{
    dotsPerInch = dpi;
    screenUnit.inverse = dpi * kDotsPerMetrePerDpi;
    screenUnit.factor = tmmath::reciprocalOrMax(screenUnit.inverse);
}

void CSceneViewPort::setScreen(const tmmath::vector2i& size)
{
    screenSize = {float(size.x), float(size.y)};
    const float record[4] = {screenSize.x * 0.5f, screenSize.x * 0.5f + 0.0f, screenSize.y * 0.5f,
                             screenSize.y * 0.5f + 0.0f};
    for (int i = 0; i < 4; ++i)
        screenTransform[i] = screenTransform2[i] = record[i];
}

void CSceneViewPort::setParameters(int mode, float fieldOfView, float dpi, const tmmath::vector2i& size)
{
    projectionMode = mode;
    halfFieldOfView = fieldOfView * 0.5f;
    setDensity(dpi);
    setScreen(size);
}

void CSceneViewPort::setScreenSize(const tmmath::vector2i& size)
{
    setScreen(size);
    updateDerived();
}

void CSceneViewPort::setProjectionAndCamera(const CameraPose& pose, const CViewProjection& proj)
{
    CViewCamera camera;
    camera.set(pose);
    projection = proj.matrix;
    view = camera.viewMatrix;
    viewProjection = viewProjectionCopy = projection * view;
    eye = transformation.transformPoint(pose.eye);
    updateDerived();
}

void CSceneViewPort::update(const CViewProjection& proj, int mode, float fieldOfView, const CViewCamera& camera,
                            const tmmath::vector3r& cameraEye, const tmmath::matrix4r& t)
{
    transformation = t;
    inverseTransformation = tmmath::inverse(t);
    projection = t * proj.matrix;
    view = camera.viewMatrix;
    viewProjection = viewProjectionCopy = projection * view;
    eye = t.transformPoint(cameraEye);
    projectionMode = mode;
    halfFieldOfView = fieldOfView * 0.5f;
    updateDerived();
}

void CSceneViewPort::updateFromSpaceUnit(float spaceUnitMillimetres, const CViewProjection& proj,
                                         const CViewCamera& camera, const tmmath::matrix4r& t)
{
    const float other = spaceUnitMillimetres * 0.001f;
    const float r = other == spaceUnit.factor ? real::One : spaceUnit.inverse / tmmath::reciprocalOrMax(other);
    update(proj, proj.kind, proj.fieldOfView, camera, camera.eye, t * uniformScale(r));
}

void CSceneViewPort::updateFromCamera(const CView& source, const tmmath::matrix4r& t)
{
    const CViewProjection& proj = source.getProjection();
    setDensity(proj.dotsPerInch);
    setScreen({proj.widthDots, proj.heightDots});
    float r = real::One;
    if (const ICoordSystem* coordSystem = source.getCoordSystem()) {
        const tmmath::SpaceUnit& unit = coordSystem->getUnit();
        if (unit.factor != spaceUnit.factor) {
            const float u = unit.fromBase(real::One);
            r = u != 0.0f ? real::One * spaceUnit.inverse / u : 0.0f;
        }
    }
    update(proj, proj.kind, proj.fieldOfView, source.getCamera(), source.getCamera().eye, t * uniformScale(r));
}

void CSceneViewPort::updateDerived()
{
    viewRay.origin = eye;
    viewRay.direction = {-view[2], -view[6], -view[10]};
    const tmmath::vector3r& direction = viewRay.direction;

    tmmath::updateFrustum(frustum, viewProjection * inverseTransformation);
    // Corners 4 to 7 lie on the near face; without a roll they have two heights. A NaN stays.
    viewClearance = frustum.corners[4].z;
    for (int corner = 5; corner < 8; ++corner) {
        const float z = frustum.corners[corner].z;
        if (z < viewClearance || z != z)
            viewClearance = z;
    }

    const tmmath::plane3r& nearPlane = frustum.planes[tmmath::frustum::Near];
    const float d = tmmath::dot(nearPlane.normal, direction);
    if (d != 0.0f)
        nearPoint = eye + direction * (-tmmath::signedValue(nearPlane, eye) / d);

    const float towardsMap = tmmath::dot(tmmath::MapPlane.normal, direction);
    if (!(eye.z > 0.0f) || towardsMap == 0.0f) {
        scale = viewDirDotZ = tilt = screenYDotX = eyeDistance = lookAtDistance = 0.0f;
        return;
    }
    lookAtPoint = eye + direction * (-tmmath::signedValue(tmmath::MapPlane, eye) / towardsMap);
    tmmath::updateVisibleArea(visibleArea, frustum);
    updateLoadingArea();
    scale = getScaleAt(lookAtPoint);
    viewDirDotZ = tmmath::dot(direction, tmmath::ZAxis);
    tilt = std::acos(std::fabs(viewDirDotZ));
    screenYDotX = tmmath::dot(getScreenYAxis(), tmmath::XAxis);
    eyeDistance = tmmath::length(eye);
    lookAtDistance = tmmath::length(lookAtPoint);
    mapUnit.factor = scale != 0.0f ? dotsPerInch * kDotsPerMetrePerDpi / scale : 0.0f;
    mapUnit.inverse = tmmath::reciprocalOrMax(mapUnit.factor);
}

// The visible area widened at its near edge to the vertical plane through the frustum's near
// bottom edge, so that data below the screen's lower edge is loaded too.
void CSceneViewPort::updateLoadingArea()
{
    const tmmath::plane3r& bottom = frustum.planes[tmmath::frustum::Bottom];
    if (tmmath::dot(tmmath::MapPlane.normal, bottom.normal) >= 0.0f) {
        loadingArea = visibleArea;
        return;
    }
    const tmmath::vector3r& c6 = frustum.corners[6];
    const tmmath::vector3r& c7 = frustum.corners[7];
    tmmath::plane3r edge;
    edge.normal = tmmath::normalise(tmmath::cross(c7 - c6, tmmath::vector3r{c6.x, c6.y, 0.0f} - c6));
    edge.d = -tmmath::dot(edge.normal, c6);

    loadingArea.corners[0] = visibleArea.corners[0];
    loadingArea.corners[1] = visibleArea.corners[1];
    tmmath::vector3r p;
    loadingArea.corners[2] = visibleArea.corners[2];
    if (tmmath::intersectPlanes(tmmath::MapPlane, frustum.planes[tmmath::frustum::Left], edge, p))
        loadingArea.corners[2] = {p.x, p.y};
    loadingArea.corners[3] = loadingArea.corners[2];
    if (tmmath::intersectPlanes(tmmath::MapPlane, frustum.planes[tmmath::frustum::Right], edge, p))
        loadingArea.corners[3] = {p.x, p.y};
    tmmath::updateBounds(loadingArea);
}

float CSceneViewPort::getScaleAt(const tmmath::vector3r& p) const
{
    const float denominator = screenSize.y * 0.5f * screenUnit.factor;
    if (denominator == 0.0f)
        return 0.0f;
    return std::fabs(std::tan(halfFieldOfView * real::DegToRadMultiplyer)) *
           (spaceUnit.factor * tmmath::length(p - eye)) / denominator;
}

int CSceneViewPort::projectToScreen(const tmmath::vector3r& p, tmmath::vector2r& screen) const
{
    const float halfWidth = screenTransform[0], centreX = screenTransform[1];
    const float halfHeight = screenTransform[2], centreY = screenTransform[3];
    const tmmath::matrix4r& m = viewProjection;
    if (projectionMode == 0) {
        float x, y, w;
        projectRows(m, p, x, y, w);
        if (std::fabs(w) < 0.0001f) {
            // On the camera plane: pushed towards the look-at point until just in front of it.
            float xL, yL, wL;
            projectRows(m, lookAtPoint, xL, yL, wL);
            const float f = wL - w != 0.0f ? (0.0001f - w) / (wL - w) : 0.0f;
            screen.x = centreX + (x + (xL - x) * f) * 10000.0f * halfWidth;
            screen.y = centreY + (y + (yL - y) * f) * 10000.0f * halfHeight;
            return 2;
        }
        const float nx = x / w, ny = y / w;
        screen.x = centreX + nx * halfWidth;
        screen.y = centreY + ny * halfHeight;
        if (w < 0.0f)
            return 2;
        return inUnitRange(nx) && inUnitRange(ny) ? 0 : 1;
    }
    const tmmath::vector3r n = m.transformPoint(p);
    screen.x = centreX + n.x * halfWidth;
    screen.y = centreY + n.y * halfHeight;
    return inUnitRange(n.x) && inUnitRange(n.y) && inUnitRange(n.z) ? 0 : 1;
}

void CSceneViewPort::transformToClip(const tmmath::vector3r& p, float clip[4]) const
{
    const tmmath::matrix4r& m = viewProjectionCopy;
    for (int r = 0; r < 4; ++r)
        clip[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
}

tmmath::ray3r CSceneViewPort::screenToRay(const tmmath::vector2r& s) const
{
    const float u = screenSize.x != 0.0f ? s.x / screenSize.x : 0.0f;
    const float v = screenSize.y != 0.0f ? s.y / screenSize.y : 0.0f;
    const tmmath::vector3r* c = frustum.corners;
    const tmmath::vector3r nearAt = c[4] + (c[5] - c[4]) * u + (c[6] - c[4]) * v;
    const tmmath::vector3r farAt = c[0] + (c[1] - c[0]) * u + (c[2] - c[0]) * v;
    return {nearAt, farAt - nearAt};
}

tmmath::vector3r CSceneViewPort::screenToMapPlane(const tmmath::vector2r& s) const
{
    const tmmath::ray3r ray = screenToRay(s);
    const float k = tmmath::dot(tmmath::MapPlane.normal, ray.direction);
    if (k == 0.0f)
        return {real::Max, real::Max, 0.0f};
    return ray.origin + ray.direction * (-tmmath::signedValue(tmmath::MapPlane, ray.origin) / k);
}

bool CSceneViewPort::screenToPlaneAtHeight(const tmmath::vector2r& s, float h, tmmath::vector3r& out) const
{
    const tmmath::ray3r ray = screenToRay(s);
    const float k = tmmath::dot(tmmath::MapPlane.normal, ray.direction);
    if (k == 0.0f)
        return true;
    const float t = -(tmmath::dot(tmmath::MapPlane.normal, ray.origin) - h) / k;
    out = ray.origin + ray.direction * t;
    return t < 0.0f;
}

tmmath::vector3r CSceneViewPort::getScreenXAxis() const { return {view[0], view[4], view[8]}; }

tmmath::vector3r CSceneViewPort::getScreenYAxis() const
{
    const tmmath::vector3r y{view[1], view[5], view[9]};
    return projection[5] < 0.0f ? y * -1.0f : y;
}

tmmath::vector3r CSceneViewPort::getBackVector() const { return {view[2], view[6], view[10]}; }

tmmath::vector2r CSceneViewPort::metresToSpace(const tmmath::vector2r& v) const
{
    return {metresToSpace(v.x), metresToSpace(v.y)};
}

tmmath::vector2r CSceneViewPort::spaceToMetres(const tmmath::vector2r& v) const
{
    return {spaceToMetres(v.x), spaceToMetres(v.y)};
}

tmmath::vector3r CSceneViewPort::metresToSpace(const tmmath::vector3r& v) const
{
    return {metresToSpace(v.x), metresToSpace(v.y), metresToSpace(v.z)};
}

tmmath::vector3r CSceneViewPort::spaceToMetres(const tmmath::vector3r& v) const
{
    return {spaceToMetres(v.x), spaceToMetres(v.y), spaceToMetres(v.z)};
}

ISceneViewPort::Trapezium CSceneViewPort::getVisibleAreaInCentimetres() const
{
    Trapezium t = visibleArea;
    for (tmmath::vector2r& c : t.corners)
        c = {spaceToMetres(c.x) * 100.0f, spaceToMetres(c.y) * 100.0f};
    tmmath::updateBounds(t);
    return t;
}

ISceneViewPort::Trapezium CSceneViewPort::spaceTrapeziumToMetres(const Trapezium& t) const
{
    Trapezium out = t;
    for (tmmath::vector2r& c : out.corners)
        c = spaceToMetres(c);
    tmmath::updateBounds(out);
    return out;
}

} // namespace tmrender
} // namespace tme
