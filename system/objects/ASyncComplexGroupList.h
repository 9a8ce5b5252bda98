#pragma once

#include "system/objects/IASyncActiveObjectPagedLoader.h"

// The paged loader of the complex-group list: its items carry the group members as payloads.
template <class W>
class ASyncComplexGroupList : public IASyncActiveObjectPagedLoader<W>
{
public:
    explicit ASyncComplexGroupList(QObject* widget) : IASyncActiveObjectPagedLoader<W>(widget) {}
};
