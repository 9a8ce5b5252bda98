#pragma once

#include "system/registry/Resolve.h"

#include <QString>

#include <boost/shared_ptr.hpp>

namespace Cartography {

// A map layer of the user's own content that the user can switch off and clear; layers of one
// category replace each other on the map. Found through the component registry. GUI thread.
class IUserLayer
{
public:
    virtual ~IUserLayer() = default;
    virtual QString GetName() = 0;
    virtual bool IsShown() = 0;
    virtual void SetShown(bool shown) = 0;
    // Drops the layer's content.
    virtual void Reset() {}
    virtual QString GetCategory() = 0;
};

// Switches off every shown user layer of `layer`'s category but `layer` itself (told by name).
inline void HideOtherUserLayersOfGroup(IUserLayer& layer)
{
    const QString category = layer.GetCategory();
    const QString name = layer.GetName();
    for (const boost::shared_ptr<IUserLayer>& other : ResolveList<IUserLayer>())
        if (other && other->IsShown() && other->GetCategory() == category && other->GetName() != name)
            other->SetShown(false);
}

} // namespace Cartography
