#pragma once

#include "carto/view/DrawingVersions.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/noncopyable.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/unordered_map.hpp>

#include <list>
#include <map>
#include <string>
#include <vector>

namespace tme {
namespace tmrender {
class IProject;
}
} // namespace tme

namespace Carto {

class IDynamicLayer;
class IDynamicLayerView;
class ILayerConstProxy;
class ILayerProxy;
class IViewport;

using DynamicLayerList = std::list<boost::shared_ptr<IDynamicLayer>>;

// A dynamic layer's implementation as the map view engine sees it.
class IDynamicLayerPrivate : boost::noncopyable
{
public:
    virtual ~IDynamicLayerPrivate() = default;
    // The layer's view in that viewport; the layer remembers it until the view is destroyed.
    virtual boost::shared_ptr<IDynamicLayerView> add_view(IViewport& viewport) = 0;
    // A view that is not known is ignored.
    virtual void remove_view(IDynamicLayerView* view) = 0;
    // The layer's place in the manager's list, while it is in it.
    virtual void attach(const DynamicLayerList::iterator& position, DynamicLayerList* list) = 0;
    virtual void detach() = 0;
    // The engine sublayer of the layer's view in that viewport; null when it has none.
    virtual boost::shared_ptr<tme::tmrender::IProject> find_sublayer(const IViewport& viewport) const = 0;
    // The layer ids this layer answers for.
    virtual std::vector<unsigned> layer_ids() const = 0;
    // Lives exactly as long as the implementation: views hold it weakly to know it is gone.
    const boost::shared_ptr<int>& alive_token() const { return aliveToken_; }

private:
    boost::shared_ptr<int> aliveToken_ = boost::make_shared<int>();
};

// A layer of application content. Ids come from one process-wide counter that starts at 1000 and
// never gives an id twice, so they never meet the ids of a map's own layers.
class IDynamicLayer : boost::noncopyable
{
public:
    IDynamicLayer(const std::wstring& name, int reserved, int visibility_mode);
    virtual ~IDynamicLayer() = 0;
    unsigned id() const { return id_; }
    const std::wstring& name() const { return name_; }
    int reserved() const { return reserved_; }
    int visibility_mode() const { return visibilityMode_; }

    virtual boost::shared_ptr<ILayerProxy> proxy() = 0;
    // The same object as `proxy`.
    virtual boost::shared_ptr<ILayerConstProxy> const_proxy() = 0;
    // An ordering hint the layer may carry; empty for every layer kind of this system.
    virtual boost::optional<float> order_hint() const = 0;
    virtual void set_scale_range(DeviceType device, const boost::optional<ScaleRange>& range) = 0;
    // Never null.
    virtual IDynamicLayerPrivate* private_part() = 0;

private:
    unsigned id_;
    std::wstring name_;
    int reserved_;
    int visibilityMode_;
};

// The application's dynamic layers in drawing order.
class IDynamicLayerManager : boost::noncopyable
{
public:
    virtual ~IDynamicLayerManager() = default;
    // The first layer in list order with that id or name; null when there is none.
    virtual boost::shared_ptr<IDynamicLayer> layer_by_id(unsigned id) const = 0;
    virtual boost::shared_ptr<IDynamicLayer> layer_by_name(const std::wstring& name) const = 0;
    // Directly before `before`, or last when `before` is null.
    virtual void add_layer(const boost::shared_ptr<IDynamicLayer>& layer,
                           const boost::shared_ptr<IDynamicLayer>& before) = 0;
    // After every prioritised layer of a lower or equal priority, before the first of a higher one
    // (last when there is none).
    virtual void add_layer(const boost::shared_ptr<IDynamicLayer>& layer, float priority) = 0;
    virtual void remove_layer(const boost::shared_ptr<IDynamicLayer>& layer) = 0;
};

// Keeps its layers alive while they are in it. Tells its owner after a layer was added (attached,
// in the list) and before one is removed (still attached, still in the list). A layer already in
// the list, an unknown `before` and the removal of an absent layer change nothing. Map view thread
// only; the callbacks run inside the calls.
class DynamicLayerManager : public IDynamicLayerManager
{
public:
    using LayerCallback = boost::function<void(const boost::shared_ptr<IDynamicLayer>&)>;
    DynamicLayerManager(const LayerCallback& on_layer_added, const LayerCallback& on_layer_removed);
    // Detaches every layer without telling the owner.
    ~DynamicLayerManager() override;

    boost::shared_ptr<IDynamicLayer> layer_by_id(unsigned id) const override;
    boost::shared_ptr<IDynamicLayer> layer_by_name(const std::wstring& name) const override;
    void add_layer(const boost::shared_ptr<IDynamicLayer>& layer,
                   const boost::shared_ptr<IDynamicLayer>& before) override;
    void add_layer(const boost::shared_ptr<IDynamicLayer>& layer, float priority) override;
    void remove_layer(const boost::shared_ptr<IDynamicLayer>& layer) override;
    const DynamicLayerList& layers() const { return layers_; }

private:
    using Priorities = std::multimap<float, IDynamicLayer*>;
    void insert(const boost::shared_ptr<IDynamicLayer>& layer, DynamicLayerList::iterator position);

    DynamicLayerList layers_;
    boost::unordered_map<IDynamicLayer*, DynamicLayerList::iterator> positionIndex_;
    // Equal priorities keep their insertion order.
    Priorities priorities_;
    boost::unordered_map<IDynamicLayer*, Priorities::iterator> priorityIndex_;
    LayerCallback onLayerAdded_;
    LayerCallback onLayerRemoved_;
};

} // namespace Carto
