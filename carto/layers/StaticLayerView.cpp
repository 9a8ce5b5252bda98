#include "carto/layers/StaticLayerView.h"

#include "engine/data/IProjectPart.h"

namespace Carto {

StaticLayerView::StaticLayerView(const std::vector<boost::shared_ptr<tme::tmrender::IProjectPart>>& sublayers,
                                 const boost::function<void()>& redraw)
    : sublayers_(sublayers), redraw_(redraw),
      selections_([](unsigned, const ISelectionView*) {}, [](unsigned, const ISelectionView*) {},
                  // An object no view marks any more is drawn as itself again.
                  [this](unsigned object) {
                      for (const auto& sublayer : sublayers_)
                          sublayer->removeSelection(object);
                  })
{
}

void StaticLayerView::add_selection_view(const ISelectionView* view, unsigned object)
{
    selections_.add(view, object);
}

void StaticLayerView::remove_selection_view(const ISelectionView* view, unsigned object)
{
    selections_.remove(view, object);
}

void StaticLayerView::remove_selection_view(const ISelectionView* view)
{
    selections_.remove_view(view);
}

void StaticLayerView::selection_view_changed(const ISelectionView* view)
{
    selections_.view_changed(view);
}

bool StaticLayerView::is_visible() const
{
    for (const auto& sublayer : sublayers_)
        if (sublayer->isEnabled())
            return true;
    return false;
}

void StaticLayerView::set_visible(bool visible)
{
    if (visibility_override)
        visible = *visibility_override;
    bool changed = false;
    for (const auto& sublayer : sublayers_)
        if (sublayer->isEnabled() != visible) {
            sublayer->setEnabled(visible);
            changed = true;
        }
    if (changed && redraw_)
        redraw_();
}

} // namespace Carto
