#pragma once

#include "carto/view/DrawingVersions.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {
class IProject;
class ISymbolContainer;
}
} // namespace tme

namespace Carto {

class IObjectProxy;
class ISelectionView;

// What changed in a viewport, for dynamic layer views.
enum ViewportChangeType : std::uint32_t
{
    CameraMoved = 1,
    DpiChanged = 2,
    SizeSet = 4,
    RenderModeChanged = 8,
};

// A layer as shown in one viewport: whether it is shown, and which selection views mark which of
// its objects (the earliest view still marking an object is the one whose mark it shows). Its
// visibility override, when set by the viewport from its forced-visible and forced-hidden layer
// names, wins over the application's setter.
class ILayerView
{
public:
    virtual ~ILayerView() = default;
    virtual bool is_dynamic() const = 0;
    virtual void add_selection(const ISelectionView* view, const boost::shared_ptr<IObjectProxy>& object) = 0;
    // A view or object not marked here changes nothing.
    virtual void remove_selection(const ISelectionView* view, unsigned object) = 0;
    virtual void remove_all_selections(const ISelectionView* view) = 0;
    // The view's colour changed: the objects showing its mark get it again.
    virtual void update_selection(const ISelectionView* view) = 0;
    virtual bool is_visible() const = 0;
    virtual void set_visible(bool visible) = 0;

    boost::optional<bool> visibility_override;
};

class IDynamicLayerPrivate;

// A view of an application layer, told about the viewport's changes and frames. It remembers the
// layer that made it and makes that layer forget it when destroyed, unless the layer went first.
class IDynamicLayerView : public ILayerView
{
public:
    // A null layer has nothing to tell.
    explicit IDynamicLayerView(IDynamicLayerPrivate* layer = nullptr);
    ~IDynamicLayerView() override;
    bool is_dynamic() const override { return true; }
    // The view's engine sublayer; null for a view without one.
    virtual boost::shared_ptr<tme::tmrender::IProject> sublayer() const;
    // The range applies when the device type is the viewport's; nothing by default.
    virtual void set_scale_range(DeviceType device, const boost::optional<ScaleRange>& range);
    virtual void viewport_changed(ViewportChangeType change) = 0;
    virtual void on_frame() = 0;
    // True while it needs more frames.
    virtual bool animate(std::uint32_t now) = 0;
    // Shows the end state of its animations (action 3: everything finished).
    virtual void show_final_state(int action, std::uint32_t now) = 0;
    virtual void set_symbol_container(const boost::shared_ptr<tme::tmrender::ISymbolContainer>& symbols, bool flag) = 0;

private:
    IDynamicLayerPrivate* layer_;
    boost::weak_ptr<int> layerAlive_;
};

} // namespace Carto
