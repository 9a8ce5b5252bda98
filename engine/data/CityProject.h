#pragma once

#include "engine/data/IProject.h"
#include "engine/data/ProjectPartCollection.h"
#include "engine/data/Trapezium.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tme {
namespace tmrender {

// The project of one city's map data in one scene: a phase node and a selection-phase node per
// drawing phase under which its parts (the city's sublayers) hang their nodes, its own viewport
// handed to every part, and the registry of its parts. On a camera change it updates the
// viewport, tells the parts and reports the view to the loading handler. A new city is frozen
// (camera changes ignored) until setFrozen(false). The map view's thread only.
class City : public IProject, public IProjectPartCollection
{
public:
    using CameraChangeHandler = boost::function<void(const tmmath::trapezium<tmmath::hardfloat::real32_t>&, float)>;

    // `sceneToData` (16 floats, column by column) carries the camera's view into the city's
    // coordinates; `dataToScene` is not used. A phase named twice gets the nodes made first.
    City(std::uint32_t id, CView* camera, const float* dataToScene, const float* sceneToData,
         const std::vector<std::wstring>& phasesBefore3D, const std::wstring& phase3D,
         const std::vector<std::wstring>& phasesAfter3D, const CameraChangeHandler& cameraChangeHandler,
         const boost::function<void()>& synchronousLoadingRequest);
    ~City() override;
    City(const City&) = delete;
    City& operator=(const City&) = delete;

    void setLiteRenderingMode(bool lite) override;
    // Every part's per-frame update, then every part's group check.
    void processLoadingEvents() override;
    bool hasActiveAnimations(std::uint32_t time) const override;
    void dispatchAnimationEvent(std::uint32_t kind, std::int32_t value) override;
    void purgeOutOfViewNodes() override;
    // Null for a name that is not one of the city's phases.
    ISceneNode* nodeForPhase(const std::wstring& phase) const override;
    ISceneNode* nodeForSelectionPhase(const std::wstring& phase) const override;

    std::uint32_t getId() const override;
    bool isDynamic() const override { return false; }
    CSceneViewPort* getViewPort() override;
    CView* getCamera() const override;
    // The city's own flag or-ed with every part's (every part is asked, so all flags clear).
    bool getGeometryChangedFlag() override;
    void setFrozen(bool frozen) override;
    bool isFrozen() const override;
    boost::shared_ptr<ProjectViewComponent> getViewComponent() const override;

    // A part added twice keeps its first place; removing a part that is not in the city does
    // nothing; the first part added with a layer id is the one found by it.
    void addProjectPart(const boost::shared_ptr<IProjectPart>& part,
                        const boost::shared_ptr<IProjectPart>& before) override;
    void removeProjectPart(const boost::shared_ptr<IProjectPart>& part) override;
    boost::shared_ptr<IProjectPart> projectPartById(std::uint32_t id) const override;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace tmrender
} // namespace tme
