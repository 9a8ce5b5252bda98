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

void E3DObjectsStorage::Add(const boost::shared_ptr<const Carto::IGeometry>& object) { geometries_.insert(object); }
void E3DObjectsStorage::Add(const boost::shared_ptr<Carto::IObjectProxy>& object) { proxies_.insert(object); }
void E3DObjectsStorage::Add(const boost::shared_ptr<Carto::IDynamicObject>& object) { dynamicObjects_.insert(object); }
void E3DObjectsStorage::Add(const boost::shared_ptr<Carto::StyleDynamicLayer>& object) { styleLayers_.insert(object); }
void E3DObjectsStorage::Add(const boost::shared_ptr<Carto::ISelection>& object) { selections_.insert(object); }

template <class T>
void E3DObjectsStorage::Erase(Set<T>& set, const boost::weak_ptr<T>& object)
{
    // The locked reference outlives the erase: an object owned by the set alone dies after it.
    const boost::shared_ptr<T> locked = object.lock();
    if (locked && !set.empty())
        set.erase(locked);
}

void E3DObjectsStorage::Remove(const boost::weak_ptr<const Carto::IGeometry>& object) { Erase(geometries_, object); }
void E3DObjectsStorage::Remove(const boost::weak_ptr<Carto::IObjectProxy>& object) { Erase(proxies_, object); }
void E3DObjectsStorage::Remove(const boost::weak_ptr<Carto::IDynamicObject>& object) { Erase(dynamicObjects_, object); }
void E3DObjectsStorage::Remove(const boost::weak_ptr<Carto::StyleDynamicLayer>& object) { Erase(styleLayers_, object); }
void E3DObjectsStorage::Remove(const boost::weak_ptr<Carto::ISelection>& object) { Erase(selections_, object); }

int E3DObjectsStorage::Count() const
{
    return int(geometries_.size() + proxies_.size() + dynamicObjects_.size() + styleLayers_.size() +
               selections_.size());
}

template <class T>
void E3DObjectsStorage::Empty(Set<T>& set)
{
    // Swapping with a fresh set shrinks the table as well.
    Set<T>().swap(set);
}

void E3DObjectsStorage::OnDataFileAboutToClose()
{
    Empty(geometries_);
    Empty(proxies_);
    Empty(dynamicObjects_);
    Empty(styleLayers_);
    Empty(selections_);
}

} // namespace Cartography
