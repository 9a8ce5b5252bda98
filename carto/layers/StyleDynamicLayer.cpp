#include "carto/layers/StyleDynamicLayer.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/layers/StyleDynamicLayerView.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

namespace Carto {

namespace {

using ObjectMap = std::map<unsigned, boost::shared_ptr<IDynamicObject>>;

bool rects_touch(const Rect<int>& a, const Rect<int>& r)
{
    return a.x2 >= r.x1 && a.y2 >= r.y1 && r.x2 >= a.x1 && r.y2 >= a.y1;
}

// The layer's objects as they were when it was made, those meeting the area, in id order.
class DynamicObjectAreaEnumerator : public IObjectEnumerator, boost::noncopyable
{
public:
    DynamicObjectAreaEnumerator(const GeometryPtr& area, const boost::shared_ptr<const ObjectMap>& snapshot,
                                bool with_geometry)
        : area_(area), areaRect_(area->bounding_rect()), snapshot_(snapshot), withGeometry_(with_geometry),
          position_(snapshot_->begin())
    {
    }
    boost::shared_ptr<IObjectProxy> next() override
    {
        while (position_ != snapshot_->end()) {
            const auto object = (position_++)->second;
            auto proxy = make_dynamic_object_proxy(*object, withGeometry_);
            const GeometryPtr shape = proxy->geometry();
            if (shape && rects_touch(areaRect_, shape->bounding_rect()) && area_->intersects(*shape))
                return proxy;
        }
        return {};
    }

private:
    GeometryPtr area_;
    Rect<int> areaRect_;
    boost::shared_ptr<const ObjectMap> snapshot_;
    bool withGeometry_;
    ObjectMap::const_iterator position_;
};

} // namespace

class StyleDynamicLayer::Impl : public BaseDynamicLayerImpl
{
public:
    Impl(unsigned id, const std::wstring& name, int visibility_mode, const std::wstring& style_name, bool styler_flag)
        : BaseDynamicLayerImpl(id, name), visibilityMode_(visibility_mode), styleName_(style_name),
          stylerFlag_(styler_flag)
    {
    }

    void broadcast(const boost::function<void(IStyleDynamicLayerView&)>& tell)
    {
        std::vector<IDynamicLayerView*> all;
        for (const auto& view : views())
            all.push_back(view.first);
        for (IDynamicLayerView* view : all)
            tell(static_cast<IStyleDynamicLayerView&>(*view));
    }
    // An enumerator still walking the map keeps the old one.
    void unshare()
    {
        if (objects_.use_count() > 1)
            objects_ = boost::make_shared<ObjectMap>(*objects_);
    }

    void add_object(const boost::shared_ptr<IDynamicObject>& object)
    {
        if (!object)
            return;
        unshare();
        const auto placed = objects_->emplace(object->id(), object);
        // The same id again: the layer now holds the newer object, as every view draws it.
        if (!placed.second && placed.first->second != object) {
            placed.first->second->private_part()->set_layer(boost::shared_ptr<ILayerProxy>());
            placed.first->second = object;
        }
        object->private_part()->set_layer(proxy());
        broadcast([&object](IStyleDynamicLayerView& view) { view.add_object(object); });
    }
    unsigned remove_object(unsigned id)
    {
        if (!objects_->count(id))
            return static_cast<unsigned>(objects_->size());
        notify_object_removed(id);
        unshare();
        const auto entry = objects_->find(id);
        if (entry == objects_->end()) // a listener took it out already
            return static_cast<unsigned>(objects_->size());
        broadcast([id](IStyleDynamicLayerView& view) { view.remove_object(id); });
        entry->second->private_part()->set_layer(boost::shared_ptr<ILayerProxy>());
        objects_->erase(entry);
        return static_cast<unsigned>(objects_->size());
    }
    void clear()
    {
        notify_all_removed();
        broadcast([](IStyleDynamicLayerView& view) { view.clear_objects(); });
        if (objects_.use_count() > 1)
            objects_ = boost::make_shared<ObjectMap>();
        else
            objects_->clear();
    }

    boost::shared_ptr<IObjectProxy> object(unsigned id, bool with_geometry) override
    {
        const auto found = objects_->find(id);
        return found == objects_->end() ? boost::shared_ptr<IObjectProxy>()
                                        : make_dynamic_object_proxy(*found->second, with_geometry);
    }
    std::vector<boost::shared_ptr<IObjectProxy>> all_objects(bool with_geometry) override
    {
        std::vector<boost::shared_ptr<IObjectProxy>> all;
        all.reserve(objects_->size());
        for (const auto& entry : *objects_)
            all.push_back(make_dynamic_object_proxy(*entry.second, with_geometry));
        return all;
    }
    GeometryPtr geometry(const std::vector<unsigned>& ids) override
    {
        if (ids.empty())
            return GeometryPtr();
        GeometryList shapes;
        for (unsigned id : ids) {
            const auto found = objects_->find(id);
            if (found == objects_->end())
                return GeometryPtr();
            if (const GeometryPtr& shape = found->second->private_part()->geometry())
                shapes.push_back(shape);
        }
        return create_complex_geometry(shapes);
    }
    unsigned object_count() override { return static_cast<unsigned>(objects_->size()); }
    boost::optional<Box<int>> bounding_box() override
    {
        Box<int> box = empty_box();
        for (const auto& entry : *objects_)
            if (const GeometryPtr& shape = entry.second->private_part()->geometry())
                merge(box, shape->bounding_box());
        return box;
    }
    boost::shared_ptr<IObjectEnumerator> objects_in_area(const GeometryPtr& area, bool with_geometry) override
    {
        if (!area)
            throw std::invalid_argument("objects_in_area: the area is null");
        return boost::make_shared<DynamicObjectAreaEnumerator>(area, objects_, with_geometry);
    }
    std::wstring object_text(const IViewport&, unsigned) override { return styleName_; }
    boost::shared_ptr<IDynamicLayerView> create_view(IViewport& viewport) override
    {
        boost::shared_ptr<IStyleDynamicLayerView> view;
        IStyleLayerHost* host = dynamic_cast<IStyleLayerHost*>(&viewport);
        const auto sublayer = host ? host->make_sublayer(name(), id(), styleName_, stylerFlag_)
                                   : boost::shared_ptr<IStyleLayerSublayer>();
        if (!sublayer) {
            view = boost::make_shared<EmptyStyleDynamicLayerView>(*this);
        } else {
            sublayer->set_scale_range(device_scale_range(host->host_device_type()));
            sublayer->set_shown(visibilityMode_ == 0);
            view = boost::make_shared<StyleDynamicLayerView>(*this, &viewport, host, sublayer, next_sublayer(viewport));
        }
        for (const auto& entry : *objects_)
            view->add_object(entry.second);
        return view;
    }
    boost::shared_ptr<ILayerProxy> create_proxy() override
    {
        return boost::make_shared<DynamicLayerProxy>(id(), &name(), 1, this, aliveToken_);
    }
    boost::shared_ptr<ILayerConstProxy> create_const_proxy() override
    {
        return boost::make_shared<DynamicLayerConstProxy>(id(), &name(), 1, this, aliveToken_);
    }
    void before_add_listener(unsigned, const boost::function<void()>&) override {}

    void set_device_scale_range(DeviceType device, const ScaleRange& range)
    {
        scaleRanges_[device] = range;
        broadcast([device, &range](IStyleDynamicLayerView& view) { view.set_device_scale_range(device, range); });
    }
    ScaleRange device_scale_range(DeviceType device) const
    {
        const auto found = scaleRanges_.find(device);
        return found == scaleRanges_.end() ? ScaleRange() : found->second;
    }
    void set_scale_range(DeviceType device, const boost::optional<ScaleRange>& range)
    {
        broadcast([device, &range](IStyleDynamicLayerView& view) { view.set_scale_range(device, range); });
    }

private:
    int visibilityMode_;
    std::wstring styleName_;
    boost::shared_ptr<ObjectMap> objects_ = boost::make_shared<ObjectMap>();
    boost::shared_ptr<int> aliveToken_ = boost::make_shared<int>();
    std::map<DeviceType, ScaleRange> scaleRanges_;
    bool stylerFlag_;
};

StyleDynamicLayer::StyleDynamicLayer(const std::wstring& name, int visibility_mode, const std::wstring& style_name,
                                     bool styler_flag)
    : IDynamicLayer(name, 0, visibility_mode), impl_(new Impl(id(), name, visibility_mode, style_name, styler_flag))
{
}

StyleDynamicLayer::~StyleDynamicLayer() = default;

boost::shared_ptr<ILayerProxy> StyleDynamicLayer::proxy() { return impl_->proxy(); }
boost::shared_ptr<ILayerConstProxy> StyleDynamicLayer::const_proxy() { return impl_->proxy(); }
void StyleDynamicLayer::set_scale_range(DeviceType device, const boost::optional<ScaleRange>& range)
{
    impl_->set_scale_range(device, range);
}
IDynamicLayerPrivate* StyleDynamicLayer::private_part() { return impl_.get(); }
void StyleDynamicLayer::add_object(const boost::shared_ptr<IDynamicObject>& object) { impl_->add_object(object); }
unsigned StyleDynamicLayer::remove_object(unsigned id) { return impl_->remove_object(id); }
void StyleDynamicLayer::clear() { impl_->clear(); }
void StyleDynamicLayer::set_device_scale_range(DeviceType device, const ScaleRange& range)
{
    impl_->set_device_scale_range(device, range);
}
ScaleRange StyleDynamicLayer::device_scale_range(DeviceType device) const { return impl_->device_scale_range(device); }

} // namespace Carto
