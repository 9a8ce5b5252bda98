#pragma once

#include "system/objects/IActiveObject.h"

#include <QHash>
#include <QList>
#include <QMetaType>

namespace System {

// Identity of an active object: its type and its id (unique within the type).
struct ActiveObjectId
{
    ActiveObjectType type = IActiveObject::UnknownType;
    std::int32_t id = IActiveObject::UnknownId;

    ActiveObjectId() = default;
    ActiveObjectId(ActiveObjectType t, std::int32_t i) : type(t), id(i) {}
    // GetType and GetId of the object.
    explicit ActiveObjectId(const IActiveObject& object);

    bool operator==(const ActiveObjectId& o) const { return type == o.type && id == o.id; }
    bool operator!=(const ActiveObjectId& o) const { return !(*this == o); }
    bool operator<(const ActiveObjectId& o) const { return type != o.type ? type < o.type : id < o.id; }
};

inline uint qHash(const ActiveObjectId& key, uint seed = 0)
{
    return ::qHash((quint64(quint32(key.type)) << 32) | quint32(key.id), seed);
}

// The identity of what the object stands for: its GetTargetType and GetTargetId.
ActiveObjectId GetComplexGroupKey(const IActiveObject& object);

} // namespace System

Q_DECLARE_METATYPE(System::ActiveObjectId)
Q_DECLARE_METATYPE(QList<System::ActiveObjectId>)
