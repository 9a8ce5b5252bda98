#pragma once

#include "system/objects/IActiveObjectFactory.h"
#include "system/objects/SpatialObject.h"

#include <QSet>

#include <boost/shared_ptr.hpp>

#include <string>

namespace Cartography {

// A map object as identification names it: its layer handle in the open map and its map object
// id within the layer.
struct IdentifiedMapObject
{
    int layer = 0;
    int id = 0;
};

// The map object factory: the active-object factory of the map's layers, found through the
// component registry. Any thread; every missing piece (layer, table, city) gives an empty answer.
class ICartoObjectFactory : public System::IActiveObjectFactory
{
public:
    // A new object (never cached) of the hit's layer kind, holding `presentation` as its place on
    // the map; empty when the layer is not one of the factory's.
    virtual System::IActiveObjectPtr MakeMapObject(const IdentifiedMapObject& hit,
                                                   const boost::shared_ptr<System::ISpatialObject>& presentation) = 0;
    // The directory object linked to the map object; empty when none is.
    virtual System::IActiveObjectPtr FindLinkedObject(const IdentifiedMapObject& hit) = 0;
    // Whether hits on the layer are taken as they are; false for an unknown layer.
    virtual bool IsObjectLayer(int layer) = 0;
    // The class id made for hits on the layer code; UnknownType for null or an unknown code.
    virtual int GetTypeByLayerCode(const wchar_t* code) const = 0;
    // The layer code of a class id, valid while the factory lives; null when it has none.
    virtual const wchar_t* GetLayerCodeOfType(int type) const = 0;
    // mul * id + add of the code's row of the map-layer table, wrapping around 32 bits; 0 for a
    // code the table does not hold.
    virtual int GetMapObjHashCode(const wchar_t* code, int id) = 0;
    // The code of a row (from 1) of the map-layer table; empty outside the table.
    virtual std::wstring GetLayerCodeByIndex(int index) = 0;
    // The open map's handle of every layer code the factory knows (0 for a code it lacks).
    virtual QSet<uint> GetLayerHandles() = 0;
};

} // namespace Cartography

Q_DECLARE_INTERFACE(Cartography::ICartoObjectFactory, "ICartoObjectFactory")
