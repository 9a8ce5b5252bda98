#pragma once

#include "system/objects/IActiveObject.h"

#include <QList>
#include <QMetaType>

namespace Core {

// The objects a filter list is built for: their active-object class and their ids in list
// order. A plain value; registered as the meta type "Core::FiltersInitData" when the search
// library loads, so it can travel through queued signals.
struct FiltersInitData
{
    int class_id = System::IActiveObject::UnknownId;
    QList<int> ids;
};

} // namespace Core

Q_DECLARE_METATYPE(Core::FiltersInitData)
