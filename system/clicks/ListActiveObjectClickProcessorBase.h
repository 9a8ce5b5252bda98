#pragma once

#include "system/clicks/IListAOClickProcessor.h"

#include <QSet>

namespace System {

// Base of the click-handling components: supports the object types it was told to Remember
// (in its Register); the set never shrinks. GUI thread only.
class ListActiveObjectClickProcessorBase : public IListAOClickProcessor
{
public:
    bool IsSupported(ActiveObjectType type) const override { return types_.contains(type); }
    void Remember(ActiveObjectType type) { types_.insert(type); }

private:
    QSet<ActiveObjectType> types_;
};

} // namespace System
