#pragma once

#include "carto/layers/DynamicLayerBase.h"
#include "carto/layers/LayerViews.h"

#include <boost/make_shared.hpp>

#include <map>
#include <string>

namespace CartoTest {

// An object of a fake layer: its id, its shape and its layer's proxy.
class FakeObjectProxy : public Carto::IObjectProxy
{
public:
    FakeObjectProxy(unsigned id, Carto::GeometryPtr geometry, boost::shared_ptr<Carto::ILayerProxy> layer)
        : id_(id), geometry_(std::move(geometry)), layer_(std::move(layer))
    {
    }
    bool is_valid() const override { return true; }
    Carto::GeometryPtr geometry() override { return geometry_; }
    unsigned id() const override { return id_; }
    boost::shared_ptr<Carto::ILayerProxy> layer() const override { return layer_; }

private:
    unsigned id_;
    Carto::GeometryPtr geometry_;
    boost::shared_ptr<Carto::ILayerProxy> layer_;
};

// A dynamic layer view that does nothing and answers shown; tests override what they watch.
class QuietLayerView : public Carto::IDynamicLayerView
{
public:
    explicit QuietLayerView(Carto::IDynamicLayerPrivate* owner = nullptr) : IDynamicLayerView(owner) {}
    void add_selection(const Carto::ISelectionView*, const boost::shared_ptr<Carto::IObjectProxy>&) override {}
    void remove_selection(const Carto::ISelectionView*, unsigned) override {}
    void remove_all_selections(const Carto::ISelectionView*) override {}
    void update_selection(const Carto::ISelectionView*) override {}
    bool is_visible() const override { return true; }
    void set_visible(bool) override {}
    void viewport_changed(Carto::ViewportChangeType) override {}
    void on_frame() override {}
    bool animate(std::uint32_t) override { return false; }
    void show_final_state(int, std::uint32_t) override {}
    void set_symbol_container(const boost::shared_ptr<tme::tmrender::ISymbolContainer>&, bool) override {}
};

// A dynamic layer over a plain map of shapes; its views come from `make_view` (none when empty).
class FakeLayerImpl : public Carto::BaseDynamicLayerImpl
{
public:
    using ViewMaker = boost::function<boost::shared_ptr<Carto::IDynamicLayerView>(Carto::IViewport&,
                                                                                  Carto::IDynamicLayerPrivate&)>;
    FakeLayerImpl(unsigned id, const std::wstring& name) : BaseDynamicLayerImpl(id, name) {}

    boost::shared_ptr<Carto::IObjectProxy> object(unsigned id, bool) override
    {
        const auto found = shapes.find(id);
        if (found == shapes.end())
            return {};
        return boost::make_shared<FakeObjectProxy>(id, found->second, proxy());
    }
    std::vector<boost::shared_ptr<Carto::IObjectProxy>> all_objects(bool with_geometry) override
    {
        std::vector<boost::shared_ptr<Carto::IObjectProxy>> all;
        for (const auto& shape : shapes)
            all.push_back(object(shape.first, with_geometry));
        return all;
    }
    Carto::GeometryPtr geometry(const std::vector<unsigned>&) override { return {}; }
    unsigned object_count() override { return static_cast<unsigned>(shapes.size()); }
    boost::optional<Carto::Box<int>> bounding_box() override { return Carto::empty_box(); }
    boost::shared_ptr<Carto::IObjectEnumerator> objects_in_area(const Carto::GeometryPtr&, bool) override { return {}; }
    std::wstring object_text(const Carto::IViewport&, unsigned) override { return name(); }
    boost::shared_ptr<Carto::IDynamicLayerView> create_view(Carto::IViewport& viewport) override
    {
        return make_view ? make_view(viewport, *this) : boost::shared_ptr<Carto::IDynamicLayerView>();
    }
    boost::shared_ptr<Carto::ILayerProxy> create_proxy() override
    {
        return boost::make_shared<Carto::DynamicLayerProxy>(id(), &name(), 1, this, token);
    }
    boost::shared_ptr<Carto::ILayerConstProxy> create_const_proxy() override
    {
        return boost::make_shared<Carto::DynamicLayerConstProxy>(id(), &name(), 1, this, token);
    }
    void before_add_listener(unsigned, const boost::function<void()>&) override {}
    std::size_t view_count() const { return views().size(); }

    std::map<unsigned, Carto::GeometryPtr> shapes;
    ViewMaker make_view;
    boost::shared_ptr<int> token = boost::make_shared<int>();
};

class FakeDynamicLayer : public Carto::IDynamicLayer
{
public:
    explicit FakeDynamicLayer(const std::wstring& name) : IDynamicLayer(name, 0, 0), impl(id(), name) {}
    boost::shared_ptr<Carto::ILayerProxy> proxy() override { return impl.proxy(); }
    boost::shared_ptr<Carto::ILayerConstProxy> const_proxy() override { return impl.proxy(); }
    boost::optional<float> order_hint() const override { return boost::none; }
    void set_scale_range(Carto::DeviceType, const boost::optional<Carto::ScaleRange>&) override {}
    Carto::IDynamicLayerPrivate* private_part() override { return &impl; }

    static boost::shared_ptr<FakeDynamicLayer> make(const std::wstring& name)
    {
        return boost::make_shared<FakeDynamicLayer>(name);
    }

    FakeLayerImpl impl;
};

} // namespace CartoTest
