#pragma once

#include "carto/layers/DynamicLayers.h"
#include "carto/layers/LayerProxies.h"

#include <boost/optional.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <unordered_map>
#include <unordered_set>

namespace Carto {

// What every dynamic layer shares: its views (one per viewport, not owned), its place in the
// manager's list, its object-removal listeners and its cached proxies. A layer kind supplies its
// objects, views and proxies. Map view thread only; listeners run inside the calls that remove.
class BaseDynamicLayerImpl : public IDynamicLayerPrivate
{
public:
    BaseDynamicLayerImpl(unsigned id, const std::wstring& name);
    ~BaseDynamicLayerImpl() override;

    boost::shared_ptr<IDynamicLayerView> add_view(IViewport& viewport) override;
    void remove_view(IDynamicLayerView* view) override;
    void attach(const DynamicLayerList::iterator& position, DynamicLayerList* list) override;
    void detach() override;
    boost::shared_ptr<tme::tmrender::IProject> find_sublayer(const IViewport& viewport) const override;
    std::vector<unsigned> layer_ids() const override { return {id_}; }

    virtual boost::shared_ptr<IObjectProxy> object(unsigned id, bool with_geometry) = 0;
    virtual std::vector<boost::shared_ptr<IObjectProxy>> all_objects(bool with_geometry) = 0;
    virtual GeometryPtr geometry(const std::vector<unsigned>& ids) = 0;
    virtual unsigned object_count() = 0;
    virtual boost::optional<Box<int>> bounding_box() = 0;
    virtual boost::shared_ptr<IObjectEnumerator> objects_in_area(const GeometryPtr& area, bool with_geometry) = 0;
    virtual std::wstring object_text(const IViewport& viewport, unsigned id) = 0;
    virtual boost::shared_ptr<IDynamicLayerView> create_view(IViewport& viewport) = 0;
    virtual boost::shared_ptr<ILayerProxy> create_proxy() = 0;
    virtual boost::shared_ptr<ILayerConstProxy> create_const_proxy() = 0;
    // Runs before every listener registration.
    virtual void before_add_listener(unsigned id, const boost::function<void()>& callback) = 0;

    unsigned id() const { return id_; }
    const std::wstring& name() const { return name_; }
    // The same proxy on every call.
    boost::shared_ptr<ILayerProxy> proxy();
    boost::shared_ptr<ILayerConstProxy> const_proxy();
    // The sublayer, in that viewport, of the nearest later layer in the manager's list that has
    // one; null when there is none or the layer is not in a manager.
    boost::shared_ptr<tme::tmrender::IProject> next_sublayer(const IViewport& viewport) const;
    // Empty when any id is unknown.
    std::vector<boost::shared_ptr<IObjectProxy>> objects(const std::vector<unsigned>& ids, bool with_geometry);
    unsigned add_object_removal_listener(unsigned id, const boost::function<void()>& callback);
    void remove_object_removal_listener(unsigned connection);
    // Runs, then drops, every registration of the object. The callbacks run from a copy, so one
    // that touches this layer's registrations cannot upset the walk.
    void notify_object_removed(unsigned id);
    void notify_all_removed();

protected:
    // The live views, in no particular order, with the viewport each was made for.
    const std::map<IDynamicLayerView*, const IViewport*>& views() const { return views_; }

private:
    unsigned id_;
    std::wstring name_;
    boost::optional<DynamicLayerList::iterator> managerPosition_;
    DynamicLayerList* managerList_ = nullptr;
    std::map<IDynamicLayerView*, const IViewport*> views_;
    unsigned nextConnection_ = 0;
    std::unordered_map<unsigned, boost::function<void()>> listeners_;
    std::unordered_map<unsigned, std::unordered_set<unsigned>> connectionsByObject_;
    std::unordered_map<unsigned, unsigned> objectByConnection_;
    boost::shared_ptr<ILayerProxy> proxy_;
    boost::shared_ptr<ILayerConstProxy> constProxy_;
};

// A dynamic layer's read-only proxy. It holds the layer by plain pointer and its alive token
// weakly: once the layer is gone it answers `is_valid` false and empty results, touching nothing.
class DynamicLayerConstProxy : public ILayerConstProxy
{
public:
    DynamicLayerConstProxy(unsigned id, const std::wstring* name, int is_dynamic, BaseDynamicLayerImpl* layer,
                           const boost::shared_ptr<int>& token);
    bool is_valid() const override;
    GeometryPtr geometry(const std::vector<unsigned>& ids) const override;
    unsigned id() const override { return id_; }
    const std::wstring& name() const override;
    bool is_dynamic() const override { return isDynamic_ != 0; }
    unsigned object_count() const override;
    std::wstring object_text(const IViewport& viewport, unsigned id) const override;
    boost::optional<Box<int>> bounding_box() const override;
    // The layer while it lives, else null.
    BaseDynamicLayerImpl* live_layer() const { return is_valid() ? layer_ : nullptr; }

private:
    unsigned id_;
    const std::wstring* name_;
    std::wstring nameKept_;
    int isDynamic_;
    BaseDynamicLayerImpl* layer_;
    boost::weak_ptr<int> token_;
};

// A dynamic layer's proxy for application code; the same lifetime rules as the read-only one.
class DynamicLayerProxy : public ILayerProxy
{
public:
    DynamicLayerProxy(unsigned id, const std::wstring* name, int is_dynamic, BaseDynamicLayerImpl* layer,
                      const boost::shared_ptr<int>& token);
    bool is_valid() const override { return readOnly_.is_valid(); }
    GeometryPtr geometry(const std::vector<unsigned>& ids) const override { return readOnly_.geometry(ids); }
    unsigned id() const override { return readOnly_.id(); }
    const std::wstring& name() const override { return readOnly_.name(); }
    bool is_dynamic() const override { return readOnly_.is_dynamic(); }
    unsigned object_count() const override { return readOnly_.object_count(); }
    std::wstring object_text(const IViewport& viewport, unsigned id) const override
    {
        return readOnly_.object_text(viewport, id);
    }
    boost::optional<Box<int>> bounding_box() const override { return readOnly_.bounding_box(); }
    boost::shared_ptr<IObjectProxy> object(unsigned id, bool with_geometry) override;
    std::vector<boost::shared_ptr<IObjectProxy>> objects(const std::vector<unsigned>& ids, bool with_geometry) override;
    std::vector<boost::shared_ptr<IObjectProxy>> all_objects(bool with_geometry) override;
    boost::shared_ptr<IObjectEnumerator> objects_in_area(const GeometryPtr& area, bool with_geometry) override;
    int add_object_removal_listener(unsigned id, const boost::function<void()>& callback) override;
    void remove_object_removal_listener(int connection) override;

private:
    DynamicLayerConstProxy readOnly_;
};

} // namespace Carto
