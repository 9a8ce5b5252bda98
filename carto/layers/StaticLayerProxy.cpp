#include "carto/layers/StaticLayerProxy.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/view/GeometryFromConstruction.h"
#include "carto/view/IViewport.h"

#include "engine/data/InplaceGeometryObjectLoader.h"
#include "engine/data/ObjectPartEnumerator.h"

#include <boost/make_shared.hpp>

#include <list>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace Carto {

namespace {

using MakeObjectProxy = boost::function<boost::shared_ptr<IObjectProxy>(unsigned, const GeometryPtr&)>;

GeometryPtr part_geometry(const boost::shared_ptr<tme::tmrender::ISceneConstruction>& part)
{
    return part ? geometry_from_construction(*part) : GeometryPtr();
}

// A null part meets nothing; the rectangle test runs before the exact one.
bool part_meets(const IGeometry& area, const Rect<int>& areaRect, const GeometryPtr& part)
{
    if (!part)
        return false;
    const Rect<int> r = part->bounding_rect();
    return areaRect.x2 >= r.x1 && areaRect.y2 >= r.y1 && r.x2 >= areaRect.x1 && r.y2 >= areaRect.y1 &&
           area.intersects(*part);
}

class StaticAreaEnumeratorBase : public IObjectEnumerator
{
protected:
    StaticAreaEnumeratorBase(const GeometryPtr& area, const boost::shared_ptr<tme::tmrender::IObjectPartEnumerator>& parts,
                             const MakeObjectProxy& make)
        : area_(area), areaRect_(area->bounding_rect()), parts_(parts), make_(make)
    {
    }
    bool meets(const GeometryPtr& part) const { return part_meets(*area_, areaRect_, part); }

    GeometryPtr area_;
    Rect<int> areaRect_;
    boost::shared_ptr<tme::tmrender::IObjectPartEnumerator> parts_;
    MakeObjectProxy make_;
};

// Each object once, as soon as one of its parts meets the area; proxies read their shape later.
class StaticLayerObjectEnumerator : public StaticAreaEnumeratorBase
{
public:
    StaticLayerObjectEnumerator(const GeometryPtr& area,
                                const boost::shared_ptr<tme::tmrender::IObjectPartEnumerator>& parts,
                                const MakeObjectProxy& make)
        : StaticAreaEnumeratorBase(area, parts, make)
    {
    }
    boost::shared_ptr<IObjectProxy> next() override
    {
        for (;;) {
            const tme::tmrender::ObjectPart part = parts_->next();
            if (!part.construction)
                return {};
            if (reported_.count(part.object_id) || !meets(part_geometry(part.construction)))
                continue;
            reported_.insert(part.object_id);
            return make_(part.object_id, GeometryPtr());
        }
    }

private:
    std::unordered_set<unsigned> reported_;
};

// Each object once, with the shape of all its parts: reported when its last part arrives, or,
// for an object partly outside the cells walked, at the end without a shape.
class GeometryStaticLayerObjectEnumerator : public StaticAreaEnumeratorBase
{
public:
    GeometryStaticLayerObjectEnumerator(const GeometryPtr& area,
                                        const boost::shared_ptr<tme::tmrender::IObjectPartEnumerator>& parts,
                                        const MakeObjectProxy& make, unsigned layer, const ObjectLoaderPtr& data)
        : StaticAreaEnumeratorBase(area, parts, make), layer_(layer), data_(data)
    {
    }
    boost::shared_ptr<IObjectProxy> next() override
    {
        for (;;) {
            const tme::tmrender::ObjectPart part = parts_->next();
            if (!part.construction)
                return finish();
            if (auto done = take(part))
                return done;
        }
    }

private:
    struct Pending
    {
        unsigned object = 0;
        GeometryList parts;
        std::size_t outstanding = 0;
        bool matched = false;
    };
    using PendingList = std::list<Pending>;

    boost::shared_ptr<IObjectProxy> take(const tme::tmrender::ObjectPart& part)
    {
        const GeometryPtr geometry = part_geometry(part.construction);
        PendingList::iterator record;
        const auto waiting = waiting_.find(part.part_number);
        if (waiting != waiting_.end()) {
            record = waiting->second;
            waiting_.erase(waiting);
            if (!record->matched)
                record->matched = meets(geometry);
            record->parts.push_back(geometry);
            if (record->outstanding > 0)
                --record->outstanding;
        } else {
            const std::vector<std::uint32_t> ids = data_->get_object_parts(layer_, part.object_id);
            record = pending_.insert(pending_.end(), Pending{part.object_id, {geometry}, 0, meets(geometry)});
            for (std::uint32_t id : ids)
                if (id != part.part_number && waiting_.emplace(id, record).second)
                    ++record->outstanding;
        }
        if (record->outstanding != 0)
            return {};
        const Pending done = *record;
        pending_.erase(record);
        return done.matched ? make_(done.object, create_complex_geometry(done.parts)) : nullptr;
    }
    boost::shared_ptr<IObjectProxy> finish()
    {
        for (const auto& waiting : waiting_)
            if (waiting.second->matched)
                waiting.second->parts.clear();
        waiting_.clear();
        for (auto record = pending_.begin(); record != pending_.end();)
            record = record->matched ? std::next(record) : pending_.erase(record);
        if (pending_.empty())
            return {};
        const Pending done = pending_.front();
        pending_.pop_front();
        return make_(done.object, create_complex_geometry(done.parts));
    }

    unsigned layer_;
    ObjectLoaderPtr data_;
    PendingList pending_;
    std::unordered_map<unsigned, PendingList::iterator> waiting_;
};

} // namespace

GeometryPtr merge_constructions(const std::vector<boost::shared_ptr<tme::tmrender::ISceneConstruction>>& parts)
{
    GeometryList geometries;
    for (const auto& part : parts)
        if (GeometryPtr geometry = part_geometry(part))
            geometries.push_back(geometry);
    return create_complex_geometry(geometries);
}

StaticLayerProxy::StaticLayerProxy(const boost::weak_ptr<ICartoPrivate>& owner, unsigned id, const std::wstring& name,
                                   unsigned object_count, const ObjectLoaderPtr& data)
    : owner_(owner), id_(id), name_(name), objectCount_(object_count), data_(data)
{
}

GeometryPtr StaticLayerProxy::geometry(const std::vector<unsigned>& ids) const
{
    if (ids.empty() || !data_)
        return GeometryPtr();
    for (unsigned id : ids)
        if (!in_range(id))
            return GeometryPtr();
    try {
        return merge_constructions(data_->load_objects_geometry(id_, ids));
    } catch (const std::runtime_error&) {
        // One object the data no longer holds fails the whole list: read the others one by one.
    }
    std::vector<boost::shared_ptr<tme::tmrender::ISceneConstruction>> parts;
    for (unsigned id : ids) {
        try {
            const auto own = data_->load_object_geometry(id_, id);
            parts.insert(parts.end(), own.begin(), own.end());
        } catch (const std::runtime_error&) {
            continue; // that object has no shape to give
        }
    }
    return merge_constructions(parts);
}

std::wstring StaticLayerProxy::object_text(const IViewport& viewport, unsigned id) const
{
    if (!in_range(id) || !data_)
        return std::wstring();
    std::uint32_t sublayer;
    try {
        sublayer = data_->get_object_sublayer(id_, id);
    } catch (const std::runtime_error&) {
        return std::wstring(); // no sublayer holds it: no text to give
    }
    const boost::shared_ptr<std::wstring> text = viewport.sublayer_text(sublayer);
    return text ? *text : std::wstring();
}

boost::optional<Box<int>> StaticLayerProxy::bounding_box() const
{
    if (!data_)
        return empty_box();
    const tme::tmrender::DataSourceBounds b = data_->get_layer_bounds(id_);
    if (b.max_x < b.min_x || b.max_y < b.min_y)
        return empty_box();
    const std::int32_t top = std::max(b.max_level, 0);
    return Box<int>{std::min(b.min_x, b.max_x), std::min(b.min_y, b.max_y), 0,
                    std::max(b.min_x, b.max_x), std::max(b.min_y, b.max_y), top};
}

boost::shared_ptr<IObjectProxy> StaticLayerProxy::object(unsigned id, bool with_geometry)
{
    if (!in_range(id))
        return {};
    const auto proxy = boost::make_shared<StaticObjectProxy>(owner_, id, shared_from_this(), data_, GeometryPtr());
    if (with_geometry)
        proxy->geometry();
    return proxy;
}

std::vector<boost::shared_ptr<IObjectProxy>> StaticLayerProxy::objects(const std::vector<unsigned>& ids,
                                                                        bool with_geometry)
{
    return proxies_of(ids, [this, with_geometry](unsigned id) { return object(id, with_geometry); });
}

std::vector<boost::shared_ptr<IObjectProxy>> StaticLayerProxy::all_objects(bool with_geometry)
{
    std::vector<unsigned> ids(objectCount_);
    for (unsigned i = 0; i < objectCount_; ++i)
        ids[i] = i + 1;
    return objects(ids, with_geometry);
}

boost::shared_ptr<IObjectEnumerator> StaticLayerProxy::objects_in_area(const GeometryPtr& area, bool with_geometry)
{
    if (!area)
        throw std::invalid_argument("objects_in_area: the area is null");
    const boost::shared_ptr<ICartoPrivate> owner = owner_.lock();
    const boost::shared_ptr<ILayerProxy> self = shared_from_this();
    const ObjectLoaderPtr data = data_;
    const MakeObjectProxy make = [owner, self, data](unsigned id, const GeometryPtr& geometry) {
        return boost::static_pointer_cast<IObjectProxy>(
            boost::make_shared<StaticObjectProxy>(owner, id, self, data, geometry));
    };
    const Rect<int> r = area->bounding_rect();
    const auto parts = data_->create_object_part_enumerator(id_, tmmath::rect2i{r.x1, r.y1, r.x2, r.y2});
    if (with_geometry)
        return boost::make_shared<GeometryStaticLayerObjectEnumerator>(area, parts, make, id_, data_);
    return boost::make_shared<StaticLayerObjectEnumerator>(area, parts, make);
}

int StaticLayerProxy::add_object_removal_listener(unsigned, const boost::function<void()>&)
{
    return 0;
}

void StaticLayerProxy::remove_object_removal_listener(int) {}

StaticObjectProxy::StaticObjectProxy(const boost::weak_ptr<ICartoPrivate>& owner, unsigned id,
                                     const boost::shared_ptr<ILayerProxy>& layer, const ObjectLoaderPtr& data,
                                     const GeometryPtr& geometry)
    : owner_(owner), id_(id), layer_(layer), data_(data), geometry_(geometry)
{
}

GeometryPtr StaticObjectProxy::geometry()
{
    if (!geometry_ && data_ && layer_)
        geometry_ = merge_constructions(data_->load_object_geometry(layer_->id(), id_));
    return geometry_;
}

} // namespace Carto
