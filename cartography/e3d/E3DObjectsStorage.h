#pragma once

#include "carto/geometry/Geometry.h"
#include "system/registry/QZComponentBase.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <mutex>
#include <unordered_set>

namespace Carto {
class IDynamicObject;
class IObjectProxy;
class ISelection;
class StyleDynamicLayer;
} // namespace Carto

namespace Cartography {

// Owns the engine objects that carriers stand for: a carrier adds its object when it is made and
// removes it when it goes, and every object is let go when the city data file is about to close,
// so that carriers over the closing city's objects find them gone. Found by its own class.
// Carriers are made on any thread (dynamic layers are filled from background jobs), so the sets
// are guarded; objects are never destroyed under the lock.
class E3DObjectsStorage : public System::QZComponentBase
{
    Q_OBJECT

public:
    E3DObjectsStorage();
    ~E3DObjectsStorage() override;

    void Register() override;
    // Connects the data file's close signal when a data-file component exists.
    void Initialize() override;

    // Adding an object already held changes nothing.
    void Add(const boost::shared_ptr<const Carto::IGeometry>& object);
    void Add(const boost::shared_ptr<Carto::IObjectProxy>& object);
    void Add(const boost::shared_ptr<Carto::IDynamicObject>& object);
    void Add(const boost::shared_ptr<Carto::StyleDynamicLayer>& object);
    void Add(const boost::shared_ptr<Carto::ISelection>& object);

    // A gone object, or one not held, changes nothing. An object owned by the storage alone is
    // destroyed here.
    void Remove(const boost::weak_ptr<const Carto::IGeometry>& object);
    void Remove(const boost::weak_ptr<Carto::IObjectProxy>& object);
    void Remove(const boost::weak_ptr<Carto::IDynamicObject>& object);
    void Remove(const boost::weak_ptr<Carto::StyleDynamicLayer>& object);
    void Remove(const boost::weak_ptr<Carto::ISelection>& object);

    // The number of objects held, of every kind.
    int Count() const;

public slots:
    // Lets every object go.
    void OnDataFileAboutToClose();

private:
    // Keyed by the address of the object.
    template <class T>
    struct ByAddress
    {
        std::size_t operator()(const boost::shared_ptr<T>& p) const { return std::hash<T*>()(p.get()); }
    };
    template <class T>
    using Set = std::unordered_set<boost::shared_ptr<T>, ByAddress<T>>;

    template <class T>
    void Insert(Set<T>& set, const boost::shared_ptr<T>& object);
    template <class T>
    void Erase(Set<T>& set, const boost::weak_ptr<T>& object);

    mutable std::mutex mutex_;  // guards the five sets
    Set<const Carto::IGeometry> geometries_;
    Set<Carto::IObjectProxy> proxies_;
    Set<Carto::IDynamicObject> dynamicObjects_;
    Set<Carto::StyleDynamicLayer> styleLayers_;
    Set<Carto::ISelection> selections_;
};

} // namespace Cartography
