#pragma once

#include "carto/geometry/Geometry.h"
#include "carto/geometry/GeometryNodes.h"
#include "carto/layers/LayerViews.h"
#include "carto/layers/SelectionViewRegistry.h"

#include "engine/scene/ISceneNode.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/unordered_map.hpp>

#include <vector>

namespace tme {
namespace tmrender {
class IProjectPart;
}
} // namespace tme

namespace Carto {

// Makes the scene node of a shape that carries the identify pair; a null node draws nothing.
using GeometryNodeBuilder =
    boost::function<tme::tmrender::SceneNodePtr(const GeometryPtr& geometry, const ComplexIdInternal& id)>;
// The scene's own builder: build_geometry_node, with a null node for a null shape.
GeometryNodeBuilder geometry_node_builder();

// A layer of the map data as one viewport shows it: its sublayers in the viewport's scene,
// switched together, and the selection marks of its selected objects, each in the colour of the
// earliest selection view still marking it. GUI thread only.
class StaticLayerView : public ILayerView
{
public:
    // `sublayers` are the layer's sublayers in the scene, none null; `redraw` asks for a repaint;
    // `build_mark` draws a selected object's shape (with an empty one, marks are not drawn).
    StaticLayerView(const std::vector<boost::shared_ptr<tme::tmrender::IProjectPart>>& sublayers,
                    const boost::function<void()>& redraw,
                    const GeometryNodeBuilder& build_mark = geometry_node_builder());

    bool is_dynamic() const override { return false; }
    // The object's shape is taken when it is first recorded here and kept until no view marks it.
    void add_selection(const ISelectionView* view, const boost::shared_ptr<IObjectProxy>& object) override;
    void remove_selection(const ISelectionView* view, unsigned object) override;
    void remove_all_selections(const ISelectionView* view) override;
    void update_selection(const ISelectionView* view) override;
    // Visible while any of its sublayers is enabled.
    bool is_visible() const override;
    // Enables or disables every sublayer, with one redraw when any changed; a forced visibility wins.
    void set_visible(bool visible) override;
    const ISelectionView* shown_selection_view(unsigned object) const { return selections_.shown_view(object); }

private:
    struct SelectedObject
    {
        // The first sublayer holding the object; null when none does (no mark is drawn then).
        boost::shared_ptr<tme::tmrender::IProjectPart> sublayer;
        GeometryPtr geometry;
    };
    void set_selection_view(unsigned object, const ISelectionView* view);
    void change_selection_view(unsigned object, const ISelectionView* view);
    void remove_selection_view(unsigned object);

    std::vector<boost::shared_ptr<tme::tmrender::IProjectPart>> sublayers_;
    boost::function<void()> redraw_;
    GeometryNodeBuilder buildMark_;
    boost::unordered_map<unsigned, SelectedObject> selected_;
    SelectionViewRegistry selections_;
};

// The colour with its three channels scaled by its alpha (alpha above 127 counts one more), as
// the engine takes selection colours; none stays none.
boost::optional<std::int32_t> premultiplied_selection_color(const boost::optional<std::uint32_t>& color);

} // namespace Carto
