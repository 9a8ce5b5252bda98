#pragma once

#include "engine/data/IProjectPart.h"
#include "engine/data/IdRangeTree.h"

#include <map>
#include <string>
#include <vector>

namespace sublayer_test {

using namespace tme::tmrender;

// A project part that records the calls it gets, in order, and has a node for the phases it is
// given; its geometry-changed flag is set by the test.
struct RecordingPart : IProjectPart
{
    explicit RecordingPart(std::uint32_t id, const std::vector<std::wstring>& phases = {}) : id(id)
    {
        for (const std::wstring& phase : phases) {
            nodes[phase] = SceneNodePtr(new ISceneNode);
            selectionNodes[phase] = SceneNodePtr(new ISceneNode);
        }
    }

    void setLiteRenderingMode(bool lite) override { calls.push_back(lite ? "lite on" : "lite off"); }
    void processLoadingEvents() override { calls.push_back("frame"); }
    bool hasActiveAnimations(std::uint32_t) const override
    {
        ++animationQuestions;
        return animating;
    }
    void dispatchAnimationEvent(std::uint32_t kind, std::int32_t value) override
    {
        calls.push_back("animate " + std::to_string(kind) + " " + std::to_string(value));
    }
    void purgeOutOfViewNodes() override { calls.push_back("purge"); }
    ISceneNode* nodeForPhase(const std::wstring& phase) const override { return find(nodes, phase); }
    ISceneNode* nodeForSelectionPhase(const std::wstring& phase) const override { return find(selectionNodes, phase); }
    void onCameraChange() override { calls.push_back("camera"); }
    void onSublayerGroupChange() override { calls.push_back("group"); }
    void setViewport(CSceneViewPort* v) override
    {
        viewport = v;
        calls.push_back(v ? "viewport" : "no viewport");
    }
    bool getGeometryChangedFlag() override
    {
        const bool was = changed;
        changed = false;
        return was;
    }
    std::uint32_t layerId() const override { return id; }
    const std::wstring& name() const override { return partName; }
    const IdRangeTree& objectFilter() const override { return filter; }
    bool isEnabled() const override { return true; }
    void setEnabled(bool) override {}
    void setSelection(std::uint32_t, const SceneNodePtr&, const boost::optional<std::int32_t>&) override {}
    void removeSelection(std::uint32_t) override {}

    static ISceneNode* find(const std::map<std::wstring, SceneNodePtr>& table, const std::wstring& phase)
    {
        const auto found = table.find(phase);
        return found == table.end() ? nullptr : found->second.get();
    }

    std::uint32_t id;
    std::wstring partName = L"part";
    IdRangeTree filter;
    std::map<std::wstring, SceneNodePtr> nodes;
    std::map<std::wstring, SceneNodePtr> selectionNodes;
    std::vector<std::string> calls;
    CSceneViewPort* viewport = nullptr;
    bool changed = false;
    bool animating = false;
    mutable int animationQuestions = 0;
};

} // namespace sublayer_test
