#pragma once

#include "engine/data/IProjectPart.h"
#include "engine/data/IdRangeTree.h"
#include "engine/data/IndoorSwitcher.h"
#include "engine/data/SublayerSceneNode.h"
#include "engine/data/ViewSettingsSection.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace tme {
namespace tmrender {

class ISublayerGeometrySource;
class ISymbolContainer;
class InvisibleSublayerRTree;
class ObjectModelTable;
class SublayerGroupSwitcher;

// One sublayer of a city as drawn in one scene: turns the loaded leaves of its spatial tree into
// scene nodes while they lie near the view and the scale is in the sublayer's range, and draws
// its selection and its building models. Everything goes through up to four stylers (drawing,
// selection drawing, model drawing, selection model drawing), made from the drawing versions of
// the scene's device type. The map view's thread only; leaves are read under their guards.
class Sublayer : public IProjectPart, public IIndoorSublayer
{
public:
    // What the data source manager builds a sublayer from.
    struct Inputs
    {
        std::uint32_t layerId = 0;      // index within the city: the part's id and identifier
        std::uint32_t layerIndex = 0;   // the sublayer record's layer: key into the model table
        std::wstring name;              // the sublayer record's name
        bool hasModels = false;         // the layer's objects may carry building models
        IdRangeTree objectFilter;
        DeviceType device = screen;
        bool reuseConstructionNodes = false;
        DrawingVersionGroup drawingVersions;
        boost::shared_ptr<ISublayerGeometrySource> geometrySource;
        boost::shared_ptr<InvisibleSublayerRTree> invisibleTree;
        bool invisible = false;
        boost::shared_ptr<ISymbolContainer> style;
        const ObjectModelTable* objectModelTable = nullptr; // not owned
        float minVisibleScale = 0;
        float maxVisibleScale = 0; // 0: no upper bound
        boost::shared_ptr<SublayerGroupSwitcher> groupSwitcher;
        boost::function<void(bool)> groupEnabledCallback;
        boost::function<std::uint32_t(float)> visibility; // the sublayer's visibility at a scale
    };
    class Impl;

    explicit Sublayer(const Inputs& inputs);
    ~Sublayer() override;
    Sublayer(const Sublayer&) = delete;
    Sublayer& operator=(const Sublayer&) = delete;

    void setLiteRenderingMode(bool lite) override;
    // Throws boost::bad_function_call when the visibility function is empty.
    void processLoadingEvents() override;
    bool hasActiveAnimations(std::uint32_t time) const override;
    void dispatchAnimationEvent(std::uint32_t kind, std::int32_t value) override;
    void purgeOutOfViewNodes() override;
    ISceneNode* nodeForPhase(const std::wstring& phase) const override;
    ISceneNode* nodeForSelectionPhase(const std::wstring& phase) const override;
    void onCameraChange() override;
    void onSublayerGroupChange() override;
    void setViewport(CSceneViewPort* viewport) override;
    bool getGeometryChangedFlag() override;
    std::uint32_t layerId() const override;
    const std::wstring& name() const override;
    const IdRangeTree& objectFilter() const override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    void setSelection(std::uint32_t objectId, const SceneNodePtr& node,
                      const boost::optional<std::int32_t>& parameter) override;
    void removeSelection(std::uint32_t objectId) override;

    // The indoor switcher's calls.
    void setNodePredicate(const NodePredicate& predicate) override;
    void setIndoorPlanFlag(bool flag) override;
    void visitNodes(const NodePredicate& predicate) override;

    // The data source manager's direct calls.
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace tmrender
} // namespace tme
