#pragma once

#include "engine/labels/LabelingObject.h"
#include "engine/labels/LabelingTree.h"
#include "engine/scene/CSceneViewPort.h"

#include <string>
#include <vector>

namespace labelingtest {

using namespace tme::tmrender;
using namespace tme::tmrender::labeling;
using tmmath::vector2r;
using tmmath::vector3r;

// A flat view of the map plane: one scene unit is one dot, screen y runs down from the top of
// a `width` × `height` screen whose top-left corner shows map point (originX, originY + height).
// A point with z < 0 cannot be projected.
class FlatViewPort : public CSceneViewPort
{
public:
    FlatViewPort(float w = 100.0f, float h = 100.0f) : CSceneViewPort(1000.0f, 96.0f) { resize(w, h); }
    void resize(float w, float h)
    {
        screen = {w, h};
        area = tmmath::make_trapezium({originX, originY + h}, {originX + w, originY + h}, {originX, originY},
                                      {originX + w, originY});
    }
    const tmmath::vector2r& getScreenSize() const override { return screen; }
    const Trapezium& getVisibleArea() const override { return area; }
    int projectToScreen(const vector3r& p, vector2r& s) const override
    {
        lastZ = p.z;
        s = {p.x - originX, originY + screen.y - p.y};
        if (p.z < 0.0f)
            return 2;
        return s.x >= 0 && s.y >= 0 && s.x <= screen.x && s.y <= screen.y ? 0 : 1;
    }
    vector3r screenToMapPlane(const vector2r& s) const override
    {
        return {s.x + originX, originY + screen.y - s.y, 0.0f};
    }
    float spaceToMetres(float v) const override { return v; }
    float mapToScreen(float v) const override { return v; }

    float originX = 0.0f;
    float originY = 0.0f;
    tmmath::vector2r screen{100.0f, 100.0f};
    Trapezium area;
    mutable float lastZ = 0.0f;
};

// A label source with plain fields; it logs its verdicts ("show 0 2.5", "confirm", "hide",
// "reset") and forgets its placement object when that object is destroyed.
class FakeLabelSource : public IObject
{
public:
    FakeLabelSource(std::uint32_t first, std::uint32_t prio, vector2r labelSize, vector2r at)
        : id{first, 0}, priority(prio), size(labelSize)
    {
        anchor = {at.x, at.y, 0.0f};
    }
    ~FakeLabelSource() override
    {
        if (object)
            object->release();
    }

    LabelingID getLabelingId() const override { return id; }
    std::uint32_t getPriority() const override { return priority; }
    vector2r getSize() const override { return size; }
    std::int32_t getHorizontalAlignment() const override { return hAlign; }
    std::int32_t getVerticalAlignment() const override { return vAlign; }
    vector2r getOffset() const override { return offset; }
    void getMargins(float out[4]) const override
    {
        for (int i = 0; i < 4; ++i)
            out[i] = margins[i];
    }
    float getHeightScale() const override { return heightScale; }
    IObject* getPartner() override { return partner; }
    float getPathParameter() const override { return 0.25f; }
    std::int32_t getTopInset() const override { return topInset; }
    std::int32_t getBottomInset() const override { return 0; }
    std::int32_t getSideInset() const override { return sideInset; }
    float getPathTrimLength() const override { return trim; }
    float getBandExtension() const override { return extension; }
    std::int32_t getPlacementKind() const override { return kind; }
    const float* getAnchorVertices(int* components, int* stride, int* count) override
    {
        const bool isPath = !path.empty();
        if (components)
            *components = isPath ? 2 : anchorComponents;
        if (stride)
            *stride = isPath ? pathStride : anchorComponents * 4;
        if (count)
            *count = isPath ? (pathStride > 0 ? int(path.size() * sizeof(float) / std::size_t(pathStride)) : 0)
                            : anchorCount;
        return isPath ? path.data() : (anchorCount ? &anchor.x : nullptr);
    }
    bool showAt(std::int32_t index, float at) override
    {
        log.push_back("show " + std::to_string(index) + " " + std::to_string(at).substr(0, 4));
        shownAt = {index, at};
        if (refuse)
            return false;
        shown = true;
        return true;
    }
    void confirmShown() override { log.push_back("confirm"); }
    void hide() override
    {
        log.push_back("hide");
        shown = false;
    }
    void resetVisibility() override { log.push_back("reset"); }
    bool isShown() const override { return shown; }
    IInternalData* getPlacementObject() const override { return object; }
    void setPlacementObject(IInternalData* o) override { object = o; }

    CObject* placement() const { return dynamic_cast<CObject*>(object); }
    bool logged(const std::string& entry) const
    {
        for (const std::string& e : log)
            if (e == entry)
                return true;
        return false;
    }

    LabelingID id;
    std::uint32_t priority;
    vector2r size;
    vector3r anchor;
    int anchorComponents = 2;
    int anchorCount = 1;
    float heightScale = 1.0f;
    std::int32_t hAlign = 1;
    std::int32_t vAlign = 1;
    vector2r offset{0, 0};
    float margins[4] = {0, 0, 0, 0};
    IObject* partner = nullptr;
    std::int32_t kind = 0;
    std::int32_t topInset = 0;
    std::int32_t sideInset = 0;
    float trim = 0.0f;
    float extension = 0.0f;
    std::vector<float> path; // vertices of pathStride bytes, x and y first
    int pathStride = 8;
    bool refuse = false;
    bool shown = false;
    std::pair<std::int32_t, float> shownAt{-1, -1.0f};
    IInternalData* object = nullptr;
    std::vector<std::string> log;
};

// One placement frame: begin, offer, place, retry.
inline void runFrame(CTree& tree, const ISceneViewPort& view, const std::vector<FakeLabelSource*>& sources)
{
    tree.beginFrame(&view);
    for (FakeLabelSource* s : sources)
        tree.addSource(s);
    tree.placeAll();
    tree.retryAll();
}

} // namespace labelingtest
