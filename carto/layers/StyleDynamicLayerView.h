#pragma once

#include "carto/layers/DynamicObjects.h"
#include "carto/layers/LayerViews.h"
#include "carto/layers/SelectionViewRegistry.h"

#include <boost/unordered_map.hpp>
#include <boost/unordered_set.hpp>

#include <map>
#include <set>

namespace Carto {

class IDynamicObject;
class IDynamicLayerPrivate;

// The engine sublayer one style dynamic layer draws into in one viewport, as its view uses it.
class IStyleLayerSublayer
{
public:
    virtual ~IStyleLayerSublayer() = default;
    // The sublayer as a project of the viewport's map (its identity places it among the others).
    virtual boost::shared_ptr<tme::tmrender::IProject> project() const = 0;
    // The first member of the identify pair its nodes carry.
    virtual unsigned identify_number() const = 0;
    virtual bool is_shown() const = 0;
    virtual void set_shown(bool shown) = 0;
    virtual void add_selection_mark(unsigned object, const tme::tmrender::SceneNodePtr& node,
                                    const boost::optional<std::int32_t>& colour) = 0;
    virtual void remove_selection_mark(unsigned object) = 0;
    virtual void add_node(const tme::tmrender::SceneNodePtr& node) = 0;
    virtual void remove_node(const tme::tmrender::SceneNodePtr& node) = 0;
    virtual void remove_all_nodes() = 0;
    virtual void set_scale_range(const ScaleRange& range) = 0;
    // True while an animation runs at that time.
    virtual bool has_animation(std::uint32_t now) const = 0;
    virtual void animate(int action, std::uint32_t now) = 0;
    virtual void set_symbol_container(const boost::shared_ptr<tme::tmrender::ISymbolContainer>& symbols, bool flag) = 0;
};

// What a style dynamic layer needs of a viewport: a viewport that offers it shows the layer.
class IStyleLayerHost
{
public:
    virtual ~IStyleLayerHost() = default;
    // The sublayer drawing with the named style of the viewport's style library; null when the
    // library has no such style.
    virtual boost::shared_ptr<IStyleLayerSublayer> make_sublayer(const std::wstring& layer_name, unsigned layer_id,
                                                                 const std::wstring& style_name, bool styler_flag) = 0;
    // Puts the project into the viewport's map before `next` (last when null), or takes it out.
    virtual void insert_project(const boost::shared_ptr<tme::tmrender::IProject>& project,
                                const boost::shared_ptr<tme::tmrender::IProject>& next) = 0;
    virtual void remove_project(const boost::shared_ptr<tme::tmrender::IProject>& project) = 0;
    virtual void request_redraw() = 0;
    virtual DeviceType host_device_type() const = 0;
};

// A style dynamic layer's view, as the layer tells it about its objects.
class IStyleDynamicLayerView : public IDynamicLayerView
{
public:
    explicit IStyleDynamicLayerView(IDynamicLayerPrivate* owner) : IDynamicLayerView(owner) {}
    virtual void set_device_scale_range(DeviceType device, const ScaleRange& range) = 0;
    // An object already held under its id is replaced.
    virtual void add_object(const boost::shared_ptr<IDynamicObject>& object) = 0;
    virtual void remove_object(unsigned id) = 0;
    virtual void clear_objects() = 0;
    void on_frame() override {}
};

// Draws a style dynamic layer's objects in one viewport: one node per object in its sublayer,
// rebuilt for the objects whose recipe asks for the viewport change, and the selection marks of
// the earliest selection view marking each object. Redraws only when shown and changed. Map
// view thread only.
class StyleDynamicLayerView : public IStyleDynamicLayerView
{
public:
    // Puts the sublayer into the viewport's map before `next` (last when null).
    StyleDynamicLayerView(IDynamicLayerPrivate& owner, IViewport* viewport, IStyleLayerHost* host,
                          const boost::shared_ptr<IStyleLayerSublayer>& sublayer,
                          const boost::shared_ptr<tme::tmrender::IProject>& next);
    // Takes the sublayer out of the map, with a redraw when anything shown goes.
    ~StyleDynamicLayerView() override;

    void add_selection(const ISelectionView* view, const boost::shared_ptr<IObjectProxy>& object) override;
    void remove_selection(const ISelectionView* view, unsigned object) override { selections_.remove(view, object); }
    void remove_all_selections(const ISelectionView* view) override { selections_.remove_all(view); }
    void update_selection(const ISelectionView* view) override { selections_.update(view); }
    bool is_visible() const override { return sublayer_->is_shown(); }
    void set_visible(bool visible) override;
    boost::shared_ptr<tme::tmrender::IProject> sublayer() const override { return sublayer_->project(); }
    void set_scale_range(DeviceType device, const boost::optional<ScaleRange>& range) override;
    void viewport_changed(ViewportChangeType change) override;
    bool animate(std::uint32_t now) override { return sublayer_->has_animation(now); }
    void show_final_state(int action, std::uint32_t now) override { sublayer_->animate(action, now); }
    void set_symbol_container(const boost::shared_ptr<tme::tmrender::ISymbolContainer>& symbols, bool flag) override
    {
        sublayer_->set_symbol_container(symbols, flag);
    }
    void set_device_scale_range(DeviceType device, const ScaleRange& range) override;
    void add_object(const boost::shared_ptr<IDynamicObject>& object) override;
    void remove_object(unsigned id) override;
    void clear_objects() override;

private:
    struct Entry
    {
        boost::shared_ptr<IDynamicObjectView> recipe;
        tme::tmrender::SceneNodePtr node;
    };
    void set_selection_view(unsigned id, const ISelectionView* view);
    void change_selection_view(unsigned id, const ISelectionView* view);
    void remove_selection_view(unsigned id);
    tme::tmrender::SceneNodePtr build(Entry& entry);
    void redraw_if_shown();

    IViewport* viewport_;
    IStyleLayerHost* host_;
    boost::shared_ptr<IStyleLayerSublayer> sublayer_;
    std::map<unsigned, Entry> objects_;
    // Per viewport change bit (1, 2, 4, 8), the objects to rebuild.
    std::map<unsigned, std::set<unsigned>> rebuildGroups_;
    boost::unordered_set<unsigned> marked_;
    SelectionViewRegistry selections_;
};

// The view of a viewport whose style library lacks the layer's style: it shows nothing.
class EmptyStyleDynamicLayerView : public IStyleDynamicLayerView
{
public:
    explicit EmptyStyleDynamicLayerView(IDynamicLayerPrivate& owner) : IStyleDynamicLayerView(&owner) {}
    void add_selection(const ISelectionView*, const boost::shared_ptr<IObjectProxy>&) override {}
    void remove_selection(const ISelectionView*, unsigned) override {}
    void remove_all_selections(const ISelectionView*) override {}
    void update_selection(const ISelectionView*) override {}
    bool is_visible() const override { return false; }
    void set_visible(bool) override {}
    void viewport_changed(ViewportChangeType) override {}
    bool animate(std::uint32_t) override { return false; }
    void show_final_state(int, std::uint32_t) override {}
    void set_symbol_container(const boost::shared_ptr<tme::tmrender::ISymbolContainer>&, bool) override {}
    void set_device_scale_range(DeviceType, const ScaleRange&) override {}
    void add_object(const boost::shared_ptr<IDynamicObject>&) override {}
    void remove_object(unsigned) override {}
    void clear_objects() override {}
};

} // namespace Carto
