#include "cartography/e3d/E3DObjectsStorage.h"

#include "cartography/e3d/DataFileClose.h"

#include "carto/layers/Selection.h"
#include "carto/layers/StyleDynamicLayer.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

namespace Cartography {

E3DObjectsStorage::E3DObjectsStorage() : QZComponentBase("E3DObjectsStorage") {}

E3DObjectsStorage::~E3DObjectsStorage() = default;

void E3DObjectsStorage::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<E3DObjectsStorage>(this);
}

void E3DObjectsStorage::Initialize()
{
    ConnectDataFileAboutToClose(this);
}

template <class T>
void E3DObjectsStorage::Insert(Set<T>& set, const boost::shared_ptr<T>& object)
{
    std::lock_guard<std::mutex> lock(mutex_);
    set.insert(object);
}

template <class T>
void E3DObjectsStorage::Erase(Set<T>& set, const boost::weak_ptr<T>& object)
{
    // The locked reference outlives the erase and the lock: an object owned by the set alone dies
    // after both.
    const boost::shared_ptr<T> locked = object.lock();
    if (!locked)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!set.empty())
        set.erase(locked);
}

void E3DObjectsStorage::Add(const boost::shared_ptr<const Carto::IGeometry>& object) { Insert(geometries_, object); }
void E3DObjectsStorage::Add(const boost::shared_ptr<Carto::IObjectProxy>& object) { Insert(proxies_, object); }
void E3DObjectsStorage::Add(const boost::shared_ptr<Carto::IDynamicObject>& object) { Insert(dynamicObjects_, object); }
void E3DObjectsStorage::Add(const boost::shared_ptr<Carto::StyleDynamicLayer>& object) { Insert(styleLayers_, object); }
void E3DObjectsStorage::Add(const boost::shared_ptr<Carto::ISelection>& object) { Insert(selections_, object); }

void E3DObjectsStorage::Remove(const boost::weak_ptr<const Carto::IGeometry>& object) { Erase(geometries_, object); }
void E3DObjectsStorage::Remove(const boost::weak_ptr<Carto::IObjectProxy>& object) { Erase(proxies_, object); }
void E3DObjectsStorage::Remove(const boost::weak_ptr<Carto::IDynamicObject>& object) { Erase(dynamicObjects_, object); }
void E3DObjectsStorage::Remove(const boost::weak_ptr<Carto::StyleDynamicLayer>& object) { Erase(styleLayers_, object); }
void E3DObjectsStorage::Remove(const boost::weak_ptr<Carto::ISelection>& object) { Erase(selections_, object); }

int E3DObjectsStorage::Count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return int(geometries_.size() + proxies_.size() + dynamicObjects_.size() + styleLayers_.size() +
               selections_.size());
}

void E3DObjectsStorage::OnDataFileAboutToClose()
{
    // Swapping with fresh sets shrinks the tables as well; the objects go after the lock, in the
    // order geometries, proxies, dynamic objects, style layers, selections.
    Set<const Carto::IGeometry> geometries;
    Set<Carto::IObjectProxy> proxies;
    Set<Carto::IDynamicObject> dynamicObjects;
    Set<Carto::StyleDynamicLayer> styleLayers;
    Set<Carto::ISelection> selections;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        geometries.swap(geometries_);
        proxies.swap(proxies_);
        dynamicObjects.swap(dynamicObjects_);
        styleLayers.swap(styleLayers_);
        selections.swap(selections_);
    }
    geometries.clear();
    proxies.clear();
    dynamicObjects.clear();
    styleLayers.clear();
    selections.clear();
}

} // namespace Cartography
