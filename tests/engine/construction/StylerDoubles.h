#pragma once

// Symbols, animators and nodes that record how a node content styler dresses its content.
#include "engine/animators/IAnimator.h"
#include "engine/construction/NodeContentStyler.h"
#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/style/CSymbolContainer.h"
#include "engine/symbols/ISymbol.h"

#include <boost/make_shared.hpp>

#include <map>
#include <string>
#include <vector>

namespace styler_test {

using namespace tme::tmrender;

// An animator of any of the three kinds that counts what it is told.
template <typename Base>
struct CountingAnimator : Base
{
    void attach(IAnimatedSceneNode* node) override { attached.push_back(node); }
    void forget(IAnimatedSceneNode*) override {}
    void detach(IAnimatedSceneNode* node) override { detached.push_back(node); }
    void restart(IAnimatedSceneNode*) override { ++restarts; }
    bool advance(std::int64_t clock) override
    {
        advancedTo = clock;
        return runs;
    }
    void finishAll() override { ++finishes; }
    void pause(IAnimatedSceneNode*, std::int64_t clock) override { pausedAt.push_back(clock); }
    void resume(IAnimatedSceneNode*, std::int64_t clock) override { resumedAt.push_back(clock); }
    AnimationState getState(IAnimatedSceneNode*) const override { return state; }
    bool isTimed() const override { return true; }
    std::uint32_t flags() const override { return requirementFlags; }
    void setScale(const tmmath::vector3r& eye, float scale) override
    {
        lastEye = eye;
        lastScale = scale;
    }
    void updateView(const CSceneViewPort&) override { ++viewUpdates; }

    std::vector<IAnimatedSceneNode*> attached, detached;
    std::vector<std::int64_t> pausedAt, resumedAt;
    int restarts = 0, finishes = 0, viewUpdates = 0;
    std::int64_t advancedTo = -1;
    bool runs = false;
    std::uint32_t requirementFlags = 1;
    AnimationState state;
    tmmath::vector3r lastEye{0, 0, 0};
    float lastScale = 0;
};

struct SkinAnimator : CountingAnimator<ISkinAnimator>
{
    boost::shared_ptr<ISkinAnimator> cloneForCustomColor(const tmmath::CPremultipliedColor&) const override
    {
        return boost::shared_ptr<ISkinAnimator>();
    }
};
using MorphAnimator = CountingAnimator<IMorphAnimator>;
using TransformAnimator = CountingAnimator<ITransformAnimator>;

// A morph animator that builds in the material's arena.
struct ArenaMorphAnimator : CountingAnimator<IMorphAnimatorWithAllocator>
{
    ArenaMorphAnimator() { requirementFlags = 0x11; }
    void attachWithAllocator(IAnimatedSceneNode* node, RenderObjectArena* allocator) override
    {
        attached.push_back(node);
        arenas.push_back(allocator);
    }
    std::vector<RenderObjectArena*> arenas;
};

// A named node that takes an animator; `code` chooses what it passes for.
struct NamedNode : ISceneNode, IAnimatedSceneNode
{
    NamedNode(std::wstring n, std::uint32_t c) : name(std::move(n)), code(c) {}
    std::uint32_t typeCode() const override { return code; }
    IAnimatedSceneNode* getAnimatedNode() override { return this; }
    std::wstring name;
    std::uint32_t code;
};
using NamedNodePtr = boost::intrusive_ptr<NamedNode>;

// Content: takes morph animators (0x3).
inline NamedNodePtr content(const std::wstring& name = L"content")
{
    return NamedNodePtr(new NamedNode(name, 0x3));
}

// A symbol whose wrappers are named after it; animators per animation type.
struct Symbol : ISymbol
{
    explicit Symbol(std::wstring n, bool isHeavySymbol = false) : name(std::move(n)), heavy(isHeavySymbol)
    {
        for (int type = 0; type < 3; ++type)
            skins[type] = boost::make_shared<SkinAnimator>();
    }
    SceneNodePtr createSceneNode(const CustomColor&) override
    {
        return makesWrapper ? SceneNodePtr(new NamedNode(name, 0x1)) : SceneNodePtr();
    }
    SceneNodePtr createTransformSceneNode() override
    {
        return makesDecoration ? SceneNodePtr(new NamedNode(name + L" transform", 0xD00021)) : SceneNodePtr();
    }
    boost::shared_ptr<ISkinAnimator> getSkinAnimator(AnimationType type, const CustomColor&) override
    {
        return skins[type];
    }
    boost::shared_ptr<IMorphAnimator> getMorphAnimator(AnimationType type) override { return morphs[type]; }
    boost::shared_ptr<ITransformAnimator> getTransformAnimator(AnimationType type) override { return transforms[type]; }
    SymbolClass getSymbolClass() const override { return SymbolClass::Area; }
    bool isHeavy() const override { return heavy; }
    void setDisplayMode(std::int32_t mode) override { displayModes.push_back(mode); }

    std::wstring name;
    bool heavy;
    bool makesWrapper = true;
    bool makesDecoration = false;
    boost::shared_ptr<SkinAnimator> skins[3];
    boost::shared_ptr<IMorphAnimator> morphs[3];
    boost::shared_ptr<ITransformAnimator> transforms[3];
    std::vector<std::int32_t> displayModes;
};
using SymbolPtr = boost::shared_ptr<Symbol>;

// A style of named symbols; unknown names get "default".
struct Style : ISymbolContainer
{
    boost::shared_ptr<ISymbol> get_symbol(const std::wstring& name) const override
    {
        const auto found = symbols.find(name);
        return found == symbols.end() ? boost::shared_ptr<ISymbol>() : found->second;
    }
    boost::shared_ptr<ISymbol> get_default_symbol() const override { return fallback; }
    IFont* get_font(const std::wstring&) const override { return nullptr; }
    SymbolPtr add(const std::wstring& name, bool heavy = false)
    {
        symbols[name] = boost::make_shared<Symbol>(name, heavy);
        return symbols[name];
    }

    std::map<std::wstring, SymbolPtr> symbols;
    SymbolPtr fallback = boost::make_shared<Symbol>(L"default");
};

inline DrawingVersionLod lod(const std::wstring& phase, const std::wstring& style, float minScale, bool heavy = false)
{
    DrawingVersionLod l;
    l.phase = phase;
    l.style = style;
    l.min_visible_scale = minScale;
    l.heavy_drawing = heavy;
    return l;
}

inline DrawingVersion version(std::vector<DrawingVersionLod> lods, float maxScale = 0)
{
    DrawingVersion v;
    v.max_visible_scale = maxScale;
    v.lods = std::move(lods);
    return v;
}

// Phases as plain holder nodes the phase adder links into.
struct Phases
{
    ISceneNode* holder(const std::wstring& phase)
    {
        SceneNodePtr& node = holders[phase];
        if (!node)
            node.reset(new ISceneNode);
        return node.get();
    }
    PhaseAdder adder()
    {
        return [this](const std::wstring& phase, ISceneNode* node) {
            holder(phase)->addChild(node);
            added.push_back(phase);
        };
    }
    std::map<std::wstring, SceneNodePtr> holders;
    std::vector<std::wstring> added;
};

} // namespace styler_test
