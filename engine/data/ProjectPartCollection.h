#pragma once

#include "engine/data/IProjectPart.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

// A project made of parts (a city of its sublayers): adds, removes and finds them, and is the
// one place through which it reaches the parts' phase nodes, viewport and geometry-changed flag.
// The forwarding functions use no state of the collection; `part` must not be null.
class IProjectPartCollection
{
public:
    virtual ~IProjectPartCollection() = default;
    // The part's nodes go in front of `before`'s (appended when `before` is empty).
    virtual void addProjectPart(const boost::shared_ptr<IProjectPart>& part,
                                const boost::shared_ptr<IProjectPart>& before) = 0;
    virtual void removeProjectPart(const boost::shared_ptr<IProjectPart>& part) = 0;
    // The part with that layer id; empty when none.
    virtual boost::shared_ptr<IProjectPart> projectPartById(std::uint32_t id) const = 0;

    ISceneNode* nodeForProjectPartPhase(IProjectPart* part, const std::wstring& phase) const
    {
        return part->nodeForPhase(phase);
    }
    ISceneNode* nodeForProjectPartSelectionPhase(IProjectPart* part, const std::wstring& phase) const
    {
        return part->nodeForSelectionPhase(phase);
    }
    // Null detaches the part from the project's view.
    void setViewportForProjectPart(IProjectPart* part, CSceneViewPort* viewport) const { part->setViewport(viewport); }
    // Whether the part's geometry changed since the last call; the part clears its flag.
    bool getGeometryChangedFlagForProjectPart(IProjectPart* part) const { return part->getGeometryChangedFlag(); }
};

} // namespace tmrender
} // namespace tme
