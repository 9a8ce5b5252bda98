#pragma once

#include "carto/layers/LayerViews.h"
#include "carto/layers/SelectionViewRegistry.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace tme {
namespace tmrender {
class IProjectPart;
}
} // namespace tme

namespace Carto {

// A layer of the map data as one viewport shows it: its sublayers in the viewport's scene,
// switched together, and which selection view marks each of its objects. GUI thread only.
class StaticLayerView : public ILayerView
{
public:
    // `sublayers` are the layer's sublayers in the scene, none null; `redraw` asks for a repaint.
    StaticLayerView(const std::vector<boost::shared_ptr<tme::tmrender::IProjectPart>>& sublayers,
                    const boost::function<void()>& redraw);

    bool is_dynamic() const override { return false; }
    void add_selection_view(const ISelectionView* view, unsigned object) override;
    void remove_selection_view(const ISelectionView* view, unsigned object) override;
    void remove_selection_view(const ISelectionView* view) override;
    void selection_view_changed(const ISelectionView* view) override;
    // Visible while any of its sublayers is enabled.
    bool is_visible() const override;
    // Enables or disables every sublayer; a forced visibility wins.
    void set_visible(bool visible) override;
    const ISelectionView* active_selection_view(unsigned object) const { return selections_.active_view(object); }

private:
    std::vector<boost::shared_ptr<tme::tmrender::IProjectPart>> sublayers_;
    boost::function<void()> redraw_;
    SelectionViewRegistry selections_;
};

} // namespace Carto
