#pragma once

#include <QList>

namespace Directory {

// A map object as the door table knows it: its layer id, then its map object id.
struct MapObjectKey
{
    int layerId;
    int mapObjectId;
};

// The doors of filials and of map objects, as door map object ids, read through the calling
// thread's query cache. No open city, no index or table, or an unknown id gives an empty list
// or false. Any thread.
QList<unsigned int> GetFilialDoors(int filialId);
bool HasFilialDoors(int filialId);
QList<unsigned int> GetMapObjectDoors(const MapObjectKey& key);
bool HasMapObjectDoors(const MapObjectKey& key);

} // namespace Directory
