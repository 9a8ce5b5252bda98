#pragma once

#include "engine/construction/CSceneRoot.h"
#include "engine/construction/IProjectCollection.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tme {
namespace tmrender {

class CSceneViewPort;
class CView;
class IndoorSwitcher;

// The root of a map's scene: hands the camera's notifications to the map's callbacks (the flag
// of a camera change and of a loading-events pass is not passed on). An empty callback throws
// boost::bad_function_call when it is needed.
class MapSceneRoot : public CSceneRoot
{
public:
    MapSceneRoot(const boost::shared_ptr<ISceneRootHandle>& handle, const boost::function<void(bool)>& loadingModeChanged,
                 const boost::function<void(bool)>& liteRenderingModeChanged, const boost::function<void()>& cameraChanged,
                 const boost::function<void()>& loadingEvents);
    ~MapSceneRoot() override;

    void onViewEventA(bool loading) override { loadingModeChanged_(loading); }
    void onViewEventB(bool lite) override { liteRenderingModeChanged_(lite); }
    void onViewEventC(int) override { cameraChanged_(); }
    void onViewEventD(int) override { loadingEvents_(); }

    // The map's option flag, kept for whoever draws the scene; it changes nothing by itself.
    void setOption(bool option) { option_ = option; }
    bool option() const { return option_; }

private:
    bool option_ = false;
    boost::function<void(bool)> loadingModeChanged_;
    boost::function<void(bool)> liteRenderingModeChanged_;
    boost::function<void()> cameraChanged_;
    boost::function<void()> loadingEvents_;
};

// The render side of one scene: the projects shown (cities and dynamic sublayers), a skeleton
// of drawing phases under one scene root into which every project hangs its phase nodes, and
// the scene's viewport. Registers its scene root and every project's view component with the
// camera; once per frame lets every project take in loaded geometry, then updates the indoor
// switcher with the view. A new map is frozen, and so is every project it takes in, until
// setFrozen(false). The thread that drives the camera only.
class Map : public IProjectCollection
{
public:
    // Phase names: before the 3D phase, the 3D phase, after it, each in drawing order; a name
    // used again keeps its first node (a later 2-D group of that name stays empty).
    Map(CView* camera, IndoorSwitcher* indoorSwitcher, const std::vector<std::wstring>& phasesBefore,
        const std::wstring& phase3DName, const std::vector<std::wstring>& phasesAfter,
        const boost::shared_ptr<ISceneRootHandle>& sceneRootHandle, const boost::function<void(bool)>& loadingModeChanged);
    // Removes every project first, then leaves the camera.
    ~Map() override;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // A project added again is first removed, so that it is in the map once and its earlier view
    // component leaves the camera. `before` must be empty or a project of the map.
    void addProject(const boost::shared_ptr<IProject>& project, const boost::shared_ptr<IProject>& before) override;
    // Nothing for a project the map does not hold.
    void removeProject(const boost::shared_ptr<IProject>& project) override;
    void setFrozen(bool frozen) override;

    CView* getCamera() const;
    CSceneViewPort* getViewPort();
    const CSceneViewPort* getViewPort() const;
    void purgeOutOfViewNodes();
    // Every project takes the camera again: its viewport and its data loading are brought up to
    // date as after a camera change.
    void refreshProjects();
    // Stored on the scene root (non-zero is set).
    void setOption(int option);
    void setLabelTreeOverlay(bool overlay);
    // The first project added with that identifier; empty when none.
    boost::shared_ptr<IProject> getProject(std::uint32_t id) const;
    // The scene root the camera notifies and the renderer draws.
    MapSceneRoot* getSceneRoot() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace tmrender
} // namespace tme
