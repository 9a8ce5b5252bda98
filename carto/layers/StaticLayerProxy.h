#pragma once

#include "carto/layers/LayerProxies.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

namespace tme {
namespace tmrender {
class InplaceGeometryObjectLoader;
class ISceneConstruction;
}
} // namespace tme

namespace Carto {

class ICartoPrivate;

using ObjectLoaderPtr = boost::shared_ptr<tme::tmrender::InplaceGeometryObjectLoader>;

// A layer of the map data, read on demand from the shared loader; objects have the ids 1 to the
// object count. Keeps the facade only weakly: once it is gone, `is_valid` answers false while
// everything read from the map data keeps working. Made only through boost::make_shared.
class StaticLayerProxy : public ILayerProxy, public boost::enable_shared_from_this<StaticLayerProxy>
{
public:
    StaticLayerProxy(const boost::weak_ptr<ICartoPrivate>& owner, unsigned id, const std::wstring& name,
                     unsigned object_count, const ObjectLoaderPtr& data);

    bool is_valid() const override { return !owner_.expired(); }
    GeometryPtr geometry(const std::vector<unsigned>& ids) const override;
    unsigned id() const override { return id_; }
    const std::wstring& name() const override { return name_; }
    bool is_dynamic() const override { return false; }
    unsigned object_count() const override { return objectCount_; }
    // The map's own layers carry no text of their own here: always empty.
    std::wstring object_text(const IViewport& viewport, unsigned id) const override;
    // Ordered corners from the map data, z from 0; the empty box for a layer without extent.
    boost::optional<Box<int>> bounding_box() const override;

    boost::shared_ptr<IObjectProxy> object(unsigned id, bool with_geometry) override;
    std::vector<boost::shared_ptr<IObjectProxy>> objects(const std::vector<unsigned>& ids, bool with_geometry) override;
    std::vector<boost::shared_ptr<IObjectProxy>> all_objects(bool with_geometry) override;
    // The map data's "Layer has no identifiable objects" reaches the caller.
    boost::shared_ptr<IObjectEnumerator> objects_in_area(const GeometryPtr& area, bool with_geometry) override;
    // A static layer never loses objects: nothing is kept, 0 is returned.
    int add_object_removal_listener(unsigned id, const boost::function<void()>& callback) override;
    void remove_object_removal_listener(int connection) override;

private:
    bool in_range(unsigned id) const { return id >= 1 && id <= objectCount_; }

    boost::weak_ptr<ICartoPrivate> owner_;
    unsigned id_;
    std::wstring name_;
    unsigned objectCount_;
    ObjectLoaderPtr data_;
};

// One object of a map data layer. Its shape is read on the first ask that finds parts, then kept.
class StaticObjectProxy : public IObjectProxy
{
public:
    StaticObjectProxy(const boost::weak_ptr<ICartoPrivate>& owner, unsigned id,
                      const boost::shared_ptr<ILayerProxy>& layer, const ObjectLoaderPtr& data,
                      const GeometryPtr& geometry);
    bool is_valid() const override { return !owner_.expired(); }
    GeometryPtr geometry() override;
    unsigned id() const override { return id_; }
    boost::shared_ptr<ILayerProxy> layer() const override { return layer_; }

private:
    boost::weak_ptr<ICartoPrivate> owner_;
    unsigned id_;
    boost::shared_ptr<ILayerProxy> layer_;
    ObjectLoaderPtr data_;
    GeometryPtr geometry_;
};

// The parts' shapes merged, parts without a shape (or null) skipped; null when none is left.
GeometryPtr merge_constructions(const std::vector<boost::shared_ptr<tme::tmrender::ISceneConstruction>>& parts);

} // namespace Carto
